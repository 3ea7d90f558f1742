// Window helpers of the helmets, pit crews, wheels and artwork pages.
#include "pages/ui/page_controls.h"

#include "imaging/ui/screen.h"
#include "pages/ui/item_view.h"
#include "shell/shell.h"
#include "velkora_strings.h"

namespace vk {

// Small stateless helpers that find a page's controls by id, measure and switch them, run the file
// choosers and paint previews. Every call works from its arguments, so bitmaps and rectangles stay
// with the calling page. Rectangles travel in page client coordinates; a control that does not
// exist yields an empty one, and painting skips a preview without width or height. Only the zoom
// popup takes screen coordinates.
PixelRect ControlRectOf(HWND page, int controlId) {
    RECT r{};
    HWND control = GetDlgItem(page, controlId);
    if (!control) return {};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right, r.bottom};
}

PixelRect PreviewOf(HWND page, int frameId) { return PreviewInFrame(ControlRectOf(page, frameId)); }

void ShowControl(HWND page, int controlId, bool show) {
    HWND control = GetDlgItem(page, controlId);
    // The control's own style bit is compared, since IsWindowVisible also reports false while the
    // parent page is hidden. Unchanged controls are left alone, which saves a repaint.
    if (control && ((GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0) != show) ShowWindow(control, show ? SW_SHOWNA : SW_HIDE);
}

void EnableControl(HWND page, int controlId, bool enable) {
    HWND control = GetDlgItem(page, controlId);
    if (control && (IsWindowEnabled(control) != FALSE) != enable) EnableWindow(control, enable);
}

void CheckOnly(HWND page, int firstId, int lastId, int checkedId) {
    CheckRadioButton(page, firstId, lastId, checkedId);
}

void ShowLoadMessages(HWND page, const PageMessages& messages) {
    for (int i = 0; i < messages.count; ++i) ErrorBox(page, messages.ids[i]);
}

void DropBitmap(HBITMAP& bitmap) {
    if (bitmap) DeleteObject(bitmap);
    bitmap = nullptr;
}

bool ChooseFileToOpen(HWND page, int titleId, int filterId, std::string& path) {
    return OpenFileChooser(page, titleId, filterId, path);
}

bool ChooseFileToSave(HWND page, int titleId, std::string& path) {
    // A cancelled chooser ends the expression, so the replace question comes up only for a chosen
    // path.
    return SaveFileChooser(page, titleId, str::BitmapFilesFilter, str::ExtBmp, path) &&
           ReplaceQuestion(page, path) == IDYES;
}

void DrawOutline(HDC dc, PixelRect outline, int offsetX, int offsetY) {
    if (outline.width() <= 0 || outline.height() <= 0) return;
    // Subtracting the offset turns page coordinates into canvas ones: an outline at 110 in a
    // preview starting at 100 is drawn at 10.
    DrawDoubleFocusRect(dc, {outline.left - offsetX, outline.top - offsetY, outline.right - offsetX,
                             outline.bottom - offsetY});
}

void PaintPreview(HDC dc, PixelRect preview, const PreviewPicture& picture) {
    const int w = preview.width(), h = preview.height();
    if (w <= 0 || h <= 0) return;
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP canvas = memory ? CreateCompatibleBitmap(dc, w, h) : nullptr;
    if (!canvas) {
        // Without an off-screen bitmap the picture goes straight on the screen.
        if (memory) DeleteDC(memory);
        RECT r{preview.left, preview.top, preview.right, preview.bottom};
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        if (picture.bitmap)
            DrawImageStretched(dc, preview.left, preview.top, preview.right, preview.bottom, picture.bitmap,
                               picture.source.x, picture.source.y, picture.source.w, picture.source.h);
        if (picture.outline) DrawOutline(dc, *picture.outline);
        return;
    }
    HGDIOBJ old = SelectObject(memory, canvas);
    RECT all{0, 0, w, h};
    FillRect(memory, &all, GetSysColorBrush(COLOR_BTNFACE));
    if (picture.bitmap)
        DrawImageStretched(memory, 0, 0, w, h, picture.bitmap, picture.source.x, picture.source.y,
                           picture.source.w, picture.source.h);
    if (picture.outline) DrawOutline(memory, *picture.outline, preview.left, preview.top);
    // The screen changes in this single copy, so the cleared background is never seen.
    BitBlt(dc, preview.left, preview.top, w, h, memory, 0, 0, SRCCOPY);
    // A bitmap still selected into a device context cannot be deleted, so the old one goes back
    // first.
    SelectObject(memory, old);
    DeleteObject(canvas);
    DeleteDC(memory);
}

void InvalidatePreview(HWND page, PixelRect preview) {
    RECT r{preview.left, preview.top, preview.right, preview.bottom};
    // No erasing is needed because PaintPreview fills the whole rectangle itself.
    InvalidateRect(page, &r, FALSE);
}

POINT MousePoint(LPARAM lParam) {
    // The casts to short keep the sign: 0xFFFF becomes -1, a point left of or above the client
    // area.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

POINT ScreenPoint(HWND page, POINT client) {
    ClientToScreen(page, &client);
    return client;
}

void ShowZoom(HWND page, HBITMAP screen, const ZoomView& zoom, POINT at) {
    POINT centre = ScreenPoint(page, at);
    ZoomWindow(page, screen, zoom.source.x, zoom.source.y, zoom.source.w, zoom.source.h, centre.x, centre.y,
               zoom.window.x, zoom.window.y);
}

}  // namespace vk
