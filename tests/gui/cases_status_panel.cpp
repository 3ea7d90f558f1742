// GUI cases: The status panel shown over the team list at start: what it says of the
// game's executable and saved state, and how it closes.
#include "kit.h"

#include <commctrl.h>

#include <set>

namespace {

using namespace kit;

// Starts the program and waits for its main window and the status panel it
// opens with; the panel.
HWND StartWithPanel(Program& p, HWND& main) {
    Start(p);
    main = WaitMain(p);
    Require(main != nullptr, "the main window appears");
    HWND panel = nullptr;
    WaitFor([&] { return (panel = StatusPanel(main)) != nullptr; }, 5000);
    Require(panel != nullptr, "the status panel is shown");
    return panel;
}

void StatusPanelRow(const char* label, Exe exe, Save save, const char* exeVersion, const char* exeState,
                    const char* saveVersion, const char* saveState, bool configurationExpected) {
    Program p = NewProgram(std::string("-") + label);
    WriteIni(p, "113", MakeGame(p, "game", exe, save));
    HWND main = nullptr;
    HWND panel = StartWithPanel(p, main);
    std::string ev = Text(GetDlgItem(panel, IDC_STATUS_EXE_VERSION)), es = Text(GetDlgItem(panel, IDC_STATUS_EXE_STATE));
    std::string sv = Text(GetDlgItem(panel, IDC_STATUS_SAVE_VERSION)), ss = Text(GetDlgItem(panel, IDC_STATUS_SAVE_STATE));
    Check(ev == exeVersion && es == exeState, "%s: RV3.EXE row '%s' '%s'", label, ev.c_str(), es.c_str());
    Check(sv == saveVersion && ss == saveState, "%s: F1GSTATE.SAV row '%s' '%s'", label, sv.c_str(), ss.c_str());
    Check(Text(GetDlgItem(panel, IDC_STATUS_VERSION)).find("18/11/2000") != std::string::npos,
          "the version label carries the release date");
    Shot(label);
    HWND config = WaitDialog(p, IDD_CONFIGURATION, configurationExpected ? 10000 : 1500);
    Check((config != nullptr) == configurationExpected, "%s: configuration dialog at start %s", label,
          configurationExpected ? "expected" : "not expected");
    if (config) {
        Click(config, IDCANCEL);
        WaitGone(config);
    }
    CloseQuietly(p, main);
}

void StatusPanels() {
    StatusPanelRow("v113-corrupt", Exe::V113, Save::Corrupt, "v1.13", "OK", "????", "CORRUPT!!", false);
    StatusPanelRow("v100-v100", Exe::V100, Save::V100, "v1.00", "OK", "v1.00", "OK", false);
    StatusPanelRow("small-v113", Exe::TooSmall, Save::V113, "????", "UNKNOWN VERSION!!", "v1.13", "OK", true);
    StatusPanelRow("unsupported", Exe::Unsupported, Save::None, "????", "UNKNOWN VERSION!!", "????", "MISSING!!", true);

    // A click on the panel closes it and shows the team list again.
    Program p = QuietProgram("-click");
    HWND main = nullptr;
    HWND panel = StartWithPanel(p, main);
    HWND list = TeamList(main);
    Check(list && !IsWindowVisible(list), "the team list is hidden under the panel");
    PostMessageA(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    Check(WaitGone(panel, 5000), "a click closes the status panel");
    Check(list && WaitFor([&] { return IsWindowVisible(list) != 0; }, 3000), "the team list is shown again");
    CloseQuietly(p, main);
}

}  // namespace

kit::CaseList Cases_status_panel() {
    static const kit::Case kCases[] = {
        {"status-panel", StatusPanels},
    };
    return kit::CaseList(kCases);
}
