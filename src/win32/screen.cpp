// Screen bitmaps from IndexedImages, previews, and the zoom window.
#include "win32/screen.h"

#include <algorithm>

#include "imaging/image.h"
#include "resource_ids.h"
#include "shellrules/rules.h"
#include "win32/controls.h"
#include "win32/dialog.h"

namespace vk {

bool MakeScreenBitmap(const std::uint8_t* image, HBITMAP* slot) {
    if (!image || !slot) return false;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(image);
    int depth = info->bmiHeader.biBitCount;
    if (depth != kDepth8 && depth != kDepth24) return false;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, image + PixelOffset(depth), info,
                                    DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (!bitmap) return false;
    if (*slot) DeleteObject(*slot);
    *slot = bitmap;
    return true;
}

void DropBitmap(HBITMAP& bitmap) {
    if (bitmap) DeleteObject(bitmap);
    bitmap = nullptr;
}

void DrawImageStretched(HDC dc, int left, int top, int right, int bottom, HBITMAP bitmap, int sourceX,
                        int sourceY, int sourceWidth, int sourceHeight) {
    if (!bitmap) return;
    HDC memory = CreateCompatibleDC(dc);
    if (!memory) return;
    HGDIOBJ old = SelectObject(memory, bitmap);
    int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, left, top, right - left, bottom - top, memory, sourceX, sourceY, sourceWidth, sourceHeight,
               SRCCOPY);
    SetStretchBltMode(dc, oldMode);
    SelectObject(memory, old);
    DeleteDC(memory);
}

void FillEmptyPreview(HDC dc, const RECT& preview) { FillRect(dc, &preview, GetSysColorBrush(COLOR_BTNFACE)); }

void PlaceInPreview(HWND dialog, int labelId, int frameId) {
    HWND label = labelId ? GetDlgItem(dialog, labelId) : nullptr;
    if (!label || !GetDlgItem(dialog, frameId)) return;
    const PixelRect preview = ShrunkControlRect(ControlRect(dialog, frameId));
    const int height = std::min(ControlRect(dialog, labelId).height(), preview.height());
    const LONG style = GetWindowLongA(label, GWL_STYLE);
    if ((style & SS_TYPEMASK) == SS_LEFT || (style & SS_TYPEMASK) == SS_RIGHT)
        SetWindowLongA(label, GWL_STYLE, (style & ~SS_TYPEMASK) | SS_CENTER);
    SetWindowPos(label, nullptr, preview.left, preview.top + (preview.height() - height) / 2, preview.width(), height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void DrawDoubleFocusRect(HDC dc, const PixelRect& r) {
    if (r.width() <= 0 || r.height() <= 0) return;
    RECT inner{r.left, r.top, r.right, r.bottom};
    RECT outer{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
    DrawFocusRect(dc, &inner);
    DrawFocusRect(dc, &outer);
}

PreviewCanvas::PreviewCanvas(HDC screen, PixelRect preview) : screen_(screen), preview_(preview) {
    if (preview.width() <= 0 || preview.height() <= 0) return;
    memory_ = CreateCompatibleDC(screen);
    bitmap_ = memory_ ? CreateCompatibleBitmap(screen, preview.width(), preview.height()) : nullptr;
    if (bitmap_) old_ = SelectObject(memory_, bitmap_);
}

PreviewCanvas::~PreviewCanvas() {
    if (old_) SelectObject(memory_, old_);
    if (bitmap_) DeleteObject(bitmap_);
    if (memory_) DeleteDC(memory_);
}

void PreviewCanvas::Show() const {
    if (bitmap_)
        BitBlt(screen_, preview_.left, preview_.top, preview_.width(), preview_.height(), memory_, 0, 0, SRCCOPY);
}

void PaintPreview(HDC dc, PixelRect preview, const PreviewPicture& picture) {
    const int w = preview.width(), h = preview.height();
    if (w <= 0 || h <= 0) return;
    PreviewCanvas canvas(dc, preview);
    // Without an off-screen bitmap the picture goes straight on the screen.
    HDC target = canvas.Ready() ? canvas.Dc() : dc;
    const int x = canvas.Ready() ? 0 : preview.left, y = canvas.Ready() ? 0 : preview.top;
    FillEmptyPreview(target, RECT{x, y, x + w, y + h});
    if (picture.bitmap)
        DrawImageStretched(target, x, y, x + w, y + h, picture.bitmap, picture.source.x, picture.source.y,
                           picture.source.w, picture.source.h);
    if (picture.outline) {
        const PixelRect& o = *picture.outline;
        const int dx = preview.left - x, dy = preview.top - y;
        DrawDoubleFocusRect(target, {o.left - dx, o.top - dy, o.right - dx, o.bottom - dy});
    }
    canvas.Show();
}

void InvalidatePreview(HWND window, PixelRect preview) {
    RECT r{preview.left, preview.top, preview.right, preview.bottom};
    InvalidateRect(window, &r, FALSE);
}

namespace {

// The thin border is drawn inside the window, whose size is the zoom's.
constexpr int kZoomBorder = 1;
constexpr UINT_PTR kZoomButtonTimer = 1;

class ZoomDialog : public Dialog {
public:
    ZoomDialog(HBITMAP bitmap, ImageRect source, PixelPoint centre, PixelPoint size)
        : bitmap_(bitmap), source_(source), centre_(centre), size_(size) {}

protected:
    bool OnInit() override {
        PixelPoint p = ZoomPlacement(centre_.x, centre_.y, size_.x, size_.y, GetSystemMetrics(SM_CXSCREEN),
                                     GetSystemMetrics(SM_CYSCREEN));
        SetWindowPos(Window(), HWND_TOP, p.x, p.y, size_.x, size_.y, 0);
        SetCapture(Window());  // the right button is released outside as well
        // The release can miss the zoom on a busy machine (its capture
        // taken away first): a look at the button now and then ends it too.
        SetTimer(Window(), kZoomButtonTimer, 100, nullptr);
        return true;
    }
    bool OnCommand(int id, int, HWND) override {
        if (id == IDOK || id == IDCANCEL) Close();
        return true;
    }
    bool OnMessage(UINT message, WPARAM, LPARAM, INT_PTR&) override {
        switch (message) {
        case WM_ERASEBKGND:
            return true;
        case WM_PAINT:
            Paint();
            return true;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONUP:
            Close();
            return true;
        case WM_TIMER:
            if (!(GetAsyncKeyState(VK_RBUTTON) & 0x8000)) Close();
            return true;
        default:
            return false;
        }
    }

private:
    void Close() {
        KillTimer(Window(), kZoomButtonTimer);
        ReleaseCapture();
        End(1);
    }
    void Paint() {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Window(), &ps);
        RECT r;
        GetClientRect(Window(), &r);
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        DrawImageStretched(dc, kZoomBorder, kZoomBorder, r.right - kZoomBorder, r.bottom - kZoomBorder, bitmap_,
                           source_.x, source_.y, source_.w, source_.h);
        EndPaint(Window(), &ps);
    }

    HBITMAP bitmap_;
    ImageRect source_;
    PixelPoint centre_, size_;
};

}  // namespace

bool ZoomWindow(HWND owner, HBITMAP bitmap, ImageRect source, PixelPoint centre, PixelPoint size) {
    ZoomDialog zoom(bitmap, source, centre, size);
    return zoom.RunModal(owner, IDD_ZOOM) > 0;
}

}  // namespace vk
