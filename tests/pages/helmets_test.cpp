// The helmets page's operations on the demo game: the two JAM parts of the
// sheets, one helmet cut and pasted, exports that change one cell, the
// sheet loads by size and height, whole-sheet generation and the geometry.
#include <gtest/gtest.h>

#include <cstring>

#include "demo_page_fixture.h"
#include "game/game_folder.h"
#include "imaging/image.h"
#include "imaging/jam.h"
#include "pages/helmets.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using test::Bytes;
using test::Pixel24;
using test::Pixel8;

// The key colour as Pixel24 returns it. It is the background of a new hardware sheet, where the
// software sheet has palette index 0.
constexpr std::uint32_t kKeyRgb = 0x3F6767;

// A helmet sheet is 256 × 330 and is kept in the game as two JAM files: rows 0 to 179 in the first
// part and rows 180 to 329 in the second. The helpers read either the car set's sheet or one part
// straight from the game, so tests can compare the two.
class Helmets : public test::DemoPageTest {
protected:
    // Returns a copy, so a sheet kept as "before" does not change with the car set.
    Bytes Sheet(int form) const {
        const std::uint8_t* s = HelmetSheet(*cs, form);
        return Bytes(s, s + HelmetSheetSize(form));
    }
    // Bypasses the car set and reads one part from the game folder, with the height, count and
    // name index taken from the part table. The form doubles as a condition: nonzero means the
    // 24-bit hardware form.
    Bytes Page(int part, int form) {
        const HelmetPart& p = kHelmetParts[part];
        Bytes page(ImageSize(256, p.height, form ? kDepth24 : kDepth8));
        Bytes scratch(JamScratchSize(p.height, p.count));
        EXPECT_TRUE(ImportJam(GameFolder(), page.data(), scratch.data(), scratch.size(), "", p.height, p.count,
                              p.nameIndex, form == kHardware, false));
        return page;
    }
    // The height must be that of the image passed in, 330 for a sheet and 180 or 150 for a part,
    // since it decides where the top row is stored. The result is a palette index or an RGB value,
    // so only pixels of the same form compare.
    static std::uint32_t At(const Bytes& image, int form, int height, int x, int y) {
        return form ? Pixel24(image.data(), 256, height, x, y) : Pixel8(image.data(), 256, height, x, y);
    }
    std::string PartFile(int part, bool hardware) { return NativePath(JamPath(game, 11 + part, hardware)); }
};

// The last argument of ImportHelmetSheet selects the parts: 0 takes both, 1 the first and 2 the
// second. Row y of the second file must land at sheet row 180 + y, and the sampled rows include
// the first and last of each part to catch a shift by one.
TEST_F(Helmets, ImportingBothPartsStacksTheTwoFiles) {
    for (int form : {kSoftware, kHardware}) {
        ASSERT_EQ(ImportHelmetSheet(*cs, form, 0), kNoMessage);
        EXPECT_EQ(cs->helmetPresent[form], 1);
        Bytes sheet = Sheet(form), d = Page(0, form), e = Page(1, form);
        for (int x : {0, 100, 255}) {
            for (int y : {0, 90, 179}) EXPECT_EQ(At(sheet, form, 330, x, y), At(d, form, 180, x, y));
            for (int y : {0, 75, 149}) EXPECT_EQ(At(sheet, form, 330, x, 180 + y), At(e, form, 150, x, y));
        }
    }
}

TEST_F(Helmets, ImportingOnlyTheSecondPartKeepsOrFillsTheFirst) {
    // Into a missing sheet: rows 0-179 stay the key colour.
    ASSERT_EQ(ImportHelmetSheet(*cs, kHardware, 2), kNoMessage);
    Bytes sheet = Sheet(kHardware);
    for (int y : {0, 179})
        for (int x : {0, 255}) EXPECT_EQ(Pixel24(sheet.data(), 256, 330, x, y), kKeyRgb);
    // Sheet row 200 is row 20 of the second part.
    EXPECT_EQ(At(sheet, kHardware, 330, 60, 200), At(Page(1, kHardware), kHardware, 150, 60, 20));

    // Into an existing sheet: slots 0-11 are kept.
    std::memset(HelmetSheet(*cs, kHardware) + PixelOffset(kDepth24), 0x11, HelmetSheetSize(kHardware) - 40);
    ASSERT_EQ(ImportHelmetSheet(*cs, kHardware, 2), kNoMessage);
    sheet = Sheet(kHardware);
    EXPECT_EQ(Pixel24(sheet.data(), 256, 330, 10, 10), 0x111111u);
    // Row 179 is the last one of the first part, so this catches an import that starts one row too
    // early.
    EXPECT_EQ(Pixel24(sheet.data(), 256, 330, 10, 179), 0x111111u);
    EXPECT_EQ(At(sheet, kHardware, 330, 60, 200), At(Page(1, kHardware), kHardware, 150, 60, 20));
}

// Importing both parts is all or nothing. The first file is still readable when the second is
// missing, yet the sheet must not take even the first one's pixels.
TEST_F(Helmets, AFailedPartLeavesTheSheetAsItWas) {
    ASSERT_EQ(ImportHelmetSheet(*cs, kSoftware, 1), kNoMessage);
    const Bytes before = Sheet(kSoftware);
    DeleteFile(PartFile(1, false));
    EXPECT_EQ(ImportHelmetSheet(*cs, kSoftware, 0), MessageId(str::FailedToImportJam));
    EXPECT_EQ(Sheet(kSoftware), before);
    // Nothing changes for a sheet that was not there either.
    EXPECT_EQ(ImportHelmet(*cs, kHardware, 20), kNoMessage);  // the hardware file is still there
    DeleteFile(PartFile(1, true));
    // The successful import above created the sheet, so it is put back to the missing state by
    // hand. The failed import must then leave every byte zero, with no header or key colour
    // behind.
    std::memset(HelmetSheet(*cs, kHardware), 0, HelmetSheetSize(kHardware));
    cs->helmetPresent[kHardware] = 0;
    EXPECT_EQ(ImportHelmet(*cs, kHardware, 20), MessageId(str::FailedToImportJam));
    EXPECT_EQ(cs->helmetPresent[kHardware], 0);
    EXPECT_EQ(Sheet(kHardware), Bytes(HelmetSheetSize(kHardware), 0));
}

// Each pixel is given the number of the slot it belongs to, 2 × (y / 30) + x / 128. Pixel (128,
// 60) gets 2 × 2 + 1 = 5, so a cut cell should hold its own slot number from corner to corner.
TEST_F(Helmets, CellsLieInTwoColumnsOfElevenRows) {
    Bytes sheet(HelmetSheetSize(kSoftware));
    InitImageHeader(sheet.data(), 256, 330, kDepth8);
    for (int y = 0; y < 330; ++y)
        for (int x = 0; x < 256; ++x)
            sheet[PixelOffset(kDepth8) + 256 * (329 - y) + x] = static_cast<std::uint8_t>(2 * (y / 30) + x / 128);
    Bytes cell(ImageSize(128, 30, kDepth8));
    for (int slot : {0, 5, 13, 21}) {
        ASSERT_TRUE(CutHelmet(sheet.data(), kSoftware, slot, cell.data()));
        EXPECT_EQ(Pixel8(cell.data(), 128, 30, 0, 0), slot);
        EXPECT_EQ(Pixel8(cell.data(), 128, 30, 127, 29), slot);
    }
    FillImage(cell.data(), 128, 30, 0, 200, kDepth8);
    ASSERT_TRUE(PasteHelmet(cell.data(), kSoftware, 5, sheet.data()));
    // Slot 5 covers columns 128 to 255 and rows 60 to 89. These two checks are its opposite
    // corners, and the next two are pixels just outside it.
    EXPECT_EQ(Pixel8(sheet.data(), 256, 330, 128, 60), 200);
    EXPECT_EQ(Pixel8(sheet.data(), 256, 330, 255, 89), 200);
    EXPECT_EQ(Pixel8(sheet.data(), 256, 330, 127, 60), 4);   // slot 4 beside it
    EXPECT_EQ(Pixel8(sheet.data(), 256, 330, 128, 90), 7);   // slot 7 below it
    // Slots run from 0 to 21, and 22 is refused.
    EXPECT_FALSE(CutHelmet(sheet.data(), kSoftware, 22, cell.data()));
    // The first part's 180 rows hold six rows of two cells, so slot 11 is its last and slot 12
    // starts the second part.
    EXPECT_EQ(HelmetPartOf(11), kHelmetPartD);
    EXPECT_EQ(HelmetPartOf(12), kHelmetPartE);
}

// The sheet is filled with index 3 so that it differs from the game everywhere. After the export
// only the 77s of slot 13 may appear in the game's page. A stray 3 would mean that other helmets
// of the car set were written too.
TEST_F(Helmets, ExportingSlot13ChangesOnlyItsCellInTheGameFile) {
    ASSERT_EQ(ImportHelmetSheet(*cs, kSoftware, 0), kNoMessage);
    const Bytes dBefore = test::ReadAll(PartFile(0, false));
    const Bytes before = Page(1, kSoftware);
    // The car set's other helmets differ from the game's, slot 13 is new.
    std::memset(HelmetSheet(*cs, kSoftware) + PixelOffset(kDepth8), 3, 256 * 330);
    Bytes cell(ImageSize(128, 30, kDepth8));
    FillImage(cell.data(), 128, 30, 0, 77, kDepth8);
    PasteHelmet(cell.data(), kSoftware, 13, HelmetSheet(*cs, kSoftware));
    ASSERT_EQ(ExportHelmet(*cs, kSoftware, 13), kNoMessage);
    const Bytes after = Page(1, kSoftware);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 256; ++x) {
            const bool inCell = x >= 128 && y < 30;  // slot 13: row 0 of the second part, right column
            ASSERT_EQ(Pixel8(after.data(), 256, 150, x, y), inCell ? 77 : Pixel8(before.data(), 256, 150, x, y))
                << x << "," << y;
        }
    // Slot 13 lies in the second part, so the first part's file must stay identical byte for byte.
    EXPECT_EQ(test::ReadAll(PartFile(0, false)), dBefore);
}

TEST_F(Helmets, AHelmetBitmapGoesIntoTheSelectedSlot) {
    Bytes cell(ImageSize(128, 30, kDepth24));
    // FillImage takes the colour with red in the low byte, so 0x0000FF here reads back as 0xFF0000
    // through Pixel24.
    FillImage(cell.data(), 128, 30, 0x0000FF, 0, kDepth24);  // red
    const std::string bmp = scratch.File("helmet.bmp");
    ASSERT_TRUE(SaveBitmapFile(bmp, cell.data(), 128, 30).ok());
    ASSERT_EQ(LoadHelmetFile(*cs, kHardware, 2, bmp), kNoMessage);
    EXPECT_EQ(cs->helmetPresent[kHardware], 1);
    Bytes sheet = Sheet(kHardware);
    // Slot 2 is the left cell of the second row, so it starts at (0, 30). The cell to its right is
    // untouched background.
    EXPECT_EQ(Pixel24(sheet.data(), 256, 330, 0, 30), 0xFF0000u);
    EXPECT_EQ(Pixel24(sheet.data(), 256, 330, 128, 30), kKeyRgb);  // a new sheet starts as the key colour
    const std::string out = scratch.File("out.bmp");
    ASSERT_EQ(SaveHelmetFile(*cs, kHardware, 2, out), kNoMessage);
    // Loading and saving the same slot loses nothing: the two files are identical.
    EXPECT_EQ(test::ReadAll(out), test::ReadAll(bmp));
    EXPECT_EQ(LoadHelmetFile(*cs, kHardware, 2, scratch.File("none.bmp")), MessageId(str::CouldntLoadBitmap));
}

TEST_F(Helmets, SheetBitmapsAreTakenWholeOrByPartHeight) {
    ASSERT_EQ(ImportHelmetSheet(*cs, kSoftware, 0), kNoMessage);
    const Bytes before = Sheet(kSoftware);
    // One buffer serves both bitmaps, so it is sized for the taller one.
    Bytes part(ImageSize(256, 200, kDepth8));
    FillImage(part.data(), 256, 180, 0, 33, kDepth8);
    const std::string d = scratch.File("d.bmp"), odd = scratch.File("odd.bmp");
    ASSERT_TRUE(SaveBitmapFile(d, part.data(), 256, 180).ok());
    FillImage(part.data(), 256, 200, 0, 34, kDepth8);
    ASSERT_TRUE(SaveBitmapFile(odd, part.data(), 256, 200).ok());
    // 200 rows is neither the whole sheet nor the first part, so the file is refused and the sheet
    // stays as it was.
    EXPECT_EQ(LoadHelmetSheetFile(*cs, kSoftware, odd), MessageId(str::CouldntLoadBitmap));
    EXPECT_EQ(Sheet(kSoftware), before);
    // A height of 180 identifies the first part. Only rows 0 to 179 are replaced, and the rows
    // from 180 on keep the imported pixels.
    ASSERT_EQ(LoadHelmetSheetFile(*cs, kSoftware, d), kNoMessage);
    Bytes sheet = Sheet(kSoftware);
    EXPECT_EQ(Pixel8(sheet.data(), 256, 330, 0, 0), 33);
    EXPECT_EQ(Pixel8(sheet.data(), 256, 330, 255, 179), 33);
    for (int y : {180, 250, 329}) EXPECT_EQ(Pixel8(sheet.data(), 256, 330, 40, y), Pixel8(before.data(), 256, 330, 40, y));
    // Saving the first part writes those rows back as a 256 × 180 bitmap.
    const std::string saved = scratch.File("saved.bmp");
    ASSERT_EQ(SaveHelmetSheetFile(*cs, kSoftware, 1, saved), kNoMessage);
    EXPECT_EQ(test::ReadAll(saved), test::ReadAll(d));
}

// A JAM's height decides where it goes: this one has 150 rows, so it fills sheet rows 180 to 329.
// It is a hardware page loaded into the software form, so its colours must equal a direct
// reduction to the game palette.
TEST_F(Helmets, SheetJamsAreFoundByHeightAndConvertedWithTheKeyKept) {
    // The hardware HELMETSE.JAM into the software form.
    ASSERT_EQ(LoadHelmetSheetFile(*cs, kSoftware, PartFile(1, true)), kNoMessage);
    Bytes sheet = Sheet(kSoftware), page = Page(1, kHardware), reduced(ImageSize(256, 150, kDepth8));
    ASSERT_TRUE(ReduceToGamePalette(page.data(), reduced.data(), 256, 150, false));
    // No software sheet existed before the load, so the rows the JAM does not cover get index 0.
    EXPECT_EQ(Pixel8(sheet.data(), 256, 330, 0, 0), 0);  // the rest: key colour
    for (int y : {0, 70, 149})
        for (int x : {0, 64, 200})
            EXPECT_EQ(Pixel8(sheet.data(), 256, 330, x, 180 + y), Pixel8(reduced.data(), 256, 150, x, y));
    // A JAM of neither height.
    EXPECT_EQ(LoadHelmetSheetFile(*cs, kSoftware, NativePath(JamPath(game, 0, false))), MessageId(str::FailedToImportJam));
}

// The argument of GenerateHelmetSheet is the form to start from, not the one to make. The key
// colour and index 0 must turn into each other in both directions, or the background would become
// part of the picture.
TEST_F(Helmets, GeneratingSoftwareKeepsTheKeyBackgroundAsIndex0) {
    // A new hardware sheet: the key colour around one helmet.
    Bytes cell(ImageSize(128, 30, kDepth24));
    FillImage(cell.data(), 128, 30, 0x00FF00, 0, kDepth24);
    const std::string bmp = scratch.File("helmet.bmp");
    ASSERT_TRUE(SaveBitmapFile(bmp, cell.data(), 128, 30).ok());
    ASSERT_EQ(LoadHelmetFile(*cs, kHardware, 0, bmp), kNoMessage);
    ASSERT_EQ(GenerateHelmetSheet(*cs, kHardware), kNoMessage);
    EXPECT_EQ(cs->helmetPresent[kSoftware], 1);
    // Pixel (200, 100) lies in slot 7, which was never loaded, so it is background. Pixel (10, 10)
    // is inside the green helmet of slot 0 and must not be index 0.
    EXPECT_EQ(Pixel8(HelmetSheet(*cs, kSoftware), 256, 330, 200, 100), 0);
    EXPECT_NE(Pixel8(HelmetSheet(*cs, kSoftware), 256, 330, 10, 10), 0);
    // The other way round needs a sheet to start from.
    RemoveHelmetSheet(*cs, kHardware);
    EXPECT_EQ(cs->helmetPresent[kHardware], 0);
    EXPECT_EQ(GenerateHelmetSheet(*cs, kHardware), MessageId(str::FailedToGenerateBitmap));
    // The software sheet made above now serves as the source, and its index 0 background comes
    // back as the key colour.
    ASSERT_EQ(GenerateHelmetSheet(*cs, kSoftware), kNoMessage);
    EXPECT_EQ(Pixel24(HelmetSheet(*cs, kHardware), 256, 330, 200, 100), kKeyRgb);
}

// Hardware is shown when neither sheet is present, and software when it is the only one there.
TEST_F(Helmets, EnablingAndTheFormShown) {
    EXPECT_EQ(ChooseHelmetForm(*cs), kHardware);
    PageEnabling e = HelmetEnablingFor(*cs, kHardware, 1, false);
    EXPECT_TRUE(e.noImageLabel);
    EXPECT_TRUE(e.importButton);
    EXPECT_FALSE(e.exportButton || e.saveAsButton || e.removeButton || e.generateSoftware || e.generateHardware);
    cs->helmetPresent[kSoftware] = 1;
    EXPECT_EQ(ChooseHelmetForm(*cs), kSoftware);
    // With −101 in place of 1, the buttons that work on the game are off. Saving, removing and
    // generating stay on, as they need only the sheet in the car set.
    e = HelmetEnablingFor(*cs, kSoftware, -101, false);
    EXPECT_TRUE(e.unableLabel);
    EXPECT_FALSE(e.importButton || e.exportButton);
    EXPECT_TRUE(e.saveAsButton && e.removeButton && e.generateHardware);
    EXPECT_FALSE(e.generateSoftware);
}

TEST(HelmetSlotAt, TwoColumnsOfElevenRows) {
    // A 256 × 330 preview at (10, 20): the right half of the third row is slot 5.
    EXPECT_EQ(HelmetSlotAt(10 + 200, 20 + 70, 10, 20, 256, 330), 5);
    // Offset 128 still counts as the left column here, although in the sheet itself column 128 is
    // the first of the right-hand cell.
    EXPECT_EQ(HelmetSlotAt(10 + 128, 20 + 70, 10, 20, 256, 330), 4);  // exactly half is still the left
    EXPECT_EQ(HelmetSlotAt(10, 20, 10, 20, 256, 330), 0);
    // The last pixel is at offset (255, 329), which gives row 10 and the right column, so slot 21.
    // One pixel left of the preview gives −1.
    EXPECT_EQ(HelmetSlotAt(265, 349, 10, 20, 256, 330), 21);
    EXPECT_EQ(HelmetSlotAt(9, 20, 10, 20, 256, 330), -1);
}

// Two slots belong to each team, so slots 6 and 7 are the first and second driver of team index 3.
// The arrow follows the column: left-hand captions end with one pointing right, and right-hand
// captions begin with one pointing left. Slot 22 has no driver and gives an empty caption.
TEST_F(Helmets, SlotButtonsAreCaptionedWithTheirDriversPointingAtTheSheet) {
    CopyField(cs->teams[3].driver[0].name, "Ann Lee");
    CopyField(cs->teams[3].driver[1].name, "Bo Kim");
    EXPECT_EQ(HelmetSlotCaption(*cs, 6), "Ann Lee >");
    EXPECT_EQ(HelmetSlotCaption(*cs, 7), "< Bo Kim");
    EXPECT_EQ(HelmetSlotCaption(*cs, 22), "");
}

}  // namespace
}  // namespace vk
