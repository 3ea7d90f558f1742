// Every graphics item of a car set under the one name the command-line tool
// and the report give it ("livery-03-sw", "helmets-hw", "tread-1"), in the
// order of the pages, and the load of its pixels from the car set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "carset/carset.h"
#include "carset/item_sources.h"

namespace vk {

struct CarSetItem {
    std::string name;
    bool helmet;            // helmets: a sheet in the HelmetStore
    ItemCategory category;  // otherwise
    int index;
    int form;
};

// Per team liveries, cockpits, pit crews (both forms), then the artwork of
// every team, the two helmet sheets, the two pit box sheets, the wheels of
// each tyre type and the treads.
const std::vector<CarSetItem>& CarSetItems();
const CarSetItem* FindCarSetItem(const std::string& name);

// The item's image size and depth.
ItemImageForm CarSetItemForm(const CarSetItem& item);

// The item's state; helmet sheets are CarSetFile when present, else None.
ImageSource CarSetItemState(const CarSet& carSet, const CarSetItem& item);

// True when the item holds pixels of its own or generated from its other form.
bool CarSetItemHasImage(const CarSet& carSet, const CarSetItem& item);

// The item as an IndexedImage (header, palette for 8 bits, rows bottom-up)
// in its form's size and depth; false when its pixels cannot be read (the
// car set file is damaged or gone).
bool LoadCarSetItem(const CarSet& carSet, const CarSetItem& item, std::vector<std::uint8_t>& image);

}  // namespace vk
