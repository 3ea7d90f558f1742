// Fuzz target for the clipboard's bitmaps: a DIB turned into the BMP file
// the pages' Load reads, then read as Load would, at a few sizes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "imaging/image.h"
#include "pages/picture_exchange.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> file;
    if (!vk::DibToBitmapFile(data, size, file)) return 0;
    const std::string path = vk::fuzz::WriteInputFile("dib", ".bmp", file.data(), file.size());
    if (path.empty()) return 0;
    struct Size {
        int width, height;
    };
    static const Size sizes[] = {{1, 1}, {3, 2}, {16, 8}};
    for (const Size& s : sizes)
        for (int depth : {vk::kDepth8, vk::kDepth24}) {
            std::vector<std::uint8_t> image(vk::ImageSize(s.width, s.height, depth));
            (void)vk::LoadBitmapFile(path, image.data(), s.width, s.height, depth);
        }
    std::remove(path.c_str());
    return 0;
}
