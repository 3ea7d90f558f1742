// Fuzz target for the software JAM reader: the input is a descrambled file
// read at its own height with any image count, into an image of exactly
// the page's size; the key stream must undo itself.
#include <cstdint>
#include <vector>

#include "imaging/image.h"
#include "imaging/jam.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const int height = data[2] | data[3] << 8;
    if (height > 1024) return 0;  // pages are at most a few hundred rows
    std::vector<std::uint8_t> image(vk::ImageSize(256, height, vk::kDepth8));
    vk::DecodeSoftwareJam(data, size, height, -1, image.data());
    vk::DecodeSoftwareJam(data, size, height, data[0] | data[1] << 8, nullptr);

    std::vector<std::uint8_t> copy(data, data + size);
    vk::ScrambleJam(copy.data(), copy.size());
    vk::ScrambleJam(copy.data(), copy.size());
    for (std::size_t i = 0; i < size; ++i)
        if (copy[i] != data[i]) __builtin_trap();
    return 0;
}
