// GUI cases: the Miscellaneous page (dialog 1029) over the demo game: the
// points boxes and presets, the level names list, and each Import/Export
// pair through the executable, the saved state and the language files.
#include "kit.h"

#include <cstring>
#include <string>

#include "game/game_folder.h"
#include "game/language_files.h"
#include "game/misc_settings.h"

namespace {

using namespace kit;

// Box ids run consecutively from IDC_MISC_POINTS_FIRST, so box i is the first id plus i. The texts
// are joined with commas: a count of 3 after the ALL preset reads "22,21,20".
std::string PointsShown(HWND page, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + TextOf(page, IDC_MISC_POINTS_FIRST + i);
    return out;
}

// Reads the whole file again on each call, so it sees what an Export has just written. A file that
// ends before offset + count gives "<short>", which matches no expected hex string, so the
// caller's check fails instead of indexing past the data.
std::string Bytes(const std::string& path, long long offset, int count) {
    std::string data = ReadAll(path);
    if (static_cast<long long>(data.size()) < offset + count) return "<short>";
    std::string out;
    char hex[4];
    for (int i = 0; i < count; ++i) {
        // The cast matters where char is signed: without it a byte of 0x80 or above would be
        // sign-extended and print as eight digits, of which the buffer would keep the wrong ones.
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(data[offset + i]));
        out += hex;
    }
    return out;
}

// Reads the level name straight from one language file, independent of what the page shows. The
// marker returned on failure keeps an unreadable file apart from an empty name.
std::string LevelsText(const std::string& game, int language) {
    char text[vk::kLanguageTextCapacity] = "";
    if (!vk::ReadLanguageText(text, game, language, vk::kLevelsTextNumber)) return "<unreadable>";
    return text;
}

// Answers the confirmation or error box an Import/Export shows; its text.
std::string Outcome(const Program& p) { return Answer(p, IDOK); }

// Covers the page's own behaviour without touching any game file: caps on leaving a box, presets,
// the text limit and the three ways of using the names list. The steps build on each other,
// because each list check compares with the name that the previous pick left.
void MiscellaneousEdits() {
    Program p = DemoProgram();
    std::string set = p.folder + "\\opened.RV3";
    MakeCarSet(set, nullptr);
    HWND main = StartMain(p, set);
    Require(Title(main).find("opened.RV3") != std::string::npos || Title(main).find("OPENED.RV3") != std::string::npos,
            "the car set file is open: '%s'", Title(main).c_str());
    HWND page = ChooseTab(main, IDD_PAGE_MISCELLANEOUS);
    Require(page != nullptr, "the Miscellaneous page opens");
    // Has to run before the first edit. Setting the text of an edit control raises the same change
    // notification as typing, so the program must tell its own filling from the user's.
    Check(!Changed(main), "filling the page is no change: '%s'", Title(main).c_str());
    Check(Checked(page, IDC_MISC_POWER_TEAM) && Checked(page, IDC_MISC_SPREAD_LEVELS), "the defaults are checked");
    Check(TextOf(page, IDC_MISC_NAME_FIRST + 3) == "Leistungsstufen von Velkora", "the German name: '%s'",
          TextOf(page, IDC_MISC_NAME_FIRST + 3).c_str());
    Check(Enabled(page, IDC_MISC_POINTS_EXPORT), "Import and Export are enabled with a recognised game");
    HWND list = GetDlgItem(page, IDC_MISC_LEVELS_LIST);
    std::vector<std::string> entries = ComboItems(list);
    // One heading, 81 years and one program name make 83 entries. The entry number of a year is
    // the year minus 1939, so 1940 is entry 1 and 2020 is entry 81; the key counts below rely on
    // this.
    Check(entries.size() == 83 && entries[0] == "...Levels" && entries[1] == "1940 Levels" &&
              entries[81] == "2020 Levels" && entries[82] == "Velkora Levels",
          "the list holds ...Levels, the years 1940-2020 and the program's name (%d entries)",
          static_cast<int>(entries.size()));
    Check(ComboSelection(list) == 0, "...Levels is selected");

    Focus(page, IDC_MISC_POINTS_FIRST);
    Type(GetDlgItem(page, IDC_MISC_POINTS_FIRST), "200");
    // The cap is applied when the box loses the focus, so the focus has to move on before 127 can
    // appear.
    Focus(page, IDC_MISC_POINTS_FIRST + 1);
    Check(ShowsText(page, IDC_MISC_POINTS_FIRST, "127"), "200 typed into a points box shows 127 on leaving: '%s'",
          TextOf(page, IDC_MISC_POINTS_FIRST).c_str());
    Check(Changed(main), "a points edit marks the set changed");
    PageShot(page, "points-capped");
    Click(page, IDC_MISC_PRESET_F1);
    // Waits on the first eight boxes: six scoring places and two zeros. The 22nd box, index 21, is
    // then read to show that the preset reaches the end of the row and leaves no older points
    // there.
    Check(WaitFor([&] { return PointsShown(page, 8) == "10,6,4,3,2,1,0,0"; }, 5000), "F1 fills the F1 points: %s",
          PointsShown(page, 8).c_str());
    Check(TextOf(page, IDC_MISC_POINTS_FIRST + 21) == "0", "and zeros to the 22nd");

    // A level name box takes the 31 characters the record keeps.
    HWND name = GetDlgItem(page, IDC_MISC_NAME_FIRST);
    Check(SendMessageA(name, EM_GETLIMITTEXT, 0, 0) == 31, "a level name box is limited to 31 characters");
    Focus(page, IDC_MISC_NAME_FIRST);
    // Win32 applies the limit to typed input but not to text set with WM_SETTEXT, so the 40
    // characters must arrive as input for 31 to remain.
    Type(name, std::string(40, 'n'));
    Check(WaitFor([&] { return Text(name).size() == 31; }, 5000), "40 typed characters keep 31: %d",
          static_cast<int>(Text(name).size()));

    // Keys step through the closed list without picking; leaving it picks.
    Focus(page, IDC_MISC_LEVELS_LIST);
    // Taking the focus by a click drops the list open. It is closed again with Escape first,
    // because the arrow keys are to be tried on the closed list.
    WaitFor([&] { return SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0) != 0; }, 3000);
    Key(list, VK_ESCAPE);
    WaitFor([&] { return SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0) == 0; }, 3000);
    // Three steps from entry 0 reach entry 3, which is 1942.
    for (int i = 0; i < 3; ++i) Key(list, VK_DOWN);
    Check(WaitFor([&] { return ComboSelection(list) == 3; }, 5000), "the keys pass the first year (entry %d)",
          ComboSelection(list));
    Check(TextOf(page, IDC_MISC_NAME_FIRST + 1) == "Niveaux Velkora", "stepping picks nothing yet");
    // Moving the focus away is what commits the entry stepped to. The German and English boxes are
    // then read as samples of the eight languages.
    Focus(page, IDC_MISC_NAME_FIRST + 7);
    Check(ShowsText(page, IDC_MISC_NAME_FIRST + 3, "Leistungsstufen von 1942"),
          "leaving the list applies 1942 to every language: '%s'", TextOf(page, IDC_MISC_NAME_FIRST + 3).c_str());
    Check(TextOf(page, IDC_MISC_NAME_FIRST) == "1942 Levels", "the English name reads 1942 Levels");
    // The list falls back to its heading after a pick, so it acts as a command and not as a stored
    // setting. The key counts further down therefore start from entry 0 again.
    Check(WaitFor([&] { return ComboSelection(list) == 0; }, 5000), "the list shows ...Levels again");

    // The open list closed with Escape picks nothing.
    Focus(page, IDC_MISC_LEVELS_LIST);
    Require(WaitFor([&] { return SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0) != 0; }, 3000), "a click opens the list");
    // Five steps would stand on 1944 if Escape did not discard them.
    for (int i = 0; i < 5; ++i) Key(list, VK_DOWN);
    Key(list, VK_ESCAPE);
    WaitFor([&] { return SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0) == 0; }, 3000);
    // Leaving the list is tested as well, since that is the moment when the closed list applied
    // its entry. The names must still be those of 1942.
    Focus(page, IDC_MISC_NAME_FIRST + 7);
    Check(WaitFor([&] { return ComboSelection(list) == 0; }, 5000), "Escape leaves ...Levels shown");
    Check(TextOf(page, IDC_MISC_NAME_FIRST) == "1942 Levels", "Escape picks nothing: '%s'",
          TextOf(page, IDC_MISC_NAME_FIRST).c_str());

    // The open list: 1998 chosen with the keys and Enter.
    Focus(page, IDC_MISC_LEVELS_LIST);
    Require(WaitFor([&] { return SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0) != 0; }, 3000), "a click opens the list");
    // 59 steps from entry 0 reach entry 59, which is 1939 + 59 = 1998.
    for (int i = 0; i < 59; ++i) Key(list, VK_DOWN);
    PageShot(page, "levels-list");
    Key(list, VK_RETURN);
    Check(ShowsText(page, IDC_MISC_NAME_FIRST + 3, "Leistungsstufen von 1998"),
          "choosing 1998 fills the eight names from their templates: '%s'",
          TextOf(page, IDC_MISC_NAME_FIRST + 3).c_str());
    // The hex escape ends before the v, which is no hex digit, so it stands for the single byte
    // 0xED, an accented i in the Western Windows code page.
    Check(TextOf(page, IDC_MISC_NAME_FIRST + 7) == "N\xEDveis de 1998", "the Portuguese name (%d characters)",
          static_cast<int>(TextOf(page, IDC_MISC_NAME_FIRST + 7).size()));
    Check(WaitFor([&] { return ComboSelection(list) == 0 && Text(list) == "...Levels"; }, 5000),
          "the list shows ...Levels again after the pick");
    PageShot(page, "levels-picked");
    // Posted and not sent: the edited set makes the program ask about saving, and a sent message
    // would hold this thread until that box is answered, which is the next step here.
    PostMessageA(main, WM_CLOSE, 0, 0);
    Answer(p, IDNO);
    Check(WaitExit(p), "the program ends");
}

// Takes each Export/Import pair through the real files of the demo game and checks the bytes on
// disk besides the page. Before an Import the page is given other values where needed, so that the
// result can only come from the file. The last part checks that a failed Export changes nothing.
void MiscellaneousGame() {
    Program p = DemoProgram();
    std::string game = p.folder + "\\demo";
    std::string exe = game + "\\RV3.EXE";
    std::string save = game + "\\F1GSTATE.SAV";
    // Index 1 selects the demo game's entry in each offset table. The power setting is stored at
    // two places, and an Export has to write both.
    const long long kPower[2] = {vk::kPlayerCarPowerOffset[1][0], vk::kPlayerCarPowerOffset[1][1]};
    const long long kPoints = vk::kPointsOffset[1];
    const long long kSpread = vk::kOppositionSpreadOffset[1];
    HWND main = StartMain(p);
    HWND page = ChooseTab(main, IDD_PAGE_MISCELLANEOUS);
    Require(page != nullptr, "the Miscellaneous page opens");

    // Player car power: the demo game ships it fixed.
    Click(page, IDC_MISC_POWER_IMPORT);
    Check(WaitFor([&] { return Checked(page, IDC_MISC_POWER_FIXED); }, 5000), "Import reads the fixed power");
    Check(Changed(main), "an Import marks the set changed");
    // Switches away from the imported fixed setting, so that the Export has something different to
    // write.
    Click(page, IDC_MISC_POWER_TEAM);
    Click(page, IDC_MISC_POWER_EXPORT);
    // The box is answered before the executable is read, so the bytes compared below are those
    // after the Export has reported its result.
    Check(Outcome(p) == Str(vk::str::FilePatchedSuccessfully), "Export confirms");
    Check(Bytes(exe, kPower[0], 1) == "00" && Bytes(exe, kPower[1], 1) == "00",
          "team dependant writes 0x00 at both offsets: %s %s", Bytes(exe, kPower[0], 1).c_str(),
          Bytes(exe, kPower[1], 1).c_str());

    // Points: ALL out, F1 in the boxes, Import brings ALL back.
    Click(page, IDC_MISC_PRESET_ALL);
    Click(page, IDC_MISC_POINTS_EXPORT);
    Check(Outcome(p) == Str(vk::str::FilePatchedSuccessfully), "points Export confirms");
    // One byte for each place, in hex: 22 is 16, 21 is 15, and so on down to 01.
    Check(Bytes(exe, kPoints, 22) == "161514131211100f0e0d0c0b0a090807060504030201", "the 22 points in the executable: %s",
          Bytes(exe, kPoints, 22).c_str());
    // The F1 preset overwrites the boxes with 10, 6, 4, so 22, 21, 20 afterwards must have been
    // read back from the executable.
    Click(page, IDC_MISC_PRESET_F1);
    Click(page, IDC_MISC_POINTS_IMPORT);
    Check(WaitFor([&] { return PointsShown(page, 3) == "22,21,20"; }, 5000), "points Import shows them: %s",
          PointsShown(page, 3).c_str());

    // Spread and names: Import from the saved state and the language files.
    Click(page, IDC_MISC_SPREAD_IMPORT);
    Check(ShowsText(page, IDC_MISC_NAME_FIRST, "Rivora Levels"), "the English name from its file: '%s'",
          TextOf(page, IDC_MISC_NAME_FIRST).c_str());
    Check(TextOf(page, IDC_MISC_NAME_FIRST + 6) == "Poziomy z Rivora", "the Polish name from its file");
    Click(page, IDC_MISC_SPREAD_RANDOM);
    WaitFor([&] { return Checked(page, IDC_MISC_SPREAD_RANDOM); }, 3000);
    Focus(page, IDC_MISC_NAME_FIRST);
    Type(GetDlgItem(page, IDC_MISC_NAME_FIRST), "Grid Levels");
    // Leaves the name box before the Export, as a user who has finished the edit would.
    Focus(page, IDC_MISC_NAME_FIRST + 1);
    Click(page, IDC_MISC_SPREAD_EXPORT);
    Check(Outcome(p) == Str(vk::str::FilePatchedSuccessfully), "spread and names Export confirms");
    Check(Bytes(save, kSpread, 1) == "02", "the spread byte in F1GSTATE.SAV: %s", Bytes(save, kSpread, 1).c_str());
    // Changing the spread byte alters the data that the checksum covers, so the Export has to
    // renew the checksum for the file still to be recognised.
    Check(vk::RecogniseSaveFile(game) == 1, "F1GSTATE.SAV keeps a valid checksum");
    Check(LevelsText(game, 0) == "Grid Levels", "the English file holds the typed name: '%s'", LevelsText(game, 0).c_str());
    // The German name was imported and not edited, so the same Export must leave its text alone
    // while it changes the English one.
    Check(LevelsText(game, 3) == "Leistungsstufen von Rivora", "the German file keeps its name: '%s'",
          LevelsText(game, 3).c_str());
    PageShot(page, "exported");

    // A language file the program may read but not write (another program
    // holds it open and denies writing): the Export reports the failure and
    // no file changes.
    std::string polish = vk::LanguageFilePath(game, 6);
    // Sharing only reading lets others open the file to read, while any attempt to open it for
    // writing fails with a sharing violation until this handle is closed.
    HANDLE held = CreateFileA(polish.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    Require(held != INVALID_HANDLE_VALUE, "the Polish file is held open");
    std::string files[9];
    // The copies are taken after the Exports above, because those changed the files. Slots 0 to 7
    // hold the language files and slot 8 the saved state.
    for (int i = 0; i < 8; ++i) files[i] = ReadAll(vk::LanguageFilePath(game, i));
    files[8] = ReadAll(save);
    // Spread, English name and Polish name all differ from what is on disk. English has number 0
    // and Polish 6, so an Export that wrote file by file until the first failure would leave a
    // changed English file behind.
    Click(page, IDC_MISC_SPREAD_SAME);
    Focus(page, IDC_MISC_NAME_FIRST);
    Type(GetDlgItem(page, IDC_MISC_NAME_FIRST), "Never Written");
    // A new Polish name too: a text the file holds already is not written.
    Focus(page, IDC_MISC_NAME_FIRST + 6);
    Type(GetDlgItem(page, IDC_MISC_NAME_FIRST + 6), "Nigdy");
    Focus(page, IDC_MISC_NAME_FIRST + 1);
    Click(page, IDC_MISC_SPREAD_EXPORT);
    // Waits for the box without answering it, so that its text can be compared and the picture
    // taken while it is open.
    HWND box = WaitBox(p);
    Require(box != nullptr, "the Export answers");
    Check(BoxText(box) == Str(vk::str::FailedToPatchGameFiles), "a file that cannot be written is reported: '%s'",
          BoxText(box).c_str());
    PageShot(page, "export-failed");
    Answer(p, IDOK);
    CloseHandle(held);
    bool same = ReadAll(save) == files[8];
    for (int i = 0; i < 8; ++i) same = same && ReadAll(vk::LanguageFilePath(game, i)) == files[i];
    Check(same, "every file is as it was");
    PostMessageA(main, WM_CLOSE, 0, 0);
    Answer(p, IDNO);
    Check(WaitExit(p), "the program ends");
}

// Without a recognised executable the six Import and Export buttons are greyed.
void MiscellaneousWithoutGame() {
    Program p = NewProgram();
    // The game folder is made without an executable, so the program finds nothing to recognise and
    // starts with the configuration dialog. Cancelling that dialog still leads on to the main
    // window.
    WriteIni(p, "113", MakeGame(p, "nogame", Exe::None));
    Start(p);
    HWND configuration = WaitDialog(p, IDD_CONFIGURATION);
    Require(configuration != nullptr, "the configuration dialog opens at start");
    Click(configuration, IDCANCEL);
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window appears");
    HWND page = ChooseTab(main, IDD_PAGE_MISCELLANEOUS);
    Require(page != nullptr, "the Miscellaneous page opens");
    bool greyed = true;
    for (int id : {IDC_MISC_POWER_IMPORT, IDC_MISC_POWER_EXPORT, IDC_MISC_SPREAD_IMPORT, IDC_MISC_SPREAD_EXPORT,
                   IDC_MISC_POINTS_IMPORT, IDC_MISC_POINTS_EXPORT})
        greyed = greyed && !Enabled(page, id);
    Check(greyed, "all six Import and Export buttons are greyed");
    // The counterpart to the greyed buttons: it shows that the page as a whole is not disabled,
    // only what needs a game.
    Check(Enabled(page, IDC_MISC_PRESET_F1) && Enabled(page, IDC_MISC_NAME_FIRST), "the page's own controls work");
    PageShot(page, "no-game");
    CloseQuietly(p, main);
}

}  // namespace

kit::CaseList Cases_miscellaneous() {
    // Static storage keeps the table alive after the return, whether or not CaseList copies the
    // entries.
    static const kit::Case kCases[] = {
        {"miscellaneous-edits", MiscellaneousEdits},
        {"miscellaneous-game", MiscellaneousGame},
        {"miscellaneous-without-game", MiscellaneousWithoutGame},
    };
    return kit::CaseList(kCases);
}
