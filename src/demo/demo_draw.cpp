// Canvases and team looks of the demo game installation.
#include "demo/demo_draw.h"

#include <cstring>

#include "imaging/image.h"

namespace vk::demo {

namespace {

// 3 × 5 block digits, one row of three bits per line, top first.
constexpr std::uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

// Drops the sign, as Number uses each character as an index into kDigits and a minus has no glyph
// there.
std::string Digits(int number) { return std::to_string(number < 0 ? -number : number); }

// Tests the pixel's centre against the ellipse filling the box. In a 4 × 4 box the corner gives
// 144 + 144 = 288, above 256, and is out; its neighbour gives 144 + 16 = 160 and is in. With a
// 32-bit long, as on Windows, w * h must stay below 32768.
bool InEllipse(int px, int py, int x, int y, int w, int h) {
    // Twice the coordinates keep the centre of even sizes exact.
    long dx = 2L * (px - x) + 1 - w, dy = 2L * (py - y) + 1 - h;
    return dx * dx * h * h + dy * dy * w * w <= static_cast<long>(w) * w * h * h;
}

}  // namespace

// Fictional teams; no name belongs to anyone.
const TeamLook kTeams[11] = {
    {"Aurora", "Halden V10", {"Piet Varga", "Luca Morrow"}, {20, 40, 200}, {250, 250, 250}, {1, 2}},
    {"Vermillion", "Casso V10", {"Ivo Strand", "Remy Okafor"}, {220, 10, 10}, {250, 220, 0}, {3, 4}},
    {"Bluefin", "Ostra V10", {"Tomas Leary", "Anik Dube"}, {0, 170, 230}, {250, 250, 250}, {5, 6}},
    {"Argent", "Merrow V10", {"Jon Halvik", "Dario Penn"}, {190, 190, 200}, {200, 0, 0}, {7, 8}},
    {"Saffron", "Mugen-Ra V10", {"Kit Brannock", "Odo Fiel"}, {250, 210, 0}, {0, 0, 0}, {9, 10}},
    {"Cobalt", "Pell V10", {"Olli Maren", "Sacha Drew"}, {10, 20, 110}, {250, 250, 250}, {11, 12}},
    {"Emerald", "Tarn V10", {"Nils Ardent", "Petra Vos"}, {0, 140, 60}, {250, 250, 250}, {14, 15}},
    {"Copper", "Arrowood V10", {"Gus Palen", "Milo Trace"}, {200, 100, 30}, {20, 20, 20}, {16, 17}},
    {"Thistle", "Fenn V10", {"Ruari Bell", "Jan Koster"}, {250, 250, 250}, {120, 0, 160}, {18, 19}},
    {"Onyx", "Corde V8", {"Teo Abra", "Sven Lund"}, {30, 30, 30}, {0, 200, 200}, {20, 21}},
    {"Coral", "Lyre V10", {"Eli Narro", "Bram Oske"}, {250, 120, 140}, {60, 60, 60}, {22, 23}},
};

Canvas::Canvas(int w, int h, Rgb fill) : width(w), height(h), bgr(static_cast<std::size_t>(w) * h * 3) {
    FillRect(0, 0, w, h, fill);
}

// Points outside are dropped silently. The canvas shapes all paint through here, so they may hang
// over an edge; At itself checks nothing.
void Canvas::Set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = At(x, y);
    p[0] = c.b;
    p[1] = c.g;
    p[2] = c.r;
}

// A width or height of zero or less paints nothing.
void Canvas::FillRect(int x, int y, int w, int h, Rgb c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Set(i, j, c);
}

void Canvas::FillEllipse(int x, int y, int w, int h, Rgb c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (InEllipse(i, j, x, y, w, h)) Set(i, j, c);
}

// The lines lie inside the box: the last row is y + h - 1 and the last column x + w - 1.
void Canvas::Frame(int x, int y, int w, int h, Rgb c) {
    FillRect(x, y, w, 1, c);
    FillRect(x, y + h - 1, w, 1, c);
    FillRect(x, y, 1, h, c);
    FillRect(x + w - 1, y, 1, h, c);
}

// Each digit takes three cells and a gap, and the final gap is taken off: 12 at scale 5 gives 2 *
// 20 - 5 = 35. Callers use it to centre or right-align what Number draws.
int NumberWidth(int number, int scale) {
    return static_cast<int>(Digits(number).size()) * 4 * scale - scale;
}

// Bit 4 of a glyph row is its left cell, so 5 paints the left and right cells. Cells not set leave
// the background as it is.
void Canvas::Number(int x, int y, int number, int scale, Rgb c) {
    std::string d = Digits(number);
    for (std::size_t n = 0; n < d.size(); ++n) {
        const std::uint8_t* glyph = kDigits[d[n] - '0'];
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (glyph[row] & (4 >> col))
                    FillRect(x + static_cast<int>(n) * 4 * scale + col * scale, y + row * scale, scale, scale, c);
    }
}

Page8::Page8(int w, int h, std::uint8_t fill) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

void Page8::FillRect(int x, int y, int w, int h, std::uint8_t v) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (i >= 0 && j >= 0 && i < width && j < height) pixels[static_cast<std::size_t>(j) * width + i] = v;
}

// Pixels are clipped but the box is not, so an ellipse hanging over the edge keeps its shape.
void Page8::FillEllipse(int x, int y, int w, int h, std::uint8_t v) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (i >= 0 && j >= 0 && i < width && j < height && InEllipse(i, j, x, y, w, h))
                pixels[static_cast<std::size_t>(j) * width + i] = v;
}

// Images store the bottom row first, so canvas row 0 goes to row height - 1. Rows are copied one
// by one because the stride may exceed 3 * width; the padding stays zero from the vector.
std::vector<std::uint8_t> ToImage24(const Canvas& c) {
    std::vector<std::uint8_t> image(ImageSize(c.width, c.height, kDepth24));
    InitImageHeader(image.data(), c.width, c.height, kDepth24);
    int stride = ImageStride(c.width, kDepth24);
    for (int y = 0; y < c.height; ++y)
        std::memcpy(image.data() + kImageHeaderSize + static_cast<std::size_t>(stride) * (c.height - 1 - y),
                    c.bgr.data() + static_cast<std::size_t>(3) * c.width * y, static_cast<std::size_t>(3) * c.width);
    return image;
}

// Colours are matched to the palette from a temporary 24-bit image, which already has the rows
// turned over.
std::vector<std::uint8_t> ToImage8(const Canvas& c, bool avoidKey) {
    std::vector<std::uint8_t> image24 = ToImage24(c);
    std::vector<std::uint8_t> image(ImageSize(c.width, c.height, kDepth8));
    ReduceToGamePalette(image24.data(), image.data(), c.width, c.height, avoidKey);
    return image;
}

// Indices are copied unchanged, with no colour matching. The pixel offset differs from the 24-bit
// case, so it is asked for by depth.
std::vector<std::uint8_t> ToImage8(const Page8& p) {
    std::vector<std::uint8_t> image(ImageSize(p.width, p.height, kDepth8));
    InitImageHeader(image.data(), p.width, p.height, kDepth8);
    int stride = ImageStride(p.width, kDepth8);
    for (int y = 0; y < p.height; ++y)
        std::memcpy(image.data() + PixelOffset(kDepth8) + static_cast<std::size_t>(stride) * (p.height - 1 - y),
                    p.pixels.data() + static_cast<std::size_t>(p.width) * y, p.width);
    return image;
}

}  // namespace vk::demo
