// The team list: eleven push-like radio buttons that choose `currentTeam`.
#include <windows.h>

#include "resource_ids.h"
#include "shell/shell.h"

namespace vk {

namespace {

// Lets the user pick the current team with radio buttons whose control ids run on from
// IDC_TEAM_FIRST in team order. A click stores the team in the car set and then tells the open
// page; a reloaded car set comes back as a message that refreshes the captions and the check mark.
// Focus changes of the buttons also switch this outline state.
int g_numberOutlineField = 2001;

RECT ChildRect(HWND dialog, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void SpreadButtons(HWND list) {
    RECT box = ChildRect(list, IDC_TEAMS_GROUP);
    // Read before the loop, because its first pass moves this very button.
    RECT first = ChildRect(list, IDC_TEAM_FIRST);
    for (int i = 0; i < kTeamCount; ++i) {
        PixelRect r = TeamButtonRect(i, {box.left, box.top, box.right, box.bottom}, first.top);
        SetWindowPos(GetDlgItem(list, IDC_TEAM_FIRST + i), nullptr, r.left, r.top, r.width(), r.height(),
                     SWP_NOZORDER);
    }
}

void SetButtonTexts(HWND list) {
    const CarSet& carSet = TheCarSet();
    for (int i = 0; i < kTeamCount; ++i) {
        const TeamRecord& team = carSet.teams[i];
        SetDlgItemTextA(list, IDC_TEAM_FIRST + i, TeamButtonText(team.teamName, team.engineName).c_str());
    }
    CheckRadioButton(list, IDC_TEAM_FIRST, IDC_TEAM_LAST, IDC_TEAM_FIRST + carSet.currentTeam);
}

void ButtonClicked(HWND list, int id, int code) {
    if (id < IDC_TEAM_FIRST || id > IDC_TEAM_LAST) return;
    if (code == BN_SETFOCUS) {
        // Gaining focus turns 1050 into 50 (shown) and losing it turns 50 back into 1050 (hidden).
        // The range checks leave 2001 alone and keep a repeated notice from shifting twice.
        if (g_numberOutlineField > 1000 && g_numberOutlineField < 2000) g_numberOutlineField -= 1000;
        return;
    }
    if (code == BN_KILLFOCUS) {
        if (g_numberOutlineField < 1000) g_numberOutlineField += 1000;
        return;
    }
    if (code != BN_CLICKED) return;
    CarSet& carSet = TheCarSet();
    int team = id - IDC_TEAM_FIRST;
    if (team == carSet.currentTeam) return;
    // Must precede the message below: SendMessageA returns only after the page has handled it.
    carSet.currentTeam = team;
    CheckRadioButton(list, IDC_TEAM_FIRST, IDC_TEAM_LAST, id);
    if (HWND page = PageWindow()) SendMessageA(page, kCurrentTeamChanged, 0, 0);
}

}  // namespace

namespace {
INT_PTR TeamListProc(HWND list, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        PixelPoint origin = TeamListOrigin();
        SetWindowPos(list, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        SpreadButtons(list);
        SetButtonTexts(list);
        return FALSE;
    }
    case WM_COMMAND:
        ButtonClicked(list, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case kCarSetReloaded:
        SetButtonTexts(list);
        // Keeps the focus off a list that is hidden.
        if (!IsWindowVisible(list)) SetFocus(MainWindow());
        return TRUE;
    case kGameFolderChanged:
        return TRUE;
    default:
        return FALSE;
    }
}
}  // namespace

HWND CreateTeamList(HWND mainWindow) {
    return CreateChildDialog(IDD_TEAM_LIST, mainWindow, Guarded<TeamListProc>, 0);
}

int& NumberOutlineField() { return g_numberOutlineField; }

}  // namespace vk
