// The car set information editor and viewer (modal dialogs).
#pragma once

#include <windows.h>

namespace vk {

struct CarSet;

// Automatic: a click anywhere closes the viewer (after Open); Menu: it does not.
enum class InfoViewerMode { Automatic, Menu };

void EditInfoText(HWND owner, CarSet& carSet);
void ShowInfoText(HWND owner, const CarSet& carSet, InfoViewerMode mode);

}  // namespace vk
