// The selection dialog (1018) in import and export mode, and the two menu
// commands around it. The boxes' states, availability and captions are the
// core's SelectionDialogState; this window only mirrors it, and the import
// and export walks are the core's ApplyImport and RunExport.
#include "transfer/ui/selection_dialog.h"

#include <memory>
#include <new>
#include <string>

#include "game/game_folder.h"
#include "platform/game_lock.h"
#include "resource_ids.h"
#include "transfer/selection.h"
#include "transfer/transfer.h"
#include "velkora_strings.h"
#include "win32/boxes.h"
#include "win32/controls.h"
#include "win32/dialog.h"

namespace vk {

namespace {

UINT CheckOf(QuickState state) {
    switch (state) {
    case QuickState::Checked: return BST_CHECKED;
    case QuickState::Indeterminate: return BST_INDETERMINATE;
    // Leaves the switch for the common return, so a value outside the enum would also show as
    // unchecked.
    case QuickState::Unchecked: break;
    }
    return BST_UNCHECKED;
}

// Mirrors the state into the boxes and QuickSelect buttons; a window is
// touched only where it differs, so a click repaints just what changed.
void ShowState(HWND dialog, const SelectionDialogState& state) {
    for (int id : kSelectionBoxes) {
        HWND box = GetDlgItem(dialog, id);
        if (!box) continue;
        UINT check = state.checked[id] ? BST_CHECKED : BST_UNCHECKED;
        if (static_cast<UINT>(SendMessageA(box, BM_GETCHECK, 0, 0)) != check) SendMessageA(box, BM_SETCHECK, check, 0);
        if ((IsWindowEnabled(box) != FALSE) != state.available[id]) EnableWindow(box, state.available[id]);
        if (ItemOfBox(id).kind != BoxKind::TeamData) ShowText(dialog, id, BoxCaption(state, id));
    }
    for (int b = 0; b < kQuickSelectCount; ++b) {
        HWND button = GetDlgItem(dialog, kQuickSelectFirstId + b);
        UINT check = CheckOf(state.quick[b]);
        if (static_cast<UINT>(SendMessageA(button, BM_GETCHECK, 0, 0)) != check)
            SendMessageA(button, BM_SETCHECK, check, 0);
        if ((IsWindowEnabled(button) != FALSE) != state.quickEnabled[b]) EnableWindow(button, state.quickEnabled[b]);
    }
}

class SelectionDialogBox : public Dialog {
public:
    SelectionDialogBox(const CarSet& carSet, TransferMode mode, TransferSelection& selection)
        : carSet_(carSet), mode_(mode), selection_(selection) {}

protected:
    bool OnInit() override {
        HWND dialog = Window();
        SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon()));
        SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(ProgramIcon()));
        SetWindowTextA(dialog, SelectionTitle(mode_).c_str());
        SetDlgItemTextA(dialog, IDOK, SelectionOkCaption(mode_).c_str());
        for (int t = 0; t < kTeamCount; ++t)
            SetDlgItemTextA(dialog, IDC_SELECTION_TEAM_NAME_FIRST + t, carSet_.teams[t].teamName);
        SetDlgItemTextA(dialog, IDC_SELECTION_TYRE_NAME_1, carSet_.tyres[0].tyreName);
        SetDlgItemTextA(dialog, IDC_SELECTION_TYRE_NAME_2, carSet_.tyres[1].tyreName);
        for (int b = 1; b < 6; b += 2)
            SetDlgItemTextA(dialog, kQuickSelectFirstId + b, DialogText(dlg::SelectionCaptionSoftware));
        StartSelectionDialog(state_, selection_, carSet_, mode_);
        ShowState(dialog, state_);
        CentreWindow(ProgramMainWindow(), dialog, false);
        SetFocus(Item(IDOK));
        return false;  // the focus is on the OK button already
    }
    bool OnCommand(int id, int code, HWND) override {
        if (id == IDOK) {
            StoreSelection(state_, selection_);
            End(1);
        } else if (id == IDCANCEL) {
            End(0);
        } else if (code == BN_CLICKED && id >= IDC_QUICK_SELECT_FIRST && id <= IDC_QUICK_SELECT_LAST) {
            ClickQuickSelect(state_, selection_, id - IDC_QUICK_SELECT_FIRST);
            ShowState(Window(), state_);
        } else if (code == BN_CLICKED && IsSelectionBox(id)) {
            ClickSelectionBox(state_, selection_, id);
            ShowState(Window(), state_);
        }
        return true;
    }

private:
    const CarSet& carSet_;
    TransferMode mode_;
    TransferSelection& selection_;
    SelectionDialogState state_;
};

// Returns null instead of throwing when memory is short; otherwise the picks start out all zero.
// Both commands test for null.
std::unique_ptr<TransferSelection> NewSelection() {
    return std::unique_ptr<TransferSelection>(new (std::nothrow) TransferSelection());
}

}  // namespace

int SelectionDialog(HWND owner, const CarSet& carSet, TransferMode mode, TransferSelection& selection) {
    SelectionDialogBox dialog(carSet, mode, selection);
    INT_PTR result = dialog.RunModal(owner, IDD_SELECTION);
    RepaintProgram();
    if (result == -1) return -1;
    return result == 1 ? 1 : 0;
}

bool ImportFromGame(HWND owner, CarSet& carSet, GameInstall& game) {
    std::unique_ptr<TransferSelection> selection = NewSelection();
    if (!selection) return false;
    if (SelectionDialog(owner, carSet, TransferMode::Import, *selection) != 1) return false;
    if (!ApplyImport(carSet, game, *selection).ok()) {
        ErrorBox(owner, str::FailedToReadGameFiles);
        return false;
    }
    return true;
}

void ExportToGame(HWND owner, CarSet& carSet, GameInstall& game) {
    std::unique_ptr<TransferSelection> selection = NewSelection();
    if (!selection) return;
    if (SelectionDialog(owner, carSet, TransferMode::Export, *selection) != 1) return;
    // The walk runs with the main window disabled, also when no progress
    // dialog is shown (only Team/Driver Data chosen).
    EnableWindow(owner, FALSE);
    GameFolderLock lock(game.folder);
    FileFailure failure;
    const MessageId error = lock.ok() ? RunExport(carSet, game, *selection, &failure) : MessageId(str::GameFolderBusy);
    EnableWindow(owner, TRUE);
    SetActiveWindow(owner);
    RepaintProgram();
    // The program's message, and beside it which game file and why.
    if (!error.ok()) ErrorBox(owner, MessageId(), FileFailureMessage(StringText(error.id), failure).c_str());
}

}  // namespace vk
