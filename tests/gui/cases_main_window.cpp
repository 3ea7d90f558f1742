// GUI cases: The main window: title and change mark, toolbar, menus, Save and Open
// with their choosers, the save-changes question, tabs and team list.
#include "kit.h"

#include <commctrl.h>

#include <set>

namespace {

using namespace kit;

// Works the main window from outside, by menu, toolbar, keyboard, mouse and dropped files, and
// judges the result by the window title, the files on disk and the ini file. The title is the main
// witness: it names the open file and carries a star while there are unsaved changes. The cases
// cover saving and the folders the choosers remember, the save question before New, Open and
// Close, the tabs with the team list, and dropped files. Within a case the steps share one program
// folder and depend on the files and folders that earlier steps left there.
void TitleSaveAndChoosers() {
    Program p = QuietProgram();
    std::string sub = p.folder + "\\sets";
    // The chooser later saves into this folder, so it has to exist beforehand.
    CreateDirectoryA(sub.c_str(), nullptr);
    Start(p);
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window appears");
    // The toolbar: twelve entries, every button enabled; its Save button
    // runs Save as for a never-saved set although the menu item is greyed.
    HWND toolbar = FindDescendant(main, "ToolbarWindow32");
    Require(toolbar != nullptr, "the toolbar exists");
    // The count takes in every entry of the bar, separators too, so it is higher than the eight
    // commands checked next.
    Check(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0) == 12, "twelve toolbar entries");
    for (int id : {IDM_NEW, IDM_OPEN, IDM_SAVE, IDM_IMPORT, IDM_EXPORT, IDM_LAUNCH, IDM_HELP_TOPICS, IDM_EXIT})
        Check((SendMessageA(toolbar, TB_GETSTATE, id, 0) & TBSTATE_ENABLED) != 0, "toolbar button %d enabled", id);
    // Entries are counted from 0, so 1 is Open and 2 is Save. The pointer goes to Open first and
    // then enters Save from there, without a click, which is what brings up the tool tip.
    ClickToolbarButton(main, toolbar, 1, false);
    ClickToolbarButton(main, toolbar, 2, false);
    std::string tip = ShownToolTip(p, 5000);
    Check(tip == "Save car set", "the Save button's tool tip: '%s'", tip.c_str());
    Shot("tool-tip");
    ClickToolbarButton(main, toolbar, 2);
    Check(CancelChooser(p, vk::str::SaveCarSetAsTitle), "the toolbar's Save button opens the Save-as chooser");

    // Alt+S runs Save although its menu item is greyed, which for a never-saved set is Save as.
    AltKey(main, 'S');
    Check(CancelChooser(p, vk::str::SaveCarSetAsTitle), "Alt+S opens the Save-as chooser of a never-saved set");
    Check(!SaveMenuRuns(p, main), "the Save menu item is greyed before a first save");
    Check(!AboutCarSetRuns(p, main), "About car set is greyed without text");
    MakeAChange(p, main);
    Check(Title(main) == "Velkora v1.13 - [ ..... ]*", "an edit adds the mark: '%s'", Title(main).c_str());
    Check(AboutCarSetRuns(p, main), "About car set is enabled with text");
    Check(!SaveMenuRuns(p, main), "the Save menu item stays greyed while never saved");

    // Save of a never-saved set goes to Save as; first use: the program folder.
    Command(main, IDM_SAVE);
    Require(Choose(p, vk::str::SaveCarSetAsTitle, "first.TXT"), "the Save-as chooser takes a name");
    Check(WaitFor([&] { return Exists(p.folder + "\\first.RV3"); }, 5000), "TXT is replaced by RV3, saved in the program folder");
    Check(!Exists(p.folder + "\\first.TXT"), "no .TXT file");
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ first.RV3 ]"; }, 5000), "title after saving: '%s'",
          Title(main).c_str());
    // The time is read after the title has changed, when the first save is complete.
    FILETIME savedAt = WriteTime(p.folder + "\\first.RV3");
    FILETIME now{};
    // A save in the same second might keep the file's time.
    WaitFor([&] {
        GetSystemTimeAsFileTime(&now);
        // A FILETIME is two 32-bit halves; joined into one 64-bit number they can be added to and
        // compared. The union's first member takes the low half first.
        ULARGE_INTEGER a{{now.dwLowDateTime, now.dwHighDateTime}}, b{{savedAt.dwLowDateTime, savedAt.dwHighDateTime}};
        return a.QuadPart > b.QuadPart + 11000000;  // 1.1 s in 100 ns
    }, 3000);
    MenuKeys(main, 'f', {'s'});
    // Each try stores the file's current time in now and compares it with the time of the first
    // save. A difference is the only sign of the second save, as the content need not change.
    Check(WaitFor([&] { return CompareFileTime(&savedAt, &(now = WriteTime(p.folder + "\\first.RV3"))) != 0; }, 5000),
          "the Save menu item saves the named set in place");
    // The ini key is the caption of the chooser, and the stored folder ends with a backslash.
    Check(Profile(p.ini, "Directorys", "Save Car Set As...") == p.folder + "\\", "remembered: %s",
          Profile(p.ini, "Directorys", "Save Car Set As...").c_str());
    Shot("saved");

    // A name without extension gets ".RV3"; its folder is remembered.
    Command(main, IDM_SAVE_AS);
    Require(Choose(p, vk::str::SaveCarSetAsTitle, sub + "\\second"), "Save as into a subfolder");
    Check(WaitFor([&] { return Exists(sub + "\\second.RV3"); }, 5000), "no extension: .RV3 appended");
    Check(Profile(p.ini, "Directorys", "Save Car Set As...") == sub + "\\", "remembered: %s",
          Profile(p.ini, "Directorys", "Save Car Set As...").c_str());

    // The remembered folder is where a bare name lands; RV3 in other case is kept.
    Command(main, IDM_SAVE_AS);
    Require(Choose(p, vk::str::SaveCarSetAsTitle, "third.rv3"), "Save as with a bare name");
    Check(WaitFor([&] { return Exists(sub + "\\third.rv3"); }, 5000), "saved in the remembered folder, as typed");
    // Windows finds a file whatever the case of its name, so the check for the file above can't
    // show that the case was kept. The title can.
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ third.rv3 ]"; }, 5000), "title: '%s'", Title(main).c_str());

    // Replacing an existing file asks; No leaves it alone.
    std::string before = ReadAll(sub + "\\second.RV3");
    // The edit makes the set differ from the file on disk. Without it, a replaced file could hold
    // the same bytes, and the checks after No and Yes could not tell the two answers apart.
    MakeAChange(p, main, "changed again");
    Command(main, IDM_SAVE_AS);
    Require(Choose(p, vk::str::SaveCarSetAsTitle, sub + "\\second.RV3"), "Save as onto an existing file");
    std::string text = Answer(p, IDNO);
    Check(text == "Replace Existing File?", "the replace question: '%s'", text.c_str());
    Check(ReadAll(sub + "\\second.RV3") == before, "No leaves the file as it was");
    Check(Changed(main), "and the car set still changed");
    Command(main, IDM_SAVE_AS);
    Require(Choose(p, vk::str::SaveCarSetAsTitle, sub + "\\second.RV3"), "Save as onto an existing file again");
    text = Answer(p, IDYES);
    Check(WaitFor([&] { return ReadAll(sub + "\\second.RV3") != before; }, 5000), "Yes replaces it");
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ second.RV3 ]"; }, 5000), "title: '%s'", Title(main).c_str());

    // The open chooser has its own remembered folder: first use, program folder.
    Command(main, IDM_OPEN);
    // The last save went to the subfolder, and first.RV3 is in the program folder alone. A bare
    // name that opens therefore shows that Open doesn't use the folder remembered for Save as.
    Require(Choose(p, vk::str::OpenCarSetTitle, "first.RV3"), "the Open chooser takes a bare name");
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ first.RV3 ]"; }, 5000),
          "opened from the program folder: '%s'", Title(main).c_str());
    Check(Profile(p.ini, "Directorys", "Open Car Set") == p.folder + "\\", "open chooser remembered: %s",
          Profile(p.ini, "Directorys", "Open Car Set").c_str());
    Command(main, IDM_OPEN);
    // This also moves the Open chooser's remembered folder to the subfolder, which the bare name
    // after the restart relies on.
    Require(Choose(p, vk::str::OpenCarSetTitle, sub + "\\third.rv3"), "Open from the subfolder");
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ third.rv3 ]"; }, 5000), "opened: '%s'",
          Title(main).c_str());
    CloseQuietly(p, main);

    // Remembered folders survive a restart.
    Start(p);
    main = WaitMain(p);
    Require(main != nullptr, "restart");
    Command(main, IDM_OPEN);
    // The file second.RV3 exists only in the subfolder, so it can be opened by its bare name only
    // if the folder came back from the ini file.
    Require(Choose(p, vk::str::OpenCarSetTitle, "second.RV3"), "a bare name in the Open chooser after restart");
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ second.RV3 ]"; }, 5000),
          "the chooser opened in its remembered folder: '%s'", Title(main).c_str());
    Command(main, IDM_SAVE_AS);
    Require(Choose(p, vk::str::SaveCarSetAsTitle, "fourth"), "a bare name in the Save-as chooser after restart");
    Check(WaitFor([&] { return Exists(sub + "\\fourth.RV3"); }, 5000), "saved in its remembered folder");
    CloseQuietly(p, main);
}

void SaveChangesQuestion() {
    Program p = QuietProgram();
    std::string set = p.folder + "\\kept.RV3";
    // The set is made without an information text, so no viewer opens in front of the main window
    // when it is loaded.
    MakeCarSet(set, nullptr);
    Start(p);
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window appears");

    // New: Cancel keeps the changes, No drops them.
    MakeAChange(p, main);
    Command(main, IDM_NEW);
    std::string text = Answer(p, IDCANCEL);
    Check(text == "Save Changes to Car Set?", "New asks: '%s'", text.c_str());
    Check(Changed(main), "Cancel keeps the changed set");
    Command(main, IDM_NEW);
    Answer(p, IDNO);
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ ..... ]"; }, 5000), "No: a new car set '%s'",
          Title(main).c_str());
    Check(!AboutCarSetRuns(p, main), "its information text is gone");

    // Open: Yes runs Save; a cancelled Save-as keeps the edits and stops.
    MakeAChange(p, main);
    Command(main, IDM_OPEN);
    Answer(p, IDYES);
    // The chain is Yes, Save, and then Save as because the set has no name yet. Cancelling the
    // chooser means that nothing was saved, and this must stop the Open that began it.
    Require(CancelChooser(p, vk::str::SaveCarSetAsTitle), "Yes leads to the Save-as chooser; cancelled");
    Check(WaitDialogCaption(p, Str(vk::str::OpenCarSetTitle), 1500) == nullptr, "a Save that did not happen stops Open");
    Check(Changed(main), "the edits are still there");

    // Open: No goes on to the chooser and opens.
    Command(main, IDM_OPEN);
    Answer(p, IDNO);
    // The full path makes the step independent of the folder in which the chooser starts.
    Require(Choose(p, vk::str::OpenCarSetTitle, set), "No goes on to the Open chooser");
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ kept.RV3 ]"; }, 5000), "opened: '%s'", Title(main).c_str());

    // Close of a changed, named set: the question names it; Cancel keeps the window.
    MakeAChange(p, main, "to be saved on close");
    // The message is posted and not sent. A sent WM_CLOSE would return only after the question was
    // answered, and the answer comes from this same thread.
    PostMessageA(main, WM_CLOSE, 0, 0);
    HWND box = WaitBox(p);
    Require(box != nullptr, "closing a changed set asks");
    // The question gives the file name in capitals, while the title shows kept.RV3 as it is on
    // disk.
    Check(BoxText(box) == "Save Changes to KEPT.RV3?", "the question names the file: '%s'", BoxText(box).c_str());
    Shot("close-question");
    Click(box, IDCANCEL);
    WaitGone(box);
    // Both parts are needed: the process must still run after a second, and the window must still
    // exist.
    Check(WaitForSingleObject(p.process.hProcess, 1000) == WAIT_TIMEOUT && IsWindow(main), "Cancel keeps the program open");

    // Yes saves and closes.
    std::string before = ReadAll(set);
    PostMessageA(main, WM_CLOSE, 0, 0);
    Answer(p, IDYES);
    Check(WaitExit(p), "Yes saves and the program ends");
    // The text is searched for in the raw bytes of the file, where it is stored in readable form.
    Check(ReadAll(set) != before && ReadAll(set).find("to be saved on close") != std::string::npos,
          "the file holds the edit");

    // No closes without saving.
    Start(p, set);
    main = WaitMain(p);
    Require(main != nullptr, "restart with the set");
    MakeAChange(p, main, "dropped");
    // The content is read again because the save above changed it; the comparison after No has to
    // start from this newer state.
    before = ReadAll(set);
    PostMessageA(main, WM_CLOSE, 0, 0);
    Answer(p, IDNO);
    Check(WaitExit(p), "No ends the program");
    Check(ReadAll(set) == before, "the file is unchanged");

    // A Save that fails keeps the program open and the set changed.
    Start(p, set);
    main = WaitMain(p);
    Require(main != nullptr, "restart with the set");
    MakeAChange(p, main, "cannot be saved");
    // The file is blocked only now, after the program has loaded it; an earlier block would stop
    // the set from opening at all.
    SetFileAttributesA(set.c_str(), FILE_ATTRIBUTE_READONLY);
    // Share mode 0 keeps others from opening the file while this handle is held. Read access is
    // enough for that and is still granted on a read-only file.
    HANDLE lock = CreateFileA(set.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    PostMessageA(main, WM_CLOSE, 0, 0);
    Answer(p, IDYES);
    // Two boxes follow each other: the save question, answered with Yes, and then the error of the
    // failed save.
    text = Answer(p, IDOK);
    Check(text == "Couldn't Save Car Set!", "the failed save reports: '%s'", text.c_str());
    Check(WaitForSingleObject(p.process.hProcess, 1500) == WAIT_TIMEOUT, "the program stays open after a failed save");
    Check(IsWindow(main) && Changed(main), "and the car set is still marked changed");
    // If the file could not be opened, there is no handle to close. The file must be writable
    // again before the case ends, so the attribute is reset too.
    if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
    SetFileAttributesA(set.c_str(), FILE_ATTRIBUTE_NORMAL);
    PostMessageA(main, WM_CLOSE, 0, 0);
    // The failed save left the edits in place, so this close asks again; No ends the program
    // without a second try at saving.
    Answer(p, IDNO);
    Check(WaitExit(p), "No ends it");
}

void TabsAndTeamList() {
    Program p = QuietProgram();
    Start(p);
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window appears");
    HWND tabs = GetDlgItem(main, IDC_MAIN_TABS);
    HWND list = TeamList(main);
    Require(tabs && list, "tab control and team list exist");
    Check(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0) == 10, "ten tabs");
    Check(Text(GetDlgItem(list, IDC_TEAM_FIRST + 3)) == " Team Name - Engine", "team button text: '%s'",
          Text(GetDlgItem(list, IDC_TEAM_FIRST + 3)).c_str());
    Check(SendMessageA(GetDlgItem(list, IDC_TEAM_FIRST), BM_GETCHECK, 0, 0) == BST_CHECKED, "team 0 is current");
    Shot("status-panel");
    RECT listRect{};
    // The position is taken while the list is visible on the first tab. It serves as the yardstick
    // for every page below, also when the list is hidden, so the main window must not move in
    // between.
    GetWindowRect(list, &listRect);
    // Indexed by tab number: tabs 1, 3, 8 and 9 are wide and take the place of the team list, the
    // other six leave it visible.
    const bool wide[10] = {false, true, false, true, false, false, false, false, true, true};
    SetFocus(tabs);
    // Tab 0 is chosen at the start, so nine steps to the right visit the others, one step for each
    // tab.
    for (int i = 1; i < 10; ++i) {
        PostMessageA(tabs, WM_KEYDOWN, VK_RIGHT, 0);
        PostMessageA(tabs, WM_KEYUP, VK_RIGHT, 0);
        // The next key is posted only when the selection has moved and the page is visible, or the
        // wait has run out. Checking the selection alone could catch the old page still on the
        // screen.
        WaitFor([&] {
            HWND shown = PageOf(main, TabPageId(i));
            return SendMessageA(tabs, TCM_GETCURSEL, 0, 0) == i && shown && IsWindowVisible(shown);
        }, 3000);
        HWND page = Page(main);
        RECT r{};
        if (page) GetWindowRect(page, &r);
        Check(SendMessageA(tabs, TCM_GETCURSEL, 0, 0) == i && page, "tab %d chosen, its page open", i);
        // IsWindowVisible returns a BOOL that is just nonzero for true, so it is compared with 0
        // before it is matched with the table's bool.
        Check((IsWindowVisible(list) == 0) == wide[i], "tab %d: team list %s", i, wide[i] ? "hidden" : "shown");
        if (page) {
            // A wide page starts exactly at the list's left edge. A narrow one has to start to the
            // right of the list's right edge, with a gap of at least one pixel.
            int expectedLeft = wide[i] ? listRect.left : listRect.right;
            Check(wide[i] ? r.left == expectedLeft : r.left > expectedLeft, "tab %d: page placed %s", i,
                  wide[i] ? "at the team list" : "beside the team list");
        }
        // The status panel is there only until a tab is first chosen, so one look after the first
        // step is enough.
        if (i == 1) {
            Check(StatusPanel(main) == nullptr, "choosing a tab closes the status panel");
            Shot("wide-page");
        }
    }
    // Back to a narrow page; a team button click changes the current team.
    for (int i = 0; i < 9; ++i) {
        PostMessageA(tabs, WM_KEYDOWN, VK_LEFT, 0);
        PostMessageA(tabs, WM_KEYUP, VK_LEFT, 0);
    }
    WaitFor([&] { return SendMessageA(tabs, TCM_GETCURSEL, 0, 0) == 0; }, 3000);
    Check(WaitFor([&] { return IsWindowVisible(list) != 0; }, 3000), "Teams: the team list is shown again");
    // Button ids count from 0 while the messages below count teams from 1: offset 4 is team 5, and
    // the button at offset 0 is team 1.
    HWND button = GetDlgItem(list, IDC_TEAM_FIRST + 4);
    SendMessageA(button, BM_CLICK, 0, 0);
    Check(WaitFor([&] { return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 3000),
          "a click on team 5 makes it current");
    Check(SendMessageA(GetDlgItem(list, IDC_TEAM_FIRST), BM_GETCHECK, 0, 0) != BST_CHECKED, "team 1 is no longer checked");
    Shot("teams");

    // About box and disclaimer from the Help menu.
    Command(main, IDM_ABOUT);
    HWND about = WaitDialog(p, IDD_ABOUT);
    Require(about != nullptr, "the about box opens");
    Check(Text(GetDlgItem(about, IDC_ABOUT_TEXT)).find("v1.13") != std::string::npos &&
              Text(GetDlgItem(about, IDC_ABOUT_TEXT)).find("18/11/2000") != std::string::npos,
          "about text: '%s'", Text(GetDlgItem(about, IDC_ABOUT_TEXT)).c_str());
    Shot("about");
    Click(about, IDCANCEL);
    Check(WaitGone(about), "Close ends the about box");
    Command(main, IDM_DISCLAIMER);
    HWND disclaimer = WaitDialog(p, IDD_DISCLAIMER);
    Check(disclaimer != nullptr, "the Disclaimer command shows it");
    if (disclaimer) {
        Click(disclaimer, IDOK);
        WaitGone(disclaimer);
    }
    // Exit from the menu ends the program of an unchanged set.
    Command(main, IDM_EXIT);
    Check(WaitExit(p), "Exit ends the program");
    // The value is looked up after the program has ended, so anything written on exit is covered
    // too.
    Check(Profile(p.ini, "Setup", "Disclaimer") == "113", "the Disclaimer command does not change the counter");
}

// Files dropped on the main window: a car set file opens as Open opens it,
// anything else is refused with the message Open gives.
void DroppedFiles() {
    Program p = QuietProgram();
    std::string kept = p.folder + "\\kept.RV3", other = p.folder + "\\other.rv3";
    // The two sets get different team names, so the team list shows whose content was loaded,
    // beyond the file name in the title.
    MakeCarSet(kept, nullptr, "Rosso");
    MakeCarSet(other, nullptr, "Verde");
    // The two bad files fail for different reasons: one has the wrong extension, the other has the
    // right extension but no car set in it.
    std::string notes = p.folder + "\\notes.TXT", garbage = p.folder + "\\garbage.RV3";
    WriteAll(notes, "not a car set");
    WriteAll(garbage, std::string(4096, 'x'));
    HWND main = StartMain(p);
    HWND list = TeamList(main);
    Require(list != nullptr, "the team list exists");
    const std::string untitled = "Velkora v1.13 - [ ..... ]";

    // Not a car set file: refused at once, even with changes (no question).
    MakeAChange(p, main);
    Require(DropFiles(p, main, {notes}, CentreOf(main)), "the main window accepts dropped files");
    std::string text = Answer(p, IDOK);
    Check(text == Str(vk::str::NotACarSet), "a text file is refused: '%s'", text.c_str());
    Check(WaitBox(p, 500) == nullptr, "without the save-changes question");
    Check(Title(main) == untitled + "*", "the changed set stays: '%s'", Title(main).c_str());

    // A car set file dropped on the team list: the save-changes question first.
    if (HWND panel = StatusPanel(main)) PostMessageA(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    Require(WaitFor([&] { return IsWindowVisible(list) != 0; }), "the team list is shown");
    Require(DropFiles(p, list, {kept}, POINT{10, 10}), "a drop on the team list reaches the main window");
    HWND box = WaitBox(p);
    Require(box != nullptr, "the save-changes question comes");
    Check(BoxText(box) == "Save Changes to Car Set?", "it asks: '%s'", BoxText(box).c_str());
    Shot("drop-question");
    // This answers the box that is already open, the one found above. The same file is then
    // dropped again, to try No from the same changed state.
    Answer(p, IDCANCEL);
    Check(Title(main) == untitled + "*", "Cancel keeps the changed set: '%s'", Title(main).c_str());
    DropFiles(p, list, {kept}, POINT{10, 10});
    Answer(p, IDNO);
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ kept.RV3 ]"; }, 5000), "No opens it: '%s'",
          Title(main).c_str());
    Check(TextOf(list, IDC_TEAM_FIRST) == " Rosso - Engine", "its teams are shown: '%s'",
          TextOf(list, IDC_TEAM_FIRST).c_str());
    Shot("dropped");

    // Of several files the first counts; an unchanged set opens without a question.
    DropFiles(p, main, {other, notes}, CentreOf(main));
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ other.rv3 ]"; }, 5000),
          "the first of two files opens: '%s'", Title(main).c_str());
    Check(WaitBox(p, 500) == nullptr, "no question for an unchanged set");

    // A car set file that cannot be opened: the open error, the set stays.
    DropFiles(p, main, {garbage}, CentreOf(main));
    // The set stays unchanged from here on, so this box can only be the error and not the save
    // question.
    text = Answer(p, IDOK);
    Check(text == Str(vk::str::NotACarSet), "a file with another content: '%s'", text.c_str());
    // The name has the right extension but there is no such file, which leads to the message for a
    // failed open and not to the one for a wrong file.
    DropFiles(p, main, {p.folder + "\\missing.RV3"}, CentreOf(main));
    text = Answer(p, IDOK);
    Check(text == Str(vk::str::CouldntOpenCarSet), "a file that is not there: '%s'", text.c_str());
    Check(Title(main) == "Velkora v1.13 - [ other.rv3 ]", "the open set stays: '%s'", Title(main).c_str());

    // While a dialog holds the program a drop is ignored.
    Command(main, IDM_ABOUT);
    HWND about = WaitDialog(p, IDD_ABOUT);
    Require(about != nullptr, "the about box opens");
    // The open set is unchanged, so an accepted drop would load kept.RV3 without asking. The
    // missing box is therefore not enough, and the title is checked again once the about box has
    // closed.
    DropFiles(p, main, {kept}, CentreOf(main));
    Check(WaitBox(p, 1000) == nullptr, "a drop behind the about box asks nothing");
    Click(about, IDCANCEL);
    WaitGone(about);
    Check(Title(main) == "Velkora v1.13 - [ other.rv3 ]", "and opens nothing: '%s'", Title(main).c_str());
    CloseQuietly(p, main);
}

}  // namespace

kit::CaseList Cases_main_window() {
    static const kit::Case kCases[] = {
        {"title-save-choosers", TitleSaveAndChoosers},
        {"save-changes", SaveChangesQuestion},
        {"tabs-team-list", TabsAndTeamList},
        {"dropped-files", DroppedFiles},
    };
    // The list follows the order of the table. Each case makes its own program and files, so none
    // relies on another having run before it.
    return kit::CaseList(kCases);
}
