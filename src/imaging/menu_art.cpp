// RV3ART5.BIN: directory, the expanded and compressed image streams, the
// one-time expansion into a temporary file and the team images in place.
// The decoders never leave the image or the pixels already produced.
#include "imaging/menu_art.h"

#include <cstdio>
#include <cstring>

#include "platform/working_copies.h"
#include "imaging/image.h"
#include "platform/bytes.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/game_lock.h"
#include "platform/progress.h"
#include "platform/whole_file.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Copy distances count across rows 800 pixels wide whatever the image's own width, so
// DecodeCompressedArt maps a position into this plane, steps back there and maps the result back.
constexpr int kVirtualPlaneWidth = 800;  // the copy distances count in a plane this wide
// Low byte first, the two prefix bytes read as 0x7C1F. Where runs are on, a decoder takes this
// pair as the start of a run, so that value cannot stand there as a plain pixel.
constexpr std::uint8_t kRunPrefix0 = 0x1F;
constexpr std::uint8_t kRunPrefix1 = 0x7C;
constexpr std::uint8_t kMaxRunCount = 64;  // count byte of a run of 65

// Team images k by place in the composite (x, y from the top left).
constexpr std::int16_t kPlaces[kTeamArtImages][2] = {
    {1, 1},     {31, 1},    {61, 1},    {96, 1},    {140, 1},   {194, 1},   {257, 1},  {330, 1},
    {412, 1},   {502, 1},   {600, 1},   {704, 1},   {814, 1},   {0, 124},   {118, 124}, {238, 124},
    {359, 124}, {480, 124}, {600, 124}, {718, 124}, {832, 124}, {0, 247},   {104, 247}, {202, 247},
    {293, 247}, {376, 247}, {449, 247}, {512, 247}, {566, 247}, {610, 247}, {1, 370},   {77, 370},
    {137, 370}, {339, 370}, {427, 370}, {556, 370}, {685, 370}, {814, 370}, {1, 570},   {80, 570},
    {160, 570}, {238, 570}, {320, 570}, {402, 570}, {490, 570}};

// Runs of team entries: first entry, images per team, first k.
struct TeamRange {
    int first;
    int perTeam;
    int firstImage;
};
// Each range covers perTeam × 11 entries, ordered by team and then by image. The ranges do not
// touch everywhere: 433 to 443 is followed by 445, so entry 444 belongs to no team.
constexpr TeamRange kTeamRanges[] = {{10, 30, 0},  {400, 1, 30}, {411, 1, 31}, {422, 1, 32},
                                     {433, 1, 33}, {445, 4, 34}, {489, 6, 38}, {555, 1, 44}};



// Finds the range that holds the entry and splits the offset in it: the quotient is the team from
// 0, the remainder the image within the team. Entry 75 gives (75 - 10) / 30 = team 2 and k = 5;
// entry 450 gives team 1 and k = 34 + 1 = 35. When it returns false, team and k are left unset.
bool TeamRangeOf(int entry, int& team, int& k) {
    for (const TeamRange& r : kTeamRanges) {
        int span = r.perTeam * 11;
        if (entry >= r.first && entry < r.first + span) {
            team = (entry - r.first) / r.perTeam;
            k = r.firstImage + (entry - r.first) % r.perTeam;
            return true;
        }
    }
    return false;
}

// Stores the six fields four bytes apart, in the order GetEntry reads them; the two must change
// together.
void PutEntry(std::uint8_t* p, const MenuArtEntry& e) {
    PutLong(p, e.field0);
    PutLong(p + 4, e.field1);
    PutLong(p + 8, e.width);
    PutLong(p + 12, e.height);
    PutLong(p + 16, e.size);
    PutLong(p + 20, e.offset);
}

MenuArtEntry GetEntry(const std::uint8_t* p) {
    return MenuArtEntry{Long(p), Long(p + 4), Long(p + 8), Long(p + 12), Long(p + 16), Long(p + 20)};
}

bool SignatureMatches(const std::uint8_t* header) {
    // The rest of the field is zero and is compared too, so a header with other bytes after the
    // signature text is refused.
    std::uint8_t signature[kMenuArtSignatureSize] = {};
    std::memcpy(signature, kSignatureText, kSignatureLength);
    return std::memcmp(header, signature, kMenuArtSignatureSize) == 0;
}

// Multiplies in 64 bits because the sizes come from the file: 65536 × 65536 would wrap to 0 in 32
// bits and slip past the limit checks.
std::uint64_t PixelCount(const MenuArtEntry& e) {
    return static_cast<std::uint64_t>(e.width) * e.height;
}

// Header and directory from an open file; false when short or foreign.
bool ReadDirectory(std::FILE* f, std::uint8_t* header, MenuArtEntry* entries) {
    static_assert(kMenuArtDataStart == 20192, "the directory ends at 20,192");
    std::uint8_t raw[kMenuArtEntries * kMenuArtEntrySize];
    if (std::fseek(f, 0, SEEK_SET) != 0) return false;
    if (std::fread(header, 1, kMenuArtHeaderSize, f) != kMenuArtHeaderSize) return false;
    if (!SignatureMatches(header)) return false;
    // Continues where the header read stopped, so the directory must follow the header directly.
    if (std::fread(raw, 1, sizeof raw, f) != sizeof raw) return false;
    for (int i = 0; i < kMenuArtEntries; ++i) entries[i] = GetEntry(raw + kMenuArtEntrySize * i);
    return true;
}

// The same through the current run's working copy of the file.
bool ReadDirectory(WorkingCopy& f, std::uint8_t* header, MenuArtEntry* entries) {
    std::uint8_t raw[kMenuArtEntries * kMenuArtEntrySize];
    if (!f.ReadAt(0, header, kMenuArtHeaderSize) || !SignatureMatches(header)) return false;
    if (!f.ReadAt(kMenuArtHeaderSize, raw, sizeof raw)) return false;
    for (int i = 0; i < kMenuArtEntries; ++i) entries[i] = GetEntry(raw + kMenuArtEntrySize * i);
    return true;
}

// One team entry that is still compressed is enough. Entries of no team do not count, since the
// expansion copies them as they are.
bool NeedsExpanding(const MenuArtEntry* entries) {
    for (int i = 0; i < kMenuArtEntries; ++i)
        if (TeamImageOf(i) != 0 && !IsExpandedEntry(entries[i])) return true;
    return false;
}

bool ReadBlock(std::FILE* f, const MenuArtEntry& e, std::uint8_t* buffer) {
    // The size comes from the file, so it is held against the buffer's capacity before anything is
    // read into it.
    if (e.size > static_cast<std::uint32_t>(kArtBufferSize)) return false;
    if (std::fseek(f, static_cast<long>(e.offset), SEEK_SET) != 0) return false;
    return std::fread(buffer, 1, e.size, f) == e.size;
}

// Writes the expanded file into `temp`; the directory's offsets are the
// places where the blocks really land, so a source whose blocks are out of
// order or have gaps still yields a consistent file.
bool WriteExpandedFile(std::FILE* source, std::FILE* temp, const std::uint8_t* header,
                       const MenuArtEntry* entries, std::uint8_t* byteBuffer, std::uint16_t* pixels,
                       ProgressRun& progress) {
    if (std::fwrite(header, 1, kMenuArtHeaderSize, temp) != kMenuArtHeaderSize) return false;
    std::uint8_t raw[kMenuArtEntries * kMenuArtEntrySize];
    // The first pass only works out the directory. Sizes and offsets follow from the entries
    // alone, so it can be written ahead of the blocks, which the second pass must then write in
    // the same order and with the same lengths.
    std::uint64_t place = kMenuArtDataStart;
    for (int i = 0; i < kMenuArtEntries; ++i) {
        MenuArtEntry e = entries[i];
        if (TeamImageOf(i) != 0 && !IsExpandedEntry(e)) {
            // Checked before the product below is taken, which is computed from the file's own
            // width and height.
            if (PixelCount(e) > static_cast<std::uint64_t>(kArtMaxPixels)) return false;
            // Two bytes per pixel, however short the coded stream gets: a 100 × 50 image takes
            // 10,000 bytes. This is also the size by which IsExpandedEntry recognises the entry
            // afterwards.
            e.size = e.width * e.height * 2;
        }
        // The place is kept in 64 bits so that an offset too large for the 32-bit field is noticed
        // instead of being cut off.
        if (place > 0xFFFFFFFFu) return false;
        e.offset = static_cast<std::uint32_t>(place);
        place += e.size;
        PutEntry(raw + kMenuArtEntrySize * i, e);
    }
    if (std::fwrite(raw, 1, sizeof raw, temp) != sizeof raw) return false;

    for (int i = 0; i < kMenuArtEntries; ++i) {
        progress.Item(i + 1, kMenuArtEntries);
        // The source's own entry, not the changed copy of the first pass: its offset and size tell
        // where the old block lies.
        const MenuArtEntry& e = entries[i];
        if (TeamImageOf(i) != 0 && !IsExpandedEntry(e)) {
            std::size_t length = 0;
            if (!ReadBlock(source, e, byteBuffer)) return false;
            if (!DecodeCompressedArt(byteBuffer, e.size, pixels, e.width, e.height)) return false;
            // The byte buffer can be used again here because the compressed bytes are already
            // decoded into pixels.
            if (!EncodeExpandedArt(pixels, e.width, e.height, HasRuns(i), byteBuffer, length)) return false;
            // Writes the whole block with the encoder's zero padding, not just `length` bytes;
            // otherwise the following blocks would not land at their directory offsets.
            std::size_t block = static_cast<std::size_t>(e.width) * e.height * 2;
            if (WriteInPieces(temp, byteBuffer, block) != block) return false;
        } else {
            // Seeks for each block, since the blocks of the source need not lie in directory
            // order.
            if (std::fseek(source, static_cast<long>(e.offset), SEEK_SET) != 0) return false;
            if (CopyInPieces(temp, source, e.size) != e.size) return false;
        }
    }
    return true;
}

bool PlaceFits(int k, const MenuArtEntry& e) {
    int x, y;
    TeamImagePlace(k, x, y);
    // x and y are tested first so that the differences below are positive when cast to unsigned.
    // Comparing with the space left also avoids adding a width from the file to x, which could
    // wrap.
    return x >= 0 && x < kCompositeWidth && y >= 0 && y < kCompositeHeight &&
           e.width <= static_cast<std::uint32_t>(kCompositeWidth - x) &&
           e.height <= static_cast<std::uint32_t>(kCompositeHeight - y);
}

// Composite pixel (x, y from the top) in memory.
std::uint8_t* CompositePixel(std::uint8_t* composite, int x, int y) {
    // Rows are stored bottom up: y = 0 is the last row in memory and y = kCompositeHeight - 1
    // comes right after the header. A higher y therefore means a lower address.
    return composite + kImageHeaderSize + static_cast<std::size_t>(kCompositeStride) * (kCompositeHeight - 1 - y) +
           3 * x;
}

const std::uint8_t* CompositePixel(const std::uint8_t* composite, int x, int y) {
    // The cast only reuses the address calculation; nothing is written, and the result is const
    // again.
    return CompositePixel(const_cast<std::uint8_t*>(composite), x, y);
}

// Fills the whole composite, so it must run before any image is drawn. The area at x 1 to 479, y
// 570 to 647 gets the transparent colour, so whatever images 38 to 43 leave uncovered there reads
// as transparent and not as black.
void PrepareComposite(std::uint8_t* composite) {
    FillImage(composite, kCompositeWidth, kCompositeHeight, 0x000000, 0, kDepth24);
    std::uint8_t transparent[3];
    ArtPixelToBgr(kArtTransparent, transparent);
    for (int y = 570; y <= 647; ++y)
        for (int x = 1; x <= 479; ++x) std::memcpy(CompositePixel(composite, x, y), transparent, 3);
    // The left edges of images 38 to 43 in kPlaces. Each gets one green pixel in row 569, just
    // above the image; if those places move, these numbers must follow.
    static const int kMarks[] = {1, 80, 160, 238, 320, 402};
    for (int x : kMarks) {
        std::uint8_t* p = CompositePixel(composite, x, 569);
        p[0] = 0;
        p[1] = 255;
        p[2] = 0;
    }
}

}  // namespace

// Counts teams from 1 so that 0 can mean "no team image"; callers with a team from 0 compare with
// team + 1.
int TeamImageOf(int entry) {
    int team, k;
    return TeamRangeOf(entry, team, k) ? team + 1 : 0;
}

// Gives the index into kPlaces, or -1 for an entry of no team, which must not be passed on to
// TeamImagePlace.
int TeamImageNumber(int entry) {
    int team, k;
    return TeamRangeOf(entry, team, k) ? k : -1;
}

// Does not check k, which must lie in 0 to kTeamArtImages - 1.
void TeamImagePlace(int k, int& x, int& y) {
    x = kPlaces[k][0];
    y = kPlaces[k][1];
}

// Judges by size alone: exactly two bytes per pixel. An entry without pixels and with size 0
// counts as expanded.
bool IsExpandedEntry(const MenuArtEntry& e) { return static_cast<std::uint64_t>(e.size) == PixelCount(e) * 2; }

// Encoder and decoder must be given the same answer for an entry, or run prefixes would be read as
// pixels. The entries from kGridScreenFirst to kGridScreenLast hold plain pixels only.
bool HasRuns(int entry) { return entry < kGridScreenFirst || entry > kGridScreenLast; }

// Moves each five-bit part to the top of its byte, so the brightest value is 248, not 255, and bit
// 15 is dropped. 0x7C1F becomes blue 248, green 0, red 248.
void ArtPixelToBgr(std::uint16_t value, std::uint8_t* bgr) {
    bgr[0] = static_cast<std::uint8_t>((value & 0x1F) << 3);
    bgr[1] = static_cast<std::uint8_t>(((value >> 5) & 0x1F) << 3);
    bgr[2] = static_cast<std::uint8_t>(((value >> 10) & 0x1F) << 3);
}

// Cuts off the low three bits of each part, so 248 to 255 all become 31. A pixel from
// ArtPixelToBgr comes back unchanged except for bit 15.
std::uint16_t BgrToArtPixel(const std::uint8_t* bgr) {
    return static_cast<std::uint16_t>((bgr[2] >> 3) << 10 | (bgr[1] >> 3) << 5 | (bgr[0] >> 3));
}

// Stops as soon as the image is full, so the zero padding after the stream is never looked at. An
// image without pixels succeeds without reading any data.
bool DecodeExpandedArt(const std::uint8_t* data, std::size_t size, std::uint16_t* pixels,
                       std::uint32_t width, std::uint32_t height, bool runs) {
    std::uint64_t total64 = static_cast<std::uint64_t>(width) * height;
    if (total64 > static_cast<std::uint64_t>(kArtMaxPixels)) return false;
    const std::size_t total = static_cast<std::size_t>(total64);
    std::size_t i = 0, pos = 0;
    while (i < total) {
        // pos never passes size, so the unsigned difference cannot wrap.
        if (size - pos < 2) return false;
        std::uint8_t b0 = data[pos], b1 = data[pos + 1];
        pos += 2;
        if (runs && b0 == kRunPrefix0 && b1 == kRunPrefix1) {
            if (pos >= size) return false;
            // The byte holds the count less one: 0 is one pixel, 255 is 256. Runs longer than the
            // encoder's 65, or crossing a row end, are accepted as long as they fit in the image.
            std::size_t count = static_cast<std::size_t>(data[pos++]) + 1;
            if (count > total - i) return false;
            for (std::size_t n = 0; n < count; ++n) pixels[i++] = kArtTransparent;
        } else {
            pixels[i++] = static_cast<std::uint16_t>(b0 | b1 << 8);
        }
    }
    return true;
}

bool DecodeCompressedArt(const std::uint8_t* data, std::size_t size, std::uint16_t* pixels,
                         std::uint32_t width, std::uint32_t height) {
    std::uint64_t total64 = static_cast<std::uint64_t>(width) * height;
    if (total64 > static_cast<std::uint64_t>(kArtMaxPixels)) return false;
    const std::int64_t total = static_cast<std::int64_t>(total64);
    const std::int64_t w = width;
    // The eight directions a copy can walk, as index steps in the image itself: right, down right,
    // down, down left, and their opposites. They use the real width, not that of the virtual
    // plane.
    const std::int64_t steps[8] = {1, w + 1, w, w - 1, -1, -w - 1, -w, -w + 1};
    static const int kLengths[8] = {2, 3, 4, 5, 6, 7, 14, 28};
    std::int64_t i = 0;
    std::size_t pos = 0;
    // A width of 0 makes total 0, so the divisions by w below are not reached.
    while (i < total) {
        if (size - pos < 2) return false;
        std::uint8_t b0 = data[pos], b1 = data[pos + 1];
        pos += 2;
        // The top bit of the second byte tells the forms apart: clear for a pixel or a run, set
        // for a three-byte copy.
        if ((b1 & 0x80) == 0) {
            if (b0 == kRunPrefix0 && b1 == kRunPrefix1) {
                if (pos >= size) return false;
                std::int64_t count = static_cast<std::int64_t>(data[pos++]) + 1;
                if (count > total - i) return false;
                for (std::int64_t n = 0; n < count; ++n) pixels[i++] = kArtTransparent;
            } else {
                pixels[i++] = static_cast<std::uint16_t>(b0 | b1 << 8);
            }
            continue;
        }
        if (pos >= size) return false;
        std::uint8_t b2 = data[pos++];
        // The distance has 17 bits: seven from b1, eight from b0 and the top two of b2. The other
        // bits of b2 choose the length (3 to 5) and the direction (0 to 2). Bytes C8 80 00 mean
        // distance 800, length 2, step 1.
        std::int64_t distance = static_cast<std::int64_t>(b1 & 0x7F) << 10 | static_cast<std::int64_t>(b0) << 2 | b2 >> 6;
        std::int64_t length = kLengths[(b2 >> 3) & 7];
        std::int64_t step = steps[b2 & 7];
        if (length > total - i) return false;
        // With w = 100 and i = 250 the position is row 2, column 50, or 1650 in the plane.
        // Distance 800 leads to 850, which is row 1, column 50, so s = 150: the pixel straight
        // above.
        std::int64_t plane = (i / w) * kVirtualPlaneWidth + i % w - distance;
        if (plane < 0) return false;
        // The plane column can be w or more, and s then falls in a later row. With w = 100, i =
        // 100 and distance 1, s is 799, which the test in the loop refuses.
        std::int64_t s = (plane / kVirtualPlaneWidth) * w + plane % kVirtualPlaneWidth;
        for (std::int64_t n = 0; n < length; ++n) {
            // Tested for each pixel because s and i both move. The source may run into pixels this
            // same copy has just written: starting at i - 1 with step 1 repeats the last pixel.
            if (s < 0 || s >= i) return false;  // only pixels already produced
            pixels[i++] = pixels[s];
            s += step;
        }
    }
    return true;
}

bool EncodeExpandedArt(const std::uint16_t* pixels, std::uint32_t width, std::uint32_t height,
                       bool runs, std::uint8_t* out, std::size_t& length) {
    // The output may take no more than two bytes per pixel, the room an expanded entry has in the
    // file.
    const std::uint64_t capacity64 = static_cast<std::uint64_t>(width) * height * 2;
    if (capacity64 > static_cast<std::uint64_t>(kArtBufferSize)) return false;
    const std::size_t capacity = static_cast<std::size_t>(capacity64);
    std::size_t pos = 0;
    for (std::uint32_t y = 0; y < height; ++y) {
        std::size_t countAt = 0;
        bool open = false;  // runs never cross a row end
        for (std::uint32_t x = 0; x < width; ++x) {
            std::uint16_t v = pixels[static_cast<std::size_t>(y) * width + x];
            if (runs && v == kArtTransparent) {
                if (!open) {
                    // A run costs three bytes even for one pixel, so scattered transparent pixels
                    // can outgrow the block. A single transparent pixel as a 1 × 1 image has two
                    // bytes of room and fails.
                    if (capacity - pos < 3) return false;
                    out[pos] = kRunPrefix0;
                    out[pos + 1] = kRunPrefix1;
                    // Starts one below zero: the increment for the run's first pixel wraps it to
                    // 0, which stands for one pixel.
                    out[pos + 2] = 0xFF;
                    countAt = pos + 2;
                    pos += 3;
                    open = true;
                }
                ++out[countAt];
                // Closes a full run so that the next transparent pixel opens a new one: 66 in a
                // row give the counts 64 and 0.
                if (out[countAt] == kMaxRunCount) open = false;
            } else {
                open = false;
                if (capacity - pos < 2) return false;
                out[pos] = static_cast<std::uint8_t>(v);
                out[pos + 1] = static_cast<std::uint8_t>(v >> 8);
                pos += 2;
            }
        }
    }
    if (capacity > pos) std::memset(out + pos, 0, capacity - pos);  // out may be null for an empty image
    // The length of the stream without its padding; the padded block is always width × height × 2
    // bytes.
    length = pos;
    return true;
}

bool ParseMenuArtDirectory(const std::uint8_t* data, std::size_t size, MenuArtEntry* entries) {
    // Covers header and directory in full, so the reads below stay inside the data. The blocks
    // themselves are not checked against `size`.
    if (size < static_cast<std::size_t>(kMenuArtDataStart)) return false;
    if (!SignatureMatches(data)) return false;
    for (int i = 0; i < kMenuArtEntries; ++i)
        entries[i] = GetEntry(data + kMenuArtHeaderSize + kMenuArtEntrySize * i);
    return true;
}

std::string MenuArtPath(const std::string& gameFolder) { return GamePath(str::MenuArtPath, gameFolder); }

// False can also mean that the file could not be opened or is not of this kind, not just that it
// is already expanded.
bool MenuArtNeedsExpanding(const std::string& path) {
    std::FILE* f = OpenFile(path, "rb");
    if (!f) return false;
    std::uint8_t header[kMenuArtHeaderSize];
    MenuArtEntry entries[kMenuArtEntries];
    bool ok = ReadDirectory(f, header, entries);
    std::fclose(f);
    return ok && NeedsExpanding(entries);
}

bool ExpandMenuArtFile(const std::string& path, std::uint8_t* byteBuffer, std::uint16_t* pixelBuffer) {
    std::uint8_t header[kMenuArtHeaderSize];
    MenuArtEntry entries[kMenuArtEntries];
    GameFileRun run;
    WorkingCopy* copy = run.Open(path);
    if (!copy || !ReadDirectory(*copy, header, entries)) return false;
    // Nothing to do counts as success; the run ends without a commit, and no backup is asked for.
    if (!NeedsExpanding(entries)) return true;
    // The file on the disk is what the run sees until the run changes it.
    if (copy->changed()) return false;
    std::FILE* source = OpenFile(path, "rb");
    if (!source) return false;

    ProgressRun progress(kMenuArtEntries, path);
    progress.FileText(DialogText(dlg::ProgressArtFileName));
    progress.Action(std::string(), DialogText(dlg::ProgressExpandingArt));

    // The expanded file is made complete beside the original; the backup
    // is a copy, so the original keeps its name until the new file takes
    // it in one replace when the run ends. At every moment the file is
    // there, whole, and a failure or a kill leaves it as it was.
    std::FILE* expanded = copy->BeginRewrite();
    bool ok = expanded && WriteExpandedFile(source, expanded, header, entries, byteBuffer, pixelBuffer, progress);
    // Closed on success and failure alike, and before the commit puts the new file in its place.
    std::fclose(source);
    if (!ok || !copy->EndRewrite()) return false;
    // The backup comes first: if it cannot be arranged, the run is not committed.
    return run.KeepCopy(path, path + StringText(str::BackupExtension)) && run.Commit();
}

bool ExpandMenuArt(const std::string& gameFolder, std::uint8_t* byteBuffer, std::uint16_t* pixelBuffer) {
    // The lock is held until the function returns, so it covers the commit as well.
    GameFolderLock lock(gameFolder);
    return lock.ok() && ExpandMenuArtFile(MenuArtPath(gameFolder), byteBuffer, pixelBuffer);
}

bool ReadTeamArtFile(const std::string& path, std::uint8_t* composite, std::uint8_t* byteBuffer,
                     std::uint16_t* pixelBuffer, int team) {
    // Needed for more than the upper end: team -1 would match every entry that belongs to no team,
    // and their image number -1 would index outside kPlaces.
    if (team < 0 || team > 10) return false;
    std::FILE* f = OpenFile(path, "rb");
    if (!f) return false;
    std::uint8_t header[kMenuArtHeaderSize];
    MenuArtEntry entries[kMenuArtEntries];
    bool ok = ReadDirectory(f, header, entries);
    // Done only once the directory is read, so an unreadable or foreign file leaves the composite
    // as it was. A failure at a later image leaves it partly drawn.
    if (ok) PrepareComposite(composite);
    for (int i = 0; ok && i < kMenuArtEntries; ++i) {
        if (TeamImageOf(i) != team + 1) continue;
        const MenuArtEntry& e = entries[i];
        int k = TeamImageNumber(i);
        // The order matters: a compressed block must not reach the expanded decoder, and the place
        // must be known to fit before the loop below writes into the composite.
        ok = IsExpandedEntry(e) && ReadBlock(f, e, byteBuffer) &&
             DecodeExpandedArt(byteBuffer, e.size, pixelBuffer, e.width, e.height, HasRuns(i)) &&
             PlaceFits(k, e);
        if (!ok) break;
        int x0, y0;
        TeamImagePlace(k, x0, y0);
        for (std::uint32_t y = 0; y < e.height; ++y) {
            // The address is taken anew for each row, as the composite runs bottom up and the
            // decoded pixels top down.
            std::uint8_t* row = CompositePixel(composite, x0, y0 + static_cast<int>(y));
            const std::uint16_t* from = pixelBuffer + static_cast<std::size_t>(y) * e.width;
            for (std::uint32_t x = 0; x < e.width; ++x) ArtPixelToBgr(from[x], row + 3 * x);
        }
    }
    std::fclose(f);
    return ok;
}

bool ReadTeamArt(const std::string& gameFolder, std::uint8_t* composite, std::uint8_t* byteBuffer,
                 std::uint16_t* pixelBuffer, int team) {
    return ReadTeamArtFile(MenuArtPath(gameFolder), composite, byteBuffer, pixelBuffer, team);
}

bool PatchTeamArtFile(const std::string& path, const std::uint8_t* composite, std::uint8_t* byteBuffer,
                      std::uint16_t* pixelBuffer, int team) {
    // As in ReadTeamArtFile, this keeps entries of no team out of the loop.
    if (team < 0 || team > 10) return false;
    // Patched on the run's working copy, which replaces the file only when
    // every image is in: a failure leaves the file exactly as it was.
    GameFileRun run;
    WorkingCopy* f = run.Open(path);
    std::uint8_t header[kMenuArtHeaderSize];
    MenuArtEntry entries[kMenuArtEntries];
    bool ok = f && ReadDirectory(*f, header, entries);
    ProgressSink* sink = InstalledProgressSink();
    // Counts the images done, for the progress display only; the place in the composite comes from
    // `image`.
    int k = 0;
    for (int i = 0; ok && i < kMenuArtEntries; ++i) {
        if (TeamImageOf(i) != team + 1) continue;
        if (sink) sink->SetItem(++k, kTeamArtImages);
        const MenuArtEntry& e = entries[i];
        int image = TeamImageNumber(i);
        // A compressed entry has no room of its own size; the callers expand first.
        ok = IsExpandedEntry(e) && PlaceFits(image, e) && e.size <= static_cast<std::uint32_t>(kArtBufferSize);
        if (!ok) break;
        int x0, y0;
        TeamImagePlace(image, x0, y0);
        for (std::uint32_t y = 0; y < e.height; ++y) {
            const std::uint8_t* row = CompositePixel(composite, x0, y0 + static_cast<int>(y));
            std::uint16_t* to = pixelBuffer + static_cast<std::size_t>(y) * e.width;
            for (std::uint32_t x = 0; x < e.width; ++x) to[x] = BgrToArtPixel(row + 3 * x);
        }
        std::size_t length = 0;
        // The encoder fills exactly e.size bytes, zeros included, so the write covers the old
        // block completely and neither the directory nor the neighbouring blocks need to change.
        ok = EncodeExpandedArt(pixelBuffer, e.width, e.height, HasRuns(i), byteBuffer, length) &&
             f->WriteAt(e.offset, byteBuffer, e.size);
    }
    return ok && run.Commit();
}

bool PatchTeamArt(const std::string& gameFolder, const std::uint8_t* composite, std::uint8_t* byteBuffer,
                  std::uint16_t* pixelBuffer, int team) {
    // Held over the read, the change and the commit. A file with compressed team images is refused
    // here, not expanded.
    GameFolderLock lock(gameFolder);
    return lock.ok() && PatchTeamArtFile(MenuArtPath(gameFolder), composite, byteBuffer, pixelBuffer, team);
}

}  // namespace vk
