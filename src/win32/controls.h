// Small helpers over a dialog's controls: their rectangle, showing,
// enabling and texts, placing a window, and the guard a window holds while
// it fills its own controls.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

#include "platform/pixels.h"

namespace vk {

struct GameInstall;

// GetDlgItem, without asking again for a control found before.
HWND Control(HWND dialog, int controlId);
// Forgets the controls found in a dialog that goes.
void ForgetControls(HWND dialog);

// A control's rectangle in the dialog's client coordinates (empty when the
// dialog has no such control).
PixelRect ControlRect(HWND dialog, int controlId);
RECT ToRect(const PixelRect& r);
// A child dialog moved to `origin` of its parent, on top of its siblings.
void MoveTo(HWND window, PixelPoint origin);
// Centres `window` on `reference` (with `clientOnly`, on its client area).
void CentreWindow(HWND reference, HWND window, bool clientOnly);

// Each changes the control only when it differs, so that nothing repaints
// or sends a notice for nothing. Control id 0 stands for none.
void ShowControl(HWND dialog, int controlId, bool show);
void EnableControl(HWND dialog, int controlId, bool enable);
void EnableControls(HWND dialog, std::initializer_list<int> controlIds, bool enable);
// Checks `checkedId` among the radio buttons firstId..lastId and clears the
// others, as CheckRadioButton does (the checked one also takes the tab
// stop), but leaves alone a button that shows its state already: under Wine
// each BM_SETCHECK of a radio button rewrites its style, which costs about
// as much as drawing it, changed or not.
void CheckRadio(HWND dialog, int firstId, int lastId, int checkedId);
// A check box checked or cleared.
void CheckButton(HWND dialog, int controlId, bool checked);
// The buttons that read or write the game's executable: usable only while
// its version is known.
void EnableWithGame(HWND dialog, const GameInstall& game, std::initializer_list<int> controlIds);

std::string WindowText(HWND window);
std::string ControlText(HWND dialog, int controlId);
// Sets a control's text only when it differs, so that unchanged labels do not
// repaint and unchanged edits send no change notice.
void ShowText(HWND dialog, int controlId, const std::string& text);
void CopyWindowText(HWND destination, HWND source);
void LimitText(HWND dialog, int controlId, int characters);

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

// The cursor position of a mouse message, and a client point on the screen.
POINT MousePoint(LPARAM lParam);
POINT ScreenPoint(HWND window, POINT client);

}  // namespace vk
