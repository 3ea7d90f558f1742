// The wheels and tyres page without its window: the page's selectors and
// starting tyre type, the button states, the half rules of Import and Load,
// and the views' marker and zoom, over the wheel files of wheel_files.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "carset/carset.h"
#include "pages/page_pattern.h"
#include "pages/preview_geometry.h"
#include "pages/wheel_files.h"
#include "platform/message_id.h"

namespace vk {

// The page's selectors. Left: 0 whole image, 1 half 1, 2 half 2. Right: 0-2
// the internal wheels (whole, half 1, half 2), 3-5 the treads.
int HalvesOfSelector(int selector);  // kBothHalves, kHalf1 or kHalf2 (right: mode)
WheelItem RightItemOfMode(int mode);

// The page's tyre type when it opens: 1 only when tyre type 0 has neither
// wheel item and tyre type 1 has one of them (treads do not count).
int StartingTyreType(const CarSet& carSet);

// Stores a new name (cut to 31 characters) when it differs; true when it did.
bool StoreTyreName(CarSet& carSet, int tyre, const char* text);

// What one side of the page shows and enables: the page pattern for a
// one-form item ("NO BITMAP" is its no-image label; no generate buttons).
PageEnabling WheelEnablingFor(ImageSource source, int exeVersion, bool hasScreenBitmap);

// The page's Import, Load, Save as and Remove on one item. `current` is the
// page's image of the item (its state as loaded), `scratch` an image of the
// same size; on success `current` holds the result. Results are no message
// or the one the page shows.
MessageId ImportWheelHalves(CarSet& carSet, WheelItem item, int tyre, int halves, std::uint8_t* current,
                      std::uint8_t* scratch);
MessageId LoadWheelFile(CarSet& carSet, int tyre, int selector, const std::string& path, std::uint8_t* current,
                  std::uint8_t* scratch);
MessageId LoadRightFile(CarSet& carSet, int tyre, int mode, const std::string& path, std::uint8_t* current,
                  std::uint8_t* scratch);
// Export: the chosen halves of the page's image into the game; no message,
// or "Failed to patch JAM file!".
MessageId ExportWheelHalves(WheelItem item, int tyre, int halves, std::uint8_t* current);
MessageId SaveWheelFile(const std::uint8_t* current, int selector, const std::string& path);
MessageId SaveRightFile(const std::uint8_t* current, int tyre, int mode, const std::string& path);
void RemoveWheelItem(CarSet& carSet, WheelItem item, int tyre);

// The page's views in image coordinates: the blinking marker of a half
// selector and the half that a right click zooms.
struct WheelRect {
    int x, y, width, height;
};
WheelRect WheelMarkerRect(WheelItem item, int half);
int ZoomHalfAt(int cursorRow, int viewHeight);  // 1 or 2
// The zoom of a right click at `cursorRow` of a view: the half under the
// cursor; the wheel graphics' 256 × 256 at 2.2 W square, the treads' 256 × 200
// at 2.2 W by 2.2 W × 200 ÷ 256, the internal wheels' 512 × 480 at 3 W by
// 1,440 W ÷ 512 (W the view's width).
ZoomView WheelZoomAt(WheelItem item, int cursorRow, int viewWidth, int viewHeight);

// The WheelsPageStore: the wheel image, the right-hand image (internal
// wheels, or the treads in its first bytes) and a scratch of the same size.
constexpr std::size_t kWheelsStoreWheel = 0;
constexpr std::size_t kWheelsStoreRight = kWheelsStoreWheel + kWheelImageSize;
constexpr std::size_t kWheelsStoreScratch = kWheelsStoreRight + kInternalWheelImageSize;
static_assert(kWheelsStoreScratch + kInternalWheelImageSize == kWheelsPageStoreSize);
static_assert(kTreadImageSize <= kInternalWheelImageSize);

}  // namespace vk
