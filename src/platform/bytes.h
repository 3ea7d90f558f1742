// Little-endian values in a byte buffer, as every file format here stores
// them (the caller has checked that the bytes lie inside its data), and the
// checksum byte step.
#pragma once

#include <cstdint>

namespace vk {

inline std::uint16_t Word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
inline std::uint32_t Long(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline std::int32_t SignedLong(const std::uint8_t* p) { return static_cast<std::int32_t>(Long(p)); }
inline void PutWord(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutLong(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The byte step of the two checksums (the car set file's trailer and the
// game's): a 16-bit sum and a 16-bit rotate-left-by-3-and-add word.
struct ChecksumPair {
    std::uint16_t sum = 0;
    std::uint16_t rotation = 0;
    void Add(std::uint8_t b) {
        sum = static_cast<std::uint16_t>(sum + b);
        rotation = static_cast<std::uint16_t>(((rotation << 3) | (rotation >> 13)) + b);
    }
};

}  // namespace vk
