// IndexedImage: an image laid out as a Windows DIB without file header
// (40-byte BITMAPINFOHEADER; for 8 bits the 1,024-byte GamePalette; rows
// bottom-up, each padded to 4 bytes). BMP files, the two depth conversions,
// fill and row flip. Screen painting is the Windows layer's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/message_id.h"

namespace vk {

constexpr int kDepth8 = 8;    // software: GamePalette indices
constexpr int kDepth24 = 24;  // hardware: blue, green, red

constexpr int kImageHeaderSize = 40;
constexpr int kPaletteSize = 1024;
constexpr int kColourCubeSize = 262144;
constexpr std::uint32_t kKeyColour = 0x67673F;      // COLORREF of palette entry 0
constexpr std::uint32_t kPitCrewFill = 0xF8FC00;    // COLORREF: red 0, green 252, blue 248

int ImageStride(int width, int depth);             // bytes per row, padded
int PixelOffset(int depth);                        // 1064 (8-bit) or 40 (24-bit)
std::size_t ImageSize(int width, int height, int depth);  // header (+ palette) + rows

// The game's palette (256 × blue, green, red, 0) and the 64×64×64 lookup.
const std::uint8_t* GamePalette();
const std::uint8_t* ColourCube();
std::uint8_t CubeIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// Header (and GamePalette for depth 8) at the start of `image`.
void InitImageHeader(std::uint8_t* image, int width, int height, int depth);
// BITMAPFILEHEADER, header and (depth 8) GamePalette written to a file.
bool InitImageHeader(std::FILE* file, int width, int height, int depth);
// The same appended to the bytes of a file being built in memory.
void InitImageHeader(std::vector<std::uint8_t>& file, int width, int height, int depth);

// Where a BMP file keeps its palette and pixels: where its headers say
// (information header size, palette entries in use, pixel offset) when
// those fit together and leave room in the file for every row; otherwise
// the fixed places behind a 40-byte header and a full palette.
struct BitmapLayout {
    long palette = 0;        // file offset of the palette
    int paletteEntries = 0;  // 4-byte entries of it (8-bit files)
    long pixels = 0;         // file offset of the first row
};
// `head`: the file's first 54 bytes; `rowsSize`: bytes of all its rows.
BitmapLayout LayoutOfBitmap(const std::uint8_t* head, std::int64_t fileSize, std::size_t rowsSize);

// The file must have exactly the given size (bottom-up), 8 or 24 bits, no
// compression; it is converted to `depth` when it differs. Its palette and
// pixels are read where LayoutOfBitmap finds them; a file that starts as a
// PNG is read by LoadPngFile under the same rules. No message, or "Couldn't
// load bitmap file!".
MessageId LoadBitmapFile(const std::string& path, std::uint8_t* image, int width, int height, int depth);
// Writes the image as it lies in memory behind a file header, whole or not
// at all: a failure leaves an old file of that name as it was. No message,
// or "Couldn't save bitmap file!".
MessageId SaveBitmapFile(const std::string& path, const std::uint8_t* image, int width, int height);

// 8-bit (through its own palette) to 24-bit.
bool ExpandToTrueColour(const std::uint8_t* image8, std::uint8_t* image24, int width, int height);
// 24-bit to 8-bit through the ColourCube: 255 becomes 39; with avoidKey a
// result of 0 becomes 16.
bool ReduceToGamePalette(const std::uint8_t* image24, std::uint8_t* image8, int width, int height,
                         bool avoidKey);

// Reverses the row order; `destination` nullptr flips in place (rows up to
// 1,024 bytes).
void FlipRows(std::uint8_t* destination, std::uint8_t* source, int width, int height, int depth);
// A complete image of one colour: depth 24 a COLORREF, depth 8 an index.
void FillImage(std::uint8_t* image, int width, int height, std::uint32_t colour, std::uint8_t index,
               int depth);

}  // namespace vk
