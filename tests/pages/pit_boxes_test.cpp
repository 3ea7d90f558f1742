// The pit boxes page's rules: the band of a team, the band exchange, the
// bands following an order change, the drag reorder of the list, the band
// Load into an empty form, and the sheet's load and generation.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "carset/carset.h"
#include "demo/demo_game.h"
#include "game/game_folder.h"
#include "game/team_tables.h"
#include "imaging/image.h"
#include "pages/pit_boxes.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "support/test_files.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A software sheet whose band b is filled with index 100 + b.
Bytes BandedSheet() {
    // Rows are stored bottom-up, so top row r lies at stored row 175 - r. At 8 bits a row is 256
    // bytes and needs no padding. Row 40, for example, belongs to band 2, gets the value 102 and
    // is written at stored row 135.
    Bytes sheet(kPitBoxSoftwareSize);
    InitImageHeader(sheet.data(), kPitBoxWidth, kPitBoxHeight, kDepth8);
    for (int row = 0; row < kPitBoxHeight; ++row) {  // row from the top
        std::uint8_t* p = sheet.data() + PixelOffset(kDepth8) + 256 * (kPitBoxHeight - 1 - row);
        std::memset(p, 100 + row / 16, 256);
    }
    return sheet;
}

// The band value at top row 16 b + 8, read as the page shows it.
int BandValue(const Bytes& sheet, int band) {
    // Band 10 is read at top row 168, which is stored row 7. The middle row is taken so that a
    // shift by a few rows does not hit a neighbouring band; any column would do, as BandedSheet
    // fills whole rows.
    return sheet[PixelOffset(kDepth8) + 256 * (kPitBoxHeight - 1 - (16 * band + 8)) + 17];
}

// Fixture with an empty car set and a temp folder of its own, because order changes, exchanges and
// band loads write their sheets to PitBoxTempPath.
class PitBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        SetTempFolder(temp_.path());
        carSet_ = AllocateCarSet();
        ResetCarSet(*carSet_);
    }
    // The temp folder setting is shared by the whole process and must not keep naming a scratch
    // folder that goes away with the fixture.
    void TearDown() override { SetTempFolder(""); }
    test::ScratchFolder temp_;
    std::unique_ptr<CarSet> carSet_;
};

TEST_F(PitBoxes, WithTheDefaultOrderTeamZeroUsesBandTenAndTeamSevenBandZero) {
    // A team's band is found in two steps: its position in the order, then the band of that
    // position. By default team t stands at position t, so team 0 gets the band of position 0,
    // which is 10.
    EXPECT_EQ(TeamBand(*carSet_, 0), 10);
    EXPECT_EQ(TeamBand(*carSet_, 7), 0);
    EXPECT_EQ(TeamBand(*carSet_, 1), 2);
    EXPECT_EQ(BandOfPosition(11), -1);
    // Counts how often each band is used. Exactly once each means no two teams share a band, which
    // moving bands by position relies on: with a shared band, one team's picture would be lost.
    int seen[kPitBoxBands] = {};
    for (int p = 0; p < kPitBoxBands; ++p) ++seen[BandOfPosition(p)];
    for (int b = 0; b < kPitBoxBands; ++b) EXPECT_EQ(seen[b], 1) << b;
}

TEST_F(PitBoxes, DraggingTeamThreeToTheTopMovesTeamsZeroToTwoDownWithTheirBands) {
    // Indexed by position and holding teams, the opposite of the positions array below, which is
    // indexed by team.
    int list[kTeamCount];
    TeamsInPitOrder(*carSet_, list);
    EXPECT_EQ(DragReorder(list, kTeamCount, 3, 0), 0);
    const int expected[kTeamCount] = {3, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10};
    std::int16_t positions[kTeamCount];
    for (int i = 0; i < kTeamCount; ++i) {
        EXPECT_EQ(list[i], expected[i]) << i;
        // Turns the list round into the form ApplyPitBoxOrder takes: list[0] = 3 gives
        // positions[3] = 0, and list[1] = 0 gives positions[0] = 1.
        positions[list[i]] = static_cast<std::int16_t>(i);
    }
    Bytes sheet = BandedSheet();
    // The shown form starts as CarSetFile and the hidden one as Generated with a path, so that the
    // changes to both are visible further down.
    carSet_->pitBoxes[kSoftware].source = ImageSource::CarSetFile;
    carSet_->pitBoxes[kHardware].source = ImageSource::Generated;
    CopyField(carSet_->pitBoxes[kHardware].path, "old.tmp");
    ASSERT_TRUE(ApplyPitBoxOrder(*carSet_, kSoftware, sheet.data(), positions));
    for (int t = 0; t < kTeamCount; ++t) {
        // Each team's band now holds what its old band held.
        int oldBand = kPitBoxJamOrder[t];
        // TeamBand already goes by the new positions here. Team 3 now stands at position 0 and so
        // uses band 10, which must hold the value of the band it had at position 3.
        EXPECT_EQ(BandValue(sheet, TeamBand(*carSet_, t)), 100 + oldBand) << t;
    }
    EXPECT_EQ(carSet_->teams[3].pitBoxPosition, 0);
    EXPECT_EQ(carSet_->teams[0].pitBoxPosition, 1);
    // The moved sheet no longer matches the one in the car set file, so the form now names the
    // temp file that holds it.
    EXPECT_EQ(carSet_->pitBoxes[kSoftware].source, ImageSource::BitmapFile);
    EXPECT_EQ(std::string(carSet_->pitBoxes[kSoftware].path), PitBoxTempPath(kSoftware));
    EXPECT_EQ(carSet_->pitBoxes[kHardware].path[0], 0);  // converted again when needed
    EXPECT_EQ(carSet_->changed, 1);
    Bytes saved(kPitBoxSoftwareSize);
    ASSERT_TRUE(LoadBitmapFile(PitBoxTempPath(kSoftware), saved.data(), 256, 176, kDepth8).ok());
    // Compares header and palette as well as the pixels: the file and the sheet in memory must not
    // drift apart.
    EXPECT_EQ(saved, sheet);
}

// The hidden form keeps its own sheet: its bands move with the order too,
// so that both forms give every team the same pit box.
TEST_F(PitBoxes, AnOrderChangeMovesTheBandsOfAHiddenFormWithItsOwnSheet) {
    // Only the blue byte, the first of each pixel, is set. The values run from 5 for band 0 to 105
    // for band 10, so each band can be told from the others and from the zeros of an unwritten
    // buffer.
    Bytes hardware(kPitBoxHardwareSize);
    InitImageHeader(hardware.data(), kPitBoxWidth, kPitBoxHeight, kDepth24);
    const int stride = ImageStride(kPitBoxWidth, kDepth24);
    for (int row = 0; row < kPitBoxHeight; ++row)  // band b: blue 10 b + 5
        for (int x = 0; x < kPitBoxWidth; ++x)
            hardware[PixelOffset(kDepth24) + stride * (kPitBoxHeight - 1 - row) + 3 * x] =
                static_cast<std::uint8_t>(10 * (row / 16) + 5);
    const std::string own = temp_.path() + "/own.bmp";
    ASSERT_TRUE(SaveBitmapFile(own, hardware.data(), kPitBoxWidth, kPitBoxHeight).ok());
    // As a BitmapFile this form cannot simply be converted again from the software sheet. Its file
    // has to be read, its bands moved and the result saved.
    carSet_->pitBoxes[kHardware].source = ImageSource::BitmapFile;
    CopyField(carSet_->pitBoxes[kHardware].path, own.c_str());
    Bytes software = BandedSheet();
    carSet_->pitBoxes[kSoftware].source = ImageSource::BitmapFile;

    // Indexed by team: team 3 goes to position 0 and teams 0 to 2 each move down one, the same
    // move as in the drag test.
    const std::int16_t positions[kTeamCount] = {1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_TRUE(ApplyPitBoxOrder(*carSet_, kSoftware, software.data(), positions));
    // The state stays BitmapFile but the path now leads to the temp file instead of own.bmp.
    EXPECT_EQ(std::string(carSet_->pitBoxes[kHardware].path), PitBoxTempPath(kHardware));
    EXPECT_EQ(carSet_->pitBoxes[kHardware].source, ImageSource::BitmapFile);
    Bytes moved(kPitBoxHardwareSize);
    ASSERT_TRUE(LoadBitmapFile(PitBoxTempPath(kHardware), moved.data(), 256, 176, kDepth24).ok());
    for (int t = 0; t < kTeamCount; ++t) {
        const int band = TeamBand(*carSet_, t);
        const int row = 16 * band + 8;
        // Reads the blue byte of column 0 in the band's middle row. Both forms must agree on which
        // old band each team brought along.
        EXPECT_EQ(moved[PixelOffset(kDepth24) + stride * (kPitBoxHeight - 1 - row)], 10 * kPitBoxJamOrder[t] + 5) << t;
        EXPECT_EQ(BandValue(software, band), 100 + kPitBoxJamOrder[t]) << t;
    }
}

TEST_F(PitBoxes, AHiddenSheetThatCannotBeReadLeavesTheOrderAndTheShownSheetAlone) {
    carSet_->pitBoxes[kHardware].source = ImageSource::BitmapFile;
    CopyField(carSet_->pitBoxes[kHardware].path, (temp_.path() + "/missing.bmp").c_str());
    Bytes software = BandedSheet();
    const Bytes before = software;
    carSet_->pitBoxes[kSoftware].source = ImageSource::BitmapFile;
    const std::int16_t positions[kTeamCount] = {1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10};
    // The hidden sheet has to be read before anything is altered. If the shown bands moved first,
    // a failure here would leave the two forms with different orders.
    EXPECT_FALSE(ApplyPitBoxOrder(*carSet_, kSoftware, software.data(), positions));
    EXPECT_EQ(software, before);
    EXPECT_EQ(carSet_->teams[3].pitBoxPosition, 3);
    EXPECT_EQ(carSet_->changed, 0);
}

TEST_F(PitBoxes, WithoutASheetOnlyThePositionsChange) {
    std::int16_t positions[kTeamCount] = {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // A null sheet is allowed and means the shown form has no image. Teams 0 and 1 swap positions,
    // and no sheet is made or saved for them.
    ASSERT_TRUE(ApplyPitBoxOrder(*carSet_, kSoftware, nullptr, positions));
    EXPECT_EQ(carSet_->teams[0].pitBoxPosition, 1);
    EXPECT_EQ(carSet_->pitBoxes[kSoftware].source, ImageSource::None);
    EXPECT_FALSE(FileExists(PitBoxTempPath(kSoftware)));
}

TEST(PitBoxRules, DragReorderMovesOneItem) {
    // The target is a boundary between items, 0 to 5 for five items, counted before the pressed
    // item is taken out; at is the index where it ends up. Pressing 1 with target 3 therefore
    // lands at 2, since the removal moves the later boundaries up by one.
    struct Case {
        int pressed, target;
        int expected[5];
        int at;
    } cases[] = {
        {0, 5, {1, 2, 3, 4, 0}, 4},  // to the end: one less, as it lay above
        {4, 0, {4, 0, 1, 2, 3}, 0},
        {1, 3, {0, 2, 1, 3, 4}, 2},
        {2, 2, {0, 1, 2, 3, 4}, 2},  // onto itself
        {2, 3, {0, 1, 2, 3, 4}, 2},  // just below itself: no move
    };
    for (const Case& c : cases) {
        // Built anew for each case, because DragReorder changes the list in place.
        int list[5] = {0, 1, 2, 3, 4};
        EXPECT_EQ(DragReorder(list, 5, c.pressed, c.target), c.at) << c.pressed << "->" << c.target;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(list[i], c.expected[i]) << c.pressed << "->" << c.target;
    }
}

TEST(PitBoxRules, TheBandUnderTheCursor) {
    // The arguments are the cursor, the top of the sheet and its height. With 176 rows a band is
    // 16 high: 185 - 10 = 175 lies in band 10, while 186 is already one past the bottom edge.
    EXPECT_EQ(BandAtY(10, 10, 176), 0);
    EXPECT_EQ(BandAtY(185, 10, 176), 10);
    EXPECT_EQ(BandAtY(186, 10, 176), -1);
    EXPECT_EQ(BandAtY(26, 10, 176), 1);
}

TEST_F(PitBoxes, ExchangingTheTeamsOwnBandChangesNothing) {
    Bytes sheet = BandedSheet(), before = sheet;
    carSet_->pitBoxes[kSoftware].source = ImageSource::CarSetFile;
    // Team 0 already uses band 10. The false result tells the caller that nothing moved, and the
    // car set is not marked as changed.
    EXPECT_FALSE(ExchangeBands(*carSet_, kSoftware, sheet.data(), 0, 10));
    EXPECT_EQ(sheet, before);
    EXPECT_EQ(carSet_->changed, 0);
    // A true exchange: bands 10 and 4 swap their contents, and the others, such as band 3, stay
    // where they are.
    ASSERT_TRUE(ExchangeBands(*carSet_, kSoftware, sheet.data(), 0, 4));
    EXPECT_EQ(BandValue(sheet, 10), 104);
    EXPECT_EQ(BandValue(sheet, 4), 110);
    EXPECT_EQ(BandValue(sheet, 3), 103);
    EXPECT_EQ(carSet_->pitBoxes[kSoftware].source, ImageSource::BitmapFile);
}

TEST_F(PitBoxes, ABandLoadedIntoAFormWithoutASheetMakesAKeyColourSheet) {
    Bytes band(ImageSize(256, 16, kDepth24));
    FillImage(band.data(), 256, 16, 0x123456, 0, kDepth24);
    ASSERT_TRUE(SaveBitmapFile(temp_.File("band.bmp"), band.data(), 256, 16).ok());
    // The null sheet stands for a form without an image. The load makes a whole sheet first, then
    // puts the band in the place of team 7.
    ASSERT_EQ(LoadBandFile(*carSet_, kHardware, nullptr, 7, temp_.File("band.bmp")), kNoMessage);
    EXPECT_EQ(carSet_->pitBoxes[kHardware].source, ImageSource::BitmapFile);
    Bytes sheet(kPitBoxHardwareSize);
    ASSERT_TRUE(LoadBitmapFile(carSet_->pitBoxes[kHardware].path, sheet.data(), 256, 176, kDepth24).ok());
    for (int row = 0; row < kPitBoxHeight; ++row) {
        // At 24 bits there is no palette, so the rows follow the header directly, each 3 × 256 =
        // 768 bytes and again bottom-up.
        const std::uint8_t* p = sheet.data() + kImageHeaderSize + 768 * (kPitBoxHeight - 1 - row);
        // Team 7 stands at position 7, which uses band 0: the top 16 rows.
        std::uint32_t expected = row < 16 ? 0x123456 : kKeyColour;
        // The colour value has blue in its high byte and red in its low one: 0x123456 is stored as
        // 0x12, 0x34, 0x56.
        EXPECT_EQ(p[0], expected >> 16 & 0xFF) << row;  // blue
        EXPECT_EQ(p[1], expected >> 8 & 0xFF) << row;
        EXPECT_EQ(p[2], expected & 0xFF) << row;  // red
    }
    // A band of the wrong size is refused.
    ASSERT_TRUE(SaveBitmapFile(temp_.File("sheet.bmp"), sheet.data(), 256, 176).ok());
    // The file is a valid bitmap, but 256 × 176 where a band must be 256 × 16; it is not cropped
    // or scaled to fit.
    EXPECT_EQ(LoadBandFile(*carSet_, kHardware, sheet.data(), 7, temp_.File("sheet.bmp")), MessageId(str::CouldntLoadBitmap));
}

TEST_F(PitBoxes, TheBandSavedIsTheTeamsBand) {
    Bytes sheet = BandedSheet();
    // Takes a band number, not a team: band 6 of the test sheet is filled with 106.
    ASSERT_EQ(SaveBandFile(sheet.data(), kSoftware, 6, temp_.File("b.bmp")), kNoMessage);
    Bytes band(ImageSize(256, 16, kDepth8));
    ASSERT_TRUE(LoadBitmapFile(temp_.File("b.bmp"), band.data(), 256, 16, kDepth8).ok());
    // Starts behind header and palette and checks all 16 rows, so a row taken from a neighbouring
    // band would show up as 105 or 107.
    for (std::size_t i = PixelOffset(kDepth8); i < band.size(); ++i) ASSERT_EQ(band[i], 106);
}

// A sheet file cut short after its palette: the shown sheet must stay as it
// was, and the form's state with it.
TEST_F(PitBoxes, ATruncatedSheetFileLeavesTheShownSheetAlone) {
    Bytes sheet = BandedSheet();
    carSet_->pitBoxes[kSoftware].source = ImageSource::CarSetFile;
    Bytes other(kPitBoxSoftwareSize);
    InitImageHeader(other.data(), kPitBoxWidth, kPitBoxHeight, kDepth8);
    // Index 7 occurs in no band of the shown sheet, so even a few rows copied before the failure
    // would be noticed.
    std::memset(other.data() + PixelOffset(kDepth8), 7, other.size() - PixelOffset(kDepth8));
    const std::string path = temp_.File("short.bmp");
    ASSERT_TRUE(SaveBitmapFile(path, other.data(), kPitBoxWidth, kPitBoxHeight).ok());
    Bytes file = test::ReadAll(path);
    // Half the file still holds the complete headers and palette but only part of the rows. The
    // load therefore fails late, after the format has been accepted.
    file.resize(file.size() / 2);
    test::WriteAll(path, file);
    const Bytes before = sheet;
    EXPECT_EQ(LoadItemFile(*carSet_, kPitBoxItem, {sheet.data(), sheet.size()}, {}, 0, kSoftware, path),
              MessageId(str::CouldntLoadBitmap));
    // Holds only if the shown buffer is left untouched until the whole file has been read.
    EXPECT_EQ(sheet, before);
    EXPECT_EQ(carSet_->pitBoxes[kSoftware].source, ImageSource::CarSetFile);
    EXPECT_EQ(carSet_->changed, 0);
}

TEST_F(PitBoxes, RemovingTheSheetClearsItsSlot) {
    Bytes sheet = BandedSheet();
    carSet_->pitBoxes[kSoftware].source = ImageSource::CarSetFile;
    EXPECT_EQ(RemoveItem(*carSet_, kPitBoxItem, {sheet.data(), sheet.size()}, 0, kSoftware), kNoMessage);
    EXPECT_EQ(carSet_->pitBoxes[kSoftware].source, ImageSource::None);
    // The entire buffer is zeroed, header included, not just the pixels.
    EXPECT_EQ(sheet, Bytes(kPitBoxSoftwareSize, 0));
    EXPECT_NE(carSet_->changed, 0);
}

// Adds a demo game folder for the tests that import from the game or read its program file.
class PitBoxesInGame : public PitBoxes {
protected:
    void SetUp() override {
        PitBoxes::SetUp();
        ASSERT_TRUE(MakeDemoGame(game_.path()));
        // CurrentGame gives a reference to a setting shared by the process, so the old value is
        // kept before it is overwritten and put back in TearDown.
        saved_ = CurrentGame();
        CurrentGame() = RecogniseGame(game_.path());
    }
    // Undoes SetUp in reverse order, the base class last.
    void TearDown() override {
        CurrentGame() = saved_;
        PitBoxes::TearDown();
    }
    test::ScratchFolder game_;
    GameInstall saved_;
};

TEST_F(PitBoxesInGame, AGeneratedFormWithoutAPathIsConvertedAgainFromTheGameSheet) {
    Bytes software(kPitBoxSoftwareSize), hardware(kPitBoxHardwareSize), expected(kPitBoxSoftwareSize);
    // Makes hardware a GameFile and fills the buffer that the expected result is computed from
    // below.
    ASSERT_EQ(ImportItem(*carSet_, kPitBoxItem, {hardware.data(), hardware.size()}, {}, 0, kHardware), kNoMessage);
    // Generated with no path is the state RecordImported and ApplyPitBoxOrder leave behind. The
    // load has to find the other form, convert its sheet and record the new temp file.
    carSet_->pitBoxes[kSoftware].source = ImageSource::Generated;
    ASSERT_TRUE(
        LoadWithFallback(*carSet_, kPitBoxItem, {software.data(), software.size()}, {}, 0, kSoftware, false, nullptr));
    EXPECT_EQ(carSet_->pitBoxes[kSoftware].source, ImageSource::Generated);
    EXPECT_EQ(std::string(carSet_->pitBoxes[kSoftware].path), PitBoxTempPath(kSoftware));
    // Repeats the conversion directly on the imported sheet; the load must give the same bytes,
    // palette included.
    ASSERT_TRUE(ReduceToGamePalette(hardware.data(), expected.data(), 256, 176, true));
    EXPECT_EQ(software, expected);
    // No pixel may come out as index 0 in the converted sheet.
    for (std::size_t i = PixelOffset(kDepth8); i < software.size(); ++i) ASSERT_NE(software[i], 0);
    // A Generated form cannot be the source of the other.
    EXPECT_FALSE(GenerateItemForm(*carSet_, kPitBoxItem, {}, nullptr, kSoftware, 0));
}

TEST_F(PitBoxesInGame, GeneratingHardwareAndRemovingSoftwareLeavesNoHardware) {
    Bytes software(kPitBoxSoftwareSize), hardware(kPitBoxHardwareSize);
    ASSERT_EQ(ImportItem(*carSet_, kPitBoxItem, {software.data(), software.size()}, {}, 0, kSoftware), kNoMessage);
    // Converts the software sheet into the hardware buffer, which makes hardware depend on
    // software from here on.
    ASSERT_EQ(GenerateOtherForm(*carSet_, kPitBoxItem, {software.data(), software.size()},
                                {hardware.data(), hardware.size()}, 0, kSoftware),
              kNoMessage);
    EXPECT_EQ(carSet_->pitBoxes[kHardware].source, ImageSource::Generated);
    PitBoxEnabling shownHardware = PitBoxEnablingFor(*carSet_, kHardware, CurrentGame().exeVersion, true);
    EXPECT_FALSE(shownHardware.page.generateSoftware);  // a Generated form is no source
    EXPECT_TRUE(shownHardware.bandSaveAs);
    // Only the software buffer is handed over, yet the hardware state must fall too, since its
    // source is gone.
    RemoveItem(*carSet_, kPitBoxItem, {software.data(), software.size()}, 0, kSoftware);
    EXPECT_EQ(carSet_->pitBoxes[kSoftware].source, ImageSource::None);
    EXPECT_EQ(carSet_->pitBoxes[kHardware].source, ImageSource::None);
    // With neither game nor sheet, loading a band is still offered, because LoadBandFile can make
    // a sheet of its own.
    PitBoxEnabling none = PitBoxEnablingFor(*carSet_, kSoftware, kExeMissing, false);
    EXPECT_FALSE(none.bandSaveAs || none.orderImportExport || none.page.exportButton);
    EXPECT_TRUE(none.bandLoad);
}

TEST_F(PitBoxesInGame, ImportingTheOrderReordersAShownSheet) {
    // The game's table: team 10 first, then teams 0-9.
    std::vector<std::uint8_t> table = {11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Opened for update, so only the table's bytes are replaced and the rest of the program file
    // stays as it was. The table lists teams by position, each number one higher than the team's
    // index: 11 is team 10.
    std::FILE* f = OpenFile(ExePath(CurrentGame()), "r+b");
    ASSERT_NE(f, nullptr);
    std::fseek(f, static_cast<long>(kExeTables[CurrentGame().exeVersion].pitBoxes), SEEK_SET);
    std::fwrite(table.data(), 1, table.size(), f);
    // Closed before the import, so that the bytes are written out when the file is read again.
    std::fclose(f);
    Bytes sheet = BandedSheet();
    carSet_->pitBoxes[kSoftware].source = ImageSource::CarSetFile;
    bool changed = false;
    ASSERT_EQ(ImportPitBoxOrder(*carSet_, CurrentGame(), kSoftware, sheet.data(), changed), kNoMessage);
    EXPECT_TRUE(changed);
    EXPECT_EQ(carSet_->teams[10].pitBoxPosition, 0);
    EXPECT_EQ(carSet_->teams[0].pitBoxPosition, 1);
    // Team 10 now stands at position 0 and uses band 10, which must hold what lay in its former
    // band.
    EXPECT_EQ(BandValue(sheet, TeamBand(*carSet_, 10)), 100 + kPitBoxJamOrder[10]);
    EXPECT_EQ(BandValue(sheet, TeamBand(*carSet_, 0)), 100 + kPitBoxJamOrder[0]);
    // The same order again changes nothing.
    carSet_->changed = 0;
    ASSERT_EQ(ImportPitBoxOrder(*carSet_, CurrentGame(), kSoftware, sheet.data(), changed), kNoMessage);
    // The flag was still true from the first import, so the function has to set it to false
    // itself.
    EXPECT_FALSE(changed);
    EXPECT_EQ(carSet_->changed, 0);
}

TEST_F(PitBoxesInGame, AFailedGameLoadFallsBackToNoneForANewCarSet) {
    // Removing the game's hardware sheet makes the GameFile load fail, and a car set that was
    // never read from a file offers nothing to fall back to.
    DeleteFile(GamePath(str::HardwareJamPath, game_.path(), StringText(30059)));
    carSet_->pitBoxes[kHardware].source = ImageSource::GameFile;
    carSet_->pitBoxes[kSoftware].source = ImageSource::Generated;
    Bytes hardware(kPitBoxHardwareSize);
    PageMessages messages;
    // The result is true although no image is left; the form's source tells whether there is one.
    EXPECT_TRUE(
        LoadWithFallback(*carSet_, kPitBoxItem, {hardware.data(), hardware.size()}, {}, 0, kHardware, true, &messages));
    EXPECT_EQ(carSet_->pitBoxes[kHardware].source, ImageSource::None);
    EXPECT_EQ(carSet_->pitBoxes[kSoftware].source, ImageSource::None);  // its source is gone
    // One failed load gives one message, even though both forms lost their state.
    ASSERT_EQ(messages.count, 1);
    EXPECT_EQ(messages.ids[0], MessageId(str::FailedToImportJam));
}

}  // namespace
}  // namespace vk
