// Plugs the livery, cockpit and pit crew sources into the item loads of the
// car set writer: GameFile items are read from the game, Generated items
// with an empty path are converted from their other form. Called once at
// start-up by every program, beside the other pages' installer.
#pragma once

namespace vk {

void InstallGraphicsSources();

}  // namespace vk
