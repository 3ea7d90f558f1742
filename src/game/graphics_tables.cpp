// Reading and patching the per-team tables of the graphics pages.
#include "game/graphics_tables.h"

#include "game/game_file.h"
#include "game/team_tables.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Moves number positions, pit crew colours and pit box order between the car set and fixed offsets
// in the game executable. The recognised version picks the offset and the team number picks the
// block, so both are checked before they index anything. Reads fill local buffers first and touch
// the live records once the whole read has succeeded. Writes go through a GameFile update, so an
// early return drops the working copy and Finish puts all changes in place together.
bool ValidTeam(int team) { return team >= 0 && team < kTeamCount; }

// Clamps before narrowing to 16 bits: with a max of 256, -5 becomes 0 and 65546 becomes 256.
// Narrowed first, 65546 would turn into 10 and look valid.
std::int16_t Limit(std::int32_t value, int max) {
    return static_cast<std::int16_t>(value < 0 ? 0 : value > max ? max : value);
}

}  // namespace

int ReadNumberPositions(CarSet& carSet, const GameInstall& game, int team) {
    if (game.exeVersion < 0 || !ValidTeam(team)) return str::FailedToReadGameFiles;
    // Staging starts as a copy of the live set because the whole of it is copied back at the end;
    // without this, older staged values could overwrite the other teams.
    CopyLiveToStaging(carSet);
    GameFile file;
    std::uint8_t dest[kNumberDestBytes], source[kNumberSourceBytes];
    // For version 1 and team 3 the blocks start at 1583184 + 72 = 1583256 and 1582128 + 288 =
    // 1582416. The 11 source blocks end exactly where the destinations begin, so a team number of
    // 11 would read destinations as sources.
    if (!file.OpenForReading(ExePath(game)) ||
        !file.ReadAt(kNumberDestOffset[game.exeVersion] + kNumberDestBytes * team, dest, sizeof dest) ||
        !file.ReadAt(kNumberSourceOffset[game.exeVersion] + kNumberSourceBytes * team, source, sizeof source))
        return str::FailedToReadGameFiles;
    TeamRecord& staged = carSet.stagingTeams()[team];
    for (int view = 0; view < 3; ++view) {
        staged.numberDest[view][0] = Limit(static_cast<std::int32_t>(Long(dest + 8 * view)), kNumberXMax);
        staged.numberDest[view][1] = Limit(static_cast<std::int32_t>(Long(dest + 8 * view + 4)), kNumberYMax);
    }
    for (int car = 0; car < 2; ++car)
        for (int view = 0; view < 3; ++view)
            for (int k = 0; k < 4; ++k) {
                // The index counts 32-bit values, 12 per car and 4 per view. Car 1, view 2, k 3
                // gives 4 * 23 = 92, the last value of the 96-byte block.
                std::int32_t v = static_cast<std::int32_t>(Long(source + 4 * (12 * car + 4 * view + k)));
                // Even k is X or W and odd k is Y or H, which selects the limit.
                staged.numberSource[car][view][k] = Limit(v, k % 2 == 0 ? kNumberXMax : kNumberYMax);
            }
    CopyStagingToLive(carSet);
    return 0;
}

int WriteNumberPositions(const CarSet& carSet, const GameInstall& game, int team) {
    if (game.exeVersion < 0 || !ValidTeam(team)) return str::FailedToPatchGameFiles;
    const TeamRecord& record = carSet.teams[team];
    std::uint8_t dest[kNumberDestBytes], source[kNumberSourceBytes];
    // Uses the same layout as ReadNumberPositions, so both must change together. The cast through
    // int32 keeps the sign when a 16-bit value is widened.
    for (int view = 0; view < 3; ++view)
        for (int k = 0; k < 2; ++k)
            PutLong(dest + 8 * view + 4 * k, static_cast<std::uint32_t>(static_cast<std::int32_t>(record.numberDest[view][k])));
    for (int car = 0; car < 2; ++car)
        for (int view = 0; view < 3; ++view)
            for (int k = 0; k < 4; ++k)
                PutLong(source + 4 * (12 * car + 4 * view + k),
                        static_cast<std::uint32_t>(static_cast<std::int32_t>(record.numberSource[car][view][k])));
    GameFile file;
    std::int64_t destAt = kNumberDestOffset[game.exeVersion] + kNumberDestBytes * team;
    std::int64_t sourceAt = kNumberSourceOffset[game.exeVersion] + kNumberSourceBytes * team;
    // Both ranges are checked before the first write, and Finish runs after both writes succeed,
    // so the executable never receives one table without the other.
    if (!file.OpenForUpdate(ExePath(game)) || !file.Holds(destAt, sizeof dest) || !file.Holds(sourceAt, sizeof source) ||
        !file.WriteAt(destAt, dest, sizeof dest) || !file.WriteAt(sourceAt, source, sizeof source) || !file.Finish())
        return str::FailedToPatchGameFiles;
    return 0;
}

int ReadPitCrewColours(CarSet& carSet, const GameInstall& game, int team) {
    if (game.exeVersion < 0 || !ValidTeam(team)) return str::FailedToReadGameFiles;
    GameFile file;
    std::uint8_t raw[kPitCrewColourCount];
    if (!file.OpenForReading(ExePath(game)) ||
        !file.ReadAt(kExeTables[game.exeVersion].pitCrewColours + kPitCrewColourCount * team, raw, sizeof raw))
        return str::FailedToReadGameFiles;
    // Decoding straight into the live record is fine here because the read has already succeeded.
    DecodePitCrewColoursRaw(raw, carSet.teams[team].pitCrewColours);
    return 0;
}

int WritePitCrewColours(const CarSet& carSet, const GameInstall& game, int team) {
    if (game.exeVersion < 0 || !ValidTeam(team)) return str::FailedToPatchGameFiles;
    GameFile file;
    // The block start is the team number times kPitCrewColourCount, one byte per colour, as in
    // ReadPitCrewColours.
    if (!file.OpenForUpdate(ExePath(game)) ||
        !file.WriteAt(kExeTables[game.exeVersion].pitCrewColours + kPitCrewColourCount * team,
                      carSet.teams[team].pitCrewColours, kPitCrewColourCount) ||
        !file.Finish())
        return str::FailedToPatchGameFiles;
    return 0;
}

int ReadPitBoxOrder(CarSet& carSet, const GameInstall& game) {
    if (game.exeVersion < 0) return str::FailedToReadGameFiles;
    GameFile file;
    std::uint8_t table[kTeamCount];
    if (!file.OpenForReading(ExePath(game)) || !file.ReadAt(kExeTables[game.exeVersion].pitBoxes, table, sizeof table))
        return str::FailedToReadGameFiles;
    // The table is decoded as a whole into a local array, then handed out by team number.
    std::int16_t positions[kTeamCount];
    DecodePitBoxTable(table, positions);
    for (int t = 0; t < kTeamCount; ++t) carSet.teams[t].pitBoxPosition = positions[t];
    return 0;
}

int WritePitBoxOrder(const CarSet& carSet, const GameInstall& game) {
    if (game.exeVersion < 0) return str::FailedToPatchGameFiles;
    GameFile file;
    std::int64_t at = kExeTables[game.exeVersion].pitBoxes;
    // Confirms that the whole table fits before WritePitBoxes starts on the working copy.
    if (!file.OpenForUpdate(ExePath(game)) || !file.Holds(at, kTeamCount)) return str::FailedToPatchGameFiles;
    if (!WritePitBoxes(file, at, carSet.teams)) return str::FailedToPatchGameFiles;
    // A successful write still sits in the copy; this call makes it take effect.
    return file.Finish() ? 0 : str::FailedToPatchGameFiles;
}

}  // namespace vk
