// Putting IndexedImages on the screen: device bitmaps, stretched copies and
// the zoom window that the pages open while the right button is held.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vk {

// Turns an IndexedImage into a screen bitmap stored in `slot`, deleting the
// bitmap the slot held; on failure the slot keeps its old bitmap.
bool MakeScreenBitmap(const std::uint8_t* image, HBITMAP* slot);
// Copies a source rectangle of the bitmap onto (left, top)-(right, bottom),
// dropping rows and columns without blending.
void DrawImageStretched(HDC dc, int left, int top, int right, int bottom, HBITMAP bitmap, int sourceX,
                        int sourceY, int sourceWidth, int sourceHeight);
// A modal borderless popup centred on a screen point showing the enlarged
// source rectangle; false when it could not be shown.
bool ZoomWindow(HWND owner, HBITMAP bitmap, int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                int centreX, int centreY, int windowWidth, int windowHeight);

}  // namespace vk
