// Fuzz target for the menu art decoders: bytes 0-1 width, 2-3 height (at
// most the pixel buffer), byte 4 the run rule; the rest is the stream.
// Output buffers are exactly width × height; a decoded image must encode
// and decode back to itself when its expanded stream fits.
#include <cstdint>
#include <vector>

#include "imaging/menu_art.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    const std::uint32_t w = data[0] | data[1] << 8, h = data[2] | data[3] << 8;
    const bool runs = data[4] & 1;
    const std::uint8_t* stream = data + 5;
    const std::size_t length = size - 5;
    if (static_cast<std::uint64_t>(w) * h > static_cast<std::uint64_t>(vk::kArtMaxPixels)) {
        std::uint16_t none[1];
        if (vk::DecodeCompressedArt(stream, length, none, w, h)) __builtin_trap();
        return 0;
    }
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(w) * h);
    std::vector<std::uint8_t> bytes(pixels.size() * 2);
    std::vector<std::uint16_t> back(pixels.size());
    if (vk::DecodeCompressedArt(stream, length, pixels.data(), w, h) ||
        vk::DecodeExpandedArt(stream, length, pixels.data(), w, h, runs)) {
        std::size_t n = 0;
        if (vk::EncodeExpandedArt(pixels.data(), w, h, runs, bytes.data(), n)) {
            if (!vk::DecodeExpandedArt(bytes.data(), bytes.size(), back.data(), w, h, runs)) __builtin_trap();
            if (back != pixels) __builtin_trap();
        }
    }
    if (length >= static_cast<std::size_t>(vk::kMenuArtDataStart)) {
        static vk::MenuArtEntry entries[vk::kMenuArtEntries];
        vk::ParseMenuArtDirectory(stream, length, entries);
    }
    return 0;
}
