// Outlines, zoom sizes, hit regions and the pit box list's insertion line.
#include "pages/page_geometry.h"

namespace vk {

namespace {

// Computes outlines, zoom sizes and list drag positions from plain numbers, without drawing or
// keeping state. For a livery outline, the focused field gives a view, the view gives an image
// region, and OutlineRect scales that region into the preview and clips it to the view's band. The
// pit box functions work from the preview or list size alone.
constexpr int kLiveryWidth = 256;
constexpr int kLiveryHeight = 384;
constexpr int kLiveryBand = 128;
constexpr int kPitBoxBands = 11;
constexpr int kMarkSize = 4;  // half height of an insertion triangle

int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

// The product is formed in double, so it cannot overflow an int, and the cast drops the fraction:
// 100 * 300 / 256 gives 117. The caller must keep units nonzero.
int Scale(int value, int pixels, int units) {
    // Truncated like the float product the outline was specified with.
    return static_cast<int>(static_cast<double>(value) * pixels / units);
}

}  // namespace

PixelRect OutlineRect(const ImageRect& region, const PixelRect& preview, int imageWidth, int imageHeight,
                      const PixelRect& clip) {
    PixelRect r;
    // Guards the divisions in Scale; the caller gets a default rectangle.
    if (imageWidth <= 0 || imageHeight <= 0) return r;
    int x = Scale(region.x, preview.width(), imageWidth);
    int y = Scale(region.y, preview.height(), imageHeight);
    // Position and size are truncated separately. With a 256 wide image, a preview 300 wide at
    // left 10, x 64 and w 32, x becomes 75 and w 37, so left is 85 and right 124.
    int w = Scale(region.w, preview.width(), imageWidth);
    int h = Scale(region.h, preview.height(), imageHeight);
    r.left = Clamp(preview.left + x, clip.left, clip.right);
    r.top = Clamp(preview.top + y - 1, clip.top, clip.bottom);
    r.right = Clamp(preview.left + x + w + 2, clip.left, clip.right);
    r.bottom = Clamp(preview.top + y + h + 1, clip.top, clip.bottom);
    return r;
}

int ViewOfNumberField(int field) {
    if (IsSourceField(field)) return field / 4;
    // Two fields per view after the twelve source fields: field 15 gives (15 - 12) / 2 = view 1,
    // while source field 7 gives 7 / 4 = 1.
    if (IsDestField(field)) return (field - kNumberSourceFields) / 2;
    return -1;
}

bool LiveryOutlineRegion(const TeamRecord& team, int car, int field, bool phaseOn, ImageRect& region) {
    int view = ViewOfNumberField(field);
    if (view < 0 || (car != 0 && car != 1)) return false;
    const std::int16_t* source = team.numberSource[car][view];
    if (phaseOn) {
        if (!IsSourceField(field)) return false;
        region = {source[0], source[1], source[2], source[3]};
    } else {
        region = {team.numberDest[view][0], team.numberDest[view][1], source[2], source[3]};
    }
    // Stored Y values count from the top of their own band, so view 2 with y 10 becomes sheet row
    // 266.
    region.y += view * kLiveryBand;
    return true;
}

PixelRect LiveryBandRect(const PixelRect& preview, int view) {
    PixelRect band = preview;
    band.top = preview.top + Scale(view * kLiveryBand, preview.height(), kLiveryHeight);
    // Both edges are scaled from the sheet top, so neighbouring bands share an edge without gaps:
    // a preview 100 high splits at 0, 33, 66 and 100.
    band.bottom = preview.top + Scale((view + 1) * kLiveryBand, preview.height(), kLiveryHeight);
    return band;
}

bool LiveryOutline(const TeamRecord& team, int car, int field, bool phaseOn, const PixelRect& preview,
                   PixelRect& outline) {
    ImageRect region;
    if (!LiveryOutlineRegion(team, car, field, phaseOn, region)) return false;
    outline = OutlineRect(region, preview, kLiveryWidth, kLiveryHeight,
                          LiveryBandRect(preview, ViewOfNumberField(field)));
    return true;
}

PixelPoint LiveryZoomSize(int previewWidth) {
    return {static_cast<int>(previewWidth * 2.5), static_cast<int>(previewWidth * 1.25)};
}

PixelPoint CockpitZoomSize(int previewWidth, int imageHeight) {
    int width = 2 * previewWidth;
    return {width, width * imageHeight / 256};
}

PixelRect CockpitSoftwareRect(const PixelRect& preview) {
    PixelRect r = preview;
    r.bottom = preview.top + preview.height() * 64 / 256;
    return r;
}

BandOutline PitBoxBandOutline(const PixelRect& preview, int band) {
    // Whole-pixel steps leave the remainder below the last band: 180 rows give steps of 16 and 4
    // unused rows.
    int step = preview.height() / kPitBoxBands;
    BandOutline o;
    o.outer = {preview.left, preview.top + band * step - 1, preview.right, preview.top + (band + 1) * step + 1};
    o.inner = {o.outer.left + 1, o.outer.top, o.outer.right - 1, o.outer.bottom};
    return o;
}

PixelPoint PitBoxBandZoomSize(int previewWidth) {
    int width = 2 * previewWidth;
    return {width, width * 16 / 256};
}

PixelPoint PitBoxSheetZoomSize(int previewWidth) {
    double width = previewWidth * 2.2;
    // The height is taken from the width before truncation, so the two roundings do not add up.
    return {static_cast<int>(width), static_cast<int>(width * 176 / 256)};
}

bool DragHasStarted(int pressY, int cursorY, int itemHeight) {
    int moved = cursorY > pressY ? cursorY - pressY : pressY - cursorY;
    // Doubling avoids halving an odd height: with 15 rows, a move of 7 does not start the drag and
    // a move of 8 does.
    return 2 * moved > itemHeight;
}

int InsertionLine(int cursorY, int itemHeight, int visibleItems, int itemsBelowTop) {
    if (itemHeight <= 0) return 0;
    // Rounds to the nearest boundary: with items 16 high, row 7 gives 30 / 32 = 0 and row 8 gives
    // 32 / 32 = 1.
    int line = cursorY < 0 ? 0 : (2 * cursorY + itemHeight) / (2 * itemHeight);
    int last = visibleItems < itemsBelowTop ? visibleItems : itemsBelowTop;
    // A negative item count is treated as 0, which keeps the clamp range valid.
    return Clamp(line, 0, last < 0 ? 0 : last);
}

int DragScrollStep(int cursorY, int listHeight, int topIndex, int visibleItems, int itemCount) {
    if (cursorY < 0) return topIndex > 0 ? -1 : 0;
    // Row listHeight is already outside. With 8 visible of 12 items, top index 3 still scrolls
    // down, but 4 does not since 4 + 8 reaches the end.
    if (cursorY >= listHeight) return topIndex + visibleItems < itemCount ? 1 : 0;
    return 0;
}

InsertionMarks InsertionTriangles(const PixelRect& list, int lineY) {
    InsertionMarks m;
    int l = list.left - 1;  // tip just outside the left edge
    int r = list.right;     // tip just outside the right edge
    m.left[0] = {l - kMarkSize, lineY - kMarkSize};
    m.left[1] = {l - kMarkSize, lineY + kMarkSize};
    m.left[2] = {l, lineY};
    m.right[0] = {r + kMarkSize, lineY - kMarkSize};
    m.right[1] = {r + kMarkSize, lineY + kMarkSize};
    m.right[2] = {r, lineY};
    // The extra 1 at the right and bottom keeps the tip column and lowest row inside when those
    // edges are exclusive.
    m.bounds[0] = {l - kMarkSize, lineY - kMarkSize, l + 1, lineY + kMarkSize + 1};
    m.bounds[1] = {r, lineY - kMarkSize, r + kMarkSize + 1, lineY + kMarkSize + 1};
    return m;
}

}  // namespace vk
