// The three modal tool dialogs of the Tools menu. Each returns false when
// its window could not be created.
#pragma once

#include <windows.h>

namespace vk {

bool ShowDamageEditor(HWND owner);  // dialog 1038
bool ShowAidsEditor(HWND owner);    // dialog 1019
bool ShowCameraEditor(HWND owner);  // dialog 1025

}  // namespace vk
