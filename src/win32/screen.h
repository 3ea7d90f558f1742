// Putting IndexedImages on the screen: device bitmaps, stretched copies,
// previews painted through an off-screen bitmap so that blinking outlines
// and animations never flicker, the one look of an empty preview, and the
// zoom window that the pages open while the right button is held.
#pragma once

#include <windows.h>

#include <cstdint>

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

// A modal popup with a thin border, centred on a screen point and moved
// (never cut) to lie inside the screen, showing the enlarged source
// rectangle until the right button goes up; false when it could not be shown.
bool ZoomWindow(HWND owner, HBITMAP bitmap, ImageRect source, PixelPoint centre, PixelPoint size);

}  // namespace vk
