// GUI cases: the Edit menu. Undo and Redo with the keys and the menu, after
// a Load on the Cars page, a Quick Edit and a Teams name edit; the page and
// team of the step shown first; the edit boxes' own Ctrl+Z; the captions and
// greying of the two items.
#include "kit.h"
#include "preview_checks.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace kit;

// What the open Edit menu shows: its width (the widest caption decides
// it) and whether each of its two items is drawn greyed.
struct EditMenuLook {
    int width = 0;
    bool greyed[2] = {false, false};
    int greyPixels[2] = {0, 0};
};

// The menu draws a greyed item's text in the classic grey of the program's
// colour scheme (this process's GetSysColor does not report it).
constexpr COLORREF kGreyText = RGB(128, 128, 128);

// Opens the Edit menu by its letter d (Alt+E is Export), takes a
// screenshot and reads its look; width 0 when it did not open.
EditMenuLook LookAtEditMenu(HWND main, const char* label) {
    PostMessageA(main, WM_SYSCOMMAND, SC_KEYMENU, 'd');
    HWND popup = nullptr;
    WaitFor([&] { return (popup = ShownPopupMenu(main)) != nullptr; }, 5000);
    EditMenuLook look;
    if (popup) {
        RECT r{};
        GetWindowRect(popup, &r);
        const int width = r.right - r.left, height = r.bottom - r.top;
        std::vector<COLORREF> pixels, last;
        int same = 0;
        // Read once the popup has drawn its items (on a loaded machine it can
        // stand on the screen a while as one plain colour) and then shown the
        // same for a few polls.
        auto drawn = [&] {
            if (pixels.size() != static_cast<std::size_t>(width) * height || width < 8 || height < 8) return false;
            const COLORREF face = pixels[static_cast<std::size_t>(4) * width + 4];
            int other = 0;  // inside the frame: the items' texts
            for (int y = 4; y < height - 4; ++y)
                for (int x = 4; x < width - 4; ++x) other += pixels[static_cast<std::size_t>(y) * width + x] != face;
            return other >= 40;
        };
        WaitFor([&] {
            last = pixels;
            pixels = Pixels(popup, RECT{0, 0, width, height});
            same = !pixels.empty() && pixels == last ? same + 1 : 0;
            return same >= 4 && drawn();
        }, 10000);
        look.width = width;
        // Each item's half of the popup, inside the frame.
        for (int item = 0; item < 2 && pixels.size() == static_cast<std::size_t>(width) * height; ++item) {
            int count = 0;
            for (int y = std::max(item * height / 2, 4); y < std::min((item + 1) * height / 2, height - 4); ++y)
                for (int x = 4; x < width - 4; ++x)
                    if (pixels[static_cast<std::size_t>(y) * width + x] == kGreyText) ++count;
            look.greyPixels[item] = count;
            look.greyed[item] = count >= 40;
        }
        Shot(label);
    }
    CloseMenus(main);
    return look;
}

HWND CarsPreview(HWND page) { return GetDlgItem(page, IDC_CARS_PREVIEW); }

// Load on the Cars page, then Ctrl+Z from another page and team: the Cars
// page and the step's team come back with the old pixels, and the title
// loses its mark, as the set is again as it was opened.
void UndoCarsLoad() {
    Program p = DemoProgram();
    const std::string set = p.folder + "\\opened.RV3";
    MakeCarSet(set, nullptr, nullptr, PatternBitmap(p, "livery.bmp", 256, 384, 24));
    HWND main = StartMain(p, set);
    Require(!Changed(main), "the opened set is unchanged: '%s'", Title(main).c_str());
    HWND page = ChooseTab(main, IDD_PAGE_CARS);
    Require(page != nullptr, "the Cars page opens");
    Require(WaitFor([&] { return !FrameIsFace(CarsPreview(page)); }), "the opened livery is shown");
    WaitPainted(main);
    const std::vector<COLORREF> opened = FramePixels(CarsPreview(page));

    const std::string red = p.folder + "\\red.bmp";
    Require(WriteFilledBitmap(red, 256, 384, 24, 0x0000ff), "a red bitmap");
    Click(page, IDC_CARS_LOAD);
    Require(Choose(p, vk::str::OpenHardwareCarTitle, red), "the Load chooser takes the red bitmap");
    Require(WaitFor([&] { return !SamePixels(opened, FramePixels(CarsPreview(page))); }), "the red livery is shown");
    Check(WaitFor([&] { return Changed(main); }), "the Load marks the set changed");
    PaintedShot(main, "loaded");

    // Somewhere else: the Teams page, another team.
    HWND teams = ChooseTab(main, IDD_PAGE_TEAMS);
    Require(teams != nullptr, "the Teams page opens");
    Click(TeamList(main), IDC_TEAM_FIRST + 6);
    Check(WaitFor([&] { return Checked(TeamList(main), IDC_TEAM_FIRST + 6); }), "team 7 is chosen");

    CtrlKey(main, 'Z');
    HWND back = nullptr;
    Check(WaitFor([&] { return (back = PageOf(main, IDD_PAGE_CARS)) != nullptr; }), "Ctrl+Z shows the Cars page");
    Check(WaitFor([&] { return Checked(TeamList(main), IDC_TEAM_FIRST); }), "and the team of the Load");
    if (back) {
        Check(WaitFor([&] { return SamePixels(opened, FramePixels(CarsPreview(back))); }),
              "the preview shows the opened livery again");
    }
    Check(WaitFor([&] { return !Changed(main); }), "the title's mark is gone: '%s'", Title(main).c_str());
    PaintedShot(main, "undone");

    CtrlKey(main, 'Y');
    if (back) {
        Check(WaitFor([&] { return !SamePixels(opened, FramePixels(CarsPreview(back))); }), "Ctrl+Y loads it again");
    }
    Check(WaitFor([&] { return Changed(main); }), "and marks the set changed");
    CtrlKey(main, 'Z');
    Check(WaitFor([&] { return !Changed(main); }), "Ctrl+Z undoes it again");
    CtrlKey(main, 'Z', true);
    Check(WaitFor([&] { return Changed(main); }), "Ctrl+Shift+Z redoes it too");
    CloseAfterChange(p, main);
}

std::vector<std::string> PerformanceValues(HWND page) {
    std::vector<std::string> values;
    for (int i = 0; i < 22; ++i) {
        values.push_back(TextOf(page, IDC_PERF_LEFT_EDIT_FIRST + i));
        values.push_back(TextOf(page, IDC_PERF_RIGHT_EDIT_FIRST + i));
    }
    return values;
}

// A Quick Edit press changes every driver's value; Ctrl+Z gives back every
// value shown, Ctrl+Y the edited ones.
void UndoQuickEdit() {
    Program p = DemoProgram();
    HWND main = StartMain(p);
    HWND page = ChooseTab(main, IDD_PAGE_PERFORMANCE);
    Require(page != nullptr, "the Performance page opens");
    // Different values first, so that the press moves them differently.
    Focus(page, IDC_PERF_LEFT_EDIT_FIRST + 3);
    Type(GetDlgItem(page, IDC_PERF_LEFT_EDIT_FIRST + 3), "15000");
    Focus(page, IDC_PERF_LEFT_EDIT_FIRST + 4);
    Type(GetDlgItem(page, IDC_PERF_LEFT_EDIT_FIRST + 4), "17000");
    Focus(page, IDC_PERF_LEFT_EDIT_FIRST);
    const std::vector<std::string> before = PerformanceValues(page);
    Click(page, IDC_PERF_UP_FIRST + 1);  // Average +
    Require(WaitFor([&] { return PerformanceValues(page) != before; }), "Average + changes the values");
    const std::vector<std::string> after = PerformanceValues(page);
    PageShot(page, "quick-edit");

    CtrlKey(main, 'Z');
    Check(WaitFor([&] { return PerformanceValues(page) == before; }), "Ctrl+Z restores every value shown");
    const std::vector<std::string> undone = PerformanceValues(page);
    for (std::size_t i = 0; i < undone.size(); ++i)
        if (undone[i] != before[i])
            Check(false, "box %d shows %s, before the press %s (after it %s)", static_cast<int>(i),
                  undone[i].c_str(), before[i].c_str(), after[i].c_str());
    PageShot(page, "undone");
    CtrlKey(main, 'Y');
    Check(WaitFor([&] { return PerformanceValues(page) == after; }), "Ctrl+Y gives the Quick Edit back");
    // The two typed values are steps of their own, under the Quick Edit.
    CtrlKey(main, 'Z');
    CtrlKey(main, 'Z');
    Check(WaitFor([&] { return TextOf(page, IDC_PERF_LEFT_EDIT_FIRST + 4) != "17000"; }),
          "the second typed value is undone after the Quick Edit");
    CloseAfterChange(p, main);
}

// A team name typed and left is one step: Ctrl+Z elsewhere puts the old
// name back in the box and the team list. While the box is being typed
// into, Ctrl+Z is the box's own.
void UndoTeamsName() {
    Program p = DemoProgram();
    HWND main = StartMain(p);
    HWND page = ChooseTab(main, IDD_PAGE_TEAMS);
    Require(page != nullptr, "the Teams page opens");
    const std::string name = TextOf(page, IDC_TEAMS_TEAM_NAME);
    const std::string button = TextOf(TeamList(main), IDC_TEAM_FIRST);
    Require(Focus(page, IDC_TEAMS_TEAM_NAME), "the name box takes the focus");
    Type(GetDlgItem(page, IDC_TEAMS_TEAM_NAME), "Renamed");
    // Left only once it holds the whole name: a Ctrl+Z in the box itself
    // would be the box's own undo, a new change instead of the history's.
    Require(ShowsText(page, IDC_TEAMS_TEAM_NAME, "Renamed"), "the name is typed");
    Require(Focus(page, IDC_TEAMS_ENGINE_NAME), "the engine box takes the focus");
    Check(WaitFor([&] { return TextOf(TeamList(main), IDC_TEAM_FIRST) != button; }), "the team list shows the new name");
    Check(Changed(main), "the edit marks the set changed");
    PageShot(page, "renamed");

    CtrlKey(main, 'Z');
    Check(ShowsText(page, IDC_TEAMS_TEAM_NAME, name), "Ctrl+Z puts back '%s': '%s'", name.c_str(),
          TextOf(page, IDC_TEAMS_TEAM_NAME).c_str());
    Check(WaitFor([&] { return TextOf(TeamList(main), IDC_TEAM_FIRST) == button; }), "and the team list's text");
    Check(WaitFor([&] { return !Changed(main); }), "the new set is unchanged again");
    PageShot(page, "undone");
    CtrlKey(main, 'Y');
    Check(ShowsText(page, IDC_TEAMS_TEAM_NAME, "Renamed"), "Ctrl+Y renames it again");

    // Typed into and still focused: the box undoes its own typing. Had the
    // history undone the typing instead, Ctrl+Y would bring "V12" back.
    Require(Focus(page, IDC_TEAMS_ENGINE_NAME), "the engine box takes the focus again");
    Type(GetDlgItem(page, IDC_TEAMS_ENGINE_NAME), "V12");
    CtrlKey(main, 'Z');
    Check(WaitFor([&] { return TextOf(page, IDC_TEAMS_ENGINE_NAME) != "V12"; }), "the box's own undo: '%s'",
          TextOf(page, IDC_TEAMS_ENGINE_NAME).c_str());
    CtrlKey(main, 'Y');
    Check(!WaitFor([&] { return TextOf(page, IDC_TEAMS_ENGINE_NAME) == "V12"; }, 2000),
          "nothing to redo: the history kept its step");
    PageShot(page, "own-undo");
    CloseAfterChange(p, main);
}

// The captions name the step and the items are greyed when there is
// nothing: the popup widens with the named caption, and a greyed item's
// letter does nothing.
void MenuCaptions() {
    Program p = QuietProgram();
    HWND main = StartMain(p);
    // The program makes its pages one by one after the first screen; the
    // menus are looked at once it has done so, as a user who starts work.
    Check(WaitFor([&] {
              for (int id : {IDD_PAGE_TEAMS, IDD_PAGE_PERFORMANCE, IDD_PAGE_CARS, IDD_PAGE_HELMETS, IDD_PAGE_ARTWORK,
                             IDD_PAGE_COCKPITS, IDD_PAGE_PIT_CREWS, IDD_PAGE_PIT_BOXES, IDD_PAGE_WHEELS,
                             IDD_PAGE_MISCELLANEOUS})
                  if (!GetDlgItem(main, id)) return false;
              return true;
          }, 20000),
          "the program has made its ten pages");
    const EditMenuLook bare = LookAtEditMenu(main, "nothing");
    Require(bare.width > 0, "the Edit menu opens by its letter");
    Check(bare.greyed[0] && bare.greyed[1], "a new set: Undo and Redo are greyed (grey pixels %d, %d)",
          bare.greyPixels[0], bare.greyPixels[1]);

    MakeAChange(p, main, "changed");
    const EditMenuLook undo = LookAtEditMenu(main, "undo-named");
    Check(undo.width > bare.width, "\"Undo %s\" widens the menu (%d > %d)",
          Str(vk::str::StepInformationText).c_str(), undo.width, bare.width);
    Check(!undo.greyed[0] && undo.greyed[1], "after a change only Undo is enabled (grey pixels %d, %d)",
          undo.greyPixels[0], undo.greyPixels[1]);
    MenuKeys(main, 'd', {'u'});
    Check(WaitFor([&] { return !Changed(main); }), "Edit, Undo from the menu undoes the text");

    const EditMenuLook redo = LookAtEditMenu(main, "redo-named");
    Check(redo.width > bare.width, "\"Redo %s\" is named now (%d)", Str(vk::str::StepInformationText).c_str(),
          redo.width);
    Check(redo.greyed[0] && !redo.greyed[1], "after the undo only Redo is enabled (grey pixels %d, %d)",
          redo.greyPixels[0], redo.greyPixels[1]);
    MenuKeys(main, 'd', {'r'});
    Check(WaitFor([&] { return Changed(main); }), "Edit, Redo from the menu redoes it");
    CloseAfterChange(p, main);
}

}  // namespace

kit::CaseList Cases_edit() {
    static const kit::Case kCases[] = {
        {"edit-undo-cars-load", UndoCarsLoad},
        {"edit-undo-quick-edit", UndoQuickEdit},
        {"edit-undo-teams-name", UndoTeamsName},
        {"edit-menu-captions", MenuCaptions},
    };
    return kit::CaseList(kCases);
}
