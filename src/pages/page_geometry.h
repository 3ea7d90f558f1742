// Where the Cars, Cockpits and Pit Boxes pages draw and what their previews
// hit, as plain functions of pixel rectangles: the blinking outlines, the zoom
// and click regions, the pit box list's insertion line, and where each page
// keeps its images in the Workspace. The windows only paint the answers.
#pragma once

#include <cstddef>

#include "carset/carset.h"
#include "platform/pixels.h"

namespace vk {

// --- outlines -------------------------------------------------------------------

// The focus outline of an image region stretched into `preview`: x and y
// scaled by preview width ÷ imageWidth and height ÷ imageHeight, then
// left = x, top = y − 1, right = x + w + 2, bottom = y + h + 1 (pixels),
// each edge clipped to `clip`. The window draws it as a dotted focus
// rectangle and again one pixel larger on every side.
PixelRect OutlineRect(const ImageRect& region, const PixelRect& preview, int imageWidth, int imageHeight,
                      const PixelRect& clip);

// The number fields of the Cars page: twelve source fields (view-major X, Y,
// W, H) and six destination fields (view-major X, Y).
constexpr int kNumberSourceFields = 12;
constexpr int kNumberDestFields = 6;
constexpr int kNumberFieldCount = kNumberSourceFields + kNumberDestFields;
constexpr int kNoNumberField = -1;
constexpr bool IsSourceField(int field) { return field >= 0 && field < kNumberSourceFields; }
constexpr bool IsDestField(int field) { return field >= kNumberSourceFields && field < kNumberFieldCount; }
// 0 Left, 1 Front, 2 Right; -1 for no field.
int ViewOfNumberField(int field);

// The livery outline while `field` has the focus: in the on phase a source
// field outlines its view's source rectangle of `car`; in the off phase any
// field outlines the rectangle at its view's destination with the size of
// that view's source rectangle. The view's band adds 0, 128 or 256 rows.
// False when nothing is drawn (no field, or a destination field in the on
// phase).
bool LiveryOutlineRegion(const TeamRecord& team, int car, int field, bool phaseOn, ImageRect& region);
// The band (Left, Front, Right) of the preview a view's outline is clipped to.
PixelRect LiveryBandRect(const PixelRect& preview, int view);
// Both together: the pixel rectangle to draw, false when none.
bool LiveryOutline(const TeamRecord& team, int car, int field, bool phaseOn, const PixelRect& preview,
                   PixelRect& outline);

// The zoom window's size for a preview `previewWidth` wide: the Cars page
// shows one band at 2.5 × 1.25 of the width (truncated).
PixelPoint LiveryZoomSize(int previewWidth);
// The cockpit's zoom: twice the preview width, as high as the image's rows
// (64 or 256) need at that width.
PixelPoint CockpitZoomSize(int previewWidth, int imageHeight);
// The part of the cockpit preview the software image fills: the top quarter.
PixelRect CockpitSoftwareRect(const PixelRect& preview);

// --- pit boxes --------------------------------------------------------------------

// The blinking outline of a band in the whole-sheet preview: from (left,
// top + band × (h ÷ 11) − 1) to (right, top + (band + 1) × (h ÷ 11) + 1);
// the second rectangle is `inner`, one pixel in at the left and right.
struct BandOutline {
    PixelRect outer;
    PixelRect inner;
};
BandOutline PitBoxBandOutline(const PixelRect& preview, int band);
// Zoom sizes: the band preview at 2 × its width by width × 16 ÷ 256; the
// sheet preview at 2.2 × its width by that × 176 ÷ 256 (both truncated).
PixelPoint PitBoxBandZoomSize(int previewWidth);
PixelPoint PitBoxSheetZoomSize(int previewWidth);

// The drag in the pit box list. Rows are relative to the list's client top.
// The drag starts once the cursor is more than half an item from the press.
bool DragHasStarted(int pressY, int cursorY, int itemHeight);
// The item boundary the insertion line sits on: the one above the item under
// the cursor while it is in the item's upper half, else the one below;
// clamped to 0 … visibleItems (and to the items that are there).
int InsertionLine(int cursorY, int itemHeight, int visibleItems, int itemsBelowTop);
// What a timer tick does with the cursor outside the list: -1 scrolls up one
// item (cursor above, not at the top), +1 down one (cursor below, items left
// below the last visible one), 0 nothing.
int DragScrollStep(int cursorY, int listHeight, int topIndex, int visibleItems, int itemCount);
// The two triangles of the insertion line, just outside the list's left and
// right edges at row `lineY` (dialog coordinates), each three points; the
// left one points right, the right one left.
struct InsertionMarks {
    PixelPoint left[3];
    PixelPoint right[3];
    PixelRect bounds[2];  // what to erase when the line moves
};
InsertionMarks InsertionTriangles(const PixelRect& list, int lineY);

// --- where the pages keep their images in the Workspace ----------------------------------

constexpr std::size_t ImageBytes(int width, int height, int depth) {
    return 40u + (depth == 8 ? 1024u : 0u) +
           static_cast<std::size_t>((width * depth / 8 + 3) & ~3) * static_cast<std::size_t>(height);
}

// One page's images: software, hardware, a hardware-size scratch image into
// which every load goes first, and the JAM work area (the rest).
struct PageStoreLayout {
    std::size_t software;
    std::size_t hardware;
    std::size_t scratch;
    std::size_t work;
    std::size_t workSize;
    std::size_t imageSize[2];
};
constexpr PageStoreLayout StoreLayoutFor(std::size_t softwareSize, std::size_t hardwareSize) {
    return PageStoreLayout{0,
                           softwareSize,
                           softwareSize + hardwareSize,
                           softwareSize + 2 * hardwareSize,
                           kWorkspaceSize - (softwareSize + 2 * hardwareSize),
                           {softwareSize, hardwareSize}};
}

constexpr PageStoreLayout kLiveryStore = StoreLayoutFor(ImageBytes(256, 384, 8), ImageBytes(256, 384, 24));
constexpr PageStoreLayout kCockpitStore = StoreLayoutFor(ImageBytes(256, 64, 8), ImageBytes(256, 256, 24));
constexpr PageStoreLayout kPitBoxStore = StoreLayoutFor(ImageBytes(256, 176, 8), ImageBytes(256, 176, 24));

// The sizes the data model gives for each image, and a work area that holds
// at least a hardware JAM page of the item's height.
static_assert(kLiveryStore.imageSize[0] == 99368 && kLiveryStore.imageSize[1] == 294952, "livery images");
static_assert(kLiveryStore.work == 99368 + 2 * 294952, "livery work area after the scratch image");
static_assert(kLiveryStore.workSize >= ImageBytes(256, 384, 24), "livery JAM work area");
static_assert(kCockpitStore.imageSize[0] == 17448 && kCockpitStore.imageSize[1] == 196648, "cockpit images");
static_assert(kCockpitStore.workSize >= ImageBytes(256, 256, 24), "cockpit JAM work area");
static_assert(kPitBoxStore.imageSize[0] == 46120 && kPitBoxStore.imageSize[1] == 135208, "pit box sheets");
static_assert(kPitBoxStore.workSize >= ImageBytes(256, 176, 24), "pit box JAM work area");

}  // namespace vk
