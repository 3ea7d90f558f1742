// The shell's decisions without a window: titles, menu states, question
// texts, chooser rules, team list texts and layout, status rows, the
// configuration outcomes, gates and placements.
#include <gtest/gtest.h>

#include <string>

#include "game/game_folder.h"
#include "shellrules/rules.h"
#include "velkora_strings.h"
#include "demo/demo_game.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "support/test_files.h"

namespace vk {
namespace {

// Feeds plain values to the rule functions of the shell and compares the texts, flags and
// rectangles they return, mostly from tables of cases. Titles, icon and save rules turn on the car
// set's version, where 0 stands for one without a file to name; the gates, the configuration
// outcomes and the status rows all start from the same executable codes. The last test is the
// exception: it works on real scratch folders and changes the shared CurrentGame(), so it keeps a
// copy and puts it back.
TEST(MainWindowTitle, ShowsFileNameAndChangedMark) {
    struct Case {
        int version;
        const char* file;
        int changed;
        const char* title;
    } cases[] = {
        {0, "", 0, "Velkora v1.13 - [ ..... ]"},
        {0, "", 1, "Velkora v1.13 - [ ..... ]*"},
        {110, "C:\\Sets\\Mine.RV3", 0, "Velkora v1.13 - [ Mine.RV3 ]"},
        {100, "C:\\Sets\\Old.rv3", 1, "Velkora v1.13 - [ Old.rv3 ]*"},
        {110, "Z:/tmp/case/a b.RV3", 0, "Velkora v1.13 - [ a b.RV3 ]"},
        // A name left behind by New is not shown while the version is 0.
        {0, "C:\\Sets\\Stale.RV3", 0, "Velkora v1.13 - [ ..... ]"},
    };
    for (const Case& c : cases) EXPECT_EQ(MainWindowTitle(c.version, c.file, c.changed), c.title) << c.file;
}

TEST(MainWindowTitle, IconAndMenuStatesFollowTheDocument) {
    EXPECT_EQ(MainWindowIconId(0), 1000);
    EXPECT_EQ(MainWindowIconId(110), 1008);
    // At version 0 the Save command is greyed, and a save that is asked for in another way needs
    // the chooser to get a name.
    EXPECT_FALSE(SaveMenuEnabled(0));
    EXPECT_TRUE(SaveMenuEnabled(100));
    EXPECT_TRUE(SaveNeedsChooser(0));
    EXPECT_FALSE(SaveNeedsChooser(110));
    EXPECT_FALSE(AboutCarSetMenuEnabled(0));
    EXPECT_TRUE(AboutCarSetMenuEnabled(1));
}

TEST(SaveChanges, TextNamesTheFileInUpperCase) {
    EXPECT_EQ(SaveChangesText(0, ""), "Save Changes to Car Set?");
    // The question names a file only when the version is not 0 and a name is there; a leftover
    // name or an empty one gives the general text.
    EXPECT_EQ(SaveChangesText(0, "C:\\x\\Stale.RV3"), "Save Changes to Car Set?");
    EXPECT_EQ(SaveChangesText(110, ""), "Save Changes to Car Set?");
    EXPECT_EQ(SaveChangesText(110, "C:\\Sets\\mine.rv3"), "Save Changes to MINE.RV3?");
    EXPECT_EQ(SaveQuestionCaption(), "Velkora");
    EXPECT_EQ(ReplaceQuestionCaption(), "Velkora");
}

TEST(SaveChanges, OnlyASuccessfulSaveOrNoLetsTheCommandGoOn) {
    // Whether the save succeeded counts for Yes alone: No goes on without one, and Cancel stops
    // the command even with true.
    EXPECT_TRUE(CommandGoesOn(SaveChangesAnswer::No, false));
    EXPECT_TRUE(CommandGoesOn(SaveChangesAnswer::Yes, true));
    EXPECT_FALSE(CommandGoesOn(SaveChangesAnswer::Yes, false));
    EXPECT_FALSE(CommandGoesOn(SaveChangesAnswer::Cancel, true));
    EXPECT_FALSE(CommandGoesOn(SaveChangesAnswer::Cancel, false));
}

TEST(GameGates, ImportExportConfigureAndLaunchDoesNothingWithoutExecutable) {
    // The same three codes lead to different ends: import and export open the configuration, where
    // the folder can be put right, while launching silently does nothing.
    for (int code : {kExeUnsupported, kExeMissing, kExeTooSmall}) {
        EXPECT_EQ(ImportExportGate(code), GameGate::OpenConfiguration) << code;
        EXPECT_EQ(LaunchGate(code), GameGate::Nothing) << code;
    }
    for (int code : {kExeVersion100, kExeVersion113}) {
        EXPECT_EQ(ImportExportGate(code), GameGate::Run);
        EXPECT_EQ(LaunchGate(code), GameGate::Run);
    }
    // An empty folder makes the configuration due even when the code is a good one.
    EXPECT_TRUE(ConfigurationDueAtStart("", kExeVersion113));
    EXPECT_TRUE(ConfigurationDueAtStart("C:\\Game", kExeTooSmall));
    EXPECT_TRUE(ConfigurationDueAtStart("C:\\Game", kExeUnsupported));
    EXPECT_FALSE(ConfigurationDueAtStart("C:\\Game", kExeVersion100));
    // Both values must be set for the information to show.
    EXPECT_TRUE(ShowInfoAfterOpen(1, 1));
    EXPECT_FALSE(ShowInfoAfterOpen(1, 0));
    EXPECT_FALSE(ShowInfoAfterOpen(0, 1));
}

TEST(Configuration, ThreeOutcomesOfTheExecutable) {
    struct Case {
        int code;
        bool accepted;
        int message;
    } cases[] = {
        {kExeMissing, false, 1103}, {kExeTooSmall, true, 1121}, {kExeUnsupported, true, 1100},
        {kExeVersion100, true, 0},  {kExeVersion113, true, 0},
    };
    // Accepted and free of messages are two things: only a missing executable refuses the folder,
    // while one that is too small or unsupported is accepted with a message. Message 0 means that
    // there is nothing to say.
    for (const Case& c : cases) {
        ConfigurationOutcome o = ConfigurationOutcomeFor(c.code);
        EXPECT_EQ(o.accepted, c.accepted) << c.code;
        EXPECT_EQ(o.messageId, MessageId(c.message)) << c.code;
    }
}

TEST(StatusPanel, RowsForEveryCode) {
    struct Case {
        int code;
        const char* version;  // nullptr: stays "????"
        const char* status;   // nullptr: stays "MISSING!!"
    };
    const Case exe[] = {
        {0, "v1.00", "OK"},
        {1, "v1.13", "OK"},
        {kExeUnsupported, nullptr, "UNKNOWN VERSION!!"},
        {kExeTooSmall, nullptr, "UNKNOWN VERSION!!"},
        {kExeMissing, nullptr, nullptr},
    };
    for (const Case& c : exe) {
        StatusRow row = ExeStatusRow(c.code);
        // A null pointer means that the row keeps its preset text. Null becomes "-" on both sides
        // before comparing, since a std::string must not be built from a null pointer.
        EXPECT_EQ(row.version ? std::string(row.version) : "-", c.version ? c.version : "-") << c.code;
        EXPECT_EQ(row.status ? std::string(row.status) : "-", c.status ? c.status : "-") << c.code;
    }
    const Case save[] = {
        {0, "v1.00", "OK"},
        {1, "v1.13", "OK"},
        {kSaveChecksumWrong, nullptr, "CORRUPT!!"},
        {kSaveMissing, nullptr, nullptr},
    };
    for (const Case& c : save) {
        // A save with a wrong checksum has a status of its own but no version, so its version
        // stays at the preset.
        StatusRow row = SaveStatusRow(c.code);
        EXPECT_EQ(row.version ? std::string(row.version) : "-", c.version ? c.version : "-") << c.code;
        EXPECT_EQ(row.status ? std::string(row.status) : "-", c.status ? c.status : "-") << c.code;
    }
}

TEST(Chooser, DefaultExtensionIsForced) {
    struct Case {
        const char* typed;
        const char* result;
    } cases[] = {
        {"C:\\Sets\\mine.TXT", "C:\\Sets\\mine.RV3"},
        {"C:\\Sets\\mine", "C:\\Sets\\mine.RV3"},
        {"C:\\Sets\\mine.rv3", "C:\\Sets\\mine.rv3"},
        {"C:\\Sets\\mine.Rv3", "C:\\Sets\\mine.Rv3"},
        {"C:\\Sets.d\\mine", "C:\\Sets.d\\mine.RV3"},
        {"C:\\Sets\\a.b.txt", "C:\\Sets\\a.b.RV3"},
        {"C:\\Sets\\mine.", "C:\\Sets\\mine.RV3"},
        {"C:\\Sets\\.RV3", ""},
        {"C:\\Sets\\", ""},
    };
    // Only a dot in the file name counts, so the one in "Sets.d" is no extension, and "a.b.txt"
    // loses just its last part. An extension that already matches keeps its letter case. With no
    // name before the extension the result is empty.
    for (const Case& c : cases) EXPECT_EQ(ForceDefaultExtension(c.typed, "RV3"), c.result) << c.typed;
}

TEST(Chooser, ExtensionFollowsTheChosenFileType) {
    const char* pictures = StringText(str::BitmapFilesFilter);
    // The filter is a run of NUL-ended strings in pairs of description and pattern, and the index
    // counts the pairs from 1. Index 0 names no pair, so the third argument comes back.
    EXPECT_EQ(FilterExtension(pictures, 1, "X"), "BMP");
    EXPECT_EQ(FilterExtension(pictures, 2, "X"), "PNG");
    EXPECT_EQ(FilterExtension(pictures, 3, "X"), "X");
    EXPECT_EQ(FilterExtension(pictures, 0, "X"), "X");
    // Several patterns in one entry name no one extension.
    EXPECT_EQ(FilterExtension(StringText(str::GraphicsFilesFilter), 1, "BMP"), "BMP");
    // Has to be an array: the NULs inside are part of the list, and the one the compiler adds at
    // the end makes the double NUL that closes it.
    const char several[] = "All\0*.*\0Text\0*.TXT\0";
    EXPECT_EQ(FilterExtension(several, 1, "RV3"), "RV3");
    EXPECT_EQ(FilterExtension(several, 2, "RV3"), "TXT");
    // The two rules in a row: entry 2 gives PNG, which then replaces the typed .bmp.
    EXPECT_EQ(ForceDefaultExtension("C:\\a\\livery.bmp", FilterExtension(pictures, 2, "BMP")), "C:\\a\\livery.PNG");
}

TEST(Chooser, TypedPictureExtensionIsKept) {
    const char* pictures = StringText(str::BitmapFilesFilter);
    struct Case {
        const char* typed;
        int index;
        const char* result;
    } cases[] = {
        {"C:\\a\\livery.png", 1, "C:\\a\\livery.png"},   // a type of the list, whatever is shown
        {"C:\\a\\livery.BMP", 2, "C:\\a\\livery.BMP"},
        {"C:\\a\\livery", 2, "C:\\a\\livery.PNG"},       // none typed: the type shown
        {"C:\\a\\livery", 1, "C:\\a\\livery.BMP"},
        {"C:\\a\\livery.txt", 2, "C:\\a\\livery.PNG"},   // not a type of the list
        {"C:\\a\\.png", 2, ""},
    };
    // Unlike ForceDefaultExtension, this keeps a typed extension if any entry of the list has it,
    // even one not selected: livery.png stays with BMP shown. With livery.txt the selected type
    // takes over, and a bare ".png" gives an empty name.
    for (const Case& c : cases) EXPECT_EQ(SaveChooserName(c.typed, pictures, c.index, "BMP"), c.result) << c.typed;
    // A list of one type forces it as before.
    EXPECT_EQ(SaveChooserName("C:\\Sets\\mine.TXT", StringText(str::CarSetSaveFilter), 1, "RV3"), "C:\\Sets\\mine.RV3");
}

TEST(MainWindow, DroppedFileIsOpenedOnlyWhenItIsACarSetFile) {
    struct Case {
        const char* path;
        int refusal;
    };
    // A refusal of 0 lets the file be opened. The name must end in a dot and exactly RV3, with
    // something before the dot; "RV3" alone, a folder called Sets.RV3 and the longer .RV33 are all
    // refused.
    const Case cases[] = {
        {"C:\\Sets\\mine.RV3", 0},
        {"C:\\Sets\\mine.rv3", 0},
        {"C:\\Sets\\two.dots.Rv3", 0},
        {"mine.RV3", 0},
        {"C:\\Sets\\mine.RV3.bak", str::NotACarSet},
        {"C:\\Sets\\mine.TXT", str::NotACarSet},
        {"C:\\Sets\\RV3", str::NotACarSet},
        {"C:\\Sets.RV3\\mine", str::NotACarSet},
        {"C:\\Sets\\.RV3", str::NotACarSet},
        {"C:\\Sets\\mine.RV", str::NotACarSet},
        {"C:\\Sets\\mine.RV33", str::NotACarSet},
        {"", str::NotACarSet},
    };
    for (const Case& c : cases) EXPECT_EQ(DroppedFileRefusal(c.path), MessageId(c.refusal)) << c.path;
}

TEST(Chooser, StartFolderAndRememberedFolder) {
    // Without a remembered folder the chooser starts in the folder part of the second path, its
    // last piece cut off and the backslash kept.
    EXPECT_EQ(ChooserStartFolder("", "C:\\Prog\\0a1b2c3d"), "C:\\Prog\\");
    EXPECT_EQ(ChooserStartFolder("D:\\Sets\\", "C:\\Prog\\0a1b2c3d"), "D:\\Sets\\");
    EXPECT_EQ(ChosenFolder("D:\\Sets\\mine.RV3"), "D:\\Sets\\");
    EXPECT_EQ(ChosenFolder("mine.RV3"), "");
}

TEST(TeamList, ButtonTexts) {
    // The dash appears only between two texts, and the leading space only when there is text at
    // all.
    EXPECT_EQ(TeamButtonText("Rosso", "V10"), " Rosso - V10");
    EXPECT_EQ(TeamButtonText("Rosso", ""), " Rosso");
    EXPECT_EQ(TeamButtonText("", "V10"), " V10");
    EXPECT_EQ(TeamButtonText("", ""), "");
}

TEST(TeamList, ButtonsSpreadOverTheGroupBox) {
    PixelRect box{0, 0, 170, 424};  // shrunk: 2..168 x 2..422, h = 420
    int firstTop = 18;               // shrunk: 20
    PixelRect first = TeamButtonRect(0, box, firstTop);
    EXPECT_EQ(first.left, 8);
    EXPECT_EQ(first.top, 20);
    EXPECT_EQ(first.width(), 166 - 12);
    // 420 * 8 / 110 is 30.5, cut to 30.
    EXPECT_EQ(first.height(), 420 * 8 / 110);
    PixelRect last = TeamButtonRect(10, box, firstTop);
    // Multiplied out before dividing: 33600 / 110 gives 305 and a top of 325. Ten steps of the cut
    // height 30 would give 320, so the buttons would drift upwards.
    EXPECT_EQ(last.top, 20 + 10 * 420 * 8 / 110);
    EXPECT_LE(last.bottom, box.bottom);
}

TEST(Layout, MainWindowGeometry) {
    EXPECT_EQ(LayoutMargin(6), 3);
    EXPECT_EQ(LayoutMargin(8), 4);
    PixelPoint display = TabDisplaySize(170, 421, 505, 400, 3);
    // The 9 is three margins of 3. Below, the height takes the larger of 421 and 400 and adds two
    // margins.
    EXPECT_EQ(display.x, 170 + 505 + 9);
    EXPECT_EQ(display.y, 421 + 6);
    MainLayout layout = MainLayoutFor({2, 22, 700, 460}, 170, 3, 30);
    EXPECT_EQ(layout.teamListOrigin.x, 8);
    EXPECT_EQ(layout.teamListOrigin.y, 22 + 3 + 30 + 2);
    // Left edge 2, three margins of 3 and the list's width of 170 put the page at 181, on the same
    // top as the team list.
    EXPECT_EQ(layout.pageOrigin.x, 2 + 9 + 170);
    EXPECT_EQ(layout.pageOrigin.y, layout.teamListOrigin.y);
    PixelPoint client = MainClientSize(700, 460, 3, 30);
    EXPECT_EQ(client.x, 706);
    EXPECT_EQ(client.y, 30 + 2 + 460 + 3);
}

TEST(Tabs, TableOfPages) {
    const int dialogs[kTabCount] = {1013, 1040, 1014, 1010, 1028, 1015, 1011, 1037, 1016, 1029};
    const bool wide[kTabCount] = {false, true, false, true, false, false, false, false, true, true};
    const char* labels[kTabCount] = {"Teams",     "Performance", "Cars",      "Helmets", "Artwork",
                                     "Cockpits",  "Pit Crews",   "Pit Boxes", "Wheels",  "Miscellaneous"};
    // The arrays run in tab order and in step, so a page that is added or moved has to change at
    // the same place in all three.
    for (int i = 0; i < kTabCount; ++i) {
        EXPECT_EQ(TabPageAt(i).dialogId, dialogs[i]);
        EXPECT_EQ(TabPageAt(i).wide, wide[i]);
        EXPECT_STREQ(StringText(TabPageAt(i).labelId), labels[i]);
    }
}

TEST(Helpers, CentringRoundsTowardZeroAndCanLeaveOutTheCaption) {
    // The odd sizes show the rounding: (401 - 100) / 2 is 150 and (301 - 50) / 2 is 125. The 250
    // plays no part while the flag is false.
    PixelPoint p = CentredPosition({100, 100, 501, 401}, 250, false, 100, 50);
    EXPECT_EQ(p.x, 100 + (401 - 100) / 2);
    EXPECT_EQ(p.y, 100 + (301 - 50) / 2);
    // With the flag set only the lower 250 of the 300 pixels count, so centring starts at 150 and
    // y comes to 250.
    PixelPoint c = CentredPosition({100, 100, 500, 400}, 250, true, 100, 50);
    EXPECT_EQ(c.y, 150 + (250 - 50) / 2);
    PixelRect r = ShrunkControlRect({10, 20, 30, 40});
    EXPECT_EQ(r.left, 12);
    EXPECT_EQ(r.top, 22);
    EXPECT_EQ(r.right, 28);
    EXPECT_EQ(r.bottom, 38);
}

TEST(Texts, ProgressCounterAndVersionTexts) {
    EXPECT_EQ(ProgressItemText(7, 42), "007/042");
    // Three digits are a minimum width, not a limit.
    EXPECT_EQ(ProgressItemText(1234, 1500), "1234/1500");
    EXPECT_EQ(ProgressActionText("Compressing %s.", "menu art images"), "Compressing menu art images.");
    // With no pattern to fill, the second text is shown as it is.
    EXPECT_EQ(ProgressActionText("", "Expanding RV3 menu art file."), "Expanding RV3 menu art file.");
    EXPECT_NE(VersionLabelText().find("1.13"), std::string::npos);
    EXPECT_NE(VersionLabelText().find("18/11/2000"), std::string::npos);
    EXPECT_NE(AboutText().find("v1.13"), std::string::npos);
    EXPECT_NE(AboutText().find("18/11/2000"), std::string::npos);
    EXPECT_NE(DisclaimerHeading().find("v1.13"), std::string::npos);
    EXPECT_EQ(InfoCounterText(0), "[00000/20000 chars]");
    EXPECT_EQ(InfoCounterText(20000), "[20000/20000 chars]");
    EXPECT_EQ(InfoTabStop(6), 33);
    // A height of 112 at width 504, scaled to width 680, is 680 * 112 / 504 = 151.1, cut to 151;
    // at equal widths the height stays.
    EXPECT_EQ(BannerHeight(680, 504, 112), 151);
    EXPECT_EQ(BannerHeight(655, 655, 20), 20);
}

TEST(Launch, DriveNumberNeedsADriveLetter) {
    // Drives count from A as 1, in either letter case, so C is 3 and z is 26. A path without a
    // drive letter, a network path among them, gives 0.
    EXPECT_EQ(LaunchDriveNumber("C:\\Games\\Rivora3"), 3);
    EXPECT_EQ(LaunchDriveNumber("z:\\game"), 26);
    EXPECT_EQ(LaunchDriveNumber("\\\\server\\share\\game"), 0);
    EXPECT_EQ(LaunchDriveNumber("game"), 0);
    EXPECT_EQ(LaunchDriveNumber(""), 0);
}

TEST(Zoom, WindowIsPushedInsideTheScreen) {
    struct Case {
        int x, y, w, h;
        int left, top;
    } cases[] = {
        {400, 300, 200, 100, 300, 250},
        {10, 10, 200, 100, 0, 0},
        {1270, 1020, 200, 100, 1080, 924},
        {1280, 0, 300, 300, 980, 0},
    };
    // The point is the window's centre: 400, 300 with 200 by 100 gives 300, 250. At 1270, 1020
    // that would be 1170, 970, so the window is pushed back to 1280 - 200 and 1024 - 100. A
    // negative edge becomes 0.
    for (const Case& c : cases) {
        PixelPoint p = ZoomPlacement(c.x, c.y, c.w, c.h, 1280, 1024);
        EXPECT_EQ(p.x, c.left) << c.x << "," << c.y;
        EXPECT_EQ(p.y, c.top) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace vk

namespace vk {
namespace {

TEST(ConfirmGameFolder, AnAcceptedFolderBecomesTheGameAndIsRemembered) {
    test::ScratchFolder game, program;
    ASSERT_TRUE(MakeDemoGame(game.path()));
    const std::string ini = program.File("velkora.INI");
    // A copy, not a reference, since the accepted folder below overwrites the shared game.
    GameInstall saved = CurrentGame();

    // The refusal has to come first: once the accepted folder is stored, the settings file exists
    // and its absence could no longer be checked.
    ConfigurationOutcome refused = ConfirmGameFolder(game.File("missing"), ini);
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(CurrentGame().folder, saved.folder);
    EXPECT_FALSE(FileExists(ini)) << "a refused folder is not stored";

    ConfigurationOutcome accepted = ConfirmGameFolder(game.path(), ini);
    EXPECT_TRUE(accepted.accepted);
    EXPECT_EQ(CurrentGame().folder, game.path());
    EXPECT_EQ(CurrentGame().exeVersion, 1);
    EXPECT_EQ(CurrentGame().saveVersion, 1);
    // Read back from the file, so this shows that the folder was stored and not just set in
    // memory.
    EXPECT_EQ(ReadSettings(ini).gameFolder, game.path());
    // The checks since the copy are EXPECTs, which do not leave the test, so a failed one still
    // reaches this line and later tests find the game as it was.
    CurrentGame() = saved;
}

}  // namespace
}  // namespace vk
