// Putting IndexedImages on the screen: device bitmaps, stretched copies,
// previews painted through an off-screen bitmap so that blinking outlines
// and animations never flicker, the one look of an empty preview, and the
// zoom window that the pages open while the right button is held.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pixels.h"

namespace vk {

// Turns an IndexedImage into a screen bitmap stored in `slot`, deleting the
// bitmap the slot held; on failure the slot keeps its old bitmap.
bool MakeScreenBitmap(const std::uint8_t* image, HBITMAP* slot);
// Deletes a screen bitmap (when there is one) and forgets it.
void DropBitmap(HBITMAP& bitmap);
// Copies a source rectangle of the bitmap onto (left, top)-(right, bottom),
// dropping rows and columns without blending.
void DrawImageStretched(HDC dc, int left, int top, int right, int bottom, HBITMAP bitmap, int sourceX,
                        int sourceY, int sourceWidth, int sourceHeight);

// The fill of a preview without a picture, the same on every page; the
// frame around it and the label that names what is missing stay as they are.
void FillEmptyPreview(HDC dc, const RECT& preview);
// The label that names what an empty preview lacks ("NO ... IMAGE"), laid
// inside the preview (its frame shrunk by 2 pixels) across its width and in
// the middle of its height, its text centred: the frame stays whole and
// every page's empty preview looks the same.
void PlaceInPreview(HWND dialog, int labelId, int frameId);
// A dotted focus outline, and again one pixel larger on every side.
void DrawDoubleFocusRect(HDC dc, const PixelRect& r);

// Paints `preview` in one copy: the empty fill, the source region of the
// screen bitmap stretched over it (when there is one) and the outline (when
// given, in the same coordinates as `preview`).
struct PreviewPicture {
    HBITMAP bitmap = nullptr;
    ImageRect source;
    const PixelRect* outline = nullptr;
};
void PaintPreview(HDC dc, PixelRect preview, const PreviewPicture& picture);
// An off-screen canvas of the preview's size with its top left at (0, 0):
// a page draws on it, then Show copies it onto the screen in one piece.
class PreviewCanvas {
public:
    PreviewCanvas(HDC screen, PixelRect preview);
    ~PreviewCanvas();
    PreviewCanvas(const PreviewCanvas&) = delete;
    PreviewCanvas& operator=(const PreviewCanvas&) = delete;
    bool Ready() const { return bitmap_ != nullptr; }
    HDC Dc() const { return memory_; }
    PixelRect Local() const { return {0, 0, preview_.width(), preview_.height()}; }
    void Show() const;

private:
    HDC screen_;
    PixelRect preview_;
    HDC memory_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};
// Repaints only the preview, without erasing it first.
void InvalidatePreview(HWND window, PixelRect preview);

// Where a window's own WM_PAINT draws: on its paint DC, or on the DC that
// the message carries (the page base turns WM_PRINTCLIENT into WM_PAINT with
// the DC in wParam), so that a window draws itself off the screen exactly as
// it does on it.
class PaintDc {
public:
    PaintDc(HWND window, WPARAM given) : window_(window), given_(reinterpret_cast<HDC>(given)) {
        if (!given_) painting_ = BeginPaint(window, &paint_);
        else GetClientRect(window, &paint_.rcPaint);
    }
    ~PaintDc() {
        if (!given_) EndPaint(window_, &paint_);
    }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    HDC Dc() const { return given_ ? given_ : painting_; }
    // What is to be drawn (all of it on a given DC).
    const RECT& Area() const { return paint_.rcPaint; }

private:
    HWND window_;
    HDC given_;
    HDC painting_ = nullptr;
    PAINTSTRUCT paint_{};
};

// The picture of a window shown inside its parent (a page, the team list),
// drawn in one copy: its own background and painting (through WM_PRINTCLIENT,
// see PaintDc), and over them every shown static, button and edit control in
// the order of their own paints, each through WM_PRINTCLIENT (an edit box
// with its edge), all off the screen and then put on it at once; other
// controls are drawn the usual way after it. Under Wine each control's
// drawing costs up to a millisecond, and what a program draws over more than
// 50 ms without waiting reaches the display in pieces. So the picture is
// drawn before the window is shown (Prepare, which takes the time) and put
// on the screen at once (Show); and it is kept: when everything those
// controls show (place, style, text, check, font, image) is as it was the
// last time, Prepare draws only where the window's own drawing changed (a
// preview), and there the controls again over it.
// One control of a WindowPicture drawn by it.
struct PrintedControl {
    HWND control;
    RECT place;  // in the window's client pixels
    RECT client;
    int edge;  // the frame outside its client area
};

class WindowPicture {
public:
    WindowPicture() = default;
    ~WindowPicture();
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;

    // The picture of `window` (shown or not) as it is now.
    void Prepare(HWND window);
    // `window`, shown, drawn whole now with the picture of the last Prepare
    // (which nothing may have changed since); afterwards it has nothing left
    // to paint.
    void Show(HWND window);
    // The same on `dc`, the window's own (an erase as it is shown); false
    // when there is no picture to draw.
    bool DrawOn(HWND window, HDC dc);

private:
    struct Canvas {
        HBITMAP bitmap = nullptr;
        void* bits = nullptr;
        int width = 0, height = 0;
    };
    static bool Make(HDC screen, int width, int height, Canvas& canvas);
    static void Drop(Canvas& canvas);
    // The controls of the last Prepare (those that meet `within`, when
    // given) drawn over `picture` (a DC of the window's size).
    void PrintControls(HDC screen, HDC picture, const RECT* within) const;

    Canvas under_;    // the window's own drawing under the picture's controls
    Canvas picture_;  // with the controls over it
    std::string shown_;  // what the controls showed then; empty: no picture
    HWND childrenOf_ = nullptr;
    std::vector<HWND> children_;  // of that window, in their order
    std::vector<PrintedControl> printed_;
    std::vector<HWND> usual_;  // drawn the usual way
};

// A modal popup with a thin border, centred on a screen point and moved
// (never cut) to lie inside the screen, showing the enlarged source
// rectangle until the right button goes up; false when it could not be shown.
bool ZoomWindow(HWND owner, HBITMAP bitmap, ImageRect source, PixelPoint centre, PixelPoint size);

}  // namespace vk
