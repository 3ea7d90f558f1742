// The state changes, the load with fallback and the enabling rules that the
// two-form graphics pages share.
#include "pages/page_pattern.h"

#include <cstdio>
#include <cstring>

#include "carset/image_sections.h"
#include "imaging/image.h"
#include "imaging/jam.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "velkora_strings.h"

namespace vk {

namespace {

void ClearPath(char* path) { std::memset(path, 0, kPathCapacity); }

void SetState(FormPair forms, int form, ImageSource state, const std::string& path) {
    *forms.source[form] = state;
    ClearPath(forms.path[form]);
    CopyField(forms.path[form], kPathCapacity, path.c_str());
}

bool ReadFromCarSet(const CarSet& carSet, ItemCategory category, int index, int form, Block image) {
    ImageSection section = ImageSection::Liveries;
    switch (category) {
        case ItemCategory::Livery: section = ImageSection::Liveries; break;
        case ItemCategory::Cockpit: section = ImageSection::Cockpits; break;
        case ItemCategory::PitCrew: section = ImageSection::PitCrews; break;
        case ItemCategory::PitBox:
            section = ImageSection::PitBoxes;
            index = 0;
            break;
        default: return false;  // one-form items have loads of their own
    }
    return ReadImageChunk(carSet.fileName, carSet.fileVersion, section, index, form, image.data, image.size) ==
           kChunkStored;
}

}  // namespace

void PageMessages::Add(int id) {
    if (count < kCapacity) ids[count++] = id;
}

bool PageMessages::Has(int id) const {
    for (int i = 0; i < count; ++i)
        if (ids[i] == id) return true;
    return false;
}

FormPair FormsOf(CarSet& carSet, ItemCategory category, int index) {
    FormPair forms;
    for (int form = 0; form < 2; ++form) {
        forms.source[form] = ItemSource(carSet, category, index, form);
        forms.path[form] = ItemPath(carSet, category, index, form);
    }
    return forms;
}

bool HoldsOwnImage(ImageSource source) {
    return source == ImageSource::BitmapFile || source == ImageSource::GameFile ||
           source == ImageSource::CarSetFile;
}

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

void RecordGenerated(FormPair forms, int form, const std::string& path) {
    SetState(forms, form, ImageSource::Generated, path);
}

void RecordRemoved(FormPair forms, int form) {
    SetState(forms, form, ImageSource::None, "");
    DropDependent(forms, form);
}

void RecordFallback(FormPair forms, int form, int fileVersion) {
    ImageSource next = ImageSource::None;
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

PageEnabling EnablingFor(ImageSource shown, int shownForm, int exeVersion, bool hasScreenBitmap) {
    PageEnabling e;
    bool none = shown == ImageSource::None;
    e.noImageLabel = none;
    e.unableLabel = !none && !hasScreenBitmap;
    bool game = exeVersion >= 0;
    e.importButton = game && shown != ImageSource::GameFile;
    e.exportButton = game && !none && shown != ImageSource::GameFile;
    e.loadButton = true;
    e.saveAsButton = !none;
    e.removeButton = !none;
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
    int n = std::snprintf(buffer.data(), buffer.size(), StringText(templateId), folder.c_str(), number, form);
    if (n < 0 || static_cast<std::size_t>(n) >= buffer.size()) return std::string();
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}

bool LoadFormItem(CarSet& carSet, const FormItemKind& kind, Block image, Block work, int index, int form,
                  bool fallback, PageMessages* report) {
    FormPair forms = FormsOf(carSet, kind.category, index);
    if (!forms.valid() || image.data == nullptr) return false;
    const ItemImageForm f = ItemForm(kind.category, form);
    if (image.size < ImageSize(f.width, f.height, f.depth)) return false;
    // Each fallback moves the state towards None, so three rounds suffice.
    for (int round = 0; round < 3; ++round) {
        bool ok = false;
        int message = 0;
        switch (*forms.source[form]) {
            case ImageSource::None: return true;
            case ImageSource::GameFile:
                ok = kind.importGame != nullptr && kind.importGame(index, form, image, work);
                message = str::FailedToImportJam;
                break;
            case ImageSource::CarSetFile:
                ok = ReadFromCarSet(carSet, kind.category, index, form, image);
                message = str::FailedToReadCarSet;
                break;
            case ImageSource::Generated:
                if (forms.path[form][0] == 0)
                    ok = kind.regenerate != nullptr && kind.regenerate(carSet, index, form, image);
                else
                    ok = LoadBitmapFile(forms.path[form], image.data, f.width, f.height, f.depth);
                message = str::CouldntLoadBitmap;
                break;
            case ImageSource::BitmapFile:
                ok = forms.path[form][0] != 0 &&
                     LoadBitmapFile(forms.path[form], image.data, f.width, f.height, f.depth);
                message = str::CouldntLoadBitmap;
                break;
        }
        if (ok) return true;
        if (report) report->Add(message);
        if (!fallback) return false;
        RecordFallback(forms, form, carSet.fileVersion);
    }
    return *forms.source[form] == ImageSource::None;
}

bool GenerateFormItem(CarSet& carSet, const FormItemKind& kind, FormConverter convert, int tempTemplate,
                      Block target, const std::uint8_t* source, int sourceForm, int index) {
    FormPair forms = FormsOf(carSet, kind.category, index);
    if (!forms.valid() || convert == nullptr || (sourceForm != kSoftware && sourceForm != kHardware)) return false;
    if (!HoldsOwnImage(*forms.source[sourceForm])) return false;
    const int targetForm = OtherForm(sourceForm);
    const ItemImageForm f = ItemForm(kind.category, targetForm);
    const std::size_t targetSize = ImageSize(f.width, f.height, f.depth);
    if (target.data == nullptr || target.size < targetSize) return false;
    std::vector<std::uint8_t> own;
    if (source == nullptr) {
        own.assign(ItemImageSize(kind.category, sourceForm), 0);
        if (!LoadFormItem(carSet, kind, {own.data(), own.size()}, {}, index, sourceForm, false, nullptr)) return false;
        source = own.data();
    }
    std::vector<std::uint8_t> result(targetSize, 0);
    if (!convert(source, sourceForm, result.data())) return false;
    std::string path = TempItemPath(tempTemplate, index, targetForm);
    if (path.empty() || !SaveBitmapFile(path, result.data(), f.width, f.height)) return false;
    CopyImage(target, result.data(), targetSize);
    RecordGenerated(forms, targetForm, path);
    return true;
}

bool ConvertFromOtherForm(const CarSet& carSet, ItemCategory category, FormConverter convert, int index,
                          int form, std::uint8_t* image) {
    const int sourceForm = OtherForm(form);
    const ImageSource* source = ItemSource(carSet, category, index, sourceForm);
    if (source == nullptr || image == nullptr || convert == nullptr || !HoldsOwnImage(*source)) return false;
    std::vector<std::uint8_t> other(ItemImageSize(category, sourceForm), 0);
    if (!LoadItemImage(carSet, category, index, sourceForm, other.data(), other.size())) return false;
    return convert(other.data(), sourceForm, image);
}

int ImportFormItem(CarSet& carSet, const FormItemKind& kind, const FormItemJam& jam, Block slot, Block scratch,
                   int index, int form) {
    FormPair forms = FormsOf(carSet, kind.category, index);
    const std::size_t size = ItemImageSize(kind.category, form);
    if (!forms.valid() || slot.size < size) return str::FailedToImportJam;
    std::vector<std::uint8_t> ownScratch, ownWork;
    Block image = WorkBlock(scratch, size, ownScratch);
    Block work = WorkBlock({}, JamScratchSize(jam.height[form], jam.count), ownWork);
    if (!ImportJam(image.data, work.data, work.size, "", jam.height[form], jam.count, jam.nameIndexBase + index,
                   form == kHardware, false))
        return str::FailedToImportJam;
    CopyImage(slot, image.data, size);
    RecordImported(forms, form);
    MarkChanged(carSet);
    return 0;
}

int ExportFormItem(const FormItemJam& jam, Block image, int index, int form) {
    if (image.data == nullptr || image.size < ImageSize(kJamPageWidth, jam.height[form], form ? kDepth24 : kDepth8))
        return str::FailedToPatchJam;
    std::vector<std::uint8_t> own;
    Block work = WorkBlock({}, JamScratchSize(jam.height[form], jam.count), own);
    return PatchJam(image.data, work.data, work.size, jam.height[form], jam.count, jam.nameIndexBase + index,
                    form == kHardware, false)
               ? 0
               : str::FailedToPatchJam;
}

int LoadFormItemFile(CarSet& carSet, const FormItemKind& kind, const FormItemJam& jam, Block slot, Block scratch,
                     int index, int form, const std::string& path) {
    FormPair forms = FormsOf(carSet, kind.category, index);
    const ItemImageForm f = ItemForm(kind.category, form);
    const std::size_t size = ImageSize(f.width, f.height, f.depth);
    const bool isJam = FileKind(path) == kFileKindJam;
    const int failure = isJam ? str::FailedToImportJam : str::CouldntLoadBitmap;
    if (!forms.valid() || slot.size < size) return failure;
    std::vector<std::uint8_t> ownScratch;
    Block image = WorkBlock(scratch, size, ownScratch);
    std::string recorded = path;
    if (isJam) {
        recorded = TempItemPath(jam.tempTemplate, index + 11, form);
        std::vector<std::uint8_t> ownWork;
        // A user's file may hold any number of images: room for the whole file.
        std::int64_t fileSize = FileSize(path);
        std::size_t need = JamScratchSize(jam.height[form], 1);
        if (fileSize > 0 && static_cast<std::uint64_t>(fileSize) > need) need = static_cast<std::size_t>(fileSize);
        Block work = WorkBlock({}, need, ownWork);
        if (recorded.empty() || !DetectJamKind(path, recorded, nullptr, work.data, work.size, jam.height[form]) ||
            !LoadBitmapFile(recorded, image.data, f.width, f.height, f.depth))
            return failure;
    } else if (!LoadBitmapFile(path, image.data, f.width, f.height, f.depth)) {
        return failure;
    }
    CopyImage(slot, image.data, size);
    RecordLoaded(forms, form, recorded);
    MarkChanged(carSet);
    return 0;
}

int SaveFormItemFile(const FormItemKind& kind, Block image, int form, const std::string& path) {
    const ItemImageForm f = ItemForm(kind.category, form);
    if (image.data == nullptr || image.size < ImageSize(f.width, f.height, f.depth)) return str::CouldntSaveBitmap;
    return SaveBitmapFile(path, image.data, f.width, f.height) ? 0 : str::CouldntSaveBitmap;
}

void RemoveFormItem(CarSet& carSet, const FormItemKind& kind, Block slot, int index, int form) {
    FormPair forms = FormsOf(carSet, kind.category, index);
    if (!forms.valid()) return;
    RecordRemoved(forms, form);
    if (slot.data != nullptr) std::memset(slot.data, 0, slot.size);
    MarkChanged(carSet);
}

Block WorkBlock(Block given, std::size_t needed, std::vector<std::uint8_t>& own) {
    if (given.data != nullptr && given.size >= needed) return given;
    own.assign(needed, 0);
    return {own.data(), own.size()};
}

std::size_t JamScratchSize(int height, int count) {
    // A software file may carry a 4-byte trailer behind its page.
    std::size_t software = SoftwareJamWorkSize(height, count) + 4;
    std::size_t hardware = ImageSize(kJamPageWidth, height, kDepth24);
    return software > hardware ? software : hardware;
}

bool CopyImage(Block slot, const std::uint8_t* image, std::size_t size) {
    if (slot.data == nullptr || slot.size < size) return false;
    if (slot.data != image) std::memmove(slot.data, image, size);
    return true;
}

}  // namespace vk
