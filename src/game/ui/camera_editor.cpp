// The onboard camera editor: the ten values of the chosen camera in edit
// boxes with scroll bars beside them, checked before a camera switch and
// before Export, moved to and from the camera table of the executable. The
// check and the scroll step are in game/tool_editors.h.
#include <windows.h>

#include <cstdio>
#include <new>
#include <string>

#include "game/tool_editors.h"
#include "game/tool_tables.h"
#include "game/ui/tool_editors.h"
#include "resource_ids.h"
#include "shell/shell.h"
#include "velkora_strings.h"

namespace vk {

namespace {

struct CameraEditorState {
    CameraSettings values;
    int current = 0;
    // While the dialog fills its own controls or shows a range message, the
    // commands those cause (a radio button checked by the focus) are not
    // the user's.
    bool ignoring = true;
};

CameraEditorState* StateOf(HWND dialog) {
    return reinterpret_cast<CameraEditorState*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

HWND Box(HWND dialog, int index) { return GetDlgItem(dialog, kCameraFirstBox + index); }

void ShowCamera(HWND dialog, CameraEditorState& s) {
    std::string texts[kCameraValueCount];
    CameraBoxTexts(s.values, s.current, texts);
    bool was = s.ignoring;
    s.ignoring = true;
    for (int i = 0; i < kCameraValueCount; ++i) SetWindowTextA(Box(dialog, i), texts[i].c_str());
    s.ignoring = was;
}

void CheckCurrentButton(HWND dialog, const CameraEditorState& s) {
    CheckRadioButton(dialog, kCameraFirstButton, kCameraFirstButton + kCameraCount - 1, kCameraFirstButton + s.current);
}

// The boxes' texts; after the check, boxes it emptied show their "0".
void ReadBoxes(HWND dialog, std::string texts[kCameraValueCount]) {
    for (int i = 0; i < kCameraValueCount; ++i) texts[i] = WindowText(Box(dialog, i));
}

void WriteEmptiedBoxes(HWND dialog, const std::string texts[kCameraValueCount], unsigned emptied) {
    for (int i = 0; i < kCameraValueCount; ++i)
        if (emptied & (1u << i)) SetWindowTextA(Box(dialog, i), texts[i].c_str());
}

// The range message of the failing box; the current camera stays chosen
// and the focus goes to the box to be corrected.
void ReportFailedCheck(HWND dialog, CameraEditorState& s, const CameraBoxCheck& check) {
    s.ignoring = true;
    ErrorBox(dialog, 0, WindowText(GetDlgItem(dialog, check.messageControl)).c_str());
    CheckCurrentButton(dialog, s);
    HWND box = Box(dialog, check.failingBox);
    SetFocus(box);
    SendMessageA(box, EM_SETSEL, 0, -1);
    s.ignoring = false;
}

void ChooseCamera(HWND dialog, CameraEditorState& s, int selected) {
    if (selected == s.current) return;
    std::string texts[kCameraValueCount];
    ReadBoxes(dialog, texts);
    CameraSwitch result = SwitchCamera(s.values, s.current, selected, texts);
    WriteEmptiedBoxes(dialog, texts, result.check.emptiedBoxes);
    if (!result.switched) {
        ReportFailedCheck(dialog, s, result.check);
        return;
    }
    s.current = selected;
    ShowCamera(dialog, s);
}

void Import(HWND dialog, CameraEditorState& s) {
    CameraSettings read;
    if (MessageId error = ReadCameraSettings(read, CurrentGame()); !error.ok()) {
        ErrorBox(dialog, error);
        return;
    }
    s.values = read;
    ShowCamera(dialog, s);
}

void Export(HWND dialog, CameraEditorState& s) {
    std::string texts[kCameraValueCount];
    ReadBoxes(dialog, texts);
    CameraBoxCheck check = CheckCameraBoxes(texts);
    WriteEmptiedBoxes(dialog, texts, check.emptiedBoxes);
    if (check.failingBox >= 0) {
        ReportFailedCheck(dialog, s, check);
        return;
    }
    for (int i = 0; i < kCameraValueCount; ++i) s.values.values[s.current][i] = check.values[i];
    ReportResult(dialog, WriteCameraSettings(s.values, CurrentGame()), str::FilePatchedSuccessfully);
}

void Scroll(HWND dialog, HWND bar, int code) {
    int index = GetDlgCtrlID(bar) - kCameraFirstScrollBar;
    int direction = CameraScrollDirection(code);
    if (index < 0 || index >= kCameraValueCount || direction == 0) return;
    int value = CameraScrollStep(index, WindowText(Box(dialog, index)), direction);
    SetWindowTextA(Box(dialog, index), std::to_string(value).c_str());
}

void Open(HWND dialog) {
    CentreWindow(MainWindow(), dialog, false);
    std::string format = WindowText(GetDlgItem(dialog, IDC_CAMERA_BUTTON_FORMAT));
    for (int k = 0; k < kCameraCount; ++k) {
        char caption[64];
        std::snprintf(caption, sizeof caption, format.c_str(), k + 1);
        SetDlgItemTextA(dialog, kCameraFirstButton + k, caption);
    }
    auto* s = new (std::nothrow) CameraEditorState;
    if (!s) {
        EndDialog(dialog, 0);
        return;
    }
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(s));
    CheckCurrentButton(dialog, *s);
    s->values = DefaultCameraSettings(CurrentGame().exeVersion);
    for (int i = 0; i < kCameraValueCount; ++i) {
        SendMessageA(Box(dialog, i), EM_LIMITTEXT, CameraBoxLimit(i), 0);
        // A range of three keeps both arrows live; the position never moves.
        HWND bar = GetDlgItem(dialog, kCameraFirstScrollBar + i);
        SetScrollRange(bar, SB_CTL, 0, 2, FALSE);
        SetScrollPos(bar, SB_CTL, 1, FALSE);
    }
    ShowCamera(dialog, *s);
    EnableWithGame(dialog, {IDC_CAMERA_IMPORT, IDC_CAMERA_EXPORT});
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    s->ignoring = false;
}

void Command(HWND dialog, CameraEditorState& s, int id, int code) {
    if (id >= kCameraFirstButton && id < kCameraFirstButton + kCameraCount) {
        if (code == BN_CLICKED) ChooseCamera(dialog, s, id - kCameraFirstButton);
        return;
    }
    switch (id) {
    case IDC_CAMERA_IMPORT:
        Import(dialog, s);
        break;
    case IDC_CAMERA_EXPORT:
        Export(dialog, s);
        break;
    case IDC_CAMERA_DEFAULTS:
        s.values = DefaultCameraSettings(CurrentGame().exeVersion);
        ShowCamera(dialog, s);
        break;
    case IDCANCEL:
        EndDialog(dialog, 1);
        break;
    default:
        break;
    }
}

INT_PTR CameraEditorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    CameraEditorState* s = StateOf(dialog);
    switch (message) {
    case WM_INITDIALOG:
        Open(dialog);
        return FALSE;
    case WM_COMMAND:
        if (s && !s->ignoring) Command(dialog, *s, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_VSCROLL:
        if (s && !s->ignoring && lParam) Scroll(dialog, reinterpret_cast<HWND>(lParam), LOWORD(wParam));
        return TRUE;
    case WM_DESTROY:
        delete s;
        SetWindowLongPtrA(dialog, DWLP_USER, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

bool ShowCameraEditor(HWND owner) {
    return DialogBoxParamA(ProgramInstance(), MAKEINTRESOURCEA(IDD_CAMERA_EDITOR), owner, Guarded<CameraEditorProc>,
                           0) != -1;
}

}  // namespace vk
