// The wheel files: the two tyre types' wheel graphics, internal-hardware
// wheels and wet-weather treads, their game forms (JAM pages, 640 × 480 and
// 320 × 200 bitmaps, tread strip files), the page's temporary bitmaps and
// the loads with fallback. The page's rules over them are in wheels.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "carset/carset.h"
#include "platform/message_id.h"
#include "pages/page_pattern.h"

namespace vk {

// The three items of a tyre type. Each image is two halves stacked
// vertically: half 1 is the top half.
enum class WheelItem { Wheel, InternalWheel, Tread };

constexpr int kHalf1 = 1;
constexpr int kHalf2 = 2;
constexpr int kBothHalves = 3;

constexpr int kWheelWidth = 256;
constexpr int kWheelHeight = 512;
constexpr int kWheelHalfRows = kWheelHeight / 2;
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

// Scratch a JAM page of one wheel half needs.
std::size_t WheelJamScratchSize();
// Half `half` of the 256 × 512 wheel image as a 256 × 256 image, and back.
void CopyWheelHalfOut(const std::uint8_t* wheel, int half, std::uint8_t* out);
void CopyWheelHalfIn(std::uint8_t* wheel, int half, const std::uint8_t* in);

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

// Whether `path` begins as a BMP file of the item's game-form size (640 ×
// 480 or 320 × 200); the depth is the reader's to check.
bool HasGameFormBitmapSize(const std::string& path, WheelItem item);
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

}  // namespace vk
