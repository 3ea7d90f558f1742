// Fuzz target for the 1024 × 650 artwork bitmap reader.
#include <cstdint>
#include <vector>

#include "fuzz_input.h"
#include "imaging/menu_art.h"
#include "imaging/artwork_bitmap.h"

// Passes each input through a file on disk to the reader and ignores its result, so a rejected
// bitmap counts as a normal run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = vk::fuzz::WriteInputFile("artwork", ".bmp", data, size);
    if (path.empty()) return 0;
    // Static, so it is allocated once and keeps its contents from one input to the next.
    static std::vector<std::uint8_t> composite(vk::kCompositeSize);
    vk::LoadArtworkBitmap(path, composite.data());
    return 0;
}
