// JAM texture files: key stream, software colour tables and their rewrite on
// patch, the hardware locator with its first-packet override.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "imaging/image.h"
#include "imaging/jam.h"
#include "imaging/rle.h"
#include "support/test_files.h"

namespace vk {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, std::size_t at, unsigned v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
unsigned Get16(const Bytes& b, std::size_t at) { return b[at] | b[at + 1] << 8; }

struct Rect {
    int x, y, w, h;
    unsigned tableOffset, colours;
};

// A descrambled software file: N, H, the records, the table bytes as given,
// then the page (row 0 first).
Bytes SoftwareFile(int height, const std::vector<Rect>& rects, const Bytes& tables, const Bytes& page) {
    Bytes f(4 + 32 * rects.size());
    Put16(f, 0, static_cast<unsigned>(rects.size()));
    Put16(f, 2, static_cast<unsigned>(height));
    for (std::size_t i = 0; i < rects.size(); ++i) {
        std::size_t r = 4 + 32 * i;
        f[r + 0] = static_cast<std::uint8_t>(rects[i].x);
        Put16(f, r + 1, static_cast<unsigned>(rects[i].y));  // unaligned
        f[r + 3] = 0xA5;                                      // unused, must survive
        Put16(f, r + 4, static_cast<unsigned>(rects[i].w));
        Put16(f, r + 6, static_cast<unsigned>(rects[i].h));
        Put16(f, r + 12, rects[i].tableOffset);
        Put16(f, r + 16, rects[i].colours);
        f[r + 20] = static_cast<std::uint8_t>(0x30 + i);     // unused, must survive
    }
    f.insert(f.end(), tables.begin(), tables.end());
    f.insert(f.end(), page.begin(), page.end());
    return f;
}

Bytes Scrambled(Bytes b) {
    ScrambleJam(b.data(), b.size());
    return b;
}

// Page pixel (x, y from the top) of an 8-bit 256-wide image.
std::uint8_t At8(const Bytes& image, int height, int x, int y) {
    return image[PixelOffset(kDepth8) + 256 * (height - 1 - y) + x];
}

TEST(ScrambleJam, CombinesWordsWithKeysTimesFiveAndOnlyTheFirstByteOfARaggedEnd) {
    // 4k + 3 bytes with k = 1: one word, then one byte; the last two stay.
    Bytes b(7, 0);
    ScrambleJam(b.data(), b.size());
    const Bytes expected = {0xF5, 0x79, 0x2B, 0x6D,  // key 0x6D2B79F5
                            0xC9,                    // low byte of 0x6D2B79F5 × 5 = 0x21D961C9
                            0x00, 0x00};             // stored as they were
    EXPECT_EQ(b, expected);

    Bytes c(12, 0);
    ScrambleJam(c.data(), c.size());
    EXPECT_EQ(c[8], 0xED);  // third key 0xA93EE8ED
    EXPECT_EQ(c[11], 0xA9);
}

TEST(ScrambleJam, IsItsOwnInverse) {
    Bytes b(1031);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 7);
    Bytes c = b;
    ScrambleJam(c.data(), c.size());
    EXPECT_NE(b, c);
    ScrambleJam(c.data(), c.size());
    EXPECT_EQ(b, c);
}

TEST(JamNames, TableEntriesAndPaths) {
    EXPECT_EQ(JamName(0), "Liveries\\WILLIA98");
    EXPECT_EQ(JamName(59), "GenJam\\Podgen04");
    EXPECT_EQ(JamName(110), "main\\PITPROP2");
    EXPECT_EQ(JamName(54), "");
    EXPECT_EQ(JamPath("C:\\RV3", 50, false), "C:\\RV3\\RV3JAMS\\main\\Whblur0.JAM");
    EXPECT_EQ(JamPath("C:\\RV3", 35, true), "C:\\RV3\\RV3JAMSH\\Liveries\\Pa_wills.JAM");
}

class SoftwareJam : public ::testing::Test {
protected:
    static constexpr int kH = 4;
    // Image 0: 2 × 2 at (0, 0) with a 3-entry table stored unsorted
    //          (positions 0, 1, 2 -> 9, 5, 7; four copies, 12 bytes).
    // Image 1: 2 × 1 at (4, 1) without a table (raw indices).
    Bytes Fixture() {
        std::vector<Rect> rects = {{0, 0, 2, 2, 0, 3}, {4, 1, 2, 1, 12, 0}};
        Bytes tables = {9, 5, 7, 9, 5, 7, 9, 5, 7, 9, 5, 7};
        Bytes page(256 * kH, 0xEE);  // 0xEE outside every rectangle
        page[0] = 0;                 // -> 9
        page[1] = 1;                 // -> 5
        page[256 + 0] = 3;           // v = colours: first byte of the second table -> 9
        page[256 + 1] = 4;           // above colours -> 0
        page[256 + 4] = 200;         // raw
        page[256 + 5] = 201;         // raw
        return SoftwareFile(kH, rects, tables, page);
    }
    std::string Write(const Bytes& plain) {
        std::string p = dir.File("a.jam");
        test::WriteAll(p, Scrambled(plain));
        return p;
    }
    Bytes Read(const std::string& p) { return Scrambled(test::ReadAll(p)); }

    test::ScratchFolder dir;
    Bytes scratch = Bytes(1 << 16);
    Bytes image = Bytes(ImageSize(256, kH, kDepth8));
};

TEST_F(SoftwareJam, ImportTranslatesThroughTheTableAndZeroesPixelsOutsideEveryImage) {
    std::string p = Write(Fixture());
    ASSERT_TRUE(ImportSoftwareJamFile(p, image.data(), scratch.data(), scratch.size(), "", kH, 2, false));
    EXPECT_EQ(At8(image, kH, 0, 0), 9);
    EXPECT_EQ(At8(image, kH, 1, 0), 5);
    EXPECT_EQ(At8(image, kH, 0, 1), 9);
    EXPECT_EQ(At8(image, kH, 1, 1), 0);
    EXPECT_EQ(At8(image, kH, 4, 1), 200);
    EXPECT_EQ(At8(image, kH, 5, 1), 201);
    EXPECT_EQ(At8(image, kH, 2, 0), 0);
    EXPECT_EQ(At8(image, kH, 255, 3), 0);
    // The palette and header of an 8-bit image.
    EXPECT_EQ(std::memcmp(image.data() + 40, GamePalette(), 1024), 0);
}

TEST_F(SoftwareJam, ExpectedCountAndHeightAreChecked) {
    std::string p = Write(Fixture());
    EXPECT_FALSE(ImportSoftwareJamFile(p, image.data(), scratch.data(), scratch.size(), "", kH, 3, false));
    EXPECT_FALSE(ImportSoftwareJamFile(p, image.data(), scratch.data(), scratch.size(), "", kH + 1, 2, false));
    // A user-chosen file: any count, but the height must match.
    EXPECT_EQ(DetectJamKind(p, "", image.data(), scratch.data(), scratch.size(), kH), JamKind::Software);
    EXPECT_EQ(DetectJamKind(p, "", image.data(), scratch.data(), scratch.size(), kH + 1), JamKind::None);
    // A file larger than the scratch area is refused.
    EXPECT_FALSE(ImportSoftwareJamFile(p, image.data(), scratch.data(), 100, "", kH, 2, false));
}

TEST_F(SoftwareJam, TruncatedOrInconsistentFilesFail) {
    Bytes f = Fixture();
    Bytes shortPage(f.begin(), f.end() - 1);
    EXPECT_FALSE(DecodeSoftwareJam(shortPage.data(), shortPage.size(), kH, 2, nullptr));
    Bytes noImages = f;
    Put16(noImages, 0, 0);
    EXPECT_FALSE(DecodeSoftwareJam(noImages.data(), noImages.size(), kH, -1, nullptr));
    Bytes hugeCount = f;
    Put16(hugeCount, 0, 5000);
    EXPECT_FALSE(DecodeSoftwareJam(hugeCount.data(), hugeCount.size(), kH, -1, nullptr));
    EXPECT_TRUE(DecodeSoftwareJam(f.data(), f.size(), kH, 2, nullptr));
}

TEST_F(SoftwareJam, PatchWritesSortedTablesFourTimesAndPositionsInThePage) {
    std::string p = Write(Fixture());
    ASSERT_TRUE(ImportSoftwareJamFile(p, image.data(), scratch.data(), scratch.size(), "", kH, 2, false));
    ASSERT_TRUE(PatchSoftwareJamFile(p, image.data(), scratch.data(), scratch.size(), kH, 2, false, false));
    Bytes f = Read(p);
    // Image 0 now uses 0, 5, 9: colours 3 at table offset 0.
    EXPECT_EQ(Get16(f, 4 + 16), 3u);
    EXPECT_EQ(Get16(f, 4 + 12), 0u);
    const Bytes sorted4 = {0, 5, 9, 0, 5, 9, 0, 5, 9, 0, 5, 9};
    EXPECT_EQ(Bytes(f.begin() + 68, f.begin() + 80), sorted4);
    // The untouched fields of both records survive.
    EXPECT_EQ(f[4 + 3], 0xA5);
    EXPECT_EQ(f[4 + 20], 0x30);
    EXPECT_EQ(f[36 + 20], 0x31);
    // Image 1 (last, no table) keeps colours 0 and points at the page.
    EXPECT_EQ(Get16(f, 36 + 16), 0u);
    std::size_t page = 68 + Get16(f, 36 + 12);
    ASSERT_EQ(page, 80u);
    ASSERT_EQ(f.size(), page + 256 * kH);
    EXPECT_EQ(f[page + 0], 2);        // 9 is position 2
    EXPECT_EQ(f[page + 1], 1);        // 5 is position 1
    EXPECT_EQ(f[page + 256 + 1], 0);  // 0 is position 0
    EXPECT_EQ(f[page + 256 + 4], 200);  // raw pixels of the image without a table
    EXPECT_EQ(f[page + 2], 0);          // outside: the imported 0
}

TEST_F(SoftwareJam, PatchedFileImportsBackToTheSamePageWhenTheLastImageHasNoTable) {
    // The tables shrink from 12 to 8 bytes here, so the page moves; the last
    // record (colours 0) must follow it.
    std::string p = Write(Fixture());
    ASSERT_TRUE(ImportSoftwareJamFile(p, image.data(), scratch.data(), scratch.size(), "", kH, 2, false));
    Bytes edited = image;
    edited[PixelOffset(kDepth8) + 256 * (kH - 1 - 1) + 1] = 5;  // (1, 1): 0 -> 5, now {5, 9}
    ASSERT_TRUE(PatchSoftwareJamFile(p, edited.data(), scratch.data(), scratch.size(), kH, 2, false, false));
    Bytes again(image.size());
    ASSERT_TRUE(ImportSoftwareJamFile(p, again.data(), scratch.data(), scratch.size(), "", kH, 2, false));
    // Everything inside the images comes back; outside was 0 already.
    EXPECT_EQ(again, edited);
}

TEST_F(SoftwareJam, WheelFilesGetTheFullIdentityTableAndKeepTheirPixels) {
    std::string p = Write(Fixture());
    ASSERT_TRUE(ImportSoftwareJamFile(p, image.data(), scratch.data(), scratch.size(), "", kH, 2, false));
    ASSERT_TRUE(PatchSoftwareJamFile(p, image.data(), scratch.data(), scratch.size(), kH, 2, true, false));
    Bytes f = Read(p);
    EXPECT_EQ(Get16(f, 4 + 16), 256u);
    for (int copy = 0; copy < 4; ++copy)
        for (int v = 0; v < 256; v += 51) EXPECT_EQ(f[68 + 256 * copy + v], v);
    std::size_t page = 68 + 1024;
    EXPECT_EQ(Get16(f, 36 + 12), 1024u);
    EXPECT_EQ(f[page + 0], 9);
    EXPECT_EQ(f[page + 1], 5);
    Bytes again(image.size());
    ASSERT_TRUE(ImportSoftwareJamFile(p, again.data(), scratch.data(), scratch.size(), "", kH, 2, false));
    EXPECT_EQ(again, image);
}

TEST_F(SoftwareJam, PatchDropsATrailerAndRefusesAnotherCount) {
    Bytes f = Fixture();
    f.insert(f.end(), {1, 2, 3, 4});  // checksum trailer of an upgraded file
    std::string p = Write(f);
    ASSERT_TRUE(ImportSoftwareJamFile(p, image.data(), scratch.data(), scratch.size(), "", kH, 2, false));
    EXPECT_FALSE(PatchSoftwareJamFile(p, image.data(), scratch.data(), scratch.size(), kH, 1, false, false));
    EXPECT_EQ(test::ReadAll(p), Scrambled(f));  // untouched
    ASSERT_TRUE(PatchSoftwareJamFile(p, image.data(), scratch.data(), scratch.size(), kH, 2, false, false));
    EXPECT_EQ(test::ReadAll(p).size(), 68u + 12 + 256 * kH);
}

TEST_F(SoftwareJam, ImportToBmpWritesTheGamePaletteAndRowsBottomUp) {
    std::string p = Write(Fixture());
    std::string bmp = dir.File("page.bmp");
    ASSERT_TRUE(ImportSoftwareJamFile(p, nullptr, scratch.data(), scratch.size(), bmp, kH, 2, false));
    Bytes b = test::ReadAll(bmp);
    ASSERT_EQ(b.size(), 1078u + 256 * kH);
    EXPECT_EQ(std::memcmp(b.data() + 54, GamePalette(), 1024), 0);
    EXPECT_EQ(b[1078 + 256 * (kH - 1) + 0], 9);  // top row is the last in the file
    EXPECT_EQ(b[1078 + 256 * (kH - 2) + 4], 200);
}

// --- hardware ----------------------------------------------------------------

// A hardware file with one entry at offset 8: marker FF FF at M = 8, k at
// M + 6, the override carrier at M + 9, the space that ends the entry at
// M + 12, so the page stream starts at M + 13 = 21.
Bytes HardwareFile(int height, std::uint8_t k, std::uint8_t carrier, const Bytes& stream) {
    Bytes f = {0x7F, 0x96, 0x98, 0x00,  // 9999999
               0x01, 0x00,              // N = 1
               static_cast<std::uint8_t>(height), 0x00,
               0xFF, 0xFF,              // M: entry marker
               0x11, 0x22, 0x33, 0x44,  // not interpreted
               k,                       // M + 6
               0x55, 0x66,
               carrier,                 // M + 9
               0x77, 0x88,
               0x20};                   // M + 12: space, ends the entry (with k = 5 the search starts at M + 9)
    f.insert(f.end(), stream.begin(), stream.end());
    return f;
}

constexpr std::uint16_t kRed = 0xF800;   // packs back from (0, 0, 248)
constexpr std::uint16_t kBlue = 0x001F;  // (248, 0, 0)

Bytes RunsOfRows(std::uint16_t top, std::uint16_t bottom) {
    Bytes s;
    for (std::uint16_t v : {top, top, bottom, bottom}) s.insert(s.end(), {128, static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)});
    return s;
}

const std::uint8_t* Pixel24(const Bytes& image, int height, int x, int y) {
    return image.data() + 40 + 768 * (height - 1 - y) + 3 * x;
}

class HardwareJam : public ::testing::Test {
protected:
    test::ScratchFolder dir;
    Bytes scratch = Bytes(1 << 16);
    Bytes image = Bytes(ImageSize(256, 2, kDepth24));
};

TEST_F(HardwareJam, ImportDecodesTheStreamTopRowFirst) {
    std::string p = dir.File("h.jam");
    test::WriteAll(p, HardwareFile(2, 5, 128, RunsOfRows(kRed, kBlue)));
    ASSERT_TRUE(ImportHardwareJamFile(p, image.data(), scratch.data(), scratch.size(), "", 2, 1, false));
    EXPECT_EQ(Pixel24(image, 2, 0, 0)[2], 248);    // top row red
    EXPECT_EQ(Pixel24(image, 2, 255, 1)[0], 248);  // bottom row blue
    EXPECT_EQ(Pixel24(image, 2, 255, 1)[2], 0);
    EXPECT_EQ(DetectJamKind(p, "", image.data(), scratch.data(), scratch.size(), 2), JamKind::Hardware);
}

TEST_F(HardwareJam, HeaderMismatchesAndMissingBytesFail) {
    std::string p = dir.File("h.jam");
    Bytes good = HardwareFile(2, 5, 128, RunsOfRows(kRed, kBlue));
    struct Case {
        const char* what;
        Bytes file;
        int height, count;
    } cases[] = {
        {"height", good, 3, 1},
        {"count", good, 2, 2},
        {"magic", [&] { Bytes b = good; b[0] = 0; return b; }(), 2, 1},
        {"short stream", Bytes(good.begin(), good.end() - 1), 2, 1},
        {"no space", [&] { Bytes b = good; b[20] = 0x21; b.resize(21); return b; }(), 2, 1},
        {"no marker", [&] { Bytes b = good; b[8] = 0; b.resize(20); return b; }(), 2, 1},
    };
    for (const Case& c : cases) {
        test::WriteAll(p, c.file);
        EXPECT_FALSE(ImportHardwareJamFile(p, image.data(), scratch.data(), scratch.size(), "", c.height,
                                           c.count, false))
            << c.what;
    }
}

TEST_F(HardwareJam, OverrideAbove128TakesTheFirstPacketFromTheHeaderByteAndPatchRestoresIt) {
    // Carrier 130 with k = 5 gives the override 130: the stream starts with
    // two bare values, then ordinary packets.
    Bytes stream = {0x1F, 0x00, 0x00, 0xF8,  // blue, red: the first packet's two literals
                    127,  0x1F, 0x00,        // 127 more blue
                    127,  0x1F, 0x00};       // row 0 ends after 256 pixels
    Bytes rest = RunsOfRows(kRed, kRed);
    stream.insert(stream.end(), rest.begin() + 6, rest.end());  // row 1: two runs of 128 red
    std::string p = dir.File("h.jam");
    test::WriteAll(p, HardwareFile(2, 5, 130, stream));
    ASSERT_TRUE(ImportHardwareJamFile(p, image.data(), scratch.data(), scratch.size(), "", 2, 1, false));
    EXPECT_EQ(Pixel24(image, 2, 0, 0)[0], 248);  // blue
    EXPECT_EQ(Pixel24(image, 2, 1, 0)[2], 248);  // red
    EXPECT_EQ(Pixel24(image, 2, 2, 0)[0], 248);  // blue
    EXPECT_EQ(Pixel24(image, 2, 0, 1)[2], 248);  // red

    Bytes before = image;
    ASSERT_TRUE(PatchHardwareJamFile(p, image.data(), 2, 1, false));
    EXPECT_EQ(image, before);  // flipped back
    Bytes f = test::ReadAll(p);
    EXPECT_EQ(f[17], 133 - 5);  // the carrier now yields 128
    EXPECT_EQ(f[14], 5);
    // The stream opens with an ordinary control byte: a literal of the two
    // first pixels (blue, red), then runs.
    EXPECT_EQ(f[21], 128 + 2);
    std::uint8_t packed[2 * 512];
    EXPECT_EQ(f.size(), 21u + EncodeRle565(nullptr, before.data() + 40, packed, 512));
    Bytes again(image.size());
    ASSERT_TRUE(ImportHardwareJamFile(p, again.data(), scratch.data(), scratch.size(), "", 2, 1, false));
    EXPECT_EQ(again, before);
}

TEST_F(HardwareJam, PatchCutsWhatFollowedTheOldStream) {
    std::string p = dir.File("h.jam");
    Bytes f = HardwareFile(2, 5, 128, RunsOfRows(kRed, kBlue));
    f.insert(f.end(), 50, 0xAB);
    test::WriteAll(p, f);
    ASSERT_TRUE(ImportHardwareJamFile(p, image.data(), scratch.data(), scratch.size(), "", 2, 1, false));
    ASSERT_TRUE(PatchHardwareJamFile(p, image.data(), 2, 1, false));
    // Each row of 256 equal words: runs of 127, 127 and 2, 3 bytes each.
    Bytes g = test::ReadAll(p);
    ASSERT_EQ(g.size(), 21u + 18);
    const Bytes expected = {127, 0x00, 0xF8, 127, 0x00, 0xF8, 2, 0x00, 0xF8,
                            127, 0x1F, 0x00, 127, 0x1F, 0x00, 2, 0x1F, 0x00};
    EXPECT_EQ(Bytes(g.begin() + 21, g.end()), expected);
}

TEST_F(HardwareJam, AnOverrideByteThatCannotYield128FailsThePatchAndLeavesTheFile) {
    // k = 134 sends the search for the space 249 bytes back from the marker,
    // so the marker sits behind 300 bytes of padding.
    Bytes f = {0x7F, 0x96, 0x98, 0x00, 0x01, 0x00, 0x02, 0x00};
    f.insert(f.end(), 300, 0x00);
    Bytes entry = {0xFF, 0xFF, 0, 0, 0, 0, 134, 0, 0,
                   255,  // carrier: (255 + 134 - 5) mod 256 = 128
                   0, 0, 0x20};
    f.insert(f.end(), entry.begin(), entry.end());
    Bytes stream = RunsOfRows(kRed, kBlue);
    f.insert(f.end(), stream.begin(), stream.end());
    std::string p = dir.File("h.jam");
    test::WriteAll(p, f);
    ASSERT_TRUE(ImportHardwareJamFile(p, image.data(), scratch.data(), scratch.size(), "", 2, 1, false));
    EXPECT_EQ(Pixel24(image, 2, 0, 1)[0], 248);
    EXPECT_FALSE(PatchHardwareJamFile(p, image.data(), 2, 1, false));
    EXPECT_EQ(test::ReadAll(p), f);
}

}  // namespace
}  // namespace vk
