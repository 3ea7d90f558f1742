// Where the helmets, pit crews, wheels and artwork pages put things on the
// screen, in pixels, without a window: the preview inside its frame, the
// blinking outlines of a part of the image, the cell or half under the
// cursor and the zoom that a right click opens, the helmet slot buttons
// beside the preview, the pit crew colour grid, and the artwork views.
#pragma once

namespace vk {

// A screen rectangle, right and bottom exclusive.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    friend bool operator==(const ScreenRect& a, const ScreenRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

// A rectangle of an image, y from the top.
struct ImageRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const ImageRect& a, const ImageRect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

// The preview is its frame control shrunk by 2 pixels on each side.
ScreenRect PreviewInFrame(ScreenRect frame);

// A part of an image (imageWidth × imageHeight stretched over `preview`)
// outlined as the pages do it: left x, top y − 1, right x + w + 2, bottom
// y + h + 1, scaled and clipped to the preview. The window draws it as a
// dotted focus rectangle and again one pixel larger.
ScreenRect OutlineOnPreview(ImageRect part, int imageWidth, int imageHeight, ScreenRect preview);

// What a right click zooms: a region of the image and the zoom window's size.
struct ZoomView {
    ImageRect source;
    int windowWidth = 0;
    int windowHeight = 0;
};

// --- helmets: 22 cells of 128 × 30 in two columns of eleven rows ---------------

// The slot button of `slot` beside the preview: row i = slot ÷ 2 with
// h = preview height + 2 at top = preview top − 1 + i × h ÷ 11, height h ÷ 11;
// even slots to the left (right edge 3 pixels from the preview's left edge),
// odd slots to the right (left edge 3 pixels from its right edge).
ScreenRect HelmetSlotButton(int slot, ScreenRect preview, int buttonWidth);
// The outline of a Bitmap Option (1 "HELMETSD.JAM", 2 "HELMETSE.JAM") on the
// 256 × 330 sheet; an empty rectangle for option 0.
ImageRect HelmetPartOutline(int option);
// The cell under the cursor, zoomed to 2 × preview width by width × 60 ÷ 128.
// False outside the preview.
bool HelmetZoomAt(int x, int y, ScreenRect preview, ZoomView& zoom);

// --- pit crews -----------------------------------------------------------------

// The outline of a Bitmap Option (1 top half, 2 bottom half) on the
// 172 × 508 image; empty for option 0.
ImageRect PitCrewHalfOutline(int option);
constexpr int kPitCrewGridColumns = 16;
constexpr int kPitCrewGridRows = 13;
constexpr int kPitCrewGridCells = kPitCrewGridColumns * kPitCrewGridRows;  // entries 0-207
// Cell i of the colour grid in `preview` (its frame shrunk by 2).
ScreenRect PitCrewGridCell(int cell, ScreenRect preview);
// The cell under the cursor, or -1.
int PitCrewGridCellAt(int x, int y, ScreenRect preview);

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
