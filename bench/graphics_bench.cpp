// The game graphic formats on the demo installation: expanding the menu art
// file beside a plain copy of it, and importing and patching a software and
// a hardware livery beside plain copies of the same files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "demo/demo_game.h"
#include "game/game_folder.h"
#include "imaging/image.h"
#include "imaging/jam.h"
#include "imaging/menu_art.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "velkora_strings.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One demo installation per run, in the system's temporary folder.
const std::string& DemoFolder() {
    // The lambda runs on the first call only. ArtFile and WorkFile come through here too, and the
    // benchmarks call them or DemoFolder before their loops, so the setup is not timed.
    static const std::string folder = [] {
        std::string f = (std::filesystem::temp_directory_path() /
                         ("velkora-graphics-bench-" + std::to_string(::getpid()))).string();
        vk::MakeDemoGame(f);
        // These backslash paths go only to vk functions; to std::filesystem on a POSIX system the
        // backslash would be part of a file name.
        vk::MakeFolder(f + "\\temp");
        vk::SetTempFolder(f + "\\temp");
        return f;
    }();
    return folder;
}

std::string ArtFile() { return vk::GamePath(vk::str::MenuArtPath, DemoFolder()); }
std::string WorkFile(const char* name) { return DemoFolder() + "\\" + name; }

void BM_ExpandMenuArt(benchmark::State& state) {
    const std::string source = ArtFile(), work = WorkFile("art.bin");
    Bytes bytes(vk::kArtBufferSize);
    std::vector<std::uint16_t> pixels(vk::kArtMaxPixels);
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration expands a fresh copy, with the .old file and temp files of the previous
        // one cleared away. Otherwise later iterations could meet an already expanded file and
        // measure a different job.
        vk::CopyFileOver(source, work);
        vk::DeleteFile(work + ".old");
        vk::DeleteFolderFiles(DemoFolder() + "\\temp");
        state.ResumeTiming();
        if (!vk::ExpandMenuArtFile(work, bytes.data(), pixels.data())) state.SkipWithError("expansion failed");
    }
    // Uses the size of the source, as BM_CopyMenuArt does, so the two rates differ only by time.
    state.SetBytesProcessed(state.iterations() * vk::FileSize(source));
}
BENCHMARK(BM_ExpandMenuArt)->Unit(benchmark::kMillisecond);

void BM_CopyMenuArt(benchmark::State& state) {
    const std::string source = ArtFile(), work = WorkFile("art-copy.bin");
    for (auto _ : state)
        if (!vk::CopyFileOver(source, work)) state.SkipWithError("copy failed");
    state.SetBytesProcessed(state.iterations() * vk::FileSize(source));
}
BENCHMARK(BM_CopyMenuArt)->Unit(benchmark::kMillisecond);

// The livery of team 0: 256 × 384, three images.
void BM_ImportJam(benchmark::State& state) {
    const bool hardware = state.range(0) != 0;
    const std::string path = vk::JamPath(DemoFolder(), 0, hardware);
    // The depth must follow the same flag as the import function below: 256 × 384 is 98,304
    // pixels, which take 98,304 bytes at 8 bits but 294,912 at 24.
    Bytes image(vk::ImageSize(256, 384, hardware ? vk::kDepth24 : vk::kDepth8)), scratch(1 << 20);
    for (auto _ : state) {
        bool ok = hardware ? vk::ImportHardwareJamFile(path, image.data(), scratch.data(), scratch.size(), "", 384, 3, false)
                           : vk::ImportSoftwareJamFile(path, image.data(), scratch.data(), scratch.size(), "", 384, 3, false);
        if (!ok) state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_ImportJam)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PatchJam(benchmark::State& state) {
    const bool hardware = state.range(0) != 0;
    // Patches team 1, so the team 0 files that BM_ImportJam and BM_CopyJam read stay as the demo
    // made them.
    const std::string path = vk::JamPath(DemoFolder(), 1, hardware);
    Bytes image(vk::ImageSize(256, 384, hardware ? vk::kDepth24 : vk::kDepth8)), scratch(1 << 20);
    // Fills the image from the very file to be patched, so the loop writes back a real livery and
    // not the zeros of a new buffer.
    if (hardware) vk::ImportHardwareJamFile(path, image.data(), scratch.data(), scratch.size(), "", 384, 3, false);
    else vk::ImportSoftwareJamFile(path, image.data(), scratch.data(), scratch.size(), "", 384, 3, false);
    for (auto _ : state) {
        bool ok = hardware ? vk::PatchHardwareJamFile(path, image.data(), 384, 3, false)
                           : vk::PatchSoftwareJamFile(path, image.data(), scratch.data(), scratch.size(), 384, 3, false, false);
        if (!ok) state.SkipWithError("patch failed");
    }
}
BENCHMARK(BM_PatchJam)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CopyJam(benchmark::State& state) {
    const bool hardware = state.range(0) != 0;
    // Copies the same team 0 file that BM_ImportJam reads, so their times can be set side by side;
    // no byte rate is reported for either.
    const std::string path = vk::JamPath(DemoFolder(), 0, hardware), work = WorkFile("jam-copy.jam");
    for (auto _ : state)
        if (!vk::CopyFileOver(path, work)) state.SkipWithError("copy failed");
}
BENCHMARK(BM_CopyJam)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
