// The configuration dialog for the game folder, and starting the game.
#pragma once

#include <windows.h>

#include <string>

namespace vk {

struct GameInstall;

// Modal over `owner`; true when a folder was accepted (the game and the
// settings file then hold it).
bool ConfigurationDialog(HWND owner, const GameInstall& game, const std::string& settingsFile);
// Starts the game's executable in the game folder; true on success.
bool LaunchGame(const GameInstall& game);

}  // namespace vk
