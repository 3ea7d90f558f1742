// A second, deliberately plain reading of the two run-length streams, one
// byte at a time, kept to check the fast codecs of the core against: same
// input, same output bytes, same pixel counts, same failures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vk::reference {

// Rle8 over exactly `compressedSize` bytes of `data` (0 on a failed read).
std::uint32_t DecodeRle8(const std::uint8_t* data, std::size_t size, std::uint8_t* out,
                         std::uint32_t pixelCount, std::uint32_t compressedSize);
// Rle565 until `pixelCount` pixels (blue, green, red each); `firstPacket`
// above 128 stands in for the first control byte.
std::uint32_t DecodeRle565(const std::uint8_t* data, std::size_t size, std::uint8_t* out,
                           std::uint32_t pixelCount, std::uint8_t firstPacket);

std::vector<std::uint8_t> EncodeRle8(const std::uint8_t* pixels, std::uint32_t count);
// `pixels24`: contiguous blue, green, red pixels.
std::vector<std::uint8_t> EncodeRle565(const std::uint8_t* pixels24, std::uint32_t count);

}  // namespace vk::reference
