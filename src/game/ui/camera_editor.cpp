// The onboard camera editor: the ten values of the chosen camera in edit
// boxes with scroll bars beside them, checked before a camera switch and
// before Export, moved to and from the camera table of the executable. The
// check and the scroll step are in game/tool_editors.h.
#include <windows.h>

#include <cstdio>
#include <string>

#include "game/tool_editors.h"
#include "game/tool_tables.h"
#include "game/ui/tool_editor.h"
#include "game/ui/tool_editors.h"
#include "resource_ids.h"

namespace vk {

namespace {

const ToolFunctions<CameraSettings> kCameraFunctions = {
    ReadCameraSettings,
    WriteCameraSettings,
    [](const GameInstall& game) { return DefaultCameraSettings(game.exeVersion); },
};

class CameraEditor : public ToolEditor<CameraSettings> {
public:
    explicit CameraEditor(const GameInstall& game)
        : ToolEditor(game, kCameraFunctions, {IDC_CAMERA_IMPORT, IDC_CAMERA_EXPORT, IDC_CAMERA_DEFAULTS}) {}

protected:
    bool Setup() override {
        std::string format = ControlText(Window(), IDC_CAMERA_BUTTON_FORMAT);
        for (int k = 0; k < kCameraCount; ++k) {
            char caption[64];
            std::snprintf(caption, sizeof caption, format.c_str(), k + 1);
            SetDlgItemTextA(Window(), kCameraFirstButton + k, caption);
        }
        CheckCurrentButton();
        for (int i = 0; i < kCameraValueCount; ++i) {
            SendMessageA(Box(i), EM_LIMITTEXT, CameraBoxLimit(i), 0);
            // A range of three keeps both arrows live; the position never moves.
            HWND bar = Item(kCameraFirstScrollBar + i);
            SetScrollRange(bar, SB_CTL, 0, 2, FALSE);
            SetScrollPos(bar, SB_CTL, 1, FALSE);
        }
        SetFocus(Item(IDCANCEL));
        return true;
    }
    bool OnInit() override {
        bool focus = ToolEditor::OnInit();
        ignoring_ = false;
        return focus;
    }
    void ShowValues() override {
        std::string texts[kCameraValueCount];
        CameraBoxTexts(values_, current_, texts);
        FillGuard guard(ignoring_);
        for (int i = 0; i < kCameraValueCount; ++i) SetWindowTextA(Box(i), texts[i].c_str());
    }
    bool ReadyToExport() override {
        std::string texts[kCameraValueCount];
        ReadBoxes(texts);
        CameraBoxCheck check = CheckCameraBoxes(texts);
        WriteEmptiedBoxes(texts, check.emptiedBoxes);
        if (check.failingBox >= 0) {
            ReportFailedCheck(check);
            return false;
        }
        for (int i = 0; i < kCameraValueCount; ++i) values_.values[current_][i] = check.values[i];
        return true;
    }
    void EditorCommand(int id, int code) override {
        if (id >= kCameraFirstButton && id < kCameraFirstButton + kCameraCount && code == BN_CLICKED)
            ChooseCamera(id - kCameraFirstButton);
    }
    bool Ignoring() const override { return ignoring_; }
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR&) override {
        if (message != WM_VSCROLL) return false;
        if (!ignoring_ && lParam) Scroll(reinterpret_cast<HWND>(lParam), LOWORD(wParam));
        return true;
    }

private:
    HWND Box(int index) const { return Item(kCameraFirstBox + index); }

    void CheckCurrentButton() {
        CheckRadio(Window(), kCameraFirstButton, kCameraFirstButton + kCameraCount - 1,
                         kCameraFirstButton + current_);
    }
    // The boxes' texts; after the check, boxes it emptied show their "0".
    void ReadBoxes(std::string texts[kCameraValueCount]) {
        for (int i = 0; i < kCameraValueCount; ++i) texts[i] = WindowText(Box(i));
    }
    void WriteEmptiedBoxes(const std::string texts[kCameraValueCount], unsigned emptied) {
        for (int i = 0; i < kCameraValueCount; ++i)
            if (emptied & (1u << i)) SetWindowTextA(Box(i), texts[i].c_str());
    }
    // The range message of the failing box; the current camera stays chosen
    // and the focus goes to the box to be corrected.
    void ReportFailedCheck(const CameraBoxCheck& check) {
        FillGuard guard(ignoring_);
        ErrorBox(Window(), 0, ControlText(Window(), check.messageControl).c_str());
        CheckCurrentButton();
        HWND box = Box(check.failingBox);
        SetFocus(box);
        SendMessageA(box, EM_SETSEL, 0, -1);
    }
    void ChooseCamera(int selected) {
        if (selected == current_) return;
        std::string texts[kCameraValueCount];
        ReadBoxes(texts);
        CameraSwitch result = SwitchCamera(values_, current_, selected, texts);
        WriteEmptiedBoxes(texts, result.check.emptiedBoxes);
        if (!result.switched) {
            ReportFailedCheck(result.check);
            return;
        }
        current_ = selected;
        ShowValues();
    }
    void Scroll(HWND bar, int code) {
        int index = GetDlgCtrlID(bar) - kCameraFirstScrollBar;
        int direction = CameraScrollDirection(code);
        if (index < 0 || index >= kCameraValueCount || direction == 0) return;
        int value = CameraScrollStep(index, WindowText(Box(index)), direction);
        SetWindowTextA(Box(index), std::to_string(value).c_str());
    }

    int current_ = 0;
    // While the dialog fills its own controls or shows a range message, the
    // commands those cause (a radio button checked by the focus) are not
    // the user's.
    bool ignoring_ = true;
};

}  // namespace

void ShowCameraEditor(HWND owner, const GameInstall& game) {
    CameraEditor editor(game);
    editor.RunModal(owner, IDD_CAMERA_EDITOR);
}

}  // namespace vk
