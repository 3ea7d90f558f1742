// GUI cases: the selection dialog of Import from game and Export to game:
// the three ways to open it, its boxes in both modes, the QuickSelect
// buttons, an import of everything, a keyboard-only import, and the export's
// messages, progress dialog and files.
#include "kit.h"

#include <map>
#include <memory>
#include <vector>

#include "carset/carset.h"
#include "game/game_folder.h"
#include "game/team_tables.h"
#include "imaging/image.h"
#include "shellrules/rules.h"
#include "transfer/selection.h"

namespace {

using namespace kit;

int CheckState(HWND dialog, int id) {
    return static_cast<int>(SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0));
}

// Start-up of a demo program: the menu art is expanded at the first start
// with the main window disabled; the cases begin once it is usable.
HWND StartReady(Program& p, const std::string& tail = "") {
    HWND main = StartMain(p, tail);
    Require(WaitFor([&] { return IsWindowEnabled(main) != 0 && !FindTop(p, [](HWND w) {
                                     return Text(w) == DialogCaption(IDD_PROGRESS);
                                 }); }, 30000),
            "the main window is ready");
    return main;
}

HWND WaitSelection(const Program& p, vk::TransferMode mode) {
    return WaitDialogCaption(p, vk::SelectionTitle(mode));
}

// The boxes of a group of eleven with their check states and availability.
bool GroupIs(HWND d, int first, bool enabled, bool checked) {
    for (int i = 0; i < vk::kTeamCount; ++i)
        if (Enabled(d, first + i) != enabled || Checked(d, first + i) != checked) return false;
    return true;
}

void ImportOpensAndImportsEverything() {
    Program p = DemoProgram();
    HWND main = StartReady(p);
    const std::string game = p.folder + "\\demo";

    // The menu item, the toolbar button and Alt+I open the dialog in import mode.
    MenuKeys(main, 'o', {'i'});
    HWND d = WaitSelection(p, vk::TransferMode::Import);
    Check(d != nullptr, "Options > Import from game opens the import dialog");
    if (d) {
        Click(d, IDCANCEL);
        WaitGone(d);
    }
    HWND toolbar = FindDescendant(main, "ToolbarWindow32");
    Require(toolbar != nullptr, "the toolbar exists");
    ClickToolbarButton(main, toolbar, 3);
    d = WaitSelection(p, vk::TransferMode::Import);
    Check(d != nullptr, "the toolbar's Import button opens the import dialog");
    if (d) {
        Click(d, IDCANCEL);
        WaitGone(d);
    }
    Check(!Changed(main), "Cancel changes nothing");
    AltKey(main, 'I');
    d = WaitSelection(p, vk::TransferMode::Import);
    Require(d != nullptr, "Alt+I opens the import dialog");

    // Everything is chosen and available at first; captions as the items.
    Check(TextOf(d, IDOK) == "IMPORT", "the OK button reads '%s'", TextOf(d, IDOK).c_str());
    int unchecked = 0;
    for (int id : vk::kSelectionBoxes)
        if (!Checked(d, id) || !Enabled(d, id)) ++unchecked;
    Check(unchecked == 0, "all 98 boxes are ticked and available (%d are not)", unchecked);
    Check(TextOf(d, 100) == "S" && TextOf(d, 200) == "H" && TextOf(d, 250) == "1" && TextOf(d, 260) == "11" &&
              TextOf(d, 112) == "S / H" && TextOf(d, 212) == "H" && TextOf(d, 312) == "T",
          "box captions S, H, the team numbers, S / H, T");
    Check(TextOf(d, 7001) == "S" && TextOf(d, 7000) == "Cars", "QuickSelect captions");
    for (int b = 7000; b <= 7007; ++b) Check(CheckState(d, b) == BST_CHECKED, "QuickSelect %d checked", b);
    std::unique_ptr<vk::CarSet> fresh = vk::AllocateCarSet();
    vk::ResetCarSet(*fresh);
    Check(TextOf(d, 600) == fresh->teams[0].teamName && TextOf(d, 612) == fresh->tyres[0].tyreName,
          "team and tyre names shown: '%s', '%s'", TextOf(d, 600).c_str(), TextOf(d, 612).c_str());

    // A box click toggles once; QuickSelect cycles checked, indeterminate,
    // unchecked and brings back the picks made one by one.
    Click(d, 103);
    Check(WaitFor([&] { return !Checked(d, 103); }, 3000), "a click on a box unticks it once");
    Check(CheckState(d, 7001) == BST_INDETERMINATE, "its group's QuickSelect is indeterminate");
    Click(d, 7001);
    Check(WaitFor([&] { return GroupIs(d, 100, true, false); }, 3000) && CheckState(d, 7001) == BST_UNCHECKED,
          "QuickSelect to unchecked unticks the group");
    Click(d, 7001);
    Check(WaitFor([&] { return GroupIs(d, 100, true, true); }, 3000) && CheckState(d, 7001) == BST_CHECKED,
          "QuickSelect to checked ticks the group");
    Click(d, 7001);
    Check(WaitFor([&] { return CheckState(d, 7001) == BST_INDETERMINATE; }, 3000) && !Checked(d, 103) &&
              Checked(d, 102) && Checked(d, 104),
          "QuickSelect to indeterminate restores the picks");
    Shot("import-quick-select");
    Click(d, 103);
    WaitFor([&] { return Checked(d, 103); }, 3000);

    Click(d, IDOK);
    Require(WaitGone(d), "IMPORT closes the dialog");
    Check(WaitFor([&] { return Changed(main); }), "the import sets the change mark");
    std::unique_ptr<vk::CarSet> demo = DemoTeams(game);
    HWND list = TeamList(main);
    bool names = WaitFor([&] {
        for (int t = 0; t < vk::kTeamCount; ++t)
            if (TextOf(list, IDC_TEAM_FIRST + t) != vk::TeamButtonText(demo->teams[t].teamName, demo->teams[t].engineName))
                return false;
        return true;
    }, 5000);
    Check(names, "the team list shows the demo game's teams ('%s')", TextOf(list, IDC_TEAM_FIRST).c_str());
    HWND page = PageOf(main, IDD_PAGE_TEAMS);
    Check(page && TextOf(page, IDC_TEAMS_TEAM_NAME) == demo->teams[0].teamName &&
              TextOf(page, IDC_TEAMS_DRIVER_NAME_1) == demo->teams[0].driver[0].name,
          "the Teams page shows them ('%s')", page ? TextOf(page, IDC_TEAMS_TEAM_NAME).c_str() : "no page");
    Shot("imported");

    // A second import: the game's own graphics cannot be chosen again.
    AltKey(main, 'I');
    d = WaitSelection(p, vk::TransferMode::Import);
    Require(d != nullptr, "a second Alt+I opens the dialog");
    bool graphicsOff = true;
    for (int first : {100, 200, 300, 350, 370, 320, 250})
        graphicsOff = graphicsOff && GroupIs(d, first, false, false) && TextOf(d, first).empty();
    Check(graphicsOff, "imported graphics: disabled, unticked, no caption");
    Check(!Enabled(d, 114) && !Enabled(d, 112) && !Enabled(d, 213) && !Enabled(d, 313), "pit boxes and wheels too");
    Check(Enabled(d, 111) && Checked(d, 111) && Enabled(d, 211) && TextOf(d, 211) == "H",
          "the helmets stay available");
    Check(GroupIs(d, 800, true, true), "the Team/Driver Data boxes stay available");
    bool quick = true;
    for (int b = 7000; b <= 7006; ++b) quick = quick && !Enabled(d, b) && CheckState(d, b) == BST_UNCHECKED;
    Check(quick && Enabled(d, 7007) && CheckState(d, 7007) == BST_CHECKED,
          "QuickSelect of the all-imported groups disabled and unchecked");
    Shot("second-import");
    Click(d, IDCANCEL);
    WaitGone(d);
    PostMessageA(main, WM_CLOSE, 0, 0);
    Check(Answer(p, IDNO).size() > 0, "closing asks to save the imported set");
    WaitExit(p);
}

void KeyboardImport() {
    Program p = DemoProgram();
    HWND main = StartReady(p);
    AltKey(main, 'I');
    HWND d = WaitSelection(p, vk::TransferMode::Import);
    Require(d != nullptr, "Alt+I opens the import dialog");
    Check(WaitFor([&] { return FocusOf(d) == GetDlgItem(d, IDOK); }, 3000), "the focus is on IMPORT");
    // Tab past Cancel to the QuickSelect buttons; Space twice takes each car
    // and cockpit group from checked through indeterminate to unchecked.
    PressKey(VK_TAB);
    PressKey(VK_TAB);
    for (int b = 7000; b <= 7003; ++b) {
        Check(WaitFor([&] { return FocusOf(d) == GetDlgItem(d, b); }, 3000), "Tab reaches QuickSelect %d", b);
        PressKey(VK_SPACE);
        PressKey(VK_SPACE);
        PressKey(VK_TAB);
    }
    Check(WaitFor([&] { return GroupIs(d, 100, true, false) && GroupIs(d, 200, true, false) &&
                               GroupIs(d, 300, true, false) && GroupIs(d, 350, true, false); }, 3000),
          "cars and cockpits unticked by the keyboard");
    Check(GroupIs(d, 370, true, true) && GroupIs(d, 250, true, true), "pit crews and artwork still ticked");
    Shot("keyboard-choice");
    PressKey(VK_RETURN);
    Require(WaitGone(d), "Enter imports");
    Check(WaitFor([&] { return Changed(main); }), "the import marks the set changed");
    // What was imported shows in the next dialog: only the unticked groups remain.
    AltKey(main, 'I');
    d = WaitSelection(p, vk::TransferMode::Import);
    Require(d != nullptr, "the dialog opens again");
    Check(GroupIs(d, 100, true, true) && GroupIs(d, 350, true, true), "cars and cockpits were not imported");
    Check(GroupIs(d, 370, false, false) && GroupIs(d, 250, false, false), "pit crews and artwork were imported");
    PressKey(VK_ESCAPE);
    Check(WaitGone(d), "Escape cancels");
    PostMessageA(main, WM_CLOSE, 0, 0);
    Answer(p, IDNO);
    WaitExit(p);
}

// Every file under a folder with its contents.
void Snapshot(const std::string& folder, std::map<std::string, std::string>& files) {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        std::string path = folder + "\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            Snapshot(path, files);
        else
            files[path] = ReadAll(path);
    } while (FindNextFileA(find, &found));
    FindClose(find);
}

std::vector<std::string> ChangedFiles(const std::map<std::string, std::string>& before, const std::string& folder) {
    std::map<std::string, std::string> after;
    Snapshot(folder, after);
    std::vector<std::string> changed;
    for (const auto& entry : after) {
        auto it = before.find(entry.first);
        if (it == before.end() || it->second != entry.second) changed.push_back(entry.first);
    }
    return changed;
}

// Whether the progress dialog shows while the program is busy with the
// command just given: a second thread waits for the program to answer a
// message again (it answers only when the command is over) while this one
// looks for the dialog.
struct BusyWatch {
    HWND window;
    volatile LONG done;
};

DWORD WINAPI WaitUntilAnswering(LPVOID argument) {
    auto* watch = static_cast<BusyWatch*>(argument);
    DWORD_PTR result = 0;
    SendMessageTimeoutA(watch->window, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result);
    InterlockedExchange(&watch->done, 1);
    return 0;
}

bool ProgressShownWhileBusy(HWND main) {
    BusyWatch watch{main, 0};
    HANDLE thread = CreateThread(nullptr, 0, WaitUntilAnswering, &watch, 0, nullptr);
    bool seen = false;
    while (thread && !watch.done)
        if (FindWindowA("#32770", DialogCaption(IDD_PROGRESS).c_str())) seen = true;
    if (thread) {
        WaitForSingleObject(thread, 30000);
        CloseHandle(thread);
    }
    return seen;
}

// The program started on a car set whose liveries are one green bitmap and
// whose first team is named "Exported", ready for an export into its demo game.
HWND StartWithGreenLiveries(Program& p) {
    std::string bmp = p.folder + "\\livery.bmp";
    std::vector<std::uint8_t> image(vk::ImageSize(256, 384, vk::kDepth24));
    vk::FillImage(image.data(), 256, 384, 0x00A000, 0, vk::kDepth24);
    Require(vk::SaveBitmapFile(bmp, image.data(), 256, 384).ok(), "fixture livery bitmap written");
    std::string set = p.folder + "\\liveries.RV3";
    MakeCarSet(set, nullptr, "Exported", bmp);
    return StartReady(p, set);
}

void ExportMessagesProgressAndFiles() {
    Program p = DemoProgram();
    HWND main = StartWithGreenLiveries(p);
    const std::string game = p.folder + "\\demo";
    const std::string exe = game + "\\RV3.EXE";
    std::map<std::string, std::string> before;
    Snapshot(game, before);

    // Nothing chosen: the message, and the game untouched.
    AltKey(main, 'E');
    HWND d = WaitSelection(p, vk::TransferMode::Export);
    Require(d != nullptr, "Alt+E opens the export dialog");
    Check(TextOf(d, IDOK) == "EXPORT", "the OK button reads '%s'", TextOf(d, IDOK).c_str());
    Check(GroupIs(d, 100, true, true) && GroupIs(d, 200, true, true), "the set's liveries are ticked");
    Check(GroupIs(d, 300, false, false) && !Enabled(d, 111) && !Enabled(d, 250), "items without an image are disabled");
    Check(GroupIs(d, 800, true, true), "the Team/Driver Data boxes are ticked");
    Shot("export-dialog");
    for (int b : {7000, 7001, 7007}) {
        Click(d, b);  // checked -> indeterminate (the picks: all) -> unchecked
        Click(d, b);
    }
    Check(WaitFor([&] { return GroupIs(d, 100, true, false) && GroupIs(d, 200, true, false) &&
                               GroupIs(d, 800, true, false); }, 3000),
          "QuickSelect unticks everything");
    Click(d, IDOK);
    WaitGone(d);
    Check(Answer(p, IDOK) == Str(vk::str::NothingToExport), "\"Nothing to export!\"");
    Check(ChangedFiles(before, game).empty(), "no game file changed, RV3.EXE byte for byte as it was");
    Check(!Changed(main), "an export never marks the set changed");

    // Only Team/Driver Data: no progress dialog, the executable's tables change.
    AltKey(main, 'E');
    d = WaitSelection(p, vk::TransferMode::Export);
    Require(d != nullptr, "the export dialog opens again");
    Click(d, 7000);
    Click(d, 7000);
    Click(d, 7001);
    Click(d, 7001);
    Click(d, 810);  // the miscellaneous settings live in the language files too
    WaitFor([&] { return GroupIs(d, 100, true, false) && GroupIs(d, 200, true, false) && !Checked(d, 810); }, 3000);
    Click(d, IDOK);
    WaitGone(d);
    Check(!ProgressShownWhileBusy(main), "no progress dialog with only Team/Driver Data");
    std::vector<std::string> changed = ChangedFiles(before, game);
    bool onlyTables = !changed.empty();
    for (const std::string& path : changed)
        onlyTables = onlyTables && (path == exe || path == game + "\\F1GSTATE.SAV");
    Check(onlyTables, "only RV3.EXE and F1GSTATE.SAV changed (%d files)", static_cast<int>(changed.size()));
    {
        std::unique_ptr<vk::CarSet> now = DemoTeams(game);
        Check(std::string(now->teams[0].teamName) == "Exported", "the executable holds the first team's name: '%s'",
              now->teams[0].teamName);
    }
    Check(!WaitBox(p, 500), "a successful export shows no message");

    // A livery chosen: the progress dialog shows and its JAM files change.
    Snapshot(game, before);
    AltKey(main, 'E');
    d = WaitSelection(p, vk::TransferMode::Export);
    Require(d != nullptr, "the export dialog opens a third time");
    Click(d, 7000);
    Click(d, 7000);  // hardware cars unticked: only the software liveries go
    WaitFor([&] { return GroupIs(d, 200, true, false); }, 3000);
    Click(d, IDOK);
    WaitGone(d);
    Check(ProgressShownWhileBusy(main), "the progress dialog shows while liveries are exported");
    changed = ChangedFiles(before, game);
    int jams = 0;
    for (const std::string& path : changed)
        if (path.find("\\RV3JAMS\\") != std::string::npos && path.size() > 4 &&
            _stricmp(path.c_str() + path.size() - 4, ".JAM") == 0)
            ++jams;
    Check(jams >= vk::kTeamCount, "the software livery JAM files changed (%d files changed)", jams);
    Shot("exported");

    // A game file that cannot be written: the failure is reported with the
    // file and the reason beside the program's message, and no other file changes.
    Snapshot(game, before);
    HANDLE held = CreateFileA(exe.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    Require(held != INVALID_HANDLE_VALUE, "RV3.EXE held open without sharing");
    AltKey(main, 'E');
    d = WaitSelection(p, vk::TransferMode::Export);
    Require(d != nullptr, "the export dialog opens a fourth time");
    Click(d, IDOK);
    WaitGone(d);
    Require(WaitBox(p) != nullptr, "the failure is reported");
    Shot("held-file-named");
    std::string message = Answer(p, IDOK);
    CloseHandle(held);
    Check(message.rfind(Str(vk::str::FailedToPatchGameFiles), 0) == 0 && message.find(exe + ":") != std::string::npos,
          "the program's message, then the file: '%s'", message.c_str());
    Check(message.find(Str(vk::str::ReasonInUse)) != std::string::npos, "and why, in words: '%s'", message.c_str());
    Check(ChangedFiles(before, game).empty(), "no other game file changed");
    Check(IsWindowEnabled(main) != 0, "the main window is enabled again");
    CloseQuietly(p, main);
}

// The whole work through the windows, as a new user meets it, with the
// times it takes printed for bench/transfer_timing.sh (no time is checked):
// the menu art expansion at the first start, Import of everything, Save of
// the self-contained set and Export of everything it then holds. The
// driver waits by blocking, so that its own polling does not slow the
// program it times.
DWORD UntilAnswering(HWND window) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &result);
    return GetTickCount();
}

DWORD ImportEverything(const Program& p, HWND main) {
    AltKey(main, 'I');
    HWND d = WaitSelection(p, vk::TransferMode::Import);
    Require(d != nullptr, "the import dialog opens");
    int ticked = 0;
    for (int id : vk::kSelectionBoxes)
        if (Checked(d, id)) ++ticked;
    Check(ticked == vk::kSelectionBoxCount, "everything is ticked (%d boxes)", ticked);
    DWORD start = GetTickCount();
    Click(d, IDOK);
    WaitGone(d);
    DWORD end = UntilAnswering(main);
    Check(Changed(main), "the import marks the set changed");
    return end - start;
}

void TimedImportSaveExport() {
    Program p = DemoProgram();
    Start(p);
    DWORD started = GetTickCount();
    DWORD shownAt = 0, goneAt = 0;
    while (GetTickCount() - started < 60000 && !goneAt) {
        bool shown = FindWindowA("#32770", DialogCaption(IDD_PROGRESS).c_str()) != nullptr;
        if (shown && !shownAt) shownAt = GetTickCount();
        if (!shown && shownAt) goneAt = GetTickCount();
        Sleep(5);
    }
    Require(shownAt && goneAt, "the menu art is expanded at the first start with the progress dialog");
    HWND main = WaitMain(p);
    Require(main && WaitFor([&] { return IsWindowEnabled(main) != 0; }, 30000), "the main window is ready");
    Check(Exists(p.folder + "\\demo\\BITMAPS\\RV3ART5.BIN.old"), "the expansion kept its backup");
    std::printf("TIME expansion %lu ms\n", static_cast<unsigned long>(goneAt - shownAt));

    ImportEverything(p, main);
    Command(main, IDM_SAVE_AS);
    Require(Choose(p, vk::str::SaveCarSetAsTitle, p.folder + "\\all"), "the set is saved as all.RV3");
    UntilAnswering(main);
    Require(WaitFor([&] { return !Changed(main); }, 60000), "saved");

    // Once saved, the set holds every item itself: all of it can be imported
    // again (as the game's own) and saved in place.
    std::printf("TIME import %lu ms\n", static_cast<unsigned long>(ImportEverything(p, main)));
    DWORD start = GetTickCount();
    Command(main, IDM_SAVE);
    Sleep(50);  // the posted command is taken before the program answers again
    DWORD end = UntilAnswering(main);
    Check(WaitFor([&] { return !Changed(main); }, 60000), "saved in place");
    std::printf("TIME save %lu ms\n", static_cast<unsigned long>(end - start));

    AltKey(main, 'E');
    HWND d = WaitSelection(p, vk::TransferMode::Export);
    Require(d != nullptr, "the export dialog opens");
    int ticked = 0;
    for (int id : vk::kSelectionBoxes)
        if (Checked(d, id)) ++ticked;
    Check(ticked == vk::kSelectionBoxCount, "after Save everything can be exported (%d boxes ticked)", ticked);
    start = GetTickCount();
    Click(d, IDOK);
    WaitGone(d);
    end = UntilAnswering(main);
    Check(!WaitBox(p, 300), "the export succeeds without a message");
    std::printf("TIME export %lu ms\n", static_cast<unsigned long>(end - start));
    Shot("exported-everything");
    CloseQuietly(p, main);
}

// Another program holds the game folder's lock (as a second Velkora or
// velkora-cli changing the game would): the export waits a moment, then
// says so and changes nothing; once the lock is gone it goes ahead.
void ExportWhileAnotherProgramChangesTheGame() {
    Program p = DemoProgram();
    HWND main = StartWithGreenLiveries(p);
    const std::string game = p.folder + "\\demo";
    std::map<std::string, std::string> before;
    Snapshot(game, before);

    HANDLE lock = CreateFileA((game + "\\VELKORA.LCK").c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    OVERLAPPED at{};
    Require(lock != INVALID_HANDLE_VALUE && LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at),
            "the game folder is locked by another process");
    AltKey(main, 'E');
    HWND d = WaitSelection(p, vk::TransferMode::Export);
    Require(d != nullptr, "Alt+E opens the export dialog");
    Click(d, IDOK);
    WaitGone(d);
    HWND box = WaitBox(p, 10000);
    if (box) Shot("another-program");
    Check(Answer(p, IDOK) == Str(vk::str::GameFolderBusy), "the export says another program is changing the files");
    const std::vector<std::string> changed = ChangedFiles(before, game);
    Check(changed.size() == 1 && changed[0] == game + "\\VELKORA.LCK",
          "no game file changed, only the other program's lock file is new (%d files)", static_cast<int>(changed.size()));
    UnlockFileEx(lock, 0, 1, 0, &at);
    CloseHandle(lock);

    AltKey(main, 'E');
    d = WaitSelection(p, vk::TransferMode::Export);
    Require(d != nullptr, "the export dialog opens again");
    Click(d, IDOK);
    WaitGone(d);
    UntilAnswering(main);
    Check(!WaitBox(p, 500), "with the lock gone the export succeeds without a message");
    {
        std::unique_ptr<vk::CarSet> now = DemoTeams(game);
        Check(std::string(now->teams[0].teamName) == "Exported", "the executable holds the first team's name: '%s'",
              now->teams[0].teamName);
    }
    Check(GetFileAttributesA((game + "\\VELKORA.LCK").c_str()) == INVALID_FILE_ATTRIBUTES,
          "no lock file is left in the game folder");
    CloseQuietly(p, main);
}

}  // namespace

kit::CaseList Cases_selection() {
    static const kit::Case kCases[] = {
        {"selection-import", ImportOpensAndImportsEverything},
        {"selection-keyboard", KeyboardImport},
        {"selection-export", ExportMessagesProgressAndFiles},
        {"selection-export-locked", ExportWhileAnotherProgramChangesTheGame},
        {"selection-timing", TimedImportSaveExport},
    };
    return kit::CaseList(kCases);
}
