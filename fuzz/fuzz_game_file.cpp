// Fuzz target for the readers of the executable and the saved state:
// recognition, checksum, team, graphics, misc and tool tables. Byte 0
// picks the executable build (bit 0) and the saved state layout (bit 1);
// bytes 1-4 give the length L of the saved state, which is the next L
// bytes, whole; the rest patches a zero executable of the game's size:
// records of a 4-byte offset, a length byte and that many bytes. The
// readers must stay inside the files and the records.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "carset/carset.h"
#include "game/game_folder.h"
#include "game/graphics_tables.h"
#include "game/misc_settings.h"
#include "game/team_tables.h"
#include "game/tool_tables.h"
#include "platform/bytes.h"

namespace {

std::string Folder() {
    static const std::string folder = [] {
        std::string f = "/tmp/velkora-fuzz-game-" + std::to_string(::getpid());
        std::filesystem::create_directories(f + "/LDATA");
        return f;
    }();
    return folder;
}

bool WriteExecutable(const std::string& path, int version, const std::uint8_t* records, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const long length = static_cast<long>(vk::kSignatureOffset[1] + 64);
    bool ok = ::ftruncate(::fileno(f), length) == 0 &&
              std::fseek(f, static_cast<long>(vk::kSignatureOffset[version]), SEEK_SET) == 0 &&
              std::fwrite(vk::kSignatureText, 1, vk::kSignatureLength, f) == static_cast<std::size_t>(vk::kSignatureLength);
    for (std::size_t i = 0; ok && i + 5 <= size;) {
        long at = static_cast<long>(vk::Long(records + i) % static_cast<std::uint32_t>(length));
        std::size_t n = records[i + 4];
        i += 5;
        if (n > size - i) n = size - i;
        ok = std::fseek(f, at, SEEK_SET) == 0 && std::fwrite(records + i, 1, n, f) == n;
        i += n;
    }
    if (std::fclose(f) != 0) ok = false;
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    const int exeVersion = data[0] & 1, saveVersion = (data[0] >> 1) & 1;
    std::size_t saveLength = vk::Long(data + 1);
    if (saveLength > size - 5) saveLength = size - 5;
    const std::string folder = Folder();
    {
        std::FILE* f = std::fopen((folder + "/F1GSTATE.SAV").c_str(), "wb");
        if (!f) return 0;
        if (saveLength) std::fwrite(data + 5, 1, saveLength, f);
        std::fclose(f);
    }
    if (!WriteExecutable(folder + "/RV3.EXE", exeVersion, data + 5 + saveLength, size - 5 - saveLength)) return 0;

    vk::GameInstall game = vk::RecogniseGame(folder);
    vk::VerifyGameFileChecksum(vk::SaveFilePath(game));
    // Every reader, also with the layouts forced as if recognition had said so.
    static std::unique_ptr<vk::CarSet> carSet = vk::AllocateCarSet();
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            game.exeVersion = exeVersion;
            game.saveVersion = saveVersion;
        }
        vk::ResetCarSet(*carSet);
        vk::ReadTeamTables(*carSet, game, vk::kTablesAll);
        vk::ReadMiscSettings(carSet->misc, game);
        for (int t = 0; t < vk::kTeamCount; ++t) {
            vk::ReadNumberPositions(*carSet, game, t);
            vk::ReadPitCrewColours(*carSet, game, t);
        }
        vk::ReadPitBoxOrder(*carSet, game);
        vk::DamageSettings damage;
        vk::ReadDamageSettings(damage, game);
        vk::AidsWords aids;
        vk::ReadDriverAids(aids, game);
        vk::CameraSettings cameras;
        vk::ReadCameraSettings(cameras, game);
    }
    return 0;
}
