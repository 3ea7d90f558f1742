// Screen reads and small fixtures shared by the graphics pages' cases.
#include "preview_checks.h"

#include <cstdint>

#include "imaging/image.h"

namespace kit {

namespace {

// The window and every shown window inside it have nothing left to paint.
// Hidden windows (the pages of the other tabs, with all their controls)
// are passed over whole: asking each of them would cost more than the
// paint that is being timed.
bool NothingToPaint(HWND window) {
    // A null rectangle and FALSE make this a pure question: nothing is erased and the update
    // region stays, so asking does not take the paint away from the window.
    if (GetUpdateRect(window, nullptr, FALSE)) return false;
    // The walk takes the direct children one after another and goes deeper by recursion, so it
    // stops at the first visible window that still waits for a paint.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) && !NothingToPaint(child)) return false;
    return true;
}

}  // namespace

bool AllPainted(HWND main) { return NothingToPaint(main); }

// Nothing is returned, so a case that must know whether the painting ended asks AllPainted
// afterwards.
void WaitPainted(HWND main) { WaitFor([&] { return NothingToPaint(main); }, 5000); }

void PaintedShot(HWND main, const char* label) {
    WaitPainted(main);
    Shot(label);
}

COLORREF FramePixel(HWND frame, double fx, double fy) {
    RECT r;
    // A client rectangle starts at (0, 0), so right and bottom are its width and height. The casts
    // cut the fraction off: half of 101 columns is column 50. A fraction of 1.0 would already lie
    // one pixel outside.
    GetClientRect(frame, &r);
    return PixelOf(frame, static_cast<int>(r.right * fx), static_cast<int>(r.bottom * fy));
}

bool FrameIsFace(HWND frame, double fx, double fy) { return FramePixel(frame, fx, fy) == GetSysColor(COLOR_BTNFACE); }

std::vector<COLORREF> FramePixels(HWND frame) {
    RECT r;
    GetClientRect(frame, &r);
    // A client area of 100 × 60 leaves 96 × 56 pixels.
    InflateRect(&r, -2, -2);
    return Pixels(frame, r);
}

int LargestDifference(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    // -1 keeps lists that cannot be compared apart from 0, which means equal; two empty lists give
    // 0.
    if (a.size() != b.size()) return -1;
    int largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16}) {
            // Both channels become int before the subtraction, so 0x10 against 0x30 gives -32 and
            // then 32; unsigned values would wrap around.
            int d = static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF);
            if (d < 0) d = -d;
            if (d > largest) largest = d;
        }
    return largest;
}

bool SamePixels(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b, int tolerance) {
    int d = LargestDifference(a, b);
    // The lower bound matters: the -1 for different sizes would otherwise pass any tolerance.
    return d >= 0 && d <= tolerance;
}

std::string PatternBitmap(const Program& p, const char* name, int width, int height, int depth) {
    std::vector<std::uint8_t> image(vk::ImageSize(width, height, depth));
    vk::InitImageHeader(image.data(), width, height, depth);
    // The rows behind this offset are stored bottom-up, so y = 0 below is the lowest row of the
    // picture.
    std::uint8_t* pixels = image.data() + vk::PixelOffset(depth);
    const int stride = vk::ImageStride(width, depth);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* px = pixels + static_cast<std::size_t>(y) * stride + x * (depth / 8);
            if (depth == 8) {
                // Bands of 32 columns step the index by 16, and every 16 rows add 0 to 3: x = 40,
                // y = 20 gives 32 + 16 + 1 = 49. Up to a width of 448 the index stays within a
                // byte.
                px[0] = static_cast<std::uint8_t>(32 + (x / 32) * 16 + (y / 16) % 4);
            } else {
                // The casts keep the low byte, so blue starts over after 256 columns and green
                // after 128 rows: x = 300, y = 130 gives blue 44, green 4, red 50.
                px[0] = static_cast<std::uint8_t>(x);            // blue
                px[1] = static_cast<std::uint8_t>(y * 2);        // green
                px[2] = static_cast<std::uint8_t>(200 - x / 2);  // red
            }
        }
    std::string path = p.folder + "\\" + name;
    vk::SaveBitmapFile(path, image.data(), width, height);
    return path;
}

long ValueAt(const std::string& path, long offset) {
    std::string data = ReadAll(path);
    // All four bytes must lie inside the file: with 58 bytes the last usable offset is 54.
    if (offset < 0 || static_cast<std::size_t>(offset) + 4 > data.size()) return -1;
    const auto* b = reinterpret_cast<const unsigned char*>(data.data() + offset);
    // The top byte is widened to unsigned first, because a value from 0x80 up shifted by 24 does
    // not fit an int.
    return static_cast<long>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<unsigned long>(b[3]) << 24));
}

void RightButton(HWND window, int x, int y, bool down) {
    if (down) MoveMouse(window, x, y);  // the release stays where the press was
    // The event carries no position of its own, so it takes effect where the mouse pointer is;
    // window, x and y count for a press only.
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
    SendInput(1, &input, sizeof input);
}

bool CloseAfterChange(Program& p, HWND main) {
    Command(main, IDM_EXIT);
    Answer(p, IDNO);
    return WaitExit(p);
}

HWND StartWithoutExecutable(Program& p) {
    // The file has to go before the start, since it is the start-up that looks for it.
    DeleteFileA((p.folder + "\\demo\\RV3.EXE").c_str());
    HWND main = StartMain(p);
    if (HWND configuration = WaitDialog(p, IDD_CONFIGURATION, 5000)) {
        Click(configuration, IDCANCEL);
        // The main window is handed out only after the wait for the dialog to go, so a case does
        // not begin while the dialog is still closing.
        WaitGone(configuration);
    }
    return main;
}

bool WriteFilledBitmap(const std::string& path, int width, int height, int depth, std::uint32_t colour) {
    std::vector<std::uint8_t> image(vk::ImageSize(width, height, depth));
    vk::InitImageHeader(image.data(), width, height, depth);
    // The one argument serves both depths: as the full colour for 24 bits and, cut to its low
    // byte, as the index for 8 bits.
    vk::FillImage(image.data(), width, height, colour, static_cast<std::uint8_t>(colour), depth);
    return vk::SaveBitmapFile(path, image.data(), width, height).ok();
}

RECT ClientRectOf(HWND dialog, int controlId) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, controlId), &r);
    // The rectangle is passed as two points, its top left and bottom right corners; the null
    // window stands for screen coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

RECT PreviewRect(HWND dialog, int frameId) {
    RECT r = ClientRectOf(dialog, frameId);
    InflateRect(&r, -2, -2);
    return r;
}

bool Painted(HWND dialog, RECT r) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (COLORREF c : Pixels(dialog, r))
        if (c != face) return true;
    return false;
}

void CheckZoom(const Program& p, HWND main, HWND view, int x, int y, int width, int height, const char* what) {
    RightButton(view, x, y, true);
    // The zoom is recognised as a dialog (window class #32770) without a caption that is not the
    // main window.
    HWND zoom = WaitTop(p, [&](HWND w) { return ClassOf(w) == "#32770" && w != main && Text(w).empty(); }, 5000);
    Check(zoom != nullptr, "a right button press on the %s opens the zoom", what);
    if (zoom) {
        RECT z;
        GetWindowRect(zoom, &z);
        Check(z.right - z.left == width && z.bottom - z.top == height, "the %s zoom is %ldx%ld (%dx%d wanted)", what,
              z.right - z.left, z.bottom - z.top, width, height);
        Shot("zoom");
    }
    // The release is sent even when no zoom came up, so the button is not left held down for the
    // steps that follow.
    RightButton(view, x, y, false);
    // A zoom that never opened has already failed its own check above and is not counted a second
    // time here.
    Check(zoom == nullptr || WaitGone(zoom), "the release closes the %s zoom", what);
}

}  // namespace kit
