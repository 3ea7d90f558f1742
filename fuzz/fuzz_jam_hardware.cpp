// Fuzz target for the hardware JAM reader: header, entry locator with its
// first-packet override and the Rle565 page, at the file's own height.
#include <cstdint>
#include <vector>

#include "imaging/image.h"
#include "imaging/jam.h"
#include "imaging/rle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return 0;
    const int height = static_cast<std::int16_t>(data[6] | data[7] << 8);
    if (height < 0 || height > 1024) return 0;
    std::vector<std::uint8_t> image(vk::ImageSize(256, height, vk::kDepth24));
    vk::DecodeHardwareJam(data, size, height, -1, image.data());
    return 0;
}
