// What the graphics pages share beyond the kit.
#include "pages/ui/page_controls.h"

#include "velkora_strings.h"
#include "win32/boxes.h"

namespace vk {

// These helpers keep no state: each hands the page window and the caller's values on to the shared
// geometry, message box, chooser or zoom code.
PixelRect PreviewOf(HWND page, int frameId) { return PreviewInFrame(ControlRect(page, frameId)); }

void ShowLoadMessages(HWND page, const PageMessages& messages) {
    for (int i = 0; i < messages.count; ++i) ErrorBox(page, messages.ids[i]);
}

bool ChooseFileToOpen(HWND page, int titleId, int filterId, std::string& path) {
    return OpenFileChooser(page, titleId, filterId, path);
}

// The filter and extension are fixed to bitmaps here, whereas the open chooser takes its filter
// from the caller.
bool ChooseFileToSave(HWND page, int titleId, std::string& path) {
    return SaveFileChooserReplacing(page, titleId, str::BitmapFilesFilter, str::ExtBmp, path);
}

void ShowZoom(HWND page, HBITMAP screen, const ZoomView& zoom, POINT at) {
    // ZoomWindow gets its centre in screen coordinates, so the page's client point is converted
    // first.
    POINT centre = ScreenPoint(page, at);
    ZoomWindow(page, screen, zoom.source, {centre.x, centre.y}, zoom.window);
}

}  // namespace vk
