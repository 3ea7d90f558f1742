// The base of every window of the program: one dialog procedure that finds
// the window's object (handed over as the creation parameter), turns
// messages into a few virtual calls and stops every exception at this one
// boundary; modal and child launches; what the kit asks of the program.
#pragma once

#include <windows.h>
#undef DeleteFile  // keeps vk::DeleteFile of platform/files.h callable beside this

#include <string>

namespace vk {

// The program's module, whose resources every window is made from.
HINSTANCE ProgramInstance();
// The program icon (resource 1000), shared and never freed.
HICON ProgramIcon();

// What the kit needs of the program above it, installed once at start-up:
// the window that owns a report of an unexpected failure, the repaint of the
// program's windows after a chooser or a box covered them, and the settings
// file where the choosers remember their folders.
class ProgramHost {
public:
    virtual HWND MainWindow() const = 0;
    virtual void RepaintWindows() = 0;
    virtual const std::string& SettingsFile() const = 0;

protected:
    ~ProgramHost() = default;
};
void InstallProgramHost(ProgramHost* host);
ProgramHost* InstalledProgramHost();  // nullptr before start-up
HWND ProgramMainWindow();             // nullptr when there is none
void RepaintProgram();                // the program's windows, after a box or chooser

// The size in pixels of a dialog template, measured with the dialog font of
// `sameFont` (a window made from a template with the same font); {0, 0}
// when there is no such template.
SIZE TemplateSize(HWND sameFont, int templateId);

// Reports an exception that reached a window's handler; the window goes on.
void ReportUnexpectedFailure();

class Dialog {
public:
    Dialog() = default;
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    HWND Window() const { return window_; }
    HWND Item(int controlId) const { return GetDlgItem(window_, controlId); }

    // Modal over `owner`: the result given to End, or -1 when the window
    // could not be made, which is then reported ("Insufficient memory!").
    INT_PTR RunModal(HWND owner, int templateId);
    // A modeless dialog owned by (or, for a child template, inside) `parent`;
    // it is made hidden whatever its template says, so that it can be filled
    // before it is first drawn. A child carries its template id as its
    // window id, so that it is found with GetDlgItem(parent, templateId).
    // False when it could not be made.
    bool CreateHidden(HWND parent, int templateId);

protected:
    // WM_INITDIALOG; true lets the system give the focus to the first control.
    virtual bool OnInit() { return true; }
    // WM_COMMAND; true when handled.
    virtual bool OnCommand(int id, int code, HWND control) {
        (void)id, (void)code, (void)control;
        return false;
    }
    // WM_NOTIFY; true when handled, with `result` the notice's answer.
    virtual bool OnNotify(const NMHDR& header, LRESULT& result) {
        (void)header, (void)result;
        return false;
    }
    // Every other message; true when handled, with `result` the dialog
    // procedure's answer (TRUE unless set).
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
        (void)message, (void)wParam, (void)lParam, (void)result;
        return false;
    }
    // WM_DESTROY: the controls still exist.
    virtual void OnDestroy() {}

    void End(INT_PTR result) { EndDialog(window_, result); }

private:
    int templateId_ = 0;  // for the tool tips of its controls
    bool firstPaint_ = false;  // a modal dialog not shown yet
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
};

// A window procedure (of a subclassed control) whose exceptions stop here.
template <LRESULT (*Procedure)(HWND, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK GuardedWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        return Procedure(window, message, wParam, lParam);
    } catch (...) {
        ReportUnexpectedFailure();
        return 0;
    }
}

}  // namespace vk
