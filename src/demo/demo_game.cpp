// The demo game installation: folders, the executable and saved state with
// their tables (written through the table operations themselves), the
// language files, then the pictures of the other demo parts.
#include "demo/demo_game.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "carset/carset.h"
#include "demo/demo_draw.h"
#include "game/game_folder.h"
#include "game/graphics_tables.h"
#include "game/language_files.h"
#include "game/misc_settings.h"
#include "game/team_tables.h"
#include "game/tool_tables.h"
#include "imaging/image.h"
#include "platform/files.h"
#include "velkora_strings.h"

namespace vk {

namespace demo {

// The number places of the game's own liveries (livery coordinates).
const std::int16_t kDemoNumberDest[11][3][2] = {
    {{165, 108}, {94, 49}, {77, 108}},  {{227, 67}, {151, 48}, {18, 68}},  {{243, 64}, {143, 50}, {3, 65}},
    {{171, 108}, {126, 48}, {73, 109}}, {{238, 83}, {114, 48}, {3, 83}},   {{237, 82}, {118, 45}, {3, 83}},
    {{236, 76}, {115, 46}, {5, 75}},    {{229, 76}, {122, 47}, {2, 77}},   {{241, 81}, {109, 48}, {3, 81}},
    {{46, 39}, {137, 47}, {197, 37}},   {{235, 82}, {144, 46}, {4, 81}}};
// FillTeams copies one team's block straight into its record, so the order of car, view and value
// must match the record's own layout.
const std::int16_t kDemoNumberSource[11][2][3][4] = {
    {{{4, 82, 13, 16}, {59, 0, 15, 10}, {237, 84, 13, 16}}, {{5, 100, 13, 16}, {192, 97, 15, 10}, {237, 101, 13, 16}}},
    {{{4, 84, 12, 15}, {59, 0, 13, 10}, {240, 83, 11, 14}}, {{5, 101, 12, 15}, {192, 97, 13, 10}, {240, 100, 11, 14}}},
    {{{7, 84, 10, 8}, {59, 0, 12, 8}, {239, 84, 9, 14}}, {{7, 98, 10, 8}, {192, 97, 12, 8}, {239, 99, 9, 14}}},
    {{{6, 85, 10, 12}, {59, 0, 13, 9}, {237, 84, 13, 16}}, {{5, 99, 10, 13}, {192, 97, 13, 9}, {237, 107, 13, 16}}},
    {{{5, 83, 16, 12}, {59, 0, 12, 13}, {235, 85, 16, 13}}, {{4, 98, 16, 12}, {192, 97, 12, 13}, {235, 100, 16, 13}}},
    {{{5, 83, 16, 13}, {59, 0, 10, 14}, {234, 84, 19, 13}}, {{5, 97, 16, 13}, {192, 97, 10, 14}, {234, 98, 19, 13}}},
    {{{6, 84, 15, 11}, {59, 0, 12, 13}, {235, 84, 15, 12}}, {{6, 98, 15, 11}, {192, 97, 12, 13}, {235, 98, 15, 12}}},
    {{{0, 80, 23, 17}, {59, 0, 15, 13}, {231, 83, 24, 17}}, {{0, 100, 23, 16}, {192, 97, 15, 13}, {231, 101, 24, 17}}},
    {{{7, 83, 12, 14}, {59, 0, 14, 11}, {237, 85, 12, 13}}, {{7, 98, 12, 14}, {192, 97, 14, 11}, {237, 99, 12, 13}}},
    {{{5, 84, 15, 10}, {59, 0, 9, 12}, {238, 84, 14, 11}}, {{6, 97, 15, 10}, {192, 97, 9, 12}, {237, 98, 14, 11}}},
    {{{5, 84, 16, 11}, {59, 0, 11, 13}, {235, 84, 16, 12}}, {{5, 97, 16, 11}, {192, 97, 11, 13}, {235, 97, 16, 12}}}};

namespace {

// The ramp start (as the pit crew page offers them) whose middle shade lies
// closest to a colour.
std::uint8_t NearestRamp(Rgb c) {
    // The ramp starts are not evenly spaced, 168 following 136, so they are listed rather than
    // computed.
    static const int kStarts[] = {1, 8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96, 104, 112, 120, 128, 136, 168, 176, 192};
    const std::uint8_t* pal = GamePalette();
    long best = -1;
    int pick = 1;
    for (int s : kStarts) {
        // Palette entries take four bytes, blue first. The shade compared is seven past the start:
        // for ramp 8 it is entry 15, at byte 60.
        const std::uint8_t* e = pal + 4 * (s + 7);
        long d = (e[2] - c.r) * (e[2] - c.r) + (e[1] - c.g) * (e[1] - c.g) + (e[0] - c.b) * (e[0] - c.b);
        // A best of -1 means nothing has been compared yet. On equal distance the earlier ramp
        // stays.
        if (best < 0 || d < best) best = d, pick = s;
    }
    return static_cast<std::uint8_t>(pick);
}

}  // namespace

// Both arrays need room for 16 bytes. The painted set is decoded from the stored one, so the two
// cannot disagree.
void DemoPitCrewColours(int team, std::uint8_t stored[16], std::uint8_t painted[16]) {
    const TeamLook& t = kTeams[team];
    std::uint8_t primary = NearestRamp(t.primary), secondary = NearestRamp(t.secondary);
    // The first eleven bytes are ramp starts, chosen partly by the team's colours; the last five
    // are the same for every team and take on its colours only when decoded.
    const std::uint8_t bytes[16] = {1, 8, 16, NearestRamp({200, 0, 0}), primary, NearestRamp({30, 30, 30}),
                                    secondary, secondary, primary, primary, secondary,
                                    160, 176, 208, 224, 240};  // codes: byte 4's colour, or byte 10's (224)
    std::memcpy(stored, bytes, 16);
    DecodePitCrewColours(stored, painted);
}

}  // namespace demo

namespace {

// Replaces the file if there is one. It is closed even after a short write, and a failing close
// also counts as failure, since buffered data may reach the disk only then.
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& data) {
    std::FILE* f = OpenFile(path, "wb");
    if (!f) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    return std::fclose(f) == 0 && ok;
}

// Parents stand before their children, and the empty name makes the game folder itself first. The
// first failure ends the work.
bool MakeFolders(const std::string& folder) {
    static const char* kFolders[] = {"",
                                     "\\RV3JAMS",
                                     "\\RV3JAMS\\Liveries",
                                     "\\RV3JAMS\\main",
                                     "\\RV3JAMS\\GenJam",
                                     "\\RV3JAMSH",
                                     "\\RV3JAMSH\\Liveries",
                                     "\\RV3JAMSH\\main",
                                     "\\RV3JAMSH\\GenJam",
                                     "\\RV3JAMSH\\TechJam",
                                     "\\BITMAPS",
                                     "\\LDATA"};
    for (const char* f : kFolders)
        if (!MakeFolder(folder + f)) return false;
    return true;
}

// Build v1.13's size class: the signature at its offset and room behind it;
// the rest stays a hole where the system allows.
bool WriteExecutable(const std::string& folder) {
    const std::string path = GamePath(str::ExePathTemplate, folder);
    DeleteFile(path);
    std::FILE* f = OpenFile(path, "wb");
    if (!f) return false;
    // The 4096 bytes count from the start of the signature. Writing a single byte at end - 1 gives
    // the file exactly this length without writing what lies between.
    const long end = static_cast<long>(kSignatureOffset[kExeVersion113]) + 4096;
    bool ok = std::fseek(f, static_cast<long>(kSignatureOffset[kExeVersion113]), SEEK_SET) == 0 &&
              std::fwrite(kSignatureText, 1, kSignatureLength, f) == static_cast<std::size_t>(kSignatureLength) &&
              std::fseek(f, end - 1, SEEK_SET) == 0 && std::fputc(0, f) != EOF;
    return std::fclose(f) == 0 && ok;
}

// The save is all zeros but for one setting and the closing checksum. That setting must be in
// place before the sum is taken, or the sum would not match the contents.
bool WriteSaveFile(const std::string& folder) {
    std::vector<std::uint8_t> save(static_cast<std::size_t>(kSaveFileSize[kExeVersion113]), 0);
    save[static_cast<std::size_t>(kOppositionSpreadOffset[1])] = 1;  // levels
    // The last four bytes hold the checksum and are left out of it. Both halves are stored low
    // byte first: a sum of 0x1234 becomes 34 12.
    std::size_t n = save.size() - 4;
    GameChecksum sum = GameFileChecksum(save.data(), n);
    save[n] = static_cast<std::uint8_t>(sum.sum);
    save[n + 1] = static_cast<std::uint8_t>(sum.sum >> 8);
    save[n + 2] = static_cast<std::uint8_t>(sum.rotation);
    save[n + 3] = static_cast<std::uint8_t>(sum.rotation >> 8);
    return WriteBytes(GamePath(str::SaveFilePathTemplate, folder), save);
}

// Each file is a four-byte mark ending in the language digit, then 300 texts packed one after
// another. No index is written, so a text's number is just its position, and leaving one out would
// shift all that follow.
bool WriteLanguageFiles(const std::string& folder) {
    static const char* kPrefix[kLanguageCount] = {"Menu", "Menu FR", "Menu IT", "Menu DE",
                                                  "Menu ES", "Menu US", "Menu PL", "Menu PT"};
    for (int language = 0; language < kLanguageCount; ++language) {
        std::vector<std::uint8_t> data = {'R', 'V', 'S', static_cast<std::uint8_t>('0' + language)};
        for (int n = 0; n < 300; ++n) {
            char text[kLanguageTextCapacity];
            if (n == kLevelsTextNumber)
                FormatLevelsText(text, language, "Rivora");
            else
                std::snprintf(text, sizeof text, "%s %d", kPrefix[language], n);
            // The added 1 includes the terminating zero, which is what separates the texts.
            data.insert(data.end(), text, text + std::strlen(text) + 1);
        }
        if (!WriteBytes(LanguageFilePath(folder, language), data)) return false;
    }
    return true;
}

// Figures are stepped by team so that each record differs and the order of strength is plain:
// qualifying power falls from 790 for team 0 by 6 a team, and the second driver is 40 below the
// first. kTeams and the number tables have 11 rows, so kTeamCount must not exceed that.
void FillTeams(CarSet& carSet) {
    for (int t = 0; t < kTeamCount; ++t) {
        const demo::TeamLook& look = demo::kTeams[t];
        TeamRecord& team = carSet.teams[t];
        CopyField(team.teamName, look.teamName);
        CopyField(team.engineName, look.engineName);
        team.qualPower = static_cast<std::int16_t>(790 - 6 * t);
        team.racePower = static_cast<std::int16_t>(780 - 6 * t);
        team.failureProbability = static_cast<std::int16_t>(3000 + 250 * t);
        for (int d = 0; d < 2; ++d) {
            team.carNumber[d] = static_cast<std::int16_t>(look.carNumbers[d]);
            DriverRecord& driver = team.driver[d];
            CopyField(driver.name, look.drivers[d]);
            driver.qualPerformance = static_cast<std::int16_t>(16600 - 90 * t - 40 * d);
            driver.racePerformance = static_cast<std::int16_t>(16500 - 90 * t - 40 * d);
            driver.qualAbilityRange = static_cast<std::int16_t>(128 + 8 * t);
            driver.raceAbilityRange = static_cast<std::int16_t>(192 + 8 * t);
            driver.selected = d == 0 ? 1 : 0;
        }
        // The sizes come from the record's fields, so each team's table block must be at least as
        // large.
        std::memcpy(team.numberDest, demo::kDemoNumberDest[t], sizeof team.numberDest);
        std::memcpy(team.numberSource, demo::kDemoNumberSource[t], sizeof team.numberSource);
        // The decoded colours are not needed here; the record takes the stored bytes, codes
        // included.
        std::uint8_t painted[16];
        demo::DemoPitCrewColours(t, team.pitCrewColours, painted);
        team.pitBoxPosition = static_cast<std::int16_t>(t);
        // Teams 0, 3, 6 and 9 get type 1, the others 0, so both values occur.
        team.tyreType = static_cast<std::int16_t>(t % 3 == 0 ? 1 : 0);
    }
}

// The tables go into the files that WriteExecutable and WriteSaveFile made, so both must exist
// already. Filling comes after the reset, which would otherwise undo it.
bool WriteExecutableTables(const std::string& folder) {
    std::unique_ptr<CarSet> carSet = AllocateCarSet();
    if (!carSet) return false;
    ResetCarSet(*carSet);
    FillTeams(*carSet);
    GameInstall game = RecogniseGame(folder);
    // Both files must be recognised as version 1.13 before anything is written; this also confirms
    // that the signature and the save came out right.
    if (game.exeVersion != kExeVersion113 || game.saveVersion != kExeVersion113) return false;
    if (!WriteTeamTables(*carSet, game, kTablesAll).ok()) return false;
    // Number positions have their own writer, called once for each team.
    for (int t = 0; t < kTeamCount; ++t)
        if (!WriteNumberPositions(*carSet, game, t).ok()) return false;
    MiscSettings misc;
    ResetMiscSettings(misc);
    misc.playerCarPower = 0;  // fixed, as the game ships
    static const std::uint8_t kPoints[6] = {10, 6, 4, 3, 2, 1};
    // Cleared first, so that everything past the first six bytes stays zero: only six places
    // score.
    std::memset(misc.points, 0, sizeof misc.points);
    std::memcpy(misc.points, kPoints, sizeof kPoints);
    // The chain stops at the first failure, and the remaining settings are then not written.
    return ExportPlayerCarPower(misc, game).ok() && ExportPoints(misc, game).ok() &&
           WriteDamageSettings(DefaultDamageSettings(), game).ok() &&
           WriteDriverAids(DefaultAidsWords(), game).ok() &&
           WriteCameraSettings(DefaultCameraSettings(kExeVersion113), game).ok();
}

}  // namespace

// The order matters: the folders must exist before files are opened in them, and the executable
// and save before the tables are written into them. The first failure skips the rest, and what was
// already made stays on disk.
bool MakeDemoGame(const std::string& folder) {
    return MakeFolders(folder) && WriteExecutable(folder) && WriteSaveFile(folder) &&
           WriteExecutableTables(folder) && WriteLanguageFiles(folder) && demo::WriteDemoJams(folder) &&
           demo::WriteDemoTechJam(folder) && demo::WriteDemoMenuArt(folder);
}

}  // namespace vk
