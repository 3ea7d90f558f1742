// Screen geometry of the helmets, pit crews, wheels and artwork pages.
#include "pages/preview_geometry.h"

#include <algorithm>

namespace vk {

PixelRect PreviewInFrame(const PixelRect& frame) {
    return {frame.left + 2, frame.top + 2, frame.right - 2, frame.bottom - 2};
}

// The preview goes in twice: first as the area the whole image is stretched over, then as the
// limit the outline is clipped to.
PixelRect PartOutline(const ImageRect& part, int imageWidth, int imageHeight, const PixelRect& preview) {
    return OutlineRect(part, preview, imageWidth, imageHeight, preview);
}

PixelRect HelmetSlotButton(int slot, const PixelRect& preview, int buttonWidth) {
    const int row = slot / 2;
    const int h = preview.height() + 2;
    // Multiplying before dividing spreads the rounding over the rows: with a preview height of
    // 200, h is 202 and row 10 starts 2020 / 11 = 183 pixels down, where ten steps of 18 would
    // reach only 180.
    const int top = preview.top - 1 + row * h / 11;
    PixelRect r;
    r.top = top;
    r.bottom = top + h / 11;
    if (slot % 2 == 0) {
        r.right = preview.left - 3;
        r.left = r.right - buttonWidth;
    } else {
        r.left = preview.right + 3;
        r.right = r.left + buttonWidth;
    }
    return r;
}

ImageRect HelmetPartOutline(int option) {
    if (option == 1) return {1, 3, 253, 176};
    if (option == 2) return {1, 183, 253, 145};
    return {};
}

bool HelmetZoomAt(int x, int y, const PixelRect& preview, ZoomView& zoom) {
    if (!InRect(preview, x, y)) return false;
    // The bounds test above keeps the height above zero and the row within 0-10. In a 330 pixel
    // high preview, 95 pixels down gives 1045 / 330 = 3, so the source starts at image row 90.
    const int row = (y - preview.top) * 11 / preview.height();
    const int column = (x - preview.left) * 2 > preview.width() ? 1 : 0;
    zoom.source = {column * 128, row * 30, 128, 30};
    zoom.window = {2 * preview.width(), preview.width() * 60 / 128};
    return true;
}

ImageRect PitCrewHalfOutline(int option) {
    if (option == 1) return {2, 4, 166, 248};
    if (option == 2) return {2, 258, 166, 248};
    return {};
}

namespace {

struct ArtworkViewEntry {
    ImageRect region;
    // Zoom window: width = W × widthTenths ÷ 10, height = W × heightNumerator ÷ heightDenominator.
    int widthTenths;
    int heightNumerator;
    int heightDenominator;
};

// Indexed by the ArtworkView value, so the order must follow that enum. The height fractions keep
// the region's proportions: a logo view 103 wide zooms to 309 × 342, three times its 103 × 114
// region.
const ArtworkViewEntry kArtworkViews[kArtworkViewCount] = {
    {{0, 247, 103, 114}, 30, 342, 103},  // logo
    {{427, 370, 128, 128}, 25, 25, 10},  // first driver, large picture
    {{685, 370, 128, 128}, 25, 25, 10},  // second driver, large picture
    {{490, 570, 115, 56}, 30, 168, 115},
    {{1, 370, 74, 190}, 30, 570, 74},
    {{77, 370, 58, 150}, 30, 450, 58},
    {{137, 370, 200, 46}, 30, 138, 200},
    {{339, 370, 86, 20}, 30, 60, 86},
};
const ImageRect kSmallDriverPicture[2] = {{160, 570, 78, 78}, {402, 570, 78, 78}};

}  // namespace

ImageRect ArtworkViewRegion(ArtworkView view) { return kArtworkViews[static_cast<int>(view)].region; }

ZoomView ArtworkZoomAt(ArtworkView view, int x, int y, int viewWidth, int viewHeight) {
    const int index = static_cast<int>(view);
    const ArtworkViewEntry& e = kArtworkViews[index];
    ZoomView zoom{e.region, {viewWidth * e.widthTenths / 10, viewWidth * e.heightNumerator / e.heightDenominator}};
    const bool driver = view == ArtworkView::FirstDriver || view == ArtworkView::SecondDriver;
    // Both coordinates must pass the mark: in a 164 × 164 view, (86, 86) zooms the small picture
    // but (100, 50) still the large one.
    if (driver && x * 164 >= 86 * viewWidth && y * 164 >= 86 * viewHeight) {
        zoom.source = kSmallDriverPicture[index - 1];
        zoom.window = {viewWidth * 15 / 10, viewWidth * 15 / 10};
    }
    return zoom;
}

}  // namespace vk
