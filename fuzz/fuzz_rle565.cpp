// Fuzz target for the Rle565 decoder: bytes 0-1 give the pixel count, byte 2
// the first-packet override (above 128 it stands in for the first control
// byte); the output buffer holds exactly 3 bytes per pixel. Both results
// must be the plain reading's, pixel for pixel.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "imaging/image.h"
#include "imaging/rle.h"
#include "support/rle_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::uint32_t pixels = data[0] | (data[1] << 8);
    std::vector<std::uint8_t> out(3 * static_cast<std::size_t>(pixels));
    {
        vk::InStream in(data + 3, size - 3);
        std::uint32_t got = vk::DecodeImageData(in, out.data(), pixels, 0, vk::kDepth24);
        if (got > pixels) __builtin_trap();
        std::vector<std::uint8_t> want(out.size());
        std::uint32_t wanted = vk::reference::DecodeRle565(data + 3, size - 3, want.data(), pixels, 128);
        if (got != wanted || (got > 0 && out != want)) __builtin_trap();
    }
    {
        std::fill(out.begin(), out.end(), 0);
        vk::InStream in(data + 3, size - 3);
        std::uint32_t got = vk::DecodeRle565(in, pixels, out.data(), data[2]);
        if (got > pixels) __builtin_trap();
        std::vector<std::uint8_t> want(out.size());
        std::uint32_t wanted = vk::reference::DecodeRle565(data + 3, size - 3, want.data(), pixels, data[2]);
        if (got != wanted || (got > 0 && out != want)) __builtin_trap();
    }
    return 0;
}
