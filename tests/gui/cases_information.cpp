// GUI cases: The car set information editor and viewer.
#include "kit.h"

#include <commctrl.h>

#include <set>

namespace {

using namespace kit;

// Follows the car set's information text from the editor to the viewer, and from a stored file to
// the viewer that opens by itself. The first case checks the editor's length limit, its text files
// and the difference between Cancel and OK, then reads the stored text in the viewer and removes
// it again. The second starts the program with a car set that already has a text, once with the
// automatic viewer and once with it switched off in the ini file. Whether a text is stored is also
// read from the About car set menu item, which is greyed without one.
void InformationText() {
    Program p = QuietProgram();
    std::string big = p.folder + "\\big.txt";
    WriteAll(big, std::string(30000, 'x'));
    Start(p);
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window appears");

    Command(main, IDM_EDIT_INFO);
    HWND editor = WaitDialog(p, IDD_INFO_EDITOR);
    Require(editor != nullptr, "the editor opens");
    Check(Text(GetDlgItem(editor, IDC_INFO_COUNTER)) == "[00000/20000 chars]", "empty counter: '%s'",
          Text(GetDlgItem(editor, IDC_INFO_COUNTER)).c_str());
    Click(editor, IDC_INFO_SAVE_AS);
    Check(WaitDialogCaption(p, Str(vk::str::SaveTextAsTitle), 1000) == nullptr, "Save As with an empty edit only beeps");
    Click(editor, IDC_INFO_LOAD);
    Require(Choose(p, vk::str::LoadTextTitle, big), "Load takes a text file");
    Check(WaitFor([&] { return Text(GetDlgItem(editor, IDC_INFO_COUNTER)) == "[20000/20000 chars]"; }, 5000),
          "a 30,000-byte file loads 20,000: '%s'", Text(GetDlgItem(editor, IDC_INFO_COUNTER)).c_str());
    Type(GetDlgItem(editor, IDC_INFO_EDIT), "A car set for testing.\r\nSecond line.");
    // The result of this wait is ignored, because the check below reads the counter again and
    // reports it. The count is 22 characters, two for the line break and 12 for the second line:
    // 36.
    WaitFor([&] { return Text(GetDlgItem(editor, IDC_INFO_COUNTER)) == "[00036/20000 chars]"; }, 3000);
    Check(Text(GetDlgItem(editor, IDC_INFO_COUNTER)) == "[00036/20000 chars]", "the counter follows the edit: '%s'",
          Text(GetDlgItem(editor, IDC_INFO_COUNTER)).c_str());
    Click(editor, IDC_INFO_SAVE_AS);
    Require(Choose(p, vk::str::SaveTextAsTitle, p.folder + "\\about"), "Save As takes a name");
    std::string saved = ReadAll(p.folder + "\\about.TXT");
    // The zero byte is added by hand because a std::string built from a literal stops before the
    // terminator. The file is 37 bytes long: the 36 characters and the zero.
    Check(saved == std::string("A car set for testing.\r\nSecond line.") + '\0', "the text file ends with one zero byte (%d bytes)",
          static_cast<int>(saved.size()));
    Shot("editor");
    Click(editor, IDCANCEL);
    WaitGone(editor);
    // Loading, typing and saving to a text file all stay inside the editor. The car set takes the
    // text with OK, so after Cancel the title has no change mark.
    Check(Title(main) == "Velkora v1.13 - [ ..... ]", "Cancel stores nothing");
    Check(!AboutCarSetRuns(p, main), "About car set still greyed");

    MakeAChange(p, main, "Shown in the viewer.");
    Check(AboutCarSetRuns(p, main), "OK with text enables About car set");
    Command(main, IDM_ABOUT_CAR_SET);
    HWND viewer = WaitDialog(p, IDD_INFO_VIEWER);
    Require(viewer != nullptr, "the viewer opens from the menu");
    HWND text = GetDlgItem(viewer, IDC_INFO_EDIT);
    Check(Text(text) == "Shown in the viewer.", "it shows the text: '%s'", Text(text).c_str());
    // One key and one full click are posted together; the key must leave the text alone, and the
    // click must not close a viewer that was opened from the menu.
    PostMessageA(text, WM_CHAR, 'Z', 0);
    PostMessageA(text, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PostMessageA(text, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    // The wait has to fail for the check to pass. Its 0.7 seconds also give the program time to
    // handle the posted key before the text is compared.
    Check(!WaitGone(viewer, 700) && IsWindow(viewer), "menu mode: a click does not close it");
    Check(Text(text) == "Shown in the viewer.", "typing changes nothing");
    Shot("viewer");
    Click(viewer, IDCANCEL);
    Check(WaitGone(viewer), "Close closes it");

    // OK with an empty edit removes the text.
    Command(main, IDM_EDIT_INFO);
    editor = WaitDialog(p, IDD_INFO_EDITOR);
    Require(editor != nullptr, "the editor opens again");
    Check(Text(GetDlgItem(editor, IDC_INFO_EDIT)) == "Shown in the viewer.", "it starts with the stored text");
    SetText(GetDlgItem(editor, IDC_INFO_EDIT), "");
    Click(editor, IDOK);
    WaitGone(editor);
    Check(!AboutCarSetRuns(p, main), "an empty text greys About car set");
    Check(Changed(main), "storing the text marks the set changed");
    // The removed text is still an unsaved change, so the close brings the save question, and No
    // lets the program end.
    PostMessageA(main, WM_CLOSE, 0, 0);
    Answer(p, IDNO);
    Check(WaitExit(p), "the program ends");
}

void InformationViewerAfterOpen() {
    Program p = QuietProgram();
    std::string set = p.folder + "\\info.RV3";
    MakeCarSet(set, "Welcome to this car set.");
    Start(p, set);
    HWND viewer = WaitDialog(p, IDD_INFO_VIEWER);
    Require(viewer != nullptr, "a car set with text shows the viewer after start");
    Check(Text(GetDlgItem(viewer, IDC_INFO_EDIT)) == "Welcome to this car set.", "with its text");
    Shot("viewer-auto");
    HWND edit = GetDlgItem(viewer, IDC_INFO_EDIT);
    // No button release is posted: the press alone closes the automatic viewer, where the menu's
    // viewer stayed open after a full click.
    PostMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    Check(WaitGone(viewer, 5000), "automatic mode: a click into the text closes it");
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window is there");
    Check(AboutCarSetRuns(p, main), "About car set is enabled");
    CloseQuietly(p, main);

    // The ini file is rewritten between the two runs, so the second start gets the same car set
    // and differs in CarSetInfo alone.
    WriteIni(p, nullptr, "", "0");
    Start(p, set);
    main = WaitMain(p);
    Require(main != nullptr, "restart with CarSetInfo=0");
    // The set still holds its text, so a viewer that stays away is the work of the setting and not
    // of an empty text.
    Check(WaitDialog(p, IDD_INFO_VIEWER, 2000) == nullptr, "CarSetInfo=0: no viewer");
    CloseQuietly(p, main);
}

}  // namespace

kit::CaseList Cases_information() {
    static const kit::Case kCases[] = {
        {"information-text", InformationText},
        {"information-after-open", InformationViewerAfterOpen},
    };
    return kit::CaseList(kCases);
}
