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
#include "shell/shell.h"
#include "transfer/selection.h"
#include "transfer/transfer.h"
#include "velkora_strings.h"

namespace vk {

namespace {

struct SelectionRun {
    TransferMode mode;
    TransferSelection* selection;
    SelectionDialogState state;
};

SelectionRun* RunOf(HWND dialog) { return reinterpret_cast<SelectionRun*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

void SetTextIfDifferent(HWND control, const std::string& text) {
    if (WindowText(control) != text) SetWindowTextA(control, text.c_str());
}

UINT CheckOf(QuickState state) {
    switch (state) {
    case QuickState::Checked: return BST_CHECKED;
    case QuickState::Indeterminate: return BST_INDETERMINATE;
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
        if (ItemOfBox(id).kind != BoxKind::TeamData) SetTextIfDifferent(box, BoxCaption(state, id));
    }
    for (int b = 0; b < kQuickSelectCount; ++b) {
        HWND button = GetDlgItem(dialog, kQuickSelectFirstId + b);
        UINT check = CheckOf(state.quick[b]);
        if (static_cast<UINT>(SendMessageA(button, BM_GETCHECK, 0, 0)) != check)
            SendMessageA(button, BM_SETCHECK, check, 0);
        if ((IsWindowEnabled(button) != FALSE) != state.quickEnabled[b]) EnableWindow(button, state.quickEnabled[b]);
    }
}

void Start(HWND dialog, SelectionRun& run) {
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&run));
    SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon()));
    SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(ProgramIcon()));
    SetWindowTextA(dialog, SelectionTitle(run.mode).c_str());
    SetDlgItemTextA(dialog, IDOK, SelectionOkCaption(run.mode).c_str());
    const CarSet& carSet = TheCarSet();
    for (int t = 0; t < kTeamCount; ++t)
        SetDlgItemTextA(dialog, IDC_SELECTION_TEAM_NAME_FIRST + t, carSet.teams[t].teamName);
    SetDlgItemTextA(dialog, IDC_SELECTION_TYRE_NAME_1, carSet.tyres[0].tyreName);
    SetDlgItemTextA(dialog, IDC_SELECTION_TYRE_NAME_2, carSet.tyres[1].tyreName);
    for (int b = 1; b < 6; b += 2)
        SetDlgItemTextA(dialog, kQuickSelectFirstId + b, DialogText(dlg::SelectionCaptionSoftware));
    StartSelectionDialog(run.state, *run.selection, carSet, run.mode);
    ShowState(dialog, run.state);
    CentreWindow(MainWindow(), dialog, false);
    SetFocus(GetDlgItem(dialog, IDOK));
}

void Command(HWND dialog, int id, int code) {
    SelectionRun* run = RunOf(dialog);
    if (!run) return;
    if (id == IDOK) {
        StoreSelection(run->state, *run->selection);
        EndDialog(dialog, 1);
        return;
    }
    if (id == IDCANCEL) {
        EndDialog(dialog, 0);
        return;
    }
    if (code != BN_CLICKED) return;
    if (id >= IDC_QUICK_SELECT_FIRST && id <= IDC_QUICK_SELECT_LAST) {
        ClickQuickSelect(run->state, *run->selection, id - IDC_QUICK_SELECT_FIRST);
        ShowState(dialog, run->state);
    } else if (IsSelectionBox(id)) {
        ClickSelectionBox(run->state, *run->selection, id);
        ShowState(dialog, run->state);
    }
}

INT_PTR SelectionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        Start(dialog, *reinterpret_cast<SelectionRun*>(lParam));
        return FALSE;  // the focus is on the OK button already
    case WM_COMMAND:
        Command(dialog, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

// 1 for the OK button, 0 for Cancel, -1 when the dialog could not be made.
int RunSelectionDialog(HWND owner, TransferMode mode, TransferSelection& selection) {
    SelectionRun run{mode, &selection, {}};
    INT_PTR result = DialogBoxParamA(ProgramInstance(), MAKEINTRESOURCEA(IDD_SELECTION), owner,
                                     Guarded<SelectionProc>, reinterpret_cast<LPARAM>(&run));
    RepaintProgramWindows();
    if (result == -1) return -1;
    return result == 1 ? 1 : 0;
}

std::unique_ptr<TransferSelection> NewSelection() {
    return std::unique_ptr<TransferSelection>(new (std::nothrow) TransferSelection());
}

}  // namespace

int SelectionDialog(HWND owner, TransferMode mode, TransferSelection& selection) {
    return RunSelectionDialog(owner, mode, selection);
}

void ImportFromGame(HWND owner) {
    std::unique_ptr<TransferSelection> selection = NewSelection();
    if (!selection) return;
    int chosen = SelectionDialog(owner, TransferMode::Import, *selection);
    if (chosen < 0) {
        ErrorBox(owner, str::InsufficientMemory);
        return;
    }
    if (chosen == 0) return;
    CarSet& carSet = TheCarSet();
    if (!ApplyImport(carSet, CurrentGame(), *selection).ok()) {
        ErrorBox(owner, str::FailedToReadGameFiles);
        return;
    }
    if (HWND list = TeamListWindow()) PostMessageA(list, kCarSetReloaded, 0, 0);
    if (HWND page = PageWindow()) PostMessageA(page, kCarSetReloaded, 0, 0);
    MarkChanged(carSet);
}

void ExportToGame(HWND owner) {
    std::unique_ptr<TransferSelection> selection = NewSelection();
    if (!selection) return;
    int chosen = SelectionDialog(owner, TransferMode::Export, *selection);
    if (chosen < 0) {
        ErrorBox(owner, str::InsufficientMemory);
        return;
    }
    if (chosen == 0) return;
    // The walk runs with the main window disabled, also when no progress
    // dialog is shown (only Team/Driver Data chosen).
    EnableWindow(owner, FALSE);
    GameFolderLock lock(CurrentGame().folder);
    const MessageId error = lock.ok() ? RunExport(TheCarSet(), CurrentGame(), *selection) : MessageId(str::GameFolderBusy);
    EnableWindow(owner, TRUE);
    SetActiveWindow(owner);
    RepaintProgramWindows();
    if (!error.ok()) ErrorBox(owner, error);
}

}  // namespace vk
