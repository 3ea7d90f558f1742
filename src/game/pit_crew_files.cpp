// The game's shared pit crew files (name indices 100-110): the one-time
// upgrade of their pixels to the game's newer colour ramps, marked by the
// checksum trailer it appends.
#include "game/pit_crew_files.h"

#include <cstdio>
#include <vector>

#include "game/game_folder.h"
#include "imaging/image.h"
#include "imaging/jam.h"
#include "platform/embedded.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/game_lock.h"
#include "platform/progress.h"
#include "platform/whole_file.h"
#include "velkora_strings.h"

namespace vk {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Recolours the shared pit crew pages pixel by pixel and marks each finished file with a checksum
// trailer. UpgradePitCrewFiles collects the files without a valid trailer and passes each to
// UpgradeFile, which unpacks the page, runs every pixel with its embedded code through
// UpgradePitCrewPixel, packs the page again and appends the trailer. The trailer is what tells a
// finished file from an old one, so it has to come last, over the final bytes.
constexpr int kPageWidth = kJamPageWidth;
constexpr int kProgressDialog = 1031;
constexpr int kProgressUpgradeText = 5015;

// Computes the game checksum over all the bytes the file holds now and adds four more: the sum and
// then the rotation, each low byte first. The checksum does not cover the trailer itself.
bool AppendChecksumTrailer(const std::string& path) {
    std::FILE* f = OpenFile(path, "rb");
    if (!f) return false;
    Bytes data;
    std::uint8_t buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.insert(data.end(), buffer, buffer + got);
    bool readOk = std::ferror(f) == 0;
    std::fclose(f);
    if (!readOk) return false;
    GameChecksum c = GameFileChecksum(data.data(), data.size());
    const std::uint8_t trailer[4] = {static_cast<std::uint8_t>(c.sum), static_cast<std::uint8_t>(c.sum >> 8),
                                     static_cast<std::uint8_t>(c.rotation), static_cast<std::uint8_t>(c.rotation >> 8)};
    // The file with its trailer replaces the file without it in one step.
    return WriteWholeFile(path, data.data(), data.size(), trailer, sizeof trailer);
}

// `file` counts from 0 and picks the page size, the code map and the game file together: file 3
// uses map 19003 and name index 103.
bool UpgradeFile(int file) {
    const PitCrewSharedFile& shared = kPitCrewSharedFiles[file];
    char name[32];
    std::snprintf(name, sizeof name, "PitCrewCodeMap%d", kPitCrewCodeMapBase + file);
    EmbeddedBlock codes = EmbeddedData(name);
    const std::size_t pixels = static_cast<std::size_t>(kPageWidth) * shared.height;
    // The loop below takes one code per pixel, so a map of another size is refused before the game
    // file is read.
    if (codes.data == nullptr || codes.size != pixels) return false;
    Bytes page(ImageSize(kPageWidth, shared.height, kDepth8));
    Bytes scratch(JamScratchSize(shared.height, shared.count));
    const int index = kPitCrewSharedJam + file;
    if (!ImportJam(GameFolder(), page.data(), scratch.data(), scratch.size(), "", shared.height, shared.count, index,
                   false, true))
        return false;
    // Both the page and the map run in the stored row order.
    std::uint8_t* p = page.data() + PixelOffset(kDepth8);
    for (std::size_t i = 0; i < pixels; ++i) p[i] = UpgradePitCrewPixel(p[i], codes.data[i]);
    if (!PatchJam(GameFolder(), page.data(), scratch.data(), scratch.size(), shared.height, shared.count, index, false,
                  true))
        return false;
    return AppendChecksumTrailer(JamPath(CurrentGame().folder, index, false));
}

}  // namespace

const PitCrewSharedFile kPitCrewSharedFiles[kPitCrewSharedCount] = {
    {189, 3}, {189, 2}, {190, 1}, {156, 2}, {190, 2}, {172, 2}, {254, 1}, {254, 1}, {164, 2}, {169, 2}, {168, 2},
};

// The code chooses the rule, and the pixel's own range decides whether it applies; other pixels
// stay as they are. Later steps build on earlier ones: code 246 moves 70 to 71 and then adds 128,
// giving 199, while 5 becomes 64 and then 192. The rules are not repeatable: code 243 turns 70
// into 71, and a second pass would make it 72.
std::uint8_t UpgradePitCrewPixel(std::uint8_t pixel, std::uint8_t code) {
    int p = pixel;
    const int q = code;
    auto in = [&](int lo, int hi) { return p >= lo && p <= hi; };
    if (q == 246 || q == 243 || q == 253) {
        // This shift comes before the step for 1-15, or a pixel just set to 64 would be moved on
        // to 65. The last shade, 79, stays where it is.
        if (in(64, 79)) p = p + 1 > 79 ? 79 : p + 1;
        if (in(1, 15)) p = 64;
    }
    if (q == 252) {
        if (in(144, 159)) p = p + 1 > 159 ? 159 : p + 1;
        if (in(1, 15)) p = 144;
    }
    if (q == 254 && in(64, 79)) p += 112;
    if (q == 246 && in(64, 79)) p += 128;
    if (q == 253 && in(64, 79)) p += 144;
    if (q == 247) {
        // Adding 176 gives 240-255, outside the range of the next test, so no pixel takes both
        // steps.
        if (in(64, 79)) p += 176;
        if (in(48, 63)) p += 192;
    }
    if (q == 245 && in(160, 175)) p += 64;
    if (q == 242 && in(136, 143)) p -= 8;
    return static_cast<std::uint8_t>(p);
}

bool PitCrewFileNeedsUpgrade(int file) {
    if (file < 0 || file >= kPitCrewSharedCount) return false;
    std::string path = JamPath(CurrentGame().folder, kPitCrewSharedJam + file, false);
    return FileExists(path) && !VerifyGameFileChecksum(path);
}

bool UpgradePitCrewFiles() {
    GameFolderLock lock(GameFolder());
    if (!lock.ok()) return false;
    bool needs[kPitCrewSharedCount];
    int count = 0;
    // The files are counted first because the progress display needs the total, and the answers
    // are kept so that the second loop works on the same set.
    for (int i = 0; i < kPitCrewSharedCount; ++i) {
        needs[i] = PitCrewFileNeedsUpgrade(i);
        if (needs[i]) ++count;
    }
    if (count == 0) return true;
    bool ok = true;
    {
        ProgressRun progress(count, "");
        progress.Action("", DialogText(kProgressDialog, kProgressUpgradeText));
        int done = 0;
        for (int i = 0; i < kPitCrewSharedCount; ++i) {
            if (!needs[i]) continue;
            // A failed file does not stop the others.
            if (!UpgradeFile(i)) ok = false;
            progress.Item(++done, count);
        }
    }
    // Both files go even when an upgrade failed, but stay when nothing needed upgrading.
    DeleteFile(ProgramFilePath(str::PitJackDat));
    DeleteFile(ProgramFilePath(str::PitColorDat));
    return ok;
}

}  // namespace vk
