// The Miscellaneous page's decisions: the level names list, the points
// presets and boxes, and the spread and names Export with its outcome
// (the rule for each language file).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "carset/carset.h"
#include "game/fake_game.h"
#include "game/language_files.h"
#include "game/misc_page.h"
#include "game/misc_settings.h"
#include "platform/filehelpers.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using test::FakeGame;
using test::ScratchFolder;
namespace fs = std::filesystem;

// Checks the decisions behind the Miscellaneous page, from what a list entry or a points box means
// to what the export leaves on disk. The plain tests work on a local record or state. The export
// tests share a fixture that builds a fake game with a saved state and eight language files, then
// compare whole files around ExportOppositionSpread. The table test there rebuilds the language
// folder before each case, while the saved state is carried from one case to the next.
TEST(LevelsList, FirstEntryThenEveryYearThenTheProgramName) {
    std::vector<LevelsListEntry> entries = LevelsListEntries();
    ASSERT_EQ(entries.size(), 1u + 81u + 1u);
    EXPECT_EQ(entries[0].text, "...Levels");
    EXPECT_EQ(entries[0].value, kLevelsEntryNone);
    EXPECT_EQ(entries[1].text, "1940 Levels");
    EXPECT_EQ(entries[1].value, 1940);
    EXPECT_EQ(entries[81].text, "2020 Levels");
    EXPECT_EQ(entries[82].text, "Velkora Levels");
    EXPECT_EQ(entries[82].value, kLevelsEntryProgram);
}

// Each language has its own word order, so the year or program name goes into that slot's
// template. The texts hold one byte per letter, as \xED in slot 7 shows. The entry that picks
// nothing returns false and must leave the whole record alone, hence the byte comparison.
TEST(LevelsList, APickFillsEveryLanguageFromItsTemplate) {
    MiscSettings misc{};
    ResetMiscSettings(misc);
    ASSERT_TRUE(ApplyLevelsPick(misc, 1998));
    EXPECT_STREQ(misc.levelsText[0], "1998 Levels");
    EXPECT_STREQ(misc.levelsText[3], "Leistungsstufen von 1998");
    EXPECT_STREQ(misc.levelsText[7], "N\xEDveis de 1998");
    ASSERT_TRUE(ApplyLevelsPick(misc, kLevelsEntryProgram));
    EXPECT_STREQ(misc.levelsText[0], "Velkora Levels");
    EXPECT_STREQ(misc.levelsText[2], "Livelli del Velkora");
    MiscSettings before = misc;
    EXPECT_FALSE(ApplyLevelsPick(misc, kLevelsEntryNone));
    EXPECT_EQ(std::memcmp(&before, &misc, sizeof misc), 0);
}

// Stepping through the list with the keys used to pick (and snap back)
// at every step, so the keys could never pass the first year.
TEST(LevelsList, OnlyACompletedChoicePicks) {
    using E = LevelsListEvent;
    struct Case {
        const char* what;
        std::vector<E> events;
        std::vector<bool> applies;
    };
    // The two vectors of a case run in parallel and must have the same length, since applies is
    // indexed with the event's position. A pick counts when focus leaves after key changes, or
    // when an open list closes without a cancel.
    const Case cases[] = {
        {"keys in the closed list, then leaving it", {E::SelectionChanged, E::SelectionChanged, E::FocusLeft},
         {false, false, true}},
        {"an entry chosen in the open list", {E::DroppedDown, E::SelectionChanged, E::ClosedUp}, {false, false, true}},
        {"the open list closed with Escape", {E::DroppedDown, E::SelectionChanged, E::Cancelled, E::ClosedUp},
         {false, false, false, false}},
        {"a cancel is forgotten when the list opens again", {E::Cancelled, E::ClosedUp, E::DroppedDown, E::ClosedUp},
         {false, false, false, true}},
    };
    for (const Case& c : cases) {
        LevelsListState state;
        for (std::size_t i = 0; i < c.events.size(); ++i)
            EXPECT_EQ(LevelsChoiceCompleted(state, c.events[i]), c.applies[i]) << c.what << " " << i;
    }
}

TEST(LevelsList, NameBoxesTakeWhatTheRecordKeeps) {
    EXPECT_EQ(kLevelsTextMax, 31);
    MiscSettings misc{};
    CopyField(misc.levelsText[0], std::string(kLevelsTextMax, 'a').c_str());
    EXPECT_EQ(std::strlen(misc.levelsText[0]), static_cast<std::size_t>(kLevelsTextMax));
}

TEST(Points, PresetsFillAllTwentyTwoPositions) {
    struct Case {
        PointsPreset preset;
        std::vector<int> first;
    };
    const Case cases[] = {
        {PointsPreset::F1, {10, 6, 4, 3, 2, 1}},
        {PointsPreset::Cart, {20, 16, 14, 12, 10, 8, 6, 5, 4, 3, 2, 1}},
        {PointsPreset::All, {22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        MiscSettings misc{};
        // 99 appears in no preset, so a position that the preset fails to write shows up. F1 lists
        // six values, which means positions 6 to 21 must be set to 0.
        std::memset(misc.points, 99, sizeof misc.points);
        ApplyPointsPreset(misc, c.preset);
        for (int p = 0; p < kPointsCount; ++p) {
            int expected = p < static_cast<int>(c.first.size()) ? c.first[p] : 0;
            EXPECT_EQ(misc.points[p], expected) << p;
        }
    }
}

// Numbers above 127 are capped, so 200 gives 127. Text that is not wholly a number gives 0: "1x"
// is not read as 1.
TEST(Points, ABoxIsReadAsANumberCappedAt127) {
    EXPECT_EQ(ReadPointsText("200"), 127);
    EXPECT_EQ(ReadPointsText("127"), 127);
    EXPECT_EQ(ReadPointsText("25"), 25);
    EXPECT_EQ(ReadPointsText(""), 0);
    EXPECT_EQ(ReadPointsText("1x"), 0);
}

// Builds a language file of four header bytes and 262 texts, each ended by a zero byte, with the
// given text at index 260. The others are one letter long, so text 260 starts at 4 + 260 * 2 =
// 524, and a name of another length moves the text after it.
std::vector<std::uint8_t> LanguageWithLevels(const std::string& levels) {
    std::vector<std::uint8_t> b = {'H', 'E', 'A', 'D'};
    for (int i = 0; i < 262; ++i) {
        std::string t = i == 260 ? levels : "x";
        b.insert(b.end(), t.begin(), t.end());
        b.push_back(0);
    }
    return b;
}

class SpreadExportTest : public ::testing::Test {
protected:
    static constexpr int kSave = 1;
    // Members are initialised in the order of declaration, which matters here: fake needs dir, and
    // game and ldata need fake.
    ScratchFolder dir;
    FakeGame fake{dir, 0, kSave};
    GameInstall game = RecogniseGame(fake.folder());
    MiscSettings misc{};
    std::string ldata = fake.folder() + "/LDATA";
    // File names in UTF-8. The French one is split after \xA7 because a hex escape takes every hex
    // digit that follows and would swallow the "a".
    const char* names[8] = {"english.str", "fran\xC3\xA7" "ais.str", "italiano.str", "deutsch.str",
                            "espa\xC3\xB1" "ol.str", "american_english.str", "Polski.str", "Portugu\xC3\xAA" "s.str"};

    // Also called by hand from the table test, so it must work repeatedly on one fixture. It
    // renews the settings and all eight language files, but not the saved state.
    void SetUp() override {
        ResetMiscSettings(misc);
        misc.oppositionSpread = 2;
        ApplyLevelsPick(misc, 1998);
        fs::create_directories(ldata);
        fs::create_directories(dir.File("temp"));
        SetTempFolder(dir.File("temp"));
        for (const char* n : names) test::WriteAll(ldata + "/" + n, LanguageWithLevels("old"));
    }
    void TearDown() override { SetTempFolder(""); }
};

TEST_F(SpreadExportTest, EveryWriteDoneReportsSuccess) {
    EXPECT_EQ(ExportOppositionSpread(misc, game), kNoMessage);
    EXPECT_EQ(fake.SaveBytes(kOppositionSpreadOffset[kSave], 1)[0], 2);
    // A saved state is recognised only while its trailer fits its contents, so this shows that the
    // export renewed the trailer after changing the spread.
    EXPECT_EQ(RecogniseSaveFile(fake.folder()), kSave);
    EXPECT_EQ(test::ReadAll(ldata + "/deutsch.str"), LanguageWithLevels("Leistungsstufen von 1998"));
}

// Export used to confirm "File Patched Successfully!" whatever happened,
// and refused the whole export over a language file that the export
// pipeline skipped. One rule now: a missing language file, or one without
// text 260, is left alone; a file that cannot be written fails the whole
// export, which leaves every file as it was.
TEST_F(SpreadExportTest, EachLanguageFileByTheOneRule) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
        int expected;
        bool polishPatched;
    };
    // A directory named Polski.str exists but cannot be read as a file, which sets it apart from
    // the missing file that is skipped. The shortened saved state stays short for the case after
    // it, so a case that expects success belongs before it.
    const Case cases[] = {
        {"missing Polish file", [&] { fs::remove(ldata + "/Polski.str"); }, 0, false},
        {"Polish file with too few texts", [&] { test::WriteAll(ldata + "/Polski.str", {'H', 'E', 'A', 'D', 'x', 0}); },
         0, false},
        {"Polish file that cannot be read",
         [&] {
             fs::remove(ldata + "/Polski.str");
             fs::create_directory(ldata + "/Polski.str");
         },
         str::FailedToPatchGameFiles, false},
        {"saved state too short", [&] { FakeGame::Resize(fake.save(), 100); }, str::FailedToPatchGameFiles, false},
        {"no language folder", [&] { fs::remove_all(ldata); }, str::LanguageFolderMissing, false},
    };
    for (const Case& c : cases) {
        // Clears the .old files and the Polski.str directory of the case before. An
        // english.str.old left by a success would fail the last check of a failing case.
        fs::remove_all(ldata);
        SetUp();
        c.spoil();
        // Taken after the spoiling, so a failed export is compared with the spoilt file.
        auto saveBefore = test::ReadAll(fake.save());
        auto polishBefore = fs::is_regular_file(ldata + "/Polski.str") ? test::ReadAll(ldata + "/Polski.str")
                                                                        : std::vector<std::uint8_t>{};
        EXPECT_EQ(ExportOppositionSpread(misc, game), MessageId(c.expected)) << c.what;
        if (c.expected != 0) {
            EXPECT_EQ(test::ReadAll(fake.save()), saveBefore) << c.what;
            if (fs::exists(ldata)) {
                EXPECT_EQ(test::ReadAll(ldata + "/english.str"), LanguageWithLevels("old")) << c.what;
            }
        } else {
            EXPECT_EQ(fake.SaveBytes(kOppositionSpreadOffset[kSave], 1)[0], 2) << c.what;
            EXPECT_EQ(test::ReadAll(ldata + "/english.str"), LanguageWithLevels("1998 Levels")) << c.what;
            EXPECT_TRUE(fs::exists(ldata + "/english.str.old")) << c.what;
        }
        if (!c.polishPatched && fs::is_regular_file(ldata + "/Polski.str")) {
            EXPECT_EQ(test::ReadAll(ldata + "/Polski.str"), polishBefore) << c.what;
        }
        EXPECT_FALSE(fs::exists(ldata + "/Polski.str.old")) << c.what;
        EXPECT_EQ(fs::exists(ldata + "/english.str.old"), c.expected == 0) << c.what;
    }
}

TEST_F(SpreadExportTest, WithoutAUsableSavedStateOnlyTheNamesAreWritten) {
    fs::remove(fake.save());
    GameInstall noSave = RecogniseGame(fake.folder());
    ASSERT_LT(noSave.saveVersion, 0);
    EXPECT_EQ(ExportOppositionSpread(misc, noSave), kNoMessage);
    EXPECT_EQ(test::ReadAll(ldata + "/english.str"), LanguageWithLevels("1998 Levels"));
}

}  // namespace
}  // namespace vk
