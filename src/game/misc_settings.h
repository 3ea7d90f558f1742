// The game settings of the miscellaneous page: player car power and the
// championship points in the executable, the opposition spread in the
// saved state and the levels label in every language file.
#pragma once

#include <cstdint>

#include "carset/carset.h"
#include "game/game_folder.h"

namespace vk {

constexpr std::int64_t kPlayerCarPowerOffset[2][2] = {{224359, 224809}, {229150, 229600}};  // by version: first, second
constexpr std::int64_t kPointsOffset[2] = {7582806, 7588330};
constexpr std::int64_t kOppositionSpreadOffset[2] = {5792, 5988};
constexpr std::uint8_t kPointsMax = 127;

// Each pair returns 0 or the message id its caller shows (1061 on reading,
// 1062 on patching). A failed import leaves `misc` as it was.
int ImportPlayerCarPower(MiscSettings& misc, const GameInstall& game);
int ExportPlayerCarPower(const MiscSettings& misc, const GameInstall& game);
// Never fails: a missing or unreadable file gives the spread 1 and the
// program's default name of that language.
void ImportOppositionSpread(MiscSettings& misc, const GameInstall& game);
// Writes the spread (when the saved state is usable) and the eight names,
// all or nothing: 0; 61120 when the game has no language folder (known
// before anything is written); 1062 when the spread or a name could not be
// written. A language file that is missing or has no text 260 is left
// alone (language_files.h).
int ExportOppositionSpread(const MiscSettings& misc, const GameInstall& game);
int ImportPoints(MiscSettings& misc, const GameInstall& game);
int ExportPoints(const MiscSettings& misc, const GameInstall& game);

// The three groups together, for the import and export dialogs. Reading
// replaces `misc` only when the player car power and the points were read;
// writing writes all three or nothing.
int ReadMiscSettings(MiscSettings& misc, const GameInstall& game);
int WriteMiscSettings(const MiscSettings& misc, const GameInstall& game);

// Language `language`'s template (strings 300-307) filled with `name`.
void FormatLevelsText(char destination[kLevelsTextCapacity], int language, const char* name);

}  // namespace vk
