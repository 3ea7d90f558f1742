// The team data tables of the game: names, numbers, power, reliability,
// driver values, tyres, pit crew colours and pit box order in the
// executable, and the copy of some of them in the saved championship state.
#pragma once

#include <cstdint>

#include "carset/carset.h"
#include "game/game_file.h"
#include "game/game_folder.h"
#include "platform/message_id.h"

namespace vk {

// `TeamTables` mask bits. 0x0040 has no meaning.
constexpr int kTableDriverNames = 0x0001;
constexpr int kTableTeamNames = 0x0002;
constexpr int kTableEngineNames = 0x0004;
constexpr int kTableCarNumbers = 0x0008;
constexpr int kTableSelectedDrivers = 0x0010;
constexpr int kTableEnginePower = 0x0020;
constexpr int kTableDriverPerformance = 0x0080;
constexpr int kTableAbilityRange = 0x0100;
constexpr int kTableFailureProbability = 0x0200;
constexpr int kTableTyreTypes = 0x0400;
constexpr int kTablePitCrewColours = 0x0800;
constexpr int kTablePitBoxPositions = 0x1000;
constexpr int kTablesTeamsPage = 0x07FF;  // the teams page's Import and Export
constexpr int kTablesAll = 0x1FFF;

// Offsets by version, executable and saved state.
struct ExeTableOffsets {
    std::int64_t driverNames, teamNames, engineNames, carNumbers, selectedDrivers;
    std::int64_t qualPower, racePower, driverPerformance, abilityRange, failureProbability;
    std::int64_t tyreTypes, pitCrewColours, pitBoxes;
};
struct SaveTableOffsets {
    std::int64_t driverNames, teamNames, engineNames, carNumbers, selectedDrivers, tyreTypes;
};
extern const ExeTableOffsets kExeTables[2];
extern const SaveTableOffsets kSaveTables[2];

// Sizes of the tables.
constexpr int kDriverCount = 22;
constexpr int kDriverNamesBytes = kDriverCount * kDriverNameCapacity;  // 528
constexpr int kTeamTextBytes = kTeamCount * kTeamNameCapacity;         // 143
constexpr int kPitCrewColoursBytes = kTeamCount * kPitCrewColourCount;  // 176

// Encodings between the files and the TeamRecord.
constexpr int kEnginePowerBias = 32817;
constexpr int kEnginePowerMax = 1598;
constexpr std::uint32_t kTyreWord[2] = {0x03350334, 0x03370336};

int DecodeEnginePower(std::uint16_t word);  // 0-1598
std::uint16_t EncodeEnginePower(int power);
std::uint8_t DecodeCarNumber(std::uint8_t byte);  // values of 99 or more become 99
std::uint8_t EncodeSelected(int team, int driver, int selected);
int DecodeTyreType(std::uint32_t value);

// The 16 colour bytes of one team as the team tables read them: every byte
// limited to 1-192, and the five code bytes that stand for byte 4's or
// byte 10's colour replaced by that (limited) byte.
void DecodePitCrewColours(const std::uint8_t raw[kPitCrewColourCount], std::uint8_t out[kPitCrewColourCount]);
// As the pit crew page reads them: the code bytes take byte 4's or byte
// 10's raw value, before limiting.
void DecodePitCrewColoursRaw(const std::uint8_t raw[kPitCrewColourCount], std::uint8_t out[kPitCrewColourCount]);
std::uint8_t LimitPitCrewColour(std::uint8_t value);

// The pit box table: one byte per box in pit lane order holding the team
// number 1-11. An invalid table (a value outside 1-11 or a repeat) reads as
// 1, 2, ..., 11. positions[t] becomes the box of team t.
void DecodePitBoxTable(const std::uint8_t table[kTeamCount], std::int16_t positions[kTeamCount]);

// Reads the selected tables into the live team records, one file at a time
// through the staging records (a file that fails leaves the records as
// they were before it), and refreshes game.saveVersion. No message, or
// "Failed to read data from Rivora 3 files!".
MessageId ReadTeamTables(CarSet& carSet, GameInstall& game, int mask);
// Writes each team's number (1-11) into the pit box table at `offset`; a
// team whose position lies outside the pit lane is left out.
bool WritePitBoxes(GameFile& file, std::int64_t offset, const TeamRecord* teams);
// Patches the selected tables into the saved state (then its checksum) and
// the executable; refreshes game.saveVersion. No message, or "Failed to
// patch Rivora 3 files!".
MessageId WriteTeamTables(const CarSet& carSet, GameInstall& game, int mask);

}  // namespace vk
