// The executable tables that the graphics pages exchange one team (or the
// whole pit lane) at a time: the car number positions of the liveries, the
// pit crew colours and the pit box order.
#pragma once

#include <cstdint>

#include "carset/carset.h"
#include "game/game_folder.h"
#include "platform/message_id.h"

namespace vk {

// Number destinations: 3 views x (X, Y) as 32-bit values, 24 bytes per team.
constexpr std::int64_t kNumberDestOffset[2] = {1578192, 1583184};
// Number sources: 2 cars x 3 views x (X, Y, W, H) as 32-bit values, 96 bytes per team.
constexpr std::int64_t kNumberSourceOffset[2] = {1577136, 1582128};
constexpr int kNumberDestBytes = 24;
constexpr int kNumberSourceBytes = 96;
constexpr int kNumberXMax = 256;  // X and W
constexpr int kNumberYMax = 128;  // Y and H

// Each returns no message, or the one the page shows: "Failed to read data
// from Rivora 3 files!" for a failed read (the team records are unchanged),
// "Failed to patch Rivora 3 files!" for a failed patch. `team` is 0-10.
MessageId ReadNumberPositions(CarSet& carSet, const GameInstall& game, int team);
MessageId WriteNumberPositions(const CarSet& carSet, const GameInstall& game, int team);

MessageId ReadPitCrewColours(CarSet& carSet, const GameInstall& game, int team);
MessageId WritePitCrewColours(const CarSet& carSet, const GameInstall& game, int team);

// The positions of all 11 teams; the page compares them with the old ones.
MessageId ReadPitBoxOrder(CarSet& carSet, const GameInstall& game);
MessageId WritePitBoxOrder(const CarSet& carSet, const GameInstall& game);

}  // namespace vk
