// The game's shared pit crew files (name indices 100-110) and their one-time
// upgrade, which the program runs at start-up and the Pit Crews page before
// it reads its templates.
#pragma once

#include <cstdint>

namespace vk {

// Each file's page height and image count.
struct PitCrewSharedFile {
    int height;
    int count;
};
constexpr int kPitCrewSharedCount = 11;
constexpr int kPitCrewSharedJam = 100;
constexpr int kPitCrewCodeMapBase = 19000;
extern const PitCrewSharedFile kPitCrewSharedFiles[kPitCrewSharedCount];
// The pixel rules for a pixel and its code.
std::uint8_t UpgradePitCrewPixel(std::uint8_t pixel, std::uint8_t code);
// A file needs upgrading when it exists without a valid checksum trailer.
bool PitCrewFileNeedsUpgrade(int file);
// Upgrades every file that needs it; true when none needed it or all went
// well. Deletes PITJACK.DAT and PITCOLOR.DAT after an upgrade.
bool UpgradePitCrewFiles();

}  // namespace vk
