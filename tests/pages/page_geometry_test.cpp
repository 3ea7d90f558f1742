// The geometry of the Cars, Cockpits and Pit Boxes previews: outlines with
// their scaling and clipping, zoom sizes, and the pit box list's drag marks.
#include <gtest/gtest.h>

#include "pages/page_geometry.h"

namespace vk {

// Found by argument lookup, so they live in vk itself, private to this file.
static bool operator==(const PixelRect& a, const PixelRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
static std::ostream& operator<<(std::ostream& os, const PixelRect& r) {
    return os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace {

// A preview at (10, 20) of 128 × 192 pixels: exactly half the livery's size.
const PixelRect kHalfPreview{10, 20, 138, 212};

TEST(OutlineRect, ScalesThenWidensByOnePixelAboveAndBelowAndTwoToTheRight) {
    struct Case {
        ImageRect region;
        PixelRect preview;
        PixelRect clip;
        PixelRect expected;
    } cases[] = {
        // 1:1: the region itself, widened.
        {{40, 60, 20, 10}, {0, 0, 256, 384}, {0, 0, 256, 384}, {40, 59, 62, 71}},
        // Half size: coordinates halved first, the widening stays in pixels.
        {{40, 60, 20, 10}, kHalfPreview, kHalfPreview, {30, 49, 42, 56}},
        // Odd scale (170 of 256): products truncated, 85 × 170 ÷ 256 = 56.4.
        {{85, 0, 85, 0}, {0, 0, 170, 255}, {0, 0, 170, 255}, {56, 0, 114, 1}},
        // Clipped at the right edge and at the top of the clip band.
        {{250, 0, 20, 5}, {0, 0, 256, 384}, {0, 0, 256, 128}, {250, 0, 256, 6}},
        // A region wholly below the clip collapses onto its bottom edge.
        {{0, 200, 10, 10}, {0, 0, 256, 384}, {0, 0, 256, 128}, {0, 128, 12, 128}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutlineRect(c.region, c.preview, 256, 384, c.clip), c.expected)
            << c.region.x << "," << c.region.y << " " << c.region.w << "x" << c.region.h;
}

TEST(OutlineRect, NoImageSizeGivesAnEmptyRectangle) {
    EXPECT_EQ(OutlineRect({1, 2, 3, 4}, kHalfPreview, 0, 384, kHalfPreview), PixelRect{});
}

TEST(NumberFields, ViewOfEachField) {
    // Source fields X, Y, W, H of Left, Front, Right, then destination X, Y.
    const int views[kNumberFieldCount] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 0, 0, 1, 1, 2, 2};
    for (int field = 0; field < kNumberFieldCount; ++field) EXPECT_EQ(ViewOfNumberField(field), views[field]) << field;
    EXPECT_EQ(ViewOfNumberField(kNoNumberField), -1);
    EXPECT_EQ(ViewOfNumberField(kNumberFieldCount), -1);
}

class LiveryOutlines : public ::testing::Test {
protected:
    void SetUp() override {
        team = {};
        // Second car's Front source at (30, 40) 50 × 20; Front destination (100, 60).
        team.numberSource[1][1][0] = 30;
        team.numberSource[1][1][1] = 40;
        team.numberSource[1][1][2] = 50;
        team.numberSource[1][1][3] = 20;
        team.numberDest[1][0] = 100;
        team.numberDest[1][1] = 60;
    }
    TeamRecord team;
    static constexpr int kFrontSourceW = 4 + 2;  // source field W of Front
    static constexpr int kFrontDestY = kNumberSourceFields + 2 + 1;
};

TEST_F(LiveryOutlines, OnPhaseShowsTheSelectedCarsSourceInItsBand) {
    ImageRect r;
    ASSERT_TRUE(LiveryOutlineRegion(team, 1, kFrontSourceW, true, r));
    EXPECT_EQ(r.x, 30);
    EXPECT_EQ(r.y, 40 + 128);
    EXPECT_EQ(r.w, 50);
    EXPECT_EQ(r.h, 20);
    // The first car has no source there: a zero rectangle, still drawn.
    ASSERT_TRUE(LiveryOutlineRegion(team, 0, kFrontSourceW, true, r));
    EXPECT_EQ(r.w, 0);
}

TEST_F(LiveryOutlines, OffPhaseShowsTheDestinationWithTheSourceSize) {
    for (int field : {kFrontSourceW, kFrontDestY}) {
        ImageRect r;
        ASSERT_TRUE(LiveryOutlineRegion(team, 1, field, false, r)) << field;
        EXPECT_EQ(r.x, 100);
        EXPECT_EQ(r.y, 60 + 128);
        EXPECT_EQ(r.w, 50);
        EXPECT_EQ(r.h, 20);
    }
}

TEST_F(LiveryOutlines, NothingForADestinationInTheOnPhaseNoFieldOrABadCar) {
    ImageRect r;
    EXPECT_FALSE(LiveryOutlineRegion(team, 1, kFrontDestY, true, r));
    EXPECT_FALSE(LiveryOutlineRegion(team, 1, kNoNumberField, false, r));
    EXPECT_FALSE(LiveryOutlineRegion(team, 2, kFrontSourceW, true, r));
}

TEST_F(LiveryOutlines, ClippedToTheViewsBandNotToTheWholePreview) {
    // A destination near the bottom of the Front band: the outline may not
    // run into the Right band below.
    team.numberDest[1][1] = 120;
    PixelRect outline;
    ASSERT_TRUE(LiveryOutline(team, 1, kFrontDestY, false, kHalfPreview, outline));
    PixelRect band = LiveryBandRect(kHalfPreview, 1);
    EXPECT_EQ(band, (PixelRect{10, 84, 138, 148}));
    EXPECT_EQ(outline.bottom, band.bottom);
    EXPECT_EQ(outline.top, 20 + (120 + 128) / 2 - 1);
    EXPECT_EQ(outline.left, 10 + 50);
    EXPECT_EQ(outline.right, 10 + 50 + 25 + 2);
}

TEST(ZoomSizes, TruncatedProductsOfThePreviewWidth) {
    EXPECT_EQ(LiveryZoomSize(171).x, 427);  // 427.5
    EXPECT_EQ(LiveryZoomSize(171).y, 213);  // 213.75
    EXPECT_EQ(CockpitZoomSize(170, 64).x, 340);
    EXPECT_EQ(CockpitZoomSize(170, 64).y, 85);
    EXPECT_EQ(CockpitZoomSize(170, 256).y, 340);
    EXPECT_EQ(PitBoxBandZoomSize(300).x, 600);
    EXPECT_EQ(PitBoxBandZoomSize(300).y, 37);
    EXPECT_EQ(PitBoxSheetZoomSize(171).x, 376);  // 376.2
    EXPECT_EQ(PitBoxSheetZoomSize(171).y, 258);  // 376.2 × 176 ÷ 256 = 258.6
}

TEST(CockpitPreview, SoftwareFillsTheTopQuarter) {
    EXPECT_EQ(CockpitSoftwareRect({4, 6, 174, 176}), (PixelRect{4, 6, 174, 48}));
}

TEST(PitBoxOutline, BandStepIsTheIntegerEleventhOfTheHeight) {
    // 180 rows: a step of 16 (not 16.36), one pixel over each edge.
    BandOutline o = PitBoxBandOutline({5, 10, 261, 190}, 3);
    EXPECT_EQ(o.outer, (PixelRect{5, 10 + 48 - 1, 261, 10 + 64 + 1}));
    EXPECT_EQ(o.inner, (PixelRect{6, 57, 260, 75}));
}

TEST(PitBoxDrag, StartsOnlyBeyondHalfAnItem) {
    EXPECT_FALSE(DragHasStarted(50, 56, 13));
    EXPECT_TRUE(DragHasStarted(50, 57, 13));
    EXPECT_TRUE(DragHasStarted(50, 43, 13));
    EXPECT_FALSE(DragHasStarted(50, 44, 12));
}

TEST(PitBoxDrag, InsertionLineIsTheNearerBoundary) {
    struct Case {
        int y, visible, below, expected;
    } cases[] = {
        {0, 11, 11, 0},    {5, 11, 11, 0},     {6, 11, 11, 1},  // upper / lower half of item 0 (height 12)
        {17, 11, 11, 1},   {18, 11, 11, 2},    {-30, 11, 11, 0},
        {400, 11, 11, 11},                                      // below the last item: after it
        {400, 8, 11, 8},                                        // a scrolled list: the last visible boundary
        {400, 11, 4, 4},                                        // fewer items than rows
    };
    for (const Case& c : cases) EXPECT_EQ(InsertionLine(c.y, 12, c.visible, c.below), c.expected) << c.y;
}

TEST(PitBoxDrag, ScrollsOneItemTowardsTheCursorWhileItemsRemain) {
    // 11 items, 8 visible, list 96 rows high.
    EXPECT_EQ(DragScrollStep(-1, 96, 2, 8, 11), -1);
    EXPECT_EQ(DragScrollStep(-1, 96, 0, 8, 11), 0);
    EXPECT_EQ(DragScrollStep(96, 96, 2, 8, 11), 1);
    EXPECT_EQ(DragScrollStep(96, 96, 3, 8, 11), 0);
    EXPECT_EQ(DragScrollStep(50, 96, 2, 8, 11), 0);
}

TEST(PitBoxDrag, TrianglesSitJustOutsideTheListAndPointAtIt) {
    InsertionMarks m = InsertionTriangles({100, 50, 200, 182}, 74);
    EXPECT_EQ(m.left[2].x, 99);
    EXPECT_EQ(m.left[2].y, 74);
    EXPECT_LT(m.left[0].x, 99);
    EXPECT_EQ(m.right[2].x, 200);
    EXPECT_GT(m.right[0].x, 200);
    for (const PixelRect& b : m.bounds) {
        EXPECT_LE(b.top, 70);
        EXPECT_GE(b.bottom, 79);
    }
    EXPECT_LE(m.bounds[0].right, 100);  // erasing never touches the list
    EXPECT_GE(m.bounds[1].left, 200);
}

}  // namespace
}  // namespace vk
