// Rle8 and Rle565 on livery-sized pictures (256 × 384) of three kinds: one
// like the game's art (flat colour areas, stripes, a gradient and a noisy
// patch), one flat colour, and noise (the worst case for runs); each beside
// a plain copy of the same bytes so the figures read as ratios. glibc's
// default memcpy may take its slow string-instruction path on large copies;
// run with GLIBC_TUNABLES=glibc.cpu.x86_rep_movsb_threshold=100000000 for
// the vector path, the honest baseline.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "imaging/image.h"
#include "imaging/rle.h"

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 384;
constexpr std::uint32_t kPixels = kWidth * kHeight;

using Bytes = std::vector<std::uint8_t>;

enum Kind { kLivery, kFlat, kNoise };

// Palette index of a livery-like picture at (x, y).
std::uint8_t LiveryIndex(int x, int y, std::mt19937& rng) {
    if (y > 300) return static_cast<std::uint8_t>(112 + (x / 16));         // gradient band
    if (y > 250 && x > 60 && x < 190) return static_cast<std::uint8_t>(48 + rng() % 16);  // noise
    if ((y / 24) % 3 == 0) return 64 + (x + y) % 3 / 2;                   // stripes, 2 shades
    if (x < 40 || x > 215) return 0;                                       // key background
    return (x / 64) % 2 ? 70 : 100;                                        // flat panels
}

Bytes Image8(int kind) {
    std::mt19937 rng(3);
    Bytes image(vk::ImageSize(kWidth, kHeight, vk::kDepth8));
    vk::InitImageHeader(image.data(), kWidth, kHeight, vk::kDepth8);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            image[1064 + y * kWidth + x] = kind == kLivery ? LiveryIndex(x, y, rng)
                                           : kind == kFlat ? 100
                                                           : static_cast<std::uint8_t>(rng());
    return image;
}

Bytes Image24(int kind) {
    Bytes image(vk::ImageSize(kWidth, kHeight, vk::kDepth24));
    if (kind == kNoise) {
        std::mt19937 rng(5);
        vk::InitImageHeader(image.data(), kWidth, kHeight, vk::kDepth24);
        for (std::size_t i = 40; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(rng());
        return image;
    }
    Bytes image8 = Image8(kind);
    vk::ExpandToTrueColour(image8.data(), image.data(), kWidth, kHeight);
    if (kind == kFlat) return image;
    // True-colour art carries fine shading the palette cannot: a soft light
    // from the top adds a little to each row.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < 3 * kWidth; ++x) {
            std::uint8_t& b = image[40 + y * 3 * kWidth + x];
            b = static_cast<std::uint8_t>(std::min(255, b + y / 48 * 4));
        }
    return image;
}

void Copy(benchmark::State& state, const Bytes& image, std::size_t offset, std::size_t size) {
    // Own buffers for both ends: a copy out of the odd offset of the pixel
    // area can fall on a slow path of memcpy and flatter the codecs.
    Bytes src(image.begin() + static_cast<std::ptrdiff_t>(offset),
              image.begin() + static_cast<std::ptrdiff_t>(offset + size));
    Bytes dst(size);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), size);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void BM_Copy8(benchmark::State& state) {
    const Bytes image = Image8(static_cast<int>(state.range(0)));
    Copy(state, image, 1064, kPixels);
}

void BM_Rle8Measure(benchmark::State& state) {
    const Bytes image = Image8(static_cast<int>(state.range(0)));
    std::uint32_t size = 0;
    for (auto _ : state) {
        size = vk::EncodeImageData(nullptr, image.data(), nullptr, kPixels, vk::kDepth8);
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPixels));
    state.counters["coded_bytes"] = size;
}

void BM_Rle8Encode(benchmark::State& state) {
    const Bytes image = Image8(static_cast<int>(state.range(0)));
    Bytes out;
    out.reserve(2 * kPixels);
    for (auto _ : state) {
        out.clear();
        vk::OutStream stream(&out);
        benchmark::DoNotOptimize(vk::EncodeImageData(&stream, image.data(), nullptr, kPixels, vk::kDepth8));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPixels));
}

void BM_Rle8Decode(benchmark::State& state) {
    const Bytes image = Image8(static_cast<int>(state.range(0)));
    Bytes coded;
    {
        vk::OutStream stream(&coded);
        vk::EncodeImageData(&stream, image.data(), nullptr, kPixels, vk::kDepth8);
    }
    Bytes out(kPixels);
    for (auto _ : state) {
        vk::InStream in(coded.data(), coded.size());
        benchmark::DoNotOptimize(vk::DecodeImageData(in, out.data(), kPixels,
                                                     static_cast<std::uint32_t>(coded.size()), vk::kDepth8));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPixels));
}

void BM_Copy24(benchmark::State& state) {
    const Bytes image = Image24(static_cast<int>(state.range(0)));
    Copy(state, image, 40, 3 * kPixels);
}

void BM_Rle565Encode(benchmark::State& state) {
    const Bytes image = Image24(static_cast<int>(state.range(0)));
    Bytes scratch(2 * kPixels);
    Bytes out;
    out.reserve(3 * kPixels);
    std::uint32_t size = 0;
    for (auto _ : state) {
        out.clear();
        vk::OutStream stream(&out);
        size = vk::EncodeImageData(&stream, image.data(), scratch.data(), kPixels, vk::kDepth24);
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 3 * kPixels));
    state.counters["coded_bytes"] = size;
}

void BM_Rle565Decode(benchmark::State& state) {
    const Bytes image = Image24(static_cast<int>(state.range(0)));
    Bytes scratch(2 * kPixels);
    Bytes coded;
    {
        vk::OutStream stream(&coded);
        vk::EncodeImageData(&stream, image.data(), scratch.data(), kPixels, vk::kDepth24);
    }
    Bytes out(3 * kPixels);
    for (auto _ : state) {
        vk::InStream in(coded.data(), coded.size());
        benchmark::DoNotOptimize(vk::DecodeImageData(in, out.data(), kPixels, 0, vk::kDepth24));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 3 * kPixels));
}

}  // namespace

// Argument: 0 the livery-like picture, 1 flat colour, 2 noise.
BENCHMARK(BM_Copy8)->Arg(0);
BENCHMARK(BM_Rle8Measure)->DenseRange(0, 2);
BENCHMARK(BM_Rle8Encode)->DenseRange(0, 2);
BENCHMARK(BM_Rle8Decode)->DenseRange(0, 2);
BENCHMARK(BM_Copy24)->Arg(0);
BENCHMARK(BM_Rle565Encode)->DenseRange(0, 2);
BENCHMARK(BM_Rle565Decode)->DenseRange(0, 2);
