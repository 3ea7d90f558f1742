// The artwork bitmap file of the artwork page.
#include "pages/artwork_bitmap.h"

#include <cstdio>
#include <cstring>

#include "imaging/image.h"
#include "imaging/menu_art.h"
#include "platform/files.h"

namespace vk {

namespace {

// Converts between the composite and an uncompressed 24-bit BMP file of fixed size. Each file row
// carries one composite row in its first kCompositeStride bytes; the rest is ignored on load and
// written as zeros on save. Both sides store rows in the same order, so nothing is flipped.
constexpr int kFileHeaderSize = 14;
constexpr int kPixelDataOffset = kFileHeaderSize + kImageHeaderSize;  // 54

unsigned U16(const std::uint8_t* p) { return static_cast<unsigned>(p[0] | p[1] << 8); }
// Assembled unsigned so that a high top byte isn't shifted into a sign bit. A negative height, as
// in a top-down BMP, comes out negative and fails the size check.
std::int32_t S32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                     static_cast<std::uint32_t>(p[2]) << 16 |
                                     static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

bool LoadArtworkBitmap(const std::string& path, std::uint8_t* composite) {
    std::FILE* f = OpenFile(path, "rb");
    if (!f) return false;
    std::uint8_t h[kPixelDataOffset];
    bool ok = std::fread(h, 1, sizeof h, f) == sizeof h && h[0] == 'B' && h[1] == 'M' &&
              S32(h + 18) == kArtworkBitmapWidth && S32(h + 22) == kArtworkBitmapHeight &&
              U16(h + 28) == 24 && S32(h + 30) == 0;
    std::uint8_t row[kArtworkBitmapRowBytes];
    // A short file stops the loop with the earlier rows already in the composite, so callers must
    // restore it on failure.
    for (int r = 0; ok && r < kArtworkBitmapHeight; ++r) {
        ok = std::fread(row, 1, sizeof row, f) == sizeof row;
        if (ok)
            std::memcpy(composite + kImageHeaderSize + static_cast<std::size_t>(kCompositeStride) * r, row,
                        kCompositeStride);
    }
    std::fclose(f);
    if (ok) InitImageHeader(composite, kCompositeWidth, kCompositeHeight, kDepth24);
    return ok;
}

bool SaveArtworkBitmap(const std::string& path, const std::uint8_t* composite) {
    // An existing read-only file could not be opened for writing.
    ClearReadOnly(path);
    std::FILE* f = OpenFile(path, "wb");
    if (!f) return false;
    bool ok = InitImageHeader(f, kArtworkBitmapWidth, kArtworkBitmapHeight, kDepth24);
    std::uint8_t row[kArtworkBitmapRowBytes] = {};
    for (int r = 0; ok && r < kArtworkBitmapHeight; ++r) {
        std::memcpy(row, composite + kImageHeaderSize + static_cast<std::size_t>(kCompositeStride) * r,
                    kCompositeStride);
        ok = std::fwrite(row, 1, sizeof row, f) == sizeof row;
    }
    // Closing flushes buffered data, so a full disk may show only here. The file is closed before
    // a failed one is deleted.
    if (std::fclose(f) != 0) ok = false;
    if (!ok) DeleteFile(path);
    return ok;
}

}  // namespace vk
