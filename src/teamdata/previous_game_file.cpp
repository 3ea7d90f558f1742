// Reading the previous game's team files. Tolerance: an unknown header or a
// wrong checksum refuses the file; any single value that lies past the end
// of the data is skipped and leaves its field as it was.
#include "teamdata/previous_game_file.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "game/game_folder.h"
#include "platform/files.h"
#include "teamdata/team_data_files.h"
#include "platform/bytes.h"

namespace vk {

namespace {

// The old file holds 20 teams and 40 car numbers, more than the records take. Loops over teams
// stop at kTeamCount, but any offset that steps over a whole table must still count all 20
// entries.
constexpr int kOldTeamCount = 20;
constexpr int kOldNumberCount = 40;
constexpr int kNameBytes = 13;
constexpr int kDriverNameBytes = 24;
// Length of a block laid out as kLayout. Versions 170 and 180 keep further data directly behind
// it, at block + 2420.
constexpr std::uint64_t kBlockBytes = 2420;
constexpr std::uint64_t kVersion100Block = 650076;
constexpr std::uint64_t kVersion120LongBlock = 835068;

// Offsets in the data block of versions 120-180 and of version 100.
struct BlockLayout {
    // Offsets count from the start of the block, whose own position depends on the version and is
    // worked out in ReadPreviousGameTeamData.
    std::uint64_t teamNames, engineNames, racePower, qualPower, failure;
    std::uint64_t firstNumbers, secondNumbers;
    int numberBytes;  // 1 for 120-180, 2 for 100
    std::uint64_t firstSelected, secondSelected;  // 0: none (version 100)
    std::uint64_t driverNames, racePerformance, qualPerformance, ability;
};
// The widths explain the steps: 20 names of 13 bytes fill 260, so engine names start at 260 and
// race power at 520; 40 driver names of 24 bytes fill 960, which leads from 1180 to 2140.
constexpr BlockLayout kLayout = {0, 260, 520, 560, 600, 1060, 1080, 1, 1140, 1160, 1180, 2140, 2220, 2300};
// Same as kLayout up to the failure words at 600. Car numbers are two bytes wide here, so 20 of
// them take the 40 bytes from 800 to 840, and there are no selected flags.
constexpr BlockLayout kLayout100 = {0, 260, 520, 560, 600, 800, 840, 2, 0, 0, 880, 1840, 1920, 2000};

// Bounded access to the file's bytes.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    // The count is compared with what is left after the offset instead of being added to it, so no
    // sum can wrap around. With 100 bytes, offset 98 and count 2 pass, while offset 99 and count 2
    // fail.
    bool Has(std::uint64_t offset, std::uint64_t count) const {
        return offset <= size_ && count <= size_ - offset;
    }
    // When the data is too short, the getters return false and leave v alone, so a caller must
    // test the result or set a default first.
    bool Byte(std::uint64_t offset, std::uint8_t& v) const {
        if (!Has(offset, 1)) return false;
        v = data_[offset];
        return true;
    }
    bool Word(std::uint64_t offset, std::uint16_t& v) const {
        if (!Has(offset, 2)) return false;
        v = vk::Word(data_ + offset);
        return true;
    }
    bool Long(std::uint64_t offset, std::uint32_t& v) const {
        if (!Has(offset, 4)) return false;
        v = vk::Long(data_ + offset);
        return true;
    }
    // A name field of `capacity` bytes; its last byte becomes the terminator.
    void Text(std::uint64_t offset, char* field, int capacity) const {
        // A name that runs past the end is not copied in part; the field keeps its earlier text.
        if (!Has(offset, static_cast<std::uint64_t>(capacity))) return;
        std::memcpy(field, data_ + offset, static_cast<std::size_t>(capacity));
        field[capacity - 1] = 0;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// Ignores ASCII case and checks no length: the caller must make sure that both sides hold n bytes.
bool SameLetters(const std::uint8_t* bytes, const char* text, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char a = bytes[i], b = static_cast<unsigned char>(text[i]);
        if (a >= 'a' && a <= 'z') a = static_cast<unsigned char>(a - 32);
        if (b >= 'a' && b <= 'z') b = static_cast<unsigned char>(b - 32);
        if (a != b) return false;
    }
    return true;
}

// The trailer is the last four bytes, the sum word and then the rotation word, and the checksum
// covers what precedes it. The size test keeps size - 4 from wrapping below zero.
bool ChecksumMatches(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return false;
    GameChecksum c = GameFileChecksum(data, size - 4);
    const std::uint8_t* t = data + size - 4;
    return c.sum == vk::Word(t) && c.rotation == vk::Word(t + 2);
}

// The first driver in team order whose car number is `number`.
DriverRecord* DriverWithNumber(TeamRecord* teams, int number) {
    // Works on the car numbers already in the records, so these must be read before any table
    // ordered by number. If two drivers share a number, only the first one found receives the
    // values.
    for (int t = 0; t < kTeamCount; ++t)
        for (int d = 0; d < 2; ++d)
            if (teams[t].carNumber[d] == number) return &teams[t].driver[d];
    return nullptr;
}

// The names are ordered by car number, not by team: number 5 lies at at + 24 * 4 = at + 96. A
// driver whose number is outside 1-40 keeps the name he had.
void ReadDriverNames(const Bytes& b, std::uint64_t at, TeamRecord* teams) {
    for (int n = 1; n <= kOldNumberCount; ++n) {
        DriverRecord* driver = DriverWithNumber(teams, n);
        if (driver) b.Text(at + static_cast<std::uint64_t>(kDriverNameBytes) * (n - 1), driver->name, kDriverNameCapacity);
    }
}

void ReadTeamTexts(const Bytes& b, std::uint64_t teamsAt, std::uint64_t enginesAt, TeamRecord* teams) {
    for (int t = 0; t < kTeamCount; ++t) b.Text(teamsAt + kNameBytes * t, teams[t].teamName, kTeamNameCapacity);
    for (int t = 0; t < kTeamCount; ++t) b.Text(enginesAt + kNameBytes * t, teams[t].engineName, kEngineNameCapacity);
}

void ReadBlock(const Bytes& b, std::uint64_t block, const BlockLayout& l, TeamRecord* teams) {
    ReadTeamTexts(b, block + l.teamNames, block + l.engineNames, teams);
    std::uint16_t w = 0;
    for (int t = 0; t < kTeamCount; ++t)
        if (b.Word(block + l.racePower + 2 * t, w)) teams[t].racePower = static_cast<std::int16_t>(w);
    for (int t = 0; t < kTeamCount; ++t)
        if (b.Word(block + l.qualPower + 2 * t, w)) teams[t].qualPower = static_cast<std::int16_t>(w);
    // The word is read as unsigned; without the cap, 40000 would turn negative in the signed
    // field.
    for (int t = 0; t < kTeamCount; ++t)
        if (b.Word(block + l.failure + 2 * t, w)) teams[t].failureProbability = static_cast<std::int16_t>(w > 32767 ? 32767 : w);
    for (int d = 0; d < 2; ++d) {
        std::uint64_t at = block + (d == 0 ? l.firstNumbers : l.secondNumbers);
        for (int t = 0; t < kTeamCount; ++t) {
            std::uint8_t v = 0;
            if (l.numberBytes == 1 && b.Byte(at + t, v)) teams[t].carNumber[d] = v;
            if (l.numberBytes == 2 && b.Word(at + 2 * t, w)) teams[t].carNumber[d] = static_cast<std::int16_t>(w);
        }
    }
    // Offset 0 marks a layout without these flags, and the selected fields then stay as they were.
    if (l.firstSelected) {
        for (int d = 0; d < 2; ++d)
            for (int t = 0; t < kTeamCount; ++t) {
                std::uint8_t v = 0;
                if (b.Byte(block + (d == 0 ? l.firstSelected : l.secondSelected) + t, v)) teams[t].driver[d].selected = v;
            }
    }
    // The tables from here on are found through the car numbers stored above, so this call cannot
    // move ahead of that loop.
    ReadDriverNames(b, block + l.driverNames, teams);
    // Three more passes over the numbers: race, qualifying, ability. A value
    // for a number no driver carries is passed over.
    for (int n = 1; n <= kOldNumberCount; ++n)
        if (DriverRecord* r = DriverWithNumber(teams, n))
            if (b.Word(block + l.racePerformance + 2 * (n - 1), w))
                r->racePerformance = static_cast<std::int16_t>(OldPerformanceToNew(static_cast<std::int16_t>(w)));
    for (int n = 1; n <= kOldNumberCount; ++n)
        if (DriverRecord* r = DriverWithNumber(teams, n))
            if (b.Word(block + l.qualPerformance + 2 * (n - 1), w))
                r->qualPerformance = static_cast<std::int16_t>(OldPerformanceToNew(static_cast<std::int16_t>(w)));
    for (int n = 1; n <= kOldNumberCount; ++n)
        if (DriverRecord* r = DriverWithNumber(teams, n))
            if (b.Word(block + l.ability + 2 * (n - 1), w)) {
                // The old format has a single ability value per driver, which fills both the
                // qualifying and the race range.
                std::int16_t range = static_cast<std::int16_t>(OldAbilityToRange(static_cast<std::int16_t>(w)));
                r->qualAbilityRange = range;
                r->raceAbilityRange = range;
            }
}

}  // namespace

int PreviousGameFileVersion(const std::uint8_t* data, std::size_t size) {
    // The version word sits in bytes 7 and 8, hence at least 9 bytes. An unknown version behind
    // these letters gives 0 at once.
    if (size >= 9 && SameLetters(data, "MORVANE", 7)) {
        int word = vk::Word(data + 7);
        return word == 160 || word == 170 || word == 180 ? word : 0;
    }
    if (size >= 4 && SameLetters(data, "120", 3) && data[3] == 0) return 120;
    if (size >= 4 && SameLetters(data, "set", 3) && data[3] == 0) return 100;
    return 0;
}

// Nothing is written to teams before header and checksum have passed. After that the result is
// true even when single values were skipped.
bool ReadPreviousGameTeamData(const std::uint8_t* data, std::size_t size, TeamRecord* teams) {
    int version = PreviousGameFileVersion(data, size);
    if (version == 0 || !ChecksumMatches(data, size)) return false;
    Bytes b(data, size);
    std::uint8_t byte4 = 0, byte5 = 0, byte9 = 0, v = 0;
    b.Byte(4, byte4);
    b.Byte(5, byte5);
    b.Byte(9, byte9);
    std::uint32_t p = 0;
    std::uint64_t block = 0;
    // Set when car number 1 in the file is to become 0 in the records; the place of this mark
    // differs from version to version.
    bool flag = false;
    switch (version) {
        case 100:
            block = kVersion100Block;
            // Zero sets the flag here, whereas in version 120 a nonzero byte does.
            flag = byte4 == 0;
            break;
        case 120:
            block = byte5 != 0 ? kVersion120LongBlock : kVersion100Block;
            flag = byte4 != 0;
            break;
        case 160:
            // The long at 85 leads to the flag byte, with the block right behind it: p = 1000 puts
            // the flag at 1000 and the block at 1001.
            b.Long(85, p);
            block = static_cast<std::uint64_t>(p) + 1;
            flag = b.Byte(p, v) && v != 0;
            break;
        default: {  // 170, 180
            // Here the long at 85 is the start of the block itself, without the extra byte of
            // version 160.
            b.Long(85, p);
            block = p;
            if (version == 180) {
                std::uint32_t q = 0;
                std::uint16_t w = 0;
                std::uint8_t byte89 = 0;
                // The long at 90 is again an offset, and the deciding word lies 316 bytes beyond
                // it. The chain stops at the first read that fails, which leaves the flag false.
                flag = b.Byte(89, byte89) && byte89 != 0 && b.Long(90, q) &&
                       b.Word(static_cast<std::uint64_t>(q) + 316, w) && w != 0;
            }
            break;
        }
    }
    ReadBlock(b, block, version == 100 ? kLayout100 : kLayout, teams);
    // A second set of names behind the block replaces those just read: team names, engine names
    // 260 bytes later, and driver names at ext + 520.
    if (version == 180 && byte9 >= 4) {
        std::uint64_t ext = block + kBlockBytes;
        ReadTeamTexts(b, ext, ext + kOldTeamCount * kNameBytes, teams);
        ReadDriverNames(b, ext + 2 * kOldTeamCount * kNameBytes, teams);
    }
    if (version == 170) flag = b.Byte(block + kBlockBytes, v) && v != 0;
    // This has to come last. The tables by number start at 1, so a driver already changed to 0
    // would miss his name and values.
    if (flag)
        for (int t = 0; t < kTeamCount; ++t)
            for (int d = 0; d < 2; ++d)
                if (teams[t].carNumber[d] == 1) teams[t].carNumber[d] = 0;
    return true;
}

bool ReadPreviousGameTeamFile(const std::string& path, TeamRecord* teams) {
    std::int64_t size = FileSize(path);
    // A negative size counts as failure, and the upper bound also limits the buffer allocated
    // below.
    if (size < 0 || size > kPreviousGameFileMaxSize) return false;
    std::FILE* f = OpenFile(path, "rb");
    if (!f) return false;
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
    // A short read refuses the file. An empty file passes this test but then fails the header
    // check.
    bool ok = std::fread(data.data(), 1, data.size(), f) == data.size();
    std::fclose(f);
    return ok && ReadPreviousGameTeamData(data.data(), data.size(), teams);
}

}  // namespace vk
