// The wheels and tyres page without its window: the two tyre types' wheel
// graphics, internal-hardware wheels and wet-weather treads, their game forms
// (JAM pages, 640 × 480 and 320 × 200 bitmaps, tread strip files), the loads
// with fallback, the half rules of Import and Load, and the button states.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "carset/carset.h"
#include "platform/message_id.h"
#include "pages/page_pattern.h"
#include "pages/preview_geometry.h"

namespace vk {

// The three items of a tyre type. Each image is two halves stacked
// vertically: half 1 is the top half.
enum class WheelItem { Wheel, InternalWheel, Tread };

constexpr int kHalf1 = 1;
constexpr int kHalf2 = 2;
constexpr int kBothHalves = 3;

constexpr int kWheelWidth = 256;
constexpr int kWheelHeight = 512;
constexpr int kInternalWheelWidth = 512;
constexpr int kInternalWheelHeight = 960;
constexpr int kTreadWidth = 256;
constexpr int kTreadHeight = 400;
constexpr std::size_t kWheelImageSize = 132136;
constexpr std::size_t kInternalWheelImageSize = 1474600;
constexpr std::size_t kTreadImageSize = 307240;
constexpr int kGameWheelBitmapWidth = 640;
constexpr int kGameWheelBitmapHeight = 480;
constexpr int kGameTreadBitmapWidth = 320;
constexpr int kGameTreadBitmapHeight = 200;
constexpr int kTreadStripRows = 50;
constexpr int kTreadStripBytes = 256 * kTreadStripRows;  // 12,800
constexpr int kTreadStripsPerHalf = 4;
constexpr std::uint8_t kWheelFillIndex = 254;  // the left side's empty image

// The three items of the shared loads and page actions.
extern const GraphicsItem kWheelItem;
extern const GraphicsItem kInternalWheelItem;
extern const GraphicsItem kTreadItem;
const GraphicsItem& ItemOfWheel(WheelItem item);

struct WheelItemForm {
    int width;
    int height;
    int depth;
    std::size_t size;  // bytes of the IndexedImage
};
WheelItemForm WheelForm(WheelItem item);

// Background of the game-form bitmaps as a COLORREF (red in the low byte).
std::uint32_t WheelBackground(WheelItem item, int tyre);

// State and path of an item of tyre type `tyre` (0 or 1).
ImageSource& WheelSource(CarSet& carSet, WheelItem item, int tyre);
ImageSource WheelSource(const CarSet& carSet, WheelItem item, int tyre);
char* WheelPath(CarSet& carSet, WheelItem item, int tyre);

// Paths of the game's files and of the page's temporary bitmaps.
std::string InternalWheelBitmapPath(const std::string& gameFolder, int tyre, int half);
std::string TreadBitmapPath(const std::string& gameFolder, int tyre, int half);
std::string TreadStripPath(const std::string& gameFolder, int tyre, int half, int strip);
std::string TyresTempPath(int first, int second);  // "Tyres%d%d.tmp" in TempFolder
std::string TreadTempPath(int first, int second);  // "Tread%d%d.tmp"
// The temporary bitmap that a one-half change of the item is kept in.
std::string WheelHalfTempPath(WheelItem item, int tyre);

// Readers of the game's forms into an image of the item's size, for the
// chosen halves; the other half is left as it was. `progress` shows the
// files on the installed progress display.
bool ReadWheelJams(std::uint8_t* image, int tyre, int halves, bool progress);
bool ReadInternalWheelBitmaps(std::uint8_t* image, int tyre, int halves, bool progress);
bool ReadTreadBitmaps(std::uint8_t* image, int tyre, int halves, bool progress);

// Writers of the chosen halves into the game. The wheel image's header is
// rewritten while it is patched and restored before the call returns.
bool PatchWheelImage(const std::string& gameFolder, std::uint8_t* image, int tyre, int halves, bool progress);
bool PatchInternalWheelImage(const std::string& gameFolder, const std::uint8_t* image, int tyre, int halves,
                             bool progress);
bool PatchTreadImage(const std::string& gameFolder, const std::uint8_t* image, int tyre, int halves, bool progress);
// The four 256 × 50 palette-index strips of a tread half (never index 0).
bool WriteTreadStrips(const std::string& gameFolder, const std::uint8_t* image, int half, int tyre,
                      bool progress);

// A game-form bitmap (640 × 480 or 320 × 200) at `path` read into one half,
// or a bitmap of the whole item read whole. Internal wheels and treads only.
bool ReadGameFormHalf(const std::string& path, WheelItem item, std::uint8_t* image, int half);
// One half of the image written as a game-form bitmap with the background.
bool WriteGameFormHalf(const std::string& path, WheelItem item, const std::uint8_t* image, int tyre,
                       int half);

// Loads of an item by its state. With fallback a failed source is replaced
// (BitmapFile and GameFile by CarSetFile when the car set came from a file,
// otherwise by None; CarSetFile by None) and the load is tried again; each
// failed try adds its message to `report` (when given). The image must hold
// the item's size.
bool LoadWheelImage(CarSet& carSet, std::uint8_t* image, std::size_t capacity, int tyre, bool fallback,
                    PageMessages* report);
bool LoadInternalWheelImage(CarSet& carSet, std::uint8_t* image, std::size_t capacity, int tyre,
                            bool fallback, PageMessages* report);
bool LoadTreadImage(CarSet& carSet, std::uint8_t* image, std::size_t capacity, int tyre, bool fallback,
                    PageMessages* report);
bool LoadWheelItem(CarSet& carSet, WheelItem item, std::uint8_t* image, std::size_t capacity, int tyre,
                   bool fallback, PageMessages* report);
// The quiet load of the game form, as the car set writer's hook takes it.
bool ReadWheelItemFromGame(WheelItem item, std::uint8_t* image, int tyre);

// The page's selectors. Left: 0 whole image, 1 half 1, 2 half 2. Right: 0-2
// the internal wheels (whole, half 1, half 2), 3-5 the treads.
int HalvesOfSelector(int selector);  // kBothHalves, kHalf1 or kHalf2 (right: mode)
WheelItem RightItemOfMode(int mode);

// The page's tyre type when it opens: 1 only when tyre type 0 has neither
// wheel item and tyre type 1 has one of them (treads do not count).
int StartingTyreType(const CarSet& carSet);

// Stores a new name (cut to 31 characters) when it differs; true when it did.
bool StoreTyreName(CarSet& carSet, int tyre, const char* text);

// Button states of one side of the page.
struct WheelButtons {
    bool importButton, exportButton, load, saveAs, remove;
    bool noBitmapText;  // "NO BITMAP" over the view
};
WheelButtons WheelButtonsFor(ImageSource source, int exeVersion);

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
