// The artwork page without its window: a team's menu artwork composite
// loaded by its state with fallback, the display changes of the preview, the
// logo frames and driver views as rectangles of the composite, the animation
// counters, and the state changes of the page's buttons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "carset/carset.h"
#include "platform/message_id.h"
#include "imaging/menu_art.h"
#include "pages/page_pattern.h"

namespace vk {

constexpr int kLogoFrames = 30;
constexpr int kLogoSquare = 120;
constexpr int kDriverSquare = 164;
constexpr int kDriverPicture = 128;
constexpr int kDriverSmallPicture = 78;
constexpr int kDriverTile = 42;
constexpr int kDriverTileRow = 499;
constexpr int kDriverRest = 8;  // counter of a driver view at rest on frame 0

// Frame sizes (width, height) of the team logo animation, frames 0-29.
extern const int kLogoFrameSize[kLogoFrames][2];

struct ArtRect {
    int x, y, width, height;  // composite coordinates, y from the top
};

// The artwork of a team as a graphics item: one form, read from and written
// into the menu art file, a user's bitmap read by LoadArtworkBitmap.
extern const GraphicsItem kArtworkItem;

// The game's artwork of a team: the menu art file expanded when it needs
// it, then the team's 45 images.
bool ReadGameArtwork(std::uint8_t* composite, std::uint8_t* byteBuffer, std::uint16_t* pixelBuffer, int team);

// The load of the page, the export and the writer. With fallback a failed
// source is replaced (BitmapFile and GameFile by CarSetFile when the car
// set came from a file, otherwise by None; CarSetFile by None) and the load
// is tried again; each failed try adds its message to `report`.
bool LoadArtwork(CarSet& carSet, std::uint8_t* composite, int team, bool fallback, PageMessages* report);

// The display changes: the twelve driver tiles at row 499, then the
// transparent colour replaced by shades of the button-face colour.
void BuildDriverTiles(std::uint8_t* composite);
void ReplaceTransparent(std::uint8_t* composite, int red, int green, int blue);
void ApplyDisplayChanges(std::uint8_t* composite, int red, int green, int blue);
// The tile of driver picture d (0-3) and column c (0-2).
ArtRect DriverTileRect(int picture, int column);

// The logo: frame f's rectangle in the composite and where it sits in the
// 120 × 120 square.
ArtRect LogoFrameSource(int frame);
void LogoFramePlace(int frame, int& x, int& y);

// The driver view of driver v (0, 1) in frame i (0-3): three copies into
// the 164 × 164 square, in this order.
struct ArtCopy {
    ArtRect source;
    int destinationX, destinationY;
};
struct DriverViewLayout {
    ArtCopy picture;  // the 128 × 128 picture at (0, 0)
    ArtCopy small;    // the 78 × 78 picture at (86, 86)
    ArtCopy tile;     // its tile at (86, 86)
};
DriverViewLayout DriverView(int driver, int frame);
// Background of the square (the button face divided by 4) and the line's colour.
void DriverViewBackground(int red, int green, int blue, int& outRed, int& outGreen, int& outBlue);

// Animation counters.
int NextLogoFrame(int frame);
// A click on a driver: from 8 the counter becomes 0, from 2 it becomes 6;
// true when a move started.
bool StartDriverMove(int& counter);
// One tick of a running move; false once the move has ended (the timer stops).
bool TickDriverMove(int& counter);
int DriverFrame(int counter);

// What the page shows and enables.
struct ArtworkControls {
    // The page pattern for the one-form item: its no-image label stands for
    // the "NO MENU ARTWORK BITMAP" texts (9500-9504), its unable label for
    // the "UNABLE TO DISPLAY ..." ones (9000-9004); no generate buttons.
    PageEnabling page;
    bool screenLabels;   // the four screen labels
    bool driverButtons;  // 1000, 1001 (their texts cleared when off)
};
ArtworkControls ArtworkControlsFor(ImageSource source, int exeVersion, bool hasScreenBitmap);

// The page's buttons; results are no message or the one the page shows. On
// success `clean` holds the team's new artwork; on failure it is unchanged.
MessageId ImportArtwork(CarSet& carSet, int team, std::uint8_t* clean, std::uint8_t* display, std::uint8_t* byteBuffer,
                  std::uint16_t* pixelBuffer);
MessageId ExportArtwork(const std::uint8_t* clean, std::uint8_t* byteBuffer, std::uint16_t* pixelBuffer, int team);
MessageId LoadArtworkFile(CarSet& carSet, int team, const std::string& path, std::uint8_t* clean,
                          std::uint8_t* display);
MessageId SaveArtworkFile(const std::uint8_t* clean, const std::string& path);
// Remove: the item cleared and both composites zeroed, so that nothing of
// the removed artwork can be shown or written again.
void RemoveArtwork(CarSet& carSet, int team, std::uint8_t* clean, std::uint8_t* display);

// The text of a driver box: `format` ("[%.2d] %s") with the driver's car
// number and name.
std::string ArtworkDriverLabel(const char* format, const CarSet& carSet, int team, int driver);

// The ArtworkPageStore: the clean composite, the display composite, the
// pixel buffer and the byte buffer of the menu art file.
constexpr std::size_t kArtworkStoreClean = 0;
constexpr std::size_t kArtworkStoreDisplay = kArtworkStoreClean + kCompositeSize;
constexpr std::size_t kArtworkStorePixels = kArtworkStoreDisplay + kCompositeSize;
constexpr std::size_t kArtworkStoreBytes = kArtworkStorePixels + kArtBufferSize;
static_assert(kArtworkStoreBytes + kArtBufferSize == kArtworkPageStoreSize);
static_assert(kArtMaxPixels * 2 == kArtBufferSize);

}  // namespace vk
