// The two run-length codecs: Rle8 for palette images (car set chunks) and
// Rle565 for true-colour images (car set chunks and hardware textures).
// Encoders run with or without an output stream, so that measuring and
// writing share one code path. Decoders never write past `pixelCount`
// pixels, whatever the stream says.
#pragma once

#include <cstdint>

#include "imaging/stream.h"

namespace vk {

// First-packet override of the 16-bit decoder: above 128 it stands for the
// control byte of the first packet, which the stream then lacks. Car set
// chunks never have one; the hardware texture locator takes it from a
// texture file's header.
constexpr std::uint8_t kNoFirstPacketOverride = 128;

// Depth 8: Rle8 over exactly `compressedSize` input bytes; depth 24: Rle565
// until `pixelCount` pixels, each written as blue, green, red, without an
// override. Result: pixels produced (capped at pixelCount), 0 when a
// read fails; a run whose value byte would lie past `compressedSize` counts
// as a failed read.
std::uint32_t DecodeImageData(InStream& in, std::uint8_t* out, std::uint32_t pixelCount,
                              std::uint32_t compressedSize, int depth);
// Depth 8: `count` pixel bytes from offset 1064 of an 8-bit image; depth
// 24: `count` pixels from offset 40 packed into `scratch` (2 bytes each;
// it may be the pixel area itself, which the packing then spoils).
// Without a stream: the compressed size; with one: bytes written, 0 on a
// failed write.
std::uint32_t EncodeImageData(OutStream* out, const std::uint8_t* image, std::uint8_t* scratch,
                              std::uint32_t count, int depth);

// The 16-bit decoder alone, output 3 bytes/pixel.
std::uint32_t DecodeRle565(InStream& in, std::uint32_t pixelCount, std::uint8_t* out,
                           std::uint8_t firstPacket = kNoFirstPacketOverride);
// The 16-bit encoder alone: `pixels24` are contiguous blue, green, red pixels.
std::uint32_t EncodeRle565(OutStream* out, const std::uint8_t* pixels24, std::uint8_t* scratch,
                           std::uint32_t pixelCount);

// Reads `length` bytes in pieces of at most 512; stops at the first piece
// that cannot be read whole.
std::uint32_t ReadInPieces(InStream& in, std::uint8_t* buffer, std::uint32_t length);

std::uint16_t PackRgb565(std::uint8_t blue, std::uint8_t green, std::uint8_t red);
void UnpackRgb565(std::uint16_t value, std::uint8_t* bgr);

}  // namespace vk
