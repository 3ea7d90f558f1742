// The progress dialog: the Windows sink of the core's progress reports. It
// disables the main window and shows the wait cursor while it is open.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <new>
#include <string>

#include "platform/progress.h"
#include "resource_ids.h"
#include "shell/shell.h"
#include "win32/controls.h"
#include "win32/dialog.h"

namespace vk {

namespace {

// Centred on the main window; Enter and Escape arrive as OK and Cancel and
// the dialog stays.
class ProgressDialog : public Dialog {
public:
    explicit ProgressDialog(int total) : total_(total) {}

protected:
    bool OnInit() override {
        SendMessageA(Window(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon()));
        CentreWindow(MainWindow(), Window(), false);
        HWND bar = Item(IDC_PROGRESS_BAR);
        SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, static_cast<WORD>(total_)));
        SendMessageA(bar, PBM_SETSTEP, 1, 0);
        return false;
    }
    bool OnCommand(int, int, HWND) override { return true; }

private:
    int total_;
};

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
        if (dialog_) return false;
        dialog_.reset(new (std::nothrow) ProgressDialog(total));
        if (!dialog_ || !dialog_->CreateHidden(MainWindow(), IDD_PROGRESS)) {
            dialog_.reset();
            return false;
        }
        HWND window = dialog_->Window();
        position_ = shownPosition_ = 0;
        file_.clear();
        action_.clear();
        item_ = ControlText(window, IDC_PROGRESS_ITEM);
        clock_.Start();
        ShowWindow(GetDlgItem(window, IDC_PROGRESS_ABORT_HINT), SW_HIDE);
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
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
        if (!dialog_) return;
        if (HWND main = MainWindow()) {
            EnableWindow(main, TRUE);
            SetActiveWindow(main);
        }
        dialog_.reset();
        SetCursor(oldCursor_ ? oldCursor_ : LoadCursor(nullptr, IDC_ARROW));
        if (HWND main = MainWindow()) UpdateWindow(main);
    }

private:
    // Sets a control's text without letting it draw; true when it changed.
    bool PutText(int id, const std::string& text) {
        if (!dialog_) return false;
        std::string& shown = id == IDC_PROGRESS_FILE ? file_ : id == IDC_PROGRESS_ACTION ? action_ : item_;
        if (shown == text) return false;
        shown = text;
        HWND control = dialog_->Item(id);
        SendMessageA(control, WM_SETREDRAW, FALSE, 0);
        SetWindowTextA(control, text.c_str());
        SendMessageA(control, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(control, nullptr, TRUE);
        return true;
    }
    // Draws what the controls hold, when due.
    void Draw(bool boundary) {
        if (!dialog_ || !clock_.Due(GetTickCount(), boundary)) return;
        if (shownPosition_ != position_) {
            SendMessageA(dialog_->Item(IDC_PROGRESS_BAR), PBM_SETPOS, static_cast<WPARAM>(position_), 0);
            shownPosition_ = position_;
        }
        UpdateWindow(dialog_->Window());
    }

    std::unique_ptr<ProgressDialog> dialog_;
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

}  // namespace vk
