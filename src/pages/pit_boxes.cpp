// The pit box sheet: bands, their order, loads and the page's button rules.
#include "pages/pit_boxes.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "carset/item_sources.h"
#include "game/graphics_tables.h"
#include "imaging/image.h"
#include "imaging/png.h"
#include "imaging/jam.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "carset/history.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// A form other than kHardware counts as software here and in the sizes built on it; ValidForm is
// the separate range check.
int DepthOf(int form) { return form == kHardware ? kDepth24 : kDepth8; }
int Stride(int form) { return ImageStride(kPitBoxWidth, DepthOf(form)); }
std::size_t BandBytes(int form) { return static_cast<std::size_t>(Stride(form)) * kPitBoxBandRows; }

// Band b is rows 16 b to 16 b + 15 from the top; rows are stored bottom-up,
// so it is one block starting at memory row 160 − 16 b.
std::uint8_t* BandAt(std::uint8_t* sheet, int form, int band) {
    // Band 0 starts at memory row 176 − 16 = 160 and band 10 at row 0. The band is not checked
    // here, so callers must pass 0 to 10 or the pointer leaves the sheet.
    int memoryRow = kPitBoxHeight - kPitBoxBandRows * (band + 1);
    return sheet + PixelOffset(DepthOf(form)) + static_cast<std::size_t>(Stride(form)) * memoryRow;
}
const std::uint8_t* BandAt(const std::uint8_t* sheet, int form, int band) {
    // The cast lets both overloads share one calculation; nothing is written through the pointer
    // and it becomes const again on return.
    return BandAt(const_cast<std::uint8_t*>(sheet), form, band);
}

bool ValidForm(int form) { return form == kSoftware || form == kHardware; }

// The conversion alone, as both the page and the writer need it.
bool ConvertForm(const std::uint8_t* source, int sourceForm, std::uint8_t* target) {
    // A source that is not software is taken as hardware. The final true keeps the reduction from
    // picking the key colour for ordinary pixels.
    if (sourceForm == kSoftware) return ExpandToTrueColour(source, target, kPitBoxWidth, kPitBoxHeight);
    return ReduceToGamePalette(source, target, kPitBoxWidth, kPitBoxHeight, true);
}

// The three arguments are ignored because both forms and any index use the same JAM page.
JamPage SheetPage(int, int, int) { return {kPitBoxJam, kPitBoxHeight, kPitBoxBands}; }
std::string SheetTempPath(int, int form) { return PitBoxTempPath(form); }

// The sheet belongs to no single team, so its forms are recorded under index 0.
void RecordSheet(CarSet& carSet, int form, const std::string& path) {
    RecordLoaded(FormsOf(carSet, ItemCategory::PitBox, 0), form, path);
    MarkChanged(carSet);
}

}  // namespace

// The function table through which the shared page actions handle the sheet. The JAM reader,
// writer and work size are templates fed with SheetPage, so the page's number and layout are
// stated once.
const GraphicsItem kPitBoxItem = {ItemCategory::PitBox,
                                  2,
                                  SheetPage,
                                  SheetTempPath,
                                  ConvertForm,
                                  ReadJamItem<SheetPage>,
                                  WriteJamItem<SheetPage>,
                                  nullptr,
                                  JamItemWork<SheetPage>,
                                  str::FailedToImportJam,
                                  str::FailedToPatchJam};

int BandOfPosition(int position) {
    // Position 0 gives band 10 and position 7 gives band 0. The table holds 0 to 10 once each, so
    // teams at different positions never share a band.
    if (position < 0 || position >= kPitBoxBands) return -1;
    return kPitBoxJamOrder[position];
}

int TeamBand(const CarSet& carSet, int team) {
    if (team < 0 || team >= kTeamCount) return -1;
    return BandOfPosition(carSet.teams[team].pitBoxPosition);
}

std::size_t PitBoxImageSize(int form) { return form == kHardware ? kPitBoxHardwareSize : kPitBoxSoftwareSize; }

std::string PitBoxTempPath(int form) { return TempItemPath(str::TempPitBoxPath, form, 0); }

void FillPitBoxSheet(std::uint8_t* sheet, int form) {
    FillImage(sheet, kPitBoxWidth, kPitBoxHeight, kKeyColour, 0, DepthOf(form));
}

void SwapBands(std::uint8_t* sheet, int form, int bandA, int bandB) {
    // Equal bands must leave here, as swap_ranges needs ranges that do not overlap; two different
    // bands never do.
    if (bandA == bandB || bandA < 0 || bandB < 0 || bandA >= kPitBoxBands || bandB >= kPitBoxBands) return;
    std::uint8_t* a = BandAt(sheet, form, bandA);
    std::uint8_t* b = BandAt(sheet, form, bandB);
    std::swap_ranges(a, a + BandBytes(form), b);
}

void ReorderBands(const std::uint8_t* sheet, std::uint8_t* copy, int form, const std::int16_t oldPositions[],
                  const std::int16_t newPositions[]) {
    // The full copy brings the header along and keeps the old pixels of bands that no team moves
    // to.
    std::memcpy(copy, sheet, PitBoxImageSize(form));
    for (int t = 0; t < kTeamCount; ++t) {
        int from = BandOfPosition(oldPositions[t]);
        int to = BandOfPosition(newPositions[t]);
        if (from < 0 || to < 0) continue;
        // Reading from the untouched sheet lets moves form a cycle. If two teams trade positions 0
        // and 1, band 10 goes to band 2 and band 2 to band 10, neither seeing the other's write.
        // With a duplicate new position the later team's band stays.
        std::memcpy(BandAt(copy, form, to), BandAt(sheet, form, from), BandBytes(form));
    }
}

int BandAtY(int y, int top, int height) {
    if (height <= 0) return -1;
    // Multiplying before dividing keeps the scaling exact for heights that are no multiple of 11.
    // With height 352, a row 40 below the top gives 40 · 11 / 352 = 1; the row at top + 352 gives
    // 11 and so −1.
    int band = (y - top) * kPitBoxBands / height;
    return band < 0 || band >= kPitBoxBands ? -1 : band;
}

bool StoreChangedSheet(CarSet& carSet, int form, const std::uint8_t* sheet) {
    std::string path = PitBoxTempPath(form);
    // The file is written before the record changes, so a failed save leaves the car set pointing
    // at its former image.
    if (path.empty() || !SaveBitmapFile(path, sheet, kPitBoxWidth, kPitBoxHeight).ok()) return false;
    RecordSheet(carSet, form, path);
    return true;
}

bool ExchangeBands(CarSet& carSet, int form, std::uint8_t* sheet, int team, int band) {
    StepScope step(carSet, PlainStepName(str::StepPitBoxOrder, EditPage::PitBoxes));
    KeepItemForms(carSet, ItemCategory::PitBox, 0);
    // The positions stay as they are; the pixels of the clicked band and the team's band change
    // places, so the team gets the clicked picture.
    int own = TeamBand(carSet, team);
    if (!ValidForm(form) || sheet == nullptr || own < 0 || band < 0 || band >= kPitBoxBands || band == own)
        return false;
    // The swap is done on a copy, so a failed save leaves the caller's sheet as it was.
    auto copy = TryAllocate(PitBoxImageSize(form));
    if (!copy) return false;
    std::memcpy(copy.get(), sheet, PitBoxImageSize(form));
    SwapBands(copy.get(), form, band, own);
    if (!StoreChangedSheet(carSet, form, copy.get())) return false;
    std::memcpy(sheet, copy.get(), PitBoxImageSize(form));
    return true;
}

bool ApplyPitBoxOrder(CarSet& carSet, int form, std::uint8_t* sheet, const std::int16_t newPositions[]) {
    if (!ValidForm(form)) return false;
    StepScope step(carSet, PlainStepName(str::StepPitBoxOrder, EditPage::PitBoxes));
    KeepItemForms(carSet, ItemCategory::PitBox, 0);
    std::int16_t oldPositions[kTeamCount];
    // Taken before anything moves, since the positions in the car set are overwritten at the end
    // and ReorderBands needs both sets.
    for (int t = 0; t < kTeamCount; ++t) oldPositions[t] = carSet.teams[t].pitBoxPosition;
    // Every form that holds a sheet of its own moves its bands, or the two
    // forms would give the teams different pit boxes; a Generated form is
    // converted again from the reordered one.
    std::unique_ptr<std::uint8_t[]> copies[2];
    for (int f = 0; f < 2; ++f) {
        if (!HoldsOwnImage(carSet.pitBoxes[f].source)) continue;
        const std::size_t size = PitBoxImageSize(f);
        std::unique_ptr<std::uint8_t[]> source;
        // The shown form is already in memory if a sheet was passed; otherwise its pixels are
        // loaded from its source.
        const std::uint8_t* from = f == form ? sheet : nullptr;
        if (from == nullptr) {
            source = TryAllocate(size);
            if (!source || !LoadItemImage(carSet, kPitBoxItem, {source.get(), size}, {}, 0, f)) return false;
            from = source.get();
        }
        // Both reordered copies are finished before either is stored, so a failed load or
        // allocation returns with images and positions unchanged.
        copies[f] = TryAllocate(size);
        if (!copies[f]) return false;
        ReorderBands(from, copies[f].get(), f, oldPositions, newPositions);
    }
    // Storing one form can also alter the record of the other, so both records are kept and both
    // are put back if a save fails.
    const PitBoxImage before[2] = {carSet.pitBoxes[0], carSet.pitBoxes[1]};
    for (int f = 0; f < 2; ++f) {
        if (copies[f] && !StoreChangedSheet(carSet, f, copies[f].get())) {
            carSet.pitBoxes[0] = before[0];
            carSet.pitBoxes[1] = before[1];
            return false;
        }
    }
    if (sheet != nullptr && copies[form]) std::memcpy(sheet, copies[form].get(), PitBoxImageSize(form));
    // Positions follow last, once the bands are stored, so that pictures and order agree. Without
    // an own sheet in either form the loops above do nothing and this is the whole change.
    for (int t = 0; t < kTeamCount; ++t) carSet.teams[t].pitBoxPosition = newPositions[t];
    MarkChanged(carSet);
    return true;
}

void TeamsInPitOrder(const CarSet& carSet, int teams[kTeamCount]) {
    for (int t = 0; t < kTeamCount; ++t) teams[t] = t;
    // Teams with equal positions stay in team number order, because the sort is stable.
    std::stable_sort(teams, teams + kTeamCount, [&](int a, int b) {
        return carSet.teams[a].pitBoxPosition < carSet.teams[b].pitBoxPosition;
    });
}

int DragReorder(int list[], int count, int pressed, int target) {
    if (count <= 0 || pressed < 0 || pressed >= count) return pressed;
    if (target < 0) target = 0;
    // The target is a gap between items, counted before the removal, so count itself is valid and
    // means the end.
    if (target > count) target = count;
    if (target == pressed) return pressed;
    int item = list[pressed];
    // Taking the item out first moves those below it up by one, which is why a target below the
    // pressed item drops by one. In A B C D, pressing 1 with target 4 gives A C D B and returns 3;
    // pressing 3 with target 1 gives A D B C and returns 1.
    for (int i = pressed; i + 1 < count; ++i) list[i] = list[i + 1];
    int at = target > pressed ? target - 1 : target;
    for (int i = count - 1; i > at; --i) list[i] = list[i - 1];
    list[at] = item;
    return at;
}

MessageId ImportPitBoxOrder(CarSet& carSet, const GameInstall& game, int form, std::uint8_t* sheet, bool& changed) {
    changed = false;
    std::int16_t oldPositions[kTeamCount];
    for (int t = 0; t < kTeamCount; ++t) oldPositions[t] = carSet.teams[t].pitBoxPosition;
    // The read puts the game's order straight into the car set, so the old positions must be saved
    // before it and put back if it fails part way.
    if (!ReadPitBoxOrder(carSet, game).ok()) {
        for (int t = 0; t < kTeamCount; ++t) carSet.teams[t].pitBoxPosition = oldPositions[t];
        return MessageId(str::FailedToReadGameFiles);
    }
    std::int16_t newPositions[kTeamCount];
    for (int t = 0; t < kTeamCount; ++t) {
        newPositions[t] = carSet.teams[t].pitBoxPosition;
        // The old positions return even after a good read, because ApplyPitBoxOrder takes its
        // starting order from the car set. Left in place, the new order would equal the old and no
        // band would move.
        carSet.teams[t].pitBoxPosition = oldPositions[t];
        if (newPositions[t] != oldPositions[t]) changed = true;
    }
    if (!changed) return kNoMessage;
    if (!ApplyPitBoxOrder(carSet, form, sheet, newPositions)) {
        changed = false;
        return MessageId(str::FailedToReadGameFiles);
    }
    return kNoMessage;
}

MessageId LoadBandFile(CarSet& carSet, int form, std::uint8_t* sheet, int team, const std::string& path) {
    int band = TeamBand(carSet, team);
    if (!ValidForm(form) || band < 0) return MessageId(str::CouldntLoadBitmap);
    StepScope step(carSet, ItemStepName(str::StepLoadFormat, ItemCategory::PitBox, form));
    KeepItemForms(carSet, ItemCategory::PitBox, 0);
    const int depth = DepthOf(form);
    auto bandImage = TryAllocate(ImageSize(kPitBoxWidth, kPitBoxBandRows, depth));
    auto copy = TryAllocate(PitBoxImageSize(form));
    if (!bandImage || !copy) return MessageId(str::InsufficientMemory);
    if (!LoadBitmapFile(path, bandImage.get(), kPitBoxWidth, kPitBoxBandRows, depth).ok())
        return MessageId(str::CouldntLoadBitmap);
    // An image is used as the base only if the caller has one and the form's record says it is
    // set; otherwise the other ten bands get the key colour.
    if (sheet != nullptr && carSet.pitBoxes[form].source != ImageSource::None)
        std::memcpy(copy.get(), sheet, PitBoxImageSize(form));
    else
        FillPitBoxSheet(copy.get(), form);
    // The loaded picture has the sheet's width and depth, hence the same row length and row order,
    // so one block copy places it.
    std::memcpy(BandAt(copy.get(), form, band), bandImage.get() + PixelOffset(depth), BandBytes(form));
    if (!StoreChangedSheet(carSet, form, copy.get())) return MessageId(str::CouldntLoadBitmap);
    if (sheet != nullptr) std::memcpy(sheet, copy.get(), PitBoxImageSize(form));
    return kNoMessage;
}

MessageId SaveBandFile(const std::uint8_t* sheet, int form, int band, const std::string& path) {
    if (!ValidForm(form) || sheet == nullptr || band < 0 || band >= kPitBoxBands)
        return MessageId(str::CouldntSaveBitmap);
    const int depth = DepthOf(form);
    auto bandImage = TryAllocate(ImageSize(kPitBoxWidth, kPitBoxBandRows, depth));
    if (!bandImage) return MessageId(str::InsufficientMemory);
    // The header must describe a picture 16 rows high, so it is built anew and not copied from the
    // sheet.
    InitImageHeader(bandImage.get(), kPitBoxWidth, kPitBoxBandRows, depth);
    std::memcpy(bandImage.get() + PixelOffset(depth), BandAt(sheet, form, band), BandBytes(form));
    ClearReadOnly(path);
    return SavePictureFile(path, bandImage.get(), kPitBoxWidth, kPitBoxBandRows);
}

PitBoxEnabling PitBoxEnablingFor(const CarSet& carSet, int shownForm, int exeVersion, bool hasScreenBitmap) {
    PitBoxEnabling e;
    // An invalid form looks up the software source to stay inside the array, while EnablingFor
    // still receives the form as given.
    ImageSource shown = carSet.pitBoxes[ValidForm(shownForm) ? shownForm : kSoftware].source;
    e.page = EnablingFor(shown, shownForm, exeVersion, hasScreenBitmap);
    e.bandSaveAs = shown != ImageSource::None;
    e.orderImportExport = exeVersion >= 0;
    return e;
}

}  // namespace vk
