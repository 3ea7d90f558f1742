// Where the pixels of each graphics item come from: one quiet load per
// category (no fallback, no message), used by the car set writer, the pages
// and the export. What belongs to the pages (the game's files, the artwork
// bitmap, the conversions between the two forms) comes from the item's
// GraphicsItem.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "carset/carset.h"

namespace vk {

enum class ItemCategory {
    Livery,         // per team, forms 0 and 1
    Cockpit,        // per team, forms 0 and 1
    PitCrew,        // per team, forms 0 and 1
    PitBox,         // one sheet, forms 0 and 1
    Wheel,          // per tyre type: form 0 (8-bit) wheels
    InternalWheel,  // per tyre type: form 1 (24-bit) internal wheels
    Tread,          // per tyre type, 24-bit
    Artwork,        // per team: the 948 × 650 ArtworkComposite
};
constexpr int kItemCategoryCount = 8;

// Size and depth of the IndexedImage a load fills for (category, form); the
// form is ignored for the one-form categories.
struct ItemImageForm {
    int width;
    int height;
    int depth;
};
ItemImageForm ItemForm(ItemCategory category, int form);
std::size_t ItemImageSize(ItemCategory category, int form);

// State and path of an item; nullptr for an index or form that does not exist.
const ImageSource* ItemSource(const CarSet& carSet, ItemCategory category, int index, int form);
ImageSource* ItemSource(CarSet& carSet, ItemCategory category, int index, int form);
const char* ItemPath(const CarSet& carSet, ItemCategory category, int index, int form);
char* ItemPath(CarSet& carSet, ItemCategory category, int index, int form);

// Fills `image` (capacity bytes, at least ItemImageSize) with the item in
// its form's size and depth according to its state:
//   None        success, image untouched
//   BitmapFile  the item's readBitmap, else LoadBitmapFile of the path
//   GameFile    the item's readGame
//   CarSetFile  ReadImageChunk from fileName / fileVersion
//   Generated   a path: LoadBitmapFile of that temporary BMP; an empty path:
//               the other form loaded and converted (nothing recorded)
bool LoadItemImage(const CarSet& carSet, ItemCategory category, int index, int form,
                   std::uint8_t* image, std::size_t capacity);

// The category loads by their own names.
bool LoadTeamLivery(const CarSet& carSet, std::uint8_t* image, std::size_t capacity, int team, int form);
bool LoadTeamCockpit(const CarSet& carSet, std::uint8_t* image, std::size_t capacity, int team, int form);
bool LoadTeamPitCrew(const CarSet& carSet, std::uint8_t* image, std::size_t capacity, int team, int form);
bool LoadPitBoxes(const CarSet& carSet, std::uint8_t* image, std::size_t capacity, int form);
bool LoadWheelImage(const CarSet& carSet, std::uint8_t* image, std::size_t capacity, int tyre);
bool LoadInternalWheelImage(const CarSet& carSet, std::uint8_t* image, std::size_t capacity, int tyre);
bool LoadTreadImage(const CarSet& carSet, std::uint8_t* image, std::size_t capacity, int tyre);
bool LoadArtwork(const CarSet& carSet, std::uint8_t* composite, std::size_t capacity, int team);

// A buffer and its size in bytes; {nullptr, 0} for none.
struct Block {
    std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

// One page of a game JAM file: its name-table index, page rows and image
// count.
struct JamPage {
    int nameIndex;
    int height;
    int count;
};

// Converts an image of `sourceForm` into the other form of the same item.
using FormConverter = bool (*)(const std::uint8_t* source, int sourceForm, std::uint8_t* target);

// Everything the shared loads and page actions need to know about one
// graphics item. One constant per item stands beside its page's code
// (kLiveryItem, kCockpitItem, kPitCrewItem, kPitBoxItem, kWheelItem,
// kInternalWheelItem, kTreadItem, kArtworkItem).
struct GraphicsItem {
    ItemCategory category;
    int formCount;  // 2 for the items with a software and a hardware form
    // The JAM page of (index, form, half); nullptr when the game keeps the
    // item in other files.
    JamPage (*page)(int index, int form, int half);
    // The temporary BMP of (index, form); empty when no temporary folder is set.
    std::string (*tempPath)(int index, int form);
    FormConverter convert;  // nullptr for one-form items
    // The installed game's own graphic of (index, form) into `image` (a
    // GameFile state always means the installed game); `work` is scratch of
    // workSize() bytes ({} allocates it).
    bool (*readGame)(int index, int form, Block image, Block work, bool progress);
    // `image` written into the files of the game in `gameFolder`.
    bool (*writeGame)(const std::string& gameFolder, Block image, Block work, int index, int form, bool progress);
    // A user's bitmap of the item; nullptr: a BMP of the form's size and depth.
    bool (*readBitmap)(const std::string& path, std::uint8_t* image);
    std::size_t (*workSize)();  // scratch for readGame and writeGame; nullptr: none
    int readFailure;            // message of a failed game read
    int writeFailure;           // message of a failed game write
};

// The item of a category. The table is part of the program itself (it is
// defined with the pages), so no entry point has anything to install.
const GraphicsItem& ItemOf(ItemCategory category);

// True for the states that hold an image of their own (the ones a
// generation may start from).
bool HoldsOwnImage(ImageSource source);

// LoadItemImage with the item's own scratch: `work` as its readGame takes it.
bool LoadItemImage(const CarSet& carSet, const GraphicsItem& item, Block image, Block work, int index, int form);

}  // namespace vk
