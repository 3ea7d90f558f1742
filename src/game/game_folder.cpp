// Recognition of the installed game and the checksum trailer of its files.
#include "game/game_folder.h"

#include <cstring>

#include "game/game_file.h"
#include "platform/files.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// The recognition reads one byte more than it compares, and only when the
// file is longer than that read.
constexpr int kSignatureReadLength = 28;

// Streams the bytes before the trailer through the checksum step.
bool ChecksumOfOpenFile(GameFile& file, GameChecksum& out) {
    // Guards the subtraction below: a shorter file would give a negative n, skip the loop and pass
    // as summed. A file of exactly 4 bytes is accepted and yields the pair as constructed.
    if (file.Size() < 4) return false;
    std::int64_t n = file.Size() - 4;
    GameChecksum pair;
    std::uint8_t buffer[65536];
    for (std::int64_t done = 0; done < n;) {
        std::size_t piece = static_cast<std::size_t>(n - done < 65536 ? n - done : 65536);
        if (!file.ReadAt(done, buffer, piece)) return false;
        for (std::size_t i = 0; i < piece; ++i) pair.Add(buffer[i]);
        done += static_cast<std::int64_t>(piece);
    }
    // Set after the last piece, so a failed read leaves the caller's value alone.
    out = pair;
    return true;
}

}  // namespace

GameInstall& CurrentGame() {
    // Built on the first call and shared by reference, so a change made through one caller is seen
    // by the others.
    static GameInstall game;
    return game;
}

const std::string& GameFolder() { return CurrentGame().folder; }

// Builds a separate value and leaves CurrentGame alone; the caller decides whether to store it.
GameInstall RecogniseGame(const std::string& folder) {
    GameInstall game;
    game.folder = folder;
    game.exeVersion = RecogniseExecutable(folder);
    game.saveVersion = RecogniseSaveFile(folder);
    return game;
}

int RecogniseExecutable(const std::string& folder) {
    std::string path = GamePath(str::ExePathTemplate, folder);
    if (!FileExists(path)) return kExeMissing;
    GameFile file;
    if (!file.OpenForReading(path)) return kExeMissing;
    for (int version = 0; version < 2; ++version) {
        char buffer[kSignatureReadLength] = {};
        // For version 0 the read ends at 8429020 + 28 = 8429048, so the file needs at least
        // 8429049 bytes. A shorter one leaves the buffer zeroed and the comparison fails without a
        // read.
        if (file.Size() > kSignatureOffset[version] + kSignatureReadLength &&
            !file.ReadAt(kSignatureOffset[version], buffer, kSignatureReadLength))
            std::memset(buffer, 0, sizeof buffer);
        if (std::memcmp(buffer, kSignatureText, kSignatureLength) == 0) return version;
    }
    // Reached when neither offset matched: 8200000 bytes gives kExeUnsupported, 7999999 gives
    // kExeTooSmall.
    return file.Size() >= kUnsupportedExeMinSize ? kExeUnsupported : kExeTooSmall;
}

int RecogniseSaveFile(const std::string& folder) {
    std::string path = GamePath(str::SaveFilePathTemplate, folder);
    if (!FileExists(path)) return kSaveMissing;
    // Tested before the size, so a file with a bad trailer gets this code whatever its length. A
    // file that cannot be opened or is under 4 bytes gets it as well.
    if (!VerifyGameFileChecksum(path)) return kSaveChecksumWrong;
    std::int64_t size = FileSize(path);
    for (int version = 0; version < 2; ++version)
        if (size == kSaveFileSize[version]) return version;
    return kSaveMissing;
}

// Relies on the supported builds being 0 and 1 and on the failure codes being negative.
bool GameButtonsEnabled(int exeVersion) { return exeVersion >= 0; }

const char* ExeVersionName(int exeVersion) {
    if (exeVersion == kExeVersion100) return StringText(str::ExeVersionName0);
    if (exeVersion == kExeVersion113) return StringText(str::ExeVersionName1);
    return "";
}

std::string ExePath(const GameInstall& game) { return GamePath(str::ExePathTemplate, game.folder); }
std::string ExePath() { return ExePath(CurrentGame()); }
std::string SaveFilePath(const GameInstall& game) { return GamePath(str::SaveFilePathTemplate, game.folder); }

GameChecksum GameFileChecksum(const std::uint8_t* data, std::size_t size) {
    GameChecksum c;
    // Covers all the bytes passed in; a caller holding a whole file must leave the 4 trailer bytes
    // out of `size`.
    for (std::size_t i = 0; i < size; ++i) c.Add(data[i]);
    return c;
}

bool VerifyGameFileChecksum(const std::string& path) {
    GameFile file;
    GameChecksum computed;
    std::uint16_t sum = 0, rotation = 0;
    if (!file.OpenForReading(path) || !ChecksumOfOpenFile(file, computed)) return false;
    // The sum comes first, then the rotation, the order UpdateChecksum writes them in. In a file
    // of 88138 bytes they lie at 88134 and 88136.
    if (!file.ReadWordAt(file.Size() - 4, sum) || !file.ReadWordAt(file.Size() - 2, rotation)) return false;
    return sum == computed.sum && rotation == computed.rotation;
}

bool UpdateGameFileChecksum(const std::string& path) {
    GameFile file;
    // If a step fails, Finish is not reached or reports the failure, and the destructor of `file`
    // closes whatever is still open.
    return file.OpenForUpdate(path) && file.UpdateChecksum() && file.Finish();
}

}  // namespace vk
