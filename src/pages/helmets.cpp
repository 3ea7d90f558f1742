// The helmets page's operations on the two sheets of the HelmetStore.
#include "pages/helmets.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "game/game_folder.h"
#include "imaging/image.h"
#include "imaging/png.h"
#include "imaging/jam.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "carset/history.h"
#include "velkora_strings.h"

namespace vk {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The form fixes the pixel layout of the blocks here: kHardware means 24-bit pixels of 3 bytes,
// and any other value falls to 8-bit pixels of 1 byte. A bad form is therefore not caught here,
// which is why callers test ValidForm or Present first.
int DepthOf(int form) { return form == kHardware ? kDepth24 : kDepth8; }
int PixelBytes(int form) { return form == kHardware ? 3 : 1; }

// Images are stored bottom row first, so a row counted from the top lies (height - 1 - row)
// strides past the start of the pixels. In the 330-row sheet, row 0 is 329 strides in and row 329
// is right at the pixel offset. The height must be that of the block passed in, page or cell or
// sheet, or the rows come out shifted.
std::uint8_t* RowFromTop(std::uint8_t* image, int width, int height, int depth, int row) {
    return image + PixelOffset(depth) + static_cast<std::size_t>(ImageStride(width, depth)) * (height - 1 - row);
}
const std::uint8_t* RowFromTop(const std::uint8_t* image, int width, int height, int depth, int row) {
    return image + PixelOffset(depth) + static_cast<std::size_t>(ImageStride(width, depth)) * (height - 1 - row);
}

// Rows [first, first + count) of the sheet to or from a 256-wide page.
void SheetToPage(const std::uint8_t* sheet, int form, int first, int count, std::uint8_t* page) {
    const int depth = DepthOf(form);
    // The page is shorter than the sheet, so it needs a header of its own with `count` rows.
    InitImageHeader(page, kHelmetSheetWidth, count, depth);
    // Whole strides can be copied because page and sheet share width and depth; only their heights
    // differ.
    const std::size_t bytes = static_cast<std::size_t>(ImageStride(kHelmetSheetWidth, depth));
    for (int r = 0; r < count; ++r)
        std::memcpy(RowFromTop(page, kHelmetSheetWidth, count, depth, r),
                    RowFromTop(sheet, kHelmetSheetWidth, kHelmetSheetHeight, depth, first + r), bytes);
}
// The inverse of SheetToPage, except that it writes pixel rows only: the sheet's header is left as
// it is, and rows outside [first, first + count) keep their content.
void PageToSheet(const std::uint8_t* page, int form, int first, int count, std::uint8_t* sheet) {
    const int depth = DepthOf(form);
    const std::size_t bytes = static_cast<std::size_t>(ImageStride(kHelmetSheetWidth, depth));
    for (int r = 0; r < count; ++r)
        std::memcpy(RowFromTop(sheet, kHelmetSheetWidth, kHelmetSheetHeight, depth, first + r),
                    RowFromTop(page, kHelmetSheetWidth, count, depth, r), bytes);
}

// The form is range-checked before it indexes helmetPresent. A flag without a store also counts as
// absent, so code past this test may read the sheet.
bool Present(const CarSet& carSet, int form) {
    return (form == kSoftware || form == kHardware) && carSet.helmetPresent[form] != 0 && carSet.helmetStore;
}

bool ValidForm(int form) { return form == kSoftware || form == kHardware; }

// A sheet-sized copy of the form's sheet, or the key colour when absent.
Bytes StartingSheet(const CarSet& carSet, int form) {
    // Callers edit this copy and hand it to Adopt at the end, so a read or load that fails halfway
    // leaves the car set's own sheet untouched.
    Bytes sheet(HelmetSheetSize(form));
    if (Present(carSet, form))
        std::memcpy(sheet.data(), HelmetSheet(carSet, form), sheet.size());
    else
        FillHelmetSheet(sheet.data(), form);
    return sheet;
}

// The step of a helmet change: the sheets are records of the car set, so
// the history keeps their bytes without being told.
StepName HelmetStep(int format, int form) {
    StepName name;
    name.text = format;
    name.form = form == kHardware ? str::StepHardware : str::StepSoftware;
    name.item = str::StepItemHelmets;
    name.page = EditPage::Helmets;
    return name;
}

// The one way a new sheet gets into the store: it replaces the whole sheet, marks the form present
// and records the step. Callers come here only once everything that can fail has succeeded, so a
// failed action records no step.
void Adopt(CarSet& carSet, int format, int form, const std::uint8_t* sheet) {
    std::memcpy(HelmetSheet(carSet, form), sheet, HelmetSheetSize(form));
    carSet.helmetPresent[form] = 1;
    MarkChanged(carSet, HelmetStep(format, form));
}

}  // namespace

// Entry i belongs to bit 1 << i of a `parts` value. The numbers hang together: 180 rows / 30 per
// cell x 2 columns = 12 images, 150 / 30 x 2 = 10, and the second part starts where the first
// ends. The taller part must stay first, because buffers shared by both parts are sized from entry
// 0.
const HelmetPart kHelmetParts[2] = {
    {0, 180, 12, 11},
    {180, 150, 10, 12},
};

// The pointer leads into memory that helmetStore owns, so it must not be freed and is usable only
// while the store is held.
std::uint8_t* HelmetScratch(CarSet& carSet) { return carSet.helmetStore.get() + kHelmetScratchOffset; }

std::size_t HelmetSheetSize(int form) { return ImageSize(kHelmetSheetWidth, kHelmetSheetHeight, DepthOf(form)); }

void FillHelmetSheet(std::uint8_t* sheet, int form) {
    FillImage(sheet, kHelmetSheetWidth, kHelmetSheetHeight, kKeyColour, 0, DepthOf(form));
}

bool ImportHelmetJams(const CarSet& carSet, std::uint8_t* sheet, int form, int parts, bool progress) {
    if (sheet == nullptr || !ValidForm(form)) return false;
    // A present form is not filled, so whatever the caller put in `sheet` survives in the rows of
    // unselected parts.
    if (!Present(carSet, form)) FillHelmetSheet(sheet, form);
    // Sized for the taller part at 24 bits, so one page serves both parts in both forms.
    Bytes page(ImageSize(kHelmetSheetWidth, kHelmetParts[0].height, kDepth24));
    Bytes scratch(JamScratchSize(kHelmetParts[0].height, kHelmetParts[0].count));
    for (int part = 0; part < 2; ++part) {
        // With parts = 2, part 0 is skipped (2 & 1 = 0) and part 1 runs (2 & 2 = 2).
        if ((parts & (1 << part)) == 0) continue;
        const HelmetPart& p = kHelmetParts[part];
        if (!ImportJam(GameFolder(), page.data(), scratch.data(), scratch.size(), "", p.height, p.count, p.nameIndex,
                       form == kHardware, progress))
            return false;
        // Page row 0 of the second part lands on sheet row 180. If a later part fails, rows
        // already copied stay in `sheet`, so callers pass a block they can throw away.
        PageToSheet(page.data(), form, p.firstRow, p.height, sheet);
    }
    // PageToSheet copies no header, so the sheet gets its own here.
    InitImageHeader(sheet, kHelmetSheetWidth, kHelmetSheetHeight, DepthOf(form));
    return true;
}

bool PatchHelmetJams(const std::string& gameFolder, const std::uint8_t* sheet, int form, int parts, bool progress) {
    if (sheet == nullptr || !ValidForm(form)) return false;
    Bytes page(ImageSize(kHelmetSheetWidth, kHelmetParts[0].height, kDepth24));
    Bytes scratch(JamScratchSize(kHelmetParts[0].height, kHelmetParts[0].count));
    for (int part = 0; part < 2; ++part) {
        if ((parts & (1 << part)) == 0) continue;
        const HelmetPart& p = kHelmetParts[part];
        // The JAM call works on a page of just this part's rows, so they are first lifted out of
        // the sheet. A failure returns at once, and a part patched before it is not undone here.
        SheetToPage(sheet, form, p.firstRow, p.height, page.data());
        if (!PatchJam(gameFolder, page.data(), scratch.data(), scratch.size(), p.height, p.count, p.nameIndex,
                      form == kHardware, progress))
            return false;
    }
    return true;
}

bool CutHelmet(const std::uint8_t* sheet, int form, int slot, std::uint8_t* cell) {
    if (sheet == nullptr || cell == nullptr || !ValidForm(form) || slot < 0 || slot >= kHelmetSlotCount) return false;
    const int depth = DepthOf(form);
    // The cell becomes an image of its own, with a header, so that it can be saved as a picture
    // file.
    InitImageHeader(cell, kHelmetCellWidth, kHelmetCellHeight, depth);
    // Two slots share each 30-row strip. Slot 13 gives top = 30 x 6 = 180 and column 1, so x is
    // 128 bytes in software and 128 x 3 = 384 in hardware.
    const int top = kHelmetCellHeight * (slot / 2);
    const std::size_t x = static_cast<std::size_t>(kHelmetCellWidth) * (slot % 2) * PixelBytes(form);
    // Only half a sheet row is copied. Cell rows of 128 or 384 bytes are multiples of four, so
    // they carry no padding.
    const std::size_t bytes = static_cast<std::size_t>(kHelmetCellWidth) * PixelBytes(form);
    for (int r = 0; r < kHelmetCellHeight; ++r)
        std::memcpy(RowFromTop(cell, kHelmetCellWidth, kHelmetCellHeight, depth, r),
                    RowFromTop(sheet, kHelmetSheetWidth, kHelmetSheetHeight, depth, top + r) + x, bytes);
    return true;
}

// The inverse of CutHelmet with the same geometry. It writes pixels only, so the sheet must
// already have its header, and the neighbouring helmet in the same rows is not touched.
bool PasteHelmet(const std::uint8_t* cell, int form, int slot, std::uint8_t* sheet) {
    if (sheet == nullptr || cell == nullptr || !ValidForm(form) || slot < 0 || slot >= kHelmetSlotCount) return false;
    const int depth = DepthOf(form);
    const int top = kHelmetCellHeight * (slot / 2);
    const std::size_t x = static_cast<std::size_t>(kHelmetCellWidth) * (slot % 2) * PixelBytes(form);
    const std::size_t bytes = static_cast<std::size_t>(kHelmetCellWidth) * PixelBytes(form);
    for (int r = 0; r < kHelmetCellHeight; ++r)
        std::memcpy(RowFromTop(sheet, kHelmetSheetWidth, kHelmetSheetHeight, depth, top + r) + x,
                    RowFromTop(cell, kHelmetCellWidth, kHelmetCellHeight, depth, r), bytes);
    return true;
}

int HelmetSlotAt(int x, int y, int left, int top, int width, int height) {
    if (width <= 0 || height <= 0 || x < left || y < top || x >= left + width || y >= top + height) return -1;
    // Multiplying before dividing keeps the precision of previews whose height is no multiple of
    // 11. At height 330 the last offset, 329, gives 3619 / 330 = 10; the bounds test above is what
    // keeps the row from reaching 11.
    const int row = (y - top) * 11 / height;
    // The exact middle counts as the left column: at width 256, offset 128 is left and 129 is
    // right.
    return 2 * row + ((x - left) * 2 > width ? 1 : 0);
}

std::string HelmetSlotCaption(const CarSet& carSet, int slot) {
    if (slot < 0 || slot >= kHelmetSlotCount) return {};
    // Slots run in pairs by team: slot 5 is team 2, driver 1.
    const DriverRecord& driver = carSet.teams[slot / 2].driver[slot % 2];
    char text[kDriverNameCapacity + 8];
    // snprintf cuts text that would overrun the buffer; the 8 extra characters leave room for the
    // arrow, the space and the terminator.
    std::snprintf(text, sizeof text, StringText(slot % 2 == 0 ? str::HelmetFirstDriverFormat : str::HelmetSecondDriverFormat),
                  driver.name);
    return text;
}

// The game file holds a whole part, so that part is read into a throwaway sheet, the one cell is
// cut out and pasted into a copy of the current sheet. The other 21 slots keep what they had.
MessageId ImportHelmet(CarSet& carSet, int form, int slot) {
    if (!ValidForm(form) || slot < 0 || slot >= kHelmetSlotCount) return MessageId(str::FailedToImportJam);
    Bytes scratch(HelmetSheetSize(form));
    // ImportHelmetJams fills its target only when the form has no sheet, so this fresh block is
    // filled here for both cases.
    FillHelmetSheet(scratch.data(), form);
    if (!ImportHelmetJams(carSet, scratch.data(), form, HelmetPartOf(slot), false))
        return MessageId(str::FailedToImportJam);
    Bytes cell(ImageSize(kHelmetCellWidth, kHelmetCellHeight, DepthOf(form)));
    CutHelmet(scratch.data(), form, slot, cell.data());
    Bytes sheet = StartingSheet(carSet, form);
    PasteHelmet(cell.data(), form, slot, sheet.data());
    Adopt(carSet, str::StepImportFormat, form, sheet.data());
    return kNoMessage;
}

MessageId ExportHelmet(CarSet& carSet, int form, int slot) {
    if (!Present(carSet, form) || slot < 0 || slot >= kHelmetSlotCount) return MessageId(str::FailedToPatchJam);
    // Only this helmet changes: the rest of the part comes from the game file.
    Bytes scratch(HelmetSheetSize(form));
    FillHelmetSheet(scratch.data(), form);
    const int part = HelmetPartOf(slot);
    // This read must succeed before anything is written, since PatchHelmetJams replaces every
    // image of the part: without it the other helmets would be patched as key colour.
    if (!ImportHelmetJams(carSet, scratch.data(), form, part, false)) return MessageId(str::FailedToPatchJam);
    Bytes cell(ImageSize(kHelmetCellWidth, kHelmetCellHeight, DepthOf(form)));
    // The cell comes from the car set's sheet and goes over the game's version in the scratch, the
    // opposite direction to ImportHelmet.
    CutHelmet(HelmetSheet(carSet, form), form, slot, cell.data());
    PasteHelmet(cell.data(), form, slot, scratch.data());
    return PatchHelmetJams(GameFolder(), scratch.data(), form, part, false) ? kNoMessage
                                                                            : MessageId(str::FailedToPatchJam);
}

MessageId LoadHelmetFile(CarSet& carSet, int form, int slot, const std::string& path) {
    if (!ValidForm(form) || slot < 0 || slot >= kHelmetSlotCount) return MessageId(str::CouldntLoadBitmap);
    Bytes cell(ImageSize(kHelmetCellWidth, kHelmetCellHeight, DepthOf(form)));
    // The file is read into a separate cell, so a failed load returns before the sheet is even
    // copied.
    if (!LoadBitmapFile(path, cell.data(), kHelmetCellWidth, kHelmetCellHeight, DepthOf(form)).ok())
        return MessageId(str::CouldntLoadBitmap);
    Bytes sheet = StartingSheet(carSet, form);
    PasteHelmet(cell.data(), form, slot, sheet.data());
    Adopt(carSet, str::StepLoadFormat, form, sheet.data());
    return kNoMessage;
}

// Cuts the helmet into an image of its own and passes on the message of SavePictureFile, so the
// car set is only read.
MessageId SaveHelmetFile(const CarSet& carSet, int form, int slot, const std::string& path) {
    if (!Present(carSet, form) || slot < 0 || slot >= kHelmetSlotCount) return MessageId(str::CouldntSaveBitmap);
    Bytes cell(ImageSize(kHelmetCellWidth, kHelmetCellHeight, DepthOf(form)));
    CutHelmet(HelmetSheet(carSet, form), form, slot, cell.data());
    return SavePictureFile(path, cell.data(), kHelmetCellWidth, kHelmetCellHeight);
}

MessageId ImportHelmetSheet(CarSet& carSet, int form, int option) {
    if (!ValidForm(form)) return MessageId(str::FailedToImportJam);
    // Starting from the current sheet matters for options 1 and 2: option 1 replaces rows 0-179
    // while rows 180-329 keep their helmets. On failure the copy is dropped, even if one part was
    // already read.
    Bytes sheet = StartingSheet(carSet, form);
    if (!ImportHelmetJams(carSet, sheet.data(), form, HelmetPartsOf(option), false))
        return MessageId(str::FailedToImportJam);
    Adopt(carSet, str::StepImportFormat, form, sheet.data());
    return kNoMessage;
}

MessageId ExportHelmetSheet(const CarSet& carSet, int form, int option) {
    if (!Present(carSet, form)) return MessageId(str::FailedToPatchJam);
    return PatchHelmetJams(GameFolder(), HelmetSheet(carSet, form), form, HelmetPartsOf(option), false)
               ? kNoMessage
               : MessageId(str::FailedToPatchJam);
}

// A JAM file fills the one part whose height it matches, converted if it is of the other form. Any
// other file is tried as the whole sheet, then as the 180-row part, then as the 150-row part. Each
// route ends in a single Adopt or an error message.
MessageId LoadHelmetSheetFile(CarSet& carSet, int form, const std::string& path) {
    if (!ValidForm(form)) return MessageId(str::CouldntLoadBitmap);
    const int depth = DepthOf(form);
    if (FileKind(path) == kFileKindJam) {
        std::int64_t fileSize = FileSize(path);
        std::size_t need = JamScratchSize(kHelmetParts[0].height, 1);
        // The work area is the larger of the scratch size and the file itself. Testing for a
        // positive size first keeps a zero or negative result from becoming a huge unsigned
        // number.
        if (fileSize > 0 && static_cast<std::uint64_t>(fileSize) > need) need = static_cast<std::size_t>(fileSize);
        Bytes work(need);
        // The file's form is not known yet, so both buffers are sized for the larger, 24-bit case.
        Bytes found(ImageSize(kHelmetSheetWidth, kHelmetParts[0].height, kDepth24));
        Bytes page(found.size());
        // The 150-row part first: a file of either height decides its own rows.
        for (int part : {1, 0}) {
            const HelmetPart& p = kHelmetParts[part];
            const JamKind kind = DetectJamKind(path, "", found.data(), work.data(), work.size(), p.height);
            if (kind == JamKind::None) continue;
            bool ok = true;
            // The file's kind need not match the form being loaded: a hardware file is reduced to
            // the palette for the software sheet, a software file is expanded for the hardware
            // one, and equal forms are copied as they are.
            if (kind == JamKind::Hardware && form == kSoftware)
                ok = ReduceToGamePalette(found.data(), page.data(), kHelmetSheetWidth, p.height, false);
            else if (kind == JamKind::Software && form == kHardware)
                ok = ExpandToTrueColour(found.data(), page.data(), kHelmetSheetWidth, p.height);
            else
                std::memcpy(page.data(), found.data(), ImageSize(kHelmetSheetWidth, p.height, depth));
            // Once a height has matched, a failed conversion ends the load; the other part is not
            // tried.
            if (!ok) return MessageId(str::FailedToImportJam);
            Bytes sheet = StartingSheet(carSet, form);
            PageToSheet(page.data(), form, p.firstRow, p.height, sheet.data());
            Adopt(carSet, str::StepLoadFormat, form, sheet.data());
            return kNoMessage;
        }
        return MessageId(str::FailedToImportJam);
    }
    Bytes sheet = StartingSheet(carSet, form);
    if (LoadBitmapFile(path, sheet.data(), kHelmetSheetWidth, kHelmetSheetHeight, depth).ok()) {
        Adopt(carSet, str::StepLoadFormat, form, sheet.data());
        return kNoMessage;
    }
    // Sized from the taller part, so the same page serves both attempts.
    Bytes page(ImageSize(kHelmetSheetWidth, kHelmetParts[0].height, depth));
    for (const HelmetPart& p : kHelmetParts)
        if (LoadBitmapFile(path, page.data(), kHelmetSheetWidth, p.height, depth).ok()) {
            // The whole-sheet attempt may have left the copy half written.
            Bytes base = StartingSheet(carSet, form);
            PageToSheet(page.data(), form, p.firstRow, p.height, base.data());
            Adopt(carSet, str::StepLoadFormat, form, base.data());
            return kNoMessage;
        }
    return MessageId(str::CouldntLoadBitmap);
}

MessageId SaveHelmetSheetFile(const CarSet& carSet, int form, int option, const std::string& path) {
    if (!Present(carSet, form)) return MessageId(str::CouldntSaveBitmap);
    const std::uint8_t* sheet = HelmetSheet(carSet, form);
    if (option == 0)
        return SavePictureFile(path, sheet, kHelmetSheetWidth, kHelmetSheetHeight);
    // Option 2 picks the second part; any other non-zero option picks the first.
    const HelmetPart& p = kHelmetParts[option == 2 ? 1 : 0];
    Bytes page(ImageSize(kHelmetSheetWidth, p.height, DepthOf(form)));
    SheetToPage(sheet, form, p.firstRow, p.height, page.data());
    return SavePictureFile(path, page.data(), kHelmetSheetWidth, p.height);
}

void RemoveHelmetSheet(CarSet& carSet, int form) {
    if (!ValidForm(form)) return;
    carSet.helmetPresent[form] = 0;
    // The flag alone makes the sheet absent; clearing the bytes as well leaves no old picture
    // behind in the store.
    std::memset(HelmetSheet(carSet, form), 0, HelmetSheetSize(form));
    MarkChanged(carSet, HelmetStep(str::StepRemoveFormat, form));
}

// The shown sheet is only the source. The other form is converted into a separate buffer and
// adopted after success, so a failed conversion leaves an existing target sheet as it was, while a
// good one replaces it whole.
MessageId GenerateHelmetSheet(CarSet& carSet, int shownForm) {
    if (!Present(carSet, shownForm)) return MessageId(str::FailedToGenerateBitmap);
    const int target = OtherForm(shownForm);
    Bytes result(HelmetSheetSize(target));
    // Avoid-key off: the key-colour background stays index 0.
    const bool ok = shownForm == kHardware
                        ? ReduceToGamePalette(HelmetSheet(carSet, shownForm), result.data(), kHelmetSheetWidth,
                                              kHelmetSheetHeight, false)
                        : ExpandToTrueColour(HelmetSheet(carSet, shownForm), result.data(), kHelmetSheetWidth,
                                             kHelmetSheetHeight);
    if (!ok) return MessageId(str::FailedToGenerateBitmap);
    Adopt(carSet, str::StepGenerateFormat, target, result.data());
    return kNoMessage;
}

// A sheet is held in the store or absent: as an item, a state of its own or None.
ImageSource SheetState(const CarSet& carSet, int form) {
    // ValidForm comes first so that a bad form yields None instead of indexing outside
    // helmetPresent.
    return ValidForm(form) && carSet.helmetPresent[form] != 0 ? ImageSource::CarSetFile : ImageSource::None;
}

int ChooseHelmetForm(const CarSet& carSet) {
    return ChooseShownForm(SheetState(carSet, kSoftware), SheetState(carSet, kHardware));
}

// The enabling depends on the shown form's sheet alone; whether the other form is present plays no
// part.
PageEnabling HelmetEnablingFor(const CarSet& carSet, int shownForm, int exeVersion, bool hasScreenBitmap) {
    return EnablingFor(SheetState(carSet, shownForm), shownForm, exeVersion, hasScreenBitmap);
}

}  // namespace vk
