// File > Save Report...: the car set's report written where the user
// chooses and shown in the browser.
#pragma once

#include <windows.h>

#include "carset/carset.h"

namespace vk {

// Asks for the report page's name (its pictures go beside it), writes the
// report and opens the page with the system's program for web pages.
void SaveReportCommand(HWND owner, const CarSet& carSet);

}  // namespace vk
