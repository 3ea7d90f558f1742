// A whole car set through the game and back: import everything from the
// demo installation, save, export into a fresh copy of it, and compare
// what each game file carries with the original installation.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "carset/carset_file.h"
#include "demo/demo_game.h"
#include "game/game_folder.h"
#include "game/graphics_tables.h"
#include "game/misc_settings.h"
#include "game/team_tables.h"
#include "imaging/image.h"
#include "imaging/jam.h"
#include "imaging/menu_art.h"
#include "pages/pit_crew.h"
#include "pages/wheels.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "support/test_files.h"
#include "transfer/transfer.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Carries a complete car set from one demo game to another and checks that nothing is lost on the
// way. The source game is imported and saved to a file, the file is opened in a new car set, and
// that is exported into the target game. Both games are then read back with the same readers and
// their decoded contents compared. Several readers take no game argument, so CurrentGame() has to
// be switched before each of those reads; the fixture puts the old value back at the end.
struct JamPage {
    // index picks the JAM as in JamName, height is that of the 256 pixel wide page, and count is
    // handed on to ImportJam.
    int index, height, count;
    bool hardware;
};

// Every texture the round trip carries, as JAM pages of the name table.
std::vector<JamPage> CarriedPages() {
    // Each form gives two pages for each of 11 teams and three shared ones, 25 in all. With both
    // forms and the four software pages at the end that makes 54.
    std::vector<JamPage> pages;
    for (int hw = 0; hw < 2; ++hw) {
        for (int t = 0; t < 11; ++t) {
            pages.push_back({t, 384, 3, hw == 1});
            // The second page of a team lies 35 places after its first: team 4 has 4 and 39. Its
            // height depends on the form.
            pages.push_back({35 + t, hw ? 256 : 64, 1, hw == 1});
        }
        pages.push_back({11, 180, 12, hw == 1});
        pages.push_back({12, 150, 10, hw == 1});
        pages.push_back({59, 176, 11, hw == 1});
    }
    // These four are compared in the software form only.
    for (int i = 50; i <= 53; ++i) pages.push_back({i, 256, 1, false});
    return pages;
}

// Leaves CurrentGame() on the given folder. A failed read is reported with EXPECT, since ASSERT
// cannot be used in a function that returns a value, and the image is returned all the same.
Bytes ImportPage(const std::string& folder, const JamPage& p) {
    CurrentGame() = RecogniseGame(folder);
    Bytes image(ImageSize(256, p.height, p.hardware ? kDepth24 : kDepth8)), scratch(1 << 20);
    EXPECT_EQ(ImportJam(GameFolder(), image.data(), scratch.data(), scratch.size(), "", p.height, p.count, p.index,
                        p.hardware, false),
              1)
        << folder << " " << JamName(p.index);
    return image;
}

// 24-bit pixels as the car set file keeps them (5, 6 and 5 bits).
void To565(Bytes& image) {
    // Clears the low 3, 2 and 3 bits of each pixel: three bytes of 0x47 become 0x40, 0x44 and
    // 0x40. The i + 2 test keeps an incomplete last pixel from being written past the end.
    for (std::size_t i = kImageHeaderSize; i + 2 < image.size(); i += 3) {
        image[i] &= 0xF8;
        image[i + 1] &= 0xFC;
        image[i + 2] &= 0xF8;
    }
}

struct TeamState {
    std::unique_ptr<CarSet> carSet = AllocateCarSet();
};

TeamState ReadTables(const std::string& folder) {
    TeamState s;
    // Both states start from the same reset, so that a field the readers do not fill is equal on
    // both sides and cannot upset the memcmp checks.
    ResetCarSet(*s.carSet);
    GameInstall game = RecogniseGame(folder);
    EXPECT_EQ(ReadTeamTables(*s.carSet, game, kTablesAll), kNoMessage);
    EXPECT_EQ(ReadMiscSettings(s.carSet->misc, game), kNoMessage);
    for (int t = 0; t < kTeamCount; ++t) EXPECT_EQ(ReadNumberPositions(*s.carSet, game, t), kNoMessage);
    return s;
}

class RoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        // The current game and the temp folder are global to the program; without saving the game
        // here, later tests would run on a folder of this one.
        saved_ = CurrentGame();
        SetTempFolder(temp_.path());
    }
    void TearDown() override {
        CurrentGame() = saved_;
        SetTempFolder("");
    }
    test::ScratchFolder source_, target_, temp_, files_;
    GameInstall saved_;
};

TEST_F(RoundTrip, EverythingImportedSavedAndExportedComesBackEqual) {
    ASSERT_TRUE(MakeDemoGame(source_.path()));
    ASSERT_TRUE(MakeDemoGame(target_.path()));
    const std::string carSetPath = files_.File("all.rv3");

    // Import every box the dialog ticks, then Save as.
    {
        // The block ends the life of this car set. What the export below writes can then only come
        // from the saved file, not from images still in memory.
        auto carSet = AllocateCarSet();
        ResetCarSet(*carSet);
        CurrentGame() = RecogniseGame(source_.path());
        SelectionDialogState state;
        TransferSelection selection;
        // The ticks are the dialog's own defaults, stored as its OK would do, so a box that is not
        // offered by default is not covered here.
        StartSelectionDialog(state, selection, *carSet, TransferMode::Import);
        StoreSelection(state, selection);
        ASSERT_EQ(ApplyImport(*carSet, CurrentGame(), selection), kNoMessage);
        ASSERT_EQ(SaveCarSet(*carSet, carSetPath), kNoMessage);
        // After the save the car set in memory must point to the new file as the source of its
        // graphics, no longer to the game.
        EXPECT_EQ(carSet->teams[4].liverySource[1], ImageSource::CarSetFile);
        EXPECT_EQ(carSet->tyres[1].treadSource, ImageSource::CarSetFile);
    }
    // The saved file holds the graphics itself: export it into the fresh copy.
    {
        auto carSet = AllocateCarSet();
        ResetCarSet(*carSet);
        ASSERT_EQ(OpenCarSet(*carSet, carSetPath), kNoMessage);
        CurrentGame() = RecogniseGame(target_.path());
        SelectionDialogState state;
        TransferSelection selection;
        StartSelectionDialog(state, selection, *carSet, TransferMode::Export);
        StoreSelection(state, selection);
        // Comes to 87. A box that is lost from the export's defaults fails here, before the
        // comparisons that might not notice it.
        EXPECT_EQ(CountExportItems(selection), 11 * 7 + 2 + 2 + 6);
        ASSERT_EQ(RunExport(*carSet, CurrentGame(), selection), kNoMessage);
    }

    // Texture pages: 8-bit exactly; hardware pages were 5-6-5 in the game already.
    for (const JamPage& p : CarriedPages()) {
        Bytes original = ImportPage(source_.path(), p);
        EXPECT_EQ(ImportPage(target_.path(), p), original) << JamName(p.index) << (p.hardware ? " hardware" : " software");
        int used = 0;
        // Two blank pages would be equal as well, so the original must have at least one pixel
        // byte that is not 0.
        for (std::size_t i = PixelOffset(p.hardware ? kDepth24 : kDepth8); i < original.size(); ++i) used += original[i] != 0;
        EXPECT_GT(used, 0) << JamName(p.index) << " carries no pixels";
    }

    // Pit crews: the 172 × 508 images the two files of each team carry.
    auto empty = AllocateCarSet();
    // The reader asks for a car set. A freshly reset one serves both games, so the set that was
    // exported plays no part in the comparison.
    ResetCarSet(*empty);
    for (int t = 0; t < kTeamCount; ++t)
        for (int form = 0; form < 2; ++form) {
            Bytes a(ImageSize(172, 508, form ? kDepth24 : kDepth8)), b = a, work(1 << 20);
            // The call names no game, so the switch must come right before it, here and for the
            // target below.
            CurrentGame() = RecogniseGame(source_.path());
            ASSERT_TRUE(ImportPitCrewJams(*empty, {a.data(), a.size()}, {work.data(), work.size()}, kPitCrewBoth, t,
                                          form, false));
            CurrentGame() = RecogniseGame(target_.path());
            ASSERT_TRUE(ImportPitCrewJams(*empty, {b.data(), b.size()}, {work.data(), work.size()}, kPitCrewBoth, t,
                                          form, false));
            EXPECT_EQ(a, b) << "pit crew " << t << " form " << form;
        }

    // Wheel and tread bitmaps at the car set's 5-6-5 precision.
    for (int tyre = 0; tyre < 2; ++tyre)
        for (WheelItem item : {WheelItem::InternalWheel, WheelItem::Tread}) {
            Bytes a(WheelForm(item).size), b = a;
            CurrentGame() = RecogniseGame(source_.path());
            ASSERT_TRUE(ReadWheelItemFromGame(item, a.data(), tyre));
            CurrentGame() = RecogniseGame(target_.path());
            ASSERT_TRUE(ReadWheelItemFromGame(item, b.data(), tyre));
            // The car set drops the low bits of these bitmaps, so both sides are cut to the same
            // precision; comparing the raw bytes would report that expected loss as an error.
            To565(a);
            To565(b);
            EXPECT_EQ(a, b) << "tyre " << tyre << " item " << static_cast<int>(item);
            // The item test in the loop condition skips this for wheels. For treads it covers two
            // halves of four strips per tyre, 16 files in all, each 12800 bytes without a single
            // 0.
            for (int half = 1; item == WheelItem::Tread && half <= 2; ++half)
                for (int s = 0; s < 4; ++s) {
                    Bytes strip = test::ReadAll(NativePath(TreadStripPath(target_.path(), tyre, half, s)));
                    ASSERT_EQ(strip.size(), 12800u);
                    for (std::uint8_t v : strip) ASSERT_NE(v, 0);
                }
        }

    // Menu art: the 16-bit pixels survive 5-6-5 unchanged, so every team's images are equal.
    {
        Bytes bytes(kArtBufferSize), a(kCompositeSize), b(kCompositeSize);
        std::vector<std::uint16_t> pixels(kArtMaxPixels);
        for (int team = 0; team < kTeamCount; ++team) {
            // This reader gets the full path, so CurrentGame() does not matter here. bytes and
            // pixels are work buffers shared by both reads; only a and b are compared.
            ASSERT_TRUE(ReadTeamArtFile(GamePath(str::MenuArtPath, source_.path()), a.data(), bytes.data(),
                                        pixels.data(), team));
            ASSERT_TRUE(ReadTeamArtFile(GamePath(str::MenuArtPath, target_.path()), b.data(), bytes.data(),
                                        pixels.data(), team));
            EXPECT_EQ(a, b) << "artwork of team " << team;
        }
    }

    // Tables of the executable, the saved state and the language files, as read back.
    TeamState a = ReadTables(source_.path()), b = ReadTables(target_.path());
    for (int t = 0; t < kTeamCount; ++t) {
        const TeamRecord& x = a.carSet->teams[t];
        const TeamRecord& y = b.carSet->teams[t];
        // Names are compared up to their terminator, so leftover bytes behind it do not count. The
        // memcmp checks below cover whole arrays.
        EXPECT_STREQ(x.teamName, y.teamName);
        EXPECT_STREQ(x.engineName, y.engineName);
        EXPECT_EQ(x.qualPower, y.qualPower);
        EXPECT_EQ(x.racePower, y.racePower);
        EXPECT_EQ(x.failureProbability, y.failureProbability);
        EXPECT_EQ(0, std::memcmp(x.carNumber, y.carNumber, sizeof x.carNumber)) << t;
        for (int d = 0; d < 2; ++d) {
            EXPECT_STREQ(x.driver[d].name, y.driver[d].name);
            EXPECT_EQ(x.driver[d].qualPerformance, y.driver[d].qualPerformance) << t;
            EXPECT_EQ(x.driver[d].racePerformance, y.driver[d].racePerformance) << t;
            EXPECT_EQ(x.driver[d].qualAbilityRange, y.driver[d].qualAbilityRange) << t;
            EXPECT_EQ(x.driver[d].raceAbilityRange, y.driver[d].raceAbilityRange) << t;
            EXPECT_EQ(x.driver[d].selected, y.driver[d].selected) << t;
        }
        EXPECT_EQ(0, std::memcmp(x.numberDest, y.numberDest, sizeof x.numberDest)) << t;
        EXPECT_EQ(0, std::memcmp(x.numberSource, y.numberSource, sizeof x.numberSource)) << t;
        EXPECT_EQ(0, std::memcmp(x.pitCrewColours, y.pitCrewColours, sizeof x.pitCrewColours)) << t;
        EXPECT_EQ(x.pitBoxPosition, y.pitBoxPosition) << t;
        EXPECT_EQ(x.tyreType, y.tyreType) << t;
    }
    // Compares the whole structure, including bytes behind the end of a text. A new field in
    // MiscSettings is covered without a change here, provided that the reset or the reader gives
    // it a fixed value.
    EXPECT_EQ(0, std::memcmp(&a.carSet->misc, &b.carSet->misc, sizeof(MiscSettings)));
}

}  // namespace
}  // namespace vk
