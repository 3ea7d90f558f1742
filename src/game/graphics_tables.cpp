// Reading and patching the per-team tables of the graphics pages.
#include "game/graphics_tables.h"

#include "game/game_file.h"
#include "game/team_tables.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Moves the per-team tables of number positions, pit crew colours and pit box order between the
// game's executable and a CarSet. The executable's version code picks the table offsets, so
// negative codes are turned away before it serves as an index. Readers take the raw bytes in full
// before they change the live records. Writers work on an update that only Finish puts in place,
// so an early return leaves the executable as it was. The result is kNoMessage or the id of a
// failure message.
bool ValidTeam(int team) { return team >= 0 && team < kTeamCount; }

// Values from the file are 32 bits wide and may be anything; clamping to 0..max comes before the
// cast, which could otherwise change them.
std::int16_t Limit(std::int32_t value, int max) {
    return static_cast<std::int16_t>(value < 0 ? 0 : value > max ? max : value);
}

}  // namespace

MessageId ReadNumberPositions(CarSet& carSet, const GameInstall& game, int team) {
    if (game.exeVersion < 0 || !ValidTeam(team)) return MessageId(str::FailedToReadGameFiles);
    // Staging starts as a copy of the live set because the whole of it is copied back at the end;
    // without this the other teams would get stale values. A failed read returns before that, with
    // the live set untouched.
    CopyLiveToStaging(carSet);
    GameFile file;
    std::uint8_t dest[kNumberDestBytes], source[kNumberSourceBytes];
    if (!file.OpenForReading(ExePath(game)) ||
        !file.ReadAt(kNumberDestOffset[game.exeVersion] + kNumberDestBytes * team, dest, sizeof dest) ||
        !file.ReadAt(kNumberSourceOffset[game.exeVersion] + kNumberSourceBytes * team, source, sizeof source))
        return MessageId(str::FailedToReadGameFiles);
    TeamRecord& staged = carSet.stagingTeams()[team];
    for (int view = 0; view < 3; ++view) {
        // A view takes 8 bytes, x and then y, so view 2 lies at bytes 16 and 20.
        staged.numberDest[view][0] = Limit(static_cast<std::int32_t>(Long(dest + 8 * view)), kNumberXMax);
        staged.numberDest[view][1] = Limit(static_cast<std::int32_t>(Long(dest + 8 * view + 4)), kNumberYMax);
    }
    for (int car = 0; car < 2; ++car)
        for (int view = 0; view < 3; ++view)
            for (int k = 0; k < 4; ++k) {
                // The values are ordered by car, view and field, 12 to a car: car 1, view 2, field
                // 3 is value 12 + 8 + 3 = 23, at byte 92.
                std::int32_t v = static_cast<std::int32_t>(Long(source + 4 * (12 * car + 4 * view + k)));
                // Even fields are horizontal, the x and the width, and odd ones vertical, the y
                // and the height, so each gets the limit of its axis.
                staged.numberSource[car][view][k] = Limit(v, k % 2 == 0 ? kNumberXMax : kNumberYMax);
            }
    CopyStagingToLive(carSet);
    return kNoMessage;
}

MessageId WriteNumberPositions(const CarSet& carSet, const GameInstall& game, int team) {
    if (game.exeVersion < 0 || !ValidTeam(team)) return MessageId(str::FailedToPatchGameFiles);
    const TeamRecord& record = carSet.teams[team];
    std::uint8_t dest[kNumberDestBytes], source[kNumberSourceBytes];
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
    // Both ranges are checked before the first write, and one Finish commits the two tables
    // together.
    if (!file.OpenForUpdate(ExePath(game)) || !file.Holds(destAt, sizeof dest) || !file.Holds(sourceAt, sizeof source) ||
        !file.WriteAt(destAt, dest, sizeof dest) || !file.WriteAt(sourceAt, source, sizeof source) || !file.Finish())
        return MessageId(str::FailedToPatchGameFiles);
    return kNoMessage;
}

MessageId ReadPitCrewColours(CarSet& carSet, const GameInstall& game, int team) {
    if (game.exeVersion < 0 || !ValidTeam(team)) return MessageId(str::FailedToReadGameFiles);
    GameFile file;
    std::uint8_t raw[kPitCrewColourCount];
    if (!file.OpenForReading(ExePath(game)) ||
        !file.ReadAt(kExeTables[game.exeVersion].pitCrewColours + kPitCrewColourCount * team, raw, sizeof raw))
        return MessageId(str::FailedToReadGameFiles);
    // Decodes straight into the live record, without staging, which is fine here because the read
    // has already succeeded.
    DecodePitCrewColoursRaw(raw, carSet.teams[team].pitCrewColours);
    return kNoMessage;
}

MessageId WritePitCrewColours(const CarSet& carSet, const GameInstall& game, int team) {
    if (game.exeVersion < 0 || !ValidTeam(team)) return MessageId(str::FailedToPatchGameFiles);
    GameFile file;
    // The colours go out exactly as the record holds them, one byte each, with no counterpart to
    // the decoding done on reading.
    if (!file.OpenForUpdate(ExePath(game)) ||
        !file.WriteAt(kExeTables[game.exeVersion].pitCrewColours + kPitCrewColourCount * team,
                      carSet.teams[team].pitCrewColours, kPitCrewColourCount) ||
        !file.Finish())
        return MessageId(str::FailedToPatchGameFiles);
    return kNoMessage;
}

MessageId ReadPitBoxOrder(CarSet& carSet, const GameInstall& game) {
    if (game.exeVersion < 0) return MessageId(str::FailedToReadGameFiles);
    GameFile file;
    std::uint8_t table[kTeamCount];
    if (!file.OpenForReading(ExePath(game)) || !file.ReadAt(kExeTables[game.exeVersion].pitBoxes, table, sizeof table))
        return MessageId(str::FailedToReadGameFiles);
    // The table is decoded as a whole into a local array first, then spread over the team records.
    std::int16_t positions[kTeamCount];
    DecodePitBoxTable(table, positions);
    for (int t = 0; t < kTeamCount; ++t) carSet.teams[t].pitBoxPosition = positions[t];
    return kNoMessage;
}

MessageId WritePitBoxOrder(const CarSet& carSet, const GameInstall& game) {
    if (game.exeVersion < 0) return MessageId(str::FailedToPatchGameFiles);
    GameFile file;
    std::int64_t at = kExeTables[game.exeVersion].pitBoxes;
    if (!file.OpenForUpdate(ExePath(game)) || !file.Holds(at, kTeamCount))
        return MessageId(str::FailedToPatchGameFiles);
    // A failure here returns without Finish, so closing the file drops whatever part of the table
    // was already changed.
    if (!WritePitBoxes(file, at, carSet.teams)) return MessageId(str::FailedToPatchGameFiles);
    return file.Finish() ? kNoMessage : MessageId(str::FailedToPatchGameFiles);
}

}  // namespace vk
