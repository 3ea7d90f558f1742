// Fuzz target for LoadBitmapFile: the input is written to a temporary file
// and loaded at a few sizes in both depths.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "imaging/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = vk::fuzz::WriteInputFile("bmp", ".bmp", data, size);
    if (path.empty()) return 0;

    struct Size {
        int width, height;
    };
    static const Size sizes[] = {{3, 2}, {16, 8}, {172, 508}};
    for (const Size& s : sizes)
        for (int depth : {vk::kDepth8, vk::kDepth24}) {
            // Exactly the image's size, so any write past it is caught.
            std::vector<std::uint8_t> image(vk::ImageSize(s.width, s.height, depth));
            vk::LoadBitmapFile(path, image.data(), s.width, s.height, depth);
        }
    std::remove(path.c_str());
    return 0;
}
