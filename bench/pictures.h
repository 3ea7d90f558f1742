// Pixels for the benchmarks' images: smooth bands with some detail, so that
// both run-length codecs have work as they would on a real picture.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/image.h"

namespace vk::bench {

inline std::vector<std::uint8_t> MakeImage(int width, int height, int depth, int seed) {
    std::vector<std::uint8_t> image(vk::ImageSize(width, height, depth));
    vk::InitImageHeader(image.data(), width, height, depth);
    const int bytes = depth == vk::kDepth8 ? 1 : 3;
    std::uint8_t* p = image.data() + vk::PixelOffset(depth);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < bytes; ++c) {
                int v = (x / 8 + y / 16 + seed * 7 + c * 40) % 180;
                if ((x * 31 + y * 17) % 23 == 0) v = (v + 90) % 192;
                *p++ = static_cast<std::uint8_t>(v);
            }
    return image;
}

}  // namespace vk::bench
