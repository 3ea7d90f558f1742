// The executable tables that the graphics pages exchange one team (or the
// whole pit lane) at a time: the car number positions of the liveries, the
// pit crew colours and the pit box order.
#pragma once

#include <cstdint>

#include "carset/carset.h"
#include "game/game_folder.h"

namespace vk {

// Number destinations: 3 views x (X, Y) as 32-bit values, 24 bytes per team.
constexpr std::int64_t kNumberDestOffset[2] = {1578192, 1583184};
// Number sources: 2 cars x 3 views x (X, Y, W, H) as 32-bit values, 96 bytes per team.
constexpr std::int64_t kNumberSourceOffset[2] = {1577136, 1582128};
constexpr int kNumberDestBytes = 24;
constexpr int kNumberSourceBytes = 96;
constexpr int kNumberXMax = 256;  // X and W
constexpr int kNumberYMax = 128;  // Y and H

// Each returns 0 or the message id the page shows: 1061 for a failed read
// (the team records are unchanged), 1062 for a failed patch. `team` is 0-10.
int ReadNumberPositions(CarSet& carSet, const GameInstall& game, int team);
int WriteNumberPositions(const CarSet& carSet, const GameInstall& game, int team);

int ReadPitCrewColours(CarSet& carSet, const GameInstall& game, int team);
int WritePitCrewColours(const CarSet& carSet, const GameInstall& game, int team);

// The positions of all 11 teams; the page compares them with the old ones.
int ReadPitBoxOrder(CarSet& carSet, const GameInstall& game);
int WritePitBoxOrder(const CarSet& carSet, const GameInstall& game);

}  // namespace vk
