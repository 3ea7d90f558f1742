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

class ProgressDialogSink : public ProgressSink {
public:
    bool Open(int total) override {
        if (g_progress) return false;
        g_progress = CreateDialogParamA(ProgramInstance(), MAKEINTRESOURCEA(IDD_PROGRESS), MainWindow(),
                                        Guarded<ProgressProc>, total);
        if (!g_progress) return false;
        ShowWindow(GetDlgItem(g_progress, IDC_PROGRESS_ABORT_HINT), SW_HIDE);
        ShowWindow(g_progress, SW_SHOW);
        UpdateWindow(g_progress);
        if (HWND main = MainWindow()) EnableWindow(main, FALSE);
        oldCursor_ = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        return true;
    }
    void SetFile(const std::string& upperCaseName) override { Text(IDC_PROGRESS_FILE, upperCaseName); }
    void SetAction(const std::string& text) override { Text(IDC_PROGRESS_ACTION, text); }
    void SetItem(int current, int total) override { Text(IDC_PROGRESS_ITEM, ProgressItemText(current, total)); }
    void Step(int n) override {
        if (!g_progress) return;
        HWND bar = GetDlgItem(g_progress, IDC_PROGRESS_BAR);
        for (int i = 0; i < n; ++i) SendMessageA(bar, PBM_STEPIT, 0, 0);
        UpdateWindow(bar);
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
    static void Text(int id, const std::string& text) {
        if (!g_progress) return;
        SetDlgItemTextA(g_progress, id, text.c_str());
        UpdateWindow(GetDlgItem(g_progress, id));
    }
    HCURSOR oldCursor_ = nullptr;
};

ProgressDialogSink g_sink;

}  // namespace

void InstallProgressDialog() { InstallProgressSink(&g_sink); }
HWND ProgressDialogWindow() { return g_progress; }

}  // namespace vk
