// PNG files read and written by the rules of the BMP they stand for. The
// chunk walk here is the only reading of the file's structure; the platform
// layer's library gets a checked copy holding the image chunks alone.
#include "imaging/png.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "imaging/image.h"
#include "platform/files.h"
#include "platform/png_codec.h"
#include "platform/whole_file.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Turns PNG bytes into the program's bottom-up image buffers and back. Reading runs CheckPngChunks
// first, compares the header's size with the size asked for, and only then hands the trimmed copy
// to DecodePng. When the PNG's kind and the wanted depth differ, the picture is first built in a
// temporary image of its own depth and then converted. Writing gathers the rows into a PngPicture,
// encodes it in memory and passes the finished bytes to WriteWholeFile. The functions on a path
// that load or save fold every failure into one message, and the CRC table is the only state kept
// between calls.
const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;
// With the top bit clear, a side that passes this limit also fits a signed 32-bit int.
constexpr std::uint32_t kMaxSide = 0x7FFFFFFF;

// Each byte is widened before its shift, because a plain uint8_t becomes a signed int and 0x80 <<
// 24 would not fit in it. The caller must have four readable bytes at p.
std::uint32_t BigLong(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

bool IsLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool TypeIs(const std::uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

bool DepthFitsColourType(int depth, int colourType) {
    switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
    }
}

// Expects the 13 data bytes of an IHDR chunk. The fields of h are filled before they are judged,
// so h means nothing when the result is false. Bytes 10 and 11 must be zero, and byte 12 may only
// be 0 or 1.
bool ReadHeader(const std::uint8_t* d, PngHeader& h) {
    h.width = BigLong(d);
    h.height = BigLong(d + 4);
    h.bitDepth = d[8];
    h.colourType = d[9];
    h.interlaced = d[12] == 1;
    return h.width != 0 && h.height != 0 && h.width <= kMaxSide && h.height <= kMaxSide &&
           DepthFitsColourType(h.bitDepth, h.colourType) && d[10] == 0 && d[11] == 0 && d[12] <= 1;
}

// Entry n is what byte n becomes after eight shifts, low bit first, so PngCrc can take a whole
// byte per step. For n = 128 seven shifts bring the set bit down to 1, and the eighth yields
// 0xEDB88320.
struct CrcTable {
    std::uint32_t entries[256];
    CrcTable() {
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
    }
};

bool IsDepth(int depth) { return depth == kDepth8 || depth == kDepth24; }

// The file's bytes, when it is no larger than any PNG we take.
bool ReadSmallFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    const std::int64_t size = FileSize(path);
    // Checked before the resize, so an oversized file costs no memory. An empty file is refused
    // here too.
    if (size <= 0 || static_cast<std::uint64_t>(size) > kMaxPngFileSize) return false;
    std::FILE* f = OpenFile(path, "rb");
    if (f == nullptr) return false;
    bytes.resize(static_cast<std::size_t>(size));
    const bool ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    std::fclose(f);
    return ok;
}

}  // namespace

bool IsPngSignature(const std::uint8_t* data, std::size_t size) {
    return data != nullptr && size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

// The inversion on entry undoes the one on exit, so passing an earlier result as crc continues
// over the next block as if both were one. The default of 0 starts a fresh sum from 0xFFFFFFFF.
std::uint32_t PngCrc(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    static const CrcTable table;
    std::uint32_t c = crc ^ 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table.entries[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Walks one chunk per turn with `at` on the chunk's length field, copying the kept ones whole so
// that their CRCs stay valid. On false, header and clean may already be partly filled and must not
// be used. The walk ends at IEND, so bytes after it are neither examined nor copied.
bool CheckPngChunks(const std::uint8_t* data, std::size_t size, PngHeader& header, std::vector<std::uint8_t>& clean) {
    if (!IsPngSignature(data, size) || size > kMaxPngFileSize) return false;
    clean.assign(data, data + sizeof kSignature);
    std::size_t at = sizeof kSignature;
    bool seenHeader = false, seenPalette = false, inData = false, afterData = false;
    while (true) {
        // `at` never passes size, so this subtraction cannot wrap around.
        if (size - at < 12) return false;  // a chunk needs length, type and CRC
        const std::uint32_t length = BigLong(data + at);
        const std::uint8_t* type = data + at + 4;
        // Compared by subtraction rather than by adding to `at`, so a huge length cannot overflow.
        // With 57 bytes left, a length of 45 is the largest accepted. The CRC check below relies
        // on this to stay inside the data.
        if (length > kMaxChunkLength || length > size - at - 12) return false;
        const std::uint8_t* body = type + 4;
        if (PngCrc(type, 4 + static_cast<std::size_t>(length)) != BigLong(body + length)) return false;
        for (int i = 0; i < 4; ++i)
            if (!IsLetter(type[i])) return false;
        const std::size_t whole = 12 + static_cast<std::size_t>(length);
        bool keep = false;
        if (!seenHeader) {
            if (!TypeIs(type, "IHDR") || length != 13 || !ReadHeader(body, header)) return false;
            seenHeader = keep = true;
        } else if (TypeIs(type, "IHDR")) {
            return false;
        } else if (TypeIs(type, "PLTE")) {
            const std::uint32_t entries = length / 3;
            if (seenPalette || inData || afterData || length % 3 != 0 || entries == 0 || entries > 256 ||
                header.colourType == 0 || header.colourType == 4)
                return false;
            // A palette may not hold more colours than the indices can reach: at 2 bits a sample,
            // 4 entries pass and 5 are refused.
            if (header.colourType == 3 && entries > (1u << header.bitDepth)) return false;
            seenPalette = true;
            keep = header.colourType == 3;  // elsewhere only a suggestion
        } else if (TypeIs(type, "IDAT")) {
            if (afterData || (header.colourType == 3 && !seenPalette)) return false;
            inData = keep = true;
        } else if (TypeIs(type, "IEND")) {
            // At least one IDAT must have come before the end, whether or not other chunks
            // followed it.
            if (!inData && !afterData) return false;
            clean.insert(clean.end(), data + at, data + at + whole);
            return length == 0;
        } else if (!(type[0] & 0x20)) {
            return false;  // a critical chunk we do not know
        }
        // The first other chunk after an IDAT closes the run of image data, so a later IDAT is
        // refused above. This comes after the branches because they test the state as it was
        // before this chunk.
        if (inData && !TypeIs(type, "IDAT")) {
            inData = false;
            afterData = true;
        }
        if (keep) clean.insert(clean.end(), data + at, data + at + whole);
        at += whole;
    }
}

bool ReadPngImage(const std::uint8_t* data, std::size_t size, std::uint8_t* image, int width, int height, int depth) {
    if (image == nullptr || width <= 0 || height <= 0 || !IsDepth(depth)) return false;
    PngHeader header;
    std::vector<std::uint8_t> clean;
    if (!CheckPngChunks(data, size, header, clean)) return false;
    // The size is settled before anything is decompressed.
    if (header.width != static_cast<std::uint32_t>(width) || header.height != static_cast<std::uint32_t>(height))
        return false;
    PngPicture picture;
    // The decoder's answer is checked against the request again, since the copies below take their
    // row lengths from width and height.
    if (!DecodePng(clean.data(), clean.size(), picture) || picture.width != width || picture.height != height ||
        picture.indexed != (header.colourType == 3))
        return false;
    const std::size_t w = static_cast<std::size_t>(width);
    if (picture.indexed) {
        if (picture.pixels.size() != w * static_cast<std::size_t>(height)) return false;
        // The 8-bit BMP this PNG stands for: its own palette, rows bottom-up.
        std::unique_ptr<std::uint8_t[]> own;
        std::uint8_t* target = image;
        if (depth == kDepth24) {
            own.reset(new (std::nothrow) std::uint8_t[ImageSize(width, height, kDepth8)]);
            if (!own) return false;
            target = own.get();
        }
        InitImageHeader(target, width, height, kDepth8);
        std::uint8_t* palette = target + kImageHeaderSize;
        // Palette entries the PNG does not define stay black, so an index beyond its last colour
        // still has a defined value.
        std::memset(palette, 0, kPaletteSize);
        // The PNG lists red, green, blue; the image stores blue, green, red and a fourth byte,
        // left at zero.
        for (int i = 0; i < picture.paletteEntries; ++i) {
            palette[4 * i] = picture.palette[i][2];
            palette[4 * i + 1] = picture.palette[i][1];
            palette[4 * i + 2] = picture.palette[i][0];
        }
        const std::size_t stride = static_cast<std::size_t>(ImageStride(width, kDepth8));
        for (int y = 0; y < height; ++y) {
            // Rows are flipped: in a picture 10 high, PNG row 0 lands in stored row 9.
            std::uint8_t* row = target + PixelOffset(kDepth8) + static_cast<std::size_t>(height - 1 - y) * stride;
            std::memcpy(row, picture.pixels.data() + static_cast<std::size_t>(y) * w, w);
            // The temporary buffer comes from new without being initialised, so the tail of each
            // row is cleared by hand.
            std::memset(row + w, 0, stride - w);
        }
        if (depth == kDepth24) return ExpandToTrueColour(target, image, width, height);
        // Indices are kept and mean GamePalette colours, as for an 8-bit BMP.
        InitImageHeader(image, width, height, kDepth8);
        return true;
    }
    if (picture.pixels.size() != 3 * w * static_cast<std::size_t>(height)) return false;
    std::unique_ptr<std::uint8_t[]> own;
    std::uint8_t* target = image;
    // An 8-bit result needs the true colours first, so they go to a temporary 24-bit image that
    // ReduceToGamePalette reads at the end.
    if (depth == kDepth8) {
        own.reset(new (std::nothrow) std::uint8_t[ImageSize(width, height, kDepth24)]);
        if (!own) return false;
        target = own.get();
    }
    InitImageHeader(target, width, height, kDepth24);
    const std::size_t stride = static_cast<std::size_t>(ImageStride(width, kDepth24));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = picture.pixels.data() + static_cast<std::size_t>(y) * 3 * w;
        std::uint8_t* row = target + kImageHeaderSize + static_cast<std::size_t>(height - 1 - y) * stride;
        for (std::size_t x = 0; x < w; ++x) {
            row[3 * x] = src[3 * x + 2];
            row[3 * x + 1] = src[3 * x + 1];
            row[3 * x + 2] = src[3 * x];
        }
        std::memset(row + 3 * w, 0, stride - 3 * w);
    }
    if (depth == kDepth8) return ReduceToGamePalette(target, image, width, height, true);
    return true;
}

MessageId LoadPngFile(const std::string& path, std::uint8_t* image, int width, int height, int depth) {
    std::vector<std::uint8_t> bytes;
    const bool read = ReadSmallFile(path, bytes) && ReadPngImage(bytes.data(), bytes.size(), image, width, height, depth);
    return read ? kNoMessage : MessageId(str::CouldntLoadBitmap);
}

bool PeekPngHeader(const std::string& path, PngHeader& header) {
    // The signature's 8 bytes and a whole IHDR chunk of 25: length at 8, type at 12, data at 16,
    // CRC at 29. The CRC covers type and data, 4 + 13 = 17 bytes. A file shorter than 33 bytes
    // fails the read.
    std::uint8_t head[8 + 25];
    std::FILE* f = OpenFile(path, "rb");
    if (f == nullptr) return false;
    const bool read = std::fread(head, 1, sizeof head, f) == sizeof head;
    std::fclose(f);
    return read && IsPngSignature(head, sizeof head) && BigLong(head + 8) == 13 && TypeIs(head + 12, "IHDR") &&
           PngCrc(head + 12, 17) == BigLong(head + 29) && ReadHeader(head + 16, header);
}

bool EncodePngImage(const std::uint8_t* image, int width, int height, std::vector<std::uint8_t>& out) {
    // The limit keeps the pixel buffer's size within 32 bits: 3 × 16384 × 16384 is 805,306,368
    // bytes.
    if (image == nullptr || width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
    // The depth comes from the image's own header, low byte first, while width and height are
    // taken from the caller and must match the buffer.
    const int depth = image[14] | image[15] << 8;
    if (!IsDepth(depth)) return false;
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.indexed = depth == kDepth8;
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t stride = static_cast<std::size_t>(ImageStride(width, depth));
    const std::size_t bytesPerPixel = picture.indexed ? 1 : 3;
    picture.pixels.resize(bytesPerPixel * w * static_cast<std::size_t>(height));
    if (picture.indexed) {
        picture.paletteEntries = 256;
        // The colours come from GamePalette and not from the palette bytes inside the image, which
        // are never read here.
        const std::uint8_t* palette = GamePalette();
        for (int i = 0; i < 256; ++i) {
            picture.palette[i][0] = palette[4 * i + 2];
            picture.palette[i][1] = palette[4 * i + 1];
            picture.palette[i][2] = palette[4 * i];
        }
    }
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = image + PixelOffset(depth) + static_cast<std::size_t>(height - 1 - y) * stride;
        std::uint8_t* dst = picture.pixels.data() + static_cast<std::size_t>(y) * bytesPerPixel * w;
        if (picture.indexed) {
            std::memcpy(dst, row, w);
            continue;
        }
        for (std::size_t x = 0; x < w; ++x) {
            dst[3 * x] = row[3 * x + 2];
            dst[3 * x + 1] = row[3 * x + 1];
            dst[3 * x + 2] = row[3 * x];
        }
    }
    return EncodePng(picture, out);
}

MessageId SavePngFile(const std::string& path, const std::uint8_t* image, int width, int height) {
    std::vector<std::uint8_t> bytes;
    // Encoding finishes in memory before the path is touched, so an image that cannot be encoded
    // leaves an existing file as it was.
    const bool written = EncodePngImage(image, width, height, bytes) && WriteWholeFile(path, bytes.data(), bytes.size());
    return written ? kNoMessage : MessageId(str::CouldntSaveBitmap);
}

bool IsPngFileName(const std::string& path) {
    // Without this the pointer below would start before the string. The name ".png" alone is
    // accepted.
    if (path.size() < 4) return false;
    const char* ext = path.c_str() + path.size() - 4;
    // The casts matter because tolower is undefined for negative values, which a plain char can
    // hold in non-ASCII names.
    return ext[0] == '.' && std::tolower(static_cast<unsigned char>(ext[1])) == 'p' &&
           std::tolower(static_cast<unsigned char>(ext[2])) == 'n' &&
           std::tolower(static_cast<unsigned char>(ext[3])) == 'g';
}

MessageId SavePictureFile(const std::string& path, const std::uint8_t* image, int width, int height) {
    return IsPngFileName(path) ? SavePngFile(path, image, width, height) : SaveBitmapFile(path, image, width, height);
}

}  // namespace vk
