// The performance text file, the .PER reader and the loader's dispatch.
// Tolerance: the text reader fails on any missing section, key or token
// (the loader then restores the records); numbers are clamped to the
// ranges of the records; the .PER reader gives every missing key a default.
#include "teamdata/team_data_files.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "teamdata/previous_game_file.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Section and key names of the text files; they are part of the format.
constexpr char kTeamSectionFormat[] = "Team #%.2d";
constexpr char kFileSection[] = "File";
constexpr char kVersionKey[] = "Version";
constexpr char kDriverZeroKey[] = "DriverZero";
constexpr char kNameKey[] = "Name";
constexpr char kPerformanceKey[] = "Performance";
const char* const kDriverKeys[2] = {"First Driver", "Second Driver"};
constexpr char kEmptyName[] = "??";
constexpr char kMissingMarker[] = "!";
constexpr char kLineEnd[] = "\r\n";

// Lowest performance number the older layout is read with; OldPerformanceToNew maps it to 0, and
// the top value 32767 becomes 17016 * 97 / 100 = 16505.
constexpr int kOldPerformanceMin = 15751;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

std::string TeamSection(int team) {
    char name[32];
    std::snprintf(name, sizeof name, kTeamSectionFormat, team);
    return name;
}

// The value split at commas; runs of commas count as one separator.
std::vector<std::string> Tokens(const std::string& value) {
    // An empty field leaves no token, so the ones after it move up: "5,,16000" gives two tokens,
    // not three. Blanks around a token are kept; TokenNumber skips leading ones, names keep them.
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < value.size()) {
        while (i < value.size() && value[i] == ',') ++i;
        if (i >= value.size()) break;
        std::size_t end = value.find(',', i);
        if (end == std::string::npos) end = value.size();
        tokens.push_back(value.substr(i, end - i));
        i = end;
    }
    return tokens;
}

// A key's tokens, or false when the key is missing or has fewer than `count`.
bool KeyTokens(const ProfileFile& profile, const std::string& section, const char* key, std::size_t count,
               std::vector<std::string>& tokens) {
    // The marker stands in for a missing key, which tells it from a key with an empty value; the
    // empty one gives no tokens and fails the count below.
    std::string value = profile.Get(section, key, kMissingMarker);
    if (value == kMissingMarker) return false;
    tokens = Tokens(value);
    return tokens.size() >= count;
}

// A name token fits when it is shorter than the field; "??" is an empty name.
void TakeName(char* field, int capacity, const std::string& token) {
    // A name that does not fit is skipped whole, not cut, and the field keeps what it held. During
    // LoadTeamDataFile that is the name of the live record, copied to staging beforehand.
    if (token.size() >= static_cast<std::size_t>(capacity)) return;
    CopyField(field, capacity, token == kEmptyName ? "" : token.c_str());
}

std::int16_t ToField(int v) { return static_cast<std::int16_t>(Clamp(v, -32767, 32767)); }
std::int16_t NonNegative(int v, int max) { return static_cast<std::int16_t>(Clamp(v, 0, max)); }

// A stored number less the offset it is kept with, in a range wide enough
// for any two ints and then held to the int range: a file's extreme number
// cannot overflow the subtraction.
int LessOffset(int value, int offset) {
    const long long v = static_cast<long long>(value) - offset;
    return static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
}

// Goes through the teams in order and returns at the first key that is missing or too short. The
// teams before it are filled by then, so the records must be ones the caller can throw away.
bool ReadTeamLines(const ProfileFile& profile, TeamRecord* teams, bool older) {
    for (int t = 0; t < kTeamCount; ++t) {
        std::string section = TeamSection(t);
        TeamRecord& team = teams[t];
        std::vector<std::string> tk;
        if (!KeyTokens(profile, section, kNameKey, 2, tk)) return false;
        TakeName(team.teamName, kTeamNameCapacity, tk[0]);
        TakeName(team.engineName, kEngineNameCapacity, tk[1]);
        if (!KeyTokens(profile, section, kPerformanceKey, 3, tk)) return false;
        team.racePower = NonNegative(TokenNumber(tk[0]), kTextPowerMax);
        team.qualPower = NonNegative(TokenNumber(tk[1]), kTextPowerMax);
        team.failureProbability = NonNegative(TokenNumber(tk[2]), 32767);
        for (int d = 0; d < 2; ++d) {
            DriverRecord& driver = team.driver[d];
            // The older line has five tokens: car number, name, race performance, qualifying
            // performance and one ability. The current one has six, with each performance followed
            // by its own range, so token 3 means different things in the two branches.
            if (!KeyTokens(profile, section, kDriverKeys[d], older ? 5 : 6, tk)) return false;
            team.carNumber[d] = NonNegative(TokenNumber(tk[0]), 99);
            TakeName(driver.name, kDriverNameCapacity, tk[1]);
            if (older) {
                // Raising the number to the old minimum first keeps the converted value from going
                // below zero: 12000 is read as 15751 and gives 0, 17751 gives 2000 * 97 / 100 =
                // 1940.
                driver.racePerformance = ToField(OldPerformanceToNew(Clamp(TokenNumber(tk[2]), kOldPerformanceMin, 32767)));
                driver.qualPerformance = ToField(OldPerformanceToNew(Clamp(TokenNumber(tk[3]), kOldPerformanceMin, 32767)));
                std::int16_t range = ToField(OldAbilityToRange(Clamp(TokenNumber(tk[4]), 0, 32767)));
                driver.qualAbilityRange = range;
                driver.raceAbilityRange = range;
            } else {
                driver.racePerformance = NonNegative(TokenNumber(tk[2]), 32767);
                driver.raceAbilityRange = ToField(TokenNumber(tk[3]));
                driver.qualPerformance = NonNegative(TokenNumber(tk[4]), 32767);
                driver.qualAbilityRange = ToField(TokenNumber(tk[5]));
            }
        }
    }
    return true;
}

int ProfileInt(const ProfileFile& profile, const std::string& section, const std::string& key, int fallback) {
    if (!profile.Has(section, key)) return fallback;
    return ProfileNumber(profile.Get(section, key, ""));
}

std::string Number(int v) { return std::to_string(v); }

// The empty sections, in the order the file keeps them.
std::string SkeletonText() {
    std::string text = std::string(StringText(str::PerformanceFileHeader)) + kLineEnd + kLineEnd;
    for (int t = 0; t < kTeamCount; ++t) text += "[" + TeamSection(t) + "]" + kLineEnd + kLineEnd;
    text += std::string("[") + kFileSection + "]" + kLineEnd;
    return text;
}

// The writer's side of TakeName: an empty name written as it is would vanish between its commas
// and shift the tokens after it.
const char* NameOrMark(const char* name) { return name[0] ? name : kEmptyName; }

}  // namespace

int OldPerformanceToNew(int value) {
    // Numbers well below the old minimum give a negative result here, 0 giving -15278, so
    // ReadTeamLines clamps its input before the call.
    const long long v = value < 0 ? 0 : value;
    return static_cast<int>((v - kOldPerformanceMin) * 97 / 100);  // within int for every int
}

int OldAbilityToRange(int value) {
    int v = value < 0 ? 0 : value;
    // Scales 0-32767 to 0-2000 and adds 128, then drops an odd result to the even number below:
    // 1000 gives 61 + 128 = 189 and returns 188, 32767 gives 2128. The product is formed in 64
    // bits because a large int times 2000 does not fit in 32.
    int t = static_cast<int>(static_cast<long long>(v) * 2000 / 32767) + 128;
    return t - t % 2;
}

int TokenNumber(const std::string& token) {
    std::size_t i = 0;
    while (i < token.size() && (token[i] == ' ' || token[i] == '\t' || token[i] == '\n' || token[i] == '\r' ||
                                token[i] == '\f' || token[i] == '\v'))
        ++i;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    long long value = 0;
    while (i < token.size() && token[i] >= '0' && token[i] <= '9') {
        value = value * 10 + (token[i++] - '0');
        // Pinned one above INT_MAX, the magnitude INT_MIN needs, so a negative number can still
        // reach it. Resetting it at each further digit also keeps any length of digits from
        // overflowing the 64-bit value.
        if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    return static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

bool ReadPerformanceText(const ProfileFile& profile, TeamRecord* teams) {
    // A missing version reads as 0 and rejects the file before any record is touched.
    int version = ProfileInt(profile, kFileSection, kVersionKey, 0);
    if (version == 0) return false;
    bool older = version < kOldPerformanceVersionLimit;
    if (!ReadTeamLines(profile, teams, older)) return false;
    // The flag is heeded for the older layout only. The clamp makes every number above 0 count as
    // 1, and then each driver numbered 1 gets car number 0. It runs after the team lines because
    // it alters the numbers they stored.
    if (older && Clamp(ProfileInt(profile, kFileSection, kDriverZeroKey, 0), 0, 1) == 1)
        for (int t = 0; t < kTeamCount; ++t)
            for (int d = 0; d < 2; ++d)
                if (teams[t].carNumber[d] == 1) teams[t].carNumber[d] = 0;
    return true;
}

void ReadPerText(const ProfileFile& profile, TeamRecord* teams) {
    for (int t = 0; t < kTeamCount; ++t) {
        TeamRecord& team = teams[t];
        for (int d = 0; d < 2; ++d) {
            // Driver keys run through the whole grid, two to a team: the second driver of team 3
            // is key 7. Team keys further down are the plain team index.
            int index = 2 * t + d;
            std::string key = Number(index);
            DriverRecord& driver = team.driver[d];
            CopyField(driver.name, kDriverNameCapacity,
                      profile.Get("Name", key, StringText(str::DefaultDriverName)).c_str());
            team.carNumber[d] = NonNegative(ProfileInt(profile, "NBR", key, index), 99);
            driver.qualPerformance = NonNegative(ProfileInt(profile, "QP", key, 16100), 32767);
            driver.racePerformance = NonNegative(ProfileInt(profile, "RP", key, 16000), 32767);
            driver.qualAbilityRange = static_cast<std::int16_t>(Clamp(ProfileInt(profile, "QA", key, 128), -32768, 32767));
            driver.raceAbilityRange = static_cast<std::int16_t>(Clamp(ProfileInt(profile, "RA", key, 192), -32768, 32767));
        }
        std::string key = Number(t);
        CopyField(team.teamName, kTeamNameCapacity, profile.Get("TNAME", key, StringText(str::DefaultTeamName)).c_str());
        CopyField(team.engineName, kEngineNameCapacity, profile.Get("TENG", key, StringText(str::DefaultEngineName)).c_str());
        // Powers are kept with 32817 added: the default 33587 gives 770, anything up to 32817
        // gives 0, and from 34396 on the result stays at 1579.
        team.qualPower = NonNegative(LessOffset(ProfileInt(profile, "TQP", key, 33587), 32817), kTextPowerMax);
        team.racePower = NonNegative(LessOffset(ProfileInt(profile, "TRP", key, 33577), 32817), kTextPowerMax);
        team.failureProbability = static_cast<std::int16_t>(Clamp(ProfileInt(profile, "TFAIL", key, 4000), -32768, 32767));
    }
}

MessageId SaveTeamDataFile(const CarSet& carSet, const std::string& path) {
    // Built in memory and written once: a failure leaves the old file whole.
    ProfileFile profile;
    profile.LoadText(SkeletonText());
    profile.Set(kFileSection, kVersionKey, Number(kPerformanceFileVersion));
    for (int t = 0; t < kTeamCount; ++t) {
        const TeamRecord& team = carSet.teams[t];
        std::string section = TeamSection(t);
        profile.Set(section, kNameKey, std::string(NameOrMark(team.teamName)) + "," + NameOrMark(team.engineName));
        char line[128];
        std::snprintf(line, sizeof line, "%d,%d,%u", team.racePower, team.qualPower,
                      static_cast<unsigned>(static_cast<int>(team.failureProbability)));
        profile.Set(section, kPerformanceKey, line);
        for (int d = 0; d < 2; ++d) {
            const DriverRecord& driver = team.driver[d];
            // The order has to match the six-token branch of ReadTeamLines: each performance is
            // followed by its range, race before qualifying.
            std::snprintf(line, sizeof line, "%d,%s,%d,%d,%d,%d", team.carNumber[d], NameOrMark(driver.name),
                          driver.racePerformance, driver.raceAbilityRange, driver.qualPerformance,
                          driver.qualAbilityRange);
            profile.Set(section, kDriverKeys[d], line);
        }
    }
    // Done first because Windows refuses to write to a file marked read-only.
    ClearReadOnly(path);
    return profile.Save(path) ? kNoMessage : MessageId(str::CouldntSaveFile);
}

MessageId LoadTeamDataFile(CarSet& carSet, const std::string& path) {
    int kind = FileKind(path);
    if (kind != kFileKindText && kind != kFileKindPer && kind != kFileKindRv2) return MessageId(str::CouldntLoadFile);
    // Staging starts as a copy of the live records, so whatever a reader leaves alone, such as a
    // name too long for its field, ends up unchanged after the commit.
    CopyLiveToStaging(carSet);
    TeamRecord* staging = carSet.stagingTeams();
    bool ok = false;
    if (kind == kFileKindRv2) {
        ok = ReadPreviousGameTeamFile(path, staging);
    } else {
        ProfileFile profile;
        // A file that cannot be read would otherwise load as all defaults.
        if (profile.Load(path)) {
            if (kind == kFileKindText) {
                ok = ReadPerformanceText(profile, staging);
            } else {
                ReadPerText(profile, staging);
                ok = true;
            }
        }
    }
    // Half-read records stay behind in staging; the live ones are untouched and the next load
    // copies over them.
    if (!ok) return MessageId(str::CouldntLoadFile);
    CopyStagingToLive(carSet);
    return kNoMessage;
}

}  // namespace vk
