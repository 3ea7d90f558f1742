// The demo installation's texture files: every software and hardware JAM
// of the name table, drawn per team, and the wheel and tread bitmaps and
// strip files of the hardware folder.
#include <cstdio>
#include <cstring>
#include <vector>

#include "demo/demo_draw.h"
#include "game/game_folder.h"
#include "imaging/image.h"
#include "imaging/jam.h"
#include "imaging/rle.h"
#include "imaging/stream.h"
#include "platform/files.h"
#include "velkora_strings.h"

namespace vk::demo {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Draws the demo's car, cockpit, helmet, pit crew, pit box and wheel pictures in code and writes
// them as texture files. A drawing function returns a Canvas of colours or a Page8 of palette
// indices, which is converted to an 8-bit or 24-bit image for a writer. The software writer puts a
// skeleton on disk and lets the patch routine fill it, while the hardware writer assembles the
// whole file in memory. The two entry points at the end carry one ok flag through their steps, so
// the first failure stops the rest and files already written stay.
struct JamRect {
    int x, y, w, h;
    bool table;  // false: the image keeps raw palette indices
};

// Both edges come from the same formula, so neighbouring bands meet without a gap even when the
// height does not divide evenly: 189 rows in 2 bands give rows 0-93 and 94-188, 94 and 95 high.
std::vector<JamRect> Bands(int height, int count) {
    std::vector<JamRect> r;
    for (int i = 0; i < count; ++i) {
        int y0 = height * i / count, y1 = height * (i + 1) / count;
        r.push_back({0, y0, 256, y1 - y0, true});
    }
    return r;
}

// A skeleton file with the directory and one-entry tables, then the real
// tables and page written by the patch itself.
bool WriteSoftwareJam(const std::string& path, const std::vector<JamRect>& rects, const Bytes& image8,
                      int height, bool wheel) {
    const int n = static_cast<int>(rects.size());
    const std::size_t tableBase = 4 + 32 * static_cast<std::size_t>(n);
    // The sizes add up to a 4-byte header, 32 bytes per directory entry, 4 table bytes per entry
    // and a page 256 pixels wide. Everything not set below stays zero, the page included.
    Bytes f(tableBase + 4 * static_cast<std::size_t>(n) + 256 * static_cast<std::size_t>(height), 0);
    // The count has a single byte here, so n must stay below 256; the height is split into low and
    // high byte.
    f[0] = static_cast<std::uint8_t>(n);
    f[2] = static_cast<std::uint8_t>(height);
    f[3] = static_cast<std::uint8_t>(height >> 8);
    for (int i = 0; i < n; ++i) {
        std::uint8_t* r = f.data() + 4 + 32 * i;
        const JamRect& q = rects[i];
        r[0] = static_cast<std::uint8_t>(q.x);
        r[1] = static_cast<std::uint8_t>(q.y);
        r[2] = static_cast<std::uint8_t>(q.y >> 8);
        r[3] = static_cast<std::uint8_t>(i);  // fields the editor leaves alone
        // The width needs both bytes: a full 256-pixel band is stored as 0 and 1.
        r[4] = static_cast<std::uint8_t>(q.w);
        r[5] = static_cast<std::uint8_t>(q.w >> 8);
        r[6] = static_cast<std::uint8_t>(q.h);
        r[7] = static_cast<std::uint8_t>(q.h >> 8);
        r[8] = 0x10;
        r[9] = static_cast<std::uint8_t>(i + 1);
        // Image i owns the 4 table bytes at 4 * i. An image without a table points just past them
        // all: with 11 images the last one gets 44 instead of 40, and its count at +16 is 0.
        unsigned offset = q.table ? 4u * i : 4u * n;
        r[12] = static_cast<std::uint8_t>(offset);
        r[13] = static_cast<std::uint8_t>(offset >> 8);
        r[16] = q.table ? 1 : 0;
        r[20] = 0x01;
    }
    // The skeleton is scrambled as a whole and closed before the patch, which takes the file by
    // its path.
    ScrambleJam(f.data(), f.size());
    std::FILE* out = OpenFile(path, "wb");
    if (!out) return false;
    bool ok = std::fwrite(f.data(), 1, f.size(), out) == f.size();
    // fclose comes first in the condition so that the file is closed after a short write too; its
    // result also reports buffered data that could not be written.
    if (std::fclose(out) != 0 || !ok) return false;
    Bytes scratch(SoftwareJamWorkSize(height, n) + f.size());
    return PatchSoftwareJamFile(path, image8.data(), scratch.data(), scratch.size(), height, n, wheel, false);
}

// Entries of 13 bytes: marker, index, k = 5 at +6, the override carrier at
// +9 and the space that ends the entry at +12.
bool WriteHardwareJam(const std::string& path, int count, const Bytes& image24, int height, bool bareFirstPacket) {
    // The height is stored low byte first, so 384 becomes 0x80, 0x01.
    Bytes f = {0x7F, 0x96, 0x98, 0x00, static_cast<std::uint8_t>(count), 0, static_cast<std::uint8_t>(height),
               static_cast<std::uint8_t>(height >> 8)};
    for (int i = 0; i < count; ++i) {
        bool last = i == count - 1;
        // Only the last entry can carry 130, and only together with the two bare values pushed
        // below; the two must change together.
        std::uint8_t carrier = last && bareFirstPacket ? 130 : 128;
        Bytes e = {0xFF, 0xFF, static_cast<std::uint8_t>(i + 1), 0x00, 0x40, 0x00, 5, 0x01, 0x00, carrier, 0x00, 0x00, 0x20};
        f.insert(f.end(), e.begin(), e.end());
    }
    const std::uint32_t pixels = 256u * static_cast<std::uint32_t>(height);
    Bytes top(3 * static_cast<std::size_t>(pixels));
    // The 24-bit image holds its rows bottom-up behind a 40-byte header, while the file wants them
    // from the top, so row 0 is fetched from row height - 1. A row is 256 * 3 = 768 bytes.
    for (int y = 0; y < height; ++y)
        std::memcpy(top.data() + 768 * static_cast<std::size_t>(y), image24.data() + 40 + 768 * static_cast<std::size_t>(height - 1 - y), 768);
    Bytes packed(2 * static_cast<std::size_t>(pixels) + 2);
    std::uint32_t skip = 0;
    if (bareFirstPacket) {
        // The override stands for a literal of two values; they follow bare.
        for (int p = 0; p < 2; ++p) {
            std::uint16_t v = PackRgb565(top[3 * p], top[3 * p + 1], top[3 * p + 2]);
            f.push_back(static_cast<std::uint8_t>(v));
            f.push_back(static_cast<std::uint8_t>(v >> 8));
        }
        // The encoder starts at the third pixel and gets two fewer, otherwise the bare pixels
        // would appear twice.
        skip = 2;
    }
    {
        OutStream out(&f);
        // A result of 0 counts as failure, and since the output file is not open yet, nothing is
        // left on disk.
        if (EncodeRle565(&out, top.data() + 3 * skip, packed.data(), pixels - skip) == 0) return false;
    }
    std::FILE* file = OpenFile(path, "wb");
    if (!file) return false;
    bool ok = std::fwrite(f.data(), 1, f.size(), file) == f.size();
    return std::fclose(file) == 0 && ok;
}

// The percentage is the share of b, and the division truncates: 200 mixed with 0 at 30 percent
// gives 200 * 70 / 100 = 140. It must lie in 0-100 for the result to fit a byte.
Rgb Mix(Rgb a, Rgb b, int percent) {
    auto m = [&](int x, int y) { return static_cast<std::uint8_t>((x * (100 - percent) + y * percent) / 100); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// A number fitted into a rectangle, centred.
void FitNumber(Canvas& c, int x, int y, int w, int h, int number, Rgb colour) {
    // Digits are 5 units high, so the height sets the largest scale and the loop then shrinks it
    // until the width fits. A height of 14 starts at scale 2, which is 10 rows with 2 left above.
    int scale = h / 5;
    while (scale > 1 && NumberWidth(number, scale) > w) --scale;
    // A rectangle lower than 5 rows would give scale 0; with the minimum of 1 the digits may reach
    // outside it.
    if (scale < 1) scale = 1;
    c.Number(x + (w - NumberWidth(number, scale)) / 2, y + (h - 5 * scale) / 2, number, scale, colour);
}

// --- pictures ---------------------------------------------------------------

Canvas Livery(int team) {
    // The page stacks three views of 128 rows, and the number coordinates are relative to the top
    // of their view.
    const TeamLook& t = kTeams[team];
    Canvas c(256, 384, t.secondary);
    for (int view = 0; view < 3; ++view) {
        int top = 128 * view;
        c.FillRect(0, top + 20, 256, 88, t.primary);
        c.FillRect(0, top + 56, 256, 10, t.secondary);
        c.FillRect(0, top + 70, 256, 4, Mix(t.primary, kBlack, 50));
        c.FillEllipse(96, top + 2, 64, 22, Mix(t.secondary, kBlack, 30));  // sponsor disc
        // The number places of the game's liveries: destination, then the
        // two cars' number sources.
        int dx = kDemoNumberDest[team][view][0], dy = kDemoNumberDest[team][view][1];
        // The clamps keep the 16-pixel marker off the left edge and inside its own view: 112 + 16
        // is exactly 128 rows.
        c.FillRect(dx - 8 < 0 ? 0 : dx - 8, top + (dy > 112 ? 112 : dy), 16, 16, kWhite);
        for (int car = 0; car < 2; ++car) {
            const std::int16_t* s = kDemoNumberSource[team][car][view];
            c.FillRect(s[0], top + s[1], s[2], s[3], kWhite);
            FitNumber(c, s[0], top + s[1], s[2], s[3], t.carNumbers[car], kBlack);
        }
    }
    return c;
}

// Two helmets share each row of 30 pixels, and an odd count still gets a full last row. The 12 and
// 10 helmets of the two sheets give the 180 and 150 rows that the caller passes to the writers.
Canvas HelmetSheet(int first, int count) {
    Canvas c(256, 30 * ((count + 1) / 2), kKey);
    for (int i = 0; i < count; ++i) {
        // Slots run through the teams in pairs: on the second sheet, which starts at 12, image 1
        // is slot 13 and so team 6, driver 1.
        int slot = first + i, team = slot / 2, driver = slot % 2;
        const TeamLook& t = kTeams[team];
        int x = 128 * (i % 2), y = 30 * (i / 2);
        c.FillEllipse(x + 8, y + 1, 112, 28, t.primary);
        c.FillRect(x + 20, y + 10, 88, 7, kBlack);  // visor
        c.FillRect(x + 8, y + 20, 112, 3, t.secondary);
        FitNumber(c, x + 52, y + 21, 24, 8, t.carNumbers[driver], kWhite);
    }
    return c;
}

// The top 64 rows are the same for either height, so the short software page and the tall hardware
// page show the same wheel and number.
Canvas Cockpit(int team, int height) {
    const TeamLook& t = kTeams[team];
    Canvas c(256, height, Mix(t.primary, kBlack, 40));
    c.FillRect(0, 0, 256, 40, t.primary);
    c.FillRect(0, 40, 256, 6, t.secondary);
    c.FillEllipse(88, 20, 80, 44, kBlack);  // steering wheel
    c.FillEllipse(104, 30, 48, 24, Mix(t.primary, kWhite, 30));
    FitNumber(c, 112, 4, 32, 14, t.carNumbers[0], t.secondary);
    // A height of 64 draws no stripes at all. At 256 they start at rows 64, 112, 160 and 208, and
    // the last right-hand block ends exactly at row 256.
    for (int y = 64; y + 32 <= height; y += 48) {
        c.FillRect(0, y, 128, 24, t.secondary);
        c.FillRect(128, y + 24, 128, 24, t.primary);
    }
    return c;
}

// A pit crew member in template values: 16 × area entry + shade.
void CrewFigure(Page8& p, int x, int y, int scale) {
    // Shades must stay below 16, or they would spill into the next entry: v(11, 8) is 184, which
    // Paint splits back into 11 and 8.
    auto v = [](int entry, int shade) { return static_cast<std::uint8_t>(16 * entry + shade); };
    int s = scale;
    p.FillEllipse(x + 6 * s, y, 8 * s, 8 * s, v(11, 8));         // head
    p.FillRect(x + 7 * s, y + 3 * s, 6 * s, 2 * s, v(14, 4));    // goggles
    p.FillRect(x + 4 * s, y + 8 * s, 12 * s, 12 * s, v(4, 8));   // chest
    p.FillRect(x + 4 * s, y + 8 * s, 12 * s, 2 * s, v(10, 8));   // epaulettes
    p.FillRect(x + 4 * s, y + 11 * s, 12 * s, 2 * s, v(6, 10));  // upper band
    p.FillRect(x + 8 * s, y + 14 * s, 4 * s, 3 * s, v(7, 6));    // logo
    p.FillRect(x + 4 * s, y + 18 * s, 12 * s, 2 * s, v(8, 8));   // lower band
    p.FillRect(x, y + 8 * s, 4 * s, 12 * s, v(12, 8));           // arms
    p.FillRect(x + 16 * s, y + 8 * s, 4 * s, 12 * s, v(12, 6));
    p.FillRect(x, y + 20 * s, 4 * s, 3 * s, v(15, 8));           // hands
    p.FillRect(x + 16 * s, y + 20 * s, 4 * s, 3 * s, v(15, 8));
    p.FillRect(x + 4 * s, y + 20 * s, 12 * s, 3 * s, v(13, 8));  // waist
    p.FillRect(x + 5 * s, y + 23 * s, 4 * s, 12 * s, v(9, 8));   // legs
    p.FillRect(x + 11 * s, y + 23 * s, 4 * s, 12 * s, v(9, 6));
    p.FillRect(x + 4 * s, y + 35 * s, 5 * s, 2 * s, v(5, 4));    // feet
    p.FillRect(x + 11 * s, y + 35 * s, 5 * s, 2 * s, v(5, 4));
}

// A figure is 20 units wide and 37 high. At scale 4 the lowered second figure ends at row 10 + 20
// + 148 = 178, too far for the pages of 156 to 172 rows, hence scale 3 there. Figures stand 56
// pixels apart, so a later one overlaps the arm of the one before.
Page8 CrewTemplate(int height, int variant) {
    Page8 p(256, height, 0);
    int figures = 1 + variant % 3;
    for (int f = 0; f < figures; ++f) CrewFigure(p, 6 + 56 * f, 10 + 20 * (f % 2), height >= 190 ? 4 : 3);
    p.FillRect(190, height - 60, 20, 50, static_cast<std::uint8_t>(16 * 3 + 8));  // fire extinguisher
    return p;
}

// Paints template values with a team's ramps, as the pit crew page does.
void Paint(Page8& p, const std::uint8_t colours[16]) {
    // Values below 48, entries 0 to 2, are kept, which leaves the zero background alone. For the
    // others the entry is replaced by its ramp start and the shade is kept: 184 becomes
    // colours[11] + 8.
    for (std::uint8_t& v : p.pixels)
        if (v >= 48) v = static_cast<std::uint8_t>(v % 16 + colours[v / 16]);
}

// Works on a copy, so the caller's image keeps its palette. The colour replaces palette entry 0,
// stored blue first right behind the 40-byte header, and thereby sets what background pixels
// expand to; null leaves the palette as it is.
Bytes Expand(const Bytes& image8, int width, int height, const Rgb* zeroAs) {
    Bytes source = image8;
    if (zeroAs) {
        source[40] = zeroAs->b;
        source[41] = zeroAs->g;
        source[42] = zeroAs->r;
    }
    Bytes image24(ImageSize(width, height, kDepth24));
    ExpandToTrueColour(source.data(), image24.data(), width, height);
    return image24;
}

Canvas PitBoxes() {
    // Maps a team to its band and must hold each of 0-10 once, or one band would stay unpainted
    // and another be painted twice. Team 0 lands in band 10, the one that the caller marks as raw.
    static const int kOrder[11] = {10, 2, 1, 4, 3, 6, 7, 0, 8, 9, 5};
    Canvas c(256, 176, kKey);
    for (int team = 0; team < 11; ++team) {
        const TeamLook& t = kTeams[team];
        int band = kOrder[team];  // the demo teams stand at positions 0-10 in order
        int y = 16 * band;
        c.FillRect(0, y, 256, 16, t.primary);
        for (int x = 0; x < 256; x += 32) c.FillRect(x, y + 11, 16, 4, t.secondary);
        FitNumber(c, 4, y + 1, 40, 10, t.carNumbers[0], t.secondary);
        FitNumber(c, 212, y + 1, 40, 10, t.carNumbers[1], t.secondary);
    }
    return c;
}

// A wheel page in palette indices: tyre, lettering band, rim and spokes
// (or, blurred, rings).
Page8 WheelPage(int type, bool blurred) {
    // The discs share the centre 128, 128 and are painted from large to small, so each later one
    // leaves only a ring of the one below. Their order therefore matters.
    Page8 p(256, 256, 10);
    p.FillEllipse(8, 8, 240, 240, 1);
    p.FillEllipse(24, 24, 208, 208, 4);
    p.FillEllipse(34, 34, 188, 188, 1);
    std::uint8_t letters = type == 0 ? 39 : 72;
    for (int a = 0; a < 8; ++a) p.FillRect(60 + 17 * a, 14, 10, 6, letters);
    p.FillEllipse(56, 56, 144, 144, 26);
    if (blurred) {
        // The rings shrink by 12 pixels on each side, from 124 wide down to 52, in indices 22, 26,
        // 30 and 34. The hub of 40 painted last still leaves 6 pixels of the innermost.
        for (int r = 0; r < 4; ++r) p.FillEllipse(66 + 12 * r, 66 + 12 * r, 124 - 24 * r, 124 - 24 * r, static_cast<std::uint8_t>(22 + 4 * r));
    } else {
        for (int s = 0; s < 5; ++s) p.FillRect(122, 60 + 28 * s, 12, 20, 14);
        p.FillRect(60, 122, 136, 12, 14);
    }
    p.FillEllipse(108, 108, 40, 40, 33);
    return p;
}

// Cuts four characters without looking at them, so the template must end in an extension of that
// length.
std::string HardwareFolderFile(const std::string& folder, int nameId) {
    // The hardware texture template without its ".JAM".
    std::string path = GamePath(str::HardwareJamPath, folder, StringText(nameId));
    return path.substr(0, path.size() - 4);
}

}  // namespace

// In the name table, liveries take indices 0-10, helmets 11-12, team pit crews 13-34, cockpits
// 35-45, wheels 50-53, pit boxes 59 and shared pit crews 100-110.
bool WriteDemoJams(const std::string& folder) {
    auto sw = [&](int index) { return JamPath(folder, index, false); };
    auto hw = [&](int index) { return JamPath(folder, index, true); };
    bool ok = true;

    for (int team = 0; team < 11 && ok; ++team) {
        Canvas livery = Livery(team);
        // Team 4 here and team 6 among the cockpits get the bare first packet, so the installation
        // holds hardware files of both kinds.
        ok = WriteSoftwareJam(sw(team), Bands(384, 3), ToImage8(livery, true), 384, false) &&
             WriteHardwareJam(hw(team), 3, ToImage24(livery), 384, team == 4);
        Canvas soft = Cockpit(team, 64), hard = Cockpit(team, 256);
        ok = ok && WriteSoftwareJam(sw(35 + team), Bands(64, 1), ToImage8(soft, true), 64, false) &&
             WriteHardwareJam(hw(35 + team), 1, ToImage24(hard), 256, team == 6);

        std::uint8_t stored[16], painted[16];
        DemoPitCrewColours(team, stored, painted);
        int height = team == 7 ? 255 : 254;
        for (int half = 0; half < 2 && ok; ++half) {
            // The two halves differ in their number of figures: team 7 gets 2 in the first and 3
            // in the second.
            Page8 page = CrewTemplate(height, team + half);
            Paint(page, painted);
            Bytes image8 = ToImage8(page);
            ok = WriteSoftwareJam(sw(13 + 2 * team + half), Bands(height, 1), image8, height, false) &&
                 WriteHardwareJam(hw(13 + 2 * team + half), 1, Expand(image8, 256, height, &kPitCrewFill), height,
                                  false);
        }
    }
    // Helmet sheets: the first rows with 12 images, the second with 10.
    for (int part = 0; part < 2 && ok; ++part) {
        int count = part == 0 ? 12 : 10, height = part == 0 ? 180 : 150;
        Canvas sheet = HelmetSheet(part == 0 ? 0 : 12, count);
        std::vector<JamRect> cells;
        // These cells must repeat the layout of HelmetSheet: image 3 lies at x 128, y 30 in both.
        for (int i = 0; i < count; ++i) cells.push_back({128 * (i % 2), 30 * (i / 2), 128, 30, true});
        ok = WriteSoftwareJam(sw(11 + part), cells, ToImage8(sheet, false), height, false) &&
             WriteHardwareJam(hw(11 + part), count, ToImage24(sheet), height, false);
    }
    // Pit boxes: eleven bands; the last keeps raw palette indices.
    if (ok) {
        Canvas boxes = PitBoxes();
        std::vector<JamRect> bands = Bands(176, 11);
        bands.back().table = false;
        ok = WriteSoftwareJam(sw(59), bands, ToImage8(boxes, true), 176, false) &&
             WriteHardwareJam(hw(59), 11, ToImage24(boxes), 176, false);
    }
    // Wheels: software only, full tables.
    for (int i = 0; i < 4 && ok; ++i)
        ok = WriteSoftwareJam(sw(50 + i), Bands(256, 1), ToImage8(WheelPage(i / 2, i % 2 == 1)), 256, true);
    // The shared pit crew files (the colour templates are among them),
    // without the trailer that an upgrade adds.
    static const int kUpgrade[11][2] = {{189, 3}, {189, 2}, {190, 1}, {156, 2}, {190, 2}, {172, 2},
                                        {254, 1}, {254, 1}, {164, 2}, {169, 2}, {168, 2}};
    // Each pair in the table is the page height and its number of bands. The pages skip Paint and
    // so keep the template values of entry and shade.
    for (int i = 0; i < 11 && ok; ++i) {
        Page8 page = CrewTemplate(kUpgrade[i][0], i);
        ok = WriteSoftwareJam(sw(100 + i), Bands(kUpgrade[i][0], kUpgrade[i][1]), ToImage8(page), kUpgrade[i][0], false);
    }
    return ok;
}

bool WriteDemoTechJam(const std::string& folder) {
    bool ok = true;
    for (int type = 0; type < 2 && ok; ++type) {
        const Rgb background = type == 0 ? Rgb{159, 0, 163} : Rgb{255, 0, 255};
        for (int half = 0; half < 2 && ok; ++half) {
            // Internal wheels: a 512 × 480 half as two 256-pixel pieces.
            Canvas wheel(640, 480, background);
            // The second piece starts at 257, which leaves column 256 in the background colour
            // between the two.
            for (int piece = 0; piece < 2; ++piece) {
                int x = piece == 0 ? 0 : 257;
                wheel.FillEllipse(x + 8, 8, 240, 240, kBlack);
                wheel.FillEllipse(x + 56, 56, 144, 144, Rgb{150, 150, 160});
                wheel.FillRect(x + 8, 270, 240, 200, Rgb{25, 25, 25});
                for (int g = 0; g < 6; ++g)
                    wheel.FillRect(x + 20 + 38 * g, 280, 12, 180, type == 0 ? Rgb{60, 60, 60} : Rgb{200, 180, 0});
                if (half == 1) wheel.FillEllipse(x + 90, 90, 76, 76, Rgb{90, 90, 100});
            }
            Bytes w24 = ToImage24(wheel);
            // Relies on the four name ids being consecutive, in the order type, then half.
            const std::string wheelPath = HardwareFolderFile(folder, str::TechJamWheelBlur0 + 2 * type + half);
            ok = SaveBitmapFile(wheelPath, w24.data(), 640, 480).ok();

            // Wet treads: the half in columns 0-255, then the strip files.
            Canvas tread(320, 200, Rgb{255, 0, 255});
            tread.FillRect(0, 0, 256, 200, Rgb{35, 35, 40});
            for (int y = 0; y < 200; y += 20)
                for (int x = 0; x < 256; x += 32) {
                    // Every other row of blocks moves 16 pixels, and the half flips which rows do.
                    // The rightmost block ends at 224 + 16 + 12 = 252, inside the tread.
                    int shift = (y / 20 + half) % 2 ? 16 : 0;
                    tread.FillRect(x + shift, y, 12, 14, type == 0 ? Rgb{90, 90, 95} : Rgb{70, 80, 120});
                }
            Bytes t24 = ToImage24(tread);
            const std::string treadPath = HardwareFolderFile(folder, str::TechJamTreadGy1 + 2 * type + half);
            ok = ok && SaveBitmapFile(treadPath, t24.data(), 320, 200).ok();
            for (int s = 0; s < 4 && ok; ++s) {
                Canvas strip(256, 50, kBlack);
                // The 200 rows make four strips of 50; copying 768 bytes takes columns 0-255 and
                // leaves out the background to their right.
                for (int y = 0; y < 50; ++y) std::memcpy(strip.At(0, y), tread.At(0, 50 * s + y), 768);
                Bytes s8 = ToImage8(strip, true);
                char path[1024];
                std::snprintf(path, sizeof path, StringText(str::TreadFilePath), folder.c_str(), half + 2 * type, s);
                std::FILE* f = OpenFile(path, "wb");
                // Only the 256 * 50 = 12800 pixel bytes go to disk, without header or palette.
                ok = f && std::fwrite(s8.data() + PixelOffset(kDepth8), 1, 12800, f) == 12800;
                // Closes the file after a failed write too; a file that did not open has already
                // made ok false.
                if (f && std::fclose(f) != 0) ok = false;
            }
        }
    }
    return ok;
}

}  // namespace vk::demo
