// The team list: eleven push-like radio buttons that choose `currentTeam`.
#include <windows.h>

#include "resource_ids.h"
#include "shell/shell.h"
#include "win32/controls.h"
#include "win32/page.h"

namespace vk {

namespace {

class TeamListDialog : public Dialog {
public:
    void Refresh() {
        SetButtonTexts();
        // A hidden list gives up the keyboard focus when one of its buttons
        // holds it, and only then: a page's box that holds it stores its
        // text as it loses it, which here would put the old set's value into
        // the reloaded one.
        HWND focus = GetFocus();
        if (!IsWindowVisible(Window()) && focus && (focus == Window() || IsChild(Window(), focus)))
            SetFocus(MainWindow());
    }

protected:
    bool OnInit() override {
        MoveTo(Window(), TeamListOrigin());
        SpreadButtons();
        SetButtonTexts();
        return false;
    }
    bool OnCommand(int id, int code, HWND) override {
        if (id < IDC_TEAM_FIRST || id > IDC_TEAM_LAST) return true;
        if (code == BN_SETFOCUS || code == BN_KILLFOCUS) {
            TellOpenPage(kTeamButtonFocus, code == BN_SETFOCUS ? 1 : 0);
            return true;
        }
        if (code != BN_CLICKED) return true;
        CarSet& carSet = TheCarSet();
        int team = id - IDC_TEAM_FIRST;
        if (team == carSet.currentTeam) return true;
        carSet.currentTeam = team;
        CheckRadio(Window(), IDC_TEAM_FIRST, IDC_TEAM_LAST, id);
        TellOpenPage(kCurrentTeamChanged);
        return true;
    }
    bool OnMessage(UINT message, WPARAM, LPARAM, INT_PTR&) override {
        switch (message) {
        case kCarSetReloaded:
            Refresh();
            return true;
        case kGameFolderChanged:
            return true;
        default:
            return false;
        }
    }

private:
    void SpreadButtons() {
        PixelRect box = ControlRect(Window(), IDC_TEAMS_GROUP);
        PixelRect first = ControlRect(Window(), IDC_TEAM_FIRST);
        for (int i = 0; i < kTeamCount; ++i) {
            PixelRect r = TeamButtonRect(i, box, first.top);
            SetWindowPos(Item(IDC_TEAM_FIRST + i), nullptr, r.left, r.top, r.width(), r.height(), SWP_NOZORDER);
        }
    }
    void SetButtonTexts() {
        const CarSet& carSet = TheCarSet();
        for (int i = 0; i < kTeamCount; ++i) {
            const TeamRecord& team = carSet.teams[i];
            ShowText(Window(), IDC_TEAM_FIRST + i, TeamButtonText(team.teamName, team.engineName));
        }
        CheckRadio(Window(), IDC_TEAM_FIRST, IDC_TEAM_LAST, IDC_TEAM_FIRST + carSet.currentTeam);
    }
};

TeamListDialog g_teamList;

}  // namespace

HWND CreateTeamList(HWND mainWindow) {
    if (!g_teamList.CreateHidden(mainWindow, IDD_TEAM_LIST)) return nullptr;
    ShowWindow(g_teamList.Window(), SW_SHOWNA);
    return g_teamList.Window();
}

void RefreshTeamList() {
    if (g_teamList.Window()) g_teamList.Refresh();
}

}  // namespace vk
