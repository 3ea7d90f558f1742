// The pit crew page's operations: the halves and their JAM files, load and
// conversions, buttons, templates and the colour scheme.
#include "pages/pit_crew.h"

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

constexpr int kPageWidth = kJamPageWidth;
constexpr int kPitJackTopJam = 49;     // main\Pc-jack3
constexpr int kPitJackBottomJam = 48;  // main\Pc-jack2
constexpr int kPitColourJam = 46;      // main\Pc-extr1
constexpr int kPitColourJamCount = 3;
constexpr int kPitCrewDialog = 1011;

// As for the sheet sizes below, a form that is not kHardware means 8 bits.
int DepthOf(int form) { return form == kHardware ? kDepth24 : kDepth8; }

// A row of an IndexedImage counted from the top of the picture.
std::uint8_t* RowFromTop(std::uint8_t* image, int width, int height, int depth, int row) {
    // Rows are stored bottom-up, so row 0 of the picture is the last in memory. For a height of
    // 254, row 0 is memory row 253 and row 253 is memory row 0. The row is not checked.
    return image + PixelOffset(depth) + static_cast<std::size_t>(ImageStride(width, depth)) * (height - 1 - row);
}
const std::uint8_t* RowFromTop(const std::uint8_t* image, int width, int height, int depth, int row) {
    return image + PixelOffset(depth) + static_cast<std::size_t>(ImageStride(width, depth)) * (height - 1 - row);
}

std::size_t PitCrewSize(int form) { return ImageSize(kPitCrewWidth, kPitCrewHeight, DepthOf(form)); }
std::size_t PageSize(int height, int form) { return ImageSize(kPageWidth, height, DepthOf(form)); }

// The first page row that a half takes: the last 254 rows of a first file,
// the first 254 of a second.
int FirstPageRow(int half, int pageHeight) { return half == 0 ? pageHeight - kPitCrewHalfRows : 0; }

// 172 columns of 254 page rows into a half of the pit crew image.
void PageIntoHalf(const std::uint8_t* page, int pageHeight, int form, int half, std::uint8_t* image) {
    // The inverse of the row copy in BuildPitCrewPage. Page and picture differ in width, so their
    // row lengths differ and the rows must be copied one at a time; the page's columns right of
    // the picture's width are dropped.
    const int depth = DepthOf(form);
    const std::size_t bytes = static_cast<std::size_t>(kPitCrewWidth) * (depth / 8);
    // In a page of 255 rows the top half starts at page row 1 and the bottom half at row 0; in one
    // of 254 rows both start at 0. Picture rows then begin at 0 for the top and at 254 for the
    // bottom.
    const int first = FirstPageRow(half, pageHeight);
    for (int r = 0; r < kPitCrewHalfRows; ++r)
        std::memcpy(RowFromTop(image, kPitCrewWidth, kPitCrewHeight, depth, kPitCrewHalfRows * half + r),
                    RowFromTop(page, kPageWidth, pageHeight, depth, first + r), bytes);
}

// Valid for 8-bit images only, where the palette follows the header. Entries are stored blue,
// green, red and a spare byte, while the packed colour holds red in its lowest byte, hence the
// shifts.
void SetPaletteZeroToFill(std::uint8_t* image8) {
    std::uint8_t* entry = image8 + kImageHeaderSize;
    entry[0] = static_cast<std::uint8_t>(kPitCrewFill >> 16);  // blue
    entry[1] = static_cast<std::uint8_t>(kPitCrewFill >> 8);   // green
    entry[2] = static_cast<std::uint8_t>(kPitCrewFill);        // red
    entry[3] = 0;
}

// Hardware to software for pit crew art: the fill colour is the key colour,
// which an avoid-key-off reduction turns into index 0.
bool PitCrewToSoftware(const std::uint8_t* image24, std::uint8_t* image8, int width, int height) {
    // The source is const and the fill pixels must be changed before the reduction, so the work is
    // done on a copy.
    Bytes copy(image24, image24 + ImageSize(width, height, kDepth24));
    const std::uint8_t fill[3] = {static_cast<std::uint8_t>(kPitCrewFill >> 16),
                                  static_cast<std::uint8_t>(kPitCrewFill >> 8), static_cast<std::uint8_t>(kPitCrewFill)};
    const std::uint8_t key[3] = {static_cast<std::uint8_t>(kKeyColour >> 16), static_cast<std::uint8_t>(kKeyColour >> 8),
                                 static_cast<std::uint8_t>(kKeyColour)};
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = RowFromTop(copy.data(), width, height, kDepth24, y);
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = row + 3 * x;
            // The match is exact: a pixel one level off in a channel stays ordinary art and is
            // reduced like the rest.
            if (p[0] == fill[0] && p[1] == fill[1] && p[2] == fill[2]) std::memcpy(p, key, 3);
        }
    }
    // False here, unlike the pit box sheet: the key colour must stay reachable, or the pixels just
    // replaced would be matched to some other palette entry and lose index 0.
    return ReduceToGamePalette(copy.data(), image8, width, height, false);
}

// Software to hardware: index 0 becomes the fill colour.
bool PitCrewToHardware(const std::uint8_t* image8, std::uint8_t* image24, int width, int height) {
    // The palette is altered on a copy, so the caller's software image keeps its own entry 0. With
    // entry 0 set to the fill, plain expansion is enough and no pixel needs a test.
    Bytes copy(image8, image8 + ImageSize(width, height, kDepth8));
    SetPaletteZeroToFill(copy.data());
    return ExpandToTrueColour(copy.data(), image24, width, height);
}

// A JAM page of the other depth brought to the form's depth.
bool PageToForm(const std::uint8_t* page, int pageForm, int form, int height, std::uint8_t* out) {
    // The output must have room for a page of this height in the target form, which is not the
    // size of the input when the forms differ.
    if (pageForm == form) {
        std::memcpy(out, page, PageSize(height, form));
        return true;
    }
    return form == kSoftware ? PitCrewToSoftware(page, out, kPageWidth, height)
                             : PitCrewToHardware(page, out, kPageWidth, height);
}

// The form is ignored: team and half pick the file, and the team alone sets the height.
JamPage PitCrewPage(int team, int, int half) { return {PitCrewJamIndex(team, half), PitCrewPageHeight(team), 1}; }

// Runs `step(half, page, scratch)` for each half chosen in `halves` (0 the
// top, 1 the bottom), with a page of the team's JAM height and the JAM
// scratch for it; stops at the first step that fails.
template <typename Step>
bool ForEachHalf(int team, int form, int halves, Block work, Step step) {
    // The halves value is a bit mask, 1 for the top, 2 for the bottom and 3 for both; 0 runs no
    // step and counts as success. One page buffer serves both halves, so a step must not rely on
    // what it holds at the start.
    const int h = PitCrewPageHeight(team);
    Bytes page(PageSize(h, form));
    // Declared out here so that any storage WorkBlock places in it lives as long as the steps that
    // use the scratch.
    Bytes own;
    Block scratch = WorkBlock(work, JamScratchSize(h, 1), own);
    // The top goes first. If the bottom then fails, whatever the top's step did remains done.
    for (int half = 0; half < 2; ++half)
        if ((halves & (1 << half)) != 0 && !step(half, Block{page.data(), page.size()}, scratch)) return false;
    return true;
}

// Reads the selected halves into `image`, which already holds its base.
bool ImportHalves(std::uint8_t* image, Block work, int halves, int team, int form, bool progress) {
    // The page is copied into the picture only after its import succeeded, so a failed half leaves
    // its rows of the image alone.
    return ForEachHalf(team, form, halves, work, [&](int half, Block page, Block scratch) {
        if (!ImportJamPage(PitCrewPage(team, form, half), form, page, scratch, progress)) return false;
        PageIntoHalf(page.data, PitCrewPageHeight(team), form, half, image);
        return true;
    });
}

bool ReadPitCrewGame(int team, int form, Block image, Block work, bool progress) {
    if (team < 0 || team >= kTeamCount || image.data == nullptr || image.size < PitCrewSize(form)) return false;
    // The fill also gives the image its header, which the row copies of the import never write.
    FillPitCrew(image.data, form);
    return ImportHalves(image.data, work, kPitCrewBoth, team, form, progress);
}

bool WritePitCrewGame(const std::string& gameFolder, Block image, Block work, int team, int form, bool progress) {
    // The item table's writer signature has no choice of halves, so both are passed here.
    return PatchPitCrewJams(gameFolder, image, work, team, form, kPitCrewBoth, progress);
}

std::string PitCrewTempPath(int team, int form) { return TempItemPath(str::TempPitJackPath, team, form); }
// Measured on the team with the long page, so that one buffer is large enough for the shorter
// pages too.
std::size_t PitCrewWork() { return JamScratchSize(PitCrewPageHeight(kPitCrewLongPageTeam), 1); }

bool HasImage(const CarSet& carSet, int team, int form) {
    // The team is checked but the form is used directly as an index, so it must be kSoftware or
    // kHardware.
    return team >= 0 && team < kTeamCount && carSet.teams[team].pitCrewSource[form] != ImageSource::None;
}

// The base of a one-half change: the form's current image or the empty fill.
void BaseImage(const CarSet& carSet, Block slot, int team, int form, std::uint8_t* out) {
    // The slot counts only if the record says the form has an image and the block is large enough;
    // in other cases the untouched half starts as fill.
    if (HasImage(carSet, team, form) && slot.data != nullptr && slot.size >= PitCrewSize(form))
        std::memcpy(out, slot.data, PitCrewSize(form));
    else
        FillPitCrew(out, form);
}

// Reads a template file beside the program or builds it with `build`.
bool LoadTemplate(int fileId, std::uint8_t* image, int width, int height, bool (*build)(std::uint8_t*)) {
    // The file is tried first because building needs the game's JAM files. A file that does not
    // load at this size and 8 bits is treated like an absent one.
    if (LoadBitmapFile(ProgramFilePath(fileId), image, width, height, kDepth8).ok()) return true;
    if (!build(image)) return false;
    // A template that cannot be kept is built again next time.
    SaveBitmapFile(ProgramFilePath(fileId), image, width, height);
    return true;
}

bool BuildPitJack(std::uint8_t* image) {
    Bytes page(ImageSize(kPageWidth, kPitCrewHalfRows, kDepth8));
    Bytes scratch(JamScratchSize(kPitCrewHalfRows, 1));
    // Sets up the header and clears to index 0; the loop then lays the two halves over it.
    FillImage(image, kPitCrewWidth, kPitCrewHeight, 0, 0, kDepth8);
    // The order matters: the first file becomes the top half, though its JAM number is the higher
    // one.
    const int files[2] = {kPitJackTopJam, kPitJackBottomJam};
    for (int half = 0; half < 2; ++half) {
        if (!ImportJam(GameFolder(), page.data(), scratch.data(), scratch.size(), "", kPitCrewHalfRows, 1, files[half],
                       false, false))
            return false;
        // The page is exactly 254 rows high here, so both halves start at page row 0 and no first
        // row has to be worked out. One byte per pixel makes the width the byte count.
        for (int r = 0; r < kPitCrewHalfRows; ++r)
            std::memcpy(RowFromTop(image, kPitCrewWidth, kPitCrewHeight, kDepth8, kPitCrewHalfRows * half + r),
                        RowFromTop(page.data(), kPageWidth, kPitCrewHalfRows, kDepth8, r), kPitCrewWidth);
    }
    return true;
}

bool BuildPitColour(std::uint8_t* image) {
    Bytes page(ImageSize(kPageWidth, kPitColourHeight, kDepth8));
    Bytes scratch(JamScratchSize(kPitColourHeight, kPitColourJamCount));
    if (!ImportJam(GameFolder(), page.data(), scratch.data(), scratch.size(), "", kPitColourHeight, kPitColourJamCount,
                   kPitColourJam, false, false))
        return false;
    // A header is enough, with no fill, because the loop below writes every row across the full
    // picture width.
    InitImageHeader(image, kPitColourWidth, kPitColourHeight, kDepth8);
    for (int r = 0; r < kPitColourHeight; ++r)
        std::memcpy(RowFromTop(image, kPitColourWidth, kPitColourHeight, kDepth8, r),
                    RowFromTop(page.data(), kPageWidth, kPitColourHeight, kDepth8, r), kPitColourWidth);
    return true;
}

// Palette indices at which the colour steps land. The list must stay in ascending order:
// NextRampEntry takes the first larger start and PreviousRampEntry the last one not above its
// limit. The spacing is uneven, for example 136 is followed by 168.
constexpr int kRampStarts[] = {1,  8,  16, 24, 32,  40,  48,  56,  64,  72,  80,
                               88, 96, 104, 112, 120, 128, 136, 168, 176, 192};

}  // namespace

// The pit crew's table for the shared page actions. Unlike the pit box sheet it needs its own
// reader and writer, because one picture is spread over two JAM pages per team.
const GraphicsItem kPitCrewItem = {ItemCategory::PitCrew,
                                   2,
                                   PitCrewPage,
                                   PitCrewTempPath,
                                   ConvertPitCrew,
                                   ReadPitCrewGame,
                                   WritePitCrewGame,
                                   nullptr,
                                   PitCrewWork,
                                   str::FailedToImportJam,
                                   str::FailedToPatchJam};

// The first number is the dialog control whose text names the area. The second numbers are 3 to
// 15, once each, the same range that TemplateAreaAt returns for a hit.
const PitCrewArea kPitCrewAreas[kPitCrewAreaCount] = {
    {20000, 11}, {20001, 14}, {20002, 4}, {20003, 10}, {20004, 12}, {20005, 15}, {20006, 7},
    {20007, 6},  {20008, 8},  {20009, 13}, {20010, 9}, {20011, 5},  {20012, 3},
};

const char* PitCrewAreaText(int area) {
    // An area out of range gives an empty text, so a caller may pass −1. Area 2 reads the text of
    // control 20002.
    if (area < 0 || area >= kPitCrewAreaCount) return "";
    return DialogText(kPitCrewDialog, kPitCrewAreas[area].control);
}

void FillPitCrew(std::uint8_t* image, int form) {
    FillImage(image, kPitCrewWidth, kPitCrewHeight, kPitCrewFill, 0, DepthOf(form));
}

bool ImportPitCrewJams(const CarSet& carSet, Block image, Block work, int halves, int team, int form,
                       bool progress) {
    if (team < 0 || team >= kTeamCount || image.data == nullptr || image.size < PitCrewSize(form)) return false;
    // With an existing image only the header is renewed, so the half that is not selected
    // survives. The caller must therefore have put the current pixels into the block beforehand,
    // as ImportPitCrew does.
    if (HasImage(carSet, team, form))
        InitImageHeader(image.data, kPitCrewWidth, kPitCrewHeight, DepthOf(form));
    else
        FillPitCrew(image.data, form);
    return ImportHalves(image.data, work, halves, team, form, progress);
}

bool BuildPitCrewPage(const std::uint8_t* image, int team, int form, int half, std::uint8_t* page) {
    if (team < 0 || team >= kTeamCount || (half != 0 && half != 1)) return false;
    const int h = PitCrewPageHeight(team);
    const int depth = DepthOf(form);
    const std::size_t bytes = static_cast<std::size_t>(kPitCrewWidth) * (depth / 8);
    // The whole page is filled first, because the copies below leave the columns right of the
    // picture untouched, and in a 255-row page for the top half also page row 0.
    FillImage(page, kPageWidth, h, kPitCrewFill, 0, depth);
    const int first = FirstPageRow(half, h);
    for (int r = 0; r < kPitCrewHalfRows; ++r)
        std::memcpy(RowFromTop(page, kPageWidth, h, depth, first + r),
                    RowFromTop(image, kPitCrewWidth, kPitCrewHeight, depth, kPitCrewHalfRows * half + r), bytes);
    // The second file's extra row repeats the picture's last row.
    if (half == 1 && h > kPitCrewHalfRows)
        std::memcpy(RowFromTop(page, kPageWidth, h, depth, kPitCrewHalfRows),
                    RowFromTop(image, kPitCrewWidth, kPitCrewHeight, depth, kPitCrewHeight - 1), bytes);
    return true;
}

bool PatchPitCrewJams(const std::string& gameFolder, Block image, Block work, int team, int form, int halves,
                      bool progress) {
    if (team < 0 || team >= kTeamCount || image.data == nullptr || image.size < PitCrewSize(form)) return false;
    return ForEachHalf(team, form, halves, work, [&](int half, Block page, Block scratch) {
        // The result can be ignored, since the team was checked above and ForEachHalf passes only
        // 0 or 1 as the half.
        BuildPitCrewPage(image.data, team, form, half, page.data);
        return PatchJamPage(gameFolder, PitCrewPage(team, form, half), form, page, scratch, progress);
    });
}

bool ConvertPitCrew(const std::uint8_t* source, int sourceForm, std::uint8_t* target) {
    // A source form that is not hardware is taken as software, and the target must be sized for
    // the opposite form.
    if (sourceForm == kHardware) return PitCrewToSoftware(source, target, kPitCrewWidth, kPitCrewHeight);
    return PitCrewToHardware(source, target, kPitCrewWidth, kPitCrewHeight);
}

MessageId ImportPitCrew(CarSet& carSet, Block slot, Block scratch, int team, int form, int option) {
    StepScope step(carSet, ItemStepName(str::StepImportFormat, ItemCategory::PitCrew, form));
    KeepItemForms(carSet, ItemCategory::PitCrew, team);
    FormPair forms = FormsOf(carSet, ItemCategory::PitCrew, team);
    const std::size_t size = ItemImageSize(ItemCategory::PitCrew, form);
    if (!forms.valid() || slot.data == nullptr || slot.size < size) return MessageId(str::FailedToImportJam);
    Bytes own;
    Block image = WorkBlock(scratch, size, own);
    // A one-half import keeps the other half.
    if (HasImage(carSet, team, form)) std::memmove(image.data, slot.data, size);
    const int halves = PitCrewHalvesOf(option);
    // No work block is handed on, because the caller's scratch may already be in use as the image.
    if (!ImportPitCrewJams(carSet, image, {}, halves, team, form, false)) return MessageId(str::FailedToImportJam);
    // After a full import the picture equals the game's and can be recorded as such. A single half
    // mixed with older pixels exists nowhere else, so it must be saved to the temporary file and
    // recorded as a loaded bitmap.
    if (halves == kPitCrewBoth) {
        RecordImported(forms, form);
    } else {
        std::string path = PitCrewTempPath(team, form);
        if (path.empty() || !SaveBitmapFile(path, image.data, kPitCrewWidth, kPitCrewHeight).ok())
            return MessageId(str::FailedToImportJam);
        RecordLoaded(forms, form, path);
    }
    // The slot is written last, so each failure above leaves the shown image unchanged.
    CopyImage(slot, image.data, size);
    MarkChanged(carSet);
    return kNoMessage;
}

MessageId ExportPitCrew(Block image, int team, int form, int option) {
    // Goes to the current game folder. If the bottom half fails after the top was patched, the
    // failure message is returned although the top file has changed.
    return PatchPitCrewJams(GameFolder(), image, {}, team, form, PitCrewHalvesOf(option), false)
               ? kNoMessage
               : MessageId(str::FailedToPatchJam);
}

MessageId LoadPitCrewFile(CarSet& carSet, Block slot, Block scratch, int team, int form, int option,
                    const std::string& path) {
    StepScope step(carSet, ItemStepName(str::StepLoadFormat, ItemCategory::PitCrew, form));
    KeepItemForms(carSet, ItemCategory::PitCrew, team);
    FormPair forms = FormsOf(carSet, ItemCategory::PitCrew, team);
    const std::size_t size = ItemImageSize(ItemCategory::PitCrew, form);
    const bool isJam = FileKind(path) == kFileKindJam;
    // The message depends on the kind of file and is chosen once, so later failures report in the
    // same terms.
    const MessageId failure(isJam ? str::FailedToImportJam : str::CouldntLoadBitmap);
    if (!forms.valid() || slot.data == nullptr || slot.size < size) return failure;
    const int depth = DepthOf(form);
    // Option 2 means the bottom half; any other value, including 0, places a single page in the
    // top half.
    const int half = option == 2 ? 1 : 0;
    Bytes own;
    Block image = WorkBlock(scratch, size, own);
    // Sized for the larger case in both respects, 255 rows at 24 bits, so it fits either page
    // height and either form.
    Bytes page(ImageSize(kPageWidth, 255, kDepth24));
    int pageHeight = 0;
    std::string recorded;
    if (isJam) {
        std::int64_t fileSize = FileSize(path);
        std::size_t need = JamScratchSize(255, 1);
        // The scratch grows to the file's size when that is beyond the usual need. A size of 0 or
        // below keeps the default and leaves the failure to the detection.
        if (fileSize > 0 && static_cast<std::uint64_t>(fileSize) > need) need = static_cast<std::size_t>(fileSize);
        Bytes work(need);
        Bytes found(page.size());
        // The height is not known in advance, so 254 is tried before 255 and the first one that is
        // recognised wins. It must be remembered, since the top half's first row depends on it.
        for (int h : {254, 255}) {
            const JamKind kind = DetectJamKind(path, "", found.data(), work.data(), work.size(), h);
            if (kind == JamKind::None) continue;
            // A JAM may hold the other form than the one shown; its page is converted before it
            // joins the picture.
            if (!PageToForm(found.data(), kind == JamKind::Hardware ? kHardware : kSoftware, form, h, page.data()))
                return failure;
            pageHeight = h;
            break;
        }
        if (pageHeight == 0) return failure;
        // Adding 11 gives a JAM half an index apart from the team's own: team 3 uses 14 here,
        // while a bitmap half for the same team uses 3.
        recorded = PitCrewTempPath(team + 11, form);
    } else {
        Bytes whole(size);
        // A bitmap of the full picture size is accepted first, whatever the option says. It
        // replaces both halves, so nothing is mixed and the user's own path is recorded without a
        // temporary file.
        if (LoadBitmapFile(path, whole.data(), kPitCrewWidth, kPitCrewHeight, depth).ok()) {
            CopyImage(image, whole.data(), size);
            CopyImage(slot, image.data, size);
            RecordLoaded(forms, form, path);
            MarkChanged(carSet);
            return kNoMessage;
        }
        // Failing that, the bitmap may be a single page, as SavePitCrewFile writes for one half.
        for (int h : {254, 255})
            if (LoadBitmapFile(path, page.data(), kPageWidth, h, depth).ok()) {
                pageHeight = h;
                break;
            }
        if (pageHeight == 0) return failure;
        recorded = PitCrewTempPath(team, form);
    }
    // The base must come before the page, or it would overwrite the half just placed.
    BaseImage(carSet, slot, team, form, image.data);
    // The same rows as the import takes from the first and the second file.
    PageIntoHalf(page.data(), pageHeight, form, half, image.data);
    // The mixed picture exists only in memory until this save, and slot and record change only
    // once it is on disk.
    if (recorded.empty() || !SaveBitmapFile(recorded, image.data, kPitCrewWidth, kPitCrewHeight).ok()) return failure;
    CopyImage(slot, image.data, size);
    RecordLoaded(forms, form, recorded);
    MarkChanged(carSet);
    return kNoMessage;
}

MessageId SavePitCrewFile(Block image, int team, int form, int option, const std::string& path) {
    if (image.data == nullptr || image.size < PitCrewSize(form) || team < 0 || team >= kTeamCount)
        return MessageId(str::CouldntSaveBitmap);
    // Option 0 saves the picture as it stands. Otherwise option 2 saves the bottom and any other
    // value the top, as a page of the team's JAM height with fill around the art.
    if (option == 0)
        return SavePictureFile(path, image.data, kPitCrewWidth, kPitCrewHeight);
    const int h = PitCrewPageHeight(team);
    Bytes page(PageSize(h, form));
    BuildPitCrewPage(image.data, team, form, option == 2 ? 1 : 0, page.data());
    return SavePictureFile(path, page.data(), kPageWidth, h);
}

MessageId CopyPitCrewTemplate(CarSet& carSet, Block slot, int team, int form) {
    StepScope step(carSet, ItemStepName(str::StepTemplateFormat, ItemCategory::PitCrew, form));
    KeepItemForms(carSet, ItemCategory::PitCrew, team);
    FormPair forms = FormsOf(carSet, ItemCategory::PitCrew, team);
    const std::size_t size = PitCrewSize(form);
    if (!forms.valid() || slot.data == nullptr || slot.size < size) return MessageId(str::FailedToGenerateBitmap);
    Bytes templ(ImageSize(kPitCrewWidth, kPitCrewHeight, kDepth8));
    if (!LoadPitJackTemplate(templ.data())) return MessageId(str::FailedToGenerateBitmap);
    // The team's colours go in while the template is still 8-bit, because the painting works on
    // palette indices.
    PaintPitCrewTemplate(templ.data(), kPitCrewWidth, kPitCrewHeight, carSet.teams[team].pitCrewColours);
    // For hardware, index 0 must look like the fill before the save, so that reading the file back
    // at 24 bits gives fill pixels there.
    if (form == kHardware) SetPaletteZeroToFill(templ.data());
    std::string path = PitCrewTempPath(team, form);
    Bytes image(size);
    // Saving and reloading also does the depth conversion: the file is 8-bit for both forms and is
    // loaded at the depth of the one wanted. The slot changes only if both steps succeed.
    if (path.empty() || !SaveBitmapFile(path, templ.data(), kPitCrewWidth, kPitCrewHeight).ok() ||
        !LoadBitmapFile(path, image.data(), kPitCrewWidth, kPitCrewHeight, DepthOf(form)).ok())
        return MessageId(str::FailedToGenerateBitmap);
    CopyImage(slot, image.data(), size);
    RecordLoaded(forms, form, path);
    MarkChanged(carSet);
    return kNoMessage;
}

PitCrewEnabling PitCrewEnablingFor(const TeamRecord& team, int shownForm, int exeVersion, bool hasScreenBitmap) {
    PitCrewEnabling e;
    // A form other than hardware reads the software source, which keeps the index in range; the
    // form itself is passed on unchanged.
    e.page = EnablingFor(team.pitCrewSource[shownForm == kHardware ? kHardware : kSoftware], shownForm, exeVersion,
                         hasScreenBitmap);
    e.colourImportExport = exeVersion >= 0;
    e.copyButton = true;
    return e;
}

bool LoadPitJackTemplate(std::uint8_t* image) {
    return LoadTemplate(str::PitJackDat, image, kPitCrewWidth, kPitCrewHeight, BuildPitJack);
}

bool LoadPitColourTemplate(std::uint8_t* image) {
    return LoadTemplate(str::PitColorDat, image, kPitColourWidth, kPitColourHeight, BuildPitColour);
}

void PaintPitCrewTemplate(std::uint8_t* image, int width, int height, const std::uint8_t colours[16]) {
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = RowFromTop(image, width, height, kDepth8, y);
        // An index from 48 up is split into area (index / 16) and shade (index % 16). With
        // colours[3] = 64, index 53 is area 3, shade 5 and becomes 69. Lower indices stay, so
        // colours[0] to colours[2] are never read. A start of at most 192 keeps the sum within
        // 207.
        for (int x = 0; x < width; ++x)
            if (row[x] >= 48) row[x] = static_cast<std::uint8_t>(row[x] % 16 + colours[row[x] / 16]);
    }
}

int NextRampEntry(int entry) {
    // An entry between starts moves up to the next one, so 10 gives 16. From 192 on no start is
    // larger and the search wraps to 1.
    for (int start : kRampStarts)
        if (start > entry) return start;
    return kRampStarts[0];
}

int PreviousRampEntry(int entry) {
    int v = entry - 1;
    // Entries below 3 wrap to the top: the limit becomes 207, whose last start is 192. Otherwise
    // the last start below the entry is taken, so 168 gives 136, and 10 gives 8.
    if (v < 2) v = 207;
    int best = kRampStarts[0];
    for (int start : kRampStarts)
        if (start <= v) best = start;
    return best;
}

int TemplateAreaAt(const std::uint8_t* templ, int x, int y, int width, int height) {
    if (templ == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0 || x >= width || y >= height) return -1;
    // Scales a point of the preview to the template. The bounds test above guarantees that column
    // and row stay inside it, for instance x = width − 1 gives at most kPitColourWidth − 1.
    const int column = x * kPitColourWidth / width;
    const int row = y * kPitColourHeight / height;
    const std::uint8_t v = RowFromTop(templ, kPitColourWidth, kPitColourHeight, kDepth8, row)[column];
    // The same limit of 48 as in PaintPitCrewTemplate, so a hit is a number from 3 to 15 that
    // indexes the colours directly.
    return v >= 48 ? v / 16 : -1;
}

TemplateClick ClickPitCrewTemplate(std::uint8_t colours[16], int& entry, int clicked, bool right, bool doubleClick) {
    // A click outside the areas changes nothing: the right button asks for the zoom, the left for
    // a beep.
    if (clicked < 0) return right ? TemplateClick::Zoom : TemplateClick::Beep;
    // Another area is selected by a double click alone, and its colour stays as it is. Once
    // selected, a click on it steps the colour, left to the next ramp start and right to the
    // previous one.
    if (clicked != entry) {
        if (!doubleClick) return TemplateClick::Nothing;
        entry = clicked;
        return TemplateClick::Selected;
    }
    if (entry < 0 || entry >= kPitCrewColourCount) return TemplateClick::Nothing;
    colours[entry] = static_cast<std::uint8_t>(right ? PreviousRampEntry(colours[entry]) : NextRampEntry(colours[entry]));
    return TemplateClick::Changed;
}

bool ClickColourGrid(std::uint8_t colours[16], int entry, int cell) {
    // Cell 0 is refused, and 192 is the last start whose 16 shades still fit the grid, ending at
    // 207.
    if (cell < 1 || cell > 192 || entry < 0 || entry >= kPitCrewColourCount) return false;
    colours[entry] = static_cast<std::uint8_t>(cell);
    return true;
}

CellRect ColourGridCell(int frameLeft, int frameTop, int width, int height, int cell) {
    // The grid has 16 columns and 13 rows. Multiplying before dividing spreads leftover pixels
    // over the cells, and a cell's right edge is computed just like its neighbour's left edge, so
    // no gaps appear. With a width of 257 and a height of 209, cell 17 spans 16 to 32 both ways
    // from the frame's corner.
    const int c = cell % 16, r = cell / 16;
    return {frameLeft + c * (width - 1) / 16, frameTop + r * (height - 1) / 13, frameLeft + (c + 1) * (width - 1) / 16,
            frameTop + (r + 1) * (height - 1) / 13};
}

int ColourGridCellAt(int frameLeft, int frameTop, int width, int height, int x, int y) {
    // Searching the same rectangles that ColourGridCell gives avoids a second formula that could
    // round differently. Right and bottom edges are excluded, so a shared edge belongs to one
    // cell, and the frame's last column and row give −1.
    for (int cell = 0; cell < 16 * 13; ++cell) {
        CellRect r = ColourGridCell(frameLeft, frameTop, width, height, cell);
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return cell;
    }
    return -1;
}

// Marks the 16 shades from the start, leaving out cell 0 and anything past the grid's last cell
// 207. A start of 192 marks 192 to 207.
bool ColourGridMarked(int start, int cell) { return cell >= start && cell <= start + 15 && cell > 0 && cell < 208; }

}  // namespace vk
