// The car livery page without its window: the team's livery load with
// fallback, the conversion between its two forms, the page buttons as
// operations on the TeamRecord, the enabling and the number fields.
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

extern const FormItemKind kLiveryKind;
extern const FormItemJam kLiveryJam;  // name index = team, H 384, N 3

// Fills `image` (ItemImageSize(Livery, form) bytes at least) with the
// team's livery in `form` according to its state. True when an image was
// produced, or the state is (or fell back to) None. `work` is JAM scratch;
// {} allocates it. With `fallback` a failed source is replaced and the load
// retried; `report` collects the messages to show (nullptr: quiet).
bool LoadTeamLivery(CarSet& carSet, Block image, Block work, int team, int form, bool fallback,
                    PageMessages* report);

// Converts the livery from `sourceForm` into the other form: software to
// hardware through the palette, hardware to software with avoid-key on. The
// result goes into `target` and a temporary BMP whose path is recorded with
// the state Generated. With no `source` the source form is loaded first
// (no fallback, no messages). Fails, the record unchanged, when the source
// form is None or Generated or the conversion or its file fails.
bool GenerateLiveryForm(CarSet& carSet, Block target, const std::uint8_t* source, int sourceForm, int team);

// The conversion alone, `source` an image of `sourceForm`.
bool ConvertLivery(const std::uint8_t* source, int sourceForm, std::uint8_t* target);

// The page buttons; each returns 0 or the message id to show, and marks the
// car set changed on success. `slot` is the form's image on the page.
int ImportLivery(CarSet& carSet, Block slot, Block scratch, int team, int form);
int ExportLivery(Block image, int team, int form);
int LoadLiveryFile(CarSet& carSet, Block slot, Block scratch, int team, int form, const std::string& path);
int SaveLiveryFile(Block image, int form, const std::string& path);
void RemoveLivery(CarSet& carSet, Block slot, int team, int form);
// "<<<< Generate Software" (shown hardware) / "Generate Hardware >>>>"
// (shown software): `shown` holds the shown form's image, the result goes
// into `otherSlot`. The page then shows the other form.
int GenerateOtherLivery(CarSet& carSet, Block shown, Block otherSlot, int team, int shownForm);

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
