// What the graphics pages share beyond the kit: the preview inside its
// frame, the messages a load collected, the choosers of the page's image
// files, and the zoom of a screen bitmap.
#pragma once

#include <windows.h>

#include <string>

#include "pages/page_pattern.h"
#include "pages/preview_geometry.h"
#include "win32/controls.h"
#include "win32/screen.h"

namespace vk {

// The preview inside a frame control (shrunk by 2 pixels).
PixelRect PreviewOf(HWND page, int frameId);

// Every message a load with reporting on collected, in order.
void ShowLoadMessages(HWND page, const PageMessages& messages);

// The open chooser; the bitmap save chooser followed by the replace question.
bool ChooseFileToOpen(HWND page, int titleId, int filterId, std::string& path);
bool ChooseFileToSave(HWND page, int titleId, std::string& path);

// The zoom popup of the screen bitmap's `zoom.source`, `zoom.window` large,
// centred on the page's client point `at`.
void ShowZoom(HWND page, HBITMAP screen, const ZoomView& zoom, POINT at);

}  // namespace vk
