// velkora-cli verbs of the game graphic formats: the demo installation,
// JAM pages to and from BMP files, and a team's menu art to and from the
// artwork bitmap.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "cli.h"
#include "cli_support.h"
#include "demo/demo_game.h"
#include "game/game_folder.h"
#include "imaging/image.h"
#include "imaging/jam.h"
#include "imaging/menu_art.h"
#include "imaging/artwork_bitmap.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/game_lock.h"
#include "platform/progress.h"
#include "velkora_strings.h"

namespace vk::cli {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Accepts a team number from 0 to 10 and leaves `team` untouched on failure. The empty check
// matters: strtol reads "" as 0 with `end` already at the terminator, so an omitted number would
// otherwise pass as team 0. Trailing characters fail on `*end`, so "3x" is refused, and a value
// too large for a long comes back clamped to the limit of long and fails the range test.
bool ParseTeam(const std::string& text, int& team) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != 0 || v < 0 || v > 10) return false;
    team = static_cast<int>(v);
    return true;
}

// Same scheme as ParseTeam with the range 1 to 4096. The upper limit also bounds the buffers that
// ScratchFor later sizes from this height.
bool ParseHeight(const std::string& text, int& height) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != 0 || v < 1 || v > 4096) return false;
    height = static_cast<int>(v);
    return true;
}

// The wheel files keep their own table; a user's file is one when its name
// is one of theirs.
bool IsWheelFile(const std::string& path) {
    // Just the file names are compared, without regard to case, so a wheel file copied to another
    // folder still counts as one. The result is handed to PatchSoftwareJamFile.
    std::string name;
    if (!SplitFileName(path, name, 260, false)) return false;
    for (int i = kFirstWheelJam; i <= kLastWheelJam; ++i) {
        std::string entry;
        if (SplitFileName(JamName(i), entry, 260, false) && SameIgnoringCase(entry, name)) return true;
    }
    return false;
}

// Adds up one buffer for the whole conversion: a 24-bit page of the given height, the raw file,
// and the work area for a single software page.
std::size_t ScratchFor(const std::string& path, int height) {
    // As much as the file, but never more than the largest file of the
    // format: a bigger one is refused unread.
    std::int64_t size = FileSize(path);
    // The bound depends on the height, so the height must already have passed ParseHeight.
    std::uint64_t bound = MaxJamFileSize(height);
    std::size_t s = ImageSize(kJamPageWidth, height, kDepth24);
    // A missing or empty file adds nothing, and testing `size > 0` first keeps a negative size
    // from turning into a huge unsigned one. With a bound of 100000, a file of 5000 bytes adds
    // 5000, while one of 200000 adds 0.
    if (size > 0) s += static_cast<std::size_t>(static_cast<std::uint64_t>(size) < bound ? size : 0);
    return s + SoftwareJamWorkSize(height, 1);
}

}  // namespace

int RunMakeDemoGame(const Args& args) {
    if (args.size() != 1) return Usage();
    // Paths arrive from the command line as UTF-8 and are converted to code page 1252 before they
    // reach the file functions, as in the other verbs here.
    return MakeDemoGame(Utf8ToCp1252(args[0])) ? 0 : Fail(str::DemoGameFailed);
}

int RunJamToBmp(const Args& args) {
    int height = 0;
    // The height has to be given by the user, in exactly the form `<jam> <bmp> --height <n>`.
    // ParseHeight runs last in the chain, so `args[3]` is read only once the count is known to be
    // 4.
    if (args.size() != 4 || args[2] != "--height" || !ParseHeight(args[3], height)) return Usage();
    const std::string jam = Utf8ToCp1252(args[0]), bmp = Utf8ToCp1252(args[1]);
    // Asked before the conversion starts, so a refusal leaves the existing bitmap as it was.
    if (!MayOverwrite(bmp)) return 1;
    Bytes scratch(ScratchFor(jam, height));
    // Detection and conversion are one call: it is given both paths and the scratch buffer, and
    // reports which kind of JAM it found. JamKind::None is the failure result, and otherwise the
    // kind is printed for the user.
    const JamKind kind = DetectJamKind(jam, bmp, nullptr, scratch.data(), scratch.size(), height);
    if (kind == JamKind::None) return Fail(str::FailedToImportJam);
    std::printf("%s\n", StringText(kind == JamKind::Software ? str::JamKindSoftware : str::JamKindHardware));
    return 0;
}

int RunBmpToJam(const Args& args) {
    if (args.size() != 2) return Usage();
    const std::string bmp = Utf8ToCp1252(args[0]), jam = Utf8ToCp1252(args[1]);
    bool hardware = false;
    int count = 0, height = 0;
    // Height and page count come from the JAM being patched, not from the user, and both size the
    // buffers below. Zero or negative values are refused here, before they can reach a size
    // calculation.
    if (!ReadJamHeader(jam, hardware, count, height) || height <= 0 || count <= 0)
        return Fail(str::FailedToPatchJam);
    // Hardware JAMs take their picture as 24-bit pixels and software JAMs as 8-bit ones. The image
    // buffer, the bitmap loader and the patch call must agree on this depth.
    const int depth = hardware ? kDepth24 : kDepth8;
    Bytes image(ImageSize(kJamPageWidth, height, depth));
    // The bitmap is loaded before the JAM is touched, so an unusable picture leaves the game file
    // unchanged.
    if (!LoadBitmapFile(bmp, image.data(), kJamPageWidth, height, depth).ok()) return Fail(str::FailedToPatchJam);
    bool ok;
    if (hardware) {
        ok = PatchHardwareJamFile(jam, image.data(), height, count, false);
    } else {
        std::int64_t size = FileSize(jam);
        // A failed size query gives a negative value, which must be caught before the cast. The
        // upper limit stops an oversized file from driving the allocation below.
        if (size < 0 || static_cast<std::uint64_t>(size) > MaxJamFileSize(height)) return Fail(str::FailedToPatchJam);
        // Unlike ScratchFor, which allows for one page, this needs work space for `count` pages
        // plus the whole file.
        Bytes scratch(SoftwareJamWorkSize(height, count) + static_cast<std::size_t>(size));
        ok = PatchSoftwareJamFile(jam, image.data(), scratch.data(), scratch.size(), height, count,
                                  IsWheelFile(jam), false);
    }
    return ok ? 0 : Fail(str::FailedToPatchJam);
}

namespace {

// The two menu art verbs share the expansion.
bool ExpandInFolder(const std::string& folder, Bytes& bytes, std::vector<std::uint16_t>& pixels, std::string& path) {
    // Hands the built path back through `path`, so the caller's next step works on the very file
    // that was expanded. The caller must size `bytes` to kArtBufferSize and `pixels` to
    // kArtMaxPixels.
    path = GamePath(str::MenuArtPath, folder);
    return ExpandMenuArtFile(path, bytes.data(), pixels.data());
}

}  // namespace

int RunArtToBmp(const Args& args) {
    int team = 0;
    if (args.size() != 3 || !ParseTeam(args[1], team)) return Usage();
    // A menu art file that still needs expanding is brought up to date
    // before it is read: only then does this run change the game.
    std::unique_ptr<GameFolderLock> lock;
    // The lock is taken only if the expansion will write to the game folder. The pointer is
    // declared outside this block so that the lock lasts until the function returns, covering the
    // expansion further down.
    if (MenuArtNeedsExpanding(GamePath(str::MenuArtPath, Utf8ToCp1252(args[0])))) {
        lock = std::make_unique<GameFolderLock>(Utf8ToCp1252(args[0]));
        if (!lock->ok()) return Fail(str::GameFolderBusy);
    }
    if (!MayOverwrite(Utf8ToCp1252(args[2]))) return 1;
    TempFolderScope temp;
    ProgressLines progress;
    Bytes bytes(kArtBufferSize), composite(kCompositeSize);
    std::vector<std::uint16_t> pixels(kArtMaxPixels);
    std::string path;
    // The chain runs left to right and stops at the first failure. The order is required:
    // ExpandInFolder sets `path`, ReadTeamArtFile then fills `composite` from that file, and the
    // bitmap is saved from `composite`.
    bool ok = ExpandInFolder(Utf8ToCp1252(args[0]), bytes, pixels, path) &&
              ReadTeamArtFile(path, composite.data(), bytes.data(), pixels.data(), team) &&
              SaveArtworkBitmap(Utf8ToCp1252(args[2]), composite.data());
    return ok ? 0 : Fail(str::FailedToImportArt);
}

int RunBmpToArt(const Args& args) {
    int team = 0;
    if (args.size() != 3 || !ParseTeam(args[2], team)) return Usage();
    // This direction writes to the game on each successful run, so the lock is taken
    // unconditionally, before any work is done.
    GameFolderLock lock(Utf8ToCp1252(args[1]));
    if (!lock.ok()) return Fail(str::GameFolderBusy);
    TempFolderScope temp;
    ProgressLines progress;
    Bytes bytes(kArtBufferSize), composite(kCompositeSize);
    std::vector<std::uint16_t> pixels(kArtMaxPixels);
    std::string path;
    // The user's bitmap is read first, so a bad picture stops the chain before the menu art file
    // is expanded or patched.
    bool ok = LoadArtworkBitmap(Utf8ToCp1252(args[0]), composite.data()) &&
              ExpandInFolder(Utf8ToCp1252(args[1]), bytes, pixels, path) &&
              PatchTeamArtFile(path, composite.data(), bytes.data(), pixels.data(), team);
    return ok ? 0 : Fail(str::FailedToPatchArt);
}

}  // namespace vk::cli
