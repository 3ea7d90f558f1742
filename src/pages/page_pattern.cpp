// The state changes, the load with fallback and the enabling rules that the
// two-form graphics pages share.
#include "pages/page_pattern.h"

#include <cstdio>
#include <cstring>

#include "carset/image_sections.h"
#include "imaging/image.h"
#include "imaging/jam.h"
#include "platform/filehelpers.h"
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
