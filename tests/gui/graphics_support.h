// Helpers of the graphics pages' GUI cases: bitmap files made with the
// core's own writer and control rectangles in the page's client pixels
// (pictures of the screen come from the kit's Pixels).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/image.h"
#include "kit.h"
#include "preview_checks.h"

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

// True when some pixel of the rectangle differs from the button face.
inline bool Painted(HWND dialog, RECT r) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (COLORREF c : Pixels(dialog, r))
        if (c != face) return true;
    return false;
}

// A right button press at (x, y) of `view` (its client pixels) opens the
// zoom window of width × height, and the release closes it.
inline void CheckZoom(const Program& p, HWND main, HWND view, int x, int y, int width, int height, const char* what) {
    RightButton(view, x, y, true);
    HWND zoom = WaitTop(p, [&](HWND w) { return ClassOf(w) == "#32770" && w != main && Text(w).empty(); }, 5000);
    Check(zoom != nullptr, "a right button press on the %s opens the zoom", what);
    if (zoom) {
        RECT z;
        GetWindowRect(zoom, &z);
        Check(z.right - z.left == width && z.bottom - z.top == height, "the %s zoom is %ldx%ld (%dx%d wanted)", what,
              z.right - z.left, z.bottom - z.top, width, height);
        Shot("zoom");
    }
    RightButton(view, x, y, false);
    Check(zoom == nullptr || WaitGone(zoom), "the release closes the %s zoom", what);
}

}  // namespace kit
