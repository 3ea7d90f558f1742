// The car set information editor and viewer (modal dialogs).
#pragma once

#include <windows.h>

namespace vk {

// Automatic: a click anywhere closes the viewer (after Open); Menu: it does not.
enum class InfoViewerMode { Automatic, Menu };

// False when the dialog could not be created (the caller reports it).
bool EditInfoText(HWND owner);
bool ShowInfoText(HWND owner, InfoViewerMode mode);

}  // namespace vk
