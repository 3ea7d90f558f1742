// The car set information editor and viewer over the portable text operations.
#include "carset/ui/info_text_dialogs.h"

#include <cstring>
#include <string>

#include "carset/info_text.h"
#include "resource_ids.h"
#include "shell/shell.h"
#include "velkora_strings.h"

namespace vk {

namespace {

std::string EditText(HWND edit) {
    int length = GetWindowTextLengthA(edit);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(edit, &text[0], length + 1);
    text.resize(std::strlen(text.c_str()));
    return text;
}

// --- editor ------------------------------------------------------------------------

void UpdateCounter(HWND dialog) {
    int length = GetWindowTextLengthA(GetDlgItem(dialog, IDC_INFO_EDIT));
    SetDlgItemTextA(dialog, IDC_INFO_COUNTER, InfoCounterText(length).c_str());
}

void LoadText(HWND dialog) {
    std::string path;
    if (!OpenFileChooser(dialog, str::LoadTextTitle, str::TextFilter, path)) return;
    // The buffer is the Workspace's start, as the editor's scratch.
    auto& buffer = *reinterpret_cast<char(*)[kInfoTextCapacity]>(TheCarSet().workspace.get());
    MessageId error = LoadInfoTextFile(path, buffer);
    if (!error.ok()) {
        ErrorBox(dialog, error);
        return;
    }
    SetDlgItemTextA(dialog, IDC_INFO_EDIT, buffer);
    UpdateCounter(dialog);
    SetFocus(GetDlgItem(dialog, IDC_INFO_EDIT));
}

void SaveTextAs(HWND dialog) {
    HWND edit = GetDlgItem(dialog, IDC_INFO_EDIT);
    std::string text = EditText(edit);
    if (text.empty()) {
        MessageBeep(0xFFFFFFFF);
        SetFocus(edit);
        return;
    }
    std::string path;
    if (!SaveFileChooser(dialog, str::SaveTextAsTitle, str::TextFilter, str::ExtTxt, path)) return;
    if (ReplaceQuestion(dialog, path) != IDYES) return;
    if (MessageId error = SaveInfoTextFile(path, text); !error.ok()) ErrorBox(dialog, error);
}

INT_PTR EditorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon()));
        CentreWindow(MainWindow(), dialog, false);
        HWND edit = GetDlgItem(dialog, IDC_INFO_EDIT);
        int stop = InfoTabStop(LOWORD(GetDialogBaseUnits()));
        SendMessageA(edit, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
        SendMessageA(edit, EM_LIMITTEXT, kInfoTextMax, 0);
        const CarSet& carSet = TheCarSet();
        if (carSet.info.infoText[0]) SetWindowTextA(edit, carSet.info.infoText);
        UpdateCounter(dialog);
        SetFocus(edit);
        return FALSE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_INFO_EDIT:
            UpdateCounter(dialog);
            break;
        case IDOK:
            StoreInfoText(TheCarSet(), EditText(GetDlgItem(dialog, IDC_INFO_EDIT)));  // marks changed: title and menu follow
            EndDialog(dialog, 1);
            break;
        case IDCANCEL:
            EndDialog(dialog, 0);
            break;
        case IDC_INFO_LOAD:
            LoadText(dialog);
            break;
        case IDC_INFO_SAVE_AS:
            SaveTextAs(dialog);
            break;
        default:
            break;
        }
        return TRUE;
    default:
        return FALSE;
    }
}

// --- viewer ------------------------------------------------------------------------

const COLORREF kViewerText = RGB(250, 250, 250);
const COLORREF kViewerBack = RGB(176, 0, 0);
HBRUSH g_viewerBrush = nullptr;
InfoViewerMode g_viewerMode = InfoViewerMode::Menu;
WNDPROC g_editProc = nullptr;

LRESULT ViewerEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND dialog = GetParent(edit);
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
        return 0;
    case WM_SETCURSOR:
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return TRUE;
    case WM_SETFOCUS:
        SetFocus(GetDlgItem(dialog, IDCANCEL));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (g_viewerMode == InfoViewerMode::Automatic) PostMessageA(dialog, WM_CLOSE, 0, 0);
        return 0;
    default:
        return CallWindowProcA(g_editProc, edit, message, wParam, lParam);
    }
}

INT_PTR ViewerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon()));
        CentreWindow(MainWindow(), dialog, false);
        HWND edit = GetDlgItem(dialog, IDC_INFO_EDIT);
        SetWindowTextA(edit, TheCarSet().info.infoText);
        g_editProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GuardedWindow<ViewerEditProc>)));
        SetFocus(GetDlgItem(dialog, IDCANCEL));
        return FALSE;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) != GetDlgItem(dialog, IDC_INFO_EDIT)) return FALSE;
        SetTextColor(reinterpret_cast<HDC>(wParam), kViewerText);
        SetBkColor(reinterpret_cast<HDC>(wParam), kViewerBack);
        return reinterpret_cast<INT_PTR>(g_viewerBrush);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (g_viewerMode == InfoViewerMode::Automatic) EndDialog(dialog, 1);
        return TRUE;
    case WM_CLOSE:
        EndDialog(dialog, 1);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 1);
        return TRUE;
    case WM_DESTROY:
        if (g_editProc)
            SetWindowLongPtrA(GetDlgItem(dialog, IDC_INFO_EDIT), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_editProc));
        g_editProc = nullptr;
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

bool EditInfoText(HWND owner) {
    return DialogBoxParamA(ProgramInstance(), MAKEINTRESOURCEA(IDD_INFO_EDITOR), owner, Guarded<EditorProc>, 0) != -1;
}

bool ShowInfoText(HWND owner, InfoViewerMode mode) {
    g_viewerBrush = CreateSolidBrush(kViewerBack);
    if (!g_viewerBrush) return false;
    g_viewerMode = mode;
    INT_PTR result =
        DialogBoxParamA(ProgramInstance(), MAKEINTRESOURCEA(IDD_INFO_VIEWER), owner, Guarded<ViewerProc>, 0);
    DeleteObject(g_viewerBrush);
    g_viewerBrush = nullptr;
    return result != -1;
}

}  // namespace vk
