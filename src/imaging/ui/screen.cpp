// Screen bitmaps from IndexedImages, stretched copies, and the zoom window.
#include "imaging/ui/screen.h"

#include "imaging/image.h"
#include "shellrules/rules.h"
#include "resource_ids.h"
#include "shell/shell.h"

namespace vk {

// The slot must hold null or a bitmap this function may delete, so a fresh slot has to be set to
// null first. The image is read as a BITMAPINFO whose pixels start at PixelOffset(depth); depths
// other than kDepth8 and kDepth24 are refused.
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
    // The old bitmap goes only after the new one exists, which is what keeps the slot usable on
    // failure.
    if (*slot) DeleteObject(*slot);
    *slot = bitmap;
    return true;
}

void DrawImageStretched(HDC dc, int left, int top, int right, int bottom, HBITMAP bitmap, int sourceX,
                        int sourceY, int sourceWidth, int sourceHeight) {
    if (!bitmap) return;
    HDC memory = CreateCompatibleDC(dc);
    if (!memory) return;
    // A bitmap can be selected into one device context at a time, so the old object is put back
    // before the memory context is deleted. The caller's stretch mode is restored as well.
    HGDIOBJ old = SelectObject(memory, bitmap);
    int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    // StretchBlt takes a size, not a corner: (10, 20)-(110, 70) becomes 100 × 50.
    StretchBlt(dc, left, top, right - left, bottom - top, memory, sourceX, sourceY, sourceWidth, sourceHeight,
               SRCCOPY);
    SetStretchBltMode(dc, oldMode);
    SelectObject(memory, old);
    DeleteDC(memory);
}

namespace {

// Lives on ZoomWindow's stack. The dialog keeps just a pointer to it, which holds because
// DialogBoxParamA returns after the dialog has ended.
struct ZoomRequest {
    HBITMAP bitmap;
    int sourceX, sourceY, sourceWidth, sourceHeight;
    int centreX, centreY, width, height;
};

INT_PTR ZoomProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // This is null until WM_INITDIALOG has stored the pointer, so messages that come earlier must
    // not rely on it.
    auto* zoom = reinterpret_cast<ZoomRequest*>(GetWindowLongPtrA(window, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        zoom = reinterpret_cast<ZoomRequest*>(lParam);
        PixelPoint p = ZoomPlacement(zoom->centreX, zoom->centreY, zoom->width, zoom->height,
                                     GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        SetWindowPos(window, HWND_TOP, p.x, p.y, zoom->width, zoom->height, 0);
        SetCapture(window);  // the right button is released outside as well
        return TRUE;
    }
    // WM_PAINT covers the whole client area with the picture; erasing first would only add
    // flicker.
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint run even without a request, since they validate the window;
        // otherwise Windows would keep sending WM_PAINT.
        HDC dc = BeginPaint(window, &ps);
        RECT r;
        GetClientRect(window, &r);
        if (zoom)
            DrawImageStretched(dc, 0, 0, r.right, r.bottom, zoom->bitmap, zoom->sourceX, zoom->sourceY,
                               zoom->sourceWidth, zoom->sourceHeight);
        EndPaint(window, &ps);
        return TRUE;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONUP:
        ReleaseCapture();
        EndDialog(window, 1);
        return TRUE;
    case WM_COMMAND:
        // The dialog manager turns Enter and Escape into these two commands, so the keyboard
        // closes the window too.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            ReleaseCapture();
            EndDialog(window, 1);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

bool ZoomWindow(HWND owner, HBITMAP bitmap, int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                int centreX, int centreY, int windowWidth, int windowHeight) {
    ZoomRequest zoom{bitmap, sourceX, sourceY, sourceWidth, sourceHeight, centreX, centreY, windowWidth, windowHeight};
    INT_PTR result = DialogBoxParamA(ProgramInstance(), MAKEINTRESOURCEA(IDD_ZOOM), owner, Guarded<ZoomProc>,
                                     reinterpret_cast<LPARAM>(&zoom));
    // ZoomProc ends the dialog with 1, while DialogBoxParamA returns 0 or -1 when it cannot open
    // it, so a positive result means the window was shown.
    return result > 0;
}

}  // namespace vk
