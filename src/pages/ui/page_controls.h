// Small window helpers shared by the helmets, pit crews, wheels and artwork
// pages: control rectangles in page coordinates, showing and enabling by
// id, the messages a load collected, the choosers with their replace
// question, and previews painted through an off-screen bitmap so that
// blinking outlines and animations never flicker.
#pragma once

#include <windows.h>

#include <string>

#include "pages/page_pattern.h"
#include "pages/preview_geometry.h"

namespace vk {

// A control's rectangle in the page's client coordinates.
PixelRect ControlRectOf(HWND page, int controlId);
// The preview inside a frame control (shrunk by 2 pixels).
PixelRect PreviewOf(HWND page, int frameId);

void ShowControl(HWND page, int controlId, bool show);
void EnableControl(HWND page, int controlId, bool enable);
void CheckOnly(HWND page, int firstId, int lastId, int checkedId);

// Every message a load with reporting on collected, in order.
void ShowLoadMessages(HWND page, const PageMessages& messages);

// The open chooser; the save chooser followed by the replace question.
bool ChooseFileToOpen(HWND page, int titleId, int filterId, std::string& path);
bool ChooseFileToSave(HWND page, int titleId, std::string& path);

// Deletes a screen bitmap (when there is one) and forgets it.
void DropBitmap(HBITMAP& bitmap);

// A dotted focus rectangle, and again one pixel larger on every side.
void DrawOutline(HDC dc, PixelRect outline, int offsetX = 0, int offsetY = 0);

// Paints `preview` in one copy: the button face, the source region of the
// screen bitmap stretched over it (when there is one) and the outline
// (when given). `extra` draws on the off-screen picture before it is
// copied, with the preview's top left at (0, 0).
struct PreviewPicture {
    HBITMAP bitmap = nullptr;
    ImageRect source;
    const PixelRect* outline = nullptr;
};
void PaintPreview(HDC dc, PixelRect preview, const PreviewPicture& picture);

// Repaints only the preview, without erasing it first.
void InvalidatePreview(HWND page, PixelRect preview);

// The cursor position of a mouse message, and a point in screen coordinates.
POINT MousePoint(LPARAM lParam);
POINT ScreenPoint(HWND page, POINT client);
// The zoom popup of the screen bitmap's `zoom.source`, `zoom.window` large,
// centred on the page's client point `at`.
void ShowZoom(HWND page, HBITMAP screen, const ZoomView& zoom, POINT at);

}  // namespace vk
