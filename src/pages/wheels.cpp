// The wheels and tyres page's rules over the wheel files: the selectors and
// the starting tyre type, the button states, Import, Load, Save as, Export
// and Remove on one item, and the views' marker and zoom.
#include "pages/wheels.h"

#include <cstring>
#include <string>

#include "carset/history.h"
#include "carset/item_sources.h"
#include "game/game_folder.h"
#include "imaging/image.h"
#include "imaging/png.h"
#include "imaging/jam.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Fills the image with the item's empty look: palette index 254 at 8 bits, otherwise a background
// colour that depends on the tyre type. PrepareScratch writes the header afterwards.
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
    // With no source, `current` is not read at all, so the half that is not being replaced becomes
    // background instead of whatever the page's buffer last held.
    if (WheelSource(carSet, item, tyre) == ImageSource::None)
        FillImageIndex(scratch, item, tyre);
    else
        std::memcpy(scratch, current, f.size);
    InitImageHeader(scratch, f.width, f.height, f.depth);
}

// Path and source change together, because the source BitmapFile refers to the path stored beside
// it. Callers do this only once the bitmap at that path has been read or written successfully.
void SetBitmapFile(CarSet& carSet, WheelItem item, int tyre, const std::string& path) {
    CopyField(WheelPath(carSet, item, tyre), kPathCapacity, path.c_str());
    WheelSource(carSet, item, tyre) = ImageSource::BitmapFile;
}

}  // namespace

// The remainder lets one function serve both selectors: right-hand mode 5 gives 5 % 3 = 2, so half
// 2, while modes 0 and 3 both give the whole image.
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
    // Tyre type 0 also wins when both types are empty, so the page falls back to the first type.
    return firstEmpty && secondHas ? 1 : 0;
}

bool StoreTyreName(CarSet& carSet, int tyre, const char* text) {
    if (tyre < 0 || tyre >= kTyreCount || text == nullptr) return false;
    char cut[kTyreNameCapacity];
    CopyField(cut, text);
    // The comparison uses the cut text, so a long entry that shortens to the stored name counts as
    // unchanged and records no step.
    if (std::strcmp(cut, carSet.tyres[tyre].tyreName) == 0) return false;
    CopyField(carSet.tyres[tyre].tyreName, cut);
    // Multiplying by 4 before adding the tyre type gives types 0 and 1 different numbers under the
    // same step name.
    MarkChanged(carSet, PlainStepName(str::StepTyreName, EditPage::Wheels, str::StepTyreName * 4 + tyre));
    return true;
}

PageEnabling WheelEnablingFor(ImageSource source, int exeVersion, bool hasScreenBitmap) {
    PageEnabling e = EnablingFor(source, kSoftware, exeVersion, hasScreenBitmap);
    e.generateSoftware = e.generateHardware = false;
    return e;
}

// Builds the result in `scratch` and touches `current` and the item's state only after reading,
// and any temporary save, has succeeded. A failure therefore leaves the page's image and the car
// set's path and source as they were.
MessageId ImportWheelHalves(CarSet& carSet, WheelItem item, int tyre, int halves, std::uint8_t* current,
                      std::uint8_t* scratch) {
    const MessageId failure(item == WheelItem::Wheel ? str::FailedToImportJam : str::CouldntLoadBitmap);
    if (tyre < 0 || tyre >= kTyreCount || current == nullptr || scratch == nullptr) return failure;
    StepScope step(carSet, ItemStepName(str::StepImportFormat, ItemOfWheel(item).category, 0));
    // Must come before the path and source are overwritten below, while the item still has its old
    // state.
    KeepItem(carSet, ItemOfWheel(item).category, tyre, 0);
    // Needed because the readers leave an unchosen half as it was; that half has to hold the
    // present image, or the empty one, beforehand.
    PrepareScratch(carSet, item, tyre, current, scratch);
    bool ok = item == WheelItem::Wheel           ? ReadWheelJams(scratch, tyre, halves, false)
              : item == WheelItem::InternalWheel ? ReadInternalWheelBitmaps(scratch, tyre, halves, false)
                                                 : ReadTreadBitmaps(scratch, tyre, halves, false);
    if (!ok) return failure;
    // After importing both halves the image equals the game's own files, so the state can simply
    // name the game and needs no path. A single imported half makes a mixture that no game file
    // holds, so the whole image is saved to a temporary bitmap and the state points there.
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

// Accepts three forms, tried in this order: a JAM page holding one half, a 256 × 512 bitmap, and a
// 256 × 256 bitmap holding one half. The half forms are merged into the present image and kept as
// a temporary bitmap; the whole form is referenced at its own path.
MessageId LoadWheelFile(CarSet& carSet, int tyre, int selector, const std::string& path, std::uint8_t* current,
                  std::uint8_t* scratch) {
    if (tyre < 0 || tyre >= kTyreCount || current == nullptr || scratch == nullptr)
        return MessageId(str::CouldntLoadBitmap);
    const WheelItem item = WheelItem::Wheel;
    StepScope step(carSet, ItemStepName(str::StepLoadFormat, ItemCategory::Wheel, 0));
    KeepItem(carSet, ItemCategory::Wheel, tyre, 0);
    // Selector 0, the whole image, falls to half 1 when the file holds just one half.
    const int half = selector == 2 ? kHalf2 : kHalf1;
    const std::size_t halfSize = ImageSize(kWheelWidth, kWheelHalfRows, kDepth8);
    auto page = TryAllocate(halfSize);
    if (!page) return MessageId(str::InsufficientMemory);
    if (FileKind(path) == kFileKindJam) {
        std::size_t scratchSize = WheelJamScratchSize();
        auto jam = TryAllocate(scratchSize);
        if (!jam) return MessageId(str::InsufficientMemory);
        // The page is decoded into its own buffer first, so a bad JAM file fails before `scratch`
        // is prepared or a temporary file is written.
        if (!ImportSoftwareJamFile(path, page.get(), jam.get(), scratchSize, std::string(), kWheelHalfRows, -1,
                                   false))
            return MessageId(str::FailedToImportJam);
        PrepareScratch(carSet, item, tyre, current, scratch);
        CopyWheelHalfIn(scratch, half, page.get());
        // Adding 2 keeps JAM loads apart from the half-bitmap loads below: tyre type 1 uses
        // Tyres30.tmp here and Tyres10.tmp there.
        std::string temp = TyresTempPath(tyre + 2, 0);
        if (!SaveBitmapFile(temp, scratch, kWheelWidth, kWheelHeight).ok()) return MessageId(str::FailedToImportJam);
        std::memcpy(current, scratch, kWheelImageSize);
        SetBitmapFile(carSet, item, tyre, temp);
        MarkChanged(carSet);
        return kNoMessage;
    }
    // The load itself serves as the size test: a file that does not load as 256 × 512 at 8 bits
    // falls through to the half-size try.
    if (LoadBitmapFile(path, scratch, kWheelWidth, kWheelHeight, kDepth8).ok()) {
        // A whole image replaces the whole image whatever the selector.
        std::memcpy(current, scratch, kWheelImageSize);
        SetBitmapFile(carSet, item, tyre, path);
        MarkChanged(carSet);
        return kNoMessage;
    }
    if (!LoadBitmapFile(path, page.get(), kWheelWidth, kWheelHalfRows, kDepth8).ok())
        return MessageId(str::CouldntLoadBitmap);
    // Has to follow the whole-size try, which used `scratch` as its target; preparing it earlier
    // could leave the other half with remains of that try.
    PrepareScratch(carSet, item, tyre, current, scratch);
    CopyWheelHalfIn(scratch, half, page.get());
    std::string temp = TyresTempPath(tyre, 0);
    if (!SaveBitmapFile(temp, scratch, kWheelWidth, kWheelHeight).ok()) return MessageId(str::CouldntLoadBitmap);
    std::memcpy(current, scratch, kWheelImageSize);
    SetBitmapFile(carSet, item, tyre, temp);
    MarkChanged(carSet);
    return kNoMessage;
}

// Tries the file as a whole item first and keeps its own path on success. Otherwise it merges a
// game-form bitmap into one half and stores the whole item in a temporary bitmap, as LoadWheelFile
// does for its halves.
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
    // Mode 3 (whole tread) yields kBothHalves and so half 1; mode 5 yields half 2.
    int half = halves == kHalf2 ? kHalf2 : kHalf1;
    PrepareScratch(carSet, item, tyre, current, scratch);
    // The size check runs first because ReadGameFormHalf also accepts a bitmap of the whole item,
    // which would not be confined to the chosen half.
    if (!HasGameFormBitmapSize(path, item) || !ReadGameFormHalf(path, item, scratch, half))
        return MessageId(str::CouldntLoadBitmap);
    std::string temp = WheelHalfTempPath(item, tyre);
    if (!SaveBitmapFile(temp, scratch, f.width, f.height).ok()) return MessageId(str::CouldntLoadBitmap);
    std::memcpy(current, scratch, f.size);
    SetBitmapFile(carSet, item, tyre, temp);
    MarkChanged(carSet);
    return kNoMessage;
}

// Takes no car set, so exporting records no step and leaves the item's source alone. `current` is
// not const because PatchWheelImage rewrites the image's header while it works. The argument
// checks precede the patch calls and short-circuit them.
MessageId ExportWheelHalves(WheelItem item, int tyre, int halves, std::uint8_t* current) {
    bool ok = current != nullptr && tyre >= 0 && tyre < kTyreCount &&
              (item == WheelItem::Wheel           ? PatchWheelImage(GameFolder(), current, tyre, halves, false)
               : item == WheelItem::InternalWheel ? PatchInternalWheelImage(GameFolder(), current, tyre, halves, false)
                                                  : PatchTreadImage(GameFolder(), current, tyre, halves, false));
    return ok ? kNoMessage : MessageId(str::FailedToPatchJam);
}

MessageId SaveWheelFile(const std::uint8_t* current, int selector, const std::string& path) {
    if (current == nullptr) return MessageId(str::CouldntSaveBitmap);
    // Clears the attribute first so that an existing read-only file can be replaced.
    ClearReadOnly(path);
    if (selector == 0)
        return SavePictureFile(path, current, kWheelWidth, kWheelHeight);
    auto half = TryAllocate(ImageSize(kWheelWidth, kWheelHalfRows, kDepth8));
    if (!half) return MessageId(str::InsufficientMemory);
    // The half is copied out as a 256 × 256 image of its own, since the picture writer takes a
    // complete image and its dimensions.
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
    // A single half goes out in the game's bitmap size, larger than the half itself; the tyre type
    // is passed because it selects the background colour around it.
    return WriteGameFormHalf(path, item, current, tyre, halves) ? kNoMessage : MessageId(str::CouldntSaveBitmap);
}

// Changes just the car set's state, not the page's image. A later one-half change still starts
// from the empty image, because PrepareScratch checks the source and ignores the old pixels.
void RemoveWheelItem(CarSet& carSet, WheelItem item, int tyre) {
    if (tyre < 0 || tyre >= kTyreCount) return;
    StepScope step(carSet, ItemStepName(str::StepRemoveFormat, ItemOfWheel(item).category, 0));
    KeepItem(carSet, ItemOfWheel(item).category, tyre, 0);
    WheelPath(carSet, item, tyre)[0] = 0;
    WheelSource(carSet, item, tyre) = ImageSource::None;
    MarkChanged(carSet);
}

// Insets the marker a few pixels from the half's edges. For the wheel, half 1 starts at row 4 and
// half 2 at row 260, each 249 rows high. `half` must be 1 or 2: kBothHalves would give row 516,
// below the 512-row image.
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
    // Doubling before the integer division keeps the middle exact for odd heights: in a view 301
    // high, row 150 gives 300 / 301 = 0 and half 1, row 151 gives 302 / 301 = 1 and half 2.
    return cursorRow * 2 / viewHeight >= 1 ? kHalf2 : kHalf1;
}

ZoomView WheelZoomAt(WheelItem item, int cursorRow, int viewWidth, int viewHeight) {
    const int half = ZoomHalfAt(cursorRow, viewHeight);
    const WheelItemForm f = WheelForm(item);
    const int rows = f.height / 2;
    ZoomView zoom;
    // For half 2 of the internal wheels this is row 480, 512 wide and 480 high.
    zoom.source = {0, (half - 1) * rows, f.width, rows};
    switch (item) {
        case WheelItem::Wheel:
            zoom.window = {viewWidth * 22 / 10, viewWidth * 22 / 10};
            break;
        case WheelItem::Tread:
            // Multiplies fully before the one division, so the height is not derived from an
            // already rounded width. A view 256 wide gives a window of 563 × 440.
            zoom.window = {viewWidth * 22 / 10, viewWidth * 22 * 200 / (10 * 256)};
            break;
        case WheelItem::InternalWheel:
            // 1440 is 3 × 480, which keeps the half's 512 to 480 proportions: a view 256 wide
            // gives 768 × 720.
            zoom.window = {3 * viewWidth, 1440 * viewWidth / 512};
            break;
    }
    return zoom;
}

}  // namespace vk
