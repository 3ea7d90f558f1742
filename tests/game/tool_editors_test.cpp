// The decisions of the damage, driver aids and onboard camera dialogs.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/tool_editors.h"

namespace vk {
namespace {

// --- damage editor ---------------------------------------------------------------

// A region set per shade, as the colour table of the editor lists them.
struct ColourCase {
    DamageSelection selection;
    // Regions listed in none of the sets are expected in shade 51, so a row names only the regions
    // that stand out.
    std::set<int> at78, at77, at76, at75, at52;
};

TEST(DamagePicture, RegionColoursPerSelection) {
    // A part selection has a single region at 78, while an area lights several at once. The plain
    // selection leaves the whole picture at 51.
    const ColourCase cases[] = {
        {DamagePartSelection(0), {0}, {3, 4}, {1, 2}, {}, {6, 8, 22}},
        {DamagePartSelection(5), {5}, {}, {}, {6}, {20, 22, 3, 1}},
        {DamagePartSelection(11), {11}, {12, 14, 16, 17, 18}, {13, 15, 19}, {}, {22, 9, 10}},
        {DamagePartSelection(14), {14}, {}, {}, {15}, {10, 11, 18, 16}},
        {DamagePartSelection(21), {21}, {}, {}, {}, {10, 8, 22}},
        {DamageAreaSelection(DamageArea::Chassis), {0, 20, 21, 11}, {3, 4, 9, 10, 12, 14, 16, 17, 18},
         {1, 2, 13, 15, 19}, {}, {6, 8, 22}},
        {DamageAreaSelection(DamageArea::Wings), {16, 17, 18, 3, 4}, {19, 1, 2}, {}, {}, {0, 6, 8, 13, 15, 11}},
        {DamageAreaSelection(DamageArea::Wheels), {6, 8, 13, 15}, {12, 14, 5, 7}, {}, {}, {22, 3, 4, 17, 18, 11}},
        {kDamagePlainSelection, {}, {}, {}, {}, {}},
    };
    for (const ColourCase& c : cases) {
        std::uint8_t colours[kDamageRegionCount];
        DamageRegionColours(c.selection, colours);
        for (int r = 0; r < kDamageRegionCount; ++r) {
            int expected = c.at78.count(r) ? 78 : c.at77.count(r) ? 77 : c.at76.count(r) ? 76
                         : c.at75.count(r) ? 75 : c.at52.count(r) ? 52 : 51;
            EXPECT_EQ(colours[r], expected) << "selection " << c.selection.kind << "/" << c.selection.index
                                            << " region " << r;
        }
    }
}

TEST(DamagePicture, EveryPartLightsItselfBrightest) {
    for (int part = 0; part < kDamageCoefficientCount; ++part) {
        std::uint8_t colours[kDamageRegionCount];
        // A part's index is also the number of its region, so colours[part] is the part itself.
        // The body region belongs to no part and must never be brightest.
        DamageRegionColours(DamagePartSelection(part), colours);
        EXPECT_EQ(colours[part], 78) << part;
        EXPECT_NE(colours[kDamageBodyRegion], 78) << part;
        int bright = 0;
        // The comparison adds 1 for each region at 78, and the total has to be exactly one.
        for (std::uint8_t c : colours) bright += c == 78;
        EXPECT_EQ(bright, 1) << part;
    }
}

TEST(DamagePicture, RecolouringTouchesOnlyRegionPixels) {
    // background, region 0, region 22, a stray value below and above the regions
    const std::vector<std::uint8_t> pristine = {1, 96, 118, 95, 119, 96 + 3, 1, 96 + 6};
    // 0xEE appears in neither the source nor the expected pixels, so a pixel that was not written
    // would show.
    std::vector<std::uint8_t> working(pristine.size(), 0xEE);
    RecolourDamagePicture(pristine.data(), working.data(), pristine.size(), DamagePartSelection(0));
    // A region pixel is 96 plus its region number, and regions end at 22, so 95 and 119 are copied
    // as they are. With part 0 selected, 96 becomes 78, 118 (region 22) becomes 52, 99 (region 3)
    // becomes 77 and 102 (region 6) becomes 52.
    EXPECT_EQ(working, (std::vector<std::uint8_t>{1, 78, 52, 95, 119, 77, 1, 52}));
    // Colouring again starts from the pristine copy, not from the last colours.
    RecolourDamagePicture(pristine.data(), working.data(), pristine.size(), kDamagePlainSelection);
    EXPECT_EQ(working, (std::vector<std::uint8_t>{1, 51, 51, 95, 119, 51, 1, 51}));
}

TEST(DamageBoxes, AreasShowTheirPartsAndTheCollisionsAlways) {
    // The three sets share no index and together cover 0 to 21, so each part's box belongs to
    // exactly one area. Values from 22 up belong to none and are shown whatever area is chosen.
    const std::set<int> chassis = {0, 9, 10, 11, 20, 21};
    const std::set<int> wings = {1, 2, 3, 4, 16, 17, 18, 19};
    const std::set<int> wheels = {5, 6, 7, 8, 12, 13, 14, 15};
    for (int i = 0; i < kDamageValueCount; ++i) {
        EXPECT_EQ(DamageBoxInArea(i, DamageArea::Chassis), chassis.count(i) == 1) << i;
        EXPECT_EQ(DamageBoxInArea(i, DamageArea::Wings), wings.count(i) == 1) << i;
        EXPECT_EQ(DamageBoxInArea(i, DamageArea::Wheels), wheels.count(i) == 1) << i;
        EXPECT_EQ(DamageBoxAlwaysShown(i), i >= 22) << i;
    }
}

TEST(DamageBoxes, IdsAndLimits) {
    // Box numbers come in two runs: 1000 + index up to index 21, then 6000 + (index - 22). Index
    // 23 is therefore box 6001. The limits fit the largest values, 3 for "255" and 5 for "65535"
    // or "32767".
    struct Case {
        int index, box, limit;
    } cases[] = {{0, 1000, 5}, {21, 1021, 5}, {22, 6000, 5}, {23, 6001, 3}, {24, 6002, 5}, {25, 6003, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(DamageBoxId(c.index), c.box);
        EXPECT_EQ(DamageValueOfBox(c.box), c.index);
        EXPECT_EQ(DamageBoxLimit(c.index), c.limit);
    }
    // The numbers just outside both runs, and one far off, must give -1 and not a neighbouring
    // index.
    for (int id : {999, 1022, 5999, 6004, 7000}) EXPECT_EQ(DamageValueOfBox(id), -1) << id;
}

TEST(DamageBoxes, TextBecomesAClampedValue) {
    // Digits are read up to the first other character, so "12x" gives 12, while "x12" and an empty
    // text give 0. The result is then cut to the value's own maximum: 65535 for index 0, 32767 for
    // 22 and 24, 255 for 23 and 25.
    struct Case {
        int index;
        const char* text;
        int value;
    } cases[] = {
        {0, "70000", 65535}, {0, "65535", 65535}, {0, "130", 130}, {0, "", 0}, {0, "007", 7},
        {23, "300", 255},    {25, "255", 255},    {22, "40000", 32767}, {24, "32768", 32767},
        {0, "99999999999999999999", 65535},  // a pasted run of digits does not overflow
        {0, "12x", 12},      {0, "x12", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(DamageValueFromText(c.index, c.text), c.value) << c.index << " " << c.text;
}

// --- driver aids -------------------------------------------------------------------------

TEST(AidsGridTest, ButtonsAndPictures) {
    // The number is 100 + level * 8 + aid: level 2 with aid 5 gives 100 + 16 + 5 = 121. The last
    // cell, level 4 with aid 7, gives 139.
    EXPECT_EQ(AidsButtonId(0, 0), 100);
    EXPECT_EQ(AidsButtonId(2, 5), 121);
    EXPECT_EQ(AidsButtonId(4, 7), 139);
    int level = -1, aid = -1;
    // AidsButtonCell undoes that sum and refuses 99 and 140, the numbers on either side of the
    // grid.
    ASSERT_TRUE(AidsButtonCell(121, level, aid));
    EXPECT_EQ(level, 2);
    EXPECT_EQ(aid, 5);
    EXPECT_FALSE(AidsButtonCell(99, level, aid));
    EXPECT_FALSE(AidsButtonCell(140, level, aid));
    EXPECT_EQ(AidsButtonPicture(3, false), 18003);  // available: bright
    EXPECT_EQ(AidsButtonPicture(3, true), 18103);   // pressed: not available, dim
}

TEST(AidsGridTest, DefaultsShowAsTheLevelsAllow) {
    // A pressed button means the aid is missing, the reverse of the set bits in the words. Rookie
    // has every aid, so none of its buttons is pressed.
    AidsGrid grid = AidsGridFromWords(DefaultAidsWords());
    for (int c = 0; c < kAidCount; ++c) EXPECT_FALSE(grid.pressed[0][c]) << "Rookie has aid " << c;
    // Ace: only Auto Gears (1), Throttle Help (6) and Steering Help (7).
    const bool acePressed[kAidCount] = {true, false, true, true, true, true, false, false};
    for (int c = 0; c < kAidCount; ++c) EXPECT_EQ(grid.pressed[4][c], acePressed[c]) << c;
    // Going back must give the same words, which holds because the defaults use only bits that
    // have a button in the grid.
    AidsWords back = AidsWordsFromGrid(grid);
    for (int l = 0; l < kAidsLevelCount; ++l) EXPECT_EQ(back.words[l], DefaultAidsWords().words[l]) << l;
}

TEST(AidsGridTest, EveryPressedButtonTakesItsBitAway) {
    AidsGrid grid = AidsGridFromWords(DefaultAidsWords());
    grid.pressed[0][0] = true;  // Rookie without Auto Brakes
    grid.pressed[1][4] = true;  // Amateur without Show Best Line
    for (int c = 0; c < kAidCount; ++c) grid.pressed[3][c] = true;  // Pro without any aid
    AidsWords words = AidsWordsFromGrid(grid);
    // Rookie starts with all eight bits, 831. Pressing its first button takes away bit 0 and
    // leaves 830.
    EXPECT_EQ(words.words[0], 830);
    EXPECT_EQ(words.words[1], 574);
    // With all eight buttons pressed no bit is left, whatever the level had before.
    EXPECT_EQ(words.words[3], 0);
}

TEST(AidsGridTest, ExactWords) {
    // The usable bits are those of 831: 0 to 5, 8 and 9. So 50 = 32 + 16 + 2 passes, while 832 =
    // 512 + 256 + 64 fails on the 64.
    for (long long w : {0LL, 1LL, 50LL, 831LL, 512LL}) EXPECT_TRUE(AidsWordIsExact(w)) << w;
    // 64 and 128 fall in the gap between the usable bits and 1024 lies above them. Negative words
    // and words beyond 16 bits are refused too.
    for (long long w : {-1LL, 64LL, 128LL, 832LL, 1024LL, 65536LL}) EXPECT_FALSE(AidsWordIsExact(w)) << w;
}

// --- onboard cameras -------------------------------------------------------------------

TEST(CameraCheck, FirstFailingBoxAndItsMessage) {
    // Boxes 3 to 5 accept -180 to 180 and the others -32768 to 32767. The text must be a whole
    // number with an optional sign, so a leading space, a lone "-" or trailing letters fail. The
    // message follows the box: 20000 for 0 to 2, 20001 for 3 to 5, 20002 for the rest.
    struct Case {
        std::vector<std::pair<int, const char*>> typed;  // box, text over the all-"1" camera
        int failingBox, message;
    } cases[] = {
        {{}, -1, 0},
        {{{4, "200"}}, 4, 20001},
        {{{3, "-181"}}, 3, 20001},
        {{{5, "180"}, {3, "-180"}}, -1, 0},
        {{{0, "32768"}}, 0, 20000},
        {{{2, "-32768"}, {1, "32767"}}, -1, 0},
        {{{9, "40000"}}, 9, 20002},
        {{{6, "12a"}}, 6, 20002},
        {{{7, "-"}}, 7, 20002},
        {{{8, " 5"}}, 8, 20002},
        {{{0, "+12"}}, -1, 0},
        {{{8, "1e3"}, {1, "x"}}, 1, 20000},  // the first in box order wins
        {{{0, "0000000000001"}}, -1, 0},
        {{{0, "-99999999999999999999"}}, 0, 20000},
    };
    for (const Case& c : cases) {
        std::string texts[kCameraValueCount];
        // Every box starts with a valid "1", so only the typed texts can make the check fail.
        for (std::string& t : texts) t = "1";
        for (const auto& [box, text] : c.typed) texts[box] = text;
        CameraBoxCheck check = CheckCameraBoxes(texts);
        std::string what = c.typed.empty() ? "none" : c.typed[0].second;
        EXPECT_EQ(check.failingBox, c.failingBox) << what;
        EXPECT_EQ(check.messageControl, c.message) << what;
    }
}

TEST(CameraCheck, EmptyBoxesBecomeZeroUpToTheFailure) {
    // The boxes are checked in order and empty ones are rewritten to "0" on the way. The 200 in
    // box 3 stops the check, so box 4 stays empty.
    std::string texts[kCameraValueCount] = {"", "5", "", "200", "", "0", "0", "0", "0", "0"};
    CameraBoxCheck check = CheckCameraBoxes(texts);
    EXPECT_EQ(check.failingBox, 3);
    EXPECT_EQ(texts[0], "0");
    EXPECT_EQ(texts[2], "0");
    EXPECT_EQ(texts[4], "");  // after the failing box nothing is looked at
    // One bit for each box that was filled in: boxes 0 and 2 give 1 + 4 = 5.
    EXPECT_EQ(check.emptiedBoxes, 0x5u);

    // Both ends of the 16-bit range and three empty boxes, which count as 0 in values and are
    // reported in emptiedBoxes.
    std::string passing[kCameraValueCount] = {"", "-7", "3", "90", "-90", "", "32767", "-32768", "0", ""};
    check = CheckCameraBoxes(passing);
    EXPECT_EQ(check.failingBox, -1);
    const std::int16_t expected[kCameraValueCount] = {0, -7, 3, 90, -90, 0, 32767, -32768, 0, 0};
    for (int i = 0; i < kCameraValueCount; ++i) EXPECT_EQ(check.values[i], expected[i]) << i;
    EXPECT_EQ(check.emptiedBoxes, (1u << 0) | (1u << 5) | (1u << 9));
}

TEST(CameraScroll, StepsByOneWithinTheRange) {
    // Line and page codes both move by one, up adding and down subtracting. The text is read
    // loosely, unlike in CheckCameraBoxes: "12abc" counts as 12 and "abc" as 0. The result is then
    // clamped, so 999 stepped down in an angle box gives 180 and not 998.
    struct Case {
        int index;
        const char* text;
        int code;
        int expected;
    } cases[] = {
        {5, "180", kScrollLineUp, 180},       {5, "179", kScrollPageUp, 180},
        {0, "-32768", kScrollLineDown, -32768}, {0, "-32767", kScrollPageDown, -32768},
        {0, "41", kScrollLineUp, 42},         {3, "-180", kScrollLineDown, -180},
        {3, "", kScrollLineUp, 1},            {6, "12abc", kScrollLineDown, 11},
        {6, "  -5", kScrollLineUp, -4},       {6, "abc", kScrollLineDown, -1},
        {4, "999", kScrollLineDown, 180},     // typed beyond the range: clamped on the next step
        {6, "99999999999999999", kScrollLineUp, 32767},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CameraScrollStep(c.index, c.text, CameraScrollDirection(c.code)), c.expected)
            << c.index << " " << c.text << " " << c.code;
    // A direction of 0 means no step, so these scroll codes leave the value alone.
    for (int code : {4, 5, 6, 7, 8}) EXPECT_EQ(CameraScrollDirection(code), 0) << code;  // thumb, top, bottom, end
}

TEST(CameraSwitchTest, StoresTheBoxesOnlyWhenTheCheckPasses) {
    CameraSettings values = DefaultCameraSettings(1);
    std::string texts[kCameraValueCount];
    // Fills the texts from camera 0. They stand for what the user sees and edits before choosing
    // another camera.
    CameraBoxTexts(values, 0, texts);
    EXPECT_EQ(texts[3], "-180");
    EXPECT_EQ(texts[6], "-32768");

    texts[4] = "200";
    CameraSwitch s = SwitchCamera(values, 0, 1, texts);
    EXPECT_FALSE(s.switched);
    EXPECT_EQ(s.check.failingBox, 4);
    EXPECT_EQ(s.check.messageControl, kCameraAngleMessage);
    // The failed check stores nothing, so the angle keeps its old 0 while texts still holds the
    // rejected "200".
    EXPECT_EQ(values.values[0][4], 0);

    // The rejected "200" is still in texts here, yet no box is reported, because choosing the
    // current camera ends before the check.
    s = SwitchCamera(values, 0, 0, texts);  // the same camera again: nothing is checked
    EXPECT_FALSE(s.switched);
    EXPECT_EQ(s.check.failingBox, -1);

    texts[4] = "45";
    // An empty box does not block the switch: it counts as 0 and is stored as such, as the check
    // on values[0][0] shows.
    texts[0] = "";
    s = SwitchCamera(values, 0, 1, texts);
    EXPECT_TRUE(s.switched);
    EXPECT_EQ(values.values[0][4], 45);
    EXPECT_EQ(values.values[0][0], 0);
    EXPECT_EQ(values.values[1][0], 80);  // the other camera is untouched
}

TEST(CameraBoxes, LimitsAndMessages) {
    // 6 is the length of "-32768" and 4 the length of "-180", the longest values the two ranges
    // allow.
    const int limits[kCameraValueCount] = {6, 6, 6, 4, 4, 4, 6, 6, 6, 6};
    // The same grouping by box that CheckCameraBoxes uses for its messageControl.
    const int messages[kCameraValueCount] = {20000, 20000, 20000, 20001, 20001, 20001, 20002, 20002, 20002, 20002};
    for (int i = 0; i < kCameraValueCount; ++i) {
        EXPECT_EQ(CameraBoxLimit(i), limits[i]) << i;
        EXPECT_EQ(CameraRangeMessage(i), messages[i]) << i;
    }
}

}  // namespace
}  // namespace vk
