// The car livery page without its window: the livery item (its buttons are
// the shared page actions), the enabling and the number fields.
#pragma once

#include <cstdint>
#include <string>

#include "carset/carset.h"
#include "pages/page_pattern.h"

namespace vk {

constexpr int kLiveryWidth = 256;
constexpr int kLiveryHeight = 384;
constexpr int kLiveryJamCount = 3;
constexpr int kLiveryBandHeight = 128;  // Left, Front, Right from the top

// The livery: JAM page of name index = team (H 384, N 3), temporary files
// "Car" of (team, form), converted by ConvertLivery.
extern const GraphicsItem kLiveryItem;

// The conversion between the two forms, `source` an image of `sourceForm`:
// software to hardware through the palette, hardware to software with
// avoid-key on.
bool ConvertLivery(const std::uint8_t* source, int sourceForm, std::uint8_t* target);

// The page's enabling: the pattern plus the number fields.
struct LiveryEnabling {
    PageEnabling page;
    bool numberFields = false;        // fields, labels and car buttons
    bool numberImportExport = false;  // number positions Import / Export
};
LiveryEnabling LiveryEnablingFor(const TeamRecord& team, int shownForm, int exeVersion, bool hasScreenBitmap);

// The number fields of the page for one car, as the user typed them.
struct NumberFields {
    unsigned source[3][4];  // view: X, Y, W, H
    unsigned dest[3][2];    // view: X, Y
};
// X and W at most 256, Y and H at most 128.
std::int16_t ClampNumberX(unsigned value);
std::int16_t ClampNumberY(unsigned value);
// Stores the fields (clamped) into the team: destinations, and the sources
// of `car` (0 first, 1 second).
void StoreNumberFields(TeamRecord& team, int car, const NumberFields& fields);
NumberFields LoadNumberFields(const TeamRecord& team, int car);

// Band (0 Left, 1 Front, 2 Right) under a preview row for the zoom.
int LiveryZoomBand(int cursorY, int previewTop, int previewHeight);

}  // namespace vk
