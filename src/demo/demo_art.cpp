// The demo installation's menu art file: 840 images, the team ones drawn
// per team, a share of them stored compressed with back-references of
// every direction so that the expansion has real work.
#include <cstdio>
#include <cstring>
#include <vector>

#include "demo/demo_draw.h"
#include "game/game_folder.h"
#include "imaging/menu_art.h"
#include "platform/files.h"
#include "velkora_strings.h"

namespace vk::demo {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Pixels = std::vector<std::uint16_t>;

// Width and height of logo frames 0 to 29. The width swells from 29 to 120 and shrinks again while
// the height stays between 114 and 120, which gives the turning effect.
constexpr int kLogoSizes[30][2] = {{29, 119},  {29, 119},  {34, 120},  {43, 120},  {53, 120},  {62, 120},
                                   {72, 120},  {81, 120},  {89, 120},  {97, 120},  {103, 120}, {109, 119},
                                   {113, 118}, {117, 118}, {119, 117}, {120, 117}, {120, 116}, {119, 116},
                                   {117, 115}, {113, 114}, {109, 114}, {103, 114}, {97, 115},  {90, 115},
                                   {82, 116},  {72, 116},  {62, 116},  {53, 117},  {43, 118},  {35, 119}};

// k counts the pictures of one team: 0 to 29 come from kLogoSizes and 30 to 44 from kOthers, so 44
// is the 115 × 56 badge. The range is not checked here. TeamPicture picks its motif by the same k,
// so both must change together.
void TeamImageSize(int k, int& w, int& h) {
    static const int kOthers[15][2] = {{74, 190},  {58, 150},  {200, 46},  {86, 20},  {128, 128},
                                       {128, 128}, {128, 128}, {128, 128}, {78, 78},  {78, 78},
                                       {78, 78},   {78, 78},   {78, 78},   {78, 78},  {115, 56}};
    const int* s = k < 30 ? kLogoSizes[k] : kOthers[k - 30];
    w = s[0];
    h = s[1];
}

// One straight pass is enough because canvas rows have no padding: pixel i starts at byte 3 * i.
Pixels ToArt(const Canvas& c) {
    Pixels p(static_cast<std::size_t>(c.width) * c.height);
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = BgrToArtPixel(c.bgr.data() + 3 * i);
    return p;
}

Rgb Darker(Rgb c) { return {static_cast<std::uint8_t>(c.r / 2), static_cast<std::uint8_t>(c.g / 2), static_cast<std::uint8_t>(c.b / 2)}; }

// Every place is a whole-number fraction of the canvas, so one drawing serves both 74 × 190 and 58
// × 150. Later shapes cover earlier ones, so the number must come last.
void CarTop(Canvas& c, const TeamLook& t, int number) {
    int w = c.width, h = c.height;
    c.FillRect(w / 3, h / 16, w / 3, h * 7 / 8, t.primary);
    c.FillRect(w / 8, h / 32, w * 3 / 4, h / 12, t.secondary);           // front wing
    c.FillRect(w / 6, h * 7 / 8, w * 2 / 3, h / 14, t.secondary);        // rear wing
    for (int side = 0; side < 2; ++side) {
        int x = side == 0 ? 0 : w * 3 / 4;
        c.FillRect(x, h / 6, w / 4, h / 8, kBlack);
        c.FillRect(x, h * 2 / 3, w / 4, h / 7, kBlack);
    }
    c.FillEllipse(w * 2 / 5, h / 2 - h / 16, w / 5, h / 8, Darker(t.primary));  // cockpit
    // A scale of 0 would draw nothing, hence the minimum of 1. At width 74 the scale is 3, so
    // number 1 is 9 pixels wide and starts at x = 32.
    int scale = w / 20 > 0 ? w / 20 : 1;
    c.Number((w - NumberWidth(number, scale)) / 2, h / 4, number, scale, t.secondary);
}

void CarSide(Canvas& c, const TeamLook& t, int number) {
    int w = c.width, h = c.height;
    c.FillRect(w / 10, h / 3, w * 8 / 10, h / 3, t.primary);
    c.FillRect(w / 10, h / 2, w * 8 / 10, h / 10 + 1, t.secondary);
    c.FillRect(w * 17 / 20, h / 8, w / 10, h / 4, t.secondary);  // rear wing
    // Both sizes come from the height, so the wheels stay round on a long canvas: 23 pixels across
    // at height 46.
    c.FillEllipse(w / 8, h / 2, h / 2, h / 2, kBlack);
    c.FillEllipse(w * 7 / 10, h / 2, h / 2, h / 2, kBlack);
    c.FillEllipse(w * 2 / 5, h / 5, w / 8, h / 4, Darker(t.primary));
    int scale = h / 12 > 0 ? h / 12 : 1;
    c.Number(w / 2 + w / 20, h / 3 + 1, number, scale, kWhite);
}

// Vertical places also derive from the width, so the canvas must be square. The view moves head
// and number but not the overalls: at width 128 views 0, 1 and 2 shift by 0, 8 and 16 pixels, and
// view 3 repeats view 0.
void Driver(Canvas& c, const TeamLook& t, int driver, int view) {
    int w = c.width;
    int shift = (view % 3) * w / 16;
    c.FillEllipse(w / 6 + shift, w / 8, w * 2 / 3, w * 3 / 4, t.primary);               // helmet
    c.FillRect(w / 4 + shift, w * 2 / 5, w / 2, w / 7, kBlack);                      // visor
    c.FillRect(w / 6 + shift, w * 3 / 5, w * 2 / 3, w / 14, t.secondary);
    c.FillRect(w / 8, w * 7 / 8, w * 3 / 4, w / 8, Darker(t.primary));               // overalls
    int scale = w / 32 > 0 ? w / 32 : 1;
    c.Number(w / 2 - NumberWidth(t.carNumbers[driver], scale) / 2 + shift, w / 5, t.carNumbers[driver], scale,
             t.secondary);
}

// w and h must be what TeamImageSize gives for k. The tests run in rising order of k, each relying
// on the earlier ones having returned.
Pixels TeamPicture(int team, int k, int w, int h) {
    const TeamLook& t = kTeams[team];
    if (k < 30) {  // the spinning logo: an ellipse as wide as the frame
        Canvas c(w, h, kArtTransparentRgb);
        c.FillEllipse(0, 0, w, h, t.primary);
        if (w > 8) c.FillEllipse(w / 6, h / 6, w - w / 3, h - h / 3, t.secondary);
        int scale = w / 12;
        if (scale > 0) c.Number((w - NumberWidth(team + 1, scale)) / 2, h / 2 - 5 * scale / 2, team + 1, scale, t.primary);
        return ToArt(c);
    }
    if (k == 30 || k == 31) {
        Canvas c(w, h, kArtTransparentRgb);
        CarTop(c, t, t.carNumbers[0]);
        return ToArt(c);
    }
    if (k == 32 || k == 33) {
        Canvas c(w, h, kArtTransparentRgb);
        CarSide(c, t, t.carNumbers[0]);
        return ToArt(c);
    }
    if (k < 38) {  // 128 × 128: two of each driver
        // Halved twice, the background is a quarter of the secondary colour and opaque. For k = 34
        // to 37 the driver index runs 0, 0, 1, 1.
        Canvas c(w, h, Darker(Darker(t.secondary)));
        Driver(c, t, (k - 34) / 2, k - 34);
        return ToArt(c);
    }
    if (k < 44) {  // 78 × 78: three of each driver, over the transparent strip
        Canvas c(w, h, kArtTransparentRgb);
        Driver(c, t, (k - 38) / 3, k - 38);
        return ToArt(c);
    }
    Canvas c(w, h, t.primary);  // the badge
    c.Frame(0, 0, w, h, t.secondary);
    c.Frame(2, 2, w - 4, h - 4, t.secondary);
    c.Number(10, 14, t.carNumbers[0], 5, t.secondary);
    // Anchored to the right edge: a two-digit number at scale 5 is 35 pixels wide and starts at
    // 115 - 10 - 35 = 70.
    c.Number(w - 10 - NumberWidth(t.carNumbers[1], 5), 14, t.carNumbers[1], 5, t.secondary);
    return ToArt(c);
}

// Chooses the size and returns it through w and h. The gradient's red part stays at 30 or less (63
// * 31 / 64 = 30), so no pixel equals the transparent value 0x7C1F; the low five bits of the entry
// number tint neighbouring entries differently.
Pixels OtherPicture(int entry, int& w, int& h) {
    w = entry < 10 ? 64 : (entry < 400 ? 32 : 24);
    h = entry < 10 ? 48 : (entry == 444 ? 16 : w);
    Pixels p(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint16_t>(((x * 31 / w) << 10) | ((y * 31 / h) << 5) | (entry & 31));
    return p;
}

// --- compressed stream writer -------------------------------------------------

// A greedy coder: at each pixel the longest copy over a few nearby sources
// and all eight directions, a direction not yet used in the file first.
class Compressor {
public:
    // Emits three kinds of item: a three-byte copy, a three-byte transparent run, or a two-byte
    // plain pixel. used_ and rotate_ carry over from one call to the next, so the result depends
    // on the pictures encoded before.
    Bytes Encode(const Pixels& px, int w, int h) {
        Bytes out;
        const long total = static_cast<long>(w) * h;
        long i = 0;
        while (i < total) {
            long bestLength = 0, bestStart = 0;
            int bestDirection = 0;
            bool bestUnused = false;
            // Left, above, above left, above right and two to the left, as linear pixel indices;
            // those before the picture's first pixel are skipped below.
            const long starts[5] = {i - 1, i - w, i - w - 1, i - w + 1, i - 2};
            for (int c = 0; c < 8; ++c) {
                int d = (rotate_ + c) % 8;
                long step = Step(d, w);
                for (long s : starts) {
                    if (s < 0 || s >= i) continue;
                    long n = Match(px, i, s, step, total);
                    bool unused = (used_ & (1u << d)) == 0 && n >= 2;
                    // A direction new to the file wins even when shorter: 2 pixels in an unused
                    // one beat 28 in a used one. Between equals only a longer match replaces the
                    // best, so the first found wins a tie.
                    if ((unused && !bestUnused) || (unused == bestUnused && n > bestLength)) {
                        bestLength = n;
                        bestStart = s;
                        bestDirection = d;
                        bestUnused = unused;
                    }
                }
            }
            if (bestLength >= 2) {
                // Code and length pairs, longest first, so the first that fits is the best. A
                // match of 13 is sent as 7 pixels (code 5), and the loop then looks again for the
                // other 6.
                static const int kCodes[8][2] = {{7, 28}, {6, 14}, {5, 7}, {4, 6}, {3, 5}, {2, 4}, {1, 3}, {0, 2}};
                int code = 0, length = 2;
                for (const auto& c : kCodes)
                    if (c[1] <= bestLength) {
                        code = c[0];
                        length = c[1];
                        break;
                    }
                // Distances are measured as if rows were 800 pixels wide, whatever w is. The pixel
                // directly above is therefore 800 away, giving the bytes C8 and 80 and two zero
                // top bits in the third.
                long plane = (i / w) * 800 + i % w;
                long source = (bestStart / w) * 800 + bestStart % w;
                long distance = plane - source;
                out.push_back(static_cast<std::uint8_t>((distance >> 2) & 0xFF));
                out.push_back(static_cast<std::uint8_t>(0x80 | (distance >> 10)));
                out.push_back(static_cast<std::uint8_t>((distance & 3) << 6 | code << 3 | bestDirection));
                used_ |= 1u << bestDirection;
                // Start the next search one direction further, so that ties do not keep favouring
                // the same one.
                rotate_ = (bestDirection + 1) % 8;
                i += length;
                continue;
            }
            if (px[i] == kArtTransparent) {
                // The count is stored less one, so a single byte covers 1 to 256 pixels; longer
                // stretches continue in the next round.
                long n = 1;
                while (n < 256 && i + n < total && px[i + n] == kArtTransparent) ++n;
                out.insert(out.end(), {0x1F, 0x7C, static_cast<std::uint8_t>(n - 1)});
                i += n;
            } else {
                out.push_back(static_cast<std::uint8_t>(px[i]));
                out.push_back(static_cast<std::uint8_t>(px[i] >> 8));
                ++i;
            }
        }
        return out;
    }
    unsigned used() const { return used_; }

private:
    // Index steps clockwise from right, for rows running downwards: 0 is right, 2 down, 4 left, 6
    // up.
    static long Step(int d, long w) {
        const long steps[8] = {1, w + 1, w, w - 1, -1, -w - 1, -w, -w + 1};
        return steps[d];
    }
    // Counts how many pixels from i on equal those met from s on, taking step each time. The limit
    // of 28 is the longest length that has a code.
    static long Match(const Pixels& px, long i, long s, long step, long total) {
        long n = 0;
        while (n < 28 && i + n < total) {
            long src = s + n * step;
            // A source must lie before the pixel being produced, but it may be one this same copy
            // has just made: with s = i - 1 and step 1, one pixel repeats.
            if (src < 0 || src >= i + n || px[src] != px[i + n]) break;
            ++n;
        }
        return n;
    }
    unsigned used_ = 0;
    int rotate_ = 0;
};

// Lowest byte first; the four bytes must already exist in b.
void PutLong(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

// Header and data are built in memory, and the file is opened only once the direction check has
// passed. One Compressor serves all entries, as that check covers the whole file.
bool WriteDemoMenuArt(const std::string& folder) {
    Bytes head(kMenuArtDataStart, 0);
    std::memcpy(head.data(), kSignatureText, kSignatureLength);
    PutLong(head, 28, kMenuArtEntries);
    Bytes data;
    Compressor compressor;
    for (int e = 0; e < kMenuArtEntries; ++e) {
        int team = TeamImageOf(e) - 1, w, h;
        Pixels px;
        bool compress;
        if (team >= 0) {
            int k = TeamImageNumber(e);
            TeamImageSize(k, w, h);
            px = TeamPicture(team, k, w, h);
            compress = team < 8 && e % 3 != 0;  // a share only: the rest is stored expanded
        } else {
            px = OtherPicture(e, w, h);
            compress = e < 5;  // blocks of no team are copied as they stand
        }
        Bytes block;
        if (compress) {
            block = compressor.Encode(px, w, h);
            // A compressed block is kept only if it decodes to the same pixels. It must also
            // differ in size from the plain form, because no entry field written below tells which
            // form was used.
            Pixels check(px.size());
            bool usable = block.size() <= static_cast<std::size_t>(kArtBufferSize) &&
                          block.size() != px.size() * 2 &&
                          DecodeCompressedArt(block.data(), block.size(), check.data(), w, h) && check == px;
            // Clearing the flag sends the entry through the expanded path that follows.
            if (!usable) block.clear(), compress = false;
        }
        if (!compress) {
            block.resize(px.size() * 2);
            std::size_t length = 0;
            if (!EncodeExpandedArt(px.data(), w, h, team < 0 ? false : HasRuns(e), block.data(), length)) {
                // Too many lone transparent pixels: keep them as plain pixels.
                for (std::uint16_t& v : px)
                    if (v == kArtTransparent) v = 0;
                EncodeExpandedArt(px.data(), w, h, false, block.data(), length);
            }
        }
        std::size_t at = kMenuArtHeaderSize + static_cast<std::size_t>(kMenuArtEntrySize) * e;
        PutLong(head, at, static_cast<std::uint32_t>(e));
        PutLong(head, at + 4, 0x00010000u);
        PutLong(head, at + 8, static_cast<std::uint32_t>(w));
        PutLong(head, at + 12, static_cast<std::uint32_t>(h));
        PutLong(head, at + 16, static_cast<std::uint32_t>(block.size()));
        // Offsets count from the start of the file, so this must be taken before the block is
        // appended.
        PutLong(head, at + 20, static_cast<std::uint32_t>(kMenuArtDataStart + data.size()));
        data.insert(data.end(), block.begin(), block.end());
    }
    if (compressor.used() != 0xFF) return false;  // the pictures no longer exercise every direction
    std::FILE* f = OpenFile(GamePath(str::MenuArtPath, folder), "wb");
    if (!f) return false;
    bool ok = std::fwrite(head.data(), 1, head.size(), f) == head.size() &&
              std::fwrite(data.data(), 1, data.size(), f) == data.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace vk::demo
