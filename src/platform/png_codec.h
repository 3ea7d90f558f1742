// The PNG library behind one small interface: libspng natively, the
// system's imaging component (WIC) in the Windows program. The core checks
// a file's chunks and size before it gets here and decides what the pixels
// mean; this layer only turns compressed rows into plain ones and back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vk {

// Pixels in one of the two plain shapes the core works with.
struct PngPicture {
    int width = 0;
    int height = 0;
    // Palette indices, one byte a pixel, with the file's palette; otherwise
    // red, green, blue a pixel: 16-bit samples by their high byte, grey as
    // three equal samples (lower depths scaled to 0-255), alpha dropped.
    bool indexed = false;
    int paletteEntries = 0;
    std::uint8_t palette[256][3] = {};  // red, green, blue
    std::vector<std::uint8_t> pixels;   // rows top-down, no padding
};

// Decodes a PNG whose chunk structure and size the caller has checked. The
// library's own limits are set to the picture's stated size, so a file that
// still lies about itself costs no more than that. False on any failure.
bool DecodePng(const std::uint8_t* data, std::size_t size, PngPicture& picture);

// Encodes an indexed picture as a palette PNG of bit depth 8 with its
// palette, any other as RGB of bit depth 8. False on any failure.
bool EncodePng(const PngPicture& picture, std::vector<std::uint8_t>& out);

}  // namespace vk
