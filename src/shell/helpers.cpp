// Window placement, control rectangles, the five message boxes and the two
// file choosers with their remembered folders.
#include <windows.h>
#include <commdlg.h>

#include <string>

#include "game/game_folder.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "shell/shell.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Copies the four edges unchanged, so right and bottom stay exclusive as in RECT.
PixelRect ToPixelRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Redraws at once what a closed message box covered. UpdateWindow paints before the caller goes
// on, so a long operation that follows does not leave a hole in the window.
void RepaintOwner(HWND owner) {
    if (owner && IsWindow(owner)) {
        InvalidateRect(owner, nullptr, TRUE);
        UpdateWindow(owner);
    }
}

// The choice in force (the innermost), or none.
ChosenFile* g_chosen = nullptr;

// A string id other than 0 wins over the text, and a null text becomes an empty one.
const char* BoxText(int stringId, const char* text) { return stringId ? StringText(stringId) : (text ? text : ""); }

// Remembers the chosen folder (a settings file that cannot be written only
// loses the memory) and repaints what the chooser covered.
void AfterChoice(int titleId, const std::string& path) {
    // The chooser's title is the key, so choosers with different titles remember their folders
    // apart.
    WriteRememberedFolder(SettingsFile(), StringText(titleId), ChosenFolder(path));
    RepaintProgramWindows();
}

// The structure keeps bare pointers to `buffer` and `start`, so both must outlive the dialog call.
// The buffer must hold MAX_PATH characters and start as an empty string, because the dialog reads
// it as the first file name.
OPENFILENAMEA ChooserSetup(HWND owner, int titleId, int filterId, char* buffer, const std::string& start) {
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = StringText(filterId);
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
    ofn.lpstrTitle = StringText(titleId);
    return ofn;
}

}  // namespace

HWND CreateChildDialog(int templateId, HWND parent, DLGPROC procedure, LPARAM parameter) {
    HWND dialog = CreateDialogParamA(ProgramInstance(), MAKEINTRESOURCEA(templateId), parent, procedure, parameter);
    // The template id becomes the child's control id, so that GetDlgItem on the parent can find
    // the dialog by it.
    if (dialog) SetWindowLongPtrA(dialog, GWLP_ID, templateId);
    return dialog;
}

void CentreWindow(HWND reference, HWND window, bool clientOnly) {
    RECT ref, own, client;
    if (!GetWindowRect(reference, &ref) || !GetWindowRect(window, &own)) return;
    GetClientRect(reference, &client);
    PixelPoint p = CentredPosition(ToPixelRect(ref), client.bottom - client.top, clientOnly, own.right - own.left,
                                   own.bottom - own.top);
    // SetWindowPos places a child relative to its parent's client area, while the position so far
    // is in screen coordinates.
    if (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) {
        POINT pt{p.x, p.y};
        ScreenToClient(GetParent(window), &pt);
        p = {pt.x, pt.y};
    }
    SetWindowPos(window, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The result is relative to the dialog's window corner, frame and caption included, not to its
// client area: a control at screen x 120 in a dialog at 100 starts at 20 before ShrunkControlRect
// adjusts it.
RECT ControlRect(HWND dialog, int controlId) {
    RECT dialogRect{}, control{};
    GetWindowRect(dialog, &dialogRect);
    GetWindowRect(GetDlgItem(dialog, controlId), &control);
    PixelRect r = ShrunkControlRect({control.left - dialogRect.left, control.top - dialogRect.top,
                                     control.right - dialogRect.left, control.bottom - dialogRect.top});
    return RECT{r.left, r.top, r.right, r.bottom};
}

void ErrorBox(HWND owner, MessageId message, const char* text) {
    MessageBeep(0xFFFFFFFF);
    // With a null caption Windows writes its own word for "Error" in the title.
    MessageBoxA(owner, BoxText(message.id, text), nullptr, MB_OK | MB_ICONEXCLAMATION);
    RepaintOwner(owner);
}

void InfoBox(HWND owner, MessageId message, const char* text) {
    MessageBoxA(owner, BoxText(message.id, text), StringText(str::ProgramName), MB_OK | MB_ICONINFORMATION);
    RepaintOwner(owner);
}

int YesNoQuestion(HWND owner, int stringId, const char* text) {
    int answer = MessageBoxA(owner, BoxText(stringId, text), StringText(str::ProgramName), MB_YESNO | MB_ICONQUESTION);
    RepaintOwner(owner);
    // Whatever is not Yes counts as No, also the 0 that MessageBoxA returns when it cannot show
    // the box.
    return answer == IDYES ? IDYES : IDNO;
}

SaveChangesAnswer SaveChangesQuestion(HWND owner, bool withCancel) {
    const CarSet& carSet = TheCarSet();
    std::string text = SaveChangesText(carSet.fileVersion, carSet.fileName);
    int answer = MessageBoxA(owner, text.c_str(), SaveQuestionCaption().c_str(),
                             (withCancel ? MB_YESNOCANCEL : MB_YESNO) | MB_ICONQUESTION);
    RepaintOwner(owner);
    if (answer == IDYES) return SaveChangesAnswer::Yes;
    if (answer == IDNO) return SaveChangesAnswer::No;
    // Also reached without a Cancel button when the box could not be shown, so a failed question
    // is never taken for a No.
    return SaveChangesAnswer::Cancel;
}

// Choices nest like a stack: with A in force, making B puts B in front, and destroying B brings A
// back. The objects must therefore end in the reverse order of their making, as locals do.
ChosenFile::ChosenFile(const std::string& path) : path_(path), previous_(g_chosen) { g_chosen = this; }
ChosenFile::~ChosenFile() { g_chosen = previous_; }
void ChosenFile::Take(std::string& outPath) {
    outPath = path_;
    // Only marks that the path was used; the choice stays in force until the object is destroyed.
    taken_ = true;
}

int ReplaceQuestion(HWND owner, const std::string& path) {
    if (g_chosen) return IDYES;  // the program's own file, chosen to be written
    if (!FileExists(path)) return IDYES;
    int answer = MessageBoxA(owner, StringText(str::ReplaceExistingFile), ReplaceQuestionCaption().c_str(),
                             MB_YESNO | MB_ICONQUESTION);
    RepaintOwner(owner);
    return answer == IDYES ? IDYES : IDNO;
}

// A choice in force answers in place of the dialog, and its folder is then not remembered. On
// cancel `outPath` is left as it was.
bool OpenFileChooser(HWND owner, int titleId, int filterId, std::string& outPath) {
    if (g_chosen) {
        g_chosen->Take(outPath);
        return true;
    }
    char buffer[MAX_PATH] = "";
    std::string start = ChooserStartFolder(ReadRememberedFolder(SettingsFile(), StringText(titleId)), TempFolder());
    OPENFILENAMEA ofn = ChooserSetup(owner, titleId, filterId, buffer, start);
    // OFN_NOCHANGEDIR keeps the process's current folder, which the dialog would otherwise move
    // and relative paths depend on.
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    if (!GetOpenFileNameA(&ofn)) return false;
    outPath = buffer;
    AfterChoice(titleId, outPath);
    return true;
}

bool SaveFileChooser(HWND owner, int titleId, int filterId, int extensionId, std::string& outPath) {
    if (g_chosen) {
        g_chosen->Take(outPath);
        return true;
    }
    char buffer[MAX_PATH] = "";
    std::string start = ChooserStartFolder(ReadRememberedFolder(SettingsFile(), StringText(titleId)), TempFolder());
    OPENFILENAMEA ofn = ChooserSetup(owner, titleId, filterId, buffer, start);
    // No overwrite prompt is asked for here, as the final name is known only after
    // SaveChooserName; ReplaceQuestion is the separate step for that.
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    ofn.lpstrDefExt = StringText(extensionId);
    if (!GetSaveFileNameA(&ofn)) return false;
    // The extension follows the file type chosen (BMP or PNG for pictures).
    std::string path = SaveChooserName(buffer, StringText(filterId), static_cast<int>(ofn.nFilterIndex),
                                       StringText(extensionId));
    // An empty name means no usable path came out of the choice. It ends like a cancel, but with a
    // beep, and no folder is remembered.
    if (path.empty()) {
        MessageBeep(0xFFFFFFFF);
        return false;
    }
    outPath = path;
    AfterChoice(titleId, outPath);
    return true;
}

// Returns at most 259 characters, MAX_PATH less the terminator; longer text is cut. A null or
// empty window gives an empty string.
std::string WindowText(HWND window) {
    char buffer[MAX_PATH] = "";
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

// A failure is always shown, while success is silent when `successId` is 0.
void ReportResult(HWND owner, MessageId result, int successId) {
    if (!result.ok())
        ErrorBox(owner, result);
    else if (successId != 0)
        InfoBox(owner, successId);
}

void EnableWithGame(HWND dialog, std::initializer_list<int> controlIds) {
    bool enabled = GameButtonsEnabled(CurrentGame().exeVersion);
    for (int id : controlIds) EnableWindow(GetDlgItem(dialog, id), enabled);
}

std::string ControlText(HWND dialog, int controlId) { return WindowText(GetDlgItem(dialog, controlId)); }

void ShowText(HWND dialog, int controlId, const std::string& text) {
    HWND control = GetDlgItem(dialog, controlId);
    // Setting equal text again would repaint the control and make an edit box send its change
    // notification for nothing.
    if (control && WindowText(control) != text) SetWindowTextA(control, text.c_str());
}

// An empty source leaves the destination's text standing rather than clearing it.
void CopyWindowText(HWND destination, HWND source) {
    std::string text = WindowText(source);
    if (!text.empty()) SetWindowTextA(destination, text.c_str());
}

void RepaintProgramWindows() {
    for (HWND window : {MainWindow(), PageWindow(), TeamListWindow()}) {
        if (window) {
            InvalidateRect(window, nullptr, TRUE);
            UpdateWindow(window);
        }
    }
}

void ReportUnexpectedFailure() {
    // The message box runs its own message loop, so a handler that fails while it is up can come
    // back here; the flag stops a second box from piling onto the first.
    static bool reporting = false;
    if (reporting) return;
    reporting = true;
    MessageBoxA(MainWindow(), StringText(str::UnexpectedFailure), StringText(str::ProgramName), MB_OK | MB_ICONSTOP);
    reporting = false;
}

}  // namespace vk
