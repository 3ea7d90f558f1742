// Screen geometry of the helmets, pit crews and artwork pages: the slot
// buttons and zoom cells of the helmet sheet, the part outlines, the colour
// grid's cells, and the artwork views' regions and zooms.
#include <gtest/gtest.h>

#include "pages/preview_geometry.h"

namespace vk {
namespace {

TEST(PreviewGeometry, ThePreviewIsTheFrameShrunkBy2) {
    EXPECT_EQ(PreviewInFrame({10, 20, 110, 220}), (ScreenRect{12, 22, 108, 218}));
}

TEST(PreviewGeometry, OutlinesAreScaledWidenedAndClippedToThePreview) {
    const ScreenRect preview{100, 50, 356, 380};  // the 256 × 330 sheet at 1:1
    struct Case {
        ImageRect part;
        ScreenRect expected;
    } cases[] = {
        {{1, 3, 253, 176}, {101, 52, 356, 230}},   // HELMETSD.JAM: right x + w + 2 = 256
        {{1, 183, 253, 145}, {101, 232, 356, 379}},
        {{0, 0, 300, 400}, {100, 50, 356, 380}},   // clipped on every side
    };
    for (const Case& c : cases) EXPECT_EQ(OutlineOnPreview(c.part, 256, 330, preview), c.expected);
    // At half size every coordinate halves.
    EXPECT_EQ(OutlineOnPreview({2, 4, 166, 248}, 172, 508, {0, 0, 86, 254}), (ScreenRect{1, 1, 85, 126}));
}

TEST(HelmetGeometry, SlotButtonsSitBesideThePreviewRowByRow) {
    const ScreenRect preview{200, 30, 456, 360};  // height 330: h = 332
    struct Case {
        int slot;
        ScreenRect expected;
    } cases[] = {
        {0, {117, 29, 197, 59}},    // left, 3 pixels from the preview
        {1, {459, 29, 539, 59}},    // right
        {4, {117, 29 + 2 * 332 / 11, 197, 29 + 2 * 332 / 11 + 30}},
        {21, {459, 29 + 10 * 332 / 11, 539, 29 + 10 * 332 / 11 + 30}},
    };
    for (const Case& c : cases) EXPECT_EQ(HelmetSlotButton(c.slot, preview, 80), c.expected) << c.slot;
}

TEST(HelmetGeometry, PartOutlinesAndTheZoomCellUnderTheCursor) {
    EXPECT_EQ(HelmetPartOutline(0), ImageRect{});
    EXPECT_EQ(HelmetPartOutline(1), (ImageRect{1, 3, 253, 176}));
    EXPECT_EQ(HelmetPartOutline(2), (ImageRect{1, 183, 253, 145}));

    const ScreenRect preview{0, 0, 256, 330};
    ZoomView zoom;
    ASSERT_TRUE(HelmetZoomAt(200, 75, preview, zoom));  // right half, third row: slot 5's cell
    EXPECT_EQ(zoom.source, (ImageRect{128, 60, 128, 30}));
    EXPECT_EQ(zoom.windowWidth, 512);
    EXPECT_EQ(zoom.windowHeight, 120);
    ASSERT_TRUE(HelmetZoomAt(3, 329, preview, zoom));
    EXPECT_EQ(zoom.source, (ImageRect{0, 300, 128, 30}));
    EXPECT_FALSE(HelmetZoomAt(256, 10, preview, zoom));
    EXPECT_FALSE(HelmetZoomAt(10, -1, preview, zoom));
}

TEST(PitCrewGeometry, HalfOutlinesAndGridCells) {
    EXPECT_EQ(PitCrewHalfOutline(1), (ImageRect{2, 4, 166, 248}));
    EXPECT_EQ(PitCrewHalfOutline(2), (ImageRect{2, 258, 166, 248}));
    EXPECT_EQ(PitCrewHalfOutline(0), ImageRect{});

    const ScreenRect grid{10, 20, 171, 151};  // w − 1 = 160, h − 1 = 130
    EXPECT_EQ(PitCrewGridCell(0, grid), (ScreenRect{10, 20, 20, 30}));
    EXPECT_EQ(PitCrewGridCell(17, grid), (ScreenRect{20, 30, 30, 40}));
    EXPECT_EQ(PitCrewGridCell(207, grid), (ScreenRect{160, 140, 170, 150}));
    EXPECT_EQ(PitCrewGridCell(208, grid), ScreenRect{});
    EXPECT_EQ(PitCrewGridCellAt(25, 35, grid), 17);
    EXPECT_EQ(PitCrewGridCellAt(169, 149, grid), 207);
    EXPECT_EQ(PitCrewGridCellAt(170, 149, grid), -1);  // the last column of the frame is the black line
}

TEST(ArtworkGeometry, FixedViewsShowTheirRegions) {
    EXPECT_EQ(ArtworkViewRegion(ArtworkView::Badge), (ImageRect{490, 570, 115, 56}));
    EXPECT_EQ(ArtworkViewRegion(ArtworkView::AdvancedSetup), (ImageRect{1, 370, 74, 190}));
    EXPECT_EQ(ArtworkViewRegion(ArtworkView::CarSetup), (ImageRect{77, 370, 58, 150}));
    EXPECT_EQ(ArtworkViewRegion(ArtworkView::Grid), (ImageRect{137, 370, 200, 46}));
    EXPECT_EQ(ArtworkViewRegion(ArtworkView::StartGrid), (ImageRect{339, 370, 86, 20}));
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
        EXPECT_EQ(zoom.source, c.source) << static_cast<int>(c.view) << " " << c.x << "," << c.y;
        EXPECT_EQ(zoom.windowWidth, c.width);
        EXPECT_EQ(zoom.windowHeight, c.height);
    }
}

}  // namespace
}  // namespace vk
