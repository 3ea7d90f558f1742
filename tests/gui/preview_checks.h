// What the graphics pages' cases read from the screen: a preview's pixels
// (from the kit's one copy of the screen), screenshots once everything is
// painted, made bitmaps, the right button held down and the zoom it opens,
// and the close of a changed car set.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit.h"

namespace kit {

// True when no window of the main window has anything left to paint.
bool AllPainted(HWND main);
// Waits until every window of the main window has painted what the last
// step changed.
void WaitPainted(HWND main);
// The screenshot once every window of the main window has painted what the
// last step changed.
void PaintedShot(HWND main, const char* label);

// The colour at a point of a preview frame given in fractions of its size.
COLORREF FramePixel(HWND frame, double fx = 0.5, double fy = 0.5);
bool FrameIsFace(HWND frame, double fx = 0.5, double fy = 0.3);  // off the labels in the middle
// The frame's inner pixels (2 pixels in from every side), from the kit's
// one copy of the screen.
std::vector<COLORREF> FramePixels(HWND frame);
// Two copies agree within `tolerance` per colour channel.
bool SamePixels(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b, int tolerance = 0);
// The largest difference of one colour channel between two copies (-1: of different sizes).
int LargestDifference(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b);

// A bitmap of bands of colour in the program folder; its path.
std::string PatternBitmap(const Program& p, const char* name, int width, int height, int depth);
// A little-endian 32-bit value of a file (-1 beyond its end).
long ValueAt(const std::string& path, long offset);
// The right button pressed over a window's client point, or released where it is.
void RightButton(HWND window, int x, int y, bool down);
// Exit without saving the changes; true when the program ended by itself.
bool CloseAfterChange(Program& p, HWND main);
// A DemoProgram started with its game folder's executable removed. Start-up
// asks for a usable game folder; the configuration dialog is cancelled so
// that the folder stays the current one. The main window.
HWND StartWithoutExecutable(Program& p);

// A BMP of width × height in one colour: a palette index (8-bit) or a
// COLORREF (24-bit), written with the core's own writer. False when it could
// not be written.
bool WriteFilledBitmap(const std::string& path, int width, int height, int depth, std::uint32_t colour);
// A control's rectangle in its dialog's client pixels.
RECT ClientRectOf(HWND dialog, int controlId);
// The preview inside a frame control (2 pixels in on every side), in the dialog's client pixels.
RECT PreviewRect(HWND dialog, int frameId);
// True when some pixel of the dialog's rectangle differs from the button face.
bool Painted(HWND dialog, RECT r);
// A right button press at (x, y) of `view` (its client pixels) opens the
// zoom window of width × height, and the release closes it.
void CheckZoom(const Program& p, HWND main, HWND view, int x, int y, int width, int height, const char* what);

}  // namespace kit
