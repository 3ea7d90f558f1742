// Fuzz target for the Rle8 decoder: bytes 0-1 give the pixel count, byte 2
// how much of the rest counts as compressed size; the output buffer holds
// exactly the pixel count. The result must be the plain reading's, pixel
// for pixel.
#include <cstdint>
#include <vector>

#include "imaging/image.h"
#include "imaging/rle.h"
#include "support/rle_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::uint32_t pixels = data[0] | (data[1] << 8);
    const std::uint8_t* stream = data + 3;
    const std::size_t streamSize = size - 3;
    // 0 means the whole rest; otherwise a few bytes more or less than it.
    std::int64_t compressed = static_cast<std::int64_t>(streamSize);
    if (data[2] != 0) compressed += data[2] - 128;
    if (compressed < 0) compressed = 0;
    std::vector<std::uint8_t> out(pixels);
    vk::InStream in(stream, streamSize);
    std::uint32_t got = vk::DecodeImageData(in, out.data(), pixels, static_cast<std::uint32_t>(compressed), vk::kDepth8);
    if (got > pixels) __builtin_trap();
    std::vector<std::uint8_t> want(pixels);
    std::uint32_t wanted = vk::reference::DecodeRle8(stream, streamSize, want.data(), pixels,
                                                     static_cast<std::uint32_t>(compressed));
    if (got != wanted || (got > 0 && out != want)) __builtin_trap();
    return 0;
}
