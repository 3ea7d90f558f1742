// The car set file: header and section table, the team data and text
// sections, the checksum trailer, Open (read into a scratch copy, committed
// only when everything was read) and Save (through a temporary file).
//
// Tolerance of the reader: every read is bounded by the file; a section that
// runs past the end of the file ends Open with "File is corrupt!". A counted
// string longer than its field fills the field and the rest of the string is
// skipped, so the fields after it are read from where the writer put them.
// Values that other parts use to pick a record or a control are brought into
// range: a tyre type above 1 reads as 0, an opposition spread above 2 as 1, a
// car number above 99 as 99, and pit box positions that are not the eleven
// slots 0-10 once each become the team indices.
#include "carset/carset_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "carset/history.h"
#include "carset/image_sections.h"
#include "carset/item_sources.h"
#include "imaging/image.h"
#include "imaging/stream.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/progress.h"
#include "platform/whole_file.h"
#include "velkora_strings.h"
#include "platform/bytes.h"

namespace vk {

namespace {

// Seven characters without a terminator, so it is compared by size with memcmp and not as a
// string.
constexpr char kMagic[7] = {'V', 'e', 'l', 'k', 'o', 'r', 'a'};
// Bytes 0-6 hold the magic, 7-8 the version, 9 the sub-version; the section table entries lie
// further on in the same block.
constexpr int kHeaderSize = 200;
constexpr int kTrailerSize = 8;
constexpr std::int64_t kChecksumSpan = 32768;
// Byte offsets of table entries in the header, not indices. An entry is five bytes, a presence
// flag and a 32-bit file offset, so this one occupies bytes 20-24.
constexpr int kEntryTeamData = 20;
constexpr int kEntryInfoText = 45;
constexpr int kNumberValues = 30;  // 6 destination values, 2 × 12 source values
// The two sheets take 85544 + 253480 = 339024 bytes; the scratch area behind them is neither read
// into nor replaced by Open.
constexpr std::size_t kHelmetSheetsSize = kHelmetScratchOffset;  // both sheets, no scratch

// Number places of the game's own liveries, for the upgrade of version-100
// files: destination X, Y for Left, Front, Right; then source X, Y, W, H of
// the first car for Left, Front, Right; then those of the second car.
const std::int16_t kNumberPlaces[kTeamCount][kNumberValues] = {
    {165, 108, 94, 49, 77, 108, 4, 82, 13, 16, 59, 0, 15, 10, 237, 84, 13, 16, 5, 100, 13, 16, 192, 97, 15, 10, 237, 101, 13, 16},
    {227, 67, 151, 48, 18, 68, 4, 84, 12, 15, 59, 0, 13, 10, 240, 83, 11, 14, 5, 101, 12, 15, 192, 97, 13, 10, 240, 100, 11, 14},
    {243, 64, 143, 50, 3, 65, 7, 84, 10, 8, 59, 0, 12, 8, 239, 84, 9, 14, 7, 98, 10, 8, 192, 97, 12, 8, 239, 99, 9, 14},
    {171, 108, 126, 48, 73, 109, 6, 85, 10, 12, 59, 0, 13, 9, 237, 84, 13, 16, 5, 99, 10, 13, 192, 97, 13, 9, 237, 107, 13, 16},
    {238, 83, 114, 48, 3, 83, 5, 83, 16, 12, 59, 0, 12, 13, 235, 85, 16, 13, 4, 98, 16, 12, 192, 97, 12, 13, 235, 100, 16, 13},
    {237, 82, 118, 45, 3, 83, 5, 83, 16, 13, 59, 0, 10, 14, 234, 84, 19, 13, 5, 97, 16, 13, 192, 97, 10, 14, 234, 98, 19, 13},
    {236, 76, 115, 46, 5, 75, 6, 84, 15, 11, 59, 0, 12, 13, 235, 84, 15, 12, 6, 98, 15, 11, 192, 97, 12, 13, 235, 98, 15, 12},
    {229, 76, 122, 47, 2, 77, 0, 80, 23, 17, 59, 0, 15, 13, 231, 83, 24, 17, 0, 100, 23, 16, 192, 97, 15, 13, 231, 101, 24, 17},
    {241, 81, 109, 48, 3, 81, 7, 83, 12, 14, 59, 0, 14, 11, 237, 85, 12, 13, 7, 98, 12, 14, 192, 97, 14, 11, 237, 99, 12, 13},
    {46, 39, 137, 47, 197, 37, 5, 84, 15, 10, 59, 0, 9, 12, 238, 84, 14, 11, 6, 97, 15, 10, 192, 97, 9, 12, 237, 98, 14, 11},
    {235, 82, 144, 46, 4, 81, 5, 84, 16, 11, 59, 0, 11, 13, 235, 84, 16, 12, 5, 97, 16, 11, 192, 97, 11, 13, 235, 97, 16, 12},
};

// The 30 number values of a team in file order.
std::int16_t* NumberValue(TeamRecord& team, int i) {
    // Values 0-5 are the destinations, the rest the sources. For example, 17 becomes 11 after the
    // subtraction and selects car 0, view 2, H; 18 becomes 12 and selects car 1, view 0, X.
    if (i < 6) return &team.numberDest[i / 2][i % 2];
    i -= 6;
    return &team.numberSource[i / 12][(i % 12) / 4][i % 4];
}
// The cast only lets the lookup above be shared; the value is returned as a copy, so the const
// record is not changed.
std::int16_t NumberValue(const TeamRecord& team, int i) {
    return *NumberValue(const_cast<TeamRecord&>(team), i);
}

void ClearNumberPlaces(TeamRecord& team) {
    std::memset(team.numberDest, 0, sizeof team.numberDest);
    std::memset(team.numberSource, 0, sizeof team.numberSource);
}

// Characters of a fixed field before its terminator, at most `max`.
std::size_t FieldLength(const char* field, std::size_t max) {
    // Stops at `max` even when no terminator is found, so a caller passing capacity - 1 never
    // reads beyond the field.
    std::size_t n = 0;
    while (n < max && field[n] != 0) ++n;
    return n;
}

// One form with an image is enough. The answer decides whether the number places are stored in the
// file, and whether they are kept when an old file is upgraded.
bool HasLivery(const TeamRecord& team) {
    return team.liverySource[0] != ImageSource::None || team.liverySource[1] != ImageSource::None;
}

// ---- writing ---------------------------------------------------------------

class ByteBuilder {
public:
    // Only a reference is held, so the vector must outlive the builder; bytes already in it stay
    // in front.
    explicit ByteBuilder(std::vector<std::uint8_t>& out) : out_(out) {}
    void U8(int v) { out_.push_back(static_cast<std::uint8_t>(v)); }
    // Low byte first. A negative value keeps its bit pattern: -1 is written as FF FF, and the
    // reader's cast to 16 bits gives -1 again.
    void I16(int v) {
        U8(v & 0xFF);
        U8((v >> 8) & 0xFF);
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<int>((v >> (8 * i)) & 0xFF));
    }
    // A counted string of the field's text; the field always holds its terminator.
    void Counted(const char* field, int capacity) {
        // The length goes into a single byte, so this suits fields of at most 256 bytes; the
        // largest one written here has 32.
        std::size_t n = FieldLength(field, static_cast<std::size_t>(capacity - 1));
        U8(static_cast<int>(n));
        out_.insert(out_.end(), field, field + n);
    }

private:
    std::vector<std::uint8_t>& out_;
};

// The section has no field tags, so the order and width of every write must match ReadTeamData
// exactly. Values are grouped by field across all teams, not team by team. Changing one function
// without the other shifts everything that follows.
void BuildTeamData(const CarSet& carSet, std::vector<std::uint8_t>& bytes) {
    ByteBuilder b(bytes);
    const TeamRecord* teams = carSet.teams;
    for (int t = 0; t < kTeamCount; ++t) {
        b.Counted(teams[t].teamName, kTeamNameCapacity);
        b.Counted(teams[t].engineName, kEngineNameCapacity);
    }
    for (int t = 0; t < kTeamCount; ++t) {
        b.I16(teams[t].qualPower);
        b.I16(teams[t].racePower);
    }
    for (int t = 0; t < kTeamCount; ++t) b.I16(teams[t].failureProbability);
    // The record field has 16 bits but only the low byte is stored, so values must stay within
    // 0-255. The same holds for the car numbers, the selected flags, the pit box positions and the
    // two settings at the end.
    for (int t = 0; t < kTeamCount; ++t) b.U8(teams[t].tyreType);
    for (int t = 0; t < kTeamCount; ++t)
        for (const DriverRecord& d : teams[t].driver) b.Counted(d.name, kDriverNameCapacity);
    for (int t = 0; t < kTeamCount; ++t)
        for (int car = 0; car < 2; ++car) b.U8(teams[t].carNumber[car]);
    for (int t = 0; t < kTeamCount; ++t)
        for (const DriverRecord& d : teams[t].driver) b.U8(d.selected);
    for (int t = 0; t < kTeamCount; ++t)
        for (const DriverRecord& d : teams[t].driver) {
            b.I16(d.qualPerformance);
            b.I16(d.racePerformance);
        }
    for (int t = 0; t < kTeamCount; ++t)
        for (const DriverRecord& d : teams[t].driver) {
            b.I16(d.qualAbilityRange);
            b.I16(d.raceAbilityRange);
        }
    for (int t = 0; t < kTeamCount; ++t)
        for (std::uint8_t c : teams[t].pitCrewColours) b.U8(c);
    for (int t = 0; t < kTeamCount; ++t) b.U8(teams[t].pitBoxPosition);
    for (const TyreRecord& tyre : carSet.tyres) b.Counted(tyre.tyreName, kTyreNameCapacity);
    for (int t = 0; t < kTeamCount; ++t) {
        // The flag byte tells the reader whether 60 bytes of number places follow; a team without
        // a livery takes just the one byte.
        const bool livery = HasLivery(teams[t]);
        b.U8(livery ? 1 : 0);
        if (livery)
            for (int i = 0; i < kNumberValues; ++i) b.I16(NumberValue(teams[t], i));
    }
    const MiscSettings& misc = carSet.misc;
    for (std::uint8_t p : misc.points) b.U8(p);
    for (int i = 0; i < 5; ++i) b.Counted(misc.levelsText[i], kLevelsTextCapacity);
    b.U8(misc.oppositionSpread);
    b.U8(misc.playerCarPower);
    // The last three texts come after the two settings because files of a sub-version below 3 end
    // before them; the part in front is laid out alike in both.
    for (int i = 5; i < kLevelsTextCount; ++i) b.Counted(misc.levelsText[i], kLevelsTextCapacity);
}

// The seek also makes the write legal after a read on the same stream, which the C library
// requires to be separated by a positioning call.
bool WriteAt(std::FILE* file, long offset, const void* data, std::size_t size) {
    return std::fseek(file, offset, SEEK_SET) == 0 && std::fwrite(data, 1, size, file) == size;
}

// Besides reporting the length, this leaves the stream at the end, and callers rely on that for
// their next write. A length over 32 bits fails, since a table entry has only four bytes for an
// offset.
bool EndOfFile(std::FILE* file, std::uint32_t& end) {
    if (std::fseek(file, 0, SEEK_END) != 0) return false;
    long at = std::ftell(file);
    if (at < 0 || static_cast<unsigned long>(at) > 0xFFFFFFFFul) return false;
    end = static_cast<std::uint32_t>(at);
    return true;
}

// Appends a section at the end of the file and points the table entry at it.
bool AppendSection(std::FILE* file, int entry, const std::vector<std::uint8_t>& bytes) {
    std::uint32_t end;
    if (!EndOfFile(file, end)) return false;
    // The flag, then the offset with its low byte first: a section starting at byte 200 gives 01
    // C8 00 00 00.
    std::uint8_t e[5] = {1, static_cast<std::uint8_t>(end), static_cast<std::uint8_t>(end >> 8),
                         static_cast<std::uint8_t>(end >> 16), static_cast<std::uint8_t>(end >> 24)};
    // The entry lies inside the header, so writing it does not move the end of the file. The
    // second EndOfFile call brings the stream back there; without it the section would overwrite
    // the bytes after the entry.
    if (!WriteAt(file, entry, e, sizeof e) || !EndOfFile(file, end)) return false;
    return WriteInPieces(file, bytes.data(), bytes.size()) == bytes.size();
}

// WriteCarSetBody walks this list, so an image section missing from it would not be saved.
const ImageSection kWritingOrder[kImageSectionCount] = {
    ImageSection::Liveries, ImageSection::Helmets,  ImageSection::Wheels,   ImageSection::Treads,
    ImageSection::Cockpits, ImageSection::PitCrews, ImageSection::PitBoxes, ImageSection::Artwork,
};

// The header goes out first with an empty table, because section offsets are known only as the
// sections are appended and each entry is then filled in place. The file ends with a zeroed
// trailer that WriteTrailer replaces.
bool WriteCarSetBody(std::FILE* file, const CarSet& carSet, ProgressRun& progress) {
    // A zero flag in a table entry means that the section is absent, so entries that are not
    // filled in later need no further care.
    std::uint8_t header[kHeaderSize] = {};
    std::memcpy(header, kMagic, sizeof kMagic);
    header[7] = kCarSetVersion & 0xFF;
    header[8] = kCarSetVersion >> 8;
    header[9] = kCarSetSubVersion;
    if (std::fwrite(header, 1, sizeof header, file) != sizeof header) return false;

    for (ImageSection section : kWritingOrder)
        if (!WriteImageSection(file, carSet, section, progress)) return false;

    std::vector<std::uint8_t> teamData;
    BuildTeamData(carSet, teamData);
    if (!AppendSection(file, kEntryTeamData, teamData)) return false;

    // Without a text the entry stays zero, and Open then leaves infoPresent at 0.
    if (carSet.info.infoPresent) {
        std::vector<std::uint8_t> text;
        ByteBuilder b(text);
        const std::size_t length = FieldLength(carSet.info.infoText, kInfoTextMax);
        // One lead byte, then a 32-bit length, because the text can be longer than the 255
        // characters a counted string allows. The reader skips the lead byte without testing it.
        b.U8(1);
        b.U32(static_cast<std::uint32_t>(length));
        text.insert(text.end(), carSet.info.infoText, carSet.info.infoText + length);
        if (!AppendSection(file, kEntryInfoText, text)) return false;
    }

    // Reserves the last eight bytes, so the file has its final length before the checksum is
    // computed over what precedes them.
    std::uint8_t trailer[kTrailerSize] = {};
    std::uint32_t end;
    // EndOfFile is called here for its seek; the length it returns is not needed.
    return EndOfFile(file, end) && std::fwrite(trailer, 1, sizeof trailer, file) == sizeof trailer;
}

// ---- checksum --------------------------------------------------------------

bool FileLength(std::FILE* file, std::int64_t& size) {
    if (std::fseek(file, 0, SEEK_END) != 0) return false;
    long at = std::ftell(file);
    if (at < 0) return false;
    size = at;
    return true;
}

// Adds to whatever the pair already holds, which lets ComputeTrailer run one pair over two ranges.
// Bytes are taken in pieces: a count of 10000 is read as 4096, 4096 and 1808. A short read fails
// the whole range.
bool AddRange(std::FILE* file, std::int64_t from, std::int64_t count, ChecksumPair& pair) {
    if (std::fseek(file, static_cast<long>(from), SEEK_SET) != 0) return false;
    std::uint8_t buffer[4096];
    while (count > 0) {
        std::size_t piece = static_cast<std::size_t>(std::min<std::int64_t>(count, sizeof buffer));
        if (std::fread(buffer, 1, piece, file) != piece) return false;
        for (std::size_t i = 0; i < piece; ++i) pair.Add(buffer[i]);
        count -= static_cast<std::int64_t>(piece);
    }
    return true;
}

// The four trailer values of a file of `size` bytes.
bool ComputeTrailer(std::FILE* file, std::int64_t size, std::uint16_t values[4]) {
    // This also guarantees callers that size - kTrailerSize is not negative when they seek to the
    // trailer.
    if (size < kTrailerSize) return false;
    // With a size of 100008 the tail range is bytes 67232-99999 and the head range 0-32767. With a
    // size of 1008, n is 1000 and both ranges cover the whole body. In a long file the middle is
    // not covered by the checksum.
    const std::int64_t n = std::min<std::int64_t>(size - kTrailerSize, kChecksumSpan);
    ChecksumPair pair;
    if (!AddRange(file, size - kTrailerSize - n, n, pair)) return false;
    values[0] = pair.sum;
    values[1] = pair.rotation;
    // The pair is not reset, so the last two values depend on the tail and then the head. Swapping
    // the two ranges would make every existing file fail the check.
    if (!AddRange(file, 0, n, pair)) return false;
    values[2] = pair.sum;
    values[3] = pair.rotation;
    return true;
}

// ---- reading ---------------------------------------------------------------

// Bounded reads over the file stream; the first short read makes ok() false
// and every later read yields zeros.
class SectionReader {
public:
    explicit SectionReader(InStream& in) : in_(in) {}
    int U8() {
        std::uint8_t b = 0;
        // Once ok_ is false the stream is no longer touched, so a caller can read a whole section
        // and test ok() once at the end.
        if (!ok_ || !in_.Byte(b)) { ok_ = false; return 0; }
        return b;
    }
    std::int16_t I16() {
        // Two separate statements fix the order of the reads; in one expression the compiler could
        // call U8 for the high byte first.
        int lo = U8();
        int hi = U8();
        return static_cast<std::int16_t>(lo | (hi << 8));
    }
    std::uint32_t U32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(U8()) << (8 * i);
        return v;
    }
    // After a short read the destination may be partly filled, so the caller must clear or discard
    // it.
    void Bytes(void* dst, std::size_t n) {
        if (!ok_ || in_.Read(dst, n) != n) ok_ = false;
    }
    // The field is cleared to its capacity first; a longer string is cut to
    // the field and its remaining characters are skipped.
    void Counted(char* field, int capacity) {
        std::memset(field, 0, static_cast<std::size_t>(capacity));
        int n = U8();
        // A stored length of 20 for a 13-byte team name keeps 12 characters and leaves 8 to skip
        // below.
        int keep = std::min(n, capacity - 1);
        Bytes(field, static_cast<std::size_t>(keep));
        // Drops a partly read text, so a failed field is empty and still terminated.
        if (!ok_) {
            std::memset(field, 0, static_cast<std::size_t>(capacity));
            return;
        }
        for (int i = keep; i < n; ++i) U8();
    }
    // A failed seek is remembered like a failed read, so callers here ignore the result and check
    // ok() after reading.
    bool Seek(std::uint32_t offset) {
        if (ok_ && !in_.Seek(offset)) ok_ = false;
        return ok_;
    }
    bool ok() const { return ok_; }

private:
    InStream& in_;
    bool ok_ = true;
};

// Everything that Open replaces, read here first.
struct OpenScratch {
    TeamRecord teams[kTeamCount];
    TyreRecord tyres[kTyreCount];
    PitBoxImage pitBoxes[2];
    MiscSettings misc;
    std::int16_t helmetPresent[2];
    CarSetInfoText info;
    std::uint8_t helmets[kHelmetSheetsSize];
};

// One position out of range or used twice discards all eleven: 0, 1, 1, 3 and so on becomes 0, 1,
// 2, 3. The range is tested before seen[p], as p comes from the file and would otherwise index
// outside the array.
void RepairPitBoxPositions(TeamRecord* teams) {
    bool seen[kTeamCount] = {};
    bool valid = true;
    for (int t = 0; t < kTeamCount; ++t) {
        int p = teams[t].pitBoxPosition;
        if (p < 0 || p >= kTeamCount || seen[p]) { valid = false; break; }
        seen[p] = true;
    }
    if (valid) return;
    for (int t = 0; t < kTeamCount; ++t) teams[t].pitBoxPosition = static_cast<std::int16_t>(t);
}

// Reads in the exact order of BuildTeamData. It does not stop at a failed read; the remaining
// fields then become zero or empty, and ReadCarSet rejects the scratch copy afterwards. Fields the
// file's version lacks are left as the scratch copy had them.
void ReadTeamData(SectionReader& r, int version, int subVersion, OpenScratch& s) {
    TeamRecord* teams = s.teams;
    for (int t = 0; t < kTeamCount; ++t) {
        r.Counted(teams[t].teamName, kTeamNameCapacity);
        r.Counted(teams[t].engineName, kEngineNameCapacity);
    }
    for (int t = 0; t < kTeamCount; ++t) {
        teams[t].qualPower = r.I16();
        teams[t].racePower = r.I16();
    }
    for (int t = 0; t < kTeamCount; ++t) teams[t].failureProbability = r.I16();
    for (int t = 0; t < kTeamCount; ++t) {
        int tyre = r.U8();
        teams[t].tyreType = static_cast<std::int16_t>(tyre < kTyreCount ? tyre : 0);
    }
    for (int t = 0; t < kTeamCount; ++t)
        for (DriverRecord& d : teams[t].driver) r.Counted(d.name, kDriverNameCapacity);
    for (int t = 0; t < kTeamCount; ++t)
        for (int car = 0; car < 2; ++car) teams[t].carNumber[car] = static_cast<std::int16_t>(std::min(r.U8(), 99));
    for (int t = 0; t < kTeamCount; ++t)
        for (DriverRecord& d : teams[t].driver) d.selected = static_cast<std::int16_t>(r.U8());
    for (int t = 0; t < kTeamCount; ++t)
        for (DriverRecord& d : teams[t].driver) {
            d.qualPerformance = r.I16();
            d.racePerformance = r.I16();
        }
    for (int t = 0; t < kTeamCount; ++t)
        for (DriverRecord& d : teams[t].driver) {
            d.qualAbilityRange = r.I16();
            d.raceAbilityRange = r.I16();
        }
    for (int t = 0; t < kTeamCount; ++t)
        for (std::uint8_t& c : teams[t].pitCrewColours) c = static_cast<std::uint8_t>(r.U8());
    for (int t = 0; t < kTeamCount; ++t) teams[t].pitBoxPosition = static_cast<std::int16_t>(r.U8());
    // Needs all eleven positions at once, so it cannot be done inside the loop that reads them.
    RepairPitBoxPositions(teams);
    for (TyreRecord& tyre : s.tyres) r.Counted(tyre.tyreName, kTyreNameCapacity);
    // Version 100 data ends here. Its number places and settings are supplied by
    // UpgradeVersion100.
    if (version < kCarSetVersion) return;

    for (int t = 0; t < kTeamCount; ++t) {
        // No number values follow a zero flag, so reading them anyway would consume the next
        // team's bytes.
        if (r.U8() == 0) {
            ClearNumberPlaces(teams[t]);
            continue;
        }
        for (int i = 0; i < kNumberValues; ++i) *NumberValue(teams[t], i) = r.I16();
    }
    MiscSettings& misc = s.misc;
    for (std::uint8_t& p : misc.points) p = static_cast<std::uint8_t>(r.U8());
    for (int i = 0; i < 5; ++i) r.Counted(misc.levelsText[i], kLevelsTextCapacity);
    int spread = r.U8();
    misc.oppositionSpread = static_cast<std::int16_t>(spread <= 2 ? spread : 1);
    misc.playerCarPower = static_cast<std::int16_t>(r.U8());
    // Below sub-version 3 the section ends before these texts, and reading on would take bytes
    // that belong to something else.
    if (subVersion >= 3)
        for (int i = 5; i < kLevelsTextCount; ++i) r.Counted(misc.levelsText[i], kLevelsTextCapacity);
}

// Gives every team its number places, liveried or not; which teams have a livery is known only
// when ProbeImages has looked at the chunks, and it clears the others.
void UpgradeVersion100(OpenScratch& s) {
    for (int t = 0; t < kTeamCount; ++t) {
        TeamRecord& team = s.teams[t];
        for (int i = 0; i < kNumberValues; ++i) *NumberValue(team, i) = kNumberPlaces[t][i];
        std::uint8_t* c = team.pitCrewColours;
        // Colours 11, 12, 13 and 15 follow colour 4, and 14 follows colour 10; neither of the two
        // sources is overwritten here.
        c[11] = c[12] = c[13] = c[15] = c[4];
        c[14] = c[10];
    }
    // Version 100 has no settings block, so the defaults replace the settings taken over from the
    // open document.
    ResetMiscSettings(s.misc);
}

// Keeps the difference between an image stored in its own right and one converted from the other
// form. Any other answer counts as no image.
ImageSource SourceFromProbe(int probe) {
    if (probe == kChunkGenerated) return ImageSource::Generated;
    if (probe == kChunkStored) return ImageSource::CarSetFile;
    return ImageSource::None;
}

// For wheels, treads and artwork, where a generated image is not told apart: every answer but
// absent counts as stored.
ImageSource StoredOrNone(int probe) { return probe != kChunkAbsent ? ImageSource::CarSetFile : ImageSource::None; }

// Sets the source of each graphic from its chunk. The null buffer and zero size ask for the state
// alone, so the pixels stay in the file; only the helmet sheets are loaded. Every path is emptied,
// because the scratch records began as copies of the open document and may still name its bitmaps.
void ProbeImages(InStream& in, int version, OpenScratch& s) {
    for (int t = 0; t < kTeamCount; ++t) {
        TeamRecord& team = s.teams[t];
        for (int form = 0; form < 2; ++form) {
            team.liverySource[form] = SourceFromProbe(ReadImageChunk(in, version, ImageSection::Liveries, t, form, nullptr, 0));
            team.liveryPath[form][0] = 0;
        }
        // Must follow the loop over both forms, since HasLivery looks at both sources. It takes
        // back the places that UpgradeVersion100 gave to a team without a livery.
        if (version == kCarSetVersionOld && !HasLivery(team)) ClearNumberPlaces(team);
    }
    for (int form = 0; form < 2; ++form) {
        std::uint8_t* sheet = s.helmets + (form == 0 ? kHelmetSoftwareOffset : kHelmetHardwareOffset);
        const std::size_t size = SectionImageSize(ImageSection::Helmets, form);
        const bool read = ReadImageChunk(in, version, ImageSection::Helmets, 0, form, sheet, size) == kChunkStored;
        // A sheet that was not read completely is blanked, so remains of a failed read cannot show
        // up as pixels.
        if (!read) std::memset(sheet, 0, size);
        s.helmetPresent[form] = read ? 1 : 0;
    }
    // The comma operator makes both clearings the body of the loop, so each tyre loses its wheel
    // paths and its tread path.
    for (TyreRecord& tyre : s.tyres) std::memset(tyre.wheelPath, 0, sizeof tyre.wheelPath), tyre.treadPath[0] = 0;
    for (int y = 0; y < kTyreCount; ++y)
        for (int form = 0; form < 2; ++form)
            s.tyres[y].wheelSource[form] = StoredOrNone(ReadImageChunk(in, version, ImageSection::Wheels, y, form, nullptr, 0));
    for (int y = 0; y < kTyreCount; ++y)
        s.tyres[y].treadSource = StoredOrNone(ReadImageChunk(in, version, ImageSection::Treads, y, 0, nullptr, 0));
    for (int t = 0; t < kTeamCount; ++t) {
        TeamRecord& team = s.teams[t];
        for (int form = 0; form < 2; ++form) {
            team.cockpitSource[form] = SourceFromProbe(ReadImageChunk(in, version, ImageSection::Cockpits, t, form, nullptr, 0));
            team.cockpitPath[form][0] = 0;
        }
    }
    for (int t = 0; t < kTeamCount; ++t) {
        TeamRecord& team = s.teams[t];
        for (int form = 0; form < 2; ++form) {
            team.pitCrewSource[form] = SourceFromProbe(ReadImageChunk(in, version, ImageSection::PitCrews, t, form, nullptr, 0));
            team.pitCrewPath[form][0] = 0;
        }
    }
    for (int form = 0; form < 2; ++form) {
        // Pit boxes belong to the car set and not to a team, hence the fixed index 0.
        s.pitBoxes[form].source = SourceFromProbe(ReadImageChunk(in, version, ImageSection::PitBoxes, 0, form, nullptr, 0));
        std::memset(s.pitBoxes[form].path, 0, sizeof s.pitBoxes[form].path);
    }
    for (int t = 0; t < kTeamCount; ++t) {
        s.teams[t].artworkSource = StoredOrNone(ReadImageChunk(in, version, ImageSection::Artwork, t, 0, nullptr, 0));
        s.teams[t].artworkPath[0] = 0;
    }
}

// Reads the whole car set (after the check of magic, version and checksum)
// into the scratch copy; no message, or "File is corrupt!".
MessageId ReadCarSet(InStream& in, int version, int subVersion, OpenScratch& s) {
    std::uint8_t header[kHeaderSize];
    if (in.Read(header, sizeof header) != sizeof header) return MessageId(str::FileIsCorrupt);
    auto entryOffset = [&](int entry) {
        // Skips the flag byte: for entry 20 the offset is read from header bytes 21-24.
        return Long(header + entry + 1);
    };

    // Without this section the names, powers and drivers stay those copied from the open document.
    if (header[kEntryTeamData] != 0) {
        SectionReader r(in);
        r.Seek(entryOffset(kEntryTeamData));
        ReadTeamData(r, version, subVersion, s);
        if (!r.ok()) return MessageId(str::FileIsCorrupt);
    }
    // A version 100 file has just received all eight level texts from ResetMiscSettings, so only a
    // newer file with a lower sub-version needs the last three derived.
    if (version == kCarSetVersionOld) UpgradeVersion100(s);
    else if (subVersion < kCarSetSubVersion) UpgradeLevelsText(s.misc);

    // Has to run after the upgrade, which would otherwise put back the number places cleared here.
    ProbeImages(in, version, s);

    // Unlike team data, an absent text is not taken over from the open document: the car set then
    // has none. The zero fill also supplies the terminator.
    std::memset(&s.info, 0, sizeof s.info);
    if (header[kEntryInfoText] != 0) {
        SectionReader r(in);
        r.Seek(entryOffset(kEntryInfoText));
        r.U8();
        const std::uint32_t length = r.U32();
        // A larger stored length is cut to 20000 characters, which leaves the last byte of the
        // 20001-byte field as the terminator.
        r.Bytes(s.info.infoText, std::min<std::uint32_t>(length, kInfoTextMax));
        if (!r.ok()) return MessageId(str::FileIsCorrupt);
        s.info.infoPresent = 1;
    }
    return kNoMessage;
}

// Magic, version and checksum: no message (with the version and
// sub-version), or the message OpenCarSet gives for the file.
MessageId CheckCarSetFile(const std::string& path, int& version, int& subVersion) {
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr) return MessageId(str::CouldntOpenCarSet);
    std::uint8_t head[10];
    std::size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    // The length is tested first, so memcmp does not look at bytes that were never read.
    if (got < sizeof kMagic || std::memcmp(head, kMagic, sizeof kMagic) != 0) return MessageId(str::NotACarSet);
    if (got < sizeof head) return MessageId(str::NotACarSet);
    version = Word(head + 7);
    subVersion = head[9];
    // Only the two known versions have their checksum verified. A higher version is reported as
    // needing a newer program without that test, since its layout is unknown here.
    if (version == kCarSetVersionOld || version == kCarSetVersion)
        return VerifyCarSetChecksum(path) ? kNoMessage : MessageId(str::FileIsCorrupt);
    return MessageId(version > kCarSetVersion ? str::NeedsLatestVersion : str::NotACarSet);
}

// Called once the new file is in place. It turns the document's graphics into references to that
// file and drops the paths they were loaded from, so later reads do not depend on the bitmaps any
// more.
void CommitSave(CarSet& carSet, const std::string& path) {
    for (int c = 0; c < kItemCategoryCount; ++c) {
        const ItemCategory category = static_cast<ItemCategory>(c);
        for (int index = 0; index < kTeamCount; ++index)
            for (int form = 0; form < 2; ++form) {
                ImageSource* source = ItemSource(carSet, category, index, form);
                // The loops try eleven indices and two forms for every category; combinations
                // without a source are skipped here.
                if (source == nullptr) continue;
                // A generated image keeps its state and its temporary path, and an item without an
                // image must not start pointing into the file.
                if (*source == ImageSource::None || *source == ImageSource::Generated) continue;
                *source = ImageSource::CarSetFile;
                ItemPath(carSet, category, index, form)[0] = 0;
            }
    }
    for (TyreRecord& tyre : carSet.tyres) {
        std::memset(tyre.wheelPath, 0, sizeof tyre.wheelPath);
        tyre.treadPath[0] = 0;
    }
    for (int t = 0; t < kTeamCount; ++t) carSet.teams[t].artworkPath[0] = 0;
    carSet.fileVersion = kCarSetVersion;
    carSet.changed = 0;
    CopyField(carSet.fileName, path.c_str());
    // Tells the history about the save instead of clearing it, as New and Open do.
    HistorySaved(carSet);
}

// The total sizes the progress run, so it covers all image sections.
int CountImageItems(const CarSet& carSet) {
    int total = 0;
    for (int s = 0; s < kImageSectionCount; ++s) total += SectionCount(carSet, static_cast<ImageSection>(s));
    return total;
}

// The 8-byte trailer of a finished file, computed over its bytes as they are.
bool WriteTrailer(std::FILE* file) {
    std::int64_t size;
    std::uint16_t values[4];
    // The flush brings pending writes into the file and reveals a write error before the bytes are
    // read back. The trailer area is part of the size, but ComputeTrailer leaves it out of the
    // sums.
    if (std::fflush(file) != 0 || !FileLength(file, size) || !ComputeTrailer(file, size, values)) return false;
    std::uint8_t trailer[kTrailerSize];
    for (int i = 0; i < 4; ++i) {
        trailer[2 * i] = static_cast<std::uint8_t>(values[i] & 0xFF);
        trailer[2 * i + 1] = static_cast<std::uint8_t>(values[i] >> 8);
    }
    // Replaces the eight reserved bytes in place, so the file's length stays the one that was used
    // for the sums.
    return WriteAt(file, static_cast<long>(size - kTrailerSize), trailer, sizeof trailer);
}

// A complete car set, trailer included, into a new empty file open for
// reading and writing.
bool WriteCarSetStream(std::FILE* file, CarSet& carSet, const std::string& displayName) {
    ProgressRun progress(CountImageItems(carSet), displayName);
    // The trailer is computed only after a complete body; a failed section ends the writing at
    // once.
    bool ok = WriteCarSetBody(file, carSet, progress) && WriteTrailer(file);
    if (std::ferror(file)) NoteFailedWrite();  // keeps the system's reason for the caller
    return ok;
}

}  // namespace

// Builds the U.S. English, Polish and Portuguese texts for files that lack them. Their formats
// take one filler: a number picked from the English text, so that a user's own wording carries
// over, or the program name when none is picked.
void UpgradeLevelsText(MiscSettings& misc) {
    const char* english = misc.levelsText[0];
    const int length = static_cast<int>(FieldLength(english, kLevelsTextCapacity - 1));
    char filler[kLevelsTextCapacity];
    // The fallback, kept when the loop below ends without choosing a number.
    CopyField(filler, StringText(str::ProgramName));
    for (int i = 0; i < length;) {
        if (english[i] < '0' || english[i] > '9') {
            ++i;
            continue;
        }
        int end = i;
        while (end < length && english[end] >= '0' && english[end] <= '9') ++end;
        if (end > 3) {
            int number = 0;
            // Takes at most four digits, which keeps the value small whatever the text holds:
            // "1998" builds up as 1, 19, 199, 1998.
            for (int k = i; k < i + 4 && k < end; ++k) number = number * 10 + (english[k] - '0');
            std::snprintf(filler, sizeof filler, "%d", number);
            break;
        }
        i = end;
    }
    const int ids[3] = {str::LevelsUsEnglish, str::LevelsPolish, str::LevelsPortuguese};
    for (int k = 0; k < 3; ++k) {
        // At 128 bytes it is larger than the field, so CopyField does the cutting to 31
        // characters.
        char text[2 * kLevelsTextCapacity + 64];
        std::snprintf(text, sizeof text, StringText(ids[k]), filler);
        CopyField(misc.levelsText[5 + k], text);
    }
}

// The file must already end in eight trailer bytes, because they are overwritten and not appended.
// "r+b" keeps the contents and fails if the file does not exist; a file shorter than eight bytes
// fails too.
bool WriteCarSetChecksum(const std::string& path) {
    std::FILE* file = OpenFile(path, "r+b");
    if (file == nullptr) return false;
    bool ok = WriteTrailer(file);
    // Closing writes out the last buffered bytes, so an error can first appear here.
    if (std::fclose(file) != 0) ok = false;
    return ok;
}

// Returns false both for a mismatch and for a file that cannot be opened or read; the caller
// cannot tell them apart.
bool VerifyCarSetChecksum(const std::string& path) {
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr) return false;
    std::int64_t size;
    std::uint16_t values[4];
    std::uint8_t trailer[kTrailerSize];
    // The order matters: ComputeTrailer rejects files under eight bytes before the seek uses size
    // - kTrailerSize.
    bool ok = FileLength(file, size) && ComputeTrailer(file, size, values) &&
              std::fseek(file, static_cast<long>(size - kTrailerSize), SEEK_SET) == 0 &&
              std::fread(trailer, 1, sizeof trailer, file) == sizeof trailer;
    std::fclose(file);
    if (!ok) return false;
    for (int i = 0; i < 4; ++i)
        if (Word(trailer + 2 * i) != values[i]) return false;
    return true;
}

// Writes a copy without making it the document's file: unlike SaveCarSet it leaves the sources,
// the paths, fileName and the changed flag alone. The display name is only passed on to the
// progress display.
bool WriteCarSetFile(CarSet& carSet, const std::string& filePath, const std::string& displayName) {
    WholeFileWriter writer;
    return writer.Begin(filePath) && WriteCarSetStream(writer.file(), carSet, displayName) && writer.Commit();
}

MessageId OpenCarSet(CarSet& carSet, const std::string& path) {
    // At most 259 characters, so that the path fits fileName with its terminator. CopyField would
    // cut a longer one, and the document would then refer to a different file.
    if (path.empty() || path.size() >= static_cast<std::size_t>(kPathCapacity))
        return MessageId(str::CouldntOpenCarSet);
    int version = 0;
    int subVersion = 0;
    // Done before anything is allocated or copied, so a wrong or damaged file leaves the open
    // document as it was.
    if (MessageId check = CheckCarSetFile(path, version, subVersion); !check.ok()) return check;

    // On the heap because the helmet sheets alone take 339024 bytes, too much to put on the stack
    // without risk.
    std::unique_ptr<OpenScratch> scratch(new (std::nothrow) OpenScratch());
    if (!scratch) return MessageId(str::CouldntOpenCarSet);
    // Team data the file does not carry stays as the document has it.
    std::memcpy(scratch->teams, carSet.liveTeams(), sizeof scratch->teams);
    // Preloaded for the same reason as the teams. Pit boxes, helmets and the information text are
    // not, because ReadCarSet sets them whatever the file contains.
    std::memcpy(scratch->tyres, carSet.tyres, sizeof scratch->tyres);
    scratch->misc = carSet.misc;

    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr) return MessageId(str::CarSetReopenFailed);
    MessageId result;
    {
        // The inner block ends the stream object's life before the file under it is closed.
        InStream in(file);
        result = ReadCarSet(in, version, subVersion, *scratch);
    }
    std::fclose(file);
    if (!result.ok()) return result;

    // The commit starts here. The document has not been touched until now, and no step that
    // follows reports a failure, so it is never left half replaced.
    std::memcpy(carSet.liveTeams(), scratch->teams, sizeof scratch->teams);
    std::memcpy(carSet.tyres, scratch->tyres, sizeof scratch->tyres);
    std::memcpy(carSet.pitBoxes, scratch->pitBoxes, sizeof scratch->pitBoxes);
    carSet.misc = scratch->misc;
    carSet.helmetPresent[0] = scratch->helmetPresent[0];
    carSet.helmetPresent[1] = scratch->helmetPresent[1];
    // Copies the two sheets and leaves the scratch area at the end of the helmet store untouched.
    std::memcpy(carSet.helmetStore.get(), scratch->helmets, kHelmetSheetsSize);
    carSet.info = scratch->info;
    // Holds the version of the file as read, which may be 100; the next save sets it to the
    // current one.
    carSet.fileVersion = version;
    carSet.changed = 0;
    CopyField(carSet.fileName, path.c_str());
    // Steps recorded for the previous document do not apply to the records just copied in.
    ClearHistory(carSet);
    return kNoMessage;
}

MessageId SaveCarSet(CarSet& carSet, const std::string& path) {
    if (path.empty() || path.size() >= static_cast<std::size_t>(kPathCapacity))
        return MessageId(str::CouldntSaveCarSet);
    // Never written in place: CarSetFile items may be read from this very
    // file, and the file is whole or absent at every moment, the old one
    // kept until the new one is complete and on the disk.
    WholeFileWriter writer;
    // Begin only prepares the temporary file; the file at `path` stays as it is until Commit.
    if (!writer.Begin(path)) return MessageId(str::CouldntSaveCarSet);
    if (!WriteCarSetStream(writer.file(), carSet, path)) {
        writer.Abandon();
        // Reported as what failed: a graphic that the game could not give,
        // or one that this car set's own file holds damaged.
        if (ImageSectionFailedOnGameRead()) return MessageId(str::FailedToReadGameFiles);
        if (ImageSectionFoundDamagedData()) return MessageId(str::CarSetImageDataDamaged);
        return MessageId(str::CouldntSaveCarSet);
    }
    // Done only when the new file is complete, so a failed write leaves the old file's read-only
    // attribute in place. It comes before Commit, which has to replace that file.
    if (FileExists(path)) ClearReadOnly(path);
    if (!writer.Commit()) return MessageId(str::CouldntSaveCarSet);
    // Must wait for Commit: pointing the graphics at the new file any earlier would lose their
    // real sources if the replacement failed.
    CommitSave(carSet, path);
    return kNoMessage;
}

}  // namespace vk
