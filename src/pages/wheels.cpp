// Wheels, internal wheels and treads: game forms, loads and the page's rules.
#include "pages/wheels.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "carset/image_sections.h"
#include "carset/item_sources.h"
#include "game/game_folder.h"
#include "game/working_copies.h"
#include "imaging/image.h"
#include "imaging/png.h"
#include "imaging/jam.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/whole_file.h"
#include "platform/progress.h"
#include "carset/history.h"
#include "velkora_strings.h"
#include "platform/bytes.h"

namespace vk {

namespace {

constexpr int kBmpHeaderSize = 54;
constexpr int kWheelHalfRows = kWheelHeight / 2;
constexpr std::size_t kWheelJamScratch = 75000;
constexpr int kTreadStripsTotal = 10;  // two bitmaps and eight strips

std::unique_ptr<std::uint8_t[]> TryAllocate(std::size_t size) {
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[size]());
}

std::size_t WheelJamScratchSize() {
    std::size_t need = SoftwareJamWorkSize(kWheelHalfRows, 1) + 4096;
    return need > kWheelJamScratch ? need : kWheelJamScratch;
}

// A template whose first "%s" is the folder and whose later conversions are
// numbers: the folder is put in by hand, so a '%' in it stays text.
std::string FillNumbers(int templateId, const std::string& folder, int a, int b) {
    std::string t = StringText(templateId);
    std::size_t at = t.find("%s");
    if (at == std::string::npos) return std::string();
    std::string rest = t.substr(at + 2);
    char buffer[kPathCapacity];
    std::snprintf(buffer, sizeof buffer, rest.c_str(), a, b);
    return t.substr(0, at) + folder + buffer;
}

// The hardware folder's bitmaps: the JAM template without its ".JAM".
std::string HardwareBitmapPath(const std::string& gameFolder, int nameId) {
    std::string t = GamePath(str::HardwareJamPath, gameFolder, StringText(nameId));
    return t.size() >= 4 ? t.substr(0, t.size() - 4) : t;
}

int HalfRows(WheelItem item) { return WheelForm(item).height / 2; }
int RowBytes(WheelItem item) { return ImageStride(WheelForm(item).width, WheelForm(item).depth); }

// First memory row of a half (rows are bottom-up: half 1 is the upper one).
int HalfBaseRow(WheelItem item, int half) { return half == kHalf1 ? HalfRows(item) : 0; }

std::uint8_t* RowAt(std::uint8_t* image, WheelItem item, int memoryRow) {
    WheelItemForm f = WheelForm(item);
    return image + PixelOffset(f.depth) + static_cast<std::size_t>(RowBytes(item)) * memoryRow;
}
const std::uint8_t* RowAt(const std::uint8_t* image, WheelItem item, int memoryRow) {
    return RowAt(const_cast<std::uint8_t*>(image), item, memoryRow);
}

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
    if (item == WheelItem::InternalWheel) {
        std::memcpy(fileRow, halfRow, 256 * 3);
        std::memcpy(fileRow + 257 * 3, halfRow + 256 * 3, 256 * 3);
    } else {
        std::memcpy(fileRow, halfRow, 256 * 3);
    }
}
void TakeHalfRow(WheelItem item, std::uint8_t* halfRow, const std::uint8_t* fileRow) {
    if (item == WheelItem::InternalWheel) {
        std::memcpy(halfRow, fileRow, 256 * 3);
        std::memcpy(halfRow + 256 * 3, fileRow + 257 * 3, 256 * 3);
    } else {
        std::memcpy(halfRow, fileRow, 256 * 3);
    }
}

std::string GameHalfPath(WheelItem item, int tyre, int half) {
    return item == WheelItem::InternalWheel ? InternalWheelBitmapPath(GameFolder(), tyre, half)
                                            : TreadBitmapPath(GameFolder(), tyre, half);
}

bool ReadGameBitmaps(WheelItem item, std::uint8_t* image, int tyre, int halves, bool progress) {
    WheelItemForm f = WheelForm(item);
    InitImageHeader(image, f.width, f.height, f.depth);
    for (int half = kHalf1; half <= kHalf2; ++half) {
        if (!(halves & half)) continue;
        std::string path = GameHalfPath(item, tyre, half);
        ProgressShowFile(progress, path);
        if (!ReadGameFormHalf(path, item, image, half)) return false;
    }
    return true;
}

void FillImageIndex(std::uint8_t* image, WheelItem item, int tyre) {
    WheelItemForm f = WheelForm(item);
    if (f.depth == kDepth8)
        FillImage(image, f.width, f.height, 0, kWheelFillIndex, kDepth8);
    else
        FillImage(image, f.width, f.height, WheelBackground(item, tyre), 0, kDepth24);
}

// The scratch image a one-half change starts from: the current image, or
// the item's empty image.
void PrepareScratch(const CarSet& carSet, WheelItem item, int tyre, const std::uint8_t* current,
                    std::uint8_t* scratch) {
    WheelItemForm f = WheelForm(item);
    if (WheelSource(carSet, item, tyre) == ImageSource::None)
        FillImageIndex(scratch, item, tyre);
    else
        std::memcpy(scratch, current, f.size);
    InitImageHeader(scratch, f.width, f.height, f.depth);
}

void SetBitmapFile(CarSet& carSet, WheelItem item, int tyre, const std::string& path) {
    CopyField(WheelPath(carSet, item, tyre), kPathCapacity, path.c_str());
    WheelSource(carSet, item, tyre) = ImageSource::BitmapFile;
}

// Half `half` of the 256 × 512 wheel image as a 256 × 256 image.
void CopyWheelHalfOut(const std::uint8_t* wheel, int half, std::uint8_t* out) {
    InitImageHeader(out, kWheelWidth, kWheelHalfRows, kDepth8);
    std::memcpy(out + PixelOffset(kDepth8),
                wheel + PixelOffset(kDepth8) + static_cast<std::size_t>(kWheelWidth) * HalfBaseRow(WheelItem::Wheel, half),
                static_cast<std::size_t>(kWheelWidth) * kWheelHalfRows);
}
void CopyWheelHalfIn(std::uint8_t* wheel, int half, const std::uint8_t* in) {
    std::memcpy(wheel + PixelOffset(kDepth8) + static_cast<std::size_t>(kWheelWidth) * HalfBaseRow(WheelItem::Wheel, half),
                in + PixelOffset(kDepth8), static_cast<std::size_t>(kWheelWidth) * kWheelHalfRows);
}

// The form an item's state and size are kept under.
int FormOf(WheelItem item) { return item == WheelItem::InternalWheel ? 1 : 0; }

// The game reads and writes of both halves as the items' table takes them.
template <bool (*Read)(std::uint8_t*, int, int, bool), std::size_t Size>
bool ReadBothHalves(int tyre, int, Block image, Block, bool progress) {
    return image.size >= Size && Read(image.data, tyre, kBothHalves, progress);
}
template <typename Image, bool (*Patch)(const std::string&, Image, int, int, bool), std::size_t Size>
bool PatchBothHalves(const std::string& gameFolder, Block image, Block, int tyre, int, bool progress) {
    return image.size >= Size && Patch(gameFolder, image.data, tyre, kBothHalves, progress);
}

}  // namespace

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

const GraphicsItem& ItemOfWheel(WheelItem item) {
    switch (item) {
        case WheelItem::Wheel: return kWheelItem;
        case WheelItem::InternalWheel: return kInternalWheelItem;
        case WheelItem::Tread: break;
    }
    return kTreadItem;
}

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

ImageSource& WheelSource(CarSet& carSet, WheelItem item, int tyre) {
    TyreRecord& t = carSet.tyres[tyre];
    switch (item) {
        case WheelItem::Wheel: return t.wheelSource[0];
        case WheelItem::InternalWheel: return t.wheelSource[1];
        case WheelItem::Tread: break;
    }
    return t.treadSource;
}

ImageSource WheelSource(const CarSet& carSet, WheelItem item, int tyre) {
    return WheelSource(const_cast<CarSet&>(carSet), item, tyre);
}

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
    return HardwareBitmapPath(gameFolder, str::TechJamWheelBlur0 + 2 * tyre + (half - 1));
}

std::string TreadBitmapPath(const std::string& gameFolder, int tyre, int half) {
    return HardwareBitmapPath(gameFolder, str::TechJamTreadGy1 + 2 * tyre + (half - 1));
}

std::string TreadStripPath(const std::string& gameFolder, int tyre, int half, int strip) {
    return FillNumbers(str::TreadFilePath, gameFolder, half + 2 * tyre - 1, strip);
}

std::string TyresTempPath(int first, int second) { return TempItemPath(str::TempTyresPath, first, second); }

std::string TreadTempPath(int first, int second) { return TempItemPath(str::TempTreadPath, first, second); }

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
        std::uint8_t* top = image + static_cast<std::size_t>(kWheelWidth) * kWheelHalfRows;
        std::uint8_t saved[kImageHeaderSize + kPaletteSize];
        std::memcpy(saved, top, sizeof saved);
        InitImageHeader(top, kWheelWidth, kWheelHalfRows, kDepth8);
        ok = work(top, 0);
        std::memcpy(top, saved, sizeof saved);
    }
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
    const int first = kFirstWheelJam + 2 * tyre;
    bool ok = ForEachWheelHalf(image, halves, [&](std::uint8_t* half, int jam) {
        return ImportJam(GameFolder(), half, scratch.get(), scratchSize, std::string(), kWheelHalfRows, 1, first + jam,
                         false, progress);
    });
    InitImageHeader(image, kWheelWidth, kWheelHeight, kDepth8);
    return ok;
}

bool PatchWheelImage(const std::string& gameFolder, std::uint8_t* image, int tyre, int halves, bool progress) {
    if (image == nullptr || tyre < 0 || tyre >= kTyreCount) return false;
    std::size_t scratchSize = WheelJamScratchSize();
    auto scratch = TryAllocate(scratchSize);
    if (!scratch) return false;
    const int first = kFirstWheelJam + 2 * tyre;
    bool ok = ForEachWheelHalf(image, halves, [&](std::uint8_t* half, int jam) {
        return PatchJam(gameFolder, half, scratch.get(), scratchSize, kWheelHalfRows, 1, first + jam, false, progress);
    });
    InitImageHeader(image, kWheelWidth, kWheelHeight, kDepth8);
    return ok;
}

bool ReadGameFormHalf(const std::string& path, WheelItem item, std::uint8_t* image, int half) {
    if (item == WheelItem::Wheel || image == nullptr || (half != kHalf1 && half != kHalf2)) return false;
    WheelItemForm f = WheelForm(item);
    int fileWidth, fileHeight;
    GameBitmapSize(item, fileWidth, fileHeight);
    std::FILE* file = OpenFile(path, "rb");
    if (!file) return false;
    std::uint8_t h[kBmpHeaderSize];
    bool ok = std::fread(h, 1, sizeof h, file) == sizeof h && h[0] == 'B' && h[1] == 'M';
    bool gameForm = ok && SignedLong(h + 18) == fileWidth && SignedLong(h + 22) == fileHeight && Word(h + 28) == 24 &&
                    SignedLong(h + 30) == 0;
    if (!gameForm) {
        std::fclose(file);
        // A bitmap of the whole item replaces the whole image.
        return ok && SignedLong(h + 18) == f.width && SignedLong(h + 22) == f.height &&
               LoadBitmapFile(path, image, f.width, f.height, f.depth).ok();
    }
    const std::size_t fileRowBytes = static_cast<std::size_t>(fileWidth) * 3;
    std::vector<std::uint8_t> row(fileRowBytes);
    const int base = HalfBaseRow(item, half);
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
    InitImageHeader(file, fileWidth, fileHeight, kDepth24);
    const std::size_t fileRowBytes = static_cast<std::size_t>(fileWidth) * 3;
    std::vector<std::uint8_t> row(fileRowBytes);
    std::uint32_t colour = WheelBackground(item, tyre);
    for (int x = 0; x < fileWidth; ++x) {
        row[3 * x] = static_cast<std::uint8_t>(colour >> 16);
        row[3 * x + 1] = static_cast<std::uint8_t>(colour >> 8);
        row[3 * x + 2] = static_cast<std::uint8_t>(colour);
    }
    const int base = HalfBaseRow(item, half);
    file.reserve(file.size() + fileRowBytes * static_cast<std::size_t>(fileHeight));
    for (int r = 0; r < fileHeight; ++r) {
        PlaceHalfRow(item, row.data(), RowAt(image, item, base + r));
        file.insert(file.end(), row.begin(), row.end());
    }
    return WriteGameFile(path, file.data(), file.size());
}

bool ReadInternalWheelBitmaps(std::uint8_t* image, int tyre, int halves, bool progress) {
    if (image == nullptr || tyre < 0 || tyre >= kTyreCount) return false;
    return ReadGameBitmaps(WheelItem::InternalWheel, image, tyre, halves, progress);
}

bool ReadTreadBitmaps(std::uint8_t* image, int tyre, int halves, bool progress) {
    if (image == nullptr || tyre < 0 || tyre >= kTyreCount) return false;
    return ReadGameBitmaps(WheelItem::Tread, image, tyre, halves, progress);
}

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
        ProgressShowItem(progress, half, kTreadStripsTotal);
        if (!WriteGameFormHalf(path, WheelItem::Tread, image, tyre, half)) return false;
        if (!WriteTreadStrips(gameFolder, image, half, tyre, progress)) return false;
    }
    return true;
}

bool WriteTreadStrips(const std::string& gameFolder, const std::uint8_t* image, int half, int tyre,
                      bool progress) {
    if (image == nullptr || (half != kHalf1 && half != kHalf2) || tyre < 0 || tyre >= kTyreCount) return false;
    const std::size_t size24 = ImageSize(kTreadWidth, kTreadStripRows, kDepth24);
    const std::size_t size8 = ImageSize(kTreadWidth, kTreadStripRows, kDepth8);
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
        ProgressShowItem(progress, 4 * (half - 1) + s + 3, kTreadStripsTotal);
        InitImageHeader(strip24, kTreadWidth, kTreadStripRows, kDepth24);
        // Strip row m (bottom-up) is row 50 s + 49 − m of the half counted from its top.
        for (int m = 0; m < kTreadStripRows; ++m) {
            int fromTop = kTreadStripRows * s + (kTreadStripRows - 1 - m);
            int memoryRow = base + halfRows - 1 - fromTop;
            std::memcpy(strip24 + kImageHeaderSize + static_cast<std::size_t>(rowBytes) * m,
                        RowAt(image, WheelItem::Tread, memoryRow), rowBytes);
        }
        if (!ReduceToGamePalette(strip24, strip8, kTreadWidth, kTreadStripRows, true)) return false;
        if (!WriteGameFile(path, strip8 + PixelOffset(kDepth8), kTreadStripBytes)) return false;
    }
    return true;
}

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
    if (tyre < 0 || tyre >= kTyreCount || image == nullptr || capacity < WheelForm(item).size) return false;
    return LoadWithFallback(carSet, ItemOfWheel(item), {image, capacity}, {}, tyre, FormOf(item), fallback, report);
}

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

int HalvesOfSelector(int selector) {
    switch (selector % 3) {
        case 1: return kHalf1;
        case 2: return kHalf2;
        default: return kBothHalves;
    }
}

WheelItem RightItemOfMode(int mode) { return mode >= 3 ? WheelItem::Tread : WheelItem::InternalWheel; }

int StartingTyreType(const CarSet& carSet) {
    const TyreRecord& a = carSet.tyres[0];
    const TyreRecord& b = carSet.tyres[1];
    bool firstEmpty = a.wheelSource[0] == ImageSource::None && a.wheelSource[1] == ImageSource::None;
    bool secondHas = b.wheelSource[0] != ImageSource::None || b.wheelSource[1] != ImageSource::None;
    return firstEmpty && secondHas ? 1 : 0;
}

bool StoreTyreName(CarSet& carSet, int tyre, const char* text) {
    if (tyre < 0 || tyre >= kTyreCount || text == nullptr) return false;
    char cut[kTyreNameCapacity];
    CopyField(cut, text);
    if (std::strcmp(cut, carSet.tyres[tyre].tyreName) == 0) return false;
    CopyField(carSet.tyres[tyre].tyreName, cut);
    MarkChanged(carSet, PlainStepName(str::StepTyreName, EditPage::Wheels, str::StepTyreName * 4 + tyre));
    return true;
}

WheelButtons WheelButtonsFor(ImageSource source, int exeVersion) {
    const PageEnabling page = EnablingFor(source, kSoftware, exeVersion, true);
    return {page.importButton, page.exportButton, page.loadButton,
            page.saveAsButton, page.removeButton, page.noImageLabel};
}

MessageId ImportWheelHalves(CarSet& carSet, WheelItem item, int tyre, int halves, std::uint8_t* current,
                      std::uint8_t* scratch) {
    const MessageId failure(item == WheelItem::Wheel ? str::FailedToImportJam : str::CouldntLoadBitmap);
    if (tyre < 0 || tyre >= kTyreCount || current == nullptr || scratch == nullptr) return failure;
    StepScope step(carSet, ItemStepName(str::StepImportFormat, ItemOfWheel(item).category, 0));
    KeepItem(carSet, ItemOfWheel(item).category, tyre, 0);
    PrepareScratch(carSet, item, tyre, current, scratch);
    bool ok = item == WheelItem::Wheel           ? ReadWheelJams(scratch, tyre, halves, false)
              : item == WheelItem::InternalWheel ? ReadInternalWheelBitmaps(scratch, tyre, halves, false)
                                                 : ReadTreadBitmaps(scratch, tyre, halves, false);
    if (!ok) return failure;
    if (halves == kBothHalves) {
        WheelPath(carSet, item, tyre)[0] = 0;
        WheelSource(carSet, item, tyre) = ImageSource::GameFile;
    } else {
        std::string temp = WheelHalfTempPath(item, tyre);
        WheelItemForm f = WheelForm(item);
        if (!SaveBitmapFile(temp, scratch, f.width, f.height).ok()) return failure;
        SetBitmapFile(carSet, item, tyre, temp);
    }
    std::memcpy(current, scratch, WheelForm(item).size);
    MarkChanged(carSet);
    return kNoMessage;
}

MessageId LoadWheelFile(CarSet& carSet, int tyre, int selector, const std::string& path, std::uint8_t* current,
                  std::uint8_t* scratch) {
    if (tyre < 0 || tyre >= kTyreCount || current == nullptr || scratch == nullptr)
        return MessageId(str::CouldntLoadBitmap);
    const WheelItem item = WheelItem::Wheel;
    StepScope step(carSet, ItemStepName(str::StepLoadFormat, ItemCategory::Wheel, 0));
    KeepItem(carSet, ItemCategory::Wheel, tyre, 0);
    const int half = selector == 2 ? kHalf2 : kHalf1;
    const std::size_t halfSize = ImageSize(kWheelWidth, kWheelHalfRows, kDepth8);
    auto page = TryAllocate(halfSize);
    if (!page) return MessageId(str::InsufficientMemory);
    if (FileKind(path) == kFileKindJam) {
        std::size_t scratchSize = WheelJamScratchSize();
        auto jam = TryAllocate(scratchSize);
        if (!jam) return MessageId(str::InsufficientMemory);
        if (!ImportSoftwareJamFile(path, page.get(), jam.get(), scratchSize, std::string(), kWheelHalfRows, -1,
                                   false))
            return MessageId(str::FailedToImportJam);
        PrepareScratch(carSet, item, tyre, current, scratch);
        CopyWheelHalfIn(scratch, half, page.get());
        std::string temp = TyresTempPath(tyre + 2, 0);
        if (!SaveBitmapFile(temp, scratch, kWheelWidth, kWheelHeight).ok()) return MessageId(str::FailedToImportJam);
        std::memcpy(current, scratch, kWheelImageSize);
        SetBitmapFile(carSet, item, tyre, temp);
        MarkChanged(carSet);
        return kNoMessage;
    }
    if (LoadBitmapFile(path, scratch, kWheelWidth, kWheelHeight, kDepth8).ok()) {
        // A whole image replaces the whole image whatever the selector.
        std::memcpy(current, scratch, kWheelImageSize);
        SetBitmapFile(carSet, item, tyre, path);
        MarkChanged(carSet);
        return kNoMessage;
    }
    if (!LoadBitmapFile(path, page.get(), kWheelWidth, kWheelHalfRows, kDepth8).ok())
        return MessageId(str::CouldntLoadBitmap);
    PrepareScratch(carSet, item, tyre, current, scratch);
    CopyWheelHalfIn(scratch, half, page.get());
    std::string temp = TyresTempPath(tyre, 0);
    if (!SaveBitmapFile(temp, scratch, kWheelWidth, kWheelHeight).ok()) return MessageId(str::CouldntLoadBitmap);
    std::memcpy(current, scratch, kWheelImageSize);
    SetBitmapFile(carSet, item, tyre, temp);
    MarkChanged(carSet);
    return kNoMessage;
}

MessageId LoadRightFile(CarSet& carSet, int tyre, int mode, const std::string& path, std::uint8_t* current,
                  std::uint8_t* scratch) {
    if (tyre < 0 || tyre >= kTyreCount || current == nullptr || scratch == nullptr)
        return MessageId(str::CouldntLoadBitmap);
    const WheelItem item = RightItemOfMode(mode);
    StepScope step(carSet, ItemStepName(str::StepLoadFormat, ItemOfWheel(item).category, 0));
    KeepItem(carSet, ItemOfWheel(item).category, tyre, 0);
    const WheelItemForm f = WheelForm(item);
    if (LoadBitmapFile(path, scratch, f.width, f.height, f.depth).ok()) {
        std::memcpy(current, scratch, f.size);
        SetBitmapFile(carSet, item, tyre, path);
        MarkChanged(carSet);
        return kNoMessage;
    }
    // A game-form bitmap fills one half; with a whole-item selector it goes
    // into half 1, kept in the temporary bitmap so that the item stays
    // readable as a whole.
    int halves = HalvesOfSelector(mode);
    int half = halves == kHalf2 ? kHalf2 : kHalf1;
    PrepareScratch(carSet, item, tyre, current, scratch);
    int fileWidth, fileHeight;
    GameBitmapSize(item, fileWidth, fileHeight);
    std::FILE* probe = OpenFile(path, "rb");
    std::uint8_t h[kBmpHeaderSize] = {};
    bool gameForm = probe != nullptr && std::fread(h, 1, sizeof h, probe) == sizeof h;
    if (probe) std::fclose(probe);
    gameForm = gameForm && h[0] == 'B' && h[1] == 'M' && SignedLong(h + 18) == fileWidth && SignedLong(h + 22) == fileHeight;
    if (!gameForm || !ReadGameFormHalf(path, item, scratch, half)) return MessageId(str::CouldntLoadBitmap);
    std::string temp = WheelHalfTempPath(item, tyre);
    if (!SaveBitmapFile(temp, scratch, f.width, f.height).ok()) return MessageId(str::CouldntLoadBitmap);
    std::memcpy(current, scratch, f.size);
    SetBitmapFile(carSet, item, tyre, temp);
    MarkChanged(carSet);
    return kNoMessage;
}

MessageId ExportWheelHalves(WheelItem item, int tyre, int halves, std::uint8_t* current) {
    bool ok = current != nullptr && tyre >= 0 && tyre < kTyreCount &&
              (item == WheelItem::Wheel           ? PatchWheelImage(GameFolder(), current, tyre, halves, false)
               : item == WheelItem::InternalWheel ? PatchInternalWheelImage(GameFolder(), current, tyre, halves, false)
                                                  : PatchTreadImage(GameFolder(), current, tyre, halves, false));
    return ok ? kNoMessage : MessageId(str::FailedToPatchJam);
}

MessageId SaveWheelFile(const std::uint8_t* current, int selector, const std::string& path) {
    if (current == nullptr) return MessageId(str::CouldntSaveBitmap);
    ClearReadOnly(path);
    if (selector == 0)
        return SavePictureFile(path, current, kWheelWidth, kWheelHeight);
    auto half = TryAllocate(ImageSize(kWheelWidth, kWheelHalfRows, kDepth8));
    if (!half) return MessageId(str::InsufficientMemory);
    CopyWheelHalfOut(current, selector == 2 ? kHalf2 : kHalf1, half.get());
    return SavePictureFile(path, half.get(), kWheelWidth, kWheelHalfRows);
}

MessageId SaveRightFile(const std::uint8_t* current, int tyre, int mode, const std::string& path) {
    if (current == nullptr) return MessageId(str::CouldntSaveBitmap);
    const WheelItem item = RightItemOfMode(mode);
    const int halves = HalvesOfSelector(mode);
    if (halves == kBothHalves) {
        ClearReadOnly(path);
        WheelItemForm f = WheelForm(item);
        return SaveBitmapFile(path, current, f.width, f.height);
    }
    return WriteGameFormHalf(path, item, current, tyre, halves) ? kNoMessage : MessageId(str::CouldntSaveBitmap);
}

void RemoveWheelItem(CarSet& carSet, WheelItem item, int tyre) {
    if (tyre < 0 || tyre >= kTyreCount) return;
    StepScope step(carSet, ItemStepName(str::StepRemoveFormat, ItemOfWheel(item).category, 0));
    KeepItem(carSet, ItemOfWheel(item).category, tyre, 0);
    WheelPath(carSet, item, tyre)[0] = 0;
    WheelSource(carSet, item, tyre) = ImageSource::None;
    MarkChanged(carSet);
}

WheelRect WheelMarkerRect(WheelItem item, int half) {
    switch (item) {
        case WheelItem::Wheel: return {2, 256 * half - 252, 251, 249};
        case WheelItem::InternalWheel: return {4, 480 * half - 474, 503, 470};
        case WheelItem::Tread: break;
    }
    return {2, 200 * half - 196, 251, 194};
}

int ZoomHalfAt(int cursorRow, int viewHeight) {
    if (viewHeight <= 0) return kHalf1;
    return cursorRow * 2 / viewHeight >= 1 ? kHalf2 : kHalf1;
}

ZoomView WheelZoomAt(WheelItem item, int cursorRow, int viewWidth, int viewHeight) {
    const int half = ZoomHalfAt(cursorRow, viewHeight);
    const WheelItemForm f = WheelForm(item);
    const int rows = f.height / 2;
    ZoomView zoom;
    zoom.source = {0, (half - 1) * rows, f.width, rows};
    switch (item) {
        case WheelItem::Wheel:
            zoom.window = {viewWidth * 22 / 10, viewWidth * 22 / 10};
            break;
        case WheelItem::Tread:
            zoom.window = {viewWidth * 22 / 10, viewWidth * 22 * 200 / (10 * 256)};
            break;
        case WheelItem::InternalWheel:
            zoom.window = {3 * viewWidth, 1440 * viewWidth / 512};
            break;
    }
    return zoom;
}

}  // namespace vk
