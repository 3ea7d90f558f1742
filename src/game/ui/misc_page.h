// The Miscellaneous page (dialog 1029): its page procedure, bound to its
// tab in the shell's window table.
#pragma once

#include <windows.h>

namespace vk {

INT_PTR MiscPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vk
