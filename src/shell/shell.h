// The Windows program's shared state and helpers: the document and settings,
// the main windows, the private messages, the message boxes and file
// choosers, and the one guard that keeps exceptions out of Win32 callbacks.
// Pages and dialogs of every subsystem include this.
#pragma once

#include <windows.h>
#undef DeleteFile  // keeps vk::DeleteFile of platform/files.h callable here

#include <cstdint>
#include <initializer_list>
#include <string>

#include "carset/carset.h"
#include "platform/message_id.h"
#include "platform/settings.h"
#include "shellrules/rules.h"

namespace vk {

// Private window messages between the main window, the team list and pages.
constexpr UINT kCurrentTeamChanged = 6866;
constexpr UINT kCarSetReloaded = 6867;
constexpr UINT kGameFolderChanged = 6868;

// --- program state (start-up to exit) ---------------------------------------
HINSTANCE ProgramInstance();
CarSet& TheCarSet();
Settings& ProgramSettings();
const std::string& SettingsFile();
HICON ProgramIcon();  // resource 1000
HICON CarSetIcon();   // resource 1008

// --- windows ------------------------------------------------------------------
HWND MainWindow();
HWND TeamListWindow();
HWND PageWindow();  // the open page, or nullptr
HWND StatusPanelWindow();
PixelPoint PageOrigin();
PixelPoint TeamListOrigin();

// Main window (main_window.cpp).
HWND CreateMainWindow();
void RefreshTitle();
void ReloadAll();

// Team list (team_list.cpp).
HWND CreateTeamList(HWND mainWindow);

// Tab pages: a page procedure per tab index, bound in window_tables.cpp (as
// Guarded<TheirProc>); a page is created with its tab index as the
// WM_INITDIALOG parameter.
using PageProcedure = DLGPROC;
PageProcedure PageProcedureFor(int tabIndex);
// Moves a page to the origin its tab needs (the team list's for wide pages).
void MovePageToOrigin(HWND page, int tabIndex);
int OpenPageIndex();
// The Artwork or Wheels page's store, allocated before its page is created
// (nullptr otherwise); the page frees it when it is destroyed.
std::uint8_t* PageStore();
void FreePageStore();
// The Cars page's number field whose outline stays shown while a team button
// has the focus: below 1000 while shown, id + 1000 while hidden, 2001 none.
int& NumberOutlineField();

// Presentation dialogs (presentation.cpp).
bool ShowAbout(HWND owner);
bool ShowDisclaimer(HWND owner);
HWND CreateStatusPanel(HWND mainWindow);
void CloseStatusPanel();

// Progress dialog (progress_dialog.cpp): the program-wide sink of the core.
void InstallProgressDialog();
HWND ProgressDialogWindow();

// --- window helpers ---------------------------------------------------------------
// A child dialog (page, team list, status panel) that carries its template id
// as its window id, so that it is found with GetDlgItem(parent, templateId).
HWND CreateChildDialog(int templateId, HWND parent, DLGPROC procedure, LPARAM parameter);
void CentreWindow(HWND reference, HWND window, bool clientOnly);
RECT ControlRect(HWND dialog, int controlId);
// A box with a message the core returned, or with `text` when given.
void ErrorBox(HWND owner, MessageId message, const char* text = nullptr);
void InfoBox(HWND owner, MessageId message, const char* text = nullptr);
// The same with a string-table text named by its constant.
inline void ErrorBox(HWND owner, int stringId, const char* text = nullptr) {
    ErrorBox(owner, MessageId(stringId), text);
}
inline void InfoBox(HWND owner, int stringId, const char* text = nullptr) {
    InfoBox(owner, MessageId(stringId), text);
}
int YesNoQuestion(HWND owner, int stringId, const char* text = nullptr);  // IDYES or IDNO
// A command's outcome: no message is success (with `successId` shown when
// not 0), a message the error to show.
void ReportResult(HWND owner, MessageId result, int successId = 0);
// The buttons that read or write the game's executable: usable only while
// its version is known.
void EnableWithGame(HWND dialog, std::initializer_list<int> controlIds);
SaveChangesAnswer SaveChangesQuestion(HWND owner, bool withCancel);
int ReplaceQuestion(HWND owner, const std::string& path);  // IDYES or IDNO
// A file the program chooses itself (a paste, a drop, a reload after an
// outside edit), so that a page's own Load or Save as runs unchanged with
// it: while one is in force, the next file chooser returns its path without
// opening (nor remembering a folder) and the replace question answers Yes.
class ChosenFile {
public:
    explicit ChosenFile(const std::string& path);
    ~ChosenFile();
    ChosenFile(const ChosenFile&) = delete;
    ChosenFile& operator=(const ChosenFile&) = delete;
    bool taken() const { return taken_; }  // a chooser took it
    void Take(std::string& outPath);

private:
    std::string path_;
    ChosenFile* previous_;
    bool taken_ = false;
};
bool OpenFileChooser(HWND owner, int titleId, int filterId, std::string& outPath);
bool SaveFileChooser(HWND owner, int titleId, int filterId, int extensionId, std::string& outPath);
void CopyWindowText(HWND destination, HWND source);
std::string WindowText(HWND window);
std::string ControlText(HWND dialog, int controlId);
// Sets a control's text only when it differs, so that unchanged labels do not
// repaint and unchanged edits send no change notice.
void ShowText(HWND dialog, int controlId, const std::string& text);
// Set while a window fills its own controls (on open, team change, reload):
// the change notices that causes are not a user's edits. Restores the flag's
// previous value when it goes.
class FillGuard {
public:
    explicit FillGuard(bool& filling) : filling_(filling), was_(filling) { filling = true; }
    ~FillGuard() { filling_ = was_; }
    FillGuard(const FillGuard&) = delete;
    FillGuard& operator=(const FillGuard&) = delete;

private:
    bool& filling_;
    bool was_;
};
// Repaints the main window, the open page and the team list.
void RepaintProgramWindows();

// The one place where an exception from a command stops: it is reported and
// the window goes on. Every dialog procedure of the program runs inside it.
void ReportUnexpectedFailure();
template <INT_PTR (*Procedure)(HWND, UINT, WPARAM, LPARAM)>
INT_PTR CALLBACK Guarded(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        return Procedure(window, message, wParam, lParam);
    } catch (...) {
        ReportUnexpectedFailure();
        return FALSE;
    }
}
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
