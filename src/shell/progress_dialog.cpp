// The progress dialog: the Windows sink of the core's progress reports. It
// disables the main window and shows the wait cursor while it is open.
#include <windows.h>
#include <commctrl.h>

#include "platform/progress.h"
#include "resource_ids.h"
#include "shell/shell.h"

namespace vk {

namespace {

HWND g_progress = nullptr;

INT_PTR ProgressProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon()));
        CentreWindow(MainWindow(), dialog, false);
        HWND bar = GetDlgItem(dialog, IDC_PROGRESS_BAR);
        SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, static_cast<WORD>(lParam)));
        SendMessageA(bar, PBM_SETSTEP, 1, 0);
        return FALSE;
    }
    case WM_COMMAND:  // Enter and Escape arrive as OK and Cancel; the dialog stays
        return TRUE;
    default:
        return FALSE;
    }
}

// Every report is written into the dialog's controls at once, with their
// drawing held, so the dialog always holds the current texts; the dialog is
// drawn at most about 30 times a second (ProgressDrawClock), besides the
// start and the end of each group. Drawing each of the menu art expansion's
// 840 items took seconds under Wine, where a static control draws itself
// as soon as its text changes and every drawing is a round trip to the
// window system.
class ProgressDialogSink : public ProgressSink {
public:
    bool Open(int total) override {
        if (g_progress) return false;
        g_progress = CreateDialogParamA(ProgramInstance(), MAKEINTRESOURCEA(IDD_PROGRESS), MainWindow(),
                                        Guarded<ProgressProc>, total);
        if (!g_progress) return false;
        position_ = shownPosition_ = 0;
        file_.clear();
        action_.clear();
        item_ = WindowText(GetDlgItem(g_progress, IDC_PROGRESS_ITEM));
        clock_.Start();
        ShowWindow(GetDlgItem(g_progress, IDC_PROGRESS_ABORT_HINT), SW_HIDE);
        ShowWindow(g_progress, SW_SHOW);
        UpdateWindow(g_progress);
        if (HWND main = MainWindow()) EnableWindow(main, FALSE);
        oldCursor_ = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        return true;
    }
    void SetFile(const std::string& upperCaseName) override {
        PutText(IDC_PROGRESS_FILE, upperCaseName);
        Draw(false);
    }
    void SetAction(const std::string& text) override { Draw(PutText(IDC_PROGRESS_ACTION, text)); }
    void SetItem(int current, int total) override {
        PutText(IDC_PROGRESS_ITEM, ProgressItemText(current, total));
        lastOfGroup_ = clock_.EndsWatchedGroup(GetTickCount(), current, total);
        Draw(false);
    }
    // Mostly right after SetItem: the last step of a watched group draws.
    void Step(int n) override {
        position_ += n;
        Draw(lastOfGroup_);
        lastOfGroup_ = false;
    }
    void Close() override {
        if (!g_progress) return;
        if (HWND main = MainWindow()) {
            EnableWindow(main, TRUE);
            SetActiveWindow(main);
        }
        DestroyWindow(g_progress);
        g_progress = nullptr;
        SetCursor(oldCursor_ ? oldCursor_ : LoadCursor(nullptr, IDC_ARROW));
        if (HWND main = MainWindow()) UpdateWindow(main);
    }

private:
    // Sets a control's text without letting it draw; true when it changed.
    bool PutText(int id, const std::string& text) {
        if (!g_progress) return false;
        std::string& shown = id == IDC_PROGRESS_FILE ? file_ : id == IDC_PROGRESS_ACTION ? action_ : item_;
        if (shown == text) return false;
        shown = text;
        HWND control = GetDlgItem(g_progress, id);
        SendMessageA(control, WM_SETREDRAW, FALSE, 0);
        SetWindowTextA(control, text.c_str());
        SendMessageA(control, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(control, nullptr, TRUE);
        return true;
    }
    // Draws what the controls hold, when due.
    void Draw(bool boundary) {
        if (!g_progress || !clock_.Due(GetTickCount(), boundary)) return;
        if (shownPosition_ != position_) {
            SendDlgItemMessageA(g_progress, IDC_PROGRESS_BAR, PBM_SETPOS, static_cast<WPARAM>(position_), 0);
            shownPosition_ = position_;
        }
        UpdateWindow(g_progress);
    }

    std::string file_, action_, item_;  // what the three text controls hold
    int position_ = 0;
    int shownPosition_ = 0;
    ProgressDrawClock clock_;
    bool lastOfGroup_ = false;
    HCURSOR oldCursor_ = nullptr;
};

ProgressDialogSink g_sink;

}  // namespace

void InstallProgressDialog() { InstallProgressSink(&g_sink); }
HWND ProgressDialogWindow() { return g_progress; }

}  // namespace vk
