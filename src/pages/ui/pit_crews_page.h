// The Pit Crews tab's page procedure, bound to its tab in the shell's table.
#pragma once

#include <windows.h>

namespace vk {

INT_PTR PitCrewsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vk
