// Picture files: a livery and the artwork bitmap loaded and saved as PNG,
// beside the same images as BMP (the ratio is the figure).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "imaging/image.h"
#include "imaging/png.h"
#include "pictures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The folder is made once, on the first call; the process id keeps parallel runs from sharing
// files.
std::string BenchFile(const char* name) {
    static const std::string folder = [] {
        const auto f = std::filesystem::temp_directory_path() / ("velkora-pictures-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        return f.string();
    }();
    return folder + "/" + name;
}

// range(0): 0 BMP, 1 PNG; range(1): 0 the 8-bit livery, 1 the 24-bit livery, 2 the 1024 × 650 artwork bitmap.
struct Form {
    int width, height, depth;
};
// Any value other than 0 or 1 gives the artwork size.
Form FormOf(int which) {
    if (which == 0) return {256, 384, vk::kDepth8};
    if (which == 1) return {256, 384, vk::kDepth24};
    return {1024, 650, vk::kDepth24};
}

void BM_LoadPicture(benchmark::State& state) {
    const bool png = state.range(0) != 0;
    const Form f = FormOf(static_cast<int>(state.range(1)));
    const Bytes image = vk::bench::MakeImage(f.width, f.height, f.depth, 3);
    // The extension is all that tells the save call which format to write, as its other arguments
    // are the same for both.
    const std::string path = BenchFile(png ? "load.png" : "load.bmp");
    if (!vk::SavePictureFile(path, image.data(), f.width, f.height).ok()) state.SkipWithError("not written");
    // The load asks for the size and depth the picture was made with, so a buffer of the same size
    // fits.
    Bytes back(image.size());
    for (auto _ : state)
        if (!vk::LoadBitmapFile(path, back.data(), f.width, f.height, f.depth).ok()) state.SkipWithError("not read");
    // Counts the image in memory, not the file, so PNG and BMP rates compare although their files
    // differ in size.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.size()));
}
// Two formats by three pictures give six runs.
BENCHMARK(BM_LoadPicture)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

void BM_SavePicture(benchmark::State& state) {
    const bool png = state.range(0) != 0;
    const Form f = FormOf(static_cast<int>(state.range(1)));
    const Bytes image = vk::bench::MakeImage(f.width, f.height, f.depth, 5);
    const std::string path = BenchFile(png ? "save.png" : "save.bmp");
    // Every iteration writes to the same path, so only the first can find no file there.
    for (auto _ : state)
        if (!vk::SavePictureFile(path, image.data(), f.width, f.height).ok()) state.SkipWithError("not written");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.size()));
}
BENCHMARK(BM_SavePicture)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

}  // namespace
