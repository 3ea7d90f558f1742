// The artwork bitmap file: a 1024 × 650 24-bit BMP whose left 948 columns
// hold a team's ArtworkComposite; the 76 columns at the right are padding.
#pragma once

#include <cstdint>
#include <string>

namespace vk {

constexpr int kArtworkBitmapWidth = 1024;
constexpr int kArtworkBitmapHeight = 650;
constexpr int kArtworkBitmapRowBytes = kArtworkBitmapWidth * 3;  // 3,072

// Reads the file into the composite (header rewritten, right columns
// ignored); only that exact size, 24 bits, uncompressed, is accepted, or a
// PNG of that size that is not a palette PNG.
bool LoadArtworkBitmap(const std::string& path, std::uint8_t* composite);
// Writes the composite with 228 zero bytes after each row (as PNG for a
// name ending in ".png"); a partly written file is deleted.
bool SaveArtworkBitmap(const std::string& path, const std::uint8_t* composite);
// The same, as PNG or BMP whatever the name (for a file written under a
// temporary name).
bool SaveArtworkBitmap(const std::string& path, const std::uint8_t* composite, bool png);

}  // namespace vk
