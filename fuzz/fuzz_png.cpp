// Fuzz target for the PNG reader: the chunk walk, then the library behind
// it, for small forms of both depths and the livery's. With the first byte
// odd the chunk CRCs are made right first, so that mutations reach the
// decoder instead of stopping at the checksum.
#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/image.h"
#include "imaging/png.h"

namespace {

std::uint32_t BigLong(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

void FixCrcs(std::vector<std::uint8_t>& f) {
    std::size_t at = 8;
    while (f.size() >= 12 && at <= f.size() - 12) {
        const std::uint32_t length = BigLong(f.data() + at);
        if (length > f.size() - at - 12) return;
        const std::uint32_t crc = vk::PngCrc(f.data() + at + 4, 4 + static_cast<std::size_t>(length));
        for (int i = 0; i < 4; ++i) f[at + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        at += 12 + static_cast<std::size_t>(length);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    std::vector<std::uint8_t> file(data + 1, data + size);
    if (data[0] & 1) FixCrcs(file);
    struct Size {
        int width, height;
    };
    static const Size sizes[] = {{1, 1}, {3, 2}, {16, 8}, {256, 384}};
    for (const Size& s : sizes)
        for (int depth : {vk::kDepth8, vk::kDepth24}) {
            // Exactly the image's size, so any write past it is caught.
            std::vector<std::uint8_t> image(vk::ImageSize(s.width, s.height, depth));
            vk::ReadPngImage(file.data(), file.size(), image.data(), s.width, s.height, depth);
        }
    return 0;
}
