// JAM texture files: the software key stream and colour tables, the
// hardware page locator with its first-packet override. Every offset read
// from a file is checked against the data before a byte is touched.
#include "imaging/jam.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/working_copies.h"
#include "imaging/image.h"
#include "imaging/png.h"
#include "imaging/rle.h"
#include "imaging/stream.h"
#include "platform/bytes.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/game_lock.h"
#include "platform/progress.h"
#include "platform/whole_file.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Reads and rewrites the two kinds of JAM texture file. A software file is descrambled, its
// records are checked by ReadSoftwareLayout, and page pixels are translated through each image's
// colour table. A hardware file is walked entry by entry to find its page, which is then
// run-length decoded to 24 bits. Imports deliver an image in memory or a picture file. Patches put
// a new page behind the old directory, software ones rebuilding the tables too, and replace the
// file as a whole. Pages are stored top row first, images bottom row first, so rows are reversed
// on the way.
constexpr std::size_t kSoftwareHeader = 4;
constexpr std::size_t kHardwareHeader = 8;
constexpr int kOverrideOff = 128;
constexpr int kOverrideTarget = 133;  // a patched file's last entry then yields 128

// Record fields (the others are carried through unchanged).
constexpr int kRecordX = 0;
constexpr int kRecordY = 1;
constexpr int kRecordW = 4;
constexpr int kRecordH = 6;
constexpr int kRecordTableOffset = 12;
constexpr int kRecordColours = 16;


struct SoftwareRecord {
    int x0, x1, y0, y1;  // the rectangle clipped to the page, half open
    unsigned tableOffset;
    unsigned colours;
};

// Clips the rectangle to the page: with a page of 100 rows, y 90 and h 20 give rows 90 to 99, and
// a y beyond the page gives an empty range. The index is not checked, so the caller must first
// have tested the record count against the data.
SoftwareRecord RecordAt(const std::uint8_t* data, int index, int height) {
    const std::uint8_t* r = data + kSoftwareHeader + static_cast<std::size_t>(kJamRecordSize) * index;
    SoftwareRecord rec;
    int x = r[kRecordX];
    int y = static_cast<int>(Word(r + kRecordY));
    int w = static_cast<int>(Word(r + kRecordW));
    int h = static_cast<int>(Word(r + kRecordH));
    rec.x0 = x;
    rec.x1 = x + w < kJamPageWidth ? x + w : kJamPageWidth;
    rec.y0 = y < height ? y : height;
    rec.y1 = y + h < height ? y + h : height;
    rec.tableOffset = Word(r + kRecordTableOffset);
    rec.colours = Word(r + kRecordColours);
    return rec;
}

// A descrambled software file checked against its length.
struct SoftwareLayout {
    int count = 0;
    int height = 0;
    std::size_t tableBase = 0;
    std::size_t pageStart = 0;
};

// Takes descrambled data and fills the layout, which counts only when true is returned. The height
// must match exactly; a negative count accepts whatever number of records the file states, and
// SoftwareRow relies on the checks made here.
bool ReadSoftwareLayout(const std::uint8_t* data, std::size_t length, int height, int count,
                        SoftwareLayout& out) {
    if (length < kSoftwareHeader) return false;
    unsigned n = Word(data);
    unsigned h = Word(data + 2);
    if (height < 0 || h != static_cast<unsigned>(height)) return false;
    if (count >= 0 && n != static_cast<unsigned>(count)) return false;
    // Dividing the length avoids a product that could exceed it. Zero records are refused because
    // the page is located through the last one.
    if (n == 0 || n > (length - kSoftwareHeader) / kJamRecordSize) return false;
    out.count = static_cast<int>(n);
    out.height = height;
    out.tableBase = kSoftwareHeader + static_cast<std::size_t>(kJamRecordSize) * n;
    SoftwareRecord last = RecordAt(data, out.count - 1, height);
    // No field states where the page starts: it follows the four table copies of the last record.
    // With a table offset of 120 and 10 colours it lies 120 + 40 = 160 bytes behind tableBase.
    out.pageStart = out.tableBase + last.tableOffset + 4u * last.colours;
    // The first test has to come first, as the subtraction would wrap round if the page started
    // behind the end. Bytes beyond the page are tolerated.
    if (out.pageStart > length || (length - out.pageStart) / kJamPageWidth < h) return false;
    for (int i = 0; i < out.count; ++i) {
        SoftwareRecord rec = RecordAt(data, i, height);
        if (rec.colours == 0) continue;
        // Values up to `colours` index the table (the last one reaches into
        // the second copy).
        std::size_t end = out.tableBase + rec.tableOffset + rec.colours + 1;
        if (end > length) return false;
    }
    return true;
}

// One page row as the import delivers it: table positions translated,
// images without a table raw, everything outside the images 0.
void SoftwareRow(const std::uint8_t* data, const SoftwareLayout& layout, int row, std::uint8_t* out) {
    std::memset(out, 0, kJamPageWidth);
    const std::uint8_t* src = data + layout.pageStart + static_cast<std::size_t>(kJamPageWidth) * row;
    // Images without a table are laid down in a first pass, those with one in a second, so where
    // rectangles overlap the translated image wins whatever the record order.
    for (int i = 0; i < layout.count; ++i) {
        SoftwareRecord rec = RecordAt(data, i, layout.height);
        if (rec.colours != 0 || row < rec.y0 || row >= rec.y1) continue;
        for (int c = rec.x0; c < rec.x1; ++c) out[c] = src[c];
    }
    for (int i = 0; i < layout.count; ++i) {
        SoftwareRecord rec = RecordAt(data, i, layout.height);
        if (rec.colours == 0 || row < rec.y0 || row >= rec.y1) continue;
        const std::uint8_t* table = data + layout.tableBase + rec.tableOffset;
        // A position equal to the colour count is still looked up, which the layout check allowed
        // for. Anything higher becomes 0, which keeps the lookup inside the data.
        for (int c = rec.x0; c < rec.x1; ++c) out[c] = src[c] <= rec.colours ? table[src[c]] : 0;
    }
}

void WriteSoftwareImage(const std::uint8_t* data, const SoftwareLayout& layout, std::uint8_t* image) {
    InitImageHeader(image, kJamPageWidth, layout.height, kDepth8);
    std::uint8_t* pixels = image + PixelOffset(kDepth8);
    // Page row 0 is the top one and goes to the last row of the image. Rows are placed without
    // padding, which needs a page width that is a multiple of four.
    for (int r = 0; r < layout.height; ++r)
        SoftwareRow(data, layout, r,
                    pixels + static_cast<std::size_t>(kJamPageWidth) * (layout.height - 1 - r));
}

bool WriteSoftwareBmp(const std::string& bmpPath, const std::uint8_t* data, const SoftwareLayout& layout) {
    if (IsPngFileName(bmpPath)) {
        std::vector<std::uint8_t> image(ImageSize(kJamPageWidth, layout.height, kDepth8));
        WriteSoftwareImage(data, layout, image.data());
        return SavePngFile(bmpPath, image.data(), kJamPageWidth, layout.height).ok();
    }
    WholeFileWriter writer;
    if (!writer.Begin(bmpPath)) return false;
    bool ok = InitImageHeader(writer.file(), kJamPageWidth, layout.height, kDepth8);
    std::uint8_t row[kJamPageWidth];
    // The BMP is written front to back, so page rows are produced from the bottom up and one row
    // of memory is enough.
    for (int r = layout.height - 1; ok && r >= 0; --r) {
        SoftwareRow(data, layout, r, row);
        ok = std::fwrite(row, 1, sizeof row, writer.file()) == sizeof row;
    }
    return ok && writer.Commit();
}

// The patched file replaces the old one whole, in the run of changes it
// belongs to: a failed or killed patch leaves the game's file as it was.
bool ReplaceJamFile(const std::string& path, const std::uint8_t* a, std::size_t aLength,
                    const std::uint8_t* b, std::size_t bLength) {
    return WriteGameFile(path, a, aLength, b, bLength);
}

// Larger than any file of the format with a page of `height` rows: refused
// before a byte is read, so that memory and time follow the format, not
// the input.
bool WithinJamBound(const std::string& path, int height) {
    std::int64_t size = GameFileSize(path);
    return size >= 0 && static_cast<std::uint64_t>(size) <= MaxJamFileSize(height);
}

// The progress display, when the caller asked for it and one is up.
// --- hardware ------------------------------------------------------------

struct HardwareHeader {
    int count = 0;
    int height = 0;
};

bool ReadHardwareHeader(InStream& in, HardwareHeader& out) {
    std::uint8_t h[kHardwareHeader];
    if (!in.Seek(0) || in.Read(h, sizeof h) != sizeof h) return false;
    std::int32_t magic = SignedLong(h);
    if (magic != kHardwareJamMagic) return false;
    // Both numbers are read as signed 16-bit values: a stored count of 40,000 arrives as -25,536
    // and is then refused by ReadHardwarePage.
    out.count = static_cast<std::int16_t>(Word(h + 4));
    out.height = static_cast<std::int16_t>(Word(h + 6));
    return true;
}

struct HardwareLocation {
    std::int64_t pageStart = 0;
    std::int64_t overrideAt = 0;  // the last entry's byte M + 9
    int k = 0;                    // the last entry's byte M + 6
    std::uint8_t override = kOverrideOff;
};

// Walks the N entries: a 0xFFFF marker, then from M + 19 − 2k up to and
// including a space byte.
bool LocateHardwarePage(InStream& in, int count, HardwareLocation& loc) {
    loc.override = kOverrideOff;
    std::int64_t pos = kHardwareHeader;
    // Entries carry no length, so each one has to be walked to learn where the next starts; the
    // end of the last is the start of the page. A failed seek or read ends the walk with false.
    for (int i = 1; i <= count; ++i) {
        std::uint8_t prev, b;
        if (!in.Seek(pos) || !in.Byte(prev)) return false;
        std::int64_t marker = pos;
        for (;;) {
            if (!in.Byte(b)) return false;
            if (prev == 0xFF && b == 0xFF) break;
            prev = b;
            // marker stays on the byte held in prev, so at the break it is the position of the
            // first 0xFF of the pair.
            ++marker;
        }
        std::uint8_t k;
        if (!in.Seek(marker + 6) || !in.Byte(k)) return false;
        // The start of the scan moves with k: k = 3 starts at M + 13, k = 5 at M + 9. A large k
        // can place it ahead of the marker, and Seek then decides whether that is possible.
        if (!in.Seek(marker + 19 - 2 * static_cast<std::int64_t>(k))) return false;
        do {
            if (!in.Byte(b)) return false;
        } while (b != 0x20);
        pos = in.Tell();
        if (i == count) {
            std::uint8_t carrier;
            if (!in.Seek(marker + 9) || !in.Byte(carrier)) return false;
            // The sum is cut to a byte. A carrier of 128 with k = 5 gives 128, which equals
            // kOverrideOff; a carrier of 130 with the same k gives 130.
            loc.override = static_cast<std::uint8_t>(carrier + k - 5);
            loc.overrideAt = marker + 9;
            loc.k = k;
        }
    }
    loc.pageStart = pos;
    return true;
}

// The page of a hardware file behind `in` into a 24-bit image.
bool ReadHardwarePage(InStream& in, int height, int count, std::uint8_t* image, int* foundCount) {
    HardwareHeader header;
    if (!ReadHardwareHeader(in, header)) return false;
    if (header.height != height || height < 0) return false;
    if (count >= 0 && header.count != count) return false;
    if (header.count <= 0) return false;
    HardwareLocation loc;
    if (!LocateHardwarePage(in, header.count, loc)) return false;
    if (!in.Seek(loc.pageStart)) return false;
    std::uint32_t pixels = static_cast<std::uint32_t>(kJamPageWidth) * static_cast<std::uint32_t>(height);
    InitImageHeader(image, kJamPageWidth, height, kDepth24);
    // A stream that yields fewer pixels than the page needs fails the read, but by then the header
    // and part of the image have been overwritten.
    if (DecodeRle565(in, pixels, image + PixelOffset(kDepth24), loc.override) < pixels) return false;
    // The stream holds the top row first, so the decoded rows are reversed in place to make the
    // image bottom-up.
    FlipRows(nullptr, image, kJamPageWidth, height, kDepth24);
    if (foundCount) *foundCount = header.count;
    return true;
}

}  // namespace

// XOR with the same key stream undoes itself, so one function both scrambles and descrambles. The
// key is multiplied by 5 for each 4-byte word, wrapping at 32 bits, and depends on the position:
// the buffer must begin at the start of the file. A prefix of whole words comes out the same as in
// the full file.
void ScrambleJam(std::uint8_t* buffer, std::size_t length) {
    std::uint32_t key = kJamScrambleSeed;
    std::size_t words = length / 4;
    for (std::size_t i = 0; i < words; ++i) {
        std::uint8_t* p = buffer + 4 * i;
        p[0] ^= static_cast<std::uint8_t>(key);
        p[1] ^= static_cast<std::uint8_t>(key >> 8);
        p[2] ^= static_cast<std::uint8_t>(key >> 16);
        p[3] ^= static_cast<std::uint8_t>(key >> 24);
        key *= 5u;
    }
    // Of a ragged end only the first byte is combined.
    if (length % 4 != 0) buffer[4 * words] ^= static_cast<std::uint8_t>(key);
}

// An index that is negative or has no string gives an empty name instead of an error.
std::string JamName(int nameIndex) {
    if (nameIndex < 0 || !HasString(kJamNameBase + nameIndex)) return std::string();
    return StringText(kJamNameBase + nameIndex);
}

std::string JamPath(const std::string& gameFolder, int nameIndex, bool hardware) {
    return GamePath(hardware ? str::HardwareJamPath : str::SoftwareJamPath, gameFolder, JamName(nameIndex));
}

std::uint64_t MaxJamFileSize(int height) {
    // A negative height counts as no rows; converted directly it would become an enormous bound.
    const std::uint64_t rows = height < 0 ? 0 : static_cast<std::uint64_t>(height);
    // Software: the header, 65,535 records, a colour table at the largest
    // offset a record can name, then the page.
    const std::uint64_t software = kSoftwareHeader + 65535ull * kJamRecordSize + 65535ull + 4ull * 65535ull +
                                   static_cast<std::uint64_t>(kJamPageWidth) * rows;
    // Hardware: the header and a directory of at most 32,767 entries (a few
    // dozen bytes each; 64 allowed), then the page's stream, which spends at
    // most three bytes on a pixel.
    const std::uint64_t hardware =
        kHardwareHeader + 32767ull * 64ull + 3ull * static_cast<std::uint64_t>(kJamPageWidth) * rows + 2;
    return software > hardware ? software : hardware;
}

// Room for the header, the records, the largest table area and the page together, the form in
// which PatchSoftwareJamFile works before it closes the gap. Height and count must not be
// negative.
std::size_t SoftwareJamWorkSize(int height, int count) {
    return kSoftwareHeader + static_cast<std::size_t>(kJamRecordSize + kJamTableBytesPerImage) * count +
           static_cast<std::size_t>(kJamPageWidth) * height;
}

std::size_t JamScratchSize(int height, int count) {
    // A software file may carry a 4-byte trailer behind its page.
    std::size_t software = SoftwareJamWorkSize(height, count) + 4;
    // The hardware import decodes into scratch when it writes a picture file or has no image to
    // fill.
    std::size_t hardware = ImageSize(kJamPageWidth, height, kDepth24);
    return software > hardware ? software : hardware;
}

bool DecodeSoftwareJam(const std::uint8_t* data, std::size_t length, int height, int count,
                       std::uint8_t* image) {
    // The data must already be descrambled. Without an image this only checks the layout, and
    // nothing is decoded.
    SoftwareLayout layout;
    if (!ReadSoftwareLayout(data, length, height, count, layout)) return false;
    if (image) WriteSoftwareImage(data, layout, image);
    return true;
}

bool DecodeHardwareJam(const std::uint8_t* data, std::size_t length, int height, int count,
                       std::uint8_t* image) {
    InStream in(data, length);
    std::vector<std::uint8_t> own;
    // The stream can only be checked by decoding it, so a call without an image gets a throwaway
    // one. A negative height is sized as 0 here and refused by ReadHardwarePage.
    if (!image) {
        own.resize(ImageSize(kJamPageWidth, height < 0 ? 0 : height, kDepth24));
        image = own.data();
    }
    return ReadHardwarePage(in, height, count, image, nullptr);
}

bool ImportSoftwareJamFile(const std::string& path, std::uint8_t* image, std::uint8_t* scratch,
                           std::size_t scratchSize, const std::string& bmpPath, int height,
                           int count, bool progress) {
    std::size_t length = 0;
    // The scratch block receives the whole file and limits what can be loaded; afterwards it holds
    // the descrambled data.
    if (!ReadGameFile(path, scratch, scratchSize, length)) return false;
    ScrambleJam(scratch, length);
    SoftwareLayout layout;
    if (!ReadSoftwareLayout(scratch, length, height, count, layout)) return false;
    ProgressShowFile(progress, path);
    for (int i = 0; i < layout.count; ++i) ProgressShowItem(progress, i + 1, layout.count);
    // With a picture path the result goes to that file alone, and image is left untouched.
    if (!bmpPath.empty()) return WriteSoftwareBmp(bmpPath, scratch, layout);
    if (image) WriteSoftwareImage(scratch, layout, image);
    return true;
}

bool ImportHardwareJamFile(const std::string& path, std::uint8_t* image, std::uint8_t* scratch,
                           std::size_t scratchSize, const std::string& bmpPath, int height,
                           int count, bool progress) {
    if (height < 0 || !WithinJamBound(path, height)) return false;
    std::uint8_t* target = image;
    // A picture file is made from scratch even when an image is given, so the caller's image stays
    // as it was. Without a path the image itself is the target and scratch is not used.
    if (!bmpPath.empty() || !image) {
        if (ImageSize(kJamPageWidth, height, kDepth24) > scratchSize) return false;
        target = scratch;
    }
    std::FILE* f = OpenFile(path, "rb");
    if (!f) return false;
    int found = 0;
    bool ok;
    {
        // The block ends the stream's life before the file beneath it is closed.
        InStream in(f);
        ok = ReadHardwarePage(in, height, count, target, &found);
    }
    std::fclose(f);
    if (!ok) return false;
    ProgressShowFile(progress, path);
    ProgressShowItem(progress, found, found);
    if (!bmpPath.empty()) return SavePictureFile(bmpPath, target, kJamPageWidth, height).ok();
    return true;
}

bool PatchSoftwareJamFile(const std::string& path, const std::uint8_t* image,
                          std::uint8_t* scratch, std::size_t scratchSize, int height, int count,
                          bool wheel, bool progress) {
    std::size_t length = 0;
    if (!ReadGameFile(path, scratch, scratchSize, length)) return false;
    ScrambleJam(scratch, length);
    if (length < kSoftwareHeader) return false;
    unsigned n = Word(scratch);
    unsigned h = Word(scratch + 2);
    if (count <= 0 || height < 0 || n != static_cast<unsigned>(count) || h != static_cast<unsigned>(height))
        return false;
    if (n > (length - kSoftwareHeader) / kJamRecordSize) return false;
    // The work area can be larger than the file, so fitting the file into scratch is not enough.
    if (SoftwareJamWorkSize(height, count) > scratchSize) return false;

    const std::size_t tableBase = kSoftwareHeader + static_cast<std::size_t>(kJamRecordSize) * n;
    // The new page is parked behind the largest possible table area. The tables written below can
    // then grow up to that limit without running into pixels that are still to be translated.
    std::uint8_t* page = scratch + tableBase + static_cast<std::size_t>(kJamTableBytesPerImage) * n;
    const std::uint8_t* pixels = image + PixelOffset(kDepth8);
    for (int c = 0; c < height; ++c)
        std::memcpy(page + static_cast<std::size_t>(kJamPageWidth) * c,
                    pixels + static_cast<std::size_t>(kJamPageWidth) * (height - 1 - c), kJamPageWidth);

    ProgressShowFile(progress, path);
    std::size_t write = tableBase;
    for (int i = 0; i < count; ++i) {
        ProgressShowItem(progress, i + 1, count);
        SoftwareRecord rec = RecordAt(scratch, i, height);
        if (rec.colours == 0) continue;
        std::uint8_t list[256];
        std::uint8_t position[256] = {};
        unsigned colours = 0;
        // Wheel files get an identity table of 256 colours: position v means colour v, so their
        // pixels are not rewritten.
        if (wheel) {
            for (unsigned v = 0; v < 256; ++v) list[v] = static_cast<std::uint8_t>(v);
            colours = 256;
        } else {
            bool seen[256] = {};
            for (int r = rec.y0; r < rec.y1; ++r)
                for (int c = rec.x0; c < rec.x1; ++c) seen[page[static_cast<std::size_t>(kJamPageWidth) * r + c]] = true;
            // Colours are collected in rising order, and position is the reverse of list. A
            // rectangle using 0, 16 and 39 gives the list 0, 16, 39, and its pixels of 39 become
            // 2. An empty rectangle sees no colour and ends up without a table.
            for (unsigned v = 0; v < 256; ++v)
                if (seen[v]) {
                    position[v] = static_cast<std::uint8_t>(colours);
                    list[colours++] = static_cast<std::uint8_t>(v);
                }
        }
        std::size_t offset = write - tableBase;
        // The offset field has 16 bits. Full tables take 4 × 256 = 1,024 bytes, so 64 of them fit
        // and a 65th would start at 65,536. Only scratch has changed by then; the file has not.
        if (offset > 0xFFFF) return false;  // the record cannot point there
        std::uint8_t* record = scratch + kSoftwareHeader + static_cast<std::size_t>(kJamRecordSize) * i;
        PutWord(record + kRecordTableOffset, static_cast<std::uint16_t>(offset));
        PutWord(record + kRecordColours, static_cast<std::uint16_t>(colours));
        // The table is stored four times in a row, matching the 4 × colours that
        // ReadSoftwareLayout adds to find the page.
        for (int copy = 0; copy < 4; ++copy) std::memcpy(scratch + write + copy * colours, list, colours);
        if (!wheel)
            for (int r = rec.y0; r < rec.y1; ++r)
                for (int c = rec.x0; c < rec.x1; ++c) {
                    std::uint8_t& p = page[static_cast<std::size_t>(kJamPageWidth) * r + c];
                    // Up to 256 colours give positions 0 to 255, so one always fits the byte it
                    // replaces.
                    p = position[p];
                }
        write += 4u * colours;
    }
    // The page is found behind the last record's tables; a last image without
    // a table must point at the page's new place, or the file reads back
    // shifted.
    SoftwareRecord last = RecordAt(scratch, count - 1, height);
    if (last.colours == 0) {
        // With no colours of its own the last record adds nothing to its offset, so the offset
        // alone has to name the page.
        std::size_t offset = write - tableBase;
        if (offset > 0xFFFF) return false;
        PutWord(scratch + kSoftwareHeader + static_cast<std::size_t>(kJamRecordSize) * (count - 1) +
                    kRecordTableOffset,
                static_cast<std::uint16_t>(offset));
    }
    std::size_t pageBytes = static_cast<std::size_t>(kJamPageWidth) * height;
    // memmove, because the page slides down by less than its own size when the tables leave only a
    // small gap.
    std::memmove(scratch + write, page, pageBytes);
    std::size_t newLength = write + pageBytes;
    // The length ends with the page, so bytes the old file had behind it are not carried over.
    // Scrambling comes last, over the finished file from its first byte.
    ScrambleJam(scratch, newLength);
    return ReplaceJamFile(path, scratch, newLength, nullptr, 0);
}

bool PatchHardwareJamFile(const std::string& path, std::uint8_t* image, int height, int count,
                          bool progress) {
    if (height < 0 || count <= 0 || !WithinJamBound(path, height)) return false;
    std::vector<std::uint8_t> file;
    if (!ReadGameFile(path, file, static_cast<std::int64_t>(MaxJamFileSize(height)))) return false;
    HardwareLocation loc;
    std::vector<std::uint8_t> head;
    bool ok;
    {
        InStream in(file.data(), file.size());
        HardwareHeader header;
        // The walk runs only after header, height and count have matched, as it trusts the count
        // it is given.
        ok = ReadHardwareHeader(in, header) && header.height == height && header.count == count &&
             LocateHardwarePage(in, count, loc);
        ok = ok && loc.pageStart >= 0 && static_cast<std::uint64_t>(loc.pageStart) <= file.size();
        // Everything ahead of the page is kept byte for byte, apart from the override byte changed
        // below.
        if (ok) head.assign(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(loc.pageStart));
    }
    // An override byte that cannot be brought back to 128 fails the patch;
    // the file is then left as it was.
    if (!ok || loc.k > kOverrideTarget) return false;
    // With k = 5 the stored byte is 128, and reading gives 128 + 5 - 5 = 128; with k = 8 it is
    // 125, and 125 + 8 - 5 is 128 again. The test keeps the write inside head.
    if (loc.overrideAt < loc.pageStart)
        head[static_cast<std::size_t>(loc.overrideAt)] = static_cast<std::uint8_t>(kOverrideTarget - loc.k);

    const std::uint32_t pixels = static_cast<std::uint32_t>(kJamPageWidth) * static_cast<std::uint32_t>(height);
    std::vector<std::uint8_t> packed(2u * pixels + 2);
    std::vector<std::uint8_t> stream;
    std::uint32_t written;
    // The encoder needs the top row first, so the caller's image is reversed in place and reversed
    // back right after. Both flips must stay ahead of the failure return, or the caller would keep
    // an upside-down picture.
    FlipRows(nullptr, image, kJamPageWidth, height, kDepth24);
    {
        OutStream out(&stream);
        written = EncodeRle565(&out, image + PixelOffset(kDepth24), packed.data(), pixels);
        out.Flush();
    }
    FlipRows(nullptr, image, kJamPageWidth, height, kDepth24);
    // The encoder's count must agree with the bytes that arrived in the stream; otherwise the old
    // file is kept.
    if (written == 0 || stream.size() != written) return false;
    ProgressShowFile(progress, path);
    ProgressShowItem(progress, count, count);
    return ReplaceJamFile(path, head.data(), head.size(), stream.data(), stream.size());
}

bool ReadJamHeader(const std::string& path, bool& hardware, int& count, int& height) {
    std::FILE* f = OpenFile(path, "rb");
    if (!f) return false;
    std::uint8_t h[kHardwareHeader] = {};
    std::size_t got = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    // The hardware magic is tested first because it stands unscrambled. A file of 4 to 7 bytes can
    // only be tried as software.
    if (got >= kHardwareHeader) {
        InStream in(h, got);
        HardwareHeader header;
        if (ReadHardwareHeader(in, header)) {
            hardware = true;
            count = header.count;
            height = header.height;
            return true;
        }
    }
    if (got < kSoftwareHeader) return false;
    // The first word uses the seed key alone, so the two software numbers can be read without the
    // rest of the file. They are not compared with the file's length; a caller that needs that
    // must decode it.
    ScrambleJam(h, kSoftwareHeader);
    hardware = false;
    count = static_cast<int>(Word(h));
    height = static_cast<int>(Word(h + 2));
    return true;
}

bool ImportJam(const std::string& gameFolder, std::uint8_t* image, std::uint8_t* scratch,
               std::size_t scratchSize, const std::string& bmpPath, int height, int count, int nameIndex,
               bool hardware, bool progress) {
    std::string path = JamPath(gameFolder, nameIndex, hardware);
    return hardware ? ImportHardwareJamFile(path, image, scratch, scratchSize, bmpPath, height, count, progress)
                    : ImportSoftwareJamFile(path, image, scratch, scratchSize, bmpPath, height, count, progress);
}

bool PatchJam(const std::string& gameFolder, std::uint8_t* image, std::uint8_t* scratch,
              std::size_t scratchSize, int height, int count, int nameIndex, bool hardware, bool progress) {
    std::string path = JamPath(gameFolder, nameIndex, hardware);
    bool wheel = nameIndex >= kFirstWheelJam && nameIndex <= kLastWheelJam;
    // The lock is held until the function returns, covering both the reading of the old file and
    // its replacement. The import takes no lock.
    GameFolderLock lock(gameFolder);
    if (!lock.ok()) return false;
    return hardware ? PatchHardwareJamFile(path, image, height, count, progress)
                    : PatchSoftwareJamFile(path, image, scratch, scratchSize, height, count, wheel, progress);
}

JamKind DetectJamKind(const std::string& path, const std::string& bmpPath, std::uint8_t* image,
                      std::uint8_t* scratch, std::size_t scratchSize, int height) {
    // Software is tried first, with any record count but the given height. Each attempt may
    // overwrite scratch, so nothing of the caller's can be kept there.
    if (ImportSoftwareJamFile(path, image, scratch, scratchSize, bmpPath, height, -1, false)) return JamKind::Software;
    if (ImportHardwareJamFile(path, image, scratch, scratchSize, bmpPath, height, -1, false)) return JamKind::Hardware;
    return JamKind::None;
}

}  // namespace vk
