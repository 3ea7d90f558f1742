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

// The reports only change what the dialog should show; the dialog draws it
// at most about 30 times a second (ProgressDrawClock). Drawing each of the
// menu art expansion's 840 items took seconds under Wine, where every
// repaint is a round trip to the window system.
class ProgressDialogSink : public ProgressSink {
public:
    bool Open(int total) override {
        if (g_progress) return false;
        g_progress = CreateDialogParamA(ProgramInstance(), MAKEINTRESOURCEA(IDD_PROGRESS), MainWindow(),
                                        Guarded<ProgressProc>, total);
        if (!g_progress) return false;
        shown_ = Shown{};
        wanted_ = Shown{};
        wanted_.item = shown_.item = WindowText(GetDlgItem(g_progress, IDC_PROGRESS_ITEM));
        clock_.Start();
        ShowWindow(GetDlgItem(g_progress, IDC_PROGRESS_ABORT_HINT), SW_HIDE);
        ShowWindow(g_progress, SW_SHOW);
        UpdateWindow(g_progress);
        if (HWND main = MainWindow()) EnableWindow(main, FALSE);
        oldCursor_ = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        return true;
    }
    void SetFile(const std::string& upperCaseName) override {
        wanted_.file = upperCaseName;
        Draw(false);
    }
    void SetAction(const std::string& text) override {
        wanted_.action = text;
        Draw(text != shown_.action);
    }
    void SetItem(int current, int total) override {
        wanted_.item = ProgressItemText(current, total);
        lastOfGroup_ = current == total;
        Draw(false);
    }
    // Mostly right after SetItem: the group's last step always draws.
    void Step(int n) override {
        wanted_.position += n;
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
    struct Shown {
        std::string file, action, item;
        int position = 0;
    };

    static void Put(int id, std::string& shown, const std::string& wanted) {
        if (shown == wanted) return;
        SetDlgItemTextA(g_progress, id, wanted.c_str());
        shown = wanted;
    }
    // Brings the controls up to the reports and repaints them, when due.
    void Draw(bool boundary) {
        if (!g_progress || !clock_.Due(GetTickCount(), boundary)) return;
        Put(IDC_PROGRESS_FILE, shown_.file, wanted_.file);
        Put(IDC_PROGRESS_ACTION, shown_.action, wanted_.action);
        Put(IDC_PROGRESS_ITEM, shown_.item, wanted_.item);
        if (shown_.position != wanted_.position) {
            SendDlgItemMessageA(g_progress, IDC_PROGRESS_BAR, PBM_SETPOS, static_cast<WPARAM>(wanted_.position), 0);
            shown_.position = wanted_.position;
        }
        UpdateWindow(g_progress);
    }

    Shown shown_;
    Shown wanted_;
    ProgressDrawClock clock_;
    bool lastOfGroup_ = false;
    HCURSOR oldCursor_ = nullptr;
};

ProgressDialogSink g_sink;

}  // namespace

void InstallProgressDialog() { InstallProgressSink(&g_sink); }
HWND ProgressDialogWindow() { return g_progress; }

}  // namespace vk
