// Where the helmets, pit crews, wheels and artwork pages put things on the
// screen, in pixels, without a window: the preview inside its frame, the
// part outlines of a Bitmap Option, the cell or view region under the
// cursor and the zoom that a right click opens, the helmet slot buttons
// beside the preview, and the artwork views. The rectangles and the outline
// rule are those of the other graphics pages (pages/page_geometry.h).
#pragma once

#include "pages/page_geometry.h"

namespace vk {

// Whether a point lies in a rectangle (right and bottom exclusive).
constexpr bool InRect(const PixelRect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The preview is its frame control shrunk by 2 pixels on each side.
PixelRect PreviewInFrame(const PixelRect& frame);

// The outline of a part of an image stretched over `preview`, clipped to it.
PixelRect PartOutline(const ImageRect& part, int imageWidth, int imageHeight, const PixelRect& preview);

// What a right click zooms: a region of the image and the zoom window's size.
struct ZoomView {
    ImageRect source;
    PixelPoint window;
};

// --- helmets: 22 cells of 128 × 30 in two columns of eleven rows ---------------

// The slot button of `slot` beside the preview: row i = slot ÷ 2 with
// h = preview height + 2 at top = preview top − 1 + i × h ÷ 11, height h ÷ 11;
// even slots to the left (right edge 3 pixels from the preview's left edge),
// odd slots to the right (left edge 3 pixels from its right edge).
PixelRect HelmetSlotButton(int slot, const PixelRect& preview, int buttonWidth);
// The outline of a Bitmap Option (1 "HELMETSD.JAM", 2 "HELMETSE.JAM") on the
// 256 × 330 sheet; an empty rectangle for option 0.
ImageRect HelmetPartOutline(int option);
// The cell under the cursor, zoomed to 2 × preview width by width × 60 ÷ 128.
// False outside the preview.
bool HelmetZoomAt(int x, int y, const PixelRect& preview, ZoomView& zoom);

// --- pit crews -----------------------------------------------------------------

// The outline of a Bitmap Option (1 top half, 2 bottom half) on the
// 172 × 508 image; empty for option 0.
ImageRect PitCrewHalfOutline(int option);
// Where the pit crew page keeps its images in the Workspace.
constexpr PageStoreLayout kPitCrewStore = StoreLayoutFor(ImageBytes(172, 508, 8), ImageBytes(172, 508, 24));
static_assert(kPitCrewStore.imageSize[0] == 88440 && kPitCrewStore.imageSize[1] == 262168, "pit crew images");
static_assert(kPitCrewStore.workSize >= ImageBytes(256, 255, 24), "pit crew JAM work area");

// --- artwork --------------------------------------------------------------------

// Views of the artwork page, in the order of their control ids 600-607.
enum class ArtworkView { Logo, FirstDriver, SecondDriver, Badge, AdvancedSetup, CarSetup, Grid, StartGrid };
constexpr int kArtworkViewCount = 8;
// The composite region a fixed view shows (badge and the four car menu
// views); the logo and driver views are drawn from their squares.
ImageRect ArtworkViewRegion(ArtworkView view);
// The zoom of a right click at (x, y) inside a view of the given size
// (view coordinates); for a driver view the top or left 86/164 zooms the
// 128 × 128 picture, the rest the 78 × 78 one.
ZoomView ArtworkZoomAt(ArtworkView view, int x, int y, int viewWidth, int viewHeight);

}  // namespace vk
