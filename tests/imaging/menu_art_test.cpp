// The menu art file: team entries, both image streams, the one-time
// expansion with its backup, and a team's images through the composite.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "game/game_folder.h"
#include "imaging/image.h"
#include "imaging/menu_art.h"
#include "imaging/artwork_bitmap.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "support/test_files.h"

namespace vk {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Pixels = std::vector<std::uint16_t>;
// Its bytes in a stream are 1F 7C. Where runs are in use these two bytes open a run and a count
// byte must follow, so the value can't stand there as a plain pixel.
constexpr std::uint16_t T = kArtTransparent;

// --- team entries --------------------------------------------------------

TEST(TeamImageOf, EntriesOfTheTeamsAndOfNone) {
    // The rows sit on both sides of each range's edge. Teams count from 1 here, and 0 with number
    // -1 means no team. Entries 10 to 339 give 30 consecutive images to each team, while 400 to
    // 443 hold one image per team in each group of eleven. Entry 449 is the fifth of the groups of
    // four from 445, so it is team 2, number 34.
    struct Case {
        int entry, team, k;
    } cases[] = {{0, 0, -1},    {9, 0, -1},    {10, 1, 0},    {39, 1, 29},  {40, 2, 0},   {339, 11, 29},
                 {340, 0, -1},  {399, 0, -1},  {400, 1, 30},  {410, 11, 30}, {411, 1, 31}, {422, 1, 32},
                 {432, 11, 32}, {433, 1, 33},  {443, 11, 33}, {444, 0, -1},  {445, 1, 34}, {448, 1, 37},
                 {449, 2, 34},  {488, 11, 37}, {489, 1, 38},  {494, 1, 43},  {495, 2, 38}, {554, 11, 43},
                 {555, 1, 44},  {565, 11, 44}, {566, 0, -1},  {839, 0, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(TeamImageOf(c.entry), c.team) << c.entry;
        EXPECT_EQ(TeamImageNumber(c.entry), c.k) << c.entry;
    }
    // Every team has 45 entries whose numbers are 0..44, ranked in directory order.
    for (int t = 1; t <= 11; ++t) {
        int next = 0;
        for (int e = 0; e < kMenuArtEntries; ++e)
            if (TeamImageOf(e) == t) {
                // The entries of one team are scattered over the directory, so the counter moves
                // only on a match. This catches a number that is skipped, used twice or out of
                // order.
                EXPECT_EQ(TeamImageNumber(e), next++) << e;
            }
        EXPECT_EQ(next, 45);
    }
}

// --- expanded stream -------------------------------------------------------

Bytes Encode(const Pixels& p, std::uint32_t w, std::uint32_t h, bool runs, bool* ok = nullptr) {
    // The buffer has the plain size of the image, two bytes per pixel, and that is also the limit
    // the encoder must keep. With runs, an awkward image can need more and then the encoding
    // fails.
    Bytes out(w * h * 2);
    std::size_t length = 0;
    bool done = EncodeExpandedArt(p.data(), w, h, runs, out.data(), length);
    if (ok) *ok = done;
    // A failed encoding comes back empty, so a caller that passes no ok pointer sees a mismatch
    // instead of half-written bytes.
    out.resize(done ? length : 0);
    return out;
}

// The count byte holds the run length minus one, and 64 is the largest written here. Pixels 1 to
// 70 therefore become counts 64 and 4, which is 65 + 5 pixels.
TEST(ExpandedArt, ATransparentRunOf70IsWrittenAs65And5) {
    Pixels p(72, T);
    p[0] = 0x1234;
    p[71] = 0x0042;
    const Bytes expected = {0x34, 0x12,        // literal
                            0x1F, 0x7C, 64,    // 65 transparent
                            0x1F, 0x7C, 4,     // 5 transparent
                            0x42, 0x00};
    EXPECT_EQ(Encode(p, 72, 1, true), expected);
    Pixels back(72);
    ASSERT_TRUE(DecodeExpandedArt(expected.data(), expected.size(), back.data(), 72, 1, true));
    EXPECT_EQ(back, p);
}

TEST(ExpandedArt, RunsEndWithEveryRow) {
    Pixels p(6, T);  // 3 × 2, all transparent
    // Six transparent pixels in a row would fit one run with count 5. The encoder must stop at the
    // row end instead, which gives two runs of three.
    const Bytes expected = {0x1F, 0x7C, 2, 0x1F, 0x7C, 2};
    EXPECT_EQ(Encode(p, 3, 2, true), expected);
}

TEST(ExpandedArt, GridScreenPicturesStoreTheTransparentColourAsPlainPixels) {
    // Entries 422 to 432 are image 32 of the eleven teams. Both ends of that range are checked
    // together with the neighbours just outside it.
    EXPECT_FALSE(HasRuns(422));
    EXPECT_FALSE(HasRuns(432));
    EXPECT_TRUE(HasRuns(421));
    EXPECT_TRUE(HasRuns(433));
    Pixels p = {T, T, 0x0001};
    const Bytes expected = {0x1F, 0x7C, 0x1F, 0x7C, 0x01, 0x00};
    EXPECT_EQ(Encode(p, 3, 1, false), expected);
    // Read without runs, the pair is one pixel; with runs the next byte would count.
    Pixels back(3);
    // The last argument must match the way the stream was written. With runs on, 1F 7C 1F would
    // mean a run of 32 pixels, far more than the three that fit.
    ASSERT_TRUE(DecodeExpandedArt(expected.data(), expected.size(), back.data(), 3, 1, false));
    EXPECT_EQ(back, p);
}

TEST(ExpandedArt, IsolatedTransparentPixelsMayNotFitTheirBlock) {
    // A run of one costs three bytes where a plain pixel costs two, and only runs of two or more
    // win space back. Alternating pixels are thus the worst case.
    Pixels p = {T, 0x0001, T, 0x0001};  // 3 + 2 + 3 + 2 bytes > 8
    bool ok = true;
    Encode(p, 4, 1, true, &ok);
    EXPECT_FALSE(ok);
}

// Found by fuzzing: an image of no rows has no output buffer at all.
TEST(ExpandedArt, FuzzEmptyImageEncodesWithoutAnOutputBuffer) {
    // The odd start value shows that the encoder itself sets the length to 0, even when there is
    // nothing to write.
    std::size_t length = 99;
    EXPECT_TRUE(EncodeExpandedArt(nullptr, 29, 0, true, nullptr, length));
    EXPECT_EQ(length, 0u);
}

TEST(ExpandedArt, StreamsThatLeaveTheImageFail) {
    Pixels out(4);
    const Bytes runTooLong = {0x1F, 0x7C, 4};  // 5 pixels into 4
    EXPECT_FALSE(DecodeExpandedArt(runTooLong.data(), runTooLong.size(), out.data(), 4, 1, true));
    // One whole pixel and half of the second: the decoder must notice that the low byte has no
    // high byte after it.
    const Bytes shortStream = {0x01, 0x00, 0x02};
    EXPECT_FALSE(DecodeExpandedArt(shortStream.data(), shortStream.size(), out.data(), 2, 1, true));
    // The run marker is complete but the stream stops before its count, so the decoder must check
    // the length again before it reads the third byte.
    const Bytes noCount = {0x1F, 0x7C};
    EXPECT_FALSE(DecodeExpandedArt(noCount.data(), noCount.size(), out.data(), 2, 1, true));
    Pixels big(kArtMaxPixels + 1);
    EXPECT_FALSE(DecodeExpandedArt(runTooLong.data(), runTooLong.size(), big.data(), 129, 128, true));
}

// --- compressed stream -------------------------------------------------------

// A copy packet from its fields, read back from the bit layout:
// D = (b1 & 0x7F) << 10 | b0 << 2 | b2 >> 6; length code (b2 >> 3) & 7; direction b2 & 7.
Bytes Copy(unsigned distance, unsigned lengthCode, unsigned direction) {
    // The set top bit of the second byte marks a copy. The distance has 17 bits, split 7, 8 and 2.
    // For 1599 with length code 0 and direction 3 the bytes are 8F 81 C3: 1 × 1024 + 143 × 4 + 3 =
    // 1599.
    return {static_cast<std::uint8_t>((distance >> 2) & 0xFF), static_cast<std::uint8_t>(0x80 | (distance >> 10)),
            static_cast<std::uint8_t>((distance & 3) << 6 | lengthCode << 3 | direction)};
}

// Low byte first. The value must stay below 0x8000, because the top bit would turn it into a copy
// packet, and it must not be the transparent colour, which would open a run.
Bytes Literal(std::uint16_t v) { return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}; }

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(CompressedArt, EveryDirectionCodeStepsThroughTheSourceAsItsTableSays) {
    // A 4 × 4 image: rows 0 and 1 are the literals 1..8 (pixel i holds i + 1);
    // at pixel 8 (x 0, y 2) a copy of two pixels, then six literals of 0x100.
    // Source start: P = 2 × 800 − D, pixel (P div 800) × 4 + P mod 800.
    struct Case {
        // Distances count as if every row were 800 pixels wide, whatever the real width. For
        // direction 3, 1600 - 1599 = 1 is row 0, x 1, which holds 2. The step of 4 - 1 = 3 then
        // leads to pixel 4, which holds 5.
        unsigned direction, distance;
        std::uint16_t first, second;
    } cases[] = {
        {0, 800, 5, 6},   // +1 from pixel 4
        {1, 1600, 1, 6},  // +w+1 from pixel 0
        {2, 1600, 1, 5},  // +w from pixel 0
        {3, 1599, 2, 5},  // +w-1 from pixel 1
        {4, 797, 8, 7},   // -1 from pixel 7
        {5, 797, 8, 3},   // -w-1 from pixel 7
        {6, 797, 8, 4},   // -w from pixel 7
        {7, 800, 5, 2},   // -w+1 from pixel 4
    };
    for (const Case& c : cases) {
        Bytes s;
        for (std::uint16_t v = 1; v <= 8; ++v) s = Cat({s, Literal(v)});
        s = Cat({s, Copy(c.distance, 0, c.direction)});
        // Eight literals, two copied pixels and these six fill the 16 pixels exactly, as the
        // decoder fails on a stream that ends early.
        for (int i = 0; i < 6; ++i) s = Cat({s, Literal(0x100)});
        Pixels out(16);
        ASSERT_TRUE(DecodeCompressedArt(s.data(), s.size(), out.data(), 4, 4)) << c.direction;
        EXPECT_EQ(out[8], c.first) << c.direction;
        EXPECT_EQ(out[9], c.second) << c.direction;
        // The literal right after the copy must land on pixel 10, which proves that length code 0
        // produced two pixels and no more.
        EXPECT_EQ(out[10], 0x100) << c.direction;
    }
}

TEST(CompressedArt, DistanceOneRepeatsThePreviousPixelAndTheLongLengthCodes) {
    // Length codes 0..5 copy 2..7 pixels, 6 copies 14 and 7 copies 28.
    const int lengths[8] = {2, 3, 4, 5, 6, 7, 14, 28};
    for (unsigned code = 0; code < 8; ++code) {
        // One literal plus the copy fill the row exactly. A code that copied too few pixels would
        // end the stream early, and one that copied too many would leave the image. The source
        // overlaps the output, so pixels must be copied one at a time.
        std::uint32_t w = 1 + lengths[code];
        Bytes s = Cat({Literal(0x0ABC), Copy(1, code, 0)});
        Pixels out(w);
        ASSERT_TRUE(DecodeCompressedArt(s.data(), s.size(), out.data(), w, 1)) << code;
        EXPECT_EQ(out, Pixels(w, 0x0ABC)) << code;
    }
}

TEST(CompressedArt, DistanceEightHundredRepeatsTheRowAboveAndLiteralRunsWork) {
    // 4 × 2: row 0 literal A, transparent run of 2, D; row 1 a copy from straight above.
    Bytes s = Cat({Literal(0x0A), {0x1F, 0x7C, 1}, Literal(0x0D), Copy(800, 2, 0)});
    Pixels out(8);
    ASSERT_TRUE(DecodeCompressedArt(s.data(), s.size(), out.data(), 4, 2));
    EXPECT_EQ(out, (Pixels{0x0A, T, T, 0x0D, 0x0A, T, T, 0x0D}));
}

TEST(CompressedArt, CopiesAndRunsOutsideTheImageOrThePixelsProducedFail) {
    Pixels out(64);
    // Each stream breaks one rule, and the size leaves room so that no other rule is hit first. In
    // the fourth case the copy starts at pixel 4 and reads pixel 0, then steps by 4 + 1 to pixel
    // 5, just when pixel 5 is to be written. In the fifth it reads pixel 0 and then steps to -1.
    struct Case {
        const char* what;
        Bytes stream;
        std::uint32_t w, h;
    } cases[] = {
        {"distance 0 reads the pixel being written", Cat({Literal(1), Copy(0, 0, 0)}), 3, 1},
        {"source before the image", Cat({Literal(1), Copy(2, 0, 0)}), 3, 1},
        {"copy past the last pixel", Cat({Literal(1), Copy(1, 7, 0)}), 3, 1},
        {"step runs ahead of the output", Cat({Literal(1), Literal(2), Literal(3), Literal(4), Copy(800, 0, 1)}), 4, 2},
        {"step runs before the image", Cat({Literal(1), Literal(2), Copy(2, 1, 4)}), 5, 1},
        {"run past the last pixel", {0x1F, 0x7C, 9}, 4, 1},
        {"copy without its third byte", {0x00, 0x80}, 4, 1},
        {"stream ends early", Literal(1), 2, 1},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(DecodeCompressedArt(c.stream.data(), c.stream.size(), out.data(), c.w, c.h)) << c.what;
}

// --- the file ----------------------------------------------------------------

struct ArtImage {
    // The 1 × 1 default lets a single literal stand as a complete image.
    std::uint32_t w = 1, h = 1;
    Bytes data;  // as stored
};

// 840 entries, blocks in directory order right after the directory.
Bytes ArtFile(const std::vector<ArtImage>& images, bool badSignature = false) {
    // The list must hold an image for every entry, since the loop below indexes it without a
    // check.
    Bytes f(kMenuArtDataStart, 0);
    std::memcpy(f.data(), kSignatureText, kSignatureLength);
    if (badSignature) f[0] = 'X';
    f[28] = 0xDE;  // not interpreted; copied
    std::uint32_t offset = kMenuArtDataStart;
    for (int i = 0; i < kMenuArtEntries; ++i) {
        const ArtImage& im = images[i];
        // The directory starts after a 32-byte header and has 24 bytes per entry, so entry 10
        // begins at 32 + 240 = 272.
        std::uint8_t* e = f.data() + 32 + 24 * i;
        // Six 32-bit values, low byte first: two numbers that only need to survive, then width,
        // height, stored size and offset. The first two differ per entry, so a mix-up of entries
        // would show.
        std::uint32_t fields[6] = {0x1000u + i, 0x2000u + i, im.w, im.h,
                                   static_cast<std::uint32_t>(im.data.size()), offset};
        for (int j = 0; j < 6; ++j)
            for (int b = 0; b < 4; ++b) e[4 * j + b] = static_cast<std::uint8_t>(fields[j] >> (8 * b));
        offset += static_cast<std::uint32_t>(im.data.size());
    }
    for (const ArtImage& im : images) f.insert(f.end(), im.data.begin(), im.data.end());
    return f;
}

std::vector<ArtImage> PlainImages() {
    std::vector<ArtImage> images(kMenuArtEntries);
    // Two bytes are the full plain size of a 1 × 1 image, so these entries need no expanding. The
    // pixel equals the entry number, which makes a misplaced block visible.
    for (int i = 0; i < kMenuArtEntries; ++i) images[i].data = Literal(static_cast<std::uint16_t>(i));
    return images;
}

MenuArtEntry EntryOf(const Bytes& f, int i) {
    MenuArtEntry e[kMenuArtEntries];
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and can't be used
    // in a function that returns one.
    EXPECT_TRUE(ParseMenuArtDirectory(f.data(), f.size(), e));
    return e[i];
}

class MenuArtFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Temporary files go to a scratch folder of their own, so a test can check that none are
        // left behind and the art file's folder holds only the file and its backup.
        SetTempFolder(temp.path());
        path = dir.File("RV3ART5.BIN");
    }
    void TearDown() override { SetTempFolder(""); }
    test::ScratchFolder dir, temp;
    std::string path;
    // Work buffers lent to the functions under test. The count is given in parentheses inside a
    // full expression, since braces would read it as an element of the vector.
    Bytes bytes = Bytes(kArtBufferSize);
    Pixels pixels = Pixels(kArtMaxPixels);
};

TEST_F(MenuArtFile, ExpansionWritesEveryCompressedTeamImageExpandedAndKeepsABackup) {
    std::vector<ArtImage> images = PlainImages();
    // Entry 10 (team 0, logo frame 0), 4 × 2: compressed with a copy from above.
    images[10] = {4, 2, Cat({Literal(1), {0x1F, 0x7C, 1}, Literal(4), Copy(800, 2, 0)})};
    // Entry 425 (Grid Screen): compressed, its transparent pixels become plain.
    images[425] = {3, 1, Cat({{0x1F, 0x7C, 1}, Literal(7)})};
    // Entry 5 belongs to no team: stays compressed and is copied as it is.
    images[5] = {3, 1, Cat({Literal(9), Copy(1, 0, 0)})};
    Bytes original = ArtFile(images);
    test::WriteAll(path, original);

    // Entry 10 grows from 10 to 16 bytes and entry 425 from 5 to 6. The blocks after them must
    // move, by 6 bytes from entry 11 on and by 7 from entry 426 on.
    ASSERT_TRUE(ExpandMenuArtFile(path, bytes.data(), pixels.data()));
    EXPECT_EQ(test::ReadAll(path + ".old"), original);
    Bytes f = test::ReadAll(path);
    EXPECT_EQ(Bytes(f.begin(), f.begin() + 32), Bytes(original.begin(), original.begin() + 32));

    MenuArtEntry e10 = EntryOf(f, 10);
    // The block gets the plain size, 4 × 2 × 2 = 16 bytes, though the encoded stream needs only
    // 14. The spare room lets a changed image be written back in place later.
    EXPECT_EQ(e10.size, 16u);
    EXPECT_EQ(e10.field0, 0x1000u + 10);
    EXPECT_EQ(e10.field1, 0x2000u + 10);
    const Bytes expanded10 = {0x01, 0x00, 0x1F, 0x7C, 1, 0x04, 0x00,   // row 0: 1, T, T, 4
                              0x01, 0x00, 0x1F, 0x7C, 1, 0x04, 0x00,   // row 1
                              0, 0};                                   // rest of the block
    EXPECT_EQ(Bytes(f.begin() + e10.offset, f.begin() + e10.offset + 16), expanded10);
    MenuArtEntry e425 = EntryOf(f, 425);
    const Bytes expanded425 = {0x1F, 0x7C, 0x1F, 0x7C, 0x07, 0x00};
    EXPECT_EQ(Bytes(f.begin() + e425.offset, f.begin() + e425.offset + 6), expanded425);
    MenuArtEntry e5 = EntryOf(f, 5);
    EXPECT_EQ(e5.size, 5u);
    EXPECT_EQ(Bytes(f.begin() + e5.offset, f.begin() + e5.offset + 5), images[5].data);
    // Blocks follow each other in directory order.
    std::uint32_t place = kMenuArtDataStart;
    for (int i = 0; i < kMenuArtEntries; ++i) {
        MenuArtEntry e = EntryOf(f, i);
        EXPECT_EQ(e.offset, place) << i;
        place += e.size;
    }
    // The sizes add up to the end of the file, so nothing is left over behind the last block.
    EXPECT_EQ(f.size(), place);
    EXPECT_FALSE(MenuArtNeedsExpanding(path));
}

TEST_F(MenuArtFile, AFileAlreadyExpandedIsLeftUntouched) {
    std::vector<ArtImage> images = PlainImages();
    images[5] = {3, 1, Cat({Literal(9), Copy(1, 0, 0)})};  // no team: may stay compressed
    Bytes original = ArtFile(images);
    test::WriteAll(path, original);
    // Having nothing to do counts as success, but must not create a backup: one made now would
    // replace the compressed original with a file already expanded.
    ASSERT_TRUE(ExpandMenuArtFile(path, bytes.data(), pixels.data()));
    EXPECT_FALSE(FileExists(path + ".old"));
    EXPECT_EQ(test::ReadAll(path), original);
    EXPECT_TRUE(ListFiles(temp.path()).empty());
}

TEST_F(MenuArtFile, AFailedExpansionLeavesTheFileIntact) {
    std::vector<ArtImage> images = PlainImages();
    images[10] = {4, 2, Cat({Literal(1), {0x1F, 0x7C, 1}, Literal(4), Copy(800, 2, 0)})};
    // Entry 445 comes long after entry 10, which decodes well. The failure may thus arrive when
    // part of the work is done, and the art file must still be unchanged.
    images[444 + 1] = {2, 2, Cat({Literal(1), Copy(0, 1, 0)})};  // a copy of the pixel being made
    Bytes original = ArtFile(images);
    test::WriteAll(path, original);
    EXPECT_FALSE(ExpandMenuArtFile(path, bytes.data(), pixels.data()));
    EXPECT_EQ(test::ReadAll(path), original);
    EXPECT_FALSE(FileExists(path + ".old"));
}

TEST_F(MenuArtFile, MissingShortOrForeignFilesFailWithoutWriting) {
    // No file has been written yet, so this call covers the missing file.
    EXPECT_FALSE(ExpandMenuArtFile(path, bytes.data(), pixels.data()));
    Bytes foreign = ArtFile(PlainImages(), true);
    test::WriteAll(path, foreign);
    EXPECT_FALSE(ExpandMenuArtFile(path, bytes.data(), pixels.data()));
    EXPECT_EQ(test::ReadAll(path), foreign);
    Bytes whole = ArtFile(PlainImages());
    // The signature is intact, but 1000 bytes end inside entry 40 of the directory, since (1000 -
    // 32) / 24 is a little over 40.
    Bytes shortDirectory(whole.begin(), whole.begin() + 1000);
    test::WriteAll(path, shortDirectory);
    EXPECT_FALSE(ExpandMenuArtFile(path, bytes.data(), pixels.data()));
    EXPECT_FALSE(FileExists(path + ".old"));
}

// Team 2's images in the composite.
class TeamArt : public MenuArtFile {
protected:
    // Counted from 0, unlike the result of TeamImageOf, which is why that is compared with kTeam +
    // 1. The team's first entry is 10 + 30 × 2 = 70.
    static constexpr int kTeam = 2;
    std::vector<ArtImage> TeamImages() {
        std::vector<ArtImage> images = PlainImages();
        for (int i = 0; i < kMenuArtEntries; ++i) {
            if (TeamImageOf(i) != kTeam + 1) continue;
            ArtImage& im = images[i];
            im.w = 3;
            im.h = 2;
            // Row 0: the entry number and a transparent run; row 1: white, green, red.
            Pixels p = {static_cast<std::uint16_t>(i), T, T, 0x7FFF, 0x03E0, 0x7C00};
            // With runs the stream takes 2 + 3 + 6 = 11 bytes, without them 12. Padding to 12
            // gives every block the plain size of 3 × 2 pixels, as expansion would leave it.
            im.data = Encode(p, 3, 2, HasRuns(i));
            im.data.resize(12, 0);
        }
        return images;
    }
    Bytes composite = Bytes(kCompositeSize);
};

// Skips the 40-byte header, then counts rows from the bottom, because the bitmap stores its lowest
// row first. The three bytes of a pixel are blue, green, red. (1, 1) is in stored row 648 of 0 to
// 649.
const std::uint8_t* CompositeAt(const Bytes& c, int x, int y) {
    return c.data() + 40 + kCompositeStride * (kCompositeHeight - 1 - y) + 3 * x;
}

TEST_F(TeamArt, ReadPlacesEveryImageAndPreparesTheStripAndMarks) {
    test::WriteAll(path, ArtFile(TeamImages()));
    ASSERT_TRUE(ReadTeamArtFile(path, composite.data(), bytes.data(), pixels.data(), kTeam));
    // Team image 44 (entry 557) at (490, 570): 557 = red 0, green 17, blue 13 (5 bits each).
    const std::uint8_t* p = CompositeAt(composite, 490, 570);
    EXPECT_EQ(p[0], (557 & 0x1F) << 3);
    EXPECT_EQ(p[1], ((557 >> 5) & 0x1F) << 3);
    const std::uint8_t* t = CompositeAt(composite, 491, 570);  // transparent pixel of the image
    // The transparent colour has red and blue at 31 and green at 0. Each 5-bit part is shifted
    // left by three, so 31 becomes 248 and not 255.
    EXPECT_EQ(t[0], 248);
    EXPECT_EQ(t[1], 0);
    EXPECT_EQ(t[2], 248);
    const std::uint8_t* white = CompositeAt(composite, 490, 571);
    EXPECT_EQ(white[0], 248);
    EXPECT_EQ(white[1], 248);
    // The strip that no image covers stays transparent; the green marks stay in row 569.
    const std::uint8_t* strip = CompositeAt(composite, 479, 647);
    EXPECT_EQ(strip[0], 248);
    EXPECT_EQ(strip[2], 248);
    const std::uint8_t* mark = CompositeAt(composite, 80, 569);
    EXPECT_EQ(mark[0], 0);
    // An image pixel reaches 248 at most, so 255 can only come from the marks drawn by the read
    // itself.
    EXPECT_EQ(mark[1], 255);
    EXPECT_EQ(mark[2], 0);
    EXPECT_EQ(CompositeAt(composite, 81, 569)[1], 0);
    EXPECT_EQ(CompositeAt(composite, 480, 600)[0], 0);  // outside the strip: black
    // Logo frame 0 (entry 70) at (1, 1).
    EXPECT_EQ(CompositeAt(composite, 1, 1)[0], (70 & 0x1F) << 3);
}

TEST_F(TeamArt, PatchWritesTheCompositeBackInPlace) {
    Bytes original = ArtFile(TeamImages());
    test::WriteAll(path, original);
    ASSERT_TRUE(ReadTeamArtFile(path, composite.data(), bytes.data(), pixels.data(), kTeam));
    ASSERT_TRUE(PatchTeamArtFile(path, composite.data(), bytes.data(), pixels.data(), kTeam));
    // An unchanged composite must give back the same file byte for byte. This holds because the
    // shift by three loses nothing on the way back, and it includes the padding byte of the blocks
    // with runs.
    EXPECT_EQ(test::ReadAll(path), original);

    // Paint the Grid Screen picture (team image 32 at (137, 370)) transparent.
    for (int x = 137; x < 140; ++x) {
        // The three pixels of the picture's top row, set in the order blue, green, red to the
        // value that reads as transparent.
        std::uint8_t* q = composite.data() + 40 + kCompositeStride * (kCompositeHeight - 1 - 370) + 3 * x;
        q[0] = 248, q[1] = 0, q[2] = 248;
    }
    ASSERT_TRUE(PatchTeamArtFile(path, composite.data(), bytes.data(), pixels.data(), kTeam));
    Bytes f = test::ReadAll(path);
    MenuArtEntry grid = EntryOf(f, 422 + kTeam);
    // With runs this row would be 1F 7C 02. Grid Screen pictures must keep three plain pixels
    // after a patch too.
    const Bytes plain = {0x1F, 0x7C, 0x1F, 0x7C, 0x1F, 0x7C};
    EXPECT_EQ(Bytes(f.begin() + grid.offset, f.begin() + grid.offset + 6), plain);
}

TEST_F(TeamArt, PatchFailsWhenAnImageNoLongerFitsItsBlockOrIsCompressed) {
    std::vector<ArtImage> images = TeamImages();
    test::WriteAll(path, ArtFile(images));
    ASSERT_TRUE(ReadTeamArtFile(path, composite.data(), bytes.data(), pixels.data(), kTeam));
    // Logo frame 0 at (1, 1) becomes isolated transparent pixels: T x T / x T x.
    for (int y = 1; y <= 2; ++y)
        for (int x = 1; x <= 3; ++x) {
            std::uint8_t* q = composite.data() + 40 + kCompositeStride * (kCompositeHeight - 1 - y) + 3 * x;
            // The rows need 3 + 2 + 3 = 8 and 2 + 3 + 2 = 7 bytes. That makes 15, and the block
            // has 12.
            bool transparent = (x + y) % 2 == 0;
            q[0] = transparent ? 248 : 0, q[1] = 0, q[2] = transparent ? 248 : 0;
        }
    EXPECT_FALSE(PatchTeamArtFile(path, composite.data(), bytes.data(), pixels.data(), kTeam));

    // The stream itself is valid: one literal and a copy of five fill the six pixels. Reading and
    // patching still refuse it, as both work on expanded team images only.
    images[70 + 1] = {3, 2, Cat({Literal(1), Copy(1, 3, 0)})};  // compressed team entry
    test::WriteAll(path, ArtFile(images));
    EXPECT_FALSE(PatchTeamArtFile(path, composite.data(), bytes.data(), pixels.data(), kTeam));
    EXPECT_FALSE(ReadTeamArtFile(path, composite.data(), bytes.data(), pixels.data(), kTeam));
}

TEST_F(TeamArt, AnImageTooLargeForItsPlaceFailsTheRead) {
    std::vector<ArtImage> images = TeamImages();
    // Team image 12 sits at (814, 1): 135 pixels wide passes column 947.
    int entry = 10 + 30 * kTeam + 12;
    // Columns 814 to 948 would be needed, one more than the composite has. The second half of the
    // test uses 134, which ends exactly on column 947 and must pass.
    images[entry].w = 135;
    images[entry].h = 1;
    images[entry].data = Encode(Pixels(135, 0x0001), 135, 1, true);
    test::WriteAll(path, ArtFile(images));
    EXPECT_FALSE(ReadTeamArtFile(path, composite.data(), bytes.data(), pixels.data(), kTeam));
    images[entry].w = 134;
    images[entry].data = Encode(Pixels(134, 0x0001), 134, 1, true);
    test::WriteAll(path, ArtFile(images));
    EXPECT_TRUE(ReadTeamArtFile(path, composite.data(), bytes.data(), pixels.data(), kTeam));
}

// --- the artwork bitmap -------------------------------------------------------

TEST(ArtworkBitmap, SavesPaddedRowsAndLoadsOnlyTheLeftColumns) {
    test::ScratchFolder dir;
    Bytes composite(kCompositeSize);
    InitImageHeader(composite.data(), kCompositeWidth, kCompositeHeight, kDepth24);
    // Since 13 is odd, the pattern repeats only after 256 bytes. A row of 2844 bytes is no
    // multiple of that, so neighbouring rows differ and a shifted row would be noticed.
    for (std::size_t i = 40; i < composite.size(); ++i) composite[i] = static_cast<std::uint8_t>(i * 13);
    std::string p = dir.File("art.bmp");
    ASSERT_TRUE(SaveArtworkBitmap(p, composite.data()));
    Bytes f = test::ReadAll(p);
    // 54 bytes of file and image headers, then 650 rows of 1024 × 3 = 3072 bytes. The composite's
    // own rows have 948 × 3 = 2844.
    ASSERT_EQ(f.size(), 54u + 3072 * 650);
    EXPECT_EQ(f[18] | f[19] << 8, 1024);
    // The first and the last stored row, from byte 2844 on: columns 948 to 1023 must be written as
    // zeros.
    for (int r : {0, 649})
        for (int b = 2844; b < 3072; ++b) ASSERT_EQ(f[54 + 3072 * r + b], 0);
    // Row 5 of the file is row 5 of the composite in memory, so rows are widened but not turned
    // over.
    EXPECT_EQ(f[54 + 3072 * 5 + 10], composite[40 + 2844 * 5 + 10]);

    // Columns at the right of a loaded file are ignored.
    for (int r = 0; r < 650; ++r) f[54 + 3072 * r + 3000] = 0x77;
    test::WriteAll(p, f);
    Bytes loaded(kCompositeSize);
    ASSERT_TRUE(LoadArtworkBitmap(p, loaded.data()));
    // The buffer started as zeros, so this also shows that loading fills in the 40-byte image
    // header.
    EXPECT_EQ(loaded, composite);
}

TEST(ArtworkBitmap, RefusesOtherSizesDepthsAndShortFiles) {
    test::ScratchFolder dir;
    Bytes composite(kCompositeSize);
    InitImageHeader(composite.data(), kCompositeWidth, kCompositeHeight, kDepth24);
    std::string p = dir.File("art.bmp");
    ASSERT_TRUE(SaveArtworkBitmap(p, composite.data()));
    Bytes good = test::ReadAll(p);
    // Each case changes one header byte: 22 is the low byte of the height, where 650 is 0x028A and
    // 0x8B makes it 651, 28 the bits per pixel, 30 the compression and 0 the file type.
    struct Case {
        const char* what;
        int at;
        std::uint8_t value;
    } cases[] = {{"height 651", 22, 0x8B}, {"8 bits", 28, 8}, {"compressed", 30, 1}, {"type", 0, 'X'}};
    for (const Case& c : cases) {
        // A fresh copy every time, so that a refusal comes from this one byte and not from an
        // earlier case.
        Bytes b = good;
        b[c.at] = c.value;
        test::WriteAll(p, b);
        EXPECT_FALSE(LoadArtworkBitmap(p, composite.data())) << c.what;
    }
    // The header is right and one byte of the last row is missing, so the loader has to check how
    // much it really read.
    test::WriteAll(p, Bytes(good.begin(), good.end() - 1));
    EXPECT_FALSE(LoadArtworkBitmap(p, composite.data()));
}

}  // namespace
}  // namespace vk
