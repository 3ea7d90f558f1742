// The recent car sets list: order, the same file in other letter case, the
// cap of four, the menu's shortened texts, and the settings file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/profile.h"
#include "shellrules/recent_files.h"

namespace vk {
namespace {

// Checks the list of recently opened car sets, first as plain values and then as kept in a
// settings file. RememberRecent and ForgetRecent take a list and return the new one, newest first;
// ShortenPathInMiddle and RecentMenuText turn a path into what the menu shows. The RecentSettings
// tests write and read the list through an INI file of their own, which is removed before and
// after each test.
TEST(RecentFiles, NewestFirstSameFileOnceAtMostFour) {
    struct Case {
        const char* what;
        RecentFiles before;
        std::string opened;
        RecentFiles after;
    };
    // Moving up differs from adding: opening 4 in the full list 1, 2, 3, 4 gives 4, 1, 2, 3 and
    // loses nothing, while opening 5 pushes out 4.
    const Case cases[] = {
        {"into an empty list", {}, "C:\\a.RV3", {"C:\\a.RV3"}},
        {"a new one goes first", {"C:\\a.RV3", "C:\\b.RV3"}, "C:\\c.RV3", {"C:\\c.RV3", "C:\\a.RV3", "C:\\b.RV3"}},
        {"an old one moves up", {"C:\\a.RV3", "C:\\b.RV3", "C:\\c.RV3"}, "C:\\c.RV3",
         {"C:\\c.RV3", "C:\\a.RV3", "C:\\b.RV3"}},
        {"in other letter case it is the same file, written as now",
         {"C:\\a.RV3", "C:\\Mods\\Season.rv3"}, "c:\\MODS\\season.RV3", {"c:\\MODS\\season.RV3", "C:\\a.RV3"}},
        {"/ and \\ are one separator", {"C:\\Mods\\a.RV3"}, "C:/Mods/a.RV3", {"C:/Mods/a.RV3"}},
        {"the fifth drops the oldest", {"C:\\1.RV3", "C:\\2.RV3", "C:\\3.RV3", "C:\\4.RV3"}, "C:\\5.RV3",
         {"C:\\5.RV3", "C:\\1.RV3", "C:\\2.RV3", "C:\\3.RV3"}},
        {"a full list keeps four when one moves up", {"C:\\1.RV3", "C:\\2.RV3", "C:\\3.RV3", "C:\\4.RV3"},
         "C:\\4.RV3", {"C:\\4.RV3", "C:\\1.RV3", "C:\\2.RV3", "C:\\3.RV3"}},
        {"a longer name is another file", {"C:\\a.RV3"}, "C:\\a.RV3x", {"C:\\a.RV3x", "C:\\a.RV3"}},
    };
    for (const Case& c : cases) EXPECT_EQ(RememberRecent(c.before, c.opened), c.after) << c.what;
}

TEST(RecentFiles, ForgettingTakesTheFileInAnyCase) {
    RecentFiles list = {"C:\\a.RV3", "C:\\Gone.RV3", "C:\\b.RV3"};
    // The match ignores letter case and the others keep their order; a path that is not listed
    // leaves the list as it was.
    EXPECT_EQ(ForgetRecent(list, "c:\\gone.rv3"), (RecentFiles{"C:\\a.RV3", "C:\\b.RV3"}));
    EXPECT_EQ(ForgetRecent(list, "C:\\other.RV3"), list);
}

TEST(RecentFiles, LongPathsLoseTheirMiddle) {
    struct Case {
        std::string path;
        std::size_t length;
        std::string shown;
    };
    // With 30 characters, "C:\...\Season 2027\name.RV3" fits at 27, but adding "Mods\" makes 32,
    // which needs the limit of 36. In the last case "..." is longer than the "ab" it would
    // replace, so the path stays whole.
    const Case cases[] = {
        // Short enough: unchanged.
        {"C:\\Games\\name.RV3", 60, "C:\\Games\\name.RV3"},
        // As many of the last folders as fit after "C:\...".
        {"C:\\Games\\Rivora 3\\Mods\\Season 2027\\name.RV3", 30, "C:\\...\\Season 2027\\name.RV3"},
        {"C:\\Games\\Rivora 3\\Mods\\Season 2027\\name.RV3", 36, "C:\\...\\Mods\\Season 2027\\name.RV3"},
        // Only the name fits: it stays whole even beyond the length.
        {"C:\\Games\\Rivora 3\\Mods\\a very long car set name.RV3", 20, "C:\\...\\a very long car set name.RV3"},
        // A network path keeps its server and share.
        {"\\\\server\\share\\mods\\season\\name.RV3", 30, "\\\\server\\share\\...\\name.RV3"},
        // Nothing to leave out: no folder between the root and the name.
        {"C:\\a very long car set name that is long.RV3", 20, "C:\\a very long car set name that is long.RV3"},
        {"name-without-folder-that-is-long.RV3", 10, "name-without-folder-that-is-long.RV3"},
        // "C:\...\" would not be shorter than the one folder it stands for.
        {"C:\\ab\\name-long-long.RV3", 12, "C:\\ab\\name-long-long.RV3"},
    };
    for (const Case& c : cases) {
        std::string shown = ShortenPathInMiddle(c.path, c.length);
        EXPECT_EQ(shown, c.shown) << c.path;
        if (shown != c.path && shown.size() > c.length) {
            // The + 4 steps over the three dots and the backslash after them, so what remains must
            // be exactly the file name. Paths returned unchanged are not held to this.
            EXPECT_EQ(shown.substr(shown.find("...") + 4), c.path.substr(c.path.find_last_of('\\') + 1))
                << "only the whole name may pass the length";
        }
    }
}

TEST(RecentFiles, MenuTextNumbersFromOneAndShowsAmpersands) {
    // The index counts from 0 and the shown number from 1. An & in the path is doubled, as a menu
    // would otherwise take it for a mnemonic mark.
    EXPECT_EQ(RecentMenuText(0, "C:\\Mods\\name.RV3"), "&1 C:\\Mods\\name.RV3");
    EXPECT_EQ(RecentMenuText(3, "C:\\Tom & Jerry\\name.RV3"), "&4 C:\\Tom && Jerry\\name.RV3");
    std::string longPath = "C:\\Games\\Rivora 3\\Mods\\Seasons\\The season of 2027 with new teams\\final.RV3";
    // Makes sure that the path is long enough to be shortened at all, or the checks below would
    // prove nothing.
    ASSERT_GT(longPath.size(), kRecentMenuPathLength);
    std::string text = RecentMenuText(1, longPath);
    EXPECT_EQ(text.rfind("&2 C:\\...\\", 0), 0u) << text;
    // The 3 is the "&2 " in front, which does not count towards the path's length.
    EXPECT_LE(text.size(), kRecentMenuPathLength + 3) << text;
    EXPECT_EQ(text.substr(text.size() - 10), "\\final.RV3");
}

TEST(RecentFiles, MissingFileMessageNamesTheWholePath) {
    std::string path = "C:\\Games\\Rivora 3\\Mods\\Seasons\\The season of 2027 with new teams\\final.RV3";
    // Unlike the menu text, the message must not shorten the path.
    std::string text = RecentMissingText(path);
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_NE(text.find("no longer exists"), std::string::npos) << text;
}

class RecentSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the file name, so the tests of this fixture do not share a
        // file.
        path_ = ::testing::TempDir() + "recent_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                ".INI";
        std::remove(path_.c_str());
    }
    void TearDown() override { std::remove(path_.c_str()); }
    std::string path_;
};

TEST_F(RecentSettings, WrittenListReadsBackInOrderBesideOtherSettings) {
    // Written first, so that the check further down can show that storing the list leaves another
    // section alone.
    ASSERT_TRUE(WriteProfileString(path_, "Setup", "RV3Dir", "C:\\Game"));
    RecentFiles list = {"C:\\b.RV3", "D:\\Mods\\a.RV3", "C:\\c.RV3"};
    ASSERT_TRUE(WriteRecentFiles(path_, list));
    EXPECT_EQ(ReadRecentFiles(path_), list);
    EXPECT_EQ(ReadProfileString(path_, "Setup", "RV3Dir", ""), "C:\\Game") << "other settings stay";
    EXPECT_EQ(ReadProfileString(path_, "Recent", "File1", ""), "C:\\b.RV3");
    // A shorter list empties the keys it no longer uses.
    ASSERT_TRUE(WriteRecentFiles(path_, {"C:\\c.RV3"}));
    EXPECT_EQ(ReadRecentFiles(path_), (RecentFiles{"C:\\c.RV3"}));
    // The key is still there with an empty value; were it gone, the default "missing" would come
    // back.
    EXPECT_EQ(ReadProfileString(path_, "Recent", "File2", "missing"), "");
}

TEST_F(RecentSettings, HandEditedFileIsTidiedOnReading) {
    {
        // The inner block closes the stream, which puts the text on disk before it is read.
        std::ofstream out(path_);
        out << "[Recent]\nFile1=C:\\a.RV3\nFile2=\nFile3=c:\\A.rv3\nFile4=C:\\d.RV3\n";
    }
    // The empty File2 is passed over, and File3 is dropped as File1 in other letter case; the
    // first spelling stays.
    EXPECT_EQ(ReadRecentFiles(path_), (RecentFiles{"C:\\a.RV3", "C:\\d.RV3"}));
    std::remove(path_.c_str());
    EXPECT_TRUE(ReadRecentFiles(path_).empty()) << "no settings file: no list";
}

}  // namespace
}  // namespace vk
