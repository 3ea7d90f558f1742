// The table of graphics items: each category's description, whose constant
// stands beside its page's code.
#include "carset/item_sources.h"
#include "pages/artwork.h"
#include "pages/cockpit.h"
#include "pages/livery.h"
#include "pages/pit_boxes.h"
#include "pages/pit_crew.h"
#include "pages/wheel_files.h"

namespace vk {

const GraphicsItem& ItemOf(ItemCategory category) {
    switch (category) {
        case ItemCategory::Livery: return kLiveryItem;
        case ItemCategory::Cockpit: return kCockpitItem;
        case ItemCategory::PitCrew: return kPitCrewItem;
        case ItemCategory::PitBox: return kPitBoxItem;
        case ItemCategory::Wheel: return kWheelItem;
        case ItemCategory::InternalWheel: return kInternalWheelItem;
        case ItemCategory::Tread: return kTreadItem;
        case ItemCategory::Artwork: break;
    }
    return kArtworkItem;
}

}  // namespace vk
