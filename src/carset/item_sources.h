// Where the pixels of each graphics item come from: one quiet load per
// category (no fallback, no message), used by the car set writer and later
// by the pages and the export. Sources that belong to other subsystems (the
// game's files, the artwork bitmap, conversions of the other form) plug in
// through hooks; an absent hook makes that load fail.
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
//   BitmapFile  LoadBitmapFile of the path (artwork: the artwork bitmap hook)
//   GameFile    the category's game-file hook
//   CarSetFile  ReadImageChunk from fileName / fileVersion
//   Generated   a path: LoadBitmapFile of that temporary BMP; an empty path:
//               the generation hook (absent: failure)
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

// Hooks. A game-file hook reads the installed game's own graphic of the item
// into `image` (the form's size and depth); the artwork bitmap hook reads a
// 1024 × 650 artwork bitmap into a composite; the generation hook converts
// the other form of a two-form item into `image`. nullptr removes a hook.
using GameFileLoader = bool (*)(const CarSet& carSet, int index, int form, std::uint8_t* image);
using ArtworkBitmapLoader = bool (*)(const std::string& path, std::uint8_t* composite);
using GenerationLoader = bool (*)(const CarSet& carSet, ItemCategory category, int index, int form,
                                  std::uint8_t* image);
void SetGameFileLoader(ItemCategory category, GameFileLoader loader);
void SetArtworkBitmapLoader(ArtworkBitmapLoader loader);
// One generation hook per category, so that each page family installs its
// own conversions.
void SetGenerationLoader(ItemCategory category, GenerationLoader loader);

}  // namespace vk
