// The car set's graphics items by name, and their pixels.
#include "review/carset_items.h"

#include <cstdio>
#include <cstring>

#include "imaging/image.h"

namespace vk {

namespace {

// Builds one fixed list of named graphics items and answers for each its form, its state and its
// pixels. Helmet sheets take a path of their own in each of these answers, since they are kept
// apart from the items reached through ItemSource and LoadItemImage. The names are the key by
// which callers find an item, so their spelling and their numbers from 0 must stay in step with
// those callers.
std::string Two(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "%.2d", n);
    return b;
}

std::vector<CarSetItem> MakeItems() {
    std::vector<CarSetItem> items;
    const char* forms[2] = {"sw", "hw"};
    const struct { const char* prefix; ItemCategory category; } perTeam[] = {
        {"livery", ItemCategory::Livery}, {"cockpit", ItemCategory::Cockpit}, {"pitcrew", ItemCategory::PitCrew}};
    for (const auto& p : perTeam)
        for (int t = 0; t < kTeamCount; ++t)
            for (int form = 0; form < 2; ++form)
                items.push_back({std::string(p.prefix) + "-" + Two(t) + "-" + forms[form], false, p.category, t, form});
    for (int t = 0; t < kTeamCount; ++t) items.push_back({"artwork-" + Two(t), false, ItemCategory::Artwork, t, 0});
    // The category and index of a helmet sheet are only fillers: the functions below test `helmet`
    // before they would use them.
    for (int form = 0; form < 2; ++form)
        items.push_back({std::string("helmets-") + forms[form], true, ItemCategory::Livery, 0, form});
    for (int form = 0; form < 2; ++form)
        items.push_back({std::string("pitboxes-") + forms[form], false, ItemCategory::PitBox, 0, form});
    for (int y = 0; y < kTyreCount; ++y) {
        // The last digit of a wheel's name tells the wheel from the internal wheel; it is also the
        // form handed on, 0 or 1, not a "sw" or "hw" pair.
        items.push_back({"wheels-" + std::to_string(y) + "-0", false, ItemCategory::Wheel, y, 0});
        items.push_back({"wheels-" + std::to_string(y) + "-1", false, ItemCategory::InternalWheel, y, 1});
    }
    for (int y = 0; y < kTyreCount; ++y) items.push_back({"tread-" + std::to_string(y), false, ItemCategory::Tread, y, 0});
    return items;
}

}  // namespace

const std::vector<CarSetItem>& CarSetItems() {
    // Built on the first call and not changed afterwards, so the pointers FindCarSetItem returns
    // stay valid while the program runs.
    static const std::vector<CarSetItem> items = MakeItems();
    return items;
}

const CarSetItem* FindCarSetItem(const std::string& name) {
    for (const CarSetItem& item : CarSetItems())
        if (item.name == name) return &item;
    return nullptr;
}

ItemImageForm CarSetItemForm(const CarSetItem& item) {
    if (item.helmet) return {kHelmetSheetWidth, kHelmetSheetHeight, item.form == kSoftware ? 8 : 24};
    return ItemForm(item.category, item.form);
}

ImageSource CarSetItemState(const CarSet& carSet, const CarSetItem& item) {
    if (item.helmet) return carSet.helmetPresent[item.form] ? ImageSource::CarSetFile : ImageSource::None;
    const ImageSource* source = ItemSource(carSet, item.category, item.index, item.form);
    return source ? *source : ImageSource::None;
}

bool CarSetItemHasImage(const CarSet& carSet, const CarSetItem& item) {
    return CarSetItemState(carSet, item) != ImageSource::None;
}

bool LoadCarSetItem(const CarSet& carSet, const CarSetItem& item, std::vector<std::uint8_t>& image) {
    if (item.helmet) {
        const ItemImageForm f = CarSetItemForm(item);
        const std::size_t size = ImageSize(f.width, f.height, f.depth);
        // The sheet is copied straight from the car set, so this branch has no failure to report.
        // Callers check the item's state first and load only what is present.
        image.assign(HelmetSheet(carSet, item.form), HelmetSheet(carSet, item.form) + size);
        return true;
    }
    image.assign(ItemImageSize(item.category, item.form), 0);
    return LoadItemImage(carSet, item.category, item.index, item.form, image.data(), image.size());
}

}  // namespace vk
