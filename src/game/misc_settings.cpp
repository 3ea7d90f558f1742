// Reading and patching the miscellaneous game settings.
#include "game/misc_settings.h"

#include <cstdio>

#include "game/game_file.h"
#include "game/language_files.h"
#include "platform/working_copies.h"
#include "platform/files.h"
#include "platform/game_lock.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Reads three groups of game settings into MiscSettings and patches them back. Imports decode and
// limit what the files hold; exports take the game folder's lock and return before their commit
// when a step fails. ReadMiscSettings and WriteMiscSettings chain the three groups, the first
// through a copy of the settings and the second inside one outer run. The template ids here are
// indexed by language number, in the same order as the language file ids.
const int kLevelsTemplateIds[kLevelsTextCount] = {str::LevelsEnglish, str::LevelsFrench,   str::LevelsItalian,
                                                  str::LevelsGerman,  str::LevelsSpanish,  str::LevelsUsEnglish,
                                                  str::LevelsPolish,  str::LevelsPortuguese};

constexpr std::uint8_t kPowerFixed = 0xFF;
constexpr std::uint8_t kPowerTeamDependant = 0x00;

}  // namespace

// The template itself is the format string and `name` its one argument, so a template may hold no
// conversion but a single string one. The text is formatted in a larger buffer first and then cut
// to the field's capacity.
void FormatLevelsText(char destination[kLevelsTextCapacity], int language, const char* name) {
    char text[256];
    std::snprintf(text, sizeof text, StringText(kLevelsTemplateIds[language]), name);
    CopyField(destination, kLevelsTextCapacity, text);
}

MessageId ImportPlayerCarPower(MiscSettings& misc, const GameInstall& game) {
    GameFile file;
    std::uint8_t value = 0;
    if (game.exeVersion < 0 || !file.OpenForReading(ExePath(game)) ||
        !file.ReadByteAt(kPlayerCarPowerOffset[game.exeVersion][0], value))
        return MessageId(str::FailedToReadGameFiles);
    // Only the first of the two bytes is read, although the export writes both. 0xFF gives 0; any
    // other value gives 1, not just the 0x00 that the export writes.
    misc.playerCarPower = value == kPowerFixed ? 0 : 1;
    return kNoMessage;
}

MessageId ExportPlayerCarPower(const MiscSettings& misc, const GameInstall& game) {
    GameFolderLock lock(game.folder);
    if (!lock.ok()) return MessageId(str::GameFolderBusy);
    GameFile file;
    if (game.exeVersion < 0 || !file.OpenForUpdate(ExePath(game))) return MessageId(str::FailedToPatchGameFiles);
    std::uint8_t value = misc.playerCarPower == 1 ? kPowerTeamDependant : kPowerFixed;
    const std::int64_t* at = kPlayerCarPowerOffset[game.exeVersion];
    // Both places are checked before the first write, so a file too short for the second is
    // refused with neither byte written.
    if (!file.Holds(at[0], 1) || !file.Holds(at[1], 1)) return MessageId(str::FailedToPatchGameFiles);
    if (!file.WriteByteAt(at[0], value) || !file.WriteByteAt(at[1], value) || !file.Finish())
        return MessageId(str::FailedToPatchGameFiles);
    return kNoMessage;
}

void ImportOppositionSpread(MiscSettings& misc, const GameInstall& game) {
    // The 1 stands when the saved state is not recognised, cannot be opened or is too short. A
    // byte that is read replaces it, with 2 and above taken as 2.
    misc.oppositionSpread = 1;
    if (game.saveVersion >= 0) {
        GameFile file;
        std::uint8_t value = 0;
        if (file.OpenForReading(SaveFilePath(game)) &&
            file.ReadByteAt(kOppositionSpreadOffset[game.saveVersion], value))
            misc.oppositionSpread = value >= 2 ? 2 : value;
    }
    // Each language is handled on its own: one missing file gives that language its default name,
    // and the others still take the text of their files.
    for (int language = 0; language < kLevelsTextCount; ++language) {
        char text[kLanguageTextCapacity];
        if (ReadLanguageText(text, game.folder, language, kLevelsTextNumber))
            CopyField(misc.levelsText[language], text);
        else
            FormatLevelsText(misc.levelsText[language], language, StringText(str::ProgramName));
    }
}

MessageId ExportOppositionSpread(const MiscSettings& misc, const GameInstall& game) {
    GameFolderLock lock(game.folder);
    if (!lock.ok()) return MessageId(str::GameFolderBusy);
    // Without the language folder not one name can be written: that is
    // known, and reported, before anything is written.
    if (!FolderExists(LanguageFolder(game.folder))) return MessageId(str::LanguageFolderMissing);
    GameFileRun run;
    if (game.saveVersion >= 0) {
        // The byte and the checksum over it reach the disk in one replace.
        GameFile file;
        if (!file.OpenForUpdate(SaveFilePath(game)) ||
            !file.WriteByteAt(kOppositionSpreadOffset[game.saveVersion], static_cast<std::uint8_t>(misc.oppositionSpread)) ||
            !file.UpdateChecksum() || !file.Finish())
            return MessageId(str::FailedToPatchGameFiles);
    }
    // LeftAlone passes as success, so an installation with only some of the languages can be
    // patched. One Failed returns before the commit, which gives up the spread written above as
    // well.
    for (int language = 0; language < kLevelsTextCount; ++language)
        if (PatchLanguageText(misc.levelsText[language], game.folder, language, kLevelsTextNumber) == LanguagePatch::Failed)
            return MessageId(str::FailedToPatchGameFiles);
    return run.Commit() ? kNoMessage : MessageId(str::FailedToPatchGameFiles);
}

MessageId ImportPoints(MiscSettings& misc, const GameInstall& game) {
    GameFile file;
    std::uint8_t points[kPointsCount];
    if (game.exeVersion < 0 || !file.OpenForReading(ExePath(game)) ||
        !file.ReadAt(kPointsOffset[game.exeVersion], points, kPointsCount))
        return MessageId(str::FailedToReadGameFiles);
    // The bytes come through a local array, so a failed read leaves `misc` untouched. A stored 200
    // becomes 127.
    for (int i = 0; i < kPointsCount; ++i) misc.points[i] = points[i] >= kPointsMax ? kPointsMax : points[i];
    return kNoMessage;
}

MessageId ExportPoints(const MiscSettings& misc, const GameInstall& game) {
    GameFolderLock lock(game.folder);
    if (!lock.ok()) return MessageId(str::GameFolderBusy);
    GameFile file;
    if (game.exeVersion < 0 || !file.OpenForUpdate(ExePath(game)) ||
        !file.WriteAt(kPointsOffset[game.exeVersion], misc.points, kPointsCount) || !file.Finish())
        return MessageId(str::FailedToPatchGameFiles);
    return kNoMessage;
}

MessageId ReadMiscSettings(MiscSettings& misc, const GameInstall& game) {
    // ImportOppositionSpread changes its target even when it can read nothing, so the work is done
    // on a copy, and `misc` is replaced only after the points, the last step that can fail, were
    // read.
    MiscSettings copy = misc;
    if (MessageId r = ImportPlayerCarPower(copy, game); !r.ok()) return r;
    ImportOppositionSpread(copy, game);
    if (MessageId r = ImportPoints(copy, game); !r.ok()) return r;
    misc = copy;
    return kNoMessage;
}

MessageId WriteMiscSettings(const MiscSettings& misc, const GameInstall& game) {
    // The exports take this lock again themselves; holding it here keeps it from being released
    // between one group and the next.
    GameFolderLock lock(game.folder);
    if (!lock.ok()) return MessageId(str::GameFolderBusy);
    // What cannot be written at all is known before anything is written.
    if (game.exeVersion < 0) return MessageId(str::FailedToPatchGameFiles);
    if (!FolderExists(LanguageFolder(game.folder))) return MessageId(str::LanguageFolderMissing);
    GameFileRun run;  // all three groups or none
    if (MessageId r = ExportPlayerCarPower(misc, game); !r.ok()) return r;
    if (MessageId r = ExportOppositionSpread(misc, game); !r.ok()) return r;
    if (MessageId r = ExportPoints(misc, game); !r.ok()) return r;
    return run.Commit() ? kNoMessage : MessageId(str::FailedToPatchGameFiles);
}

}  // namespace vk
