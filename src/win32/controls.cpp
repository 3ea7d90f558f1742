// Control helpers of every window.
#include "win32/controls.h"

#include <unordered_map>

#include "game/game_folder.h"
#include "shellrules/rules.h"

namespace vk {

namespace {

// Under Wine GetDlgItem asks the server for the dialog's children each time;
// a page that fills 200 controls asks 600 times. A control found once is
// kept, and taken again while it is still that dialog's control of that id
// (both read without asking anyone).
std::unordered_map<HWND, std::unordered_map<int, HWND>>& FoundControls() {
    static std::unordered_map<HWND, std::unordered_map<int, HWND>> found;
    return found;
}

}  // namespace

// Dialog::Procedure calls this on WM_NCDESTROY, the last message of a window. A dialog with no
// entry is left as it is.
void ForgetControls(HWND dialog) { FoundControls().erase(dialog); }

HWND Control(HWND dialog, int controlId) {
    // The first question about a dialog makes its empty entry here.
    std::unordered_map<int, HWND>& controls = FoundControls()[dialog];
    auto known = controls.find(controlId);
    // Both tests are needed. A destroyed control reads as id 0 and parent null, so with controlId
    // 0 the id alone would match and only the parent test turns it away. Together they also drop a
    // handle that now stands for a control elsewhere.
    if (known != controls.end() && GetWindowLongPtrA(known->second, GWLP_ID) == controlId &&
        reinterpret_cast<HWND>(GetWindowLongPtrA(known->second, GWLP_HWNDPARENT)) == dialog)
        return known->second;
    HWND control = GetDlgItem(dialog, controlId);
    // Only a hit is kept. A control made later is thus still found, and a stale handle does not
    // stay behind.
    if (control) controls[controlId] = control;
    else controls.erase(controlId);
    return control;
}

PixelRect ControlRect(HWND dialog, int controlId) {
    HWND control = Control(dialog, controlId);
    RECT r{};
    if (!control || !GetWindowRect(control, &r)) return {};
    // The rectangle is mapped as two points, its top left and bottom right corners, from the
    // screen (nullptr) to the dialog.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right, r.bottom};
}

RECT ToRect(const PixelRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

void MoveTo(HWND window, PixelPoint origin) {
    SetWindowPos(window, HWND_TOP, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void CentreWindow(HWND reference, HWND window, bool clientOnly) {
    RECT ref, own, client;
    if (!GetWindowRect(reference, &ref) || !GetWindowRect(window, &own)) return;
    GetClientRect(reference, &client);
    PixelPoint p = CentredPosition({ref.left, ref.top, ref.right, ref.bottom}, client.bottom - client.top, clientOnly,
                                   own.right - own.left, own.bottom - own.top);
    // SetWindowPos takes a child's position in its parent's client coordinates and a top-level
    // window's on the screen, so only a child's point is converted.
    if (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) {
        POINT pt{p.x, p.y};
        ScreenToClient(GetParent(window), &pt);
        p = {pt.x, pt.y};
    }
    SetWindowPos(window, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowControl(HWND dialog, int controlId, bool show) {
    HWND control = controlId ? Control(dialog, controlId) : nullptr;
    // The control's own style bit is read, not IsWindowVisible, which is also false while the
    // dialog itself is hidden and would misjudge the controls of a page filled before it is shown.
    if (control && ((GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0) != show)
        ShowWindow(control, show ? SW_SHOWNA : SW_HIDE);
}

void EnableControl(HWND dialog, int controlId, bool enable) {
    HWND control = controlId ? Control(dialog, controlId) : nullptr;
    if (control && (IsWindowEnabled(control) != FALSE) != enable) EnableWindow(control, enable);
}

namespace {

void SetCheck(HWND button, bool checked) {
    const LONG style = GetWindowLongA(button, GWL_STYLE);
    // The button types are numbers, not flags: BS_AUTORADIOBUTTON is 9, which shares bits with
    // other types, so the type is masked out and compared whole.
    const LONG type = style & BS_TYPEMASK;
    const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    // A box in the third state (BST_INDETERMINATE) equals neither value, so it counts as different
    // and is set.
    const bool shown = SendMessageA(button, BM_GETCHECK, 0, 0) == (checked ? BST_CHECKED : BST_UNCHECKED);
    // A radio button's tab stop follows its check.
    if (shown && (!radio || ((style & WS_TABSTOP) != 0) == checked)) return;
    SendMessageA(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace

// The buttons need consecutive ids; an id without a control is skipped. A checkedId outside
// firstId..lastId clears the whole group.
void CheckRadio(HWND dialog, int firstId, int lastId, int checkedId) {
    for (int id = firstId; id <= lastId; ++id)
        if (HWND button = Control(dialog, id)) SetCheck(button, id == checkedId);
}

void CheckButton(HWND dialog, int controlId, bool checked) {
    if (HWND button = Control(dialog, controlId)) SetCheck(button, checked);
}

void EnableControls(HWND dialog, std::initializer_list<int> controlIds, bool enable) {
    for (int id : controlIds) EnableControl(dialog, id, enable);
}

void EnableWithGame(HWND dialog, const GameInstall& game, std::initializer_list<int> controlIds) {
    EnableControls(dialog, controlIds, GameButtonsEnabled(game.exeVersion));
}

std::string WindowText(HWND window) {
    int length = window ? GetWindowTextLengthA(window) : 0;
    if (length <= 0) return {};
    // One character more for the terminating null that GetWindowTextA writes: "abc" has length 3,
    // is read into 4, and is cut back to the 3 characters reported as copied. The length asked for
    // beforehand can be larger than the text, so the count returned decides.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, &text[0], length + 1)));
    return text;
}

std::string ControlText(HWND dialog, int controlId) { return WindowText(Control(dialog, controlId)); }

void ShowText(HWND dialog, int controlId, const std::string& text) {
    HWND control = Control(dialog, controlId);
    if (control && WindowText(control) != text) SetWindowTextA(control, text.c_str());
}

void CopyWindowText(HWND destination, HWND source) {
    std::string text = WindowText(source);
    // An empty source leaves the destination's text standing rather than clearing it.
    if (!text.empty()) SetWindowTextA(destination, text.c_str());
}

void LimitText(HWND dialog, int controlId, int characters) {
    // The limit holds for what the user enters; ShowText can still set a longer text.
    if (HWND control = Control(dialog, controlId)) SendMessageA(control, EM_LIMITTEXT, static_cast<WPARAM>(characters), 0);
}

POINT MousePoint(LPARAM lParam) {
    // The halves are signed: a captured mouse left of or above the window gives negative
    // coordinates, and 0xFFFF must become -1, not 65535.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

POINT ScreenPoint(HWND window, POINT client) {
    ClientToScreen(window, &client);
    return client;
}

}  // namespace vk
