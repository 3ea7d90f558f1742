// PNG files beside BMP files: a PNG stands for the BMP of the same pixels
// (a palette PNG for an 8-bit BMP, any other for a 24-bit BMP) and obeys
// that BMP's size and depth rules. The chunks are checked here before any
// library sees them; decoding and encoding are the platform layer's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/message_id.h"

namespace vk {

// Large enough for the largest picture a page takes (1024 × 650, 16 bits a
// sample with alpha, no compression at all); a bigger file is refused unread.
constexpr std::size_t kMaxPngFileSize = 16u << 20;

struct PngHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = 0;
    int colourType = 0;  // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    bool interlaced = false;
};

// The 8-byte PNG signature at the start of the bytes.
bool IsPngSignature(const std::uint8_t* data, std::size_t size);
// CRC-32 of the PNG chunks (over chunk type and data).
std::uint32_t PngCrc(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);

// Walks the chunks: signature, IHDR first and valid, every length inside the
// file and every CRC right, PLTE where the colour type needs it, IDAT, IEND.
// On success `clean` holds the same file with only IHDR, PLTE, IDAT and IEND
// (text, profiles, gamma and transparency play no part in the pixels we take,
// and are never decompressed).
bool CheckPngChunks(const std::uint8_t* data, std::size_t size, PngHeader& header, std::vector<std::uint8_t>& clean);

// Reads PNG bytes into an IndexedImage of exactly this size and depth, by
// the rules of the BMP the PNG stands for: a palette PNG into an 8-bit image
// keeps its indices (shown in GamePalette), into a 24-bit one it is expanded
// through its own palette; any other PNG into a 24-bit image gives its
// colours, into an 8-bit one it is reduced through the ColourCube with
// avoid-key on. False (image perhaps partly written) for a PNG that does not
// fit or does not decode.
bool ReadPngImage(const std::uint8_t* data, std::size_t size, std::uint8_t* image, int width, int height, int depth);
// No message, or "Couldn't load bitmap file!".
MessageId LoadPngFile(const std::string& path, std::uint8_t* image, int width, int height, int depth);
// Whether the file starts as a PNG with a valid IHDR, and that header.
bool PeekPngHeader(const std::string& path, PngHeader& header);

// An 8-bit image as a palette PNG with GamePalette, a 24-bit one as RGB.
bool EncodePngImage(const std::uint8_t* image, int width, int height, std::vector<std::uint8_t>& out);
// Written whole or not at all, as SaveBitmapFile: no message, or "Couldn't
// save bitmap file!".
MessageId SavePngFile(const std::string& path, const std::uint8_t* image, int width, int height);

// Whether a file name asks for PNG (its extension, in any case).
bool IsPngFileName(const std::string& path);
// SavePngFile for a name ending in ".png", SaveBitmapFile for any other.
MessageId SavePictureFile(const std::string& path, const std::uint8_t* image, int width, int height);

}  // namespace vk
