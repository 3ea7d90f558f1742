// Plugs every graphics page's sources into the item loads of the car set
// writer: GameFile items are read from the game, Generated items with an
// empty path are converted from their other form. Called once at start-up by
// every program.
#pragma once

namespace vk {

void InstallGraphicsSources();

}  // namespace vk
