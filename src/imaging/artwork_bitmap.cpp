// The artwork bitmap file of the artwork page.
#include "imaging/artwork_bitmap.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "imaging/image.h"
#include "imaging/menu_art.h"
#include "imaging/png.h"
#include "platform/files.h"
#include "platform/whole_file.h"
#include "platform/bytes.h"

namespace vk {

namespace {

// Moves a team's artwork between the composite in memory and a wider padded picture file. Loading
// goes by content: a readable PNG header sends the file to the PNG path, anything else is parsed
// as a BMP. Saving goes by the name or by the caller's flag. Composite and file are both bottom-up
// and share the left edge, so row r of one is row r of the other and nothing is flipped. The
// composite needs room for an image header and 650 rows.
constexpr int kFileHeaderSize = 14;
constexpr int kPixelDataOffset = kFileHeaderSize + kImageHeaderSize;  // 54
constexpr std::size_t kReadBuffer = 1 << 16;

}  // namespace

namespace {

// A PNG of the artwork bitmap's size: as the 24-bit BMP it stands for (a
// palette PNG stands for an 8-bit one, which this file never is).
bool LoadArtworkPng(const std::string& path, std::uint8_t* composite) {
    PngHeader header;
    if (!PeekPngHeader(path, header) || header.colourType == 3) return false;
    // The picture is wider than the composite, so it is decoded into a block of its own. The
    // composite is written only after that has succeeded: a bad PNG leaves it as it was.
    std::unique_ptr<std::uint8_t[]> whole(
        new (std::nothrow) std::uint8_t[ImageSize(kArtworkBitmapWidth, kArtworkBitmapHeight, kDepth24)]);
    if (!whole || !LoadPngFile(path, whole.get(), kArtworkBitmapWidth, kArtworkBitmapHeight, kDepth24).ok()) return false;
    for (int r = 0; r < kArtworkBitmapHeight; ++r)
        std::memcpy(composite + kImageHeaderSize + static_cast<std::size_t>(kCompositeStride) * r,
                    whole.get() + kImageHeaderSize + static_cast<std::size_t>(kArtworkBitmapRowBytes) * r,
                    kCompositeStride);
    InitImageHeader(composite, kCompositeWidth, kCompositeHeight, kDepth24);
    return true;
}

}  // namespace

bool LoadArtworkBitmap(const std::string& path, std::uint8_t* composite) {
    PngHeader header;
    if (PeekPngHeader(path, header)) return LoadArtworkPng(path, composite);
    std::FILE* f = OpenFile(path, "rb");
    if (!f) return false;
    // The rows are read one by one: a buffer of many rows keeps that from
    // being a read of the disk per row.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kReadBuffer]);
    // setvbuf has to come before the first read, and the buffer has to outlive fclose. Its 65,536
    // bytes hold 21 whole rows of 3,072. If the allocation failed, the stream's own buffer serves.
    if (buffer) std::setvbuf(f, buffer.get(), _IOFBF, kReadBuffer);
    std::uint8_t h[kPixelDataOffset];
    bool ok = std::fread(h, 1, sizeof h, f) == sizeof h && h[0] == 'B' && h[1] == 'M' &&
              SignedLong(h + 18) == kArtworkBitmapWidth && SignedLong(h + 22) == kArtworkBitmapHeight &&
              Word(h + 28) == 24 && SignedLong(h + 30) == 0;
    std::uint8_t row[kArtworkBitmapRowBytes];
    for (int r = 0; ok && r < kArtworkBitmapHeight; ++r) {
        // Rows go straight into the composite, so a file that ends early has already replaced some
        // of them when false is returned; the header is written on success alone.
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
    return SaveArtworkBitmap(path, composite, IsPngFileName(path));
}

bool SaveArtworkBitmap(const std::string& path, const std::uint8_t* composite, bool png) {
    ClearReadOnly(path);
    if (png) {
        // The same padded picture as the BMP, as PNG.
        const std::size_t size = ImageSize(kArtworkBitmapWidth, kArtworkBitmapHeight, kDepth24);
        std::unique_ptr<std::uint8_t[]> whole(new (std::nothrow) std::uint8_t[size]);
        if (!whole) return false;
        // new leaves the block uninitialised, and the copies below do not reach the padding
        // columns.
        std::memset(whole.get(), 0, size);
        InitImageHeader(whole.get(), kArtworkBitmapWidth, kArtworkBitmapHeight, kDepth24);
        for (int r = 0; r < kArtworkBitmapHeight; ++r)
            std::memcpy(whole.get() + kImageHeaderSize + static_cast<std::size_t>(kArtworkBitmapRowBytes) * r,
                        composite + kImageHeaderSize + static_cast<std::size_t>(kCompositeStride) * r,
                        kCompositeStride);
        return SavePngFile(path, whole.get(), kArtworkBitmapWidth, kArtworkBitmapHeight).ok();
    }
    WholeFileWriter writer;
    if (!writer.Begin(path)) return false;
    std::FILE* f = writer.file();
    bool ok = InitImageHeader(f, kArtworkBitmapWidth, kArtworkBitmapHeight, kDepth24);
    // Zeroed once: the copies fill the first 2,844 bytes, so the last 228 stay zero in every row.
    std::uint8_t row[kArtworkBitmapRowBytes] = {};
    for (int r = 0; ok && r < kArtworkBitmapHeight; ++r) {
        std::memcpy(row, composite + kImageHeaderSize + static_cast<std::size_t>(kCompositeStride) * r,
                    kCompositeStride);
        ok = std::fwrite(row, 1, sizeof row, f) == sizeof row;
    }
    // Commit is reached only when the header and all 650 rows were written.
    return ok && writer.Commit();
}

}  // namespace vk
