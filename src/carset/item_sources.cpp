// The quiet per-category loads over the items' descriptions.
#include "carset/item_sources.h"

#include <vector>

#include "carset/image_sections.h"
#include "imaging/image.h"

namespace vk {

namespace {

// Finds the state, the path and the pixels of a graphics item from its category, index and form.
// The lookups share one existence check and give null for an item that does not exist.
// LoadItemImage builds on them and lets the state choose the source: a bitmap, the game, the car
// set file or a conversion from the other form. The named loads at the end only fix the category
// and, where it has no choice, the index or form.
bool TwoForms(ItemCategory category) {
    return category == ItemCategory::Livery || category == ItemCategory::Cockpit ||
           category == ItemCategory::PitCrew || category == ItemCategory::PitBox;
}

// The exclusive upper limit of an item's index. The pit box has a single sheet, so its index can
// only be 0 and its two images differ by form.
int ItemCount(ItemCategory category) {
    switch (category) {
        case ItemCategory::Livery:
        case ItemCategory::Cockpit:
        case ItemCategory::PitCrew:
        case ItemCategory::Artwork: return kTeamCount;
        case ItemCategory::PitBox: return 1;
        case ItemCategory::Wheel:
        case ItemCategory::InternalWheel:
        case ItemCategory::Tread: return kTyreCount;
    }
    return 0;
}

// The form is checked only where there are two. A one-form category accepts whatever form is
// passed, which LoadInternalWheelImage relies on when it passes 1.
bool Exists(ItemCategory category, int index, int form) {
    if (index < 0 || index >= ItemCount(category)) return false;
    if (TwoForms(category)) return form == kSoftware || form == kHardware;
    return true;
}

// The section and form in which the car set file keeps the item.
void SectionOf(ItemCategory category, int form, ImageSection& section, int& sectionForm) {
    // One-form categories read form 0 whatever the caller passed. The two wheel cases below then
    // set their own value, because both kinds share the Wheels section and only the form separates
    // them.
    sectionForm = TwoForms(category) ? form : 0;
    switch (category) {
        case ItemCategory::Livery: section = ImageSection::Liveries; break;
        case ItemCategory::Cockpit: section = ImageSection::Cockpits; break;
        case ItemCategory::PitCrew: section = ImageSection::PitCrews; break;
        case ItemCategory::PitBox: section = ImageSection::PitBoxes; break;
        case ItemCategory::Wheel: section = ImageSection::Wheels; sectionForm = 0; break;
        case ItemCategory::InternalWheel: section = ImageSection::Wheels; sectionForm = 1; break;
        case ItemCategory::Tread: section = ImageSection::Treads; break;
        case ItemCategory::Artwork: section = ImageSection::Artwork; break;
    }
}

// Templated on constness so that both ItemSource overloads use the same switch. The existence
// check must stay first, since it keeps the array indices below in range. Pit boxes are indexed by
// form, not by index.
template <typename CarSetT, typename SourceT>
SourceT* SourceIn(CarSetT& carSet, ItemCategory category, int index, int form) {
    if (!Exists(category, index, form)) return nullptr;
    switch (category) {
        case ItemCategory::Livery: return &carSet.teams[index].liverySource[form];
        case ItemCategory::Cockpit: return &carSet.teams[index].cockpitSource[form];
        case ItemCategory::PitCrew: return &carSet.teams[index].pitCrewSource[form];
        case ItemCategory::PitBox: return &carSet.pitBoxes[form].source;
        case ItemCategory::Wheel: return &carSet.tyres[index].wheelSource[0];
        case ItemCategory::InternalWheel: return &carSet.tyres[index].wheelSource[1];
        case ItemCategory::Tread: return &carSet.tyres[index].treadSource;
        case ItemCategory::Artwork: return &carSet.teams[index].artworkSource;
    }
    return nullptr;
}

// Must accept exactly the items that SourceIn accepts: LoadItemImage tests only the source for
// null and then uses the path without a test.
template <typename CarSetT, typename CharT>
CharT* PathIn(CarSetT& carSet, ItemCategory category, int index, int form) {
    if (!Exists(category, index, form)) return nullptr;
    switch (category) {
        case ItemCategory::Livery: return carSet.teams[index].liveryPath[form];
        case ItemCategory::Cockpit: return carSet.teams[index].cockpitPath[form];
        case ItemCategory::PitCrew: return carSet.teams[index].pitCrewPath[form];
        case ItemCategory::PitBox: return carSet.pitBoxes[form].path;
        case ItemCategory::Wheel: return carSet.tyres[index].wheelPath[0];
        case ItemCategory::InternalWheel: return carSet.tyres[index].wheelPath[1];
        case ItemCategory::Tread: return carSet.tyres[index].treadPath;
        case ItemCategory::Artwork: return carSet.teams[index].artworkPath;
    }
    return nullptr;
}

// An empty path fails before a reader is tried. The readers get no buffer size, so the caller must
// have checked it, as LoadItemImage does.
bool LoadBitmapInto(const GraphicsItem& item, int form, const char* path, Block image) {
    if (path[0] == 0) return false;
    if (item.readBitmap != nullptr) return item.readBitmap(path, image.data);
    ItemImageForm f = ItemForm(item.category, form);
    return LoadBitmapFile(path, image.data, f.width, f.height, f.depth).ok();
}

// The quiet conversion of a Generated form whose temporary file is gone:
// the other form loaded by its own state and converted; nothing recorded.
bool ConvertFromOtherForm(const CarSet& carSet, const GraphicsItem& item, int index, int form, Block image) {
    if (item.convert == nullptr || item.formCount != 2) return false;
    const int sourceForm = form == kHardware ? kSoftware : kHardware;
    const ImageSource* source = ItemSource(carSet, item.category, index, sourceForm);
    // The other form must have an image of its own. This also ends the recursion: if both forms
    // are Generated with empty paths, the load fails here instead of each form asking for the
    // other without end.
    if (source == nullptr || !HoldsOwnImage(*source)) return false;
    // The source form gets its own buffer, sized for that form, as the two forms may differ in
    // size and depth.
    std::vector<std::uint8_t> other(ItemImageSize(item.category, sourceForm), 0);
    if (!LoadItemImage(carSet, item, {other.data(), other.size()}, {}, index, sourceForm)) return false;
    return item.convert(other.data(), sourceForm, image.data);
}

}  // namespace

// Any form other than kHardware counts as software, so an odd form value still gives a size. For
// the wheel categories SectionOf replaces the form anyway.
ItemImageForm ItemForm(ItemCategory category, int form) {
    ImageSection section = ImageSection::Liveries;
    int sectionForm;
    SectionOf(category, form == kHardware ? kHardware : kSoftware, section, sectionForm);
    ImageForm f = SectionImageForm(section, sectionForm);
    return {f.width, f.height, f.depth};
}

std::size_t ItemImageSize(ItemCategory category, int form) {
    ItemImageForm f = ItemForm(category, form);
    return ImageSize(f.width, f.height, f.depth);
}

const ImageSource* ItemSource(const CarSet& carSet, ItemCategory category, int index, int form) {
    return SourceIn<const CarSet, const ImageSource>(carSet, category, index, form);
}
ImageSource* ItemSource(CarSet& carSet, ItemCategory category, int index, int form) {
    return SourceIn<CarSet, ImageSource>(carSet, category, index, form);
}
const char* ItemPath(const CarSet& carSet, ItemCategory category, int index, int form) {
    return PathIn<const CarSet, const char>(carSet, category, index, form);
}
char* ItemPath(CarSet& carSet, ItemCategory category, int index, int form) {
    return PathIn<CarSet, char>(carSet, category, index, form);
}

// None has no pixels and Generated is itself derived from the other form, so neither can be the
// start of a conversion.
bool HoldsOwnImage(ImageSource source) {
    return source == ImageSource::BitmapFile || source == ImageSource::GameFile ||
           source == ImageSource::CarSetFile;
}

bool LoadItemImage(const CarSet& carSet, const GraphicsItem& item, Block image, Block work, int index, int form) {
    const ItemCategory category = item.category;
    const ImageSource* source = ItemSource(carSet, category, index, form);
    if (source == nullptr || image.data == nullptr) return false;
    // Checked once here for every source, because the bitmap readers and the converter receive a
    // bare pointer. A larger buffer is accepted.
    if (image.size < ItemImageSize(category, form)) return false;
    const char* path = ItemPath(carSet, category, index, form);
    switch (*source) {
        // Success does not mean that pixels were written: a caller that needs a blank image for
        // this state must clear the buffer beforehand.
        case ImageSource::None: return true;
        case ImageSource::BitmapFile: return LoadBitmapInto(item, form, path, image);
        // An item without a game reader fails here. The last argument turns progress off, which
        // keeps the load quiet.
        case ImageSource::GameFile: return item.readGame != nullptr && item.readGame(index, form, image, work, false);
        case ImageSource::CarSetFile: {
            ImageSection section = ImageSection::Liveries;
            int sectionForm;
            // Translates the item into the file's own numbering: the internal wheel of tyre 1
            // becomes section Wheels, index 1, form 1.
            SectionOf(category, form, section, sectionForm);
            return ReadImageChunk(carSet.fileName, carSet.fileVersion, section, index, sectionForm, image.data,
                                  image.size) == kChunkStored;
        }
        case ImageSource::Generated:
            // The path alone decides. If one is recorded but its file cannot be read, the load
            // fails and no conversion is tried.
            if (path[0] != 0) {
                // The temporary BMP of a conversion is a plain bitmap, artwork or not.
                ItemImageForm f = ItemForm(category, form);
                return LoadBitmapFile(path, image.data, f.width, f.height, f.depth).ok();
            }
            return ConvertFromOtherForm(carSet, item, index, form, image);
    }
    // Reached only by a state that no case above handles, which counts as a failed load.
    return false;
}

// The empty work block makes a game reader allocate its own scratch; callers that already have
// some use the other overload.
bool LoadItemImage(const CarSet& carSet, ItemCategory category, int index, int form, std::uint8_t* image,
                   std::size_t capacity) {
    return LoadItemImage(carSet, ItemOf(category), {image, capacity}, {}, index, form);
}

bool LoadTeamLivery(const CarSet& carSet, std::uint8_t* image, std::size_t capacity, int team, int form) {
    return LoadItemImage(carSet, ItemCategory::Livery, team, form, image, capacity);
}
bool LoadTeamCockpit(const CarSet& carSet, std::uint8_t* image, std::size_t capacity, int team, int form) {
    return LoadItemImage(carSet, ItemCategory::Cockpit, team, form, image, capacity);
}
bool LoadTeamPitCrew(const CarSet& carSet, std::uint8_t* image, std::size_t capacity, int team, int form) {
    return LoadItemImage(carSet, ItemCategory::PitCrew, team, form, image, capacity);
}
bool LoadPitBoxes(const CarSet& carSet, std::uint8_t* image, std::size_t capacity, int form) {
    return LoadItemImage(carSet, ItemCategory::PitBox, 0, form, image, capacity);
}
bool LoadWheelImage(const CarSet& carSet, std::uint8_t* image, std::size_t capacity, int tyre) {
    return LoadItemImage(carSet, ItemCategory::Wheel, tyre, 0, image, capacity);
}
bool LoadInternalWheelImage(const CarSet& carSet, std::uint8_t* image, std::size_t capacity, int tyre) {
    return LoadItemImage(carSet, ItemCategory::InternalWheel, tyre, 1, image, capacity);
}
bool LoadTreadImage(const CarSet& carSet, std::uint8_t* image, std::size_t capacity, int tyre) {
    return LoadItemImage(carSet, ItemCategory::Tread, tyre, 0, image, capacity);
}
bool LoadArtwork(const CarSet& carSet, std::uint8_t* composite, std::size_t capacity, int team) {
    return LoadItemImage(carSet, ItemCategory::Artwork, team, 0, composite, capacity);
}

}  // namespace vk
