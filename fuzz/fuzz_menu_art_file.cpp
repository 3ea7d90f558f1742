// Fuzz target for the file-level menu art walks: the expansion writer, the
// team art reader and the patch, on a file made of the input (byte 0 picks
// the team). The expansion keeps its backup beside the file.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "imaging/menu_art.h"
#include "platform/filehelpers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int team = data[0] % 11;
    const std::string path = vk::fuzz::WriteInputFile("menuart", ".BIN", data + 1, size - 1);
    if (path.empty()) return 0;
    static std::vector<std::uint8_t> bytes(vk::kArtBufferSize), composite(vk::kCompositeSize);
    static std::vector<std::uint16_t> pixels(vk::kArtMaxPixels);
    vk::MenuArtNeedsExpanding(path);
    if (vk::ExpandMenuArtFile(path, bytes.data(), pixels.data()) &&
        vk::ReadTeamArtFile(path, composite.data(), bytes.data(), pixels.data(), team))
        vk::PatchTeamArtFile(path, composite.data(), bytes.data(), pixels.data(), team);
    std::remove((path + ".old").c_str());
    return 0;
}
