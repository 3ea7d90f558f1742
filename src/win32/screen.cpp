// Screen bitmaps from IndexedImages, previews, and the zoom window.
#include "win32/screen.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <uxtheme.h>
#include <vssym32.h>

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

namespace {

// The frame a control has outside its client area, as far as the picture draws it.
enum ControlEdge { kNoEdge, kSunkenEdge, kOtherEdge };

int EdgeOf(HWND control, const RECT& place, const RECT& client) {
    const int w = place.right - place.left, h = place.bottom - place.top;
    if (w == client.right && h == client.bottom) return kNoEdge;
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    const LONG edges =
        GetWindowLongA(control, GWL_EXSTYLE) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE);
    if (style & (WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_THICKFRAME | WS_DLGFRAME)) return kOtherEdge;
    const int cx = GetSystemMetrics(SM_CXEDGE), cy = GetSystemMetrics(SM_CYEDGE);
    if (edges == WS_EX_CLIENTEDGE && w - client.right == 2 * cx && h - client.bottom == 2 * cy) return kSunkenEdge;
    return kOtherEdge;
}

enum class ControlKind { Static, Button, Edit, Other };

// The standard controls that draw all of themselves on WM_PRINTCLIENT.
ControlKind KindOf(HWND control) {
    char name[16] = "";
    GetClassNameA(control, name, sizeof name);
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    if (lstrcmpiA(name, "Static") == 0 && (style & SS_TYPEMASK) != SS_OWNERDRAW) return ControlKind::Static;
    if (lstrcmpiA(name, "Button") == 0 && (style & BS_TYPEMASK) != BS_OWNERDRAW) return ControlKind::Button;
    if (lstrcmpiA(name, "Edit") == 0) return ControlKind::Edit;
    return ControlKind::Other;
}

template <typename T>
void Append(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Everything a control's drawing depends on, as bytes.
void AppendShown(std::string& out, const PrintedControl& c, ControlKind kind) {
    Append(out, c.control);
    Append(out, c.place);
    Append(out, GetWindowLongA(c.control, GWL_STYLE));
    Append(out, GetWindowLongA(c.control, GWL_EXSTYLE));
    Append(out, SendMessageA(c.control, WM_GETFONT, 0, 0));
    switch (kind) {
    case ControlKind::Button:
        Append(out, SendMessageA(c.control, BM_GETSTATE, 0, 0));
        Append(out, SendMessageA(c.control, BM_GETIMAGE, IMAGE_BITMAP, 0));
        Append(out, SendMessageA(c.control, BM_GETIMAGE, IMAGE_ICON, 0));
        break;
    case ControlKind::Static:
        Append(out, SendMessageA(c.control, STM_GETIMAGE, IMAGE_BITMAP, 0));
        Append(out, SendMessageA(c.control, STM_GETIMAGE, IMAGE_ICON, 0));
        break;
    case ControlKind::Edit:
        Append(out, SendMessageA(c.control, EM_GETFIRSTVISIBLELINE, 0, 0));  // the first character shown
        Append(out, SendMessageA(c.control, EM_GETSEL, 0, 0));
        break;
    case ControlKind::Other:
        break;
    }
    const std::string text = WindowText(c.control);
    Append(out, text.size());
    out += text;
}

// Draws a control at its place in the window's picture `dc`. Its client
// area is drawn on `scratch` with the device origin at its top left, where
// the controls of Wine set their clipping, over a copy of what lies under it
// (a group box draws only its frame), and then copied into the picture.
void Print(HDC dc, HDC scratch, const PrintedControl& c) {
    RECT frame{0, 0, c.place.right - c.place.left, c.place.bottom - c.place.top};
    const int inset = (frame.right - c.client.right) / 2;
    if (c.edge != kNoEdge) {
        const int saved = SaveDC(dc);
        SetViewportOrgEx(dc, c.place.left, c.place.top, nullptr);
        // An edit box's sunken edge is the visual style's when one is on.
        HTHEME theme = GetWindowTheme(c.control);
        if (theme) {
            const LONG style = GetWindowLongA(c.control, GWL_STYLE);
            const int state = !IsWindowEnabled(c.control)   ? ETS_DISABLED
                              : (style & ES_READONLY)       ? ETS_READONLY
                              : GetFocus() == c.control     ? ETS_FOCUSED
                                                            : ETS_NORMAL;
            ExcludeClipRect(dc, inset, inset, inset + c.client.right, inset + c.client.bottom);
            // Where the edge is partly transparent, the window's own drawing under it shows.
            DrawThemeBackground(theme, dc, EP_EDITTEXT, state, &frame, nullptr);
        } else {
            DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
        }
        RestoreDC(dc, saved);
    }
    const int left = c.place.left + inset, top = c.place.top + inset;
    BitBlt(scratch, 0, 0, c.client.right, c.client.bottom, dc, left, top, SRCCOPY);
    const int saved = SaveDC(scratch);
    IntersectClipRect(scratch, 0, 0, c.client.right, c.client.bottom);
    SendMessageA(c.control, WM_ERASEBKGND, reinterpret_cast<WPARAM>(scratch), 0);
    SendMessageA(c.control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(scratch), PRF_CLIENT);
    RestoreDC(scratch, saved);
    BitBlt(dc, left, top, c.client.right, c.client.bottom, scratch, 0, 0, SRCCOPY);
}

// The bounding rectangle of the pixels in which two pictures of `width` x
// `height` differ; empty when they are the same.
RECT DifferingRect(const std::uint32_t* a, const std::uint32_t* b, int width, int height) {
    RECT r{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* rowA = a + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        const std::uint32_t* rowB = b + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        if (std::memcmp(rowA, rowB, static_cast<std::size_t>(width) * 4) == 0) continue;
        int left = 0, right = width;
        while (rowA[left] == rowB[left]) ++left;
        while (rowA[right - 1] == rowB[right - 1]) --right;
        r.left = std::min<LONG>(r.left, left);
        r.right = std::max<LONG>(r.right, right);
        r.top = std::min<LONG>(r.top, y);
        r.bottom = y + 1;
    }
    if (r.right <= r.left) return RECT{0, 0, 0, 0};
    return r;
}

// Copies the rows of `rect` (inside a picture `width` wide) from `from` to `to`.
void CopyRows(std::uint32_t* to, const std::uint32_t* from, int width, const RECT& rect) {
    for (LONG y = rect.top; y < rect.bottom; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(rect.left);
        std::memcpy(to + at, from + at, static_cast<std::size_t>(rect.right - rect.left) * 4);
    }
}

std::size_t Bytes(int width, int height) { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4; }

}  // namespace

WindowPicture::~WindowPicture() {
    Drop(under_);
    Drop(picture_);
}

bool WindowPicture::Make(HDC screen, int width, int height, Canvas& canvas) {
    if (canvas.bitmap && canvas.width == width && canvas.height == height) return true;
    Drop(canvas);
    // A DIB section: drawn on by the program itself, with no request to the
    // display server per drawing call.
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    canvas.bitmap = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &canvas.bits, nullptr, 0);
    if (!canvas.bitmap) return false;
    canvas.width = width;
    canvas.height = height;
    return true;
}

void WindowPicture::Drop(Canvas& canvas) {
    if (canvas.bitmap) DeleteObject(canvas.bitmap);
    canvas = Canvas{};
}

void WindowPicture::PrintControls(HDC screen, HDC picture, const RECT* within) const {
    HDC scratch = CreateCompatibleDC(screen);
    Canvas canvas;
    if (scratch && Make(screen, picture_.width, picture_.height, canvas)) {
        HGDIOBJ old = SelectObject(scratch, canvas.bitmap);
        RECT meet;
        for (const PrintedControl& c : printed_)
            if (!within || IntersectRect(&meet, within, &c.place)) Print(picture, scratch, c);
        SelectObject(scratch, old);
    }
    Drop(canvas);
    if (scratch) DeleteDC(scratch);
}

void WindowPicture::Prepare(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    printed_.clear();
    usual_.clear();
    // The window's controls in their order (Wine paints siblings that
    // overlap from the top of the order down), found once: walking them asks
    // the server for each. A window keeps the controls it was made with.
    bool known = childrenOf_ == window && !children_.empty();
    for (HWND child : children_)
        if (known && reinterpret_cast<HWND>(GetWindowLongPtrA(child, GWLP_HWNDPARENT)) != window) known = false;
    if (!known) {
        children_.clear();
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            children_.push_back(child);
        childrenOf_ = window;
    }
    std::string shown;
    for (HWND child : children_) {
        if (!(GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE)) continue;
        PrintedControl c{child, {}, {}, kOtherEdge};
        const ControlKind kind = KindOf(child);
        if (kind != ControlKind::Other && GetWindowRect(child, &c.place) && GetClientRect(child, &c.client))
            c.edge = EdgeOf(child, c.place, c.client);
        // Only an edit box's edge is drawn here; another control's the usual way.
        if (kind != ControlKind::Edit && c.edge != kNoEdge) c.edge = kOtherEdge;
        if (c.edge == kOtherEdge) {
            usual_.push_back(child);
            continue;
        }
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&c.place), 2);
        printed_.push_back(c);
        AppendShown(shown, c, kind);
    }
    Append(shown, GetFocus());
    const bool same = shown == shown_ && picture_.bitmap && picture_.width == client.right &&
                      picture_.height == client.bottom;
    shown_.clear();  // no picture unless it is made below
    HDC screen = GetDC(nullptr);
    HDC memory = screen ? CreateCompatibleDC(screen) : nullptr;
    Canvas own;
    if (memory && client.right > 0 && client.bottom > 0 && Make(screen, client.right, client.bottom, own) &&
        Make(screen, client.right, client.bottom, under_) && Make(screen, client.right, client.bottom, picture_)) {
        // The window's own background and drawing, as it would paint them now.
        HGDIOBJ old = SelectObject(memory, own.bitmap);
        SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
        SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
        GdiFlush();
        const std::size_t bytes = Bytes(client.right, client.bottom);
        SelectObject(memory, picture_.bitmap);
        if (!same) {
            std::memcpy(picture_.bits, own.bits, bytes);
            PrintControls(screen, memory, nullptr);
        } else {
            // Where the window's own drawing changed (a preview), the controls
            // there again over it: the smallest rectangle that holds the
            // change and every control it meets, whole.
            RECT redo = DifferingRect(static_cast<const std::uint32_t*>(own.bits),
                                      static_cast<const std::uint32_t*>(under_.bits), client.right, client.bottom);
            if (!IsRectEmpty(&redo)) {
                for (bool grown = true; grown;) {
                    grown = false;
                    for (const PrintedControl& c : printed_) {
                        RECT meet, both;
                        if (!IntersectRect(&meet, &redo, &c.place)) continue;
                        UnionRect(&both, &redo, &c.place);
                        if (EqualRect(&both, &redo)) continue;
                        redo = both;
                        grown = true;
                    }
                }
                CopyRows(static_cast<std::uint32_t*>(picture_.bits), static_cast<const std::uint32_t*>(own.bits),
                         client.right, redo);
                PrintControls(screen, memory, &redo);
            }
        }
        GdiFlush();
        std::memcpy(under_.bits, own.bits, bytes);
        SelectObject(memory, old);
        shown_ = shown;
    }
    Drop(own);
    if (memory) DeleteDC(memory);
    if (screen) ReleaseDC(nullptr, screen);
}

bool WindowPicture::DrawOn(HWND window, HDC dc) {
    HDC memory = shown_.empty() ? nullptr : CreateCompatibleDC(dc);
    if (!memory) return false;
    HGDIOBJ old = SelectObject(memory, picture_.bitmap);
    BitBlt(dc, 0, 0, picture_.width, picture_.height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    RedrawWindow(window, nullptr, nullptr, RDW_VALIDATE | RDW_NOERASE | RDW_NOFRAME | RDW_NOINTERNALPAINT | RDW_ALLCHILDREN);
    for (HWND child : usual_)
        RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return true;
}

void WindowPicture::Show(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    if (!shown_.empty()) {
        // Drawn as the window's paint, which leaves it nothing to paint.
        RedrawWindow(window, nullptr, nullptr, RDW_VALIDATE | RDW_NOERASE | RDW_NOCHILDREN);
        InvalidateRect(window, nullptr, FALSE);
        PAINTSTRUCT paint;
        if (HDC dc = BeginPaint(window, &paint)) {
            DrawOn(window, dc);
            EndPaint(window, &paint);
        }
    }
    // Without a picture all of it, else the controls it does not hold.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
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
