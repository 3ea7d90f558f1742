// The Teams page window (dialog 1013), bound to its tab in window_tables.cpp.
#pragma once

#include <windows.h>

namespace vk {

INT_PTR TeamsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vk
