// The writer's hooks for liveries, cockpits and pit crews: each reads the
// game's own graphic, or converts the other form without recording a file.
#include "pages/graphics_sources.h"

#include <vector>

#include "carset/item_sources.h"
#include "pages/artwork.h"
#include "pages/cockpit.h"
#include "pages/livery.h"
#include "pages/pit_boxes.h"
#include "pages/pit_crew.h"
#include "pages/wheels.h"

namespace vk {

namespace {

// Supplies images for items that have no file of their own, either from the game or by converting
// the item's other form. InstallGraphicsSources registers one loader of each sort for liveries,
// cockpits and pit crews, then calls the installers of the remaining pages. The game loader
// receives no category when called, so its kind is fixed as a template argument, and the image it
// fills must hold ItemImageSize bytes for that form.
template <const FormItemKind& kind>
bool GameFileSource(const CarSet&, int index, int form, std::uint8_t* image) {
    const std::size_t size = ItemImageSize(kind.category, form);
    return kind.importGame(index, form, {image, size}, {});
}

// The category picks the converter, so one function serves three registrations. A category without
// a case here fails instead of leaving the image unfilled unnoticed.
bool ConvertedSource(const CarSet& carSet, ItemCategory category, int index, int form, std::uint8_t* image) {
    switch (category) {
        case ItemCategory::Livery: return ConvertFromOtherForm(carSet, category, ConvertLivery, index, form, image);
        case ItemCategory::Cockpit: return ConvertFromOtherForm(carSet, category, ConvertCockpit, index, form, image);
        case ItemCategory::PitCrew: return ConvertFromOtherForm(carSet, category, ConvertPitCrew, index, form, image);
        default: return false;
    }
}

}  // namespace

void InstallGraphicsSources() {
    SetGameFileLoader(ItemCategory::Livery, GameFileSource<kLiveryKind>);
    SetGameFileLoader(ItemCategory::Cockpit, GameFileSource<kCockpitKind>);
    SetGameFileLoader(ItemCategory::PitCrew, GameFileSource<kPitCrewKind>);
    SetGenerationLoader(ItemCategory::Livery, ConvertedSource);
    SetGenerationLoader(ItemCategory::Cockpit, ConvertedSource);
    SetGenerationLoader(ItemCategory::PitCrew, ConvertedSource);
    InstallWheelSources();
    InstallPitBoxSources();
    InstallArtworkSources();
}

}  // namespace vk
