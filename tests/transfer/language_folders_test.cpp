// One rule for the game's language files, whichever way the level names go
// into the game: the export pipeline, the Miscellaneous page's Export and
// the settings export of the command-line tool come to the same outcome
// for each state of the language folder. And an export writes only what
// changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "carset/carset_file.h"
#include "demo/demo_game.h"
#include "game/game_folder.h"
#include "game/language_files.h"
#include "game/misc_settings.h"
#include "platform/working_copies.h"
#include "platform/files.h"
#include "support/demo_game_test.h"
#include "support/test_files.h"
#include "transfer/transfer.h"
#include "velkora_strings.h"

namespace vk {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Tree = std::map<std::string, Bytes>;

Tree Snapshot(const std::string& root) {
    Tree tree;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) tree[fs::relative(e.path(), root).string()] = test::ReadAll(e.path().string());
    return tree;
}

// The level name text a language file holds, or "" when it has none.
std::string LevelsText(const std::string& path) {
    Bytes data = test::ReadAll(path);
    std::size_t start = 0, length = 0;
    if (data.empty() || !FindLanguageText(data.data(), data.size(), kLevelsTextNumber, start, length)) return {};
    return std::string(data.begin() + static_cast<std::ptrdiff_t>(start),
                       data.begin() + static_cast<std::ptrdiff_t>(start + length));
}

// A language file cut to its first 260 texts: it has no text 260.
void CutTo260Texts(const std::string& path) {
    Bytes data = test::ReadAll(path);
    std::size_t start = 0, length = 0;
    ASSERT_TRUE(FindLanguageText(data.data(), data.size(), kLevelsTextNumber, start, length));
    data.resize(start);
    test::WriteAll(path, data);
}

class LanguageFolders : public test::DemoGameTest {
protected:
    std::string Language(int l) const { return NativePath(LanguageFilePath(game_.path(), l)); }
    std::string Folder() const { return NativePath(LanguageFolder(game_.path())); }
    void SetUp() override {
        DemoGameTest::SetUp();
        ResetMiscSettings(carSet_->misc);
        for (int l = 0; l < kLevelsTextCount; ++l)
            std::snprintf(carSet_->misc.levelsText[l], sizeof carSet_->misc.levelsText[l], "Table %d", l);
    }
};

TEST_F(LanguageFolders, TheSameOutcomeThroughEveryWayIn) {
    const int kPolish = 6;
    struct Case {
        const char* what;
        std::function<void()> spoil;
        int expected;
        int leftAlone;  // the language whose file stays as it was, or -1
    };
    const Case cases[] = {
        {"all eight files", [] {}, 0, -1},
        {"one missing", [&] { fs::remove(Language(kPolish)); }, 0, kPolish},
        {"one with 260 texts", [&] { CutTo260Texts(Language(kPolish)); }, 0, kPolish},
        // A name that is there but cannot be read as a file; under Windows
        // the GUI case holds the file open without sharing instead.
        {"one that cannot be read",
         [&] {
             fs::remove(Language(kPolish));
             fs::create_directory(Language(kPolish));
         },
         str::FailedToPatchGameFiles, kPolish},
        {"no LDATA folder", [&] { fs::remove_all(Folder()); }, str::LanguageFolderMissing, -1},
    };
    struct Way {
        const char* name;
        std::function<MessageId()> run;
    };
    const Way ways[] = {
        {"export pipeline",
         [&] {
             TransferSelection s;
             s.Set(kBoxMiscSettings, true);
             return RunExport(*carSet_, CurrentGame(), s);
         }},
        {"page's Export", [&] { return ExportOppositionSpread(carSet_->misc, CurrentGame()); }},
        {"misc-to-game", [&] { return WriteMiscSettings(carSet_->misc, CurrentGame()); }},
    };
    for (const Case& c : cases) {
        for (const Way& w : ways) {
            SCOPED_TRACE(std::string(c.what) + " through the " + w.name);
            if (fs::exists(Folder())) fs::remove_all(Folder());  // backups and spoilt files of the last round
            ASSERT_TRUE(MakeDemoGame(game_.path()));
            c.spoil();
            CurrentGame() = RecogniseGame(game_.path());
            const Tree before = Snapshot(game_.path());
            EXPECT_EQ(w.run(), MessageId(c.expected));
            if (c.expected != 0) {
                // Nothing written anywhere: not the executable, not the saved state, no language file.
                const Tree after = Snapshot(game_.path());
                for (const auto& f : after)
                    if (!before.count(f.first) || before.at(f.first) != f.second) ADD_FAILURE() << "written: " << f.first;
                EXPECT_EQ(after.size(), before.size());
                continue;
            }
            for (int l = 0; l < kLevelsTextCount; ++l) {
                if (l == c.leftAlone) {
                    EXPECT_FALSE(fs::exists(Language(l) + ".old")) << l;
                    if (fs::exists(Language(l))) {
                        EXPECT_EQ(test::ReadAll(Language(l)), before.at(fs::relative(Language(l), game_.path()).string()));
                    }
                    continue;
                }
                EXPECT_EQ(LevelsText(Language(l)), "Table " + std::to_string(l)) << l;
                EXPECT_TRUE(fs::exists(Language(l) + ".old")) << l;
            }
        }
    }
}

// The game the car set was taken from already holds all of it: an export of
// everything back into it has no file to write.
TEST_F(LanguageFolders, AnExportIntoTheGameThatHoldsItAllWritesNothing) {
    SelectionDialogState state;
    TransferSelection everything;
    StartSelectionDialog(state, everything, *carSet_, TransferMode::Import);
    StoreSelection(state, everything);
    ASSERT_TRUE(ApplyImport(*carSet_, CurrentGame(), everything).ok());
    const std::string file = temp_.File("all.rv3");
    ASSERT_TRUE(SaveCarSet(*carSet_, file).ok());
    ResetCarSet(*carSet_);
    ASSERT_TRUE(OpenCarSet(*carSet_, file).ok());
    TransferSelection s;
    StartSelectionDialog(state, s, *carSet_, TransferMode::Export);
    StoreSelection(state, s);
    // The first export writes what the car set holds in the game's own
    // coding (and expands the menu art); each changed file once.
    ASSERT_TRUE(RunExport(*carSet_, CurrentGame(), s).ok());
    const CommitCounts first = GameFileRun::LastCommit();
    EXPECT_GT(first.replaced, 0);
    std::printf("[ export   ] into the game it came from: %d files replaced, %lld bytes written\n", first.replaced,
                static_cast<long long>(first.bytes));
    const Tree before = Snapshot(game_.path());
    ASSERT_TRUE(RunExport(*carSet_, CurrentGame(), s).ok());
    EXPECT_EQ(GameFileRun::LastCommit().replaced, 0);
    EXPECT_TRUE(Snapshot(game_.path()) == before);
}

}  // namespace
}  // namespace vk
