// The three modal tool editors of the Tools menu, over the game's executable.
#pragma once

#include <windows.h>

namespace vk {

struct GameInstall;

void ShowDamageEditor(HWND owner, const GameInstall& game);  // dialog 1038
void ShowAidsEditor(HWND owner, const GameInstall& game);    // dialog 1019
void ShowCameraEditor(HWND owner, const GameInstall& game);  // dialog 1025

}  // namespace vk
