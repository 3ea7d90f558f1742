// The shipped GamePalette and ColourCube: the entries the editor relies on.
#include <gtest/gtest.h>

#include <cstdlib>

#include "imaging/image.h"
#include "platform/embedded.h"

namespace vk {
namespace {

struct Rgb {
    int r, g, b;
};
Rgb Entry(int i) {
    const std::uint8_t* p = GamePalette() + 4 * i;
    return {p[2], p[1], p[0]};
}

TEST(GamePalette, TellingRows) {
    ASSERT_EQ(EmbeddedData("GamePalette").size, 1024u);
    struct Row {
        int index, r, g, b;
    };
    const Row rows[] = {{0, 63, 103, 103},  {1, 0, 0, 0},       {2, 16, 16, 16},
                        {39, 252, 252, 252}, {254, 159, 0, 160}, {255, 255, 255, 255}};
    for (const auto& row : rows) {
        Rgb e = Entry(row.index);
        EXPECT_EQ(e.r, row.r) << row.index;
        EXPECT_EQ(e.g, row.g) << row.index;
        EXPECT_EQ(e.b, row.b) << row.index;
    }
    for (int i = 0; i < 256; ++i) EXPECT_EQ(GamePalette()[4 * i + 3], 0) << i;
}

TEST(GamePalette, GreyRampRisesAndRampsStartAtMultiplesOfEight) {
    for (int i = 2; i <= 39; ++i) {
        Rgb e = Entry(i);
        EXPECT_EQ(e.r, e.g);
        EXPECT_EQ(e.g, e.b);
        if (i > 2) {
            EXPECT_GT(e.r, Entry(i - 1).r) << i;
        }
    }
    // Within every 8-entry group from 40 to 239 the shades grow lighter, so a
    // ramp chosen at any multiple of 8 runs in one direction per group.
    for (int first = 40; first < 240; first += 8)
        for (int i = first + 1; i < first + 8; ++i) {
            Rgb a = Entry(i - 1), b = Entry(i);
            EXPECT_GT(b.r + b.g + b.b, a.r + a.g + a.b) << i;
        }
    for (int i = 64; i <= 79; ++i) {  // yellow: red and green well above blue
        Rgb e = Entry(i);
        EXPECT_GT(e.r, e.b) << i;
        EXPECT_GT(e.g, e.b) << i;
    }
}

TEST(ColourCube, FixedEntriesAndNoWhite) {
    ASSERT_NE(ColourCube(), nullptr);
    ASSERT_EQ(EmbeddedData("ColourCube").size, 262144u);
    EXPECT_EQ(CubeIndex(0, 0, 0), 1);
    EXPECT_EQ(CubeIndex(255, 255, 255), 39);
    EXPECT_EQ(CubeIndex(63, 103, 103), 0);
    EXPECT_EQ(CubeIndex(60, 100, 100), 0);  // same cell
    const std::uint8_t* cube = ColourCube();
    for (int i = 0; i < 262144; ++i) ASSERT_NE(cube[i], 255) << i;
}

TEST(ColourCube, PaletteColoursMapToCloseEntries) {
    for (int i = 1; i < 255; ++i) {
        Rgb e = Entry(i);
        Rgb got = Entry(CubeIndex(static_cast<std::uint8_t>(e.r), static_cast<std::uint8_t>(e.g),
                                  static_cast<std::uint8_t>(e.b)));
        EXPECT_LE(std::abs(got.r - e.r) + std::abs(got.g - e.g) + std::abs(got.b - e.b), 24) << i;
    }
}

}  // namespace
}  // namespace vk
