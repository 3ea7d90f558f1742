// The pit crew page's operations on the demo game: the halves and team 7's
// 255-row files, the conversions with the fill colour, the page buttons, the
// templates, the colour scheme decisions and the shared files' upgrade.
#include <gtest/gtest.h>

#include <cstring>

#include "demo_page_fixture.h"
#include "game/game_folder.h"
#include "game/pit_crew_files.h"
#include "imaging/image.h"
#include "imaging/jam.h"
#include "pages/pit_crew.h"
#include "platform/embedded.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using test::Bytes;
using test::Pixel24;
using test::Pixel8;
using S = ImageSource;

// Packed as 0xRRGGBB, the same order in which the tests below assemble a palette entry. It is the
// 24-bit counterpart of index 0 in the 8-bit form, so the expected values switch to it wherever an
// index is 0 instead of looking up the palette.
constexpr std::uint32_t kFillRgb = 0x00FCF8;  // red 0, green 252, blue 248

// Pages are 256 pixels wide, while the picture is 172 by 508 and made of two halves of 254 rows.
// The helpers read pages back out of the game's own files, so a test can compare what is stored
// there with the picture in memory.
class PitCrew : public test::DemoPageTest {
protected:
    Bytes Image(int form) { return Bytes(ItemImageSize(ItemCategory::PitCrew, form)); }
    // A page of a JAM of the game, as the game holds it now.
    Bytes Page(int nameIndex, int height, int count, int form) {
        // The form doubles as a truth value here: software is 8-bit and hardware is 24-bit. The
        // buffer must have the same depth that the import below writes.
        Bytes page(ImageSize(256, height, form ? kDepth24 : kDepth8));
        Bytes scratch(JamScratchSize(height, count));
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot
        // be used in a function that returns the page. After a failed import the caller still gets
        // the buffer and carries on comparing it.
        EXPECT_TRUE(ImportJam(GameFolder(), page.data(), scratch.data(), scratch.size(), "", height, count, nameIndex,
                              form == kHardware, false));
        return page;
    }
    std::string JamFile(int nameIndex, bool hardware) { return NativePath(JamPath(game, nameIndex, hardware)); }
    // A page pixel compared with an image pixel, either depth.
    static std::uint32_t At(const Bytes& image, int form, int width, int height, int x, int y) {
        // The result is a palette index in the software form and a packed colour in the hardware
        // form, so two results can only be compared when both were read with the same form.
        return form == kHardware ? Pixel24(image.data(), width, height, x, y) : Pixel8(image.data(), width, height, x, y);
    }
};

// A page may be taller than the 254 rows a half needs. The first file then gives up its top rows
// and the second its bottom rows, so that the two halves meet without a gap in the middle of the
// picture.
TEST_F(PitCrew, HalvesTakeTheLastRowsOfTheFirstFileAndTheFirstRowsOfTheSecond) {
    for (int team : {2, 7}) {
        const int h = PitCrewPageHeight(team);
        for (int form : {kSoftware, kHardware}) {
            Bytes image = Image(form);
            ASSERT_TRUE(ImportPitCrewJams(*cs, BlockOf(image), {}, kPitCrewBoth, team, form, false));
            Bytes first = Page(PitCrewJamIndex(team, 0), h, 1, form);
            Bytes second = Page(PitCrewJamIndex(team, 1), h, 1, form);
            // Rows 0 and 253 are the edges of a half and column 171 is the last one of the
            // picture, where an offset wrong by one would show.
            for (int y : {0, 100, 253})
                for (int x : {0, 40, 171}) {
                    // With h = 255 the offset is 1: picture row 0 comes from page row 1 and
                    // picture row 253 from page row 254. With h = 254 the rows match directly.
                    EXPECT_EQ(At(image, form, 172, 508, x, y), At(first, form, 256, h, x, h - 254 + y)) << team;
                    EXPECT_EQ(At(image, form, 172, 508, x, 254 + y), At(second, form, 256, h, x, y)) << team;
                }
        }
    }
}

// Each 255-row file has one row more than its half of the picture. The patch has to put something
// there, and the import has to leave it out again, or the round trip would not be exact.
TEST_F(PitCrew, Team7RoundTripFillsTheFirstFilesTopRowAndRepeatsTheLastRow) {
    cs->teams[7].pitCrewSource[kSoftware] = S::GameFile;
    Bytes image = Image(kSoftware);
    ASSERT_TRUE(LoadWithFallback(*cs, kPitCrewItem, BlockOf(image), {}, 7, kSoftware, false, nullptr));
    // Mark the picture's last row so that its copy can be told apart.
    for (int x = 0; x < 172; ++x) image[PixelOffset(kDepth8) + x] = 200;
    ASSERT_TRUE(PatchPitCrewJams(GameFolder(), BlockOf(image), {}, 7, kSoftware, kPitCrewBoth, false));
    Bytes first = Page(PitCrewJamIndex(7, 0), 255, 1, kSoftware);
    Bytes second = Page(PitCrewJamIndex(7, 1), 255, 1, kSoftware);
    // Checked over the full page width: no part of the picture reaches the first file's row 0,
    // since its 254 rows occupy page rows 1 to 254.
    for (int x = 0; x < 256; ++x) EXPECT_EQ(Pixel8(first.data(), 256, 255, x, 0), 0) << x;
    for (int x = 0; x < 172; ++x) {
        // Page row 253 of the second file is picture row 254 + 253 = 507, the row marked with 200.
        // Row 254 has no picture row of its own and must hold the copy.
        EXPECT_EQ(Pixel8(second.data(), 256, 255, x, 253), 200);
        EXPECT_EQ(Pixel8(second.data(), 256, 255, x, 254), 200) << x;
    }
    EXPECT_EQ(Pixel8(second.data(), 256, 255, 200, 254), 0);  // beyond the picture: the fill
    // Reading back gives the picture again.
    Bytes back = Image(kSoftware);
    ASSERT_TRUE(ImportPitCrewJams(*cs, BlockOf(back), {}, kPitCrewBoth, 7, kSoftware, false));
    // Compares the whole buffers, so the header has to match as well as the pixels.
    EXPECT_EQ(back, image);
}

TEST_F(PitCrew, ExportingTheTopHalfLeavesTheSecondFileAlone) {
    Bytes image = Image(kHardware);
    // The last argument selects the halves: 0 is both, 1 the top and 2 the bottom. The second
    // argument of PitCrewJamIndex counts from 0 instead, so half 1 lives in file 0 and half 2 in
    // file 1.
    ASSERT_EQ(ImportPitCrew(*cs, BlockOf(image), {}, 3, kHardware, 0), kNoMessage);
    const Bytes secondBefore = test::ReadAll(JamFile(PitCrewJamIndex(3, 1), true));
    const Bytes firstBefore = test::ReadAll(JamFile(PitCrewJamIndex(3, 0), true));
    // Overwrites both halves in memory, although only the top one is exported. An export that also
    // wrote the second file would therefore change its bytes and be noticed.
    std::memset(image.data() + PixelOffset(kDepth24), 0x40, ImageStride(172, kDepth24) * 508);
    ASSERT_EQ(ExportPitCrew(BlockOf(image), 3, kHardware, 1), kNoMessage);
    EXPECT_EQ(test::ReadAll(JamFile(PitCrewJamIndex(3, 1), true)), secondBefore);
    EXPECT_NE(test::ReadAll(JamFile(PitCrewJamIndex(3, 0), true)), firstBefore);
}

TEST_F(PitCrew, ImportOfOneHalfKeepsTheOtherAndIsKeptAsABitmap) {
    // No image yet: the other half is the fill.
    Bytes slot = Image(kHardware);
    ASSERT_EQ(ImportPitCrew(*cs, BlockOf(slot), {}, 5, kHardware, 2), kNoMessage);
    // The slot now mixes the fill with one game file, so the game's two files no longer describe
    // it. That is why its source becomes a bitmap, kept in a temporary file.
    EXPECT_EQ(cs->teams[5].pitCrewSource[kHardware], S::BitmapFile);
    EXPECT_EQ(std::string(cs->teams[5].pitCrewPath[kHardware]), temp + "\\Pjack051.tmp");
    // Row 100 lies in the top half, which was not imported.
    EXPECT_EQ(Pixel24(slot.data(), 172, 508, 50, 100), kFillRgb);
    Bytes saved = Image(kHardware);
    // The kept bitmap holds the full 172 by 508 picture, including the half that was not imported.
    ASSERT_TRUE(LoadBitmapFile(cs->teams[5].pitCrewPath[kHardware], saved.data(), 172, 508, kDepth24).ok());
    EXPECT_EQ(saved, slot);

    // Both halves: GameFile, and a Generated software form loses its path.
    cs->teams[5].pitCrewSource[kSoftware] = S::Generated;
    CopyField(cs->teams[5].pitCrewPath[kSoftware], "x.tmp");
    // A generated software form is derived from the hardware picture. Replacing that picture makes
    // an earlier conversion stale, so its path has to be cleared; the made-up name set above shows
    // that this happens.
    ASSERT_EQ(ImportPitCrew(*cs, BlockOf(slot), {}, 5, kHardware, 0), kNoMessage);
    EXPECT_EQ(cs->teams[5].pitCrewSource[kHardware], S::GameFile);
    EXPECT_EQ(std::string(cs->teams[5].pitCrewPath[kSoftware]), "");
}

// The request is for option 0, yet the 256 by 254 size of the bitmap makes it count as a page for
// one half, and that half is the top one.
TEST_F(PitCrew, AHalfPageBitmapWithThePitCrewOptionReplacesTheTopHalfOnly) {
    Bytes slot = Image(kSoftware);
    ASSERT_EQ(ImportPitCrew(*cs, BlockOf(slot), {}, 1, kSoftware, 0), kNoMessage);
    // A copy, because the load below modifies the slot in place.
    const Bytes before = slot;
    Bytes page(ImageSize(256, 254, kDepth8));
    FillImage(page.data(), 256, 254, 0, 99, kDepth8);
    const std::string bmp = scratch.File("half.bmp");
    ASSERT_TRUE(SaveBitmapFile(bmp, page.data(), 256, 254).ok());
    ASSERT_EQ(LoadPitCrewFile(*cs, BlockOf(slot), {}, 1, kSoftware, 0, bmp), kNoMessage);
    EXPECT_EQ(Pixel8(slot.data(), 172, 508, 0, 0), 99);
    // The last pixel of the top half. Only the left 172 of the page's 256 columns have a place in
    // the picture.
    EXPECT_EQ(Pixel8(slot.data(), 172, 508, 171, 253), 99);
    // Row 254 is the first row of the bottom half, so a copy running one row too far would be
    // caught here.
    for (int y : {254, 300, 507})
        for (int x : {0, 86, 171}) EXPECT_EQ(Pixel8(slot.data(), 172, 508, x, y), Pixel8(before.data(), 172, 508, x, y));
    EXPECT_EQ(cs->teams[1].pitCrewSource[kSoftware], S::BitmapFile);
    EXPECT_EQ(std::string(cs->teams[1].pitCrewPath[kSoftware]), temp + "\\Pjack010.tmp");
    // A bitmap that fits nothing changes nothing.
    const std::string odd = scratch.File("odd.bmp");
    ASSERT_TRUE(SaveBitmapFile(odd, page.data(), 256, 200).ok());
    EXPECT_EQ(LoadPitCrewFile(*cs, BlockOf(slot), {}, 1, kSoftware, 0, odd), MessageId(str::CouldntLoadBitmap));
}

TEST_F(PitCrew, AUsersJamIsTriedAt254Then255RowsAndBroughtToTheFormsDepth) {
    Bytes slot = Image(kHardware);
    // Team 7's second file (255 rows, software) into team 0's bottom half.
    ASSERT_EQ(LoadPitCrewFile(*cs, BlockOf(slot), {}, 0, kHardware, 2, JamFile(PitCrewJamIndex(7, 1), false)), kNoMessage);
    // The digits are the team in two places and then the form, 0 for software and 1 for hardware.
    // Team 0 is written as 11, so its hardware file ends in 111, while team 5's ends in 051.
    EXPECT_EQ(std::string(cs->teams[0].pitCrewPath[kHardware]), temp + "\\Pjack111.tmp");
    // Reads the same file in its stored 8-bit form, so that the expected colours can be worked out
    // independently of the load.
    Bytes page = Page(PitCrewJamIndex(7, 1), 255, 1, kSoftware);
    for (int y : {0, 120, 253})
        for (int x : {0, 60, 171}) {
            std::uint8_t v = Pixel8(page.data(), 256, 255, x, y);
            // A palette entry takes four bytes, with blue first, then green, then red.
            const std::uint8_t* entry = GamePalette() + 4 * v;
            std::uint32_t rgb = v == 0 ? kFillRgb : (entry[2] << 16 | entry[1] << 8 | entry[0]);
            EXPECT_EQ(Pixel24(slot.data(), 172, 508, x, 254 + y), rgb);
        }
    EXPECT_EQ(Pixel24(slot.data(), 172, 508, 10, 10), kFillRgb);  // the top half stayed the fill
    // A livery JAM has neither height.
    EXPECT_EQ(LoadPitCrewFile(*cs, BlockOf(slot), {}, 0, kHardware, 2, JamFile(0, false)), MessageId(str::FailedToImportJam));
}

TEST_F(PitCrew, ConversionsMapTheFillColourAndIndexZeroOntoEachOther) {
    Bytes software = Image(kSoftware), hardware = Image(kHardware), back = Image(kSoftware);
    FillPitCrew(software.data(), kSoftware);
    // Rows are stored from the bottom up, so the first bytes after the header belong to row 507.
    // This sets the pixel at x = 5, y = 507.
    software[PixelOffset(kDepth8) + 5] = 1;  // black
    ASSERT_TRUE(ConvertPitCrew(software.data(), kSoftware, hardware.data()));
    EXPECT_EQ(Pixel24(hardware.data(), 172, 508, 0, 507), kFillRgb);
    // Index 1 becomes true black, which stays distinct from the fill. The way back can therefore
    // return it to 1 and not to 0.
    EXPECT_EQ(Pixel24(hardware.data(), 172, 508, 5, 507), 0u);
    ASSERT_TRUE(ConvertPitCrew(hardware.data(), kHardware, back.data()));
    EXPECT_EQ(back, software);  // 0 stays 0: avoid-key off
    // The source stays as it was.
    EXPECT_EQ(Pixel8(software.data(), 172, 508, 0, 507), 0);
}

TEST_F(PitCrew, GeneratedFormsConvertAgainFromTheOtherForm) {
    cs->teams[4].pitCrewSource[kHardware] = S::GameFile;
    cs->teams[4].pitCrewSource[kSoftware] = S::Generated;
    Bytes software = Image(kSoftware);
    // No software path is set beforehand, so the load has to produce the picture from the hardware
    // form, and it records the temporary file it keeps.
    ASSERT_TRUE(LoadWithFallback(*cs, kPitCrewItem, BlockOf(software), {}, 4, kSoftware, true, nullptr));
    EXPECT_EQ(std::string(cs->teams[4].pitCrewPath[kSoftware]), temp + "\\Pjack040.tmp");
    Bytes hardware = Image(kHardware), expected = Image(kSoftware);
    // Builds the expected picture by hand with the two steps the load should amount to: import the
    // hardware pages, then convert them.
    ASSERT_TRUE(ImportPitCrewJams(*cs, BlockOf(hardware), {}, kPitCrewBoth, 4, kHardware, false));
    ASSERT_TRUE(ConvertPitCrew(hardware.data(), kHardware, expected.data()));
    EXPECT_EQ(software, expected);
}

TEST_F(PitCrew, SavingAHalfWritesThePageThePatchWouldWrite) {
    Bytes slot = Image(kSoftware);
    ASSERT_EQ(ImportPitCrew(*cs, BlockOf(slot), {}, 7, kSoftware, 0), kNoMessage);
    const std::string bmp = scratch.File("second.bmp");
    ASSERT_EQ(SavePitCrewFile(BlockOf(slot), 7, kSoftware, 2, bmp), kNoMessage);
    Bytes saved(ImageSize(256, 255, kDepth8)), built(saved.size());
    ASSERT_TRUE(LoadBitmapFile(bmp, saved.data(), 256, 255, kDepth8).ok());
    // Half 2 corresponds to page 1 here, since pages count from 0. Team 7's page is 255 rows high,
    // so the saved bitmap includes the repeated last row.
    ASSERT_TRUE(BuildPitCrewPage(slot.data(), 7, kSoftware, 1, built.data()));
    EXPECT_EQ(saved, built);
    // Option 0 saves the picture itself at 172 by 508, not a 256-wide page.
    ASSERT_EQ(SavePitCrewFile(BlockOf(slot), 7, kSoftware, 0, bmp), kNoMessage);
    Bytes whole = Image(kSoftware);
    ASSERT_TRUE(LoadBitmapFile(bmp, whole.data(), 172, 508, kDepth8).ok());
    EXPECT_EQ(whole, slot);
}

TEST_F(PitCrew, TemplatesAreBuiltFromTheGameAndKeptBesideTheProgram) {
    Bytes jack(ImageSize(172, 508, kDepth8));
    // The first call finds its material in the game and also writes the file whose existence is
    // checked next.
    ASSERT_TRUE(LoadPitJackTemplate(jack.data()));
    EXPECT_TRUE(FileExists(ProgramFilePath(str::PitJackDat)));
    // The order is reversed compared with the indexes: 49 supplies the top half and 48 the bottom
    // one.
    Bytes top = Page(49, 254, 1, kSoftware), bottom = Page(48, 254, 1, kSoftware);
    for (int y : {0, 77, 253})
        for (int x : {0, 90, 171}) {
            EXPECT_EQ(Pixel8(jack.data(), 172, 508, x, y), Pixel8(top.data(), 256, 254, x, y));
            EXPECT_EQ(Pixel8(jack.data(), 172, 508, x, 254 + y), Pixel8(bottom.data(), 256, 254, x, y));
        }
    Bytes colour(ImageSize(200, 189, kDepth8));
    ASSERT_TRUE(LoadPitColourTemplate(colour.data()));
    Bytes extr = Page(46, 189, 3, kSoftware);
    // Column 199 is the last one of the template, which takes the left 200 of the page's 256
    // columns.
    EXPECT_EQ(Pixel8(colour.data(), 200, 189, 199, 100), Pixel8(extr.data(), 256, 189, 199, 100));
    // Once kept, the file is used even without the game.
    CurrentGame() = GameInstall();
    Bytes again(jack.size());
    ASSERT_TRUE(LoadPitJackTemplate(again.data()));
    // The game was cleared before this load, so equal contents can only have come from the kept
    // file.
    EXPECT_EQ(again, jack);
}

TEST_F(PitCrew, CopyPaintsThePitJackTemplateWithTheTeamsColours) {
    std::uint8_t* colours = cs->teams[2].pitCrewColours;
    // Gives every band its own start, from 24 for band 3 to 120 for band 15. A pixel painted with
    // the wrong band's colour thus gives a different result. Bands 0 to 2 are below 48 and are not
    // painted.
    for (int k = 3; k < 16; ++k) colours[k] = static_cast<std::uint8_t>(8 * k);
    Bytes jack(ImageSize(172, 508, kDepth8));
    ASSERT_TRUE(LoadPitJackTemplate(jack.data()));
    Bytes slot = Image(kHardware);
    ASSERT_EQ(CopyPitCrewTemplate(*cs, BlockOf(slot), 2, kHardware), kNoMessage);
    EXPECT_EQ(cs->teams[2].pitCrewSource[kHardware], S::BitmapFile);
    EXPECT_EQ(std::string(cs->teams[2].pitCrewPath[kHardware]), temp + "\\Pjack021.tmp");
    // Counts the sampled pixels that were really repainted. Without the final check the test could
    // pass on a template with nothing to paint.
    int checked = 0;
    for (int y = 0; y < 508; y += 7)
        for (int x = 0; x < 172; x += 5) {
            int v = Pixel8(jack.data(), 172, 508, x, y);
            // The high part of the index picks the colour entry and the low part keeps the shade.
            // For example 53 is band 3, shade 5, and with colours[3] = 24 becomes 29.
            int painted = v >= 48 ? v % 16 + colours[v / 16] : v;
            const std::uint8_t* entry = GamePalette() + 4 * painted;
            std::uint32_t rgb = painted == 0 ? kFillRgb : (entry[2] << 16 | entry[1] << 8 | entry[0]);
            ASSERT_EQ(Pixel24(slot.data(), 172, 508, x, y), rgb) << x << "," << y;
            checked += v >= 48;
        }
    EXPECT_GT(checked, 0);
}

TEST(PitCrewEnabling, CopyAlwaysColoursWithTheGame) {
    TeamRecord team = {};
    PitCrewEnabling e = PitCrewEnablingFor(team, kSoftware, -101, false);
    EXPECT_TRUE(e.copyButton);
    // The conditions are joined with ||, so this fails if either one is enabled.
    EXPECT_FALSE(e.colourImportExport || e.page.importButton);
    team.pitCrewSource[kSoftware] = S::GameFile;
    e = PitCrewEnablingFor(team, kSoftware, 0, true);
    EXPECT_TRUE(e.colourImportExport && e.page.generateHardware && e.page.removeButton);
    EXPECT_FALSE(e.page.importButton || e.page.exportButton);
}

TEST(PitCrewTemplate, PaintingKeepsPixelsBelow48AndShiftsTheRest) {
    Bytes image(ImageSize(4, 1, kDepth8));
    InitImageHeader(image.data(), 4, 1, kDepth8);
    std::uint8_t* p = image.data() + PixelOffset(kDepth8);
    // Covers both sides of the limit: 47 is the last value left alone. 53 is band 3, shade 5,
    // giving 100 + 5 = 105; 255 is band 15, shade 15, giving 192 + 15 = 207, still within a byte.
    p[0] = 0, p[1] = 47, p[2] = 48 + 5, p[3] = 255;
    std::uint8_t colours[16] = {};
    colours[3] = 100;
    colours[15] = 192;
    PaintPitCrewTemplate(image.data(), 4, 1, colours);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 47);
    EXPECT_EQ(p[2], 105);
    EXPECT_EQ(p[3], 207);
}

TEST(PitCrewColours, ClickingTheSelectedAreaCyclesItsRamp) {
    std::uint8_t colours[16] = {};
    colours[11] = 1;
    int entry = 11;
    std::vector<int> seen;
    // The cycle has 21 stops, so this many clicks visit each one once and end at the starting
    // value 1.
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(ClickPitCrewTemplate(colours, entry, 11, false, false), TemplateClick::Changed);
        seen.push_back(colours[11]);
    }
    // The stops are 1, then multiples of 8 with gaps: 136 is followed by 168, and 176 by 192.
    const std::vector<int> expected = {8,  16,  24,  32,  40,  48,  56,  64,  72,  80, 88,
                                       96, 104, 112, 120, 128, 136, 168, 176, 192, 1};
    EXPECT_EQ(seen, expected);
    // Down: one below, then to a start.
    const int downs[][2] = {{1, 192}, {2, 192}, {8, 1}, {168, 136}, {150, 136}, {207, 192}, {0, 192}};
    // A value inside a ramp falls back to that ramp's start, as 207 does to 192. A value that is a
    // start goes to the one before, as 168 does to 136 across the gap. At the bottom it wraps
    // round to 192.
    for (const auto& d : downs) EXPECT_EQ(PreviousRampEntry(d[0]), d[1]) << d[0];
    EXPECT_EQ(NextRampEntry(0), 1);
    // 140 lies in the gap after 136, so the next start is 168. Past the last start, as with 200,
    // the cycle begins again at 1.
    EXPECT_EQ(NextRampEntry(140), 168);
    EXPECT_EQ(NextRampEntry(200), 1);
}

TEST(PitCrewColours, ClicksOnOtherAreasAndOnNothing) {
    std::uint8_t colours[16] = {};
    colours[4] = 48;
    colours[9] = 64;
    int entry = 4;
    // With both flags off, a click on an area that is not selected changes neither the selection
    // nor a colour.
    EXPECT_EQ(ClickPitCrewTemplate(colours, entry, 9, false, false), TemplateClick::Nothing);
    EXPECT_EQ(ClickPitCrewTemplate(colours, entry, -1, false, false), TemplateClick::Beep);
    EXPECT_EQ(ClickPitCrewTemplate(colours, entry, -1, true, false), TemplateClick::Zoom);
    EXPECT_EQ(ClickPitCrewTemplate(colours, entry, 9, true, true), TemplateClick::Selected);
    // Selecting an area only moves the entry. The colour changes on the next click, once the area
    // is already the selected one.
    EXPECT_EQ(entry, 9);
    EXPECT_EQ(colours[9], 64);
    EXPECT_EQ(ClickPitCrewTemplate(colours, entry, 9, true, true), TemplateClick::Changed);  // a single click
    // With the flags on, the cycle runs downwards, from 64 to 56; with both off, as in the
    // previous test, it runs upwards.
    EXPECT_EQ(colours[9], 56);
    EXPECT_EQ(colours[4], 48);
    // The grid takes cells 1-192.
    EXPECT_FALSE(ClickColourGrid(colours, 9, 0));
    EXPECT_FALSE(ClickColourGrid(colours, 9, 193));
    EXPECT_TRUE(ClickColourGrid(colours, 9, 192));
    EXPECT_EQ(colours[9], 192);
    // A chosen start marks 16 cells, itself and the 15 after it. 192 therefore marks up to 207,
    // even though cells above 192 cannot be chosen as a start.
    EXPECT_TRUE(ColourGridMarked(192, 207));
    EXPECT_FALSE(ColourGridMarked(192, 208));
    EXPECT_FALSE(ColourGridMarked(1, 0) || ColourGridMarked(1, 17));
    // The grid has 16 cells to a row, so cell 17 is row 17 / 16 = 1 and column 17 % 16 = 1. Cells
    // are 161 / 16 = 10 pixels wide, hence left = 10 + 10 = 20 and top = 20 + 10 = 30.
    CellRect c = ColourGridCell(10, 20, 161, 131, 17);  // row 1, column 1
    EXPECT_EQ(c.left, 20);
    EXPECT_EQ(c.right, 30);
    EXPECT_EQ(c.top, 30);
    EXPECT_EQ(c.bottom, 40);
}

TEST(PitCrewColours, TheTemplatePixelUnderTheCursorNamesTheArea) {
    Bytes templ(ImageSize(200, 189, kDepth8));
    InitImageHeader(templ.data(), 200, 189, kDepth8);
    std::uint8_t* p = templ.data() + PixelOffset(kDepth8);
    // Rows are stored from the bottom up, so buffer row 188 of 189 is the top one. The value is
    // 179, and 179 / 16 = 11 names the area; the shade 3 plays no part.
    p[200 * 188 + 100] = 16 * 11 + 3;  // top row, column 100: head
    p[200 * 0 + 199] = 40;             // bottom row, last column: no area
    // The cursor position is scaled down to the template: x = 200 of 400 becomes column 100 of
    // 200.
    EXPECT_EQ(TemplateAreaAt(templ.data(), 200, 0, 400, 378), 11);  // preview twice as large
    // The last preview pixel scales to column 199, row 188 from the top, which holds 40. Values
    // below 48 belong to no area.
    EXPECT_EQ(TemplateAreaAt(templ.data(), 399, 377, 400, 378), -1);
    EXPECT_EQ(TemplateAreaAt(templ.data(), 400, 0, 400, 378), -1);  // outside
    EXPECT_EQ(kPitCrewAreas[0].entry, 11);
    EXPECT_STREQ(PitCrewAreaText(12), "Fire extinguisher, sign and fuel hose.");
}

TEST_F(PitCrew, CodeMapsMarkTheDemoCrewsAndTheUpgradeKeepsEveryArea) {
    std::vector<Bytes> before;
    for (int i = 0; i < kPitCrewSharedCount; ++i) {
        const PitCrewSharedFile& f = kPitCrewSharedFiles[i];
        // Keeps the pages as they were before the upgrade, for the pixel by pixel comparison after
        // it.
        before.push_back(Page(kPitCrewSharedJam + i, f.height, f.count, kSoftware));
        char name[32];
        std::snprintf(name, sizeof name, "PitCrewCodeMap%d", 19000 + i);
        EmbeddedBlock map = EmbeddedData(name);
        // The map has one byte per pixel and no header, in the same row order as the page, so a
        // single index serves both.
        ASSERT_EQ(map.size, static_cast<std::size_t>(256) * f.height) << name;
        const std::uint8_t* pixels = before.back().data() + PixelOffset(kDepth8);
        for (std::size_t k = 0; k < map.size; ++k)
            ASSERT_EQ(map.data[k] != 0, pixels[k] >= 48) << name << " pixel " << k;
        EXPECT_TRUE(PitCrewFileNeedsUpgrade(i));
    }
    // Templates from before the upgrade are thrown away.
    Bytes jack(ImageSize(172, 508, kDepth8));
    ASSERT_TRUE(LoadPitJackTemplate(jack.data()));
    // The template was loaded just before so that its file exists; otherwise the check for its
    // removal would prove nothing.
    ASSERT_TRUE(UpgradePitCrewFiles());
    EXPECT_FALSE(FileExists(ProgramFilePath(str::PitJackDat)));
    for (int i = 0; i < kPitCrewSharedCount; ++i) {
        const PitCrewSharedFile& f = kPitCrewSharedFiles[i];
        EXPECT_FALSE(PitCrewFileNeedsUpgrade(i)) << i;
        Bytes after = Page(kPitCrewSharedJam + i, f.height, f.count, kSoftware);
        const std::uint8_t* a = after.data() + PixelOffset(kDepth8);
        const std::uint8_t* b = before[i].data() + PixelOffset(kDepth8);
        for (std::size_t k = 0; k < static_cast<std::size_t>(256) * f.height; ++k) {
            // The band, value / 16, decides which area a pixel belongs to when a template is
            // painted, so the upgrade may change only the shade within it.
            ASSERT_EQ(a[k] / 16, b[k] / 16) << i << " pixel " << k;
            // Pixels change exactly where the old value was 64 to 78 or 144 to 158, that is in
            // bands 4 and 9. The top shade of each, 79 and 159, stays as it was.
            ASSERT_EQ(a[k] == b[k], !(b[k] >= 64 && b[k] < 79) && !(b[k] >= 144 && b[k] < 159)) << i << " " << k;
        }
    }
}

TEST_F(PitCrew, AFileWithAValidTrailerIsNotUpgradedAgain) {
    ASSERT_TRUE(UpgradePitCrewFiles());
    const std::string path = JamFile(kPitCrewSharedJam + 6, false);
    const Bytes upgraded = test::ReadAll(path);
    ASSERT_TRUE(UpgradePitCrewFiles());
    // Compares the raw file bytes, so a second pass that merely shifted the shades again would be
    // caught.
    EXPECT_EQ(test::ReadAll(path), upgraded);
    // Without its trailer the file is eligible again.
    test::WriteAll(path, Bytes(upgraded.begin(), upgraded.end() - 4));
    // The trailer is the last four bytes of the file, and the pixel data before it is unchanged.
    // Eligibility therefore depends on the trailer, file by file, and file 5 keeps its own.
    EXPECT_TRUE(PitCrewFileNeedsUpgrade(6));
    EXPECT_FALSE(PitCrewFileNeedsUpgrade(5));
    // A missing file needs nothing; a broken one fails but does not stop the rest.
    DeleteFile(JamFile(kPitCrewSharedJam + 0, false));
    EXPECT_FALSE(PitCrewFileNeedsUpgrade(0));
    test::WriteAll(JamFile(kPitCrewSharedJam + 1, false), Bytes(64, 1));
    // The result is false because of file 1, whose 64 bytes of 1 are no valid JAM.
    EXPECT_FALSE(UpgradePitCrewFiles());
    // File 6 lost its trailer above and comes after the broken file 1. That it no longer needs an
    // upgrade shows that the pass went on beyond the failure.
    EXPECT_FALSE(PitCrewFileNeedsUpgrade(6));
}

}  // namespace
}  // namespace vk
