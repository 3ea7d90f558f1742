// Tool tips on the terse controls of a dialog (Win32 side); which control
// says what is decided in shellrules/tool_tips. The dialog base attaches
// them to every dialog it makes from a template.
#pragma once

#include <windows.h>

namespace vk {

// Gives the controls of `dialog` (made from template `templateId`) their
// tips. The tip window belongs to the dialog and goes with it.
void AttachControlTips(HWND dialog, int templateId);

}  // namespace vk
