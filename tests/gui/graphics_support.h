// Helpers of the graphics pages' GUI cases: bitmap files made with the
// core's own writer, control rectangles in the page's client pixels, and
// pictures of a region of the screen to compare two moments.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/image.h"
#include "kit.h"

namespace kit {

// A BMP of width × height in one colour: a palette index (8-bit) or a
// COLORREF (24-bit). False when it could not be written.
inline bool WriteFilledBitmap(const std::string& path, int width, int height, int depth, std::uint32_t colour) {
    std::vector<std::uint8_t> image(vk::ImageSize(width, height, depth));
    vk::InitImageHeader(image.data(), width, height, depth);
    vk::FillImage(image.data(), width, height, colour, static_cast<std::uint8_t>(colour), depth);
    return vk::SaveBitmapFile(path, image.data(), width, height);
}

// A control's rectangle in its dialog's client pixels.
inline RECT ClientRectOf(HWND dialog, int controlId) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, controlId), &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The preview inside a frame control (2 pixels in on every side).
inline RECT PreviewRect(HWND dialog, int frameId) {
    RECT r = ClientRectOf(dialog, frameId);
    InflateRect(&r, -2, -2);
    return r;
}

// The screen's pixels of a dialog's client rectangle, row by row, as
// COLORREFs (one copy of the screen, not a read per pixel).
inline std::vector<COLORREF> Pixels(HWND dialog, RECT r) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    std::vector<COLORREF> pixels;
    if (w <= 0 || h <= 0) return pixels;
    POINT origin{r.left, r.top};
    ClientToScreen(dialog, &origin);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, w, h, screen, origin.x, origin.y, SRCCOPY);
        GdiFlush();
        const auto* p = static_cast<const std::uint32_t*>(bits);
        for (int i = 0; i < w * h; ++i) {
            const std::uint32_t v = p[i];  // 0x00RRGGBB
            pixels.push_back(RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
        }
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// True when some pixel of the rectangle differs from the button face.
inline bool Painted(HWND dialog, RECT r) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (COLORREF c : Pixels(dialog, r))
        if (c != face) return true;
    return false;
}

}  // namespace kit
