// Reading and replacing texts of the language files, their backup and the
// case and code page of the folder and file names.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/fake_game.h"
#include "game/language_files.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/write_faults.h"

namespace vk {
namespace {

using test::ScratchFolder;
namespace fs = std::filesystem;

// Header "HDR!", then texts "t0", "t1", ... each ended by a zero byte;
// text `special` reads `specialText` instead.
std::vector<std::uint8_t> LanguageBytes(int count, int special = -1, const std::string& specialText = "") {
    // The header takes bytes 0 to 3, so text 0 starts at 4. Texts of the form "t0" take three
    // bytes each with their zero, which puts text 1 at 7 and text 2 at 10.
    std::vector<std::uint8_t> b = {'H', 'D', 'R', '!'};
    for (int i = 0; i < count; ++i) {
        std::string t = i == special ? specialText : "t" + std::to_string(i);
        b.insert(b.end(), t.begin(), t.end());
        b.push_back(0);
    }
    return b;
}

// A game folder whose language folder is spelt "Ldata" on disk.
class LanguageFilesTest : public ::testing::Test {
protected:
    // The two paths are built from the members before them, so the order of declaration matters.
    ScratchFolder dir;
    std::string game = dir.File("game");
    std::string ldata = game + "/Ldata";
    void SetUp() override {
        fs::create_directories(ldata);
        fs::create_directories(dir.File("temp"));
        // Puts temporary files into a folder of the test's own, where a test can check that none
        // is left. TearDown clears the setting again because it outlives the fixture.
        SetTempFolder(dir.File("temp"));
    }
    void TearDown() override { SetTempFolder(""); }
    // Native name of language i on disk (UTF-8).
    std::string OnDisk(int language) {
        // The position in this list is the language number, so the order is part of what the tests
        // check. Only 0 to 7 may be passed in, as the index is not checked.
        const char* names[] = {"english.str", "français.str", "italiano.str", "deutsch.str",
                               "español.str", "american_english.str", "Polski.str", "Português.str"};
        return ldata + "/" + names[language];
    }
};

TEST(FindLanguageText, CountsZeroBytesFromTheHeader) {
    // Thirteen bytes in all: text 2 takes 10 and 11 with its zero at 12. Text 3 would start at 13,
    // the end of the data, and so is not found.
    auto b = LanguageBytes(3);
    std::size_t start = 0, length = 0;
    ASSERT_TRUE(FindLanguageText(b.data(), b.size(), 0, start, length));
    EXPECT_EQ(start, 4u);
    EXPECT_EQ(length, 2u);
    ASSERT_TRUE(FindLanguageText(b.data(), b.size(), 2, start, length));
    EXPECT_EQ(start, 10u);
    EXPECT_FALSE(FindLanguageText(b.data(), b.size(), 3, start, length));
    EXPECT_FALSE(FindLanguageText(b.data(), 3, 0, start, length));  // shorter than the header
    // A last text without its terminator runs to the end of the data.
    std::vector<std::uint8_t> open = {'H', 'D', 'R', '!', 'a', 0, 'x', 'y'};
    ASSERT_TRUE(FindLanguageText(open.data(), open.size(), 1, start, length));
    // The text starts at byte 6 and the data ends at 8, which gives the length 2 without a closing
    // zero.
    EXPECT_EQ(length, 2u);
}

TEST_F(LanguageFilesTest, ReadsFromEveryLanguageFileByItsOwnName) {
    // All files are written before the first is read, each with its own number in text 260. A
    // language that opened another one's file would then return the wrong number instead of
    // failing to open.
    for (int i = 0; i < kLanguageCount; ++i)
        test::WriteAll(OnDisk(i), LanguageBytes(262, 260, "Lang" + std::to_string(i)));
    for (int i = 0; i < kLanguageCount; ++i) {
        char text[kLanguageTextCapacity];
        ASSERT_TRUE(ReadLanguageText(text, game, i, kLevelsTextNumber)) << i;
        EXPECT_EQ(std::string(text), "Lang" + std::to_string(i));
    }
}

TEST_F(LanguageFilesTest, ReadCutsLongTextsAndFailsOnShortFiles) {
    // With 261 texts, number 260 is the last one in the file. Its 40 characters are cut to 31, and
    // the call still succeeds.
    test::WriteAll(OnDisk(0), LanguageBytes(261, 260, std::string(40, 'x')));
    char text[kLanguageTextCapacity];
    ASSERT_TRUE(ReadLanguageText(text, game, 0, 260));
    EXPECT_EQ(std::string(text), std::string(31, 'x'));
    test::WriteAll(OnDisk(0), LanguageBytes(260));  // texts 0-259 only
    EXPECT_FALSE(ReadLanguageText(text, game, 0, 260));
    EXPECT_FALSE(ReadLanguageText(text, game, 1, 260));  // no file
}

TEST_F(LanguageFilesTest, ALongerTextShiftsTheLaterTextsAndKeepsABackup) {
    // The old text has 11 characters and the new one 14, so texts 261 and 262 move back by 3 bytes
    // and the file grows by the same amount. Comparing with a freshly built file shows that they
    // arrive whole.
    auto before = LanguageBytes(263, 260, "Eleven Char");
    test::WriteAll(OnDisk(1), before);
    ASSERT_TRUE(ReplaceLanguageText("Fourteen Chars", game, 1, 260));
    auto after = test::ReadAll(OnDisk(1));
    EXPECT_EQ(after, LanguageBytes(263, 260, "Fourteen Chars"));
    EXPECT_EQ(after.size(), before.size() + 3);
    EXPECT_EQ(test::ReadAll(OnDisk(1) + ".old"), before);
    // No temporary file is left behind.
    EXPECT_TRUE(fs::is_empty(dir.File("temp")));
}

TEST_F(LanguageFilesTest, SameLengthShorterAndEmptyReplacements) {
    struct Case {
        // The old text has 11 characters, so the cases cover equal, shorter, empty and too long.
        // The empty one must still leave its zero byte, or the later texts would each move down by
        // one number. The last one is cut to 31 characters before it is stored.
        const char* text;
    } cases[] = {{"Same Length"}, {"Short"}, {""}, {"This text is far longer than thirty-one characters"}};
    for (const Case& c : cases) {
        // Written anew for each case, so that each replacement starts from the same 11 characters.
        test::WriteAll(OnDisk(0), LanguageBytes(262, 260, "Eleven Char"));
        ASSERT_TRUE(ReplaceLanguageText(c.text, game, 0, 260)) << c.text;
        std::string expected = std::string(c.text).substr(0, 31);
        EXPECT_EQ(test::ReadAll(OnDisk(0)), LanguageBytes(262, 260, expected)) << c.text;
    }
}

// Only one backup is kept. The second replacement overwrites the one holding "first" with the file
// as it then stands, which reads "second".
TEST_F(LanguageFilesTest, TheBackupHoldsTheStateBeforeTheLastReplacement) {
    test::WriteAll(OnDisk(6), LanguageBytes(262, 260, "first"));
    ASSERT_TRUE(ReplaceLanguageText("second", game, 6, 260));
    ASSERT_TRUE(ReplaceLanguageText("third", game, 6, 260));
    EXPECT_EQ(test::ReadAll(OnDisk(6)), LanguageBytes(262, 260, "third"));
    EXPECT_EQ(test::ReadAll(OnDisk(6) + ".old"), LanguageBytes(262, 260, "second"));
}

TEST_F(LanguageFilesTest, ReadOnlyFilesAreReplaced) {
    test::WriteAll(OnDisk(7), LanguageBytes(262, 260, "old"));
    test::WriteAll(OnDisk(7) + ".old", {1, 2, 3});
    // Both the language file and an older backup lose their write permission, since a replacement
    // has to get past each of them. The backup's three bytes must give way to the previous
    // contents.
    fs::permissions(OnDisk(7), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::permissions(OnDisk(7) + ".old", fs::perms::owner_write, fs::perm_options::remove);
    ASSERT_TRUE(ReplaceLanguageText("new", game, 7, 260));
    EXPECT_EQ(test::ReadAll(OnDisk(7)), LanguageBytes(262, 260, "new"));
    EXPECT_EQ(test::ReadAll(OnDisk(7) + ".old"), LanguageBytes(262, 260, "old"));
}

TEST_F(LanguageFilesTest, FailuresLeaveTheFileUntouched) {
    // 260 texts are numbers 0 to 259, so the text to replace is just past the end.
    auto bytes = LanguageBytes(260);
    test::WriteAll(OnDisk(0), bytes);
    EXPECT_FALSE(ReplaceLanguageText("x", game, 0, 260));  // too few texts
    EXPECT_EQ(test::ReadAll(OnDisk(0)), bytes);
    EXPECT_FALSE(fs::exists(OnDisk(0) + ".old"));

    bytes = LanguageBytes(262);
    test::WriteAll(OnDisk(0), bytes);
    ArmWriteFaults(1);  // the new contents cannot be written
    EXPECT_FALSE(ReplaceLanguageText("x", game, 0, 260));
    // The faults are switched off before the checks, so that they can't reach file work that
    // follows.
    DisarmWriteFaults();
    EXPECT_EQ(test::ReadAll(OnDisk(0)), bytes);
    // A failed write must not leave a backup either: the folder looks as if the call had not been
    // made.
    EXPECT_FALSE(fs::exists(OnDisk(0) + ".old"));

    EXPECT_FALSE(ReplaceLanguageText("x", game, 3, 260));  // no file
    EXPECT_FALSE(ReplaceLanguageText("x", game, 8, 260));  // no such language
}

}  // namespace
}  // namespace vk
