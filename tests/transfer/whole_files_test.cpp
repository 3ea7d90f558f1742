// Every writer, failed at each of its writes in turn (and with the disk
// full after a few byte counts): each file it touches is afterwards exactly
// as it was or exactly as a finished step left it, no temporary file stays
// behind, and the operation says that it failed.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "carset/carset_file.h"
#include "demo/demo_game.h"
#include "game/game_folder.h"
#include "game/misc_settings.h"
#include "game/team_tables.h"
#include "imaging/image.h"
#include "imaging/menu_art.h"
#include "imaging/artwork_bitmap.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "support/opening_selection.h"
#include "support/test_files.h"
#include "support/whole_files.h"
#include "transfer/transfer.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string Problems(const test::SweepResult& r) {
    std::string text;
    for (std::size_t i = 0; i < r.problems.size() && i < 12; ++i) text += r.problems[i] + "\n";
    return text;
}

using test::OpeningSelection;

// A pristine demo game, a working copy the operations write into, and a
// car set that carries everything, saved from an import of the game.
class WholeFiles : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = CurrentGame();
        SetTempFolder(temp_.path());
        ASSERT_TRUE(MakeDemoGame(pristine_.path()));
        game_ = work_.path() + "/game";
        carSetPath_ = files_.File("all.rv3");
        auto carSet = AllocateCarSet();
        ResetCarSet(*carSet);
        CurrentGame() = RecogniseGame(pristine_.path());
        ASSERT_EQ(ApplyImport(*carSet, CurrentGame(), OpeningSelection(*carSet, TransferMode::Import)), kNoMessage);
        ASSERT_EQ(SaveCarSet(*carSet, carSetPath_), kNoMessage);
    }
    void TearDown() override {
        CurrentGame() = saved_;
        SetTempFolder("");
    }
    void ResetGame() {
        test::CopyTree(pristine_.path(), game_);
        CurrentGame() = RecogniseGame(game_);
    }
    void Expect(const test::SweepResult& r, const char* what) {
        EXPECT_TRUE(r.problems.empty()) << what << ":\n" << Problems(r);
        EXPECT_GT(r.points, 0) << what;
        std::printf("[ sweep    ] %s: %ld writes, %d fault points, %zu files checked after each, torn: %zu; "
                    "all as before: %d, failed in the final replaces: %d\n",
                    what, r.writes, r.points, r.files, r.problems.size(), r.wholeOld, r.mixed);
    }

    test::ScratchFolder pristine_, work_, temp_, files_;
    std::string game_, carSetPath_;
    GameInstall saved_;
};

TEST_F(WholeFiles, ExportOfEverythingIntoTheGame) {
    auto carSet = AllocateCarSet();
    auto run = [&] {
        ResetCarSet(*carSet);
        if (!OpenCarSet(*carSet, carSetPath_).ok()) return false;
        return RunExport(*carSet, CurrentGame(), OpeningSelection(*carSet, TransferMode::Export)).ok();
    };
    const auto r = test::SweepWriteFaults(work_.path(), [&] { ResetGame(); }, run, 40, test::Failure::AllOrNothing);
    Expect(r, "export of everything");
    // A failed export used to leave the categories before the failure
    // patched: now only a failure in the final replaces can leave any file new.
    EXPECT_GT(r.wholeOld, r.points / 2);
}

TEST_F(WholeFiles, TeamTablesIntoTheExecutableAndTheSavedState) {
    auto carSet = AllocateCarSet();
    auto run = [&] {
        ResetCarSet(*carSet);
        for (int t = 0; t < kTeamCount; ++t) {
            std::snprintf(carSet->teams[t].teamName, sizeof carSet->teams[t].teamName, "Team %d", t);
            carSet->teams[t].racePower = static_cast<std::int16_t>(100 + t);
        }
        return WriteTeamTables(*carSet, CurrentGame(), kTablesAll).ok();
    };
    test::SweepResult r =
        test::SweepWriteFaults(work_.path(), [&] { ResetGame(); }, run, 200, test::Failure::AllOrNothing);
    Expect(r, "team tables");
    // Whatever happened, the saved state's checksum fits its bytes.
    EXPECT_TRUE(VerifyGameFileChecksum(SaveFilePath(CurrentGame())));
}

TEST_F(WholeFiles, LevelNamesIntoTheLanguageFiles) {
    MiscSettings misc{};
    auto run = [&] {
        for (int l = 0; l < kLevelsTextCount; ++l) std::snprintf(misc.levelsText[l], sizeof misc.levelsText[l], "Names %d", l);
        misc.oppositionSpread = 2;
        return ExportOppositionSpread(misc, CurrentGame()).ok();
    };
    Expect(test::SweepWriteFaults(work_.path(), [&] { ResetGame(); }, run, 100, test::Failure::AllOrNothing),
           "level names");
}

TEST_F(WholeFiles, MenuArtExpansionAndPatch) {
    Bytes bytes(kArtBufferSize), composite(kCompositeSize);
    std::vector<std::uint16_t> pixels(kArtMaxPixels);
    auto path = [&] { return GamePath(str::MenuArtPath, game_); };
    // A game whose menu art still holds compressed team images.
    test::ScratchFolder compressed;
    ASSERT_TRUE(MakeDemoGame(compressed.path()));
    auto resetCompressed = [&] { test::CopyTree(compressed.path(), game_); };
    resetCompressed();
    ASSERT_TRUE(MenuArtNeedsExpanding(path()));
    Expect(test::SweepWriteFaults(work_.path(), resetCompressed,
                                  [&] { return ExpandMenuArtFile(path(), bytes.data(), pixels.data()); }, 60,
                                  test::Failure::AllOrNothing),
           "menu art expansion");

    // The patch of a team's art into the expanded file.
    test::ScratchFolder expanded;
    resetCompressed();
    ASSERT_TRUE(ExpandMenuArtFile(path(), bytes.data(), pixels.data()));
    ASSERT_TRUE(ReadTeamArtFile(path(), composite.data(), bytes.data(), pixels.data(), 3));
    // One grey over everything: no transparent pixel, so every image fills its block exactly.
    std::memset(composite.data() + kImageHeaderSize, 0x80, composite.size() - kImageHeaderSize);
    test::CopyTree(game_, expanded.path() + "/game");
    auto reset = [&] { test::CopyTree(expanded.path() + "/game", game_); };
    Expect(test::SweepWriteFaults(work_.path(), reset,
                                  [&] { return PatchTeamArtFile(path(), composite.data(), bytes.data(), pixels.data(), 3); },
                                  60),
           "menu art patch");
}

TEST_F(WholeFiles, SaveOfAFullCarSetOverAnOldOne) {
    const std::string target = work_.path() + "/mine.rv3";
    auto carSet = AllocateCarSet();
    auto reset = [&] {
        std::filesystem::remove_all(work_.path());
        std::filesystem::create_directories(work_.path());
        test::WriteAll(target, test::ReadAll(carSetPath_));
        for (const std::string& name : ListFiles(temp_.path())) DeleteFile(temp_.path() + "/" + name);
    };
    auto run = [&] {
        ResetCarSet(*carSet);
        if (!OpenCarSet(*carSet, carSetPath_).ok()) return false;
        std::snprintf(carSet->teams[0].teamName, sizeof carSet->teams[0].teamName, "Renamed");
        MarkChanged(*carSet);
        bool ok = SaveCarSet(*carSet, target).ok();
        // A failed save leaves nothing in the temporary folder either.
        if (!ok && !ListFiles(temp_.path()).empty()) ADD_FAILURE() << "temporary file left after a failed save";
        return ok;
    };
    Expect(test::SweepWriteFaults(work_.path(), reset, run, 300), "save of a full car set");
}

}  // namespace
}  // namespace vk
