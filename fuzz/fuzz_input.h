// The readers that take a path get the fuzz input through a file of this
// process's own in the system's temporary folder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

namespace vk::fuzz {

// Writes the input to "/tmp/velkora-fuzz-<tag>-<pid><suffix>"; "" when it
// cannot be written.
inline std::string WriteInputFile(const char* tag, const char* suffix, const std::uint8_t* data,
                                  std::size_t size) {
    const std::string path = "/tmp/velkora-fuzz-" + std::string(tag) + "-" + std::to_string(::getpid()) + suffix;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return {};
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0) ok = false;
    return ok ? path : std::string();
}

}  // namespace vk::fuzz
