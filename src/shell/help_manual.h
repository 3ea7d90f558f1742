// Help > Velkora Help (F1): the manual beside the program, in the browser.
#pragma once

#include <windows.h>

namespace vk {

// Opens "velkora.html" beside the program with the system's program for web
// pages; says so when the file is missing or cannot be shown.
void OpenManual(HWND owner);

}  // namespace vk
