// The car set information editor and viewer over the portable text operations.
#include "carset/ui/info_text_dialogs.h"

#include <cstring>
#include <string>

#include "carset/carset.h"
#include "carset/info_text.h"
#include "resource_ids.h"
#include "shellrules/rules.h"
#include "velkora_strings.h"
#include "win32/boxes.h"
#include "win32/controls.h"
#include "win32/dialog.h"

namespace vk {

namespace {

// --- editor ------------------------------------------------------------------------

class InfoEditor : public Dialog {
public:
    // Two modal dialogs over the car set's information text. The editor keeps the edited text in
    // its edit control and stores it only on OK, while loading and saving files pass through that
    // same control. The viewer shows the stored text in fixed colours and puts its own procedure
    // in front of the edit control's, so that the text can be looked at but not selected or
    // changed. Each dialog object lives on the stack of the function that runs it.
    explicit InfoEditor(CarSet& carSet) : carSet_(carSet) {}

protected:
    bool OnInit() override {
        SendMessageA(Window(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon()));
        CentreWindow(ProgramMainWindow(), Window(), false);
        HWND edit = Item(IDC_INFO_EDIT);
        int stop = InfoTabStop(LOWORD(GetDialogBaseUnits()));
        // A single value sets the distance between all tab stops. It is in dialog units, hence the
        // base unit width as input.
        SendMessageA(edit, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
        // The limit holds for what the user enters, not for text set by the program; the file load
        // keeps to the same maximum itself.
        SendMessageA(edit, EM_LIMITTEXT, kInfoTextMax, 0);
        if (carSet_.info.infoText[0]) SetWindowTextA(edit, carSet_.info.infoText);
        UpdateCounter();
        SetFocus(edit);
        return false;
    }
    bool OnCommand(int id, int, HWND) override {
        switch (id) {
        case IDC_INFO_EDIT:
            // The notification code is not looked at, so every notification from the edit control
            // refreshes the counter.
            UpdateCounter();
            break;
        case IDOK:
            StoreInfoText(carSet_, ControlText(Window(), IDC_INFO_EDIT));  // marks changed: title and menu follow
            End(1);
            break;
        case IDCANCEL:
            // The edits existed only in the control, so they are dropped here.
            End(0);
            break;
        case IDC_INFO_LOAD:
            LoadText();
            break;
        case IDC_INFO_SAVE_AS:
            SaveTextAs();
            break;
        default:
            break;
        }
        return true;
    }

private:
    void UpdateCounter() {
        int length = GetWindowTextLengthA(Item(IDC_INFO_EDIT));
        SetDlgItemTextA(Window(), IDC_INFO_COUNTER, InfoCounterText(length).c_str());
    }
    void LoadText() {
        std::string path;
        if (!OpenFileChooser(Window(), str::LoadTextTitle, str::TextFilter, path)) return;
        // The buffer is the Workspace's start, as the editor's scratch.
        auto& buffer = *reinterpret_cast<char(*)[kInfoTextCapacity]>(carSet_.workspace.get());
        // This overwrites the start of the workspace, so nothing there may still be needed. The
        // control is set only after a successful load; on failure it keeps its text.
        MessageId error = LoadInfoTextFile(path, buffer);
        if (!error.ok()) {
            ErrorBox(Window(), error);
            return;
        }
        SetDlgItemTextA(Window(), IDC_INFO_EDIT, buffer);
        UpdateCounter();
        SetFocus(Item(IDC_INFO_EDIT));
    }
    void SaveTextAs() {
        HWND edit = Item(IDC_INFO_EDIT);
        std::string text = WindowText(edit);
        // Refused before the chooser opens, because SaveInfoTextFile would write an empty text as
        // a file of one zero byte.
        if (text.empty()) {
            MessageBeep(0xFFFFFFFF);
            SetFocus(edit);
            return;
        }
        std::string path;
        if (!SaveFileChooserReplacing(Window(), str::SaveTextAsTitle, str::TextFilter, str::ExtTxt, path)) return;
        if (MessageId error = SaveInfoTextFile(path, text); !error.ok()) ErrorBox(Window(), error);
    }

    CarSet& carSet_;
};

// --- viewer ------------------------------------------------------------------------

const COLORREF kViewerText = RGB(250, 250, 250);
// Used for both the brush and the text background, so the area behind the letters matches the rest
// of the control.
const COLORREF kViewerBack = RGB(176, 0, 0);

class InfoViewer : public Dialog {
public:
    InfoViewer(const CarSet& carSet, InfoViewerMode mode) : carSet_(carSet), mode_(mode) {}
    ~InfoViewer() override {
        // The control paints with this brush while the window exists, so it is freed with the
        // object and not earlier.
        if (brush_) DeleteObject(brush_);
    }

protected:
    bool OnInit() override {
        SendMessageA(Window(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon()));
        CentreWindow(ProgramMainWindow(), Window(), false);
        brush_ = CreateSolidBrush(kViewerBack);
        HWND edit = Item(IDC_INFO_EDIT);
        SetWindowTextA(edit, carSet_.info.infoText);
        // The edit finds the viewer through its parent's object.
        editProc_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GuardedWindow<EditProc>)));
        SetFocus(Item(IDCANCEL));
        return false;
    }
    bool OnCommand(int id, int, HWND) override {
        // Enter and Escape both arrive here as commands and close the viewer with the same result.
        if (id == IDOK || id == IDCANCEL) End(1);
        return true;
    }
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override {
        switch (message) {
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            // A read-only or disabled edit control asks for its colours with WM_CTLCOLORSTATIC,
            // hence both messages. Other controls keep their default colours.
            if (reinterpret_cast<HWND>(lParam) != Item(IDC_INFO_EDIT)) return false;
            SetTextColor(reinterpret_cast<HDC>(wParam), kViewerText);
            SetBkColor(reinterpret_cast<HDC>(wParam), kViewerBack);
            result = reinterpret_cast<INT_PTR>(brush_);
            return true;
        case WM_LBUTTONDOWN:
        // Receives clicks on the dialog's own surface; clicks on the text go to EditProc instead.
        case WM_RBUTTONDOWN:
            if (mode_ == InfoViewerMode::Automatic) End(1);
            return true;
        case WM_CLOSE:
            End(1);
            return true;
        default:
            return false;
        }
    }
    // Puts the control's own procedure back. The test covers a window that goes away before OnInit
    // replaced it.
    void OnDestroy() override {
        if (editProc_)
            SetWindowLongPtrA(Item(IDC_INFO_EDIT), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editProc_));
        editProc_ = nullptr;
    }

private:
    static InfoViewer* Of(HWND edit) {
        // The slot is read as a Dialog pointer first and then cast down, so the compiler can
        // adjust the address if needed.
        return static_cast<InfoViewer*>(reinterpret_cast<Dialog*>(GetWindowLongPtrA(GetParent(edit), DWLP_USER)));
    }
    // The text is only read: keys, clicks and the clipboard do nothing, and
    // in the automatic mode a click closes the viewer.
    static LRESULT EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
        InfoViewer* viewer = Of(edit);
        // Without the viewer object the saved procedure is unknown, so the system default handles
        // the message.
        if (!viewer) return DefWindowProcA(edit, message, wParam, lParam);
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
            // TRUE stops further cursor handling, which would bring back the text cursor.
            return TRUE;
        case WM_SETFOCUS:
            // Focus is passed on at once, so the edit control shows no caret.
            SetFocus(GetDlgItem(dialog, IDCANCEL));
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            // Posted rather than ended directly, so this procedure returns before OnMessage
            // handles WM_CLOSE and ends the dialog.
            if (viewer->mode_ == InfoViewerMode::Automatic) PostMessageA(dialog, WM_CLOSE, 0, 0);
            return 0;
        default:
            // The rest, such as painting and scrolling, still needs the control's own procedure,
            // which must be called through CallWindowProcA.
            return CallWindowProcA(viewer->editProc_, edit, message, wParam, lParam);
        }
    }

    const CarSet& carSet_;
    InfoViewerMode mode_;
    HBRUSH brush_ = nullptr;
    WNDPROC editProc_ = nullptr;
};

}  // namespace

// The result of the dialog is not needed, as OK has already stored the text.
void EditInfoText(HWND owner, CarSet& carSet) {
    InfoEditor editor(carSet);
    editor.RunModal(owner, IDD_INFO_EDITOR);
}

void ShowInfoText(HWND owner, const CarSet& carSet, InfoViewerMode mode) {
    InfoViewer viewer(carSet, mode);
    viewer.RunModal(owner, IDD_INFO_VIEWER);
}

}  // namespace vk
