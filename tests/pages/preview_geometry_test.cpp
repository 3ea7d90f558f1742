// Screen geometry of the helmets, pit crews and artwork pages: the slot
// buttons and zoom cells of the helmet sheet, the part outlines, and the
// artwork views' regions and zooms.
#include <gtest/gtest.h>

#include <tuple>

#include "pages/pit_crew.h"
#include "pages/preview_geometry.h"

namespace vk {
namespace {

auto Tie(const PixelRect& r) { return std::make_tuple(r.left, r.top, r.right, r.bottom); }
auto Tie(const ImageRect& r) { return std::make_tuple(r.x, r.y, r.w, r.h); }

TEST(PreviewGeometry, ThePreviewIsTheFrameShrunkBy2) {
    EXPECT_EQ(Tie(PreviewInFrame({10, 20, 110, 220})), Tie(PixelRect{12, 22, 108, 218}));
}

TEST(PreviewGeometry, PartOutlinesAreWidenedAndClippedToThePreview) {
    const PixelRect preview{100, 50, 356, 380};  // the 256 × 330 sheet at 1:1
    struct Case {
        ImageRect part;
        PixelRect expected;
    } cases[] = {
        {HelmetPartOutline(1), {101, 52, 356, 230}},  // right: x + w + 2 = 256, the preview's edge
        {HelmetPartOutline(2), {101, 232, 356, 379}},
        {{0, 0, 300, 400}, {100, 50, 356, 380}},      // clipped on every side
    };
    for (const Case& c : cases) EXPECT_EQ(Tie(PartOutline(c.part, 256, 330, preview)), Tie(c.expected));
}

TEST(HelmetGeometry, SlotButtonsSitBesideThePreviewRowByRow) {
    const PixelRect preview{200, 30, 456, 360};  // height 330: h = 332
    struct Case {
        int slot;
        PixelRect expected;
    } cases[] = {
        {0, {117, 29, 197, 59}},  // left, 3 pixels from the preview
        {1, {459, 29, 539, 59}},  // right
        {4, {117, 29 + 2 * 332 / 11, 197, 29 + 2 * 332 / 11 + 30}},
        {21, {459, 29 + 10 * 332 / 11, 539, 29 + 10 * 332 / 11 + 30}},
    };
    for (const Case& c : cases) EXPECT_EQ(Tie(HelmetSlotButton(c.slot, preview, 80)), Tie(c.expected)) << c.slot;
}

TEST(HelmetGeometry, PartOutlinesAndTheZoomCellUnderTheCursor) {
    EXPECT_EQ(Tie(HelmetPartOutline(0)), Tie(ImageRect{}));
    EXPECT_EQ(Tie(HelmetPartOutline(1)), Tie(ImageRect{1, 3, 253, 176}));
    EXPECT_EQ(Tie(HelmetPartOutline(2)), Tie(ImageRect{1, 183, 253, 145}));

    const PixelRect preview{0, 0, 256, 330};
    ZoomView zoom;
    ASSERT_TRUE(HelmetZoomAt(200, 75, preview, zoom));  // right half, third row: slot 5's cell
    EXPECT_EQ(Tie(zoom.source), Tie(ImageRect{128, 60, 128, 30}));
    EXPECT_EQ(zoom.window.x, 512);
    EXPECT_EQ(zoom.window.y, 120);
    ASSERT_TRUE(HelmetZoomAt(3, 329, preview, zoom));
    EXPECT_EQ(Tie(zoom.source), Tie(ImageRect{0, 300, 128, 30}));
    EXPECT_FALSE(HelmetZoomAt(256, 10, preview, zoom));
    EXPECT_FALSE(HelmetZoomAt(10, -1, preview, zoom));
}

TEST(PitCrewGeometry, HalfOutlines) {
    EXPECT_EQ(Tie(PitCrewHalfOutline(1)), Tie(ImageRect{2, 4, 166, 248}));
    EXPECT_EQ(Tie(PitCrewHalfOutline(2)), Tie(ImageRect{2, 258, 166, 248}));
    EXPECT_EQ(Tie(PitCrewHalfOutline(0)), Tie(ImageRect{}));
    // At half size the bottom half's outline covers the lower half of the preview.
    PixelRect r = PartOutline(PitCrewHalfOutline(2), 172, 508, {0, 0, 86, 254});
    EXPECT_EQ(Tie(r), Tie(PixelRect{1, 128, 86, 254}));  // right and bottom at the preview edge
}

TEST(PitCrewGeometry, TheGridCellUnderTheCursor) {
    // A frame of 161 × 131: cells of 10 × 10 from (10, 20).
    EXPECT_EQ(ColourGridCellAt(10, 20, 161, 131, 10, 20), 0);
    EXPECT_EQ(ColourGridCellAt(10, 20, 161, 131, 25, 35), 17);
    EXPECT_EQ(ColourGridCellAt(10, 20, 161, 131, 169, 149), 207);
    EXPECT_EQ(ColourGridCellAt(10, 20, 161, 131, 170, 149), -1);  // the frame's last column
    EXPECT_EQ(ColourGridCellAt(10, 20, 161, 131, 9, 20), -1);
}

TEST(ArtworkGeometry, FixedViewsShowTheirRegions) {
    EXPECT_EQ(Tie(ArtworkViewRegion(ArtworkView::Badge)), Tie(ImageRect{490, 570, 115, 56}));
    EXPECT_EQ(Tie(ArtworkViewRegion(ArtworkView::AdvancedSetup)), Tie(ImageRect{1, 370, 74, 190}));
    EXPECT_EQ(Tie(ArtworkViewRegion(ArtworkView::CarSetup)), Tie(ImageRect{77, 370, 58, 150}));
    EXPECT_EQ(Tie(ArtworkViewRegion(ArtworkView::Grid)), Tie(ImageRect{137, 370, 200, 46}));
    EXPECT_EQ(Tie(ArtworkViewRegion(ArtworkView::StartGrid)), Tie(ImageRect{339, 370, 86, 20}));
}

TEST(ArtworkGeometry, ZoomRegionsAndSizes) {
    struct Case {
        ArtworkView view;
        int x, y;
        ImageRect source;
        int width, height;
    } cases[] = {
        {ArtworkView::Logo, 5, 5, {0, 247, 103, 114}, 300, 100 * 342 / 103},
        {ArtworkView::Badge, 5, 5, {490, 570, 115, 56}, 300, 100 * 168 / 115},
        {ArtworkView::AdvancedSetup, 5, 5, {1, 370, 74, 190}, 300, 100 * 570 / 74},
        {ArtworkView::CarSetup, 5, 5, {77, 370, 58, 150}, 300, 100 * 450 / 58},
        {ArtworkView::Grid, 5, 5, {137, 370, 200, 46}, 300, 100 * 138 / 200},
        {ArtworkView::StartGrid, 5, 5, {339, 370, 86, 20}, 300, 100 * 60 / 86},
        // Driver views of 100 × 100: the 128 × 128 picture in the top or
        // left 86/164 (below 52.4), the small picture in the corner.
        {ArtworkView::FirstDriver, 10, 90, {427, 370, 128, 128}, 250, 250},
        {ArtworkView::FirstDriver, 90, 10, {427, 370, 128, 128}, 250, 250},
        {ArtworkView::FirstDriver, 53, 53, {160, 570, 78, 78}, 150, 150},
        {ArtworkView::SecondDriver, 52, 99, {685, 370, 128, 128}, 250, 250},
        {ArtworkView::SecondDriver, 99, 99, {402, 570, 78, 78}, 150, 150},
    };
    for (const Case& c : cases) {
        ZoomView zoom = ArtworkZoomAt(c.view, c.x, c.y, 100, 100);
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.view) << " at " << c.x << "," << c.y);
        EXPECT_EQ(Tie(zoom.source), Tie(c.source));
        EXPECT_EQ(zoom.window.x, c.width);
        EXPECT_EQ(zoom.window.y, c.height);
    }
}

}  // namespace
}  // namespace vk
