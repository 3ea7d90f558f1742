// The dialog procedures of the Cars, Cockpits and Pit Boxes pages, bound to
// their tabs in src/shell/window_tables.cpp.
#pragma once

#include <windows.h>

namespace vk {

INT_PTR CarsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CockpitsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR PitBoxesPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vk
