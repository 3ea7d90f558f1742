// The one dialog procedure of the program and the launches around it.
#include "win32/dialog.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "resource_ids.h"
#include "velkora_strings.h"
#include "win32/boxes.h"
#include "win32/control_tips.h"
#include "win32/controls.h"
#include "win32/screen.h"

namespace vk {

namespace {

// Not owned. It stays null until InstallProgramHost, so the functions that use it test it first.
ProgramHost* g_host = nullptr;

// A copy of a dialog template (empty when there is none).
std::vector<unsigned char> TemplateBytes(int templateId) {
    HRSRC found = FindResourceA(ProgramInstance(), MAKEINTRESOURCEA(templateId), MAKEINTRESOURCEA(5));  // RT_DIALOG
    if (!found) return {};
    HGLOBAL loaded = LoadResource(ProgramInstance(), found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    DWORD size = SizeofResource(ProgramInstance(), found);
    // 26 bytes reach the end of the furthest field read here, the height of an extended template
    // at bytes 24 and 25. Callers therefore need only test for an empty copy.
    if (!bytes || size < 26) return {};
    return std::vector<unsigned char>(static_cast<const unsigned char*>(bytes),
                                      static_cast<const unsigned char*>(bytes) + size);
}

// Where the extended template (DIALOGEX) keeps its style; the plain one has it first.
bool IsExtended(const std::vector<unsigned char>& bytes) {
    std::uint16_t version = 0, signature = 0;
    // A plain template has its style in these four bytes, so both words must match before it is
    // taken for an extended one.
    std::memcpy(&version, bytes.data(), 2);
    std::memcpy(&signature, bytes.data() + 2, 2);
    return version == 1 && signature == 0xFFFF;
}

// A copy of a dialog template without WS_VISIBLE.
std::vector<unsigned char> HiddenTemplate(int templateId) {
    std::vector<unsigned char> copy = TemplateBytes(templateId);
    if (copy.empty()) return copy;
    // In the extended form the version and signature (2 bytes each), the help id and the extended
    // style (4 each) come first: 2 + 2 + 4 + 4 = 12.
    const std::size_t styleAt = IsExtended(copy) ? 12 : 0;
    DWORD style = 0;
    std::memcpy(&style, copy.data() + styleAt, 4);
    style &= ~static_cast<DWORD>(WS_VISIBLE);
    std::memcpy(copy.data() + styleAt, &style, 4);
    return copy;
}

}  // namespace

HINSTANCE ProgramInstance() {
    static HINSTANCE instance = GetModuleHandleA(nullptr);
    return instance;
}

HICON ProgramIcon() {
    static HICON icon = LoadIconA(ProgramInstance(), MAKEINTRESOURCEA(IDI_PROGRAM));
    return icon;
}

// The width lies at 4 + 4 + 2 + 2 + 2 = 14 in a plain template (style, extended style, item count,
// x, y) and at 12 + 4 + 2 + 2 + 2 = 22 in an extended one. Both sizes are in dialog units, which
// MapDialogRect turns into pixels by the font of sameFont; that must be a dialog.
SIZE TemplateSize(HWND sameFont, int templateId) {
    std::vector<unsigned char> bytes = TemplateBytes(templateId);
    if (bytes.empty()) return SIZE{0, 0};
    // cx and cy follow the item count and the position.
    const std::size_t sizeAt = IsExtended(bytes) ? 22 : 14;
    std::int16_t cx = 0, cy = 0;
    std::memcpy(&cx, bytes.data() + sizeAt, 2);
    std::memcpy(&cy, bytes.data() + sizeAt + 2, 2);
    // With left and top at 0, the mapped right and bottom are the width and height.
    RECT r{0, 0, cx, cy};
    MapDialogRect(sameFont, &r);
    return SIZE{r.right, r.bottom};
}

void InstallProgramHost(ProgramHost* host) { g_host = host; }
ProgramHost* InstalledProgramHost() { return g_host; }
HWND ProgramMainWindow() { return g_host ? g_host->MainWindow() : nullptr; }
void RepaintProgram() {
    if (g_host) g_host->RepaintWindows();
}

void ReportUnexpectedFailure() {
    // The message box runs a message loop of its own, so a handler can fail again while it is
    // open. The flag drops such a report instead of stacking box upon box.
    static bool reporting = false;
    if (reporting) return;
    reporting = true;
    MessageBoxA(ProgramMainWindow(), StringText(str::UnexpectedFailure), StringText(str::ProgramName),
                MB_OK | MB_ICONSTOP);
    reporting = false;
}

// A window still alive here is destroyed without OnDestroy being called, since the derived part of
// the object is already gone. A class that relies on OnDestroy must lose its window earlier.
Dialog::~Dialog() {
    if (window_ && IsWindow(window_)) {
        // The object is going: the window's last messages find none.
        SetWindowLongPtrA(window_, DWLP_USER, 0);
        DestroyWindow(window_);
    }
}

INT_PTR Dialog::RunModal(HWND owner, int templateId) {
    templateId_ = templateId;
    firstPaint_ = true;
    INT_PTR result = DialogBoxParamA(ProgramInstance(), MAKEINTRESOURCEA(templateId), owner, Procedure,
                                     reinterpret_cast<LPARAM>(this));
    // DialogBoxParamA returns -1 when it fails, so a handler must not give -1 to End: it would be
    // reported as this failure.
    if (result == -1) ErrorBox(owner, str::InsufficientMemory);
    return result;
}

bool Dialog::CreateHidden(HWND parent, int templateId) {
    // Set before the window is made, because WM_INITDIALOG arrives inside the creating call and
    // Dispatch needs the id for the tips.
    templateId_ = templateId;
    std::vector<unsigned char> hidden = HiddenTemplate(templateId);
    if (hidden.empty()) return false;
    HWND window = CreateDialogIndirectParamA(ProgramInstance(), reinterpret_cast<const DLGTEMPLATE*>(hidden.data()),
                                             parent, Procedure, reinterpret_cast<LPARAM>(this));
    if (!window) return false;
    // OnInit has already run by now, so it cannot yet rely on this id. Only a child window has an
    // id to set.
    if (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) SetWindowLongPtrA(window, GWLP_ID, templateId);
    return true;
}

INT_PTR CALLBACK Dialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        if (message == WM_INITDIALOG) {
            auto* self = reinterpret_cast<Dialog*>(lParam);
            // The object is linked before OnInit runs, so that notices caused by filling the
            // controls there already find it.
            SetWindowLongPtrA(window, DWLP_USER, lParam);
            self->window_ = window;
            return self->Dispatch(message, wParam, lParam);
        }
        auto* self = reinterpret_cast<Dialog*>(GetWindowLongPtrA(window, DWLP_USER));
        if (!self) return FALSE;  // before WM_INITDIALOG (WM_SETFONT) and after the object went
        // Both links are cut: later messages find no object, and the destructor finds no window to
        // destroy. OnMessage does not get to see this message.
        if (message == WM_NCDESTROY) {
            ForgetControls(window);
            SetWindowLongPtrA(window, DWLP_USER, 0);
            self->window_ = nullptr;
            return FALSE;
        }
        return self->Dispatch(message, wParam, lParam);
    } catch (...) {
        ReportUnexpectedFailure();
        return FALSE;
    }
}

INT_PTR Dialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        // OnInit goes first: the tips take each control's rectangle as it stands, so controls
        // moved there get theirs in the right place.
        const bool focusFirst = OnInit();
        AttachControlTips(window_, templateId_);
        return focusFirst ? TRUE : FALSE;
    }
    case WM_COMMAND:
        return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)) ? TRUE : FALSE;
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (!OnNotify(*reinterpret_cast<const NMHDR*>(lParam), result)) return FALSE;
        // A dialog procedure's own return only says that the message was handled; the answer
        // itself travels in DWLP_MSGRESULT. It is written after OnNotify, because messages handled
        // meanwhile may use the same slot.
        SetWindowLongPtrA(window_, DWLP_MSGRESULT, result);
        return TRUE;
    }
    case WM_DESTROY:
        OnDestroy();
        return TRUE;
    default: {
        INT_PTR result = TRUE;
        if (OnMessage(message, wParam, lParam, result)) {
            if (message == WM_ERASEBKGND) firstPaint_ = false;  // the window draws itself
            return result;
        }
        if (message == WM_ERASEBKGND && firstPaint_) {
            // A modal dialog's first erase, as it is shown: the whole window
            // in one copy, rather than its background first and then control
            // by control, which under Wine reaches the screen in pieces (see
            // WindowPicture).
            firstPaint_ = false;
            WindowPicture picture;
            // Prepare sends this window WM_ERASEBKGND again to get its background. The flag is
            // already cleared, so that inner erase passes by this branch instead of recursing
            // without end.
            picture.Prepare(window_);
            if (picture.DrawOn(window_, reinterpret_cast<HDC>(wParam))) {
                // The 1 tells the system that the background is done. If no picture could be made,
                // FALSE below leaves the erase to the default handling.
                SetWindowLongPtrA(window_, DWLP_MSGRESULT, 1);
                return TRUE;
            }
        }
        return FALSE;
    }
    }
}

}  // namespace vk
