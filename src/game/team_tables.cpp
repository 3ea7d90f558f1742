// Reading and patching the team data tables of the executable and the
// saved championship state.
#include "game/team_tables.h"

#include <cstring>

#include "game/game_file.h"
#include "platform/game_lock.h"
#include "velkora_strings.h"

namespace vk {

// Moves team and driver records between a CarSet and fixed tables in two files, the executable and
// the saved state. The offsets of a recognised version become a TablePlaces, and a mask of table
// bits selects what is moved. Reading takes the executable first and the saved state second, so
// where both hold a table the saved state wins; each file goes through the staging records and
// reaches the live ones only when it was read whole. Writing checks that a file holds the selected
// tables before patching it, and puts both files in place in one run.
const ExeTableOffsets kExeTables[2] = {
    {7578396, 7578924, 7579067, 7578198, 7578176, 1325712, 1325734, 1325756, 1325844, 1325932, 7578308,
     4308792, 7582832},
    {7583920, 7584448, 7584591, 7583722, 7583700, 1330496, 1330518, 1330540, 1330628, 1330716, 7583832,
     4313784, 7588356},
};

// Indexed by saveVersion, which is recognised separately from exeVersion. The saved state has only
// the six tables that SavePlaces copies.
const SaveTableOffsets kSaveTables[2] = {
    {87320, 87848, 87991, 87122, 87100, 87232},
    {87516, 88044, 88187, 87318, 87296, 87428},
};

namespace {

constexpr int kWordTableBytes = kTeamCount * 2;          // 22
constexpr int kDriverPairBytes = kDriverCount * 2 * 2;   // 88: (qualifying, race) per driver
constexpr int kTyreTableBytes = kTeamCount * 4;          // 44
constexpr std::uint16_t kWordCap = 32767;

// Words above 32767 are held there so that the cast to a signed 16-bit field cannot turn them
// negative: 40000 becomes 32767, not -25536.
std::uint16_t CapWord(std::uint16_t w) { return w > kWordCap ? kWordCap : w; }

// Drivers are numbered across the teams, two to a team: driver 7 is teams[3].driver[1].
DriverRecord& DriverAt(TeamRecord* teams, int d) { return teams[d / 2].driver[d % 2]; }
const DriverRecord& DriverAt(const TeamRecord* teams, int d) { return teams[d / 2].driver[d % 2]; }

// A text field of `capacity` bytes from the file: the last byte becomes the
// terminator whatever the file held.
void TakeText(char* field, const std::uint8_t* bytes, int capacity) {
    std::memcpy(field, bytes, static_cast<std::size_t>(capacity));
    field[capacity - 1] = 0;
}

// Where each table of a file lies; -1 for a table the file does not have.
struct TablePlaces {
    std::int64_t driverNames = -1, teamNames = -1, engineNames = -1, carNumbers = -1, selectedDrivers = -1;
    std::int64_t qualPower = -1, racePower = -1, driverPerformance = -1, abilityRange = -1;
    std::int64_t failureProbability = -1, tyreTypes = -1, pitCrewColours = -1, pitBoxes = -1;
};

TablePlaces ExePlaces(int version) {
    const ExeTableOffsets& o = kExeTables[version];
    TablePlaces p;
    p.driverNames = o.driverNames;
    p.teamNames = o.teamNames;
    p.engineNames = o.engineNames;
    p.carNumbers = o.carNumbers;
    p.selectedDrivers = o.selectedDrivers;
    p.qualPower = o.qualPower;
    p.racePower = o.racePower;
    p.driverPerformance = o.driverPerformance;
    p.abilityRange = o.abilityRange;
    p.failureProbability = o.failureProbability;
    p.tyreTypes = o.tyreTypes;
    p.pitCrewColours = o.pitCrewColours;
    p.pitBoxes = o.pitBoxes;
    return p;
}

// The seven places not set here stay at -1. A mask bit for one of those tables is then passed over
// for this file, which lets one mask serve both files.
TablePlaces SavePlaces(int version) {
    const SaveTableOffsets& o = kSaveTables[version];
    TablePlaces p;
    p.driverNames = o.driverNames;
    p.teamNames = o.teamNames;
    p.engineNames = o.engineNames;
    p.carNumbers = o.carNumbers;
    p.selectedDrivers = o.selectedDrivers;
    p.tyreTypes = o.tyreTypes;
    return p;
}

// One table: its mask bit, where it lies and how many bytes it takes.
struct TableSpan {
    int bit;
    std::int64_t offset;
    int bytes;
};

// Every selected table that the file has, so that a write can be refused
// before its first byte when the file is too short for any of them.
bool FileHoldsTables(const GameFile& file, const TablePlaces& p, int mask) {
    // Engine power is one bit but two tables, so it has two rows. A table added to the write
    // functions needs a row here as well, or a file too short for it would be noticed only after
    // earlier tables were written.
    const TableSpan spans[] = {
        {kTableDriverNames, p.driverNames, kDriverNamesBytes},
        {kTableTeamNames, p.teamNames, kTeamTextBytes},
        {kTableEngineNames, p.engineNames, kTeamTextBytes},
        {kTableCarNumbers, p.carNumbers, kDriverCount},
        {kTableSelectedDrivers, p.selectedDrivers, kDriverCount},
        {kTableEnginePower, p.qualPower, kWordTableBytes},
        {kTableEnginePower, p.racePower, kWordTableBytes},
        {kTableDriverPerformance, p.driverPerformance, kDriverPairBytes},
        {kTableAbilityRange, p.abilityRange, kDriverPairBytes},
        {kTableFailureProbability, p.failureProbability, kWordTableBytes},
        {kTableTyreTypes, p.tyreTypes, kTyreTableBytes},
        {kTablePitCrewColours, p.pitCrewColours, kPitCrewColoursBytes},
        {kTablePitBoxPositions, p.pitBoxes, kTeamCount},
    };
    for (const TableSpan& s : spans)
        if ((mask & s.bit) && s.offset >= 0 && !file.Holds(s.offset, s.bytes)) return false;
    return true;
}

bool Selected(int mask, int bit, std::int64_t offset) { return (mask & bit) && offset >= 0; }

// The tables of one file, in the reading order of the game's own tool.
bool ReadTables(GameFile& file, const TablePlaces& p, int mask, TeamRecord* teams) {
    // One buffer serves the tables in turn, so none may be larger than kDriverNamesBytes. The
    // records are filled as the tables arrive, and a false return leaves `teams` partly changed,
    // which is why ReadFileTables passes the staging records.
    std::uint8_t buffer[kDriverNamesBytes];
    if (Selected(mask, kTablePitBoxPositions, p.pitBoxes)) {
        if (!file.ReadAt(p.pitBoxes, buffer, kTeamCount)) return false;
        std::int16_t positions[kTeamCount];
        DecodePitBoxTable(buffer, positions);
        for (int t = 0; t < kTeamCount; ++t) teams[t].pitBoxPosition = positions[t];
    }
    if (Selected(mask, kTablePitCrewColours, p.pitCrewColours)) {
        if (!file.ReadAt(p.pitCrewColours, buffer, kPitCrewColoursBytes)) return false;
        for (int t = 0; t < kTeamCount; ++t)
            DecodePitCrewColours(buffer + kPitCrewColourCount * t, teams[t].pitCrewColours);
    }
    if (Selected(mask, kTableDriverPerformance, p.driverPerformance)) {
        if (!file.ReadAt(p.driverPerformance, buffer, kDriverPairBytes)) return false;
        // Each driver has four bytes, the qualifying word and then the race word, so driver 5
        // starts at byte 20.
        for (int d = 0; d < kDriverCount; ++d) {
            DriverAt(teams, d).qualPerformance = static_cast<std::int16_t>(CapWord(Word(buffer + 4 * d)));
            DriverAt(teams, d).racePerformance = static_cast<std::int16_t>(CapWord(Word(buffer + 4 * d + 2)));
        }
    }
    if (Selected(mask, kTableAbilityRange, p.abilityRange)) {
        if (!file.ReadAt(p.abilityRange, buffer, kDriverPairBytes)) return false;
        for (int d = 0; d < kDriverCount; ++d) {
            // Unlike the performance words these are not capped but taken as signed, so 0xFFFF
            // becomes -1.
            DriverAt(teams, d).qualAbilityRange = static_cast<std::int16_t>(Word(buffer + 4 * d));
            DriverAt(teams, d).raceAbilityRange = static_cast<std::int16_t>(Word(buffer + 4 * d + 2));
        }
    }
    if (Selected(mask, kTableCarNumbers, p.carNumbers)) {
        if (!file.ReadAt(p.carNumbers, buffer, kDriverCount)) return false;
        for (int d = 0; d < kDriverCount; ++d) teams[d / 2].carNumber[d % 2] = DecodeCarNumber(buffer[d]);
    }
    if (Selected(mask, kTableSelectedDrivers, p.selectedDrivers)) {
        if (!file.ReadAt(p.selectedDrivers, buffer, kDriverCount)) return false;
        // EncodeSelected stores 1 to 22, plus 128 for a selected driver, so selected bytes start
        // at 129 and 128 itself does not count.
        for (int d = 0; d < kDriverCount; ++d) DriverAt(teams, d).selected = buffer[d] > 128 ? 1 : 0;
    }
    if (Selected(mask, kTableDriverNames, p.driverNames)) {
        if (!file.ReadAt(p.driverNames, buffer, kDriverNamesBytes)) return false;
        for (int d = 0; d < kDriverCount; ++d)
            TakeText(DriverAt(teams, d).name, buffer + kDriverNameCapacity * d, kDriverNameCapacity);
    }
    // The saved state keeps its tyre table after the names; the executable
    // reads it before them. The order decides nothing but which read fails
    // first, so one place serves both.
    bool tyresLast = p.qualPower < 0;
    auto readTyres = [&]() {
        if (!Selected(mask, kTableTyreTypes, p.tyreTypes)) return true;
        if (!file.ReadAt(p.tyreTypes, buffer, kTyreTableBytes)) return false;
        for (int t = 0; t < kTeamCount; ++t) teams[t].tyreType = static_cast<std::int16_t>(DecodeTyreType(Long(buffer + 4 * t)));
        return true;
    };
    if (!tyresLast && !readTyres()) return false;
    if (Selected(mask, kTableTeamNames, p.teamNames)) {
        if (!file.ReadAt(p.teamNames, buffer, kTeamTextBytes)) return false;
        for (int t = 0; t < kTeamCount; ++t) TakeText(teams[t].teamName, buffer + kTeamNameCapacity * t, kTeamNameCapacity);
    }
    if (Selected(mask, kTableEngineNames, p.engineNames)) {
        if (!file.ReadAt(p.engineNames, buffer, kTeamTextBytes)) return false;
        for (int t = 0; t < kTeamCount; ++t)
            TakeText(teams[t].engineName, buffer + kEngineNameCapacity * t, kEngineNameCapacity);
    }
    // Only the qualifying offset is tested, so a file must have both power tables or neither.
    if (Selected(mask, kTableEnginePower, p.qualPower)) {
        if (!file.ReadAt(p.qualPower, buffer, kWordTableBytes)) return false;
        for (int t = 0; t < kTeamCount; ++t) teams[t].qualPower = static_cast<std::int16_t>(DecodeEnginePower(Word(buffer + 2 * t)));
        if (!file.ReadAt(p.racePower, buffer, kWordTableBytes)) return false;
        for (int t = 0; t < kTeamCount; ++t) teams[t].racePower = static_cast<std::int16_t>(DecodeEnginePower(Word(buffer + 2 * t)));
    }
    if (Selected(mask, kTableFailureProbability, p.failureProbability)) {
        if (!file.ReadAt(p.failureProbability, buffer, kWordTableBytes)) return false;
        for (int t = 0; t < kTeamCount; ++t)
            teams[t].failureProbability = static_cast<std::int16_t>(CapWord(Word(buffer + 2 * t)));
    }
    if (tyresLast && !readTyres()) return false;
    return true;
}

// Reads one file into the staging records and commits them when it was
// read whole.
bool ReadFileTables(CarSet& carSet, const std::string& path, const TablePlaces& places, int mask) {
    // Staging starts as a copy of the live records, so tables that are not selected, or that this
    // file lacks, come back unchanged when staging is committed. After a failure the half-filled
    // staging records are left behind, and the next call overwrites them here.
    CopyLiveToStaging(carSet);
    GameFile file;
    if (!file.OpenForReading(path)) return false;
    if (!ReadTables(file, places, mask, carSet.stagingTeams())) return false;
    file.Close();
    CopyStagingToLive(carSet);
    return true;
}

// Engine names are packed with the team name capacity too, so both fields must have the same size.
bool WriteTexts(GameFile& file, std::int64_t offset, const TeamRecord* teams, bool engine) {
    std::uint8_t buffer[kTeamTextBytes];
    for (int t = 0; t < kTeamCount; ++t)
        std::memcpy(buffer + kTeamNameCapacity * t, engine ? teams[t].engineName : teams[t].teamName, kTeamNameCapacity);
    return file.WriteAt(offset, buffer, kTeamTextBytes);
}

bool WriteTyres(GameFile& file, std::int64_t offset, const TeamRecord* teams) {
    std::uint8_t buffer[kTyreTableBytes];
    // A type other than 1 is written as the word of type 0, so an unexpected value cannot index
    // outside kTyreWord.
    for (int t = 0; t < kTeamCount; ++t) PutLong(buffer + 4 * t, kTyreWord[teams[t].tyreType == 1 ? 1 : 0]);
    return file.WriteAt(offset, buffer, kTyreTableBytes);
}

bool WriteCarNumbers(GameFile& file, std::int64_t offset, const TeamRecord* teams) {
    std::uint8_t buffer[kDriverCount];
    for (int d = 0; d < kDriverCount; ++d) buffer[d] = static_cast<std::uint8_t>(teams[d / 2].carNumber[d % 2]);
    return file.WriteAt(offset, buffer, kDriverCount);
}

bool WriteSelected(GameFile& file, std::int64_t offset, const TeamRecord* teams) {
    std::uint8_t buffer[kDriverCount];
    for (int d = 0; d < kDriverCount; ++d) buffer[d] = EncodeSelected(d / 2, d % 2, DriverAt(teams, d).selected);
    return file.WriteAt(offset, buffer, kDriverCount);
}

bool WriteDriverNames(GameFile& file, std::int64_t offset, const TeamRecord* teams) {
    std::uint8_t buffer[kDriverNamesBytes];
    for (int d = 0; d < kDriverCount; ++d)
        std::memcpy(buffer + kDriverNameCapacity * d, DriverAt(teams, d).name, kDriverNameCapacity);
    return file.WriteAt(offset, buffer, kDriverNamesBytes);
}

bool WritePowers(GameFile& file, std::int64_t offset, const TeamRecord* teams, bool race) {
    std::uint8_t buffer[kWordTableBytes];
    for (int t = 0; t < kTeamCount; ++t) PutWord(buffer + 2 * t, EncodeEnginePower(race ? teams[t].racePower : teams[t].qualPower));
    return file.WriteAt(offset, buffer, kWordTableBytes);
}

// Performance and ability range share the layout that ReadTables takes apart, a qualifying word
// and then a race word per driver; `ability` chooses the pair.
bool WriteDriverPairs(GameFile& file, std::int64_t offset, const TeamRecord* teams, bool ability) {
    std::uint8_t buffer[kDriverPairBytes];
    for (int d = 0; d < kDriverCount; ++d) {
        const DriverRecord& r = DriverAt(teams, d);
        PutWord(buffer + 4 * d, static_cast<std::uint16_t>(ability ? r.qualAbilityRange : r.qualPerformance));
        PutWord(buffer + 4 * d + 2, static_cast<std::uint16_t>(ability ? r.raceAbilityRange : r.racePerformance));
    }
    return file.WriteAt(offset, buffer, kDriverPairBytes);
}

// Offsets are not tested here because SavePlaces sets all six tables written. A selected table
// that the saved state lacks is passed over without an error. FileHoldsTables should have passed
// first, so that a short file is refused before any table is written.
bool WriteSaveTables(GameFile& file, const TablePlaces& p, int mask, const TeamRecord* teams) {
    if ((mask & kTableTeamNames) && !WriteTexts(file, p.teamNames, teams, false)) return false;
    if ((mask & kTableEngineNames) && !WriteTexts(file, p.engineNames, teams, true)) return false;
    if ((mask & kTableTyreTypes) && !WriteTyres(file, p.tyreTypes, teams)) return false;
    if ((mask & kTableCarNumbers) && !WriteCarNumbers(file, p.carNumbers, teams)) return false;
    if ((mask & kTableSelectedDrivers) && !WriteSelected(file, p.selectedDrivers, teams)) return false;
    if ((mask & kTableDriverNames) && !WriteDriverNames(file, p.driverNames, teams)) return false;
    return true;
}

// ExePlaces sets all 13 places, so the mask alone decides what is written. The first failed write
// stops the rest, and WriteTeamTables then returns without committing.
bool WriteExeTables(GameFile& file, const TablePlaces& p, int mask, const TeamRecord* teams) {
    if ((mask & kTableTeamNames) && !WriteTexts(file, p.teamNames, teams, false)) return false;
    if ((mask & kTableEngineNames) && !WriteTexts(file, p.engineNames, teams, true)) return false;
    if ((mask & kTablePitBoxPositions) && !WritePitBoxes(file, p.pitBoxes, teams)) return false;
    if (mask & kTablePitCrewColours) {
        std::uint8_t buffer[kPitCrewColoursBytes];
        for (int t = 0; t < kTeamCount; ++t)
            std::memcpy(buffer + kPitCrewColourCount * t, teams[t].pitCrewColours, kPitCrewColourCount);
        if (!file.WriteAt(p.pitCrewColours, buffer, kPitCrewColoursBytes)) return false;
    }
    if ((mask & kTableCarNumbers) && !WriteCarNumbers(file, p.carNumbers, teams)) return false;
    if ((mask & kTableSelectedDrivers) && !WriteSelected(file, p.selectedDrivers, teams)) return false;
    if ((mask & kTableDriverNames) && !WriteDriverNames(file, p.driverNames, teams)) return false;
    if (mask & kTableEnginePower) {
        if (!WritePowers(file, p.qualPower, teams, false) || !WritePowers(file, p.racePower, teams, true)) return false;
    }
    if (mask & kTableFailureProbability) {
        std::uint8_t buffer[kWordTableBytes];
        for (int t = 0; t < kTeamCount; ++t) PutWord(buffer + 2 * t, static_cast<std::uint16_t>(teams[t].failureProbability));
        if (!file.WriteAt(p.failureProbability, buffer, kWordTableBytes)) return false;
    }
    if ((mask & kTableTyreTypes) && !WriteTyres(file, p.tyreTypes, teams)) return false;
    if ((mask & kTableDriverPerformance) && !WriteDriverPairs(file, p.driverPerformance, teams, false)) return false;
    if ((mask & kTableAbilityRange) && !WriteDriverPairs(file, p.abilityRange, teams, true)) return false;
    return true;
}

}  // namespace

// The table runs by pit box and holds team numbers from 1, while the records run by team and hold
// positions from 0: team index 4 at position 2 puts a 5 at offset + 2. If two teams share a
// position, the later one's number stays, and a box that no team claims keeps its old byte.
bool WritePitBoxes(GameFile& file, std::int64_t offset, const TeamRecord* teams) {
    for (int t = 0; t < kTeamCount; ++t) {
        // A position outside the pit lane would land in whatever follows
        // the table; such a team is left out.
        int position = teams[t].pitBoxPosition;
        if (position < 0 || position >= kTeamCount) continue;
        if (!file.WriteByteAt(offset + position, static_cast<std::uint8_t>(t + 1))) return false;
    }
    return true;
}

// Words below the bias are raised to it first, so the subtraction gives 0 rather than a negative
// power, and results above kEnginePowerMax are cut to it. EncodeEnginePower adds the bias back
// without any limit, so its input must already be in range.
int DecodeEnginePower(std::uint16_t word) {
    int w = word < kEnginePowerBias ? kEnginePowerBias : word;
    int power = w - kEnginePowerBias;
    return power > kEnginePowerMax ? kEnginePowerMax : power;
}

std::uint16_t EncodeEnginePower(int power) { return static_cast<std::uint16_t>(power + kEnginePowerBias); }

std::uint8_t DecodeCarNumber(std::uint8_t byte) { return byte >= 99 ? 99 : byte; }

// The low part is the driver's place in the whole table counted from 1, and 128 is the selection:
// team 3, driver 1 gives 3 * 2 + 1 + 1 = 8, or 136 when selected. ReadTables takes back only the
// selection, since the place follows from where the byte lies.
std::uint8_t EncodeSelected(int team, int driver, int selected) {
    return static_cast<std::uint8_t>(team * 2 + driver + 1 + (selected ? 128 : 0));
}

// Only an exact match with the second word is type 1; every other value is type 0.
int DecodeTyreType(std::uint32_t value) { return value == kTyreWord[1] ? 1 : 0; }

// Keeps a colour within 1 to 192: 0 becomes 1 and 224 becomes 192.
std::uint8_t LimitPitCrewColour(std::uint8_t value) {
    if (value == 0) return 1;
    return value >= 192 ? 192 : value;
}

namespace {

// Byte 11, 12, 13 and 15 holding their code stand for byte 4's colour,
// byte 14 holding 224 for byte 10's.
struct ColourCode {
    int index;
    std::uint8_t code;
    int source;
};
// The sources 4 and 10 are not themselves replaced by a code, so the order of the rows makes no
// difference.
constexpr ColourCode kColourCodes[] = {{11, 160, 4}, {12, 176, 4}, {13, 208, 4}, {14, 224, 10}, {15, 240, 4}};

// Codes are compared with the raw bytes, because the limit would turn 208, 224 and 240 all into
// 192. With byte 4 at 200 and byte 11 at 160, byte 11 becomes 192, or 200 when `codesTakeRaw` is
// set. A byte that does not hold its code is limited like the others.
void DecodeColours(const std::uint8_t raw[kPitCrewColourCount], std::uint8_t out[kPitCrewColourCount], bool codesTakeRaw) {
    std::uint8_t limited[kPitCrewColourCount];
    for (int i = 0; i < kPitCrewColourCount; ++i) limited[i] = LimitPitCrewColour(raw[i]);
    for (int i = 0; i < kPitCrewColourCount; ++i) out[i] = limited[i];
    for (const ColourCode& c : kColourCodes)
        if (raw[c.index] == c.code) out[c.index] = codesTakeRaw ? raw[c.source] : limited[c.source];
}

}  // namespace

void DecodePitCrewColours(const std::uint8_t raw[kPitCrewColourCount], std::uint8_t out[kPitCrewColourCount]) {
    DecodeColours(raw, out, false);
}

// A colour taken through a code is not limited here, so a result can be 0 or above 192.
void DecodePitCrewColoursRaw(const std::uint8_t raw[kPitCrewColourCount], std::uint8_t out[kPitCrewColourCount]) {
    DecodeColours(raw, out, true);
}

// Turns team numbers listed by box into boxes listed by team. A table starting 2, 1, 3 gives team
// index 1 position 0, team index 0 position 1 and team index 2 position 2. A table with a number
// out of range or used twice is dropped whole, and each team then gets its own index as its
// position.
void DecodePitBoxTable(const std::uint8_t table[kTeamCount], std::int16_t positions[kTeamCount]) {
    std::uint8_t order[kTeamCount];
    bool seen[kTeamCount + 1] = {};
    bool valid = true;
    for (int k = 0; k < kTeamCount && valid; ++k) {
        // The range tests come first because they keep table[k] within `seen`, which has one slot
        // more than there are teams so that numbers from 1 index it directly.
        if (table[k] < 1 || table[k] > kTeamCount || seen[table[k]]) valid = false;
        else seen[table[k]] = true;
    }
    for (int k = 0; k < kTeamCount; ++k) order[k] = valid ? table[k] : static_cast<std::uint8_t>(k + 1);
    // `order` names each team exactly once, either checked above or filled in sequence, so every
    // entry of `positions` is set.
    for (int k = 0; k < kTeamCount; ++k) positions[order[k] - 1] = static_cast<std::int16_t>(k);
}

// Each file is committed by itself, so when the saved state fails, the values from the executable
// stay in the live records. An unrecognised executable is skipped, and an unrecognised saved state
// ends the call without a message; a recognised file that cannot be read is a failure.
// `game.saveVersion` is refreshed on the way.
MessageId ReadTeamTables(CarSet& carSet, GameInstall& game, int mask) {
    if (game.exeVersion >= 0 &&
        !ReadFileTables(carSet, ExePath(game), ExePlaces(game.exeVersion), mask))
        return MessageId(str::FailedToReadGameFiles);
    game.saveVersion = RecogniseSaveFile(game.folder);
    if (game.saveVersion < 0) return kNoMessage;
    if (!ReadFileTables(carSet, SaveFilePath(game), SavePlaces(game.saveVersion), mask))
        return MessageId(str::FailedToReadGameFiles);
    return kNoMessage;
}

MessageId WriteTeamTables(const CarSet& carSet, GameInstall& game, int mask) {
    GameFolderLock lock(game.folder);
    if (!lock.ok()) return MessageId(str::GameFolderBusy);
    const TeamRecord* teams = carSet.teams;
    GameFileRun run;  // both files or neither
    // The version decides the offsets, so it is determined again under the lock rather than taken
    // from an earlier look at the file.
    game.saveVersion = RecogniseSaveFile(game.folder);
    if (game.saveVersion >= 0) {
        std::string path = SaveFilePath(game);
        GameFile file;
        TablePlaces places = SavePlaces(game.saveVersion);
        if (!file.OpenForUpdate(path) || !FileHoldsTables(file, places, mask))
            return MessageId(str::FailedToPatchGameFiles);
        // The tables and the checksum that covers them reach the disk in one
        // replace: the game never finds the file with a wrong checksum.
        if (!WriteSaveTables(file, places, mask, teams) || !file.UpdateChecksum() || !file.Finish())
            return MessageId(str::FailedToPatchGameFiles);
    }
    if (game.exeVersion >= 0) {
        GameFile file;
        TablePlaces places = ExePlaces(game.exeVersion);
        if (!file.OpenForUpdate(ExePath(game)) || !FileHoldsTables(file, places, mask))
            return MessageId(str::FailedToPatchGameFiles);
        if (!WriteExeTables(file, places, mask, teams) || !file.Finish()) return MessageId(str::FailedToPatchGameFiles);
    }
    return run.Commit() ? kNoMessage : MessageId(str::FailedToPatchGameFiles);
}

}  // namespace vk
