// Reading and patching the miscellaneous game settings.
#include "game/misc_settings.h"

#include <cstdio>

#include "game/game_file.h"
#include "game/language_files.h"
#include "game/working_copies.h"
#include "platform/files.h"
#include "platform/game_lock.h"
#include "velkora_strings.h"

namespace vk {

namespace {

const int kLevelsTemplateIds[kLevelsTextCount] = {str::LevelsEnglish, str::LevelsFrench,   str::LevelsItalian,
                                                  str::LevelsGerman,  str::LevelsSpanish,  str::LevelsUsEnglish,
                                                  str::LevelsPolish,  str::LevelsPortuguese};

constexpr std::uint8_t kPowerFixed = 0xFF;
constexpr std::uint8_t kPowerTeamDependant = 0x00;

}  // namespace

void FormatLevelsText(char destination[kLevelsTextCapacity], int language, const char* name) {
    char text[256];
    std::snprintf(text, sizeof text, StringText(kLevelsTemplateIds[language]), name);
    CopyField(destination, kLevelsTextCapacity, text);
}

int ImportPlayerCarPower(MiscSettings& misc, const GameInstall& game) {
    GameFile file;
    std::uint8_t value = 0;
    if (game.exeVersion < 0 || !file.OpenForReading(ExePath(game)) ||
        !file.ReadByteAt(kPlayerCarPowerOffset[game.exeVersion][0], value))
        return str::FailedToReadGameFiles;
    misc.playerCarPower = value == kPowerFixed ? 0 : 1;
    return 0;
}

int ExportPlayerCarPower(const MiscSettings& misc, const GameInstall& game) {
    GameFolderLock lock(game.folder);
    if (!lock.ok()) return str::GameFolderBusy;
    GameFile file;
    if (game.exeVersion < 0 || !file.OpenForUpdate(ExePath(game))) return str::FailedToPatchGameFiles;
    std::uint8_t value = misc.playerCarPower == 1 ? kPowerTeamDependant : kPowerFixed;
    const std::int64_t* at = kPlayerCarPowerOffset[game.exeVersion];
    if (!file.Holds(at[0], 1) || !file.Holds(at[1], 1)) return str::FailedToPatchGameFiles;
    if (!file.WriteByteAt(at[0], value) || !file.WriteByteAt(at[1], value) || !file.Finish())
        return str::FailedToPatchGameFiles;
    return 0;
}

void ImportOppositionSpread(MiscSettings& misc, const GameInstall& game) {
    misc.oppositionSpread = 1;
    if (game.saveVersion >= 0) {
        GameFile file;
        std::uint8_t value = 0;
        if (file.OpenForReading(SaveFilePath(game)) &&
            file.ReadByteAt(kOppositionSpreadOffset[game.saveVersion], value))
            misc.oppositionSpread = value >= 2 ? 2 : value;
    }
    for (int language = 0; language < kLevelsTextCount; ++language) {
        char text[kLanguageTextCapacity];
        if (ReadLanguageText(text, game.folder, language, kLevelsTextNumber))
            CopyField(misc.levelsText[language], text);
        else
            FormatLevelsText(misc.levelsText[language], language, StringText(str::ProgramName));
    }
}

int ExportOppositionSpread(const MiscSettings& misc, const GameInstall& game) {
    GameFolderLock lock(game.folder);
    if (!lock.ok()) return str::GameFolderBusy;
    // Without the language folder not one name can be written: that is
    // known, and reported, before anything is written.
    if (!FolderExists(LanguageFolder(game.folder))) return str::LanguageFolderMissing;
    GameFileRun run;
    if (game.saveVersion >= 0) {
        // The byte and the checksum over it reach the disk in one replace.
        GameFile file;
        if (!file.OpenForUpdate(SaveFilePath(game)) ||
            !file.WriteByteAt(kOppositionSpreadOffset[game.saveVersion], static_cast<std::uint8_t>(misc.oppositionSpread)) ||
            !file.UpdateChecksum() || !file.Finish())
            return str::FailedToPatchGameFiles;
    }
    for (int language = 0; language < kLevelsTextCount; ++language)
        if (PatchLanguageText(misc.levelsText[language], game.folder, language, kLevelsTextNumber) == LanguagePatch::Failed)
            return str::FailedToPatchGameFiles;
    return run.Commit() ? 0 : str::FailedToPatchGameFiles;
}

int ImportPoints(MiscSettings& misc, const GameInstall& game) {
    GameFile file;
    std::uint8_t points[kPointsCount];
    if (game.exeVersion < 0 || !file.OpenForReading(ExePath(game)) ||
        !file.ReadAt(kPointsOffset[game.exeVersion], points, kPointsCount))
        return str::FailedToReadGameFiles;
    for (int i = 0; i < kPointsCount; ++i) misc.points[i] = points[i] >= kPointsMax ? kPointsMax : points[i];
    return 0;
}

int ExportPoints(const MiscSettings& misc, const GameInstall& game) {
    GameFolderLock lock(game.folder);
    if (!lock.ok()) return str::GameFolderBusy;
    GameFile file;
    if (game.exeVersion < 0 || !file.OpenForUpdate(ExePath(game)) ||
        !file.WriteAt(kPointsOffset[game.exeVersion], misc.points, kPointsCount) || !file.Finish())
        return str::FailedToPatchGameFiles;
    return 0;
}

int ReadMiscSettings(MiscSettings& misc, const GameInstall& game) {
    MiscSettings copy = misc;
    if (int r = ImportPlayerCarPower(copy, game)) return r;
    ImportOppositionSpread(copy, game);
    if (int r = ImportPoints(copy, game)) return r;
    misc = copy;
    return 0;
}

int WriteMiscSettings(const MiscSettings& misc, const GameInstall& game) {
    GameFolderLock lock(game.folder);
    if (!lock.ok()) return str::GameFolderBusy;
    // What cannot be written at all is known before anything is written.
    if (game.exeVersion < 0) return str::FailedToPatchGameFiles;
    if (!FolderExists(LanguageFolder(game.folder))) return str::LanguageFolderMissing;
    GameFileRun run;  // all three groups or none
    if (int r = ExportPlayerCarPower(misc, game)) return r;
    if (int r = ExportOppositionSpread(misc, game)) return r;
    if (int r = ExportPoints(misc, game)) return r;
    return run.Commit() ? 0 : str::FailedToPatchGameFiles;
}

}  // namespace vk
