// Fuzz target for the file-level JAM walks: the header as velkora-cli reads
// it, the importers of both forms, and the patch-side record walks, which
// run on a copy of the input. Byte 0 is the page height in 8-row steps
// (0 takes the header's own), byte 1 the image count (0: the header's).
#include <cstdint>
#include <vector>

#include "fuzz_input.h"
#include "imaging/image.h"
#include "imaging/jam.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string path = vk::fuzz::WriteInputFile("jamfile", ".JAM", data + 2, size - 2);
    if (path.empty()) return 0;
    bool hardware = false;
    int count = 0, height = 0;
    if (!vk::ReadJamHeader(path, hardware, count, height)) return 0;
    if (data[0]) height = data[0] * 8;
    if (data[1]) count = data[1];
    if (height <= 0 || height > 2048 || count <= 0) return 0;
    std::vector<std::uint8_t> image(vk::ImageSize(vk::kJamPageWidth, height, vk::kDepth24), 0x5A);
    std::vector<std::uint8_t> scratch(vk::SoftwareJamWorkSize(height, count) + size +
                                      vk::ImageSize(vk::kJamPageWidth, height, vk::kDepth24));
    vk::ImportSoftwareJamFile(path, image.data(), scratch.data(), scratch.size(), "", height, count, false);
    vk::ImportHardwareJamFile(path, image.data(), scratch.data(), scratch.size(), "", height, count, false);
    vk::InitImageHeader(image.data(), vk::kJamPageWidth, height, hardware ? vk::kDepth24 : vk::kDepth8);
    if (hardware)
        vk::PatchHardwareJamFile(path, image.data(), height, count, false);
    else
        vk::PatchSoftwareJamFile(path, image.data(), scratch.data(), scratch.size(), height, count, data[1] & 1, false);
    return 0;
}
