// INI profile files and the settings read at start-up.
#include <gtest/gtest.h>

#include <string>

#include "platform/profile.h"
#include "platform/settings.h"
#include "support/test_files.h"

namespace vk {
namespace {

using test::ReadAll;
using test::ScratchFolder;
using test::WriteAll;

// Writes small INI files, reads them through the profile functions, and then checks the settings
// built on those functions. These two helpers convert between text and the bytes that the file
// helpers use, so whole files can be compared, line ends included. The settings tests write values
// and read them back from the same file, as a restart of the program would.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
std::string Text(const std::vector<std::uint8_t>& v) { return {v.begin(), v.end()}; }

TEST(Profile, ReadsSectionsAndKeysWithoutRegardToCase) {
    ScratchFolder dir;
    std::string ini = dir.File("v.ini");
    WriteAll(ini, Bytes("; comment\r\n[Setup]\r\n  RV3Dir = C:\\Games\\RV3 \r\nDisclaimer=113\r\n"
                        "[Other]\r\nRV3Dir=wrong\r\nQuoted=\"  padded  \"\r\n"));
    // Spaces around the key and the value are dropped, and the key of the same name under [Other]
    // must not be picked up.
    EXPECT_EQ(ReadProfileString(ini, "setup", "rv3dir", "%$"), "C:\\Games\\RV3");
    EXPECT_EQ(ReadProfileString(ini, "SETUP", "Missing", "%$"), "%$");
    // Quotes are removed from the value but protect the spaces inside them.
    EXPECT_EQ(ReadProfileString(ini, "other", "quoted", ""), "  padded  ");
    EXPECT_EQ(ReadProfileInt(ini, "Setup", "Disclaimer", 114), 113);
    EXPECT_EQ(ReadProfileInt(ini, "Setup", "Nothing", 114), 114);
}

TEST(Profile, WriteReplacesTheKeyOrAddsItAndKeepsEverythingElse) {
    ScratchFolder dir;
    std::string ini = dir.File("v.ini");
    WriteAll(ini, Bytes("; keep me\r\n[Setup]\r\nRV3Dir=C:\\RV3\r\n\r\n[Directorys]\r\nOpen Car Set=C:\\Sets\\\r\n"));
    // The new key goes after the section's last entry and before the blank line that follows it.
    // The section is found despite the different case.
    ASSERT_TRUE(WriteProfileString(ini, "SETUP", "disclaimer", "113"));
    // An existing key keeps its spelling in the file, and only the value changes.
    ASSERT_TRUE(WriteProfileString(ini, "Directorys", "OPEN CAR SET", "D:\\More\\"));
    // A section that does not exist yet is added at the end of the file.
    ASSERT_TRUE(WriteProfileString(ini, "New", "Key", "1"));
    EXPECT_EQ(Text(ReadAll(ini)),
              "; keep me\r\n[Setup]\r\nRV3Dir=C:\\RV3\r\ndisclaimer=113\r\n\r\n[Directorys]\r\n"
              "Open Car Set=D:\\More\\\r\n[New]\r\nKey=1\r\n");
}

TEST(Profile, WriteCreatesAMissingFileAndFailsWhereItCannot) {
    ScratchFolder dir;
    EXPECT_TRUE(WriteProfileString(dir.File("new.ini"), "Setup", "Disclaimer", "113"));
    EXPECT_EQ(Text(ReadAll(dir.File("new.ini"))), "[Setup]\r\nDisclaimer=113\r\n");
    // A missing file is created, but a missing folder is not.
    EXPECT_FALSE(WriteProfileString(dir.File("no/such/folder.ini"), "Setup", "Disclaimer", "1"));
}

TEST(Settings, DefaultsAndTheDisclaimerCounter) {
    ScratchFolder dir;
    std::string ini = dir.File("VELKORA.INI");
    // Without a file, the counter starts at 114, which makes the disclaimer due. Once it has been
    // shown, 113 is stored and it is not due again.
    Settings s = ReadSettings(ini);  // no file at all
    EXPECT_EQ(s.gameFolder, "");
    EXPECT_EQ(s.disclaimerCounter, 114);
    EXPECT_EQ(s.showInfo, 1);
    EXPECT_TRUE(DisclaimerDue(s.disclaimerCounter));
    s.disclaimerCounter = CounterAfterDisclaimer(s.disclaimerCounter);
    ASSERT_TRUE(WriteSettings(ini, s));
    EXPECT_EQ(ReadSettings(ini).disclaimerCounter, 113);
    EXPECT_FALSE(DisclaimerDue(113));

    struct Case { const char* stored; int counter; bool shown; };
    // Stored values below 113 are read as 114, so 5 and 112 both bring the disclaimer back. 113
    // alone keeps it away, while 120 stays as it is and still shows it.
    const Case cases[] = {{"5", 114, true}, {"112", 114, true}, {"113", 113, false}, {"120", 120, true}};
    for (const Case& c : cases) {
        // The file spells out the "%$" sentinel as the folder, which must read as an empty name,
        // just like a missing key.
        WriteAll(ini, Bytes(std::string("[Setup]\r\nDisclaimer=") + c.stored + "\r\nRV3Dir=%$\r\n"));
        Settings r = ReadSettings(ini);
        EXPECT_EQ(r.disclaimerCounter, c.counter) << c.stored;
        EXPECT_EQ(DisclaimerDue(r.disclaimerCounter), c.shown) << c.stored;
        EXPECT_EQ(r.gameFolder, "") << "the sentinel means no folder";
    }
}

TEST(Settings, GameFolderAndRememberedFoldersSurviveARestart) {
    ScratchFolder dir;
    std::string ini = dir.File("VELKORA.INI");
    ASSERT_TRUE(WriteGameFolder(ini, "C:\\Games\\RV3"));
    // Each dialog's title is its own key, so the folders do not overwrite one another, and a title
    // never stored reads as empty.
    ASSERT_TRUE(WriteRememberedFolder(ini, "Open Car Set", "C:\\Sets\\"));
    ASSERT_TRUE(WriteRememberedFolder(ini, "Load Text", "C:\\Texts\\"));
    EXPECT_EQ(ReadSettings(ini).gameFolder, "C:\\Games\\RV3");
    EXPECT_EQ(ReadRememberedFolder(ini, "Open Car Set"), "C:\\Sets\\");
    EXPECT_EQ(ReadRememberedFolder(ini, "Load Text"), "C:\\Texts\\");
    EXPECT_EQ(ReadRememberedFolder(ini, "Save Car Set As..."), "");
}

// The extension is replaced by .INI, or .INI is added where there is none. Both kinds of path
// separator work.
TEST(Settings, FileSitsBesideTheProgramWithItsBaseName) {
    EXPECT_EQ(SettingsFilePath("C:\\Tools\\Velkora.exe"), "C:\\Tools\\Velkora.INI");
    EXPECT_EQ(SettingsFilePath("/opt/vk/velkora-cli"), "/opt/vk/velkora-cli.INI");
}

}  // namespace
}  // namespace vk
