// Drawing for the demo game installation: plain canvases (true colour and
// palette indices, rows from the top) with rectangles, ellipses and block
// digits, and the team colours that tell the demo teams apart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vk::demo {

struct Rgb {
    std::uint8_t r, g, b;
};

// Rows from the top, blue-green-red bytes; no padding.
struct Canvas {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bgr;
    Canvas(int w, int h, Rgb fill);
    std::uint8_t* At(int x, int y) { return bgr.data() + 3 * (static_cast<std::size_t>(y) * width + x); }
    void Set(int x, int y, Rgb c);
    void FillRect(int x, int y, int w, int h, Rgb c);
    void FillEllipse(int x, int y, int w, int h, Rgb c);
    void Frame(int x, int y, int w, int h, Rgb c);
    // Block digits of `scale` pixels, 3 × 5 cells each, one cell apart.
    void Number(int x, int y, int number, int scale, Rgb c);
};

// Palette indices, rows from the top.
struct Page8 {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    Page8(int w, int h, std::uint8_t fill);
    void FillRect(int x, int y, int w, int h, std::uint8_t v);
    void FillEllipse(int x, int y, int w, int h, std::uint8_t v);
};

int NumberWidth(int number, int scale);

// 24-bit and 8-bit IndexedImages of a canvas (the 8-bit one through the
// ColourCube).
std::vector<std::uint8_t> ToImage24(const Canvas& c);
std::vector<std::uint8_t> ToImage8(const Canvas& c, bool avoidKey);
std::vector<std::uint8_t> ToImage8(const Page8& p);

struct TeamLook {
    const char* teamName;
    const char* engineName;
    const char* drivers[2];
    Rgb primary, secondary;
    int carNumbers[2];
};
extern const TeamLook kTeams[11];

constexpr Rgb kBlack = {0, 0, 0};
constexpr Rgb kWhite = {255, 255, 255};
constexpr Rgb kKey = {63, 103, 103};          // palette entry 0
constexpr Rgb kPitCrewFill = {0, 252, 248};
constexpr Rgb kArtTransparentRgb = {248, 0, 248};

}  // namespace vk::demo

namespace vk::demo {

// The parts of the installation, each into an existing game folder whose
// subfolders exist; false when a file could not be written.
bool WriteDemoJams(const std::string& folder);
bool WriteDemoTechJam(const std::string& folder);
bool WriteDemoMenuArt(const std::string& folder);

// Pit crew colour bytes of a team as the executable holds them (code bytes
// included) and as they paint (code bytes resolved).
void DemoPitCrewColours(int team, std::uint8_t stored[16], std::uint8_t painted[16]);
// The built-in number places of the demo liveries: destination X, Y per
// view; source X, Y, W, H per car and view.
extern const std::int16_t kDemoNumberDest[11][3][2];
extern const std::int16_t kDemoNumberSource[11][2][3][4];

}  // namespace vk::demo
