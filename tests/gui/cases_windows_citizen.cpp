// GUI cases: the program as a Windows citizen: the recent car sets of the
// File menu, Help > Velkora Help (F1) opening the manual, and the tool tips
// of the terse controls.
#include "kit.h"

#include <string>
#include <vector>

#include "shellrules/recent_files.h"

namespace {

using namespace kit;

// The list as the settings file keeps it, "File1" first.
std::vector<std::string> RecentInSettings(const Program& p) {
    std::vector<std::string> list;
    for (const char* key : {"File1", "File2", "File3", "File4"}) {
        std::string value = Profile(p.ini, "Recent", key);
        if (!value.empty() && value != "<missing>") list.push_back(value);
    }
    return list;
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts) all += (all.empty() ? "" : " | ") + t;
    return all;
}

// The menu's items live in the program's process; what they hold shows in
// the screenshots, and which file each opens is checked by choosing it.
void RecentCarSets() {
    Program p = QuietProgram();
    const std::string sets = p.folder + "\\sets";
    CreateDirectoryA(sets.c_str(), nullptr);
    const std::string alpha = sets + "\\alpha.RV3", beta = sets + "\\beta.RV3";
    MakeCarSet(alpha, nullptr, "Alpha");
    MakeCarSet(beta, nullptr, "Beta");
    HWND main = StartMain(p);
    Check(RecentInSettings(p).empty(), "no recent entries at first: %s", Joined(RecentInSettings(p)).c_str());

    // Opening two sets lists them, the newest first.
    for (const std::string& set : {alpha, beta}) {
        Command(main, IDM_OPEN);
        Require(Choose(p, vk::str::OpenCarSetTitle, set), "open %s", set.c_str());
        std::string name = set.substr(set.rfind('\\') + 1);
        Require(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ " + name + " ]"; }, 5000), "opened %s",
                name.c_str());
    }
    using List = std::vector<std::string>;
    Check(RecentInSettings(p) == List{beta, alpha}, "both kept, the newest first: %s",
          Joined(RecentInSettings(p)).c_str());
    CloseQuietly(p, main);
    Check(RecentInSettings(p) == List{beta, alpha}, "and still after closing: %s", Joined(RecentInSettings(p)).c_str());

    // After a restart the menu lists them, and an entry opens its set.
    main = StartMain(p);
    MenuKeys(main, 'f', {});
    Shot("recent-after-restart");
    CloseMenus(main);
    MenuKeys(main, 'f', {'2'});
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ alpha.RV3 ]"; }, 5000), "&2 opens alpha: '%s'",
          Title(main).c_str());
    Check(RecentInSettings(p) == List{alpha, beta}, "alpha moves first: %s", Joined(RecentInSettings(p)).c_str());

    // With unsaved edits the save question comes first; No goes on to open.
    MakeAChange(p, main);
    MenuKeys(main, 'f', {'2'});
    std::string question = Answer(p, IDNO);
    Check(question.find("Save Changes") == 0, "the save question first: '%s'", question.c_str());
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ beta.RV3 ]"; }, 5000), "then beta opens: '%s'",
          Title(main).c_str());

    // A set that no longer exists is reported and taken off the list.
    Require(DeleteFileA(alpha.c_str()) != 0, "alpha deleted");
    MenuKeys(main, 'f', {'2'});
    HWND box = WaitBox(p);
    Require(box != nullptr, "choosing the missing set shows a message");
    std::string text = BoxText(box);
    Check(text.find(alpha) != std::string::npos && text.find("no longer exists") != std::string::npos,
          "the message names the file: '%s'", text.c_str());
    Shot("missing-reported");
    Answer(p, IDOK);
    Check(Title(main) == "Velkora v1.13 - [ beta.RV3 ]", "the open set stays: '%s'", Title(main).c_str());
    Check(RecentInSettings(p) == List{beta}, "alpha is off the list: %s", Joined(RecentInSettings(p)).c_str());
    MenuKeys(main, 'f', {});
    Shot("missing-removed");
    CloseMenus(main);
    // What was "&2" is gone: the key opens nothing now.
    MenuKeys(main, 'f', {'2'});
    CloseMenus(main);
    Check(WaitBox(p, 1500) == nullptr && Title(main) == "Velkora v1.13 - [ beta.RV3 ]", "no second entry any more");

    // Saving under a new name lists that name.
    Command(main, IDM_SAVE_AS);
    Require(Choose(p, vk::str::SaveCarSetAsTitle, sets + "\\gamma"), "save as gamma");
    Check(WaitFor([&] {
              List list = RecentInSettings(p);
              return list.size() == 2 && vk::SameRecentFile(list[0], sets + "\\gamma.RV3") && list[1] == beta;
          }, 5000),
          "saved: %s", Joined(RecentInSettings(p)).c_str());
    CloseQuietly(p, main);
}

// F1 as the keyboard gives it: through the program's message loop, where
// the accelerators are.
void PressF1(HWND main) {
    PostMessageA(main, WM_KEYDOWN, VK_F1, 1);
    PostMessageA(main, WM_KEYUP, VK_F1, 0xC0000001);
}

void F1OpensTheManual() {
    Program p = QuietProgram();
    std::string built = DriverPath().substr(0, DriverPath().rfind('\\')) + "\\velkora.html";
    Require(Exists(built), "the build wrote the manual beside the program: %s", built.c_str());
    const std::string manual = p.folder + "\\velkora.html";
    Require(CopyFileA(built.c_str(), manual.c_str(), FALSE) != 0, "the manual beside the program");
    const std::string record = p.folder + "\\launched.txt";
    StandInBrowser browser(record);
    Require(browser.ok(), "the stand-in browser is registered");
    HWND main = StartMain(p);

    MenuKeys(main, 'h', {});
    Shot("help-menu");
    CloseMenus(main);

    // F1 on the main window: the manual goes to the browser.
    PressF1(main);
    Check(WaitFor([&] { return Exists(record) && ReadAll(record).find("velkora.html") != std::string::npos; }, 10000),
          "F1 hands the manual to the browser: '%s'", Exists(record) ? ReadAll(record).c_str() : "(nothing)");
    Check(!Exists(record) || ReadAll(record).find(p.folder.substr(2)) != std::string::npos,
          "the one beside the program");
    // The page itself holds the manual's chapters.
    std::string page = ReadAll(manual);
    Check(page.find("<h2 id=\"the-command-line-tool\">") != std::string::npos && page.find("<table>") != std::string::npos,
          "the page has the manual's chapters and tables");

    // Without the file the program says so instead of opening nothing.
    DeleteFileA(record.c_str());
    DeleteFileA(manual.c_str());
    PressF1(main);
    HWND box = WaitBox(p);
    Require(box != nullptr, "a missing manual is reported");
    std::string message = BoxText(box);
    Check(message.find("velkora.html") != std::string::npos && message.find("not found") != std::string::npos,
          "the message names it: '%s'", message.c_str());
    Shot("manual-missing");
    Answer(p, IDOK);
    Check(!Exists(record), "and no browser was started");
    CloseQuietly(p, main);
}

// Hovers over a control and returns the tip that shows.
std::string TipOver(const Program& p, HWND dialog, int controlId) {
    HWND control = GetDlgItem(dialog, controlId);
    if (!control) return "(no control " + std::to_string(controlId) + ")";
    RECT r;
    GetClientRect(control, &r);
    MoveMouse(GetParent(control), 1, 1);  // away first, so that the tip shows anew
    // A tip still shown for another window would be read for this one.
    WaitFor([&] {
        for (HWND w : TopWindows(p))
            if (ClassOf(w) == "tooltips_class32") return false;
        return true;
    }, 8000);
    MoveMouse(control, r.right / 2, r.bottom / 2);
    return ShownToolTip(p, 5000);
}

void ToolTipsOnTerseControls() {
    Program p = DemoProgram();
    HWND main = StartMain(p);
    ChooseTab(main, IDD_PAGE_PERFORMANCE);  // a tab change closes the status panel
    struct OnPage {
        int page;
        int control;
        int tip;
        const char* what;
    };
    const OnPage onPages[] = {
        {IDD_PAGE_TEAMS, IDC_TEAMS_SELECTED_1, vk::str::TipDriverSelected, "teams-s-box"},
        {IDD_PAGE_PERFORMANCE, 5300, vk::str::TipMinimumUp, "quick-edit-minimum-plus"},
        {IDD_PAGE_PERFORMANCE, 5201, vk::str::TipAverageDown, "quick-edit-average-minus"},
        // Greyed while the car has no image: its tip shows all the same.
        {IDD_PAGE_CARS, 801, vk::str::TipGenerateHardware, "generate-hardware-greyed"},
    };
    for (const OnPage& c : onPages) {
        HWND page = ChooseTab(main, c.page);
        Require(page != nullptr, "page %d", c.page);
        std::string tip = TipOver(p, page, c.control);
        Check(tip == Str(c.tip), "%s: '%s'", c.what, tip.c_str());
        Shot(c.what);
    }

    // The selection dialog's S/H boxes and its "S" quick-select buttons.
    Command(main, IDM_IMPORT);
    HWND d = WaitDialog(p, IDD_SELECTION);
    Require(d != nullptr, "the import dialog");
    std::string tip = TipOver(p, d, 203);
    Check(tip == Str(vk::str::TipHardwareCar), "an H box: '%s'", tip.c_str());
    Shot("selection-h-box");
    tip = TipOver(p, d, 7001);
    Check(tip == Str(vk::str::TipQuickSoftwareCars), "the S quick-select button: '%s'", tip.c_str());
    Click(d, IDCANCEL);
    WaitGone(d);
    CloseQuietly(p, main);
}

}  // namespace

kit::CaseList Cases_windows_citizen() {
    static const kit::Case kCases[] = {
        {"recent-car-sets", RecentCarSets},
        {"help-manual", F1OpensTheManual},
        {"tool-tips", ToolTipsOnTerseControls},
    };
    return kit::CaseList(kCases);
}
