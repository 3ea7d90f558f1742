// Fuzz target for the settings file's values and the car set information
// text file: the input is read as either.
#include <cstdint>

#include "carset/info_text.h"
#include "fuzz_input.h"
#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = vk::fuzz::WriteInputFile("settings", ".INI", data, size);
    if (path.empty()) return 0;
    vk::Settings settings = vk::ReadSettings(path);
    if (settings.disclaimerCounter <= 112) __builtin_trap();  // taken as 114 below that
    static char text[vk::kInfoTextCapacity];
    vk::LoadInfoTextFile(path, text);
    return 0;
}
