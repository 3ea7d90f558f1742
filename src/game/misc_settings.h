// The game settings of the miscellaneous page: player car power and the
// championship points in the executable, the opposition spread in the
// saved state and the levels label in every language file.
#pragma once

#include <cstdint>

#include "carset/carset.h"
#include "game/game_folder.h"
#include "platform/message_id.h"

namespace vk {

constexpr std::int64_t kPlayerCarPowerOffset[2][2] = {{224359, 224809}, {229150, 229600}};  // by version: first, second
constexpr std::int64_t kPointsOffset[2] = {7582806, 7588330};
constexpr std::int64_t kOppositionSpreadOffset[2] = {5792, 5988};
constexpr std::uint8_t kPointsMax = 127;

// Each pair returns no message, or the one its caller shows ("Failed to read
// data from Rivora 3 files!" on reading, "Failed to patch Rivora 3 files!"
// on patching, GameFolderBusy while another program holds the game folder).
// A failed import leaves `misc` as it was.
MessageId ImportPlayerCarPower(MiscSettings& misc, const GameInstall& game);
MessageId ExportPlayerCarPower(const MiscSettings& misc, const GameInstall& game);
// Never fails: a missing or unreadable file gives the spread 1 and the
// program's default name of that language.
void ImportOppositionSpread(MiscSettings& misc, const GameInstall& game);
// Writes the spread (when the saved state is usable) and the eight names,
// all or nothing: no message; LanguageFolderMissing when the game has no
// language folder (known before anything is written); "Failed to patch
// Rivora 3 files!" when the spread or a name could not be written. A language file that is missing or has no text 260 is left
// alone (language_files.h).
MessageId ExportOppositionSpread(const MiscSettings& misc, const GameInstall& game);
MessageId ImportPoints(MiscSettings& misc, const GameInstall& game);
MessageId ExportPoints(const MiscSettings& misc, const GameInstall& game);

// The three groups together, for the import and export dialogs. Reading
// replaces `misc` only when the player car power and the points were read;
// writing writes all three or nothing.
MessageId ReadMiscSettings(MiscSettings& misc, const GameInstall& game);
MessageId WriteMiscSettings(const MiscSettings& misc, const GameInstall& game);

// Language `language`'s template (strings 300-307) filled with `name`.
void FormatLevelsText(char destination[kLevelsTextCapacity], int language, const char* name);

}  // namespace vk
