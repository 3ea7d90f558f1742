// The state changes, the load with fallback and the enabling rules that the
// two-form graphics pages share.
#include "pages/page_pattern.h"

#include <cstdio>
#include <cstring>
#include <new>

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

// Zeroes the whole field, not just its first character, so no tail of a longer former path stays
// behind the terminator.
void ClearPath(char* path) { std::memset(path, 0, kPathCapacity); }

// Writes state and path as one change, so a form cannot keep the path of its former source. The
// pointers are used unchecked: callers must have seen forms.valid() return true.
void SetState(FormPair forms, int form, ImageSource state, const std::string& path) {
    *forms.source[form] = state;
    ClearPath(forms.path[form]);
    CopyField(forms.path[form], kPathCapacity, path.c_str());
}

// Takes the state whose load failed, not the one that replaced it. BitmapFile and Generated share
// the last message, since both are read from a bitmap.
MessageId FailureMessage(const GraphicsItem& item, ImageSource state) {
    if (state == ImageSource::GameFile) return MessageId(item.readFailure);
    if (state == ImageSource::CarSetFile) return MessageId(str::FailedToReadCarSet);
    return MessageId(str::CouldntLoadBitmap);
}

// An item without a workSize function needs no scratch and counts as 0 bytes.
std::size_t WorkSize(const GraphicsItem& item) { return item.workSize != nullptr ? item.workSize() : 0; }

}  // namespace

std::unique_ptr<std::uint8_t[]> TryAllocate(std::size_t size) {
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[size]());
}

// Ids beyond the eighth are dropped silently, and duplicates are kept; a caller that wants an id
// once asks Has first.
void PageMessages::Add(MessageId id) {
    if (count < kCapacity) ids[count++] = id;
}

bool PageMessages::Has(MessageId id) const {
    for (int i = 0; i < count; ++i)
        if (ids[i] == id) return true;
    return false;
}

// The pair holds pointers, so passing it by value still edits the same fields. A pointer may be
// null, which is what valid() tests before use.
FormPair FormsOf(CarSet& carSet, ItemCategory category, int index) {
    FormPair forms;
    for (int form = 0; form < 2; ++form) {
        forms.source[form] = ItemSource(carSet, category, index, form);
        forms.path[form] = ItemPath(carSet, category, index, form);
    }
    return forms;
}

// The other form was converted from an image that has just been replaced, so its temporary file is
// out of date. Generated with an empty path is the mark that makes LoadWithFallback convert again.
void ForgetDependentPath(FormPair forms, int form) {
    int other = OtherForm(form);
    if (*forms.source[other] == ImageSource::Generated) ClearPath(forms.path[other]);
}

void DropDependent(FormPair forms, int form) {
    int other = OtherForm(form);
    if (*forms.source[other] == ImageSource::Generated) SetState(forms, other, ImageSource::None, "");
}

void RecordImported(FormPair forms, int form) {
    SetState(forms, form, ImageSource::GameFile, "");
    ForgetDependentPath(forms, form);
}

void RecordLoaded(FormPair forms, int form, const std::string& path) {
    SetState(forms, form, ImageSource::BitmapFile, path);
    ForgetDependentPath(forms, form);
}

// Leaves the other form alone: it is the source of this conversion and holds its own image, so
// nothing there depends on the new one.
void RecordGenerated(FormPair forms, int form, const std::string& path) {
    SetState(forms, form, ImageSource::Generated, path);
}

void RecordRemoved(FormPair forms, int form) {
    SetState(forms, form, ImageSource::None, "");
    DropDependent(forms, form);
}

void RecordFallback(FormPair forms, int form, int fileVersion) {
    ImageSource next = ImageSource::None;
    // Reads the old state before SetState overwrites it. A failed CarSetFile must not choose
    // itself again, or the retry would read the same source.
    if (*forms.source[form] != ImageSource::CarSetFile && fileVersion != 0) next = ImageSource::CarSetFile;
    SetState(forms, form, next, "");
    // A Generated form never depends on an empty one.
    if (next == ImageSource::None)
        DropDependent(forms, form);
    else
        ForgetDependentPath(forms, form);
}

int ChooseShownForm(ImageSource software, ImageSource hardware) {
    if (hardware != ImageSource::None) return kHardware;
    if (software != ImageSource::None) return kSoftware;
    return kHardware;
}

// The two labels exclude each other, and at most one generate button is on. With the hardware form
// shown as GameFile and a usable game, import and export are off, while Save as, Remove and
// Generate Software are on.
PageEnabling EnablingFor(ImageSource shown, int shownForm, int exeVersion, bool hasScreenBitmap) {
    PageEnabling e;
    bool none = shown == ImageSource::None;
    e.noImageLabel = none;
    e.unableLabel = !none && !hasScreenBitmap;
    bool game = GameButtonsEnabled(exeVersion);
    e.importButton = game && shown != ImageSource::GameFile;
    e.exportButton = game && !none && shown != ImageSource::GameFile;
    e.loadButton = true;
    e.saveAsButton = !none;
    e.removeButton = !none;
    // Matches the test in GenerateItemForm, which refuses a None or Generated source, so the
    // button is not offered for a conversion that would be refused.
    bool away = HoldsOwnImage(shown);
    e.generateHardware = shownForm == kSoftware && away;
    e.generateSoftware = shownForm == kHardware && away;
    return e;
}

std::string TempItemPath(int templateId, int number, int form) {
    const std::string& folder = TempFolder();
    if (folder.empty()) return std::string();
    // Only the template is a format; the folder goes in as an argument.
    std::vector<char> buffer(folder.size() + 64);
    // The template must take a string and two integers in this order. With "%s\Car%.2d%d.tmp",
    // number 3 and form 1, the file name becomes Car031.tmp.
    int n = std::snprintf(buffer.data(), buffer.size(), StringText(templateId), folder.c_str(), number, form);
    // snprintf returns the length it needed, so a result of the buffer size or more means the text
    // was cut. A cut path would name another file; the empty string makes the callers fail
    // instead.
    if (n < 0 || static_cast<std::size_t>(n) >= buffer.size()) return std::string();
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}

std::size_t ItemBufferSize(const GraphicsItem& item, int form) {
    return ItemImageSize(item.category, form) + WorkSize(item);
}

bool LoadWithFallback(CarSet& carSet, const GraphicsItem& item, Block image, Block work, int index, int form,
                      bool fallback, PageMessages* report) {
    FormPair forms = FormsOf(carSet, item.category, index);
    // Comes before the state is looked at, so a missing or small block fails even for a None form,
    // and without a message.
    if (!forms.valid() || image.data == nullptr || image.size < ItemImageSize(item.category, form)) return false;
    // Each fallback moves the state towards None, so three rounds suffice.
    for (int round = 0; round < 3; ++round) {
        // A copy, because RecordFallback changes the field while the message must name the source
        // that was tried.
        const ImageSource state = *forms.source[form];
        // Success here leaves the image block unwritten, so the caller must not take true as proof
        // of fresh pixels.
        if (state == ImageSource::None) return true;
        const bool convertAgain = state == ImageSource::Generated && forms.path[form][0] == 0 && item.convert;
        // The recursion ends after one level: GenerateItemForm loads the other form through this
        // function, but accepts it only if it holds its own image, so the inner call does not
        // convert again.
        const bool ok = convertAgain ? GenerateItemForm(carSet, item, image, nullptr, OtherForm(form), index)
                                     : LoadItemImage(carSet, item, image, work, index, form);
        if (ok) return true;
        if (report) report->Add(FailureMessage(item, state));
        if (!fallback) return false;
        // With fileVersion 2, a BitmapFile that cannot be read becomes CarSetFile in round 0; if
        // that fails too it becomes None in round 1, and round 2 returns true with two messages
        // reported.
        RecordFallback(forms, form, carSet.fileVersion);
    }
    return *forms.source[form] == ImageSource::None;
}

bool GenerateItemForm(CarSet& carSet, const GraphicsItem& item, Block target, const std::uint8_t* source,
                      int sourceForm, int index) {
    FormPair forms = FormsOf(carSet, item.category, index);
    if (!forms.valid() || item.convert == nullptr || item.tempPath == nullptr ||
        (sourceForm != kSoftware && sourceForm != kHardware))
        return false;
    // Without this test two Generated forms could each depend on the other, with no image left to
    // convert from.
    if (!HoldsOwnImage(*forms.source[sourceForm])) return false;
    const int targetForm = OtherForm(sourceForm);
    const ItemImageForm f = ItemForm(item.category, targetForm);
    const std::size_t targetSize = ImageSize(f.width, f.height, f.depth);
    // Tested before any work, so the CopyImage below can fail only for a null target, which is
    // allowed.
    if (target.data != nullptr && target.size < targetSize) return false;
    std::vector<std::uint8_t> own;
    if (source == nullptr) {
        own.assign(ItemImageSize(item.category, sourceForm), 0);
        // Fallback is off so that a failed source load does not change the source's own record.
        if (!LoadWithFallback(carSet, item, {own.data(), own.size()}, {}, index, sourceForm, false, nullptr))
            return false;
        source = own.data();
    }
    // Converted into a separate buffer, so a failed conversion or save leaves the target's pixels
    // as they were.
    std::vector<std::uint8_t> result(targetSize, 0);
    if (!item.convert(source, sourceForm, result.data())) return false;
    std::string path = item.tempPath(index, targetForm);
    if (path.empty() || !SaveBitmapFile(path, result.data(), f.width, f.height).ok()) return false;
    CopyImage(target, result.data(), targetSize);
    // Recorded last: the path enters the car set only once the file behind it has been written.
    RecordGenerated(forms, targetForm, path);
    return true;
}

MessageId ImportItem(CarSet& carSet, const GraphicsItem& item, Block slot, Block scratch, int index, int form) {
    StepScope step(carSet, ItemStepName(str::StepImportFormat, item.category, form));
    // Must run before RecordImported, which overwrites the states and paths; the other actions
    // that change the record follow the same order.
    KeepItemForms(carSet, item.category, index);
    FormPair forms = FormsOf(carSet, item.category, index);
    const std::size_t size = ItemImageSize(item.category, form);
    if (!forms.valid() || slot.size < size || item.readGame == nullptr) return MessageId(item.readFailure);
    std::vector<std::uint8_t> ownScratch;
    // The read goes into scratch first, so a failed import leaves the slot's picture intact. That
    // holds only if the caller's scratch is not the slot itself.
    Block image = WorkBlock(scratch, size, ownScratch);
    if (!item.readGame(index, form, image, {}, false)) return MessageId(item.readFailure);
    CopyImage(slot, image.data, size);
    RecordImported(forms, form);
    MarkChanged(carSet);
    return kNoMessage;
}

MessageId ExportItem(const GraphicsItem& item, const std::string& gameFolder, Block image, Block work, int index,
                     int form, bool progress) {
    if (image.data == nullptr || image.size < ItemImageSize(item.category, form) || item.writeGame == nullptr)
        return MessageId(item.writeFailure);
    std::vector<std::uint8_t> own;
    // The block may point into own, which therefore has to live until writeGame returns.
    Block scratch = WorkBlock(work, WorkSize(item), own);
    return item.writeGame(gameFolder, image, scratch, index, form, progress) ? kNoMessage
                                                                             : MessageId(item.writeFailure);
}

MessageId ExportItem(const GraphicsItem& item, Block image, int index, int form) {
    return ExportItem(item, GameFolder(), image, {}, index, form, false);
}

MessageId LoadItemFile(CarSet& carSet, const GraphicsItem& item, Block slot, Block scratch, int index, int form,
                 const std::string& path) {
    StepScope step(carSet, ItemStepName(str::StepLoadFormat, item.category, form));
    KeepItemForms(carSet, item.category, index);
    FormPair forms = FormsOf(carSet, item.category, index);
    const ItemImageForm f = ItemForm(item.category, form);
    const std::size_t size = ImageSize(f.width, f.height, f.depth);
    const bool isJam = FileKind(path) == kFileKindJam;
    // Chosen before the first check, so each failure below reports the kind of file the user
    // picked.
    const int failure = isJam ? str::FailedToImportJam : str::CouldntLoadBitmap;
    if (!forms.valid() || slot.size < size) return MessageId(failure);
    std::vector<std::uint8_t> ownScratch;
    Block image = WorkBlock(scratch, size, ownScratch);
    std::string recorded = path;
    bool ok = false;
    if (isJam) {
        if (item.page == nullptr || item.tempPath == nullptr) return MessageId(failure);
        const JamPage page = item.page(index, form, 0);
        // Numbered clear of the generated files of the same item.
        recorded = item.tempPath(index + 11, form);
        std::vector<std::uint8_t> ownWork;
        // A user's file may hold any number of images: room for the whole file.
        std::int64_t fileSize = FileSize(path);
        std::size_t need = JamScratchSize(page.height, 1);
        // The sign test comes first because a negative size cast to unsigned would look enormous.
        // A file smaller than the one-image scratch leaves need unchanged.
        if (fileSize > 0 && static_cast<std::uint64_t>(fileSize) > need) need = static_cast<std::size_t>(fileSize);
        Block work = WorkBlock({}, need, ownWork);
        // The order matters: DetectJamKind writes the bitmap to the recorded path, and
        // LoadBitmapFile then reads it back from there at the form's size.
        ok = !recorded.empty() &&
             DetectJamKind(path, recorded, nullptr, work.data, work.size, page.height) != JamKind::None &&
             LoadBitmapFile(recorded, image.data, f.width, f.height, f.depth).ok();
    } else {
        ok = item.readBitmap != nullptr ? item.readBitmap(path, image.data)
                                        : LoadBitmapFile(path, image.data, f.width, f.height, f.depth).ok();
    }
    if (!ok) return MessageId(failure);
    CopyImage(slot, image.data, size);
    // For a JAM this stores the temporary bitmap's path instead of the user's, so a later load by
    // state finds a plain bitmap.
    RecordLoaded(forms, form, recorded);
    MarkChanged(carSet);
    return kNoMessage;
}

MessageId SaveItemFile(const GraphicsItem& item, Block image, int form, const std::string& path) {
    const ItemImageForm f = ItemForm(item.category, form);
    if (image.data == nullptr || image.size < ImageSize(f.width, f.height, f.depth))
        return MessageId(str::CouldntSaveBitmap);
    return SavePictureFile(path, image.data, f.width, f.height);
}

MessageId RemoveItem(CarSet& carSet, const GraphicsItem& item, Block slot, int index, int form) {
    StepScope step(carSet, ItemStepName(str::StepRemoveFormat, item.category, form));
    KeepItemForms(carSet, item.category, index);
    FormPair forms = FormsOf(carSet, item.category, index);
    if (!forms.valid()) return kNoMessage;
    RecordRemoved(forms, form);
    // Clears the full block given, and only this form's. A Generated other form is dropped in the
    // record, but its pixels are left to the caller.
    if (slot.data != nullptr) std::memset(slot.data, 0, slot.size);
    MarkChanged(carSet);
    return kNoMessage;
}

MessageId GenerateOtherForm(CarSet& carSet, const GraphicsItem& item, Block shown, Block otherSlot, int index,
                      int shownForm) {
    // The step is named after the form being made, not the one shown.
    StepScope step(carSet, ItemStepName(str::StepGenerateFormat, item.category, OtherForm(shownForm)));
    KeepItemForms(carSet, item.category, index);
    // A null shown.data is accepted: the source form is then loaded from its record. A non-null
    // one must hold a full image of the shown form, as its size is not passed on.
    if (!GenerateItemForm(carSet, item, otherSlot, shown.data, shownForm, index))
        return MessageId(str::FailedToGenerateBitmap);
    MarkChanged(carSet);
    return kNoMessage;
}

bool ImportJamPage(const JamPage& page, int form, Block image, Block work, bool progress) {
    if (image.data == nullptr || image.size < ImageSize(kJamPageWidth, page.height, form ? kDepth24 : kDepth8))
        return false;
    std::vector<std::uint8_t> own;
    Block scratch = WorkBlock(work, JamScratchSize(page.height, page.count), own);
    // Reads from the installed game's folder, whereas PatchJamPage writes to the folder its caller
    // names. Both turn a nonzero result into true.
    return ImportJam(GameFolder(), image.data, scratch.data, scratch.size, "", page.height, page.count, page.nameIndex,
                     form == kHardware, progress) != 0;
}

bool PatchJamPage(const std::string& gameFolder, const JamPage& page, int form, Block image, Block work,
                  bool progress) {
    if (image.data == nullptr || image.size < ImageSize(kJamPageWidth, page.height, form ? kDepth24 : kDepth8))
        return false;
    std::vector<std::uint8_t> own;
    Block scratch = WorkBlock(work, JamScratchSize(page.height, page.count), own);
    return PatchJam(gameFolder, image.data, scratch.data, scratch.size, page.height, page.count, page.nameIndex,
                    form == kHardware, progress) != 0;
}

// The result may point into own, so own must outlive it and not be resized meanwhile. A given
// block of 100 bytes with 200 needed is ignored, not extended; one that is large enough keeps its
// old contents.
Block WorkBlock(Block given, std::size_t needed, std::vector<std::uint8_t>& own) {
    if (given.data != nullptr && given.size >= needed) return given;
    own.assign(needed, 0);
    return {own.data(), own.size()};
}


bool CopyImage(Block slot, const std::uint8_t* image, std::size_t size) {
    if (slot.data == nullptr || slot.size < size) return false;
    // Source and slot may be the same block, when there is nothing to copy, or overlap, which
    // memmove allows and memcpy does not.
    if (slot.data != image) std::memmove(slot.data, image, size);
    return true;
}

}  // namespace vk
