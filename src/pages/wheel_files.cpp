// Wheels, internal wheels and treads: their game forms, the page's
// temporary bitmaps and the loads by state.
#include "pages/wheel_files.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "carset/image_sections.h"
#include "carset/item_sources.h"
#include "game/game_folder.h"
#include "platform/working_copies.h"
#include "imaging/image.h"
#include "imaging/jam.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/whole_file.h"
#include "platform/progress.h"
#include "velkora_strings.h"
#include "platform/bytes.h"

namespace vk {

namespace {

// A bitmap's 14-byte file header followed by its 40-byte information header.
constexpr int kBmpHeaderSize = 54;
constexpr std::size_t kWheelJamScratch = 75000;
constexpr int kTreadStripsTotal = 10;  // two bitmaps and eight strips

// A template whose first "%s" is the folder and whose later conversions are
// numbers: the folder is put in by hand, so a '%' in it stays text.
std::string FillNumbers(int templateId, const std::string& folder, int a, int b) {
    std::string t = StringText(templateId);
    std::size_t at = t.find("%s");
    if (at == std::string::npos) return std::string();
    // The rest of the template becomes the format for snprintf, so it may hold at most two
    // conversions, both for an int. With "%s" followed by "a%d_%d", folder "F" and the numbers 1
    // and 2, the result is "Fa1_2". A template without "%s" gives an empty string.
    std::string rest = t.substr(at + 2);
    char buffer[kPathCapacity];
    std::snprintf(buffer, sizeof buffer, rest.c_str(), a, b);
    return t.substr(0, at) + folder + buffer;
}

// The hardware folder's bitmaps: the JAM template without its ".JAM".
std::string HardwareBitmapPath(const std::string& gameFolder, int nameId) {
    std::string t = GamePath(str::HardwareJamPath, gameFolder, StringText(nameId));
    // A path of fewer than four characters is returned whole, as the subtraction would wrap
    // around.
    return t.size() >= 4 ? t.substr(0, t.size() - 4) : t;
}

int HalfRows(WheelItem item) { return WheelForm(item).height / 2; }
int RowBytes(WheelItem item) { return ImageStride(WheelForm(item).width, WheelForm(item).depth); }

// First memory row of a half (rows are bottom-up: half 1 is the upper one).
int HalfBaseRow(WheelItem item, int half) { return half == kHalf1 ? HalfRows(item) : 0; }

// Row 0 is the bottom row of the picture. The pixels start after the header, and after the palette
// too in an 8-bit image.
std::uint8_t* RowAt(std::uint8_t* image, WheelItem item, int memoryRow) {
    WheelItemForm f = WheelForm(item);
    return image + PixelOffset(f.depth) + static_cast<std::size_t>(RowBytes(item)) * memoryRow;
}
// Borrows the writable version. The cast is harmless because nothing is written and the result is
// const again.
const std::uint8_t* RowAt(const std::uint8_t* image, WheelItem item, int memoryRow) {
    return RowAt(const_cast<std::uint8_t*>(image), item, memoryRow);
}

// The size of one half's bitmap file, which differs from the size of the item's whole image.
void GameBitmapSize(WheelItem item, int& width, int& height) {
    if (item == WheelItem::InternalWheel) {
        width = kGameWheelBitmapWidth;
        height = kGameWheelBitmapHeight;
    } else {
        width = kGameTreadBitmapWidth;
        height = kGameTreadBitmapHeight;
    }
}

// Where half column ranges sit in a game bitmap row: internal wheels keep
// their two 256-pixel pieces apart by one background column.
void PlaceHalfRow(WheelItem item, std::uint8_t* fileRow, const std::uint8_t* halfRow) {
    // An internal half row has 512 pixels. Pixels 0 to 255 go to file columns 0 to 255, column 256
    // is left as it was, and pixels 256 to 511 go to columns 257 to 512. A tread row fills columns
    // 0 to 255 and leaves any others alone.
    if (item == WheelItem::InternalWheel) {
        std::memcpy(fileRow, halfRow, 256 * 3);
        std::memcpy(fileRow + 257 * 3, halfRow + 256 * 3, 256 * 3);
    } else {
        std::memcpy(fileRow, halfRow, 256 * 3);
    }
}
// The reverse of PlaceHalfRow: the separating column is skipped, so the two pieces join up again.
// Both must change together.
void TakeHalfRow(WheelItem item, std::uint8_t* halfRow, const std::uint8_t* fileRow) {
    if (item == WheelItem::InternalWheel) {
        std::memcpy(halfRow, fileRow, 256 * 3);
        std::memcpy(halfRow + 256 * 3, fileRow + 257 * 3, 256 * 3);
    } else {
        std::memcpy(halfRow, fileRow, 256 * 3);
    }
}

// Reads use the current game folder, whereas the patch functions take the folder from their
// caller.
std::string GameHalfPath(WheelItem item, int tyre, int half) {
    return item == WheelItem::InternalWheel ? InternalWheelBitmapPath(GameFolder(), tyre, half)
                                            : TreadBitmapPath(GameFolder(), tyre, half);
}

// Sets the header for the whole image, then fills the chosen halves. A failure stops the loop and
// may leave the image partly filled, so a caller who wants to keep the old picture must read into
// a separate buffer.
bool ReadGameBitmaps(WheelItem item, std::uint8_t* image, int tyre, int halves, bool progress) {
    WheelItemForm f = WheelForm(item);
    InitImageHeader(image, f.width, f.height, f.depth);
    for (int half = kHalf1; half <= kHalf2; ++half) {
        // The half numbers are also mask bits, 1 and 2, so one value serves as loop counter, mask
        // and file number.
        if (!(halves & half)) continue;
        std::string path = GameHalfPath(item, tyre, half);
        ProgressShowFile(progress, path);
        if (!ReadGameFormHalf(path, item, image, half)) return false;
    }
    return true;
}

// The form an item's state and size are kept under.
int FormOf(WheelItem item) { return item == WheelItem::InternalWheel ? 1 : 0; }

// The game reads and writes of both halves as the items' table takes them.
template <bool (*Read)(std::uint8_t*, int, int, bool), std::size_t Size>
bool ReadBothHalves(int tyre, int, Block image, Block, bool progress) {
    // The size is tested first because the read functions get a bare pointer and can't tell how
    // much room there is.
    return image.size >= Size && Read(image.data, tyre, kBothHalves, progress);
}
// The image type is a parameter because PatchWheelImage needs a writable image, while the other
// two patch functions take a const one.
template <typename Image, bool (*Patch)(const std::string&, Image, int, int, bool), std::size_t Size>
bool PatchBothHalves(const std::string& gameFolder, Block image, Block, int tyre, int, bool progress) {
    return image.size >= Size && Patch(gameFolder, image.data, tyre, kBothHalves, progress);
}

}  // namespace

// The larger of the fixed 75,000 bytes and the computed work size plus 4,096. Reading and patching
// both allocate this much.
std::size_t WheelJamScratchSize() {
    std::size_t need = SoftwareJamWorkSize(kWheelHalfRows, 1) + 4096;
    return need > kWheelJamScratch ? need : kWheelJamScratch;
}

// Half `half` of the 256 × 512 wheel image as a 256 × 256 image.
void CopyWheelHalfOut(const std::uint8_t* wheel, int half, std::uint8_t* out) {
    // The half gets a header of its own, so that it is a complete image by itself.
    InitImageHeader(out, kWheelWidth, kWheelHalfRows, kDepth8);
    // Half 1 starts at memory row 256, which is 256 × 256 = 65,536 bytes past the first pixel.
    // Half 2 starts at the first pixel.
    std::memcpy(out + PixelOffset(kDepth8),
                wheel + PixelOffset(kDepth8) + static_cast<std::size_t>(kWheelWidth) * HalfBaseRow(WheelItem::Wheel, half),
                static_cast<std::size_t>(kWheelWidth) * kWheelHalfRows);
}
// Copies pixels alone. The wheel's header stays as it is and must already be set.
void CopyWheelHalfIn(std::uint8_t* wheel, int half, const std::uint8_t* in) {
    std::memcpy(wheel + PixelOffset(kDepth8) + static_cast<std::size_t>(kWheelWidth) * HalfBaseRow(WheelItem::Wheel, half),
                in + PixelOffset(kDepth8), static_cast<std::size_t>(kWheelWidth) * kWheelHalfRows);
}

// Looks at the signature, width and height but not at the colour depth or compression, which
// ReadGameFormHalf tests as well. A file that can't be opened or is shorter than 54 bytes gives
// false.
bool HasGameFormBitmapSize(const std::string& path, WheelItem item) {
    int fileWidth, fileHeight;
    GameBitmapSize(item, fileWidth, fileHeight);
    std::FILE* probe = OpenFile(path, "rb");
    std::uint8_t h[kBmpHeaderSize] = {};
    bool gameForm = probe != nullptr && std::fread(h, 1, sizeof h, probe) == sizeof h;
    if (probe) std::fclose(probe);
    return gameForm && h[0] == 'B' && h[1] == 'M' && SignedLong(h + 18) == fileWidth && SignedLong(h + 22) == fileHeight;
}

// Each is read and written as two halves by the functions below, so none of
// them is one JAM page, and none has a second form to convert from.
const GraphicsItem kWheelItem = {ItemCategory::Wheel,
                                 1,
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 ReadBothHalves<ReadWheelJams, kWheelImageSize>,
                                 PatchBothHalves<std::uint8_t*, PatchWheelImage, kWheelImageSize>,
                                 nullptr,
                                 nullptr,
                                 str::FailedToImportJam,
                                 str::FailedToPatchJam};
// Here and for the tread the image is const: their halves are copied out row by row, with no
// header written into the image.
const GraphicsItem kInternalWheelItem = {
    ItemCategory::InternalWheel,
    1,
    nullptr,
    nullptr,
    nullptr,
    ReadBothHalves<ReadInternalWheelBitmaps, kInternalWheelImageSize>,
    PatchBothHalves<const std::uint8_t*, PatchInternalWheelImage, kInternalWheelImageSize>,
    nullptr,
    nullptr,
    str::CouldntLoadBitmap,
    str::FailedToPatchJam};
const GraphicsItem kTreadItem = {ItemCategory::Tread,
                                 1,
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 ReadBothHalves<ReadTreadBitmaps, kTreadImageSize>,
                                 PatchBothHalves<const std::uint8_t*, PatchTreadImage, kTreadImageSize>,
                                 nullptr,
                                 nullptr,
                                 str::CouldntLoadBitmap,
                                 str::FailedToPatchJam};

// The tread case leaves the switch for the final return, which gives the function a result on each
// path.
const GraphicsItem& ItemOfWheel(WheelItem item) {
    switch (item) {
        case WheelItem::Wheel: return kWheelItem;
        case WheelItem::InternalWheel: return kInternalWheelItem;
        case WheelItem::Tread: break;
    }
    return kTreadItem;
}

// The one place that ties an item to its size and depth. Row, half and capacity calculations here
// all start from it.
WheelItemForm WheelForm(WheelItem item) {
    switch (item) {
        case WheelItem::Wheel: return {kWheelWidth, kWheelHeight, kDepth8, kWheelImageSize};
        case WheelItem::InternalWheel:
            return {kInternalWheelWidth, kInternalWheelHeight, kDepth24, kInternalWheelImageSize};
        case WheelItem::Tread: return {kTreadWidth, kTreadHeight, kDepth24, kTreadImageSize};
    }
    return {0, 0, 0, 0};
}

std::uint32_t WheelBackground(WheelItem item, int tyre) {
    // COLORREF: red 159, green 0, blue 163 / red 255, green 0, blue 255
    if (item == WheelItem::InternalWheel && tyre == 0) return 0xA3009F;
    return 0xFF00FF;
}

// Returns a reference into the car set, so that an assignment to it changes the item's state. The
// tyre must be a valid index, as it is used directly.
ImageSource& WheelSource(CarSet& carSet, WheelItem item, int tyre) {
    TyreRecord& t = carSet.tyres[tyre];
    switch (item) {
        case WheelItem::Wheel: return t.wheelSource[0];
        case WheelItem::InternalWheel: return t.wheelSource[1];
        case WheelItem::Tread: break;
    }
    return t.treadSource;
}

// Shares the lookup above. The cast does no harm because the state is just read and handed back as
// a copy.
ImageSource WheelSource(const CarSet& carSet, WheelItem item, int tyre) {
    return WheelSource(const_cast<CarSet&>(carSet), item, tyre);
}

// Points into the tyre record itself, so it is valid only as long as the car set is.
char* WheelPath(CarSet& carSet, WheelItem item, int tyre) {
    TyreRecord& t = carSet.tyres[tyre];
    switch (item) {
        case WheelItem::Wheel: return t.wheelPath[0];
        case WheelItem::InternalWheel: return t.wheelPath[1];
        case WheelItem::Tread: break;
    }
    return t.treadPath;
}

std::string InternalWheelBitmapPath(const std::string& gameFolder, int tyre, int half) {
    // Needs four consecutive string ids, ordered by tyre and then by half. Tyre 0 with half 1
    // takes the first id, tyre 1 with half 2 takes 2 + 1 = 3 beyond it.
    return HardwareBitmapPath(gameFolder, str::TechJamWheelBlur0 + 2 * tyre + (half - 1));
}

std::string TreadBitmapPath(const std::string& gameFolder, int tyre, int half) {
    // The same numbering as for the internal wheels, counted from the tread's own first id.
    return HardwareBitmapPath(gameFolder, str::TechJamTreadGy1 + 2 * tyre + (half - 1));
}

std::string TreadStripPath(const std::string& gameFolder, int tyre, int half, int strip) {
    // The first number runs from 0 to 3 over tyres and halves: tyre 0, half 1 gives 1 + 0 − 1 = 0,
    // and tyre 1, half 2 gives 2 + 2 − 1 = 3. The strip number follows it.
    return FillNumbers(str::TreadFilePath, gameFolder, half + 2 * tyre - 1, strip);
}

std::string TyresTempPath(int first, int second) { return TempItemPath(str::TempTyresPath, first, second); }

std::string TreadTempPath(int first, int second) { return TempItemPath(str::TempTreadPath, first, second); }

// Wheel and internal wheel share one template and differ in the second number, 0 or 1. The tread
// has a template of its own.
std::string WheelHalfTempPath(WheelItem item, int tyre) {
    switch (item) {
        case WheelItem::Wheel: return TyresTempPath(tyre, 0);
        case WheelItem::InternalWheel: return TyresTempPath(tyre, 1);
        case WheelItem::Tread: break;
    }
    return TreadTempPath(tyre, 1);
}

namespace {

// Runs `work` on each chosen half of an 8-bit wheel image as on an image of
// its own (JAM 0 the top half, JAM 1 the bottom half). For the top half the
// bytes before its pixels stand in for a 256 × 256 header and are put back
// afterwards; the bottom half uses the image's own header, left as a half
// header for the caller to restore.
template <typename Work>
bool ForEachWheelHalf(std::uint8_t* image, int halves, Work work) {
    bool ok = true;
    if (halves & kHalf1) {
        // The top half's pixels follow the bottom half's in memory. A header placed 65,536 bytes
        // into the image therefore ends exactly where the top pixels begin, but covers the last
        // 1,064 bytes of the bottom half.
        std::uint8_t* top = image + static_cast<std::size_t>(kWheelWidth) * kWheelHalfRows;
        std::uint8_t saved[kImageHeaderSize + kPaletteSize];
        std::memcpy(saved, top, sizeof saved);
        InitImageHeader(top, kWheelWidth, kWheelHalfRows, kDepth8);
        ok = work(top, 0);
        // Must happen before the bottom half is worked on, and after a failure too, or header
        // bytes would remain among its pixels.
        std::memcpy(top, saved, sizeof saved);
    }
    // The bottom half is skipped once the top half has failed.
    if (ok && (halves & kHalf2)) {
        InitImageHeader(image, kWheelWidth, kWheelHalfRows, kDepth8);
        ok = work(image, 1);
    }
    return ok;
}

}  // namespace

bool ReadWheelJams(std::uint8_t* image, int tyre, int halves, bool progress) {
    if (image == nullptr || tyre < 0 || tyre >= kTyreCount) return false;
    std::size_t scratchSize = WheelJamScratchSize();
    auto scratch = TryAllocate(scratchSize);
    if (!scratch) return false;
    InitImageHeader(image, kWheelWidth, kWheelHeight, kDepth8);
    // Each tyre type has two consecutive JAMs: type 0 uses the first two and type 1 the next two,
    // with the top half before the bottom one.
    const int first = kFirstWheelJam + 2 * tyre;
    bool ok = ForEachWheelHalf(image, halves, [&](std::uint8_t* half, int jam) {
        return ImportJam(GameFolder(), half, scratch.get(), scratchSize, std::string(), kWheelHalfRows, 1, first + jam,
                         false, progress);
    });
    // Runs after a failure as well, because the bottom half's work leaves a header that describes
    // 256 rows instead of 512.
    InitImageHeader(image, kWheelWidth, kWheelHeight, kDepth8);
    return ok;
}

// Takes a writable image because headers are written into it while the halves are patched. No
// other code may use the image during the call.
bool PatchWheelImage(const std::string& gameFolder, std::uint8_t* image, int tyre, int halves, bool progress) {
    if (image == nullptr || tyre < 0 || tyre >= kTyreCount) return false;
    std::size_t scratchSize = WheelJamScratchSize();
    auto scratch = TryAllocate(scratchSize);
    if (!scratch) return false;
    const int first = kFirstWheelJam + 2 * tyre;
    bool ok = ForEachWheelHalf(image, halves, [&](std::uint8_t* half, int jam) {
        return PatchJam(gameFolder, half, scratch.get(), scratchSize, kWheelHalfRows, 1, first + jam, false, progress);
    });
    // Gives the caller's image its full height again, whether or not the patch succeeded.
    InitImageHeader(image, kWheelWidth, kWheelHeight, kDepth8);
    return ok;
}

bool ReadGameFormHalf(const std::string& path, WheelItem item, std::uint8_t* image, int half) {
    // The wheel is refused because its game form is a JAM, not a bitmap.
    if (item == WheelItem::Wheel || image == nullptr || (half != kHalf1 && half != kHalf2)) return false;
    WheelItemForm f = WheelForm(item);
    int fileWidth, fileHeight;
    GameBitmapSize(item, fileWidth, fileHeight);
    std::FILE* file = OpenFile(path, "rb");
    if (!file) return false;
    std::uint8_t h[kBmpHeaderSize];
    bool ok = std::fread(h, 1, sizeof h, file) == sizeof h && h[0] == 'B' && h[1] == 'M';
    // The offsets are those of the bitmap header: 18 width, 22 height, 28 bits per pixel, 30
    // compression, where 0 means none. A positive height means the rows are stored bottom-up, the
    // same order as in the image.
    bool gameForm = ok && SignedLong(h + 18) == fileWidth && SignedLong(h + 22) == fileHeight && Word(h + 28) == 24 &&
                    SignedLong(h + 30) == 0;
    if (!gameForm) {
        // Closed before LoadBitmapFile opens the same path for itself.
        std::fclose(file);
        // A bitmap of the whole item replaces the whole image.
        return ok && SignedLong(h + 18) == f.width && SignedLong(h + 22) == f.height &&
               LoadBitmapFile(path, image, f.width, f.height, f.depth).ok();
    }
    // No padding is counted. Bitmap rows end on a four-byte boundary, so the game bitmap widths
    // must be multiples of four.
    const std::size_t fileRowBytes = static_cast<std::size_t>(fileWidth) * 3;
    std::vector<std::uint8_t> row(fileRowBytes);
    const int base = HalfBaseRow(item, half);
    // File rows go straight to memory rows from the half's base upwards, so the file height must
    // not exceed the rows of a half. A file that ends early gives false, with the rows before that
    // point already replaced.
    for (int r = 0; ok && r < fileHeight; ++r) {
        ok = std::fread(row.data(), 1, fileRowBytes, file) == fileRowBytes;
        if (ok) TakeHalfRow(item, RowAt(image, item, base + r), row.data());
    }
    std::fclose(file);
    return ok;
}

bool WriteGameFormHalf(const std::string& path, WheelItem item, const std::uint8_t* image, int tyre,
                       int half) {
    if (item == WheelItem::Wheel || image == nullptr || (half != kHalf1 && half != kHalf2)) return false;
    int fileWidth, fileHeight;
    GameBitmapSize(item, fileWidth, fileHeight);
    std::vector<std::uint8_t> file;  // the game's bitmap is replaced whole or not at all
    // Starts the buffer with the headers; the rows are appended after them.
    InitImageHeader(file, fileWidth, fileHeight, kDepth24);
    const std::size_t fileRowBytes = static_cast<std::size_t>(fileWidth) * 3;
    std::vector<std::uint8_t> row(fileRowBytes);
    std::uint32_t colour = WheelBackground(item, tyre);
    for (int x = 0; x < fileWidth; ++x) {
        // Bitmap pixels are stored blue, green, red, so the high byte of the colour goes first.
        row[3 * x] = static_cast<std::uint8_t>(colour >> 16);
        row[3 * x + 1] = static_cast<std::uint8_t>(colour >> 8);
        row[3 * x + 2] = static_cast<std::uint8_t>(colour);
    }
    const int base = HalfBaseRow(item, half);
    file.reserve(file.size() + fileRowBytes * static_cast<std::size_t>(fileHeight));
    for (int r = 0; r < fileHeight; ++r) {
        // The row buffer is used again for each row. PlaceHalfRow overwrites just the picture
        // columns, so the background filled in above stays in the others.
        PlaceHalfRow(item, row.data(), RowAt(image, item, base + r));
        file.insert(file.end(), row.begin(), row.end());
    }
    return WriteGameFile(path, file.data(), file.size());
}

// Checks the arguments before the shared reader runs, since that one uses them unchecked.
bool ReadInternalWheelBitmaps(std::uint8_t* image, int tyre, int halves, bool progress) {
    if (image == nullptr || tyre < 0 || tyre >= kTyreCount) return false;
    return ReadGameBitmaps(WheelItem::InternalWheel, image, tyre, halves, progress);
}

bool ReadTreadBitmaps(std::uint8_t* image, int tyre, int halves, bool progress) {
    if (image == nullptr || tyre < 0 || tyre >= kTyreCount) return false;
    return ReadGameBitmaps(WheelItem::Tread, image, tyre, halves, progress);
}

// Writes one file per chosen half. When the second fails, the first has already been replaced in
// the game folder.
bool PatchInternalWheelImage(const std::string& gameFolder, const std::uint8_t* image, int tyre, int halves,
                             bool progress) {
    if (image == nullptr || tyre < 0 || tyre >= kTyreCount) return false;
    for (int half = kHalf1; half <= kHalf2; ++half) {
        if (!(halves & half)) continue;
        std::string path = InternalWheelBitmapPath(gameFolder, tyre, half);
        ProgressShowFile(progress, path);
        ProgressShowItem(progress, 1, 1);
        if (!WriteGameFormHalf(path, WheelItem::InternalWheel, image, tyre, half)) return false;
    }
    return true;
}

bool PatchTreadImage(const std::string& gameFolder, const std::uint8_t* image, int tyre, int halves, bool progress) {
    if (image == nullptr || tyre < 0 || tyre >= kTyreCount) return false;
    for (int half = kHalf1; half <= kHalf2; ++half) {
        if (!(halves & half)) continue;
        std::string path = TreadBitmapPath(gameFolder, tyre, half);
        ProgressShowFile(progress, path);
        // The two bitmaps count as items 1 and 2 of ten, and the strips as 3 to 10. Half 2
        // therefore shows 2 after half 1's strips have shown up to 6.
        ProgressShowItem(progress, half, kTreadStripsTotal);
        if (!WriteGameFormHalf(path, WheelItem::Tread, image, tyre, half)) return false;
        // The strips are made from the same image as the bitmap, so a patched half needs both to
        // match.
        if (!WriteTreadStrips(gameFolder, image, half, tyre, progress)) return false;
    }
    return true;
}

bool WriteTreadStrips(const std::string& gameFolder, const std::uint8_t* image, int half, int tyre,
                      bool progress) {
    if (image == nullptr || (half != kHalf1 && half != kHalf2) || tyre < 0 || tyre >= kTyreCount) return false;
    const std::size_t size24 = ImageSize(kTreadWidth, kTreadStripRows, kDepth24);
    const std::size_t size8 = ImageSize(kTreadWidth, kTreadStripRows, kDepth8);
    // 38,440 bytes for the 24-bit strip (40 + 256 × 50 × 3) and 13,864 for the 8-bit one (1,064 +
    // 256 × 50), in a single block.
    auto work = TryAllocate(size24 + size8);  // 52,304 bytes
    if (!work) return false;
    std::uint8_t* strip24 = work.get();
    std::uint8_t* strip8 = work.get() + size24;
    const int halfRows = kTreadHeight / 2;
    const int base = HalfBaseRow(WheelItem::Tread, half);
    const int rowBytes = RowBytes(WheelItem::Tread);
    for (int s = 0; s < kTreadStripsPerHalf; ++s) {
        std::string path = TreadStripPath(gameFolder, tyre, half, s);
        ProgressShowFile(progress, path);
        // Half 1, strip 0 gives 0 + 0 + 3 = 3, and half 2, strip 3 gives 4 + 3 + 3 = 10, the last
        // item.
        ProgressShowItem(progress, 4 * (half - 1) + s + 3, kTreadStripsTotal);
        InitImageHeader(strip24, kTreadWidth, kTreadStripRows, kDepth24);
        // Strip row m (bottom-up) is row 50 s + 49 − m of the half counted from its top.
        for (int m = 0; m < kTreadStripRows; ++m) {
            // For strip 1 and m = 0 this is 50 + 49 = 99, the strip's lowest row. The memory row
            // is then base + halfRows − 100, as memory rows count up from the bottom.
            int fromTop = kTreadStripRows * s + (kTreadStripRows - 1 - m);
            int memoryRow = base + halfRows - 1 - fromTop;
            // A 24-bit image has no palette, so its pixels follow the header directly.
            std::memcpy(strip24 + kImageHeaderSize + static_cast<std::size_t>(rowBytes) * m,
                        RowAt(image, WheelItem::Tread, memoryRow), rowBytes);
        }
        if (!ReduceToGamePalette(strip24, strip8, kTreadWidth, kTreadStripRows, true)) return false;
        // Writes the pixels alone, without header or palette. An error here leaves the strips
        // before it written.
        if (!WriteGameFile(path, strip8 + PixelOffset(kDepth8), kTreadStripBytes)) return false;
    }
    return true;
}

// Reads both halves and shows no progress.
bool ReadWheelItemFromGame(WheelItem item, std::uint8_t* image, int tyre) {
    switch (item) {
        case WheelItem::Wheel: return ReadWheelJams(image, tyre, kBothHalves, false);
        case WheelItem::InternalWheel: return ReadInternalWheelBitmaps(image, tyre, kBothHalves, false);
        case WheelItem::Tread: return ReadTreadBitmaps(image, tyre, kBothHalves, false);
    }
    return false;
}

bool LoadWheelItem(CarSet& carSet, WheelItem item, std::uint8_t* image, std::size_t capacity, int tyre,
                   bool fallback, PageMessages* report) {
    // The capacity is tested against the item's form before anything is loaded, so a buffer that
    // is too small is refused untouched.
    if (tyre < 0 || tyre >= kTyreCount || image == nullptr || capacity < WheelForm(item).size) return false;
    // The item's table entry supplies the functions that read the game's files. The empty second
    // block goes unused by the wheel items' readers.
    return LoadWithFallback(carSet, ItemOfWheel(item), {image, capacity}, {}, tyre, FormOf(item), fallback, report);
}

// This and the two functions after it fix the item and leave all checks to LoadWheelItem.
bool LoadWheelImage(CarSet& carSet, std::uint8_t* image, std::size_t capacity, int tyre, bool fallback,
                    PageMessages* report) {
    return LoadWheelItem(carSet, WheelItem::Wheel, image, capacity, tyre, fallback, report);
}
bool LoadInternalWheelImage(CarSet& carSet, std::uint8_t* image, std::size_t capacity, int tyre,
                            bool fallback, PageMessages* report) {
    return LoadWheelItem(carSet, WheelItem::InternalWheel, image, capacity, tyre, fallback, report);
}
bool LoadTreadImage(CarSet& carSet, std::uint8_t* image, std::size_t capacity, int tyre, bool fallback,
                    PageMessages* report) {
    return LoadWheelItem(carSet, WheelItem::Tread, image, capacity, tyre, fallback, report);
}


}  // namespace vk
