// IndexedImage operations: headers, BMP files, the two depth conversions,
// fill and row flip. Painting on the screen is left to the Windows layer.
#include "imaging/image.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "imaging/png.h"
#include "platform/embedded.h"
#include "platform/files.h"
#include "platform/whole_file.h"
#include "velkora_strings.h"
#include "platform/bytes.h"

namespace vk {
namespace {

// Builds, converts and stores images that lie in one block: header, palette for 8 bits, then
// padded rows. ImageStride and PixelOffset give the geometry the other functions build on, so a
// change to either moves the data in memory and in files alike. Loading checks the headers, asks
// LayoutOfBitmap where the data lies, then reads it directly or through a temporary block that a
// depth conversion turns into the wanted form. 8-bit headers carry the embedded palette, and the
// embedded cube maps 24-bit colours to palette indices.
constexpr int kFileHeaderSize = 14;
constexpr int kPixelOffset8 = kImageHeaderSize + kPaletteSize;  // 1064
// Far above any image the program handles; keeps every size sum in range.
constexpr int kMaxSide = 16384;

// At the limit a 24-bit row takes 49,152 bytes and 16,384 rows take 805,306,368, which still fits
// a signed 32-bit number. Zero and negative sides are refused, so callers may multiply and count
// down from them.
bool SizeOk(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}


std::size_t RowsSize(int width, int height, int depth) {
    return static_cast<std::size_t>(ImageStride(width, depth)) * static_cast<std::size_t>(height);
}

// BITMAPFILEHEADER for an image of the given size, as the game's tools and
// our own loader expect it: the pixel data right behind header and palette.
void BuildFileHeader(std::uint8_t* h, int width, int height, int depth) {
    // This is 54 for 24 bits and 1,078 for 8 bits (14 + 40 + 1,024). The size field adds the
    // padded rows: an 8-bit image of 5 × 2 gives 2 × 8 + 1,078 = 1,094.
    std::uint32_t offBits = kFileHeaderSize + static_cast<std::uint32_t>(PixelOffset(depth));
    h[0] = 'B';
    h[1] = 'M';
    PutLong(h + 2, static_cast<std::uint32_t>(RowsSize(width, height, depth)) + offBits);
    PutLong(h + 6, 0);
    PutLong(h + 10, offBits);
}

// Temporary blocks come from the heap; a failed allocation fails the caller.
std::unique_ptr<std::uint8_t[]> TryAllocate(std::size_t size) {
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[size]);
}

bool ReadAt(std::FILE* f, long offset, std::uint8_t* dst, std::size_t size) {
    return std::fseek(f, offset, SEEK_SET) == 0 && std::fread(dst, 1, size, f) == size;
}

// Closes the file on whichever return ReadBitmapFile takes. Copying is disabled because two owners
// would close the same file twice.
class FileCloser {
public:
    explicit FileCloser(std::FILE* f) : f_(f) {}
    ~FileCloser() {
        if (f_) std::fclose(f_);
    }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    std::FILE* f_;
};

const std::uint8_t kZeroPalette[kPaletteSize] = {};

}  // namespace

// Adding 3 and clearing the two low bits rounds up to a multiple of four: width 5 gives 15, then
// 16 bytes at 24 bits, and 8 bytes at 8 bits. A depth other than 24 counts as one byte a pixel.
int ImageStride(int width, int depth) {
    int bytes = depth == kDepth24 ? 3 * width : width;
    return (bytes + 3) & ~3;
}

int PixelOffset(int depth) { return depth == kDepth8 ? kPixelOffset8 : kImageHeaderSize; }

std::size_t ImageSize(int width, int height, int depth) {
    return static_cast<std::size_t>(PixelOffset(depth)) + RowsSize(width, height, depth);
}

const std::uint8_t* GamePalette() {
    EmbeddedBlock b = EmbeddedData("GamePalette");
    // The build always embeds it; the zero palette only keeps a broken build
    // from reading wild memory.
    return b.data != nullptr && b.size == kPaletteSize ? b.data : kZeroPalette;
}

// Returns nullptr when the block is absent or has another size, so callers have to test the result
// before indexing it.
const std::uint8_t* ColourCube() {
    EmbeddedBlock b = EmbeddedData("ColourCube");
    return b.data != nullptr && b.size == kColourCubeSize ? b.data : nullptr;
}

std::uint8_t CubeIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const std::uint8_t* cube = ColourCube();
    if (cube == nullptr) return 0;
    // Each channel drops to 64 steps, red varying slowest: red 0, green 252, blue 248 gives 0 + 63
    // × 64 + 62 = 4,094. White gives 262,143, the last byte of the cube.
    return cube[(red / 4) * 4096 + (green / 4) * 64 + blue / 4];
}

// Writes PixelOffset(depth) bytes and leaves the rows alone, so it may run before or after they
// are filled. The fields not set here, compression among them, stay zero; the positive height
// marks the rows as bottom-up.
void InitImageHeader(std::uint8_t* image, int width, int height, int depth) {
    std::memset(image, 0, kImageHeaderSize);
    PutLong(image + 0, kImageHeaderSize);
    PutLong(image + 4, static_cast<std::uint32_t>(width));
    PutLong(image + 8, static_cast<std::uint32_t>(height));
    PutWord(image + 12, 1);
    PutWord(image + 14, static_cast<std::uint16_t>(depth));
    if (depth == kDepth8) {
        PutLong(image + 32, 256);
        PutLong(image + 36, 256);
        std::memcpy(image + kImageHeaderSize, GamePalette(), kPaletteSize);
    }
}

bool InitImageHeader(std::FILE* file, int width, int height, int depth) {
    if (file == nullptr) return false;
    // Sized for the larger 8-bit case. At 24 bits the first 54 bytes are filled and written, which
    // leaves the file positioned at its first row.
    std::uint8_t block[kFileHeaderSize + kPixelOffset8];
    BuildFileHeader(block, width, height, depth);
    InitImageHeader(block + kFileHeaderSize, width, height, depth);
    std::size_t size = kFileHeaderSize + static_cast<std::size_t>(PixelOffset(depth));
    return std::fwrite(block, 1, size, file) == size;
}

void InitImageHeader(std::vector<std::uint8_t>& file, int width, int height, int depth) {
    std::uint8_t block[kFileHeaderSize + kPixelOffset8];
    BuildFileHeader(block, width, height, depth);
    InitImageHeader(block + kFileHeaderSize, width, height, depth);
    file.insert(file.end(), block, block + kFileHeaderSize + static_cast<std::size_t>(PixelOffset(depth)));
}

BitmapLayout LayoutOfBitmap(const std::uint8_t* head, std::int64_t fileSize, std::size_t rowsSize) {
    const std::uint8_t* info = head + kFileHeaderSize;
    const int depth = Word(info + 14);
    BitmapLayout fixed;
    fixed.palette = kFileHeaderSize + kImageHeaderSize;
    fixed.paletteEntries = depth == kDepth8 ? 256 : 0;
    fixed.pixels = kFileHeaderSize + (depth == kDepth8 ? kPixelOffset8 : kImageHeaderSize);
    // What the headers state, in 64 bits so that no field can wrap.
    const std::int64_t infoSize = Long(info + 0);
    const std::int64_t pixels = Long(head + 10);
    const std::int64_t used = Long(info + 32);
    // A count of 0 stands for the full 256 entries, as the BMP format has it.
    const std::int64_t entries = depth == kDepth8 ? (used == 0 ? 256 : used) : 0;
    const std::int64_t palette = kFileHeaderSize + infoSize;
    // With a 40-byte header and 16 palette entries in use, pixels may start at 54 + 64 = 118 or
    // later; a file that states 100 gets the fixed places instead. Those are not measured against
    // the file size here, so a file too short for them fails later in ReadAt.
    if (infoSize < kImageHeaderSize || entries > 256 || palette + 4 * entries > pixels ||
        pixels + static_cast<std::int64_t>(rowsSize) > fileSize)
        return fixed;
    BitmapLayout stated;
    stated.palette = static_cast<long>(palette);
    stated.paletteEntries = static_cast<int>(entries);
    stated.pixels = static_cast<long>(pixels);
    return stated;
}

namespace {

bool ReadBitmapFile(const std::string& path, std::uint8_t* image, int width, int height, int depth) {
    if (image == nullptr || !SizeOk(width, height) || (depth != kDepth8 && depth != kDepth24))
        return false;
    std::FILE* f = OpenFile(path, "rb");
    if (f == nullptr) return false;
    FileCloser closer(f);

    std::uint8_t head[kFileHeaderSize + kImageHeaderSize];
    const std::size_t got = std::fread(head, 1, sizeof head, f);
    // A PNG is recognised by its content, whatever its name.
    if (IsPngSignature(head, got)) return LoadPngFile(path, image, width, height, depth).ok();
    if (got != sizeof head) return false;
    const std::uint8_t* info = head + kFileHeaderSize;
    int fileDepth = Word(info + 14);
    // Height compared as signed: a top-down file (negative) never matches.
    if (head[0] != 'B' || head[1] != 'M' || static_cast<std::int32_t>(Long(info + 4)) != width ||
        static_cast<std::int32_t>(Long(info + 8)) != height ||
        (fileDepth != kDepth8 && fileDepth != kDepth24) || Long(info + 16) != 0)
        return false;

    const std::size_t rows = RowsSize(width, height, fileDepth);
    const BitmapLayout layout = LayoutOfBitmap(head, FileSize(path), rows);
    if (fileDepth == kDepth8 && depth == kDepth8) {
        // The indices are kept as they are and the file's own palette is dropped, since the header
        // written next carries GamePalette. Reading comes first, so a failed read leaves the old
        // header, though some pixels may be replaced.
        if (!ReadAt(f, layout.pixels, image + kPixelOffset8, rows)) return false;
        InitImageHeader(image, width, height, kDepth8);
        return true;
    }
    if (fileDepth == kDepth24 && depth == kDepth24) {
        if (!ReadAt(f, layout.pixels, image + kImageHeaderSize, rows)) return false;
        InitImageHeader(image, width, height, kDepth24);
        return true;
    }
    if (fileDepth == kDepth8) {
        auto temp = TryAllocate(kPixelOffset8 + rows);
        if (!temp) return false;
        // Palette entries the file does not have stay black, so an index beyond them still finds
        // defined bytes.
        std::memset(temp.get(), 0, kPixelOffset8);
        if (!ReadAt(f, layout.palette, temp.get() + kImageHeaderSize, 4 * layout.paletteEntries) ||
            !ReadAt(f, layout.pixels, temp.get() + kPixelOffset8, rows))
            return false;
        return ExpandToTrueColour(temp.get(), image, width, height);
    }
    auto temp = TryAllocate(kImageHeaderSize + rows);
    if (!temp || !ReadAt(f, layout.pixels, temp.get() + kImageHeaderSize, rows)) return false;
    // Key avoidance is on, so a 24-bit file loaded as 8 bits never yields index 0, the entry of
    // kKeyColour. An 8-bit file keeps its zeros.
    return ReduceToGamePalette(temp.get(), image, width, height, true);
}

bool WriteBitmapFile(const std::string& path, const std::uint8_t* image, int width, int height) {
    if (image == nullptr || !SizeOk(width, height)) return false;
    // The depth comes from the image's own header, which must be initialised. Width and height
    // come from the caller and must be those the image was laid out with, as they decide how many
    // bytes are read from it.
    int depth = Word(image + 14);
    if (depth != kDepth8 && depth != kDepth24) return false;
    std::uint8_t head[kFileHeaderSize];
    BuildFileHeader(head, width, height, depth);
    return WriteWholeFile(path, head, sizeof head, image, ImageSize(width, height, depth));
}

}  // namespace

MessageId LoadBitmapFile(const std::string& path, std::uint8_t* image, int width, int height, int depth) {
    return ReadBitmapFile(path, image, width, height, depth) ? kNoMessage : MessageId(str::CouldntLoadBitmap);
}

MessageId SaveBitmapFile(const std::string& path, const std::uint8_t* image, int width, int height) {
    return WriteBitmapFile(path, image, width, height) ? kNoMessage : MessageId(str::CouldntSaveBitmap);
}

bool ExpandToTrueColour(const std::uint8_t* image8, std::uint8_t* image24, int width, int height) {
    if (image8 == nullptr || image24 == nullptr || !SizeOk(width, height)) return false;
    const std::uint8_t* palette = image8 + kImageHeaderSize;
    const int stride8 = ImageStride(width, kDepth8);
    const int stride24 = ImageStride(width, kDepth24);
    // This overwrites the start of image24 while the palette and pixels of image8 are still
    // needed, so the two blocks must not overlap.
    InitImageHeader(image24, width, height, kDepth24);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = image8 + kPixelOffset8 + static_cast<std::size_t>(y) * stride8;
        std::uint8_t* dst = image24 + kImageHeaderSize + static_cast<std::size_t>(y) * stride24;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* entry = palette + 4 * src[x];
            dst[3 * x] = entry[0];
            dst[3 * x + 1] = entry[1];
            dst[3 * x + 2] = entry[2];
        }
        // Clears the row padding, so that no stale bytes reach a saved file; at width 5 that is 16
        // - 15 = 1 byte.
        std::memset(dst + 3 * width, 0, static_cast<std::size_t>(stride24 - 3 * width));
    }
    return true;
}

bool ReduceToGamePalette(const std::uint8_t* image24, std::uint8_t* image8, int width, int height,
                         bool avoidKey) {
    const std::uint8_t* cube = ColourCube();
    if (cube == nullptr || image24 == nullptr || image8 == nullptr || !SizeOk(width, height))
        return false;
    const int stride8 = ImageStride(width, kDepth8);
    const int stride24 = ImageStride(width, kDepth24);
    InitImageHeader(image8, width, height, kDepth8);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = image24 + kImageHeaderSize + static_cast<std::size_t>(y) * stride24;
        std::uint8_t* dst = image8 + kPixelOffset8 + static_cast<std::size_t>(y) * stride8;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* px = src + 3 * x;
            // Pixels lie as blue, green, red, so the red step is taken from px[2]. The formula
            // must match CubeIndex.
            std::uint8_t index = cube[(px[2] / 4) * 4096 + (px[1] / 4) * 64 + px[0] / 4];
            // 255 is replaced before the key test. Neither 39 nor 16 is caught by the other rule,
            // so the order does not change a result.
            if (index == 255) index = 39;
            if (avoidKey && index == 0) index = 16;
            dst[x] = index;
        }
        std::memset(dst + width, 0, static_cast<std::size_t>(stride8 - width));
    }
    return true;
}

void FlipRows(std::uint8_t* destination, std::uint8_t* source, int width, int height, int depth) {
    if (source == nullptr || !SizeOk(width, height)) return;
    const std::size_t stride = static_cast<std::size_t>(ImageStride(width, depth));
    const std::size_t offset = static_cast<std::size_t>(PixelOffset(depth));
    std::uint8_t* rows = source + offset;
    if (destination != nullptr) {
        std::memcpy(destination, source, offset);
        // Source and destination must be separate blocks here: memcpy does not allow overlap, and
        // later rows are still to be read.
        for (int y = 0; y < height; ++y)
            std::memcpy(destination + offset + static_cast<std::size_t>(height - 1 - y) * stride,
                        rows + static_cast<std::size_t>(y) * stride, stride);
        return;
    }
    // Rows are swapped in pieces through a small buffer, so rows of any
    // length flip.
    std::uint8_t piece[4096];
    // Stopping at half the height swaps each pair once; going further would swap them back. With 5
    // rows, 0 changes with 4 and 1 with 3, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = rows + static_cast<std::size_t>(y) * stride;
        std::uint8_t* b = rows + static_cast<std::size_t>(height - 1 - y) * stride;
        for (std::size_t done = 0; done < stride; done += sizeof piece) {
            // The last piece may be short: a row of 4,920 bytes goes as 4,096 and then 824.
            std::size_t n = std::min(sizeof piece, stride - done);
            std::memcpy(piece, a + done, n);
            std::memcpy(a + done, b + done, n);
            std::memcpy(b + done, piece, n);
        }
    }
}

void FillImage(std::uint8_t* image, int width, int height, std::uint32_t colour, std::uint8_t index,
               int depth) {
    if (image == nullptr || !SizeOk(width, height)) return;
    InitImageHeader(image, width, height, depth);
    const int stride = ImageStride(width, depth);
    std::uint8_t* rows = image + PixelOffset(depth);
    std::memset(rows, 0, RowsSize(width, height, depth));
    // A COLORREF keeps red in its low byte, while the pixels are stored blue first. At depth 8 the
    // colour is unused and the index counts; at depth 24 it is the reverse.
    const std::uint8_t red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * (depth == kDepth8 ? 1 : 3);
    // The first row is filled, then copied to the others (row padding stays zero).
    if (depth == kDepth8) {
        std::memset(rows, index, rowBytes);
    } else {
        rows[0] = blue;
        rows[1] = green;
        rows[2] = red;
        // The filled part is copied behind itself and doubles each time, never overlapping: a row
        // of 15 bytes grows from 3 to 6 to 12, and the last copy is cut to 3.
        for (std::size_t done = 3; done < rowBytes;) {
            std::size_t n = std::min(done, rowBytes - done);
            std::memcpy(rows + done, rows, n);
            done += n;
        }
    }
    for (int y = 1; y < height; ++y) std::memcpy(rows + static_cast<std::size_t>(y) * stride, rows, rowBytes);
}

}  // namespace vk
