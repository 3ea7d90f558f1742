// PNG files made by the tests, and the table of them that both the native
// tests and the GUI driver (the Windows reader under Wine) read: each case
// with the IndexedImage it must give or its refusal. The image data goes in
// stored (uncompressed) deflate blocks, so the files need no compressor and
// every byte is the builder's; the readers' inflate is the library's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vk::testpng {

using Bytes = std::vector<std::uint8_t>;

// One chunk: length, type, data, CRC.
Bytes Chunk(const char* type, const Bytes& data);
// A zlib stream of stored blocks holding `data`.
Bytes ZlibStored(const Bytes& data);

struct Shape {
    int width = 0;
    int height = 0;
    int colourType = 0;  // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    int bitDepth = 8;
    bool interlaced = false;
};
int Channels(int colourType);

// The sample of channel c at (x, y) that the table's files hold: spread over
// the whole range of the depth, different per channel.
unsigned Sample(const Shape& shape, int x, int y, int c);
// The palette the table's palette files carry (red, green, blue).
Bytes TablePalette(int entries);

// A whole PNG file of `shape` with the table's samples: IHDR, PLTE for
// palette files (with `paletteEntries` entries), `extra` chunks, one IDAT,
// IEND. The IHDR may be overridden (`ihdrWidth`, `ihdrHeight` non-zero).
Bytes BuildPng(const Shape& shape, const Bytes& extra = {}, std::uint32_t ihdrWidth = 0, std::uint32_t ihdrHeight = 0);

// The IndexedImage (header, palette for 8 bits, bottom-up rows) that the
// table's file of `shape` must give in a form of `depth`: worked out from
// the samples by the plain rules (indices kept; palette looked up; 16 bits
// by the high byte; grey spread to three equal bytes; alpha dropped).
Bytes ExpectedImage(const Shape& shape, int depth);

struct Case {
    std::string name;
    Bytes file;
    int width = 0;   // the form's size and depth it is read for
    int height = 0;
    int depth = 8;
    bool loads = false;
    Bytes expected;  // when it loads
};
// Every case, at the livery's size (256 × 384), so that the same files go
// through a page's Load and the command-line tool's pack as well.
std::vector<Case> Table();

}  // namespace vk::testpng
