// The order in which every writer puts a file on the disk: its new bytes
// flushed to the disk after the last write and before the one replace, the
// folder flushed after it. A writer that renamed its new file into place
// before flushing it could lose the user's file to a power cut.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "carset/carset_file.h"
#include "carset/info_text.h"
#include "demo/demo_game.h"
#include "game/game_folder.h"
#include "game/misc_settings.h"
#include "game/team_tables.h"
#include "game/tool_tables.h"
#include "imaging/image.h"
#include "imaging/menu_art.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/write_faults.h"
#include "support/opening_selection.h"
#include "support/test_files.h"
#include "support/whole_files.h"
#include "transfer/transfer.h"
#include "velkora_strings.h"

namespace vk {
namespace {

namespace fs = std::filesystem;

std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of("\\/")); }

// What is wrong with the order of the recorded events; empty when every
// replace follows a flush of its file made after that file's last write,
// and is followed by a flush of the folder it lands in.
std::vector<std::string> OrderFaults(const std::vector<FileEvent>& events, int& replaces) {
    std::vector<std::string> faults;
    replaces = 0;
    for (std::size_t r = 0; r < events.size(); ++r) {
        if (events[r].kind != FileEventKind::Replace) continue;
        ++replaces;
        const std::string& from = events[r].path;
        bool flushed = false;
        for (std::size_t i = r; i-- > 0;) {
            if (events[i].path != from) continue;
            if (events[i].kind == FileEventKind::Flush) { flushed = true; break; }
            if (events[i].kind == FileEventKind::Write) break;
        }
        if (!flushed) faults.push_back(events[r].to + ": replaced by " + from + " without a flush after its last write");
        bool folder = false;
        for (std::size_t i = r + 1; i < events.size() && !folder; ++i)
            folder = events[i].kind == FileEventKind::FolderFlush && events[i].path == FolderOf(events[r].to);
        if (!folder) faults.push_back(events[r].to + ": its folder is never flushed after the replace");
    }
    return faults;
}

using test::OpeningSelection;

class WriteOrder : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = CurrentGame();
        SetTempFolder(temp_.path());
        game_ = work_.path() + "/game";
        ASSERT_TRUE(MakeDemoGame(game_));
        CurrentGame() = RecogniseGame(game_);
        carSet_ = AllocateCarSet();
        ResetCarSet(*carSet_);
        ASSERT_TRUE(ApplyImport(*carSet_, CurrentGame(), OpeningSelection(*carSet_, TransferMode::Import)).ok());
        carSetPath_ = work_.File("all.rv3");
        ASSERT_TRUE(SaveCarSet(*carSet_, carSetPath_).ok());
    }
    void TearDown() override {
        RecordFileEvents(false);
        CurrentGame() = saved_;
        SetTempFolder("");
    }

    test::ScratchFolder work_, temp_;
    std::string game_, carSetPath_;
    std::unique_ptr<CarSet> carSet_;
    GameInstall saved_;
};

TEST_F(WriteOrder, EveryWriterFlushesItsFileBeforeTheReplaceAndTheFolderAfter) {
    std::vector<std::uint8_t> bytes(kArtBufferSize), composite(kCompositeSize);
    std::vector<std::uint16_t> pixels(kArtMaxPixels);
    test::ScratchFolder fresh;
    ASSERT_TRUE(MakeDemoGame(fresh.path()));
    std::vector<std::uint8_t> image(ImageSize(16, 8, kDepth24), 0x40);
    InitImageHeader(image.data(), 16, 8, kDepth24);
    struct Writer {
        const char* name;
        const char* kind;
        std::function<bool()> run;
    } writers[] = {
        {"car set Save", "RV3 over an old one", [&] { return SaveCarSet(*carSet_, carSetPath_).ok(); }},
        {"car set Save as", "new RV3", [&] { return SaveCarSet(*carSet_, work_.File("new.rv3")).ok(); }},
        {"menu art expansion", "RV3ART5.BIN",
         [&] {
             // A game of its own: the import has expanded this one's already.
             const std::string art = GamePath(str::MenuArtPath, fresh.path());
             return MenuArtNeedsExpanding(art) && ExpandMenuArtFile(art, bytes.data(), pixels.data());
         }},
        {"export of everything", "game executable, JAMs, menu art, language files",
         [&] { return MessageId(RunExport(*carSet_, CurrentGame(), OpeningSelection(*carSet_, TransferMode::Export))).ok(); }},
        {"team tables", "game executable and saved state",
         [&] {
             // Tables the game holds already are not written at all.
             std::snprintf(carSet_->teams[0].teamName, sizeof carSet_->teams[0].teamName, "Renamed");
             return MessageId(WriteTeamTables(*carSet_, CurrentGame(), kTablesAll)).ok();
         }},
        {"level names", "language files",
         [&] {
             MiscSettings misc{};
             for (int l = 0; l < kLevelsTextCount; ++l)
                 std::snprintf(misc.levelsText[l], sizeof misc.levelsText[l], "Names %d", l);
             return ExportOppositionSpread(misc, CurrentGame()).ok();
         }},
        {"tool settings", "game executable",
         [&] {
             DamageSettings values{};
             if (!ReadDamageSettings(values, CurrentGame()).ok()) return false;
             values.values[0] = static_cast<std::uint16_t>(values.values[0] ^ 1);  // something to write
             return WriteDamageSettings(values, CurrentGame()).ok();
         }},
        {"bitmap", "BMP", [&] { return SaveBitmapFile(work_.File("one.bmp"), image.data(), 16, 8).ok(); }},
        {"information text", "TXT", [&] { return MessageId(SaveInfoTextFile(work_.File("info.txt"), "Some words")).ok(); }},
        {"settings", "INI", [&] { return WriteProfileString(work_.File("velkora.ini"), "Paths", "Game", game_); }},
    };
    for (const Writer& w : writers) {
        RecordFileEvents(true);
        const bool ok = w.run();
        const std::vector<FileEvent> events = RecordedFileEvents();
        RecordFileEvents(false);
        EXPECT_TRUE(ok) << w.name;
        int replaces = 0;
        for (const std::string& fault : OrderFaults(events, replaces)) ADD_FAILURE() << w.name << " (" << w.kind << "): " << fault;
        EXPECT_GT(replaces, 0) << w.name << " put no file in place";
    }
}

// The check itself: a replace straight after the last write, or without the
// folder's flush, is found.
TEST(WriteOrderCheck, FindsAReplaceWithoutAFlushAndAFolderLeftUnflushed) {
    using K = FileEventKind;
    int replaces = 0;
    const std::vector<FileEvent> good = {{K::Write, "d/t", ""}, {K::Flush, "d/t", ""}, {K::Replace, "d/t", "d/a"},
                                         {K::FolderFlush, "d", ""}};
    EXPECT_TRUE(OrderFaults(good, replaces).empty());
    EXPECT_EQ(replaces, 1);
    const std::vector<FileEvent> noFlush = {{K::Write, "d/t", ""}, {K::Flush, "d/t", ""}, {K::Write, "d/t", ""},
                                            {K::Replace, "d/t", "d/a"}, {K::FolderFlush, "d", ""}};
    EXPECT_EQ(OrderFaults(noFlush, replaces).size(), 1u);
    const std::vector<FileEvent> noFolder = {{K::Write, "d/t", ""}, {K::Flush, "d/t", ""}, {K::Replace, "d/t", "d/a"},
                                             {K::FolderFlush, "e", ""}};
    EXPECT_EQ(OrderFaults(noFolder, replaces).size(), 1u);
}

// The Save keeps what the user's file was: its permission bits, and a link
// to it stays a link whose target gets the new car set.
TEST_F(WriteOrder, SaveKeepsPermissionBitsAndALink) {
    ASSERT_EQ(::chmod(carSetPath_.c_str(), 0755), 0);
    std::snprintf(carSet_->teams[0].teamName, sizeof carSet_->teams[0].teamName, "Renamed");
    MarkChanged(*carSet_);
    ASSERT_TRUE(SaveCarSet(*carSet_, carSetPath_).ok());
    struct stat st;
    ASSERT_EQ(::stat(carSetPath_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    ASSERT_EQ(::chmod(carSetPath_.c_str(), 0640), 0);

    const std::string link = work_.File("link.rv3");
    fs::create_symlink(carSetPath_, link);
    std::snprintf(carSet_->teams[0].teamName, sizeof carSet_->teams[0].teamName, "By the link");
    MarkChanged(*carSet_);
    ASSERT_TRUE(SaveCarSet(*carSet_, link).ok());
    EXPECT_TRUE(fs::is_symlink(link));
    ASSERT_EQ(::stat(carSetPath_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    auto reread = AllocateCarSet();
    ResetCarSet(*reread);
    ASSERT_TRUE(OpenCarSet(*reread, carSetPath_).ok());
    EXPECT_STREQ(reread->teams[0].teamName, "By the link");
}

// The patched executable keeps its mode 0755.
TEST_F(WriteOrder, PatchedGameFilesKeepTheirMode) {
    const std::string exe = NativePath(ExePath(CurrentGame()));
    ASSERT_EQ(::chmod(exe.c_str(), 0755), 0);
    ASSERT_EQ(WriteTeamTables(*carSet_, CurrentGame(), kTablesAll), kNoMessage);
    struct stat st;
    ASSERT_EQ(::stat(exe.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
}

}  // namespace
}  // namespace vk
