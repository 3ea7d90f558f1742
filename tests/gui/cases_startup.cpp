// GUI cases: The start and end of the program: the disclaimer, the settings file, the
// temporary folder and the car set named on the command line.
#include "kit.h"

#include <commctrl.h>

#include <set>

namespace {

using namespace kit;

// Runs the program twice in one folder, so the second start reads the settings file the first one
// left. The disclaimer counter is the one thing expected to carry over. The game folder is still
// unset, so the configuration dialog has to be cancelled in both runs.
void StartupWithoutSettings() {
    Program p = NewProgram();
    Start(p);
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window appears");
    Check(Title(main) == "Velkora v1.13 - [ ..... ]", "title of a new car set: '%s'", Title(main).c_str());
    HWND panel = StatusPanel(main);
    Check(panel != nullptr, "the status panel covers the team list and the page");
    if (panel) {
        Check(Text(GetDlgItem(panel, IDC_STATUS_EXE_VERSION)) == "????", "no game: executable version ????");
        Check(Text(GetDlgItem(panel, IDC_STATUS_EXE_STATE)) == "MISSING!!", "no game: executable MISSING!!");
        Check(Text(GetDlgItem(panel, IDC_STATUS_SAVE_VERSION)) == "????", "no game: saved state ????");
        Check(Text(GetDlgItem(panel, IDC_STATUS_SAVE_STATE)) == "MISSING!!", "no game: saved state MISSING!!");
    }
    HWND disclaimer = WaitDialog(p, IDD_DISCLAIMER);
    Require(disclaimer != nullptr, "the disclaimer is shown at the first start");
    Check(Text(GetDlgItem(disclaimer, IDC_DISCLAIMER_HEADING)).find("v1.13") != std::string::npos,
          "the disclaimer heading carries the version");
    Shot("disclaimer");
    // Counted while the program runs: finding one folder now is what gives the empty list after
    // the exit its meaning.
    std::vector<std::string> temps = TempFolders(p.folder);
    Check(temps.size() == 1, "one temporary folder beside the program (%d)", static_cast<int>(temps.size()));
    Click(disclaimer, IDOK);
    WaitGone(disclaimer);
    HWND config = WaitDialog(p, IDD_CONFIGURATION);
    Check(config != nullptr, "no game folder: the configuration dialog opens by itself");
    if (config) {
        Shot("configuration");
        Click(config, IDCANCEL);
        WaitGone(config);
    }
    Check(Profile(p.ini, "Setup", "RV3Dir") == "<missing>", "cancel stores no game folder");
    CloseQuietly(p, main);
    // Read only after the program has ended, because the counter is written at exit and not when
    // the disclaimer is closed.
    Check(Profile(p.ini, "Setup", "Disclaimer") == "113", "counter 113 written at exit: %s",
          Profile(p.ini, "Setup", "Disclaimer").c_str());
    Check(TempFolders(p.folder).empty(), "the temporary folder is removed at exit");

    // Second start: the disclaimer stays away.
    Start(p);
    main = WaitMain(p);
    Require(main != nullptr, "second start: the main window appears");
    // In the first run this dialog came after the disclaimer was closed. Waiting for it first
    // means the single look for the disclaimer below is not made too early, when its absence would
    // prove nothing.
    config = WaitDialog(p, IDD_CONFIGURATION);
    Check(config != nullptr, "second start: the configuration dialog again (still no game)");
    Check(FindTop(p, [](HWND w) { return Text(w) == DialogCaption(IDD_DISCLAIMER); }) == nullptr,
          "second start: no disclaimer with counter 113");
    if (config) {
        Click(config, IDCANCEL);
        WaitGone(config);
    }
    CloseQuietly(p, main);
    Check(Profile(p.ini, "Setup", "Disclaimer") == "113", "counter stays 113");
}

// Starts with a stored counter of 5, which has to bring the disclaimer up and be replaced by 113
// at exit. The settings name a v1.13 game, so there is no configuration dialog to cancel here.
void StartupWithLowCounter() {
    Program p = NewProgram();
    WriteIni(p, "5", MakeGame(p, "game", Exe::V113));
    Start(p);
    Require(WaitMain(p) != nullptr, "the main window appears");
    HWND disclaimer = WaitDialog(p, IDD_DISCLAIMER);
    Require(disclaimer != nullptr, "counter 5 is taken as 114: the disclaimer is shown");
    Shot("disclaimer-again");
    // Windows dialogs turn the Escape key into the command IDCANCEL, so this id stands for the
    // key.
    Click(disclaimer, IDCANCEL);  // Escape ends it as well
    Check(WaitGone(disclaimer), "Escape closes the disclaimer");
    HWND main = WaitMain(p);
    CloseQuietly(p, main);
    Check(Profile(p.ini, "Setup", "Disclaimer") == "113", "113 written at exit: %s",
          Profile(p.ini, "Setup", "Disclaimer").c_str());
}

// Passes the same existing file twice, first bare and then in quotes. The name holds a space, so
// the first run shows that the argument is not split at blanks, and the second that quotes count
// as part of the path.
void CommandLine() {
    Program p = QuietProgram();
    std::string set = p.folder + "\\Line Set.RV3";
    MakeCarSet(set, nullptr, "Rosso");
    Start(p, set);
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window appears");
    // The main window can be there before the car set is loaded, so the title is polled for up to
    // five seconds.
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ Line Set.RV3 ]"; }, 5000),
          "the command-line car set is open: '%s'", Title(main).c_str());
    Shot("opened");
    HWND list = TeamList(main);
    // The message argument is evaluated whether or not the check holds, so it needs its own test
    // for a missing list.
    Check(list && Text(GetDlgItem(list, IDC_TEAM_FIRST)) == " Rosso - Engine", "the team list shows its names: '%s'",
          list ? Text(GetDlgItem(list, IDC_TEAM_FIRST)).c_str() : "");
    CloseQuietly(p, main);

    Start(p, "\"" + set + "\"");
    HWND box = WaitBox(p, 20000);
    if (box) Shot("quoted-path");
    // Without a box the text stays empty, and the comparison below then fails with '' in its
    // message.
    std::string text = box ? BoxText(box) : "";
    if (box) {
        Click(box, IDOK);
        WaitGone(box);
    }
    Check(text == "Couldn't Open Car Set!", "a quoted path fails: '%s'", text.c_str());
    main = WaitMain(p);
    Check(main != nullptr, "the program still starts");
    if (main) {
        Check(Title(main) == "Velkora v1.13 - [ ..... ]", "with a new car set: '%s'", Title(main).c_str());
        CloseQuietly(p, main);
    }
}

// A car set whose name holds a character outside the code page, beside a
// car set named like the look-alike the ANSI command line would make of it:
// the program refuses the name, saying which, and opens neither file.
void CommandLineNameOutsideTheCodePage() {
    Program p = QuietProgram();
    // This file has to exist and be valid: if the program took the converted name, it would open
    // this set and show it in the title, instead of failing for want of a file.
    const std::string lookAlike = p.folder + "\\Lane Set.RV3";
    MakeCarSet(lookAlike, nullptr, "Rosso");
    // Each byte becomes one wide character, which gives the right path as long as the folder name
    // is plain ASCII.
    std::wstring folder(p.folder.begin(), p.folder.end());
    const std::wstring foreign = folder + L"\\L\u0101ne Set.RV3";  // the ANSI call gives "Lane Set.RV3"
    Require(CopyFileW(std::wstring(lookAlike.begin(), lookAlike.end()).c_str(), foreign.c_str(), FALSE) != 0,
            "the car set with the foreign name is made");
    // The program's path is quoted because its folder may hold spaces. The car set's path stays
    // bare, since a quoted one is expected to fail for another reason, as the command-line case
    // shows.
    std::wstring line = L"\"" + std::wstring(p.exe.begin(), p.exe.end()) + L"\" " + foreign;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Start takes a narrow string, which could not carry U+0101, so the process is created
    // directly. CreateProcessW may write into the command line, hence the pointer to the string's
    // own buffer and not to a constant.
    Require(CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                           &p.process) != 0,
            "velkora.exe starts");
    // Completes by hand the record in p, as Start did not launch this process.
    p.running = true;
    HWND box = WaitBox(p, 20000);
    if (box) Shot("refused");
    std::string text = box ? BoxText(box) : "";
    if (box) {
        Click(box, IDOK);
        WaitGone(box);
    }
    // Searching backwards from position 0 can only match at the very beginning, so the first half
    // means "starts with".
    Check(text.rfind("The name ", 0) == 0 && text.find("cannot be kept in a Rivora 3 file name") != std::string::npos,
          "the name is refused: '%s'", text.c_str());
    HWND main = WaitMain(p);
    Require(main != nullptr, "the program still starts");
    Check(Title(main) == "Velkora v1.13 - [ ..... ]", "with a new car set, not the look-alike: '%s'", Title(main).c_str());
    CloseQuietly(p, main);
}

// With the file read-only, the program cannot store its settings at exit. It still has to reach
// its window, end, and clear its temporary folder.
void UnwritableSettings() {
    Program p = QuietProgram();
    SetFileAttributesA(p.ini.c_str(), FILE_ATTRIBUTE_READONLY);
    Start(p);
    HWND main = WaitMain(p);
    Require(main != nullptr, "a read-only settings file: the program starts");
    Shot("started");
    // PostMessageA returns at once, so the exit is waited for, and checked, in the next step.
    PostMessageA(main, WM_CLOSE, 0, 0);
    Check(WaitExit(p), "and ends normally");
    Check(TempFolders(p.folder).empty(), "the temporary folder is removed");
    // Windows refuses to delete or overwrite a read-only file, so the attribute is taken off again
    // for whatever handles the folder next.
    SetFileAttributesA(p.ini.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// What killed runs left beside the program goes at the next start; a folder
// another running program holds, and one that is not the program's, stay.
void StartupSweepsLeftFolders() {
    Program p = QuietProgram();
    // All three names are eight hex digits, so the name alone cannot decide which folder goes. The
    // difference lies in the hold file: present but free, present and held open, or absent.
    const std::string left = p.folder + "\\0badf00d", held = p.folder + "\\00c0ffee", user = p.folder + "\\deadbeef";
    for (const std::string& f : {left, held, user}) CreateDirectoryA(f.c_str(), nullptr);
    auto make = [](const std::string& path) {
        // The handle is closed at once, which leaves the file as a killed process would: still on
        // disk, but held by nobody.
        HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    };
    make(left + "\\~vkhold.lck");
    // A second file beside the hold file: a directory must be empty before it can be removed, so
    // the sweep has to clear the contents too.
    make(left + "\\Vel1A2B.TMP");
    make(user + "\\notes.txt");
    // Held open without sharing, as a running program holds its own.
    HANDLE hold = CreateFileA((held + "\\~vkhold.lck").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    Require(hold != INVALID_HANDLE_VALUE, "a folder held by another program");
    Start(p);
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window appears");
    Shot("started-after-killed-runs");
    std::vector<std::string> temps = TempFolders(p.folder);
    std::set<std::string> names(temps.begin(), temps.end());
    Check(!names.count("0badf00d"), "a killed run's folder is swept at the start");
    Check(names.count("00c0ffee") == 1, "a folder another running program holds stays");
    Check(names.count("deadbeef") == 1, "a folder without the program's hold file stays");
    // The held folder, the user's folder and the program's own make three; an unswept leftover
    // would make four.
    Check(temps.size() == 3, "and the program made one of its own (%d folders)", static_cast<int>(temps.size()));
    CloseQuietly(p, main);
    temps = TempFolders(p.folder);
    // Three less the program's own leaves the held folder and the user's.
    Check(temps.size() == 2, "its own folder is removed at exit (%d left)", static_cast<int>(temps.size()));
    // Released only after the last count, so the folder is held for the program's whole run, start
    // and exit included.
    CloseHandle(hold);
}

}  // namespace

// The cases above have internal linkage, so this function is the way to reach them from other
// source files.
kit::CaseList Cases_startup() {
    // Static storage keeps the table alive after the return, so the list may go on referring to
    // it.
    static const kit::Case kCases[] = {
        {"startup-without-settings", StartupWithoutSettings},
        {"startup-low-counter", StartupWithLowCounter},
        {"command-line", CommandLine},
        {"command-line-foreign-name", CommandLineNameOutsideTheCodePage},
        {"unwritable-settings", UnwritableSettings},
        {"startup-sweeps-left-folders", StartupSweepsLeftFolders},
    };
    return kit::CaseList(kCases);
}
