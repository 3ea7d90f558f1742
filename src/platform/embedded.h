// Data files that the program ships (palette, colour cube, code maps),
// compiled into the core from resources/data/*.bin.
#pragma once

#include <cstddef>

namespace vk {

struct EmbeddedBlock {
    const unsigned char* data;
    std::size_t size;
};

// The bytes of resources/data/<name>.bin; {nullptr, 0} when absent.
EmbeddedBlock EmbeddedData(const char* name);

}  // namespace vk
