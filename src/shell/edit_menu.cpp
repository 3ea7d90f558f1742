// The Edit menu of the main window: Undo and Redo of the car set's history,
// the captions that name their steps, and the focus watch that ends a field's
// step when the field loses the focus and keeps Ctrl+Z for an edit box that
// is being typed into.
#include <windows.h>

#include <cstring>

#include "carset/history.h"
#include "resource_ids.h"
#include "shell/shell.h"
#include "shellrules/edit_menu.h"

namespace vk {

namespace {

HWND g_focus = nullptr;

bool IsEditBox(HWND window) {
    char name[16] = "";
    return window && GetClassNameA(window, name, sizeof name) && lstrcmpiA(name, "Edit") == 0;
}

void SetItem(HMENU menu, int id, bool enabled, const std::string& caption) {
    MENUITEMINFOA item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_STRING | MIIM_STATE;
    item.dwTypeData = const_cast<char*>(caption.c_str());
    item.fState = enabled ? MFS_ENABLED : MFS_GRAYED;
    SetMenuItemInfoA(menu, static_cast<UINT>(id), FALSE, &item);
}

}  // namespace

void RefreshEditMenu() {
    HWND main = MainWindow();
    HMENU menu = main ? GetMenu(main) : nullptr;
    if (!menu) return;
    const EditMenuItems items = EditMenuFor(TheCarSet());
    SetItem(menu, IDM_UNDO, items.undoEnabled, items.undoCaption);
    SetItem(menu, IDM_REDO, items.redoEnabled, items.redoCaption);
}

void EditMenuCommand(int id) {
    CarSet& carSet = TheCarSet();
    const bool undo = id == IDM_UNDO;
    if (undo ? !CanUndo(carSet) : !CanRedo(carSet)) return;
    // The change is shown where it was made: its tab and team first.
    const EditView view = ViewForStep(undo ? UndoPlace(carSet) : RedoPlace(carSet), OpenPageIndex(),
                                      carSet.currentTeam);
    // A box that holds the focus stores its text when it loses it (the
    // Performance page does): it loses it now, before the records change
    // under it, and gets it back once it shows them.
    HWND focus = GetFocus();
    SetFocus(MainWindow());
    carSet.currentTeam = view.team;
    if (view.tab != OpenPageIndex()) ShowTab(view.tab);
    if (undo) Undo(carSet);
    else Redo(carSet);
    ReloadAll();
    if (focus && IsWindow(focus) && IsWindowVisible(focus) && IsWindowEnabled(focus)) SetFocus(focus);
    g_focus = nullptr;
}

bool EditBoxKeepsKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN) return false;
    HWND focus = GetFocus();
    const bool edit = IsEditBox(focus);
    const bool typed = edit && SendMessageA(focus, EM_GETMODIFY, 0, 0) != 0;
    return EditBoxTakesKey(edit, typed, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0,
                           static_cast<int>(msg.wParam));
}

void WatchFocus() {
    HWND focus = GetFocus();
    if (focus == g_focus) return;
    g_focus = focus;
    // A field that lost the focus has had its edit committed: the next
    // keystrokes anywhere make a new step, and a box just entered has not
    // been typed into yet.
    SealStep(TheCarSet());
    if (IsEditBox(focus)) SendMessageA(focus, EM_SETMODIFY, FALSE, 0);
}

}  // namespace vk
