// The configuration dialog for the game folder, and starting the game.
#pragma once

#include <windows.h>

namespace vk {

// Modal over `owner`; false only when the dialog could not be created.
bool ConfigurationDialog(HWND owner);
// Starts the game's executable in the game folder; true on success.
bool LaunchGame();

}  // namespace vk
