// The damage editor's top view of the car, as the program carries it: its
// size and values, and each part's region where that part is on a car seen
// from above with its nose up (the car's right on the picture's right).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/tool_editors.h"

namespace vk {
namespace {

std::vector<std::uint8_t> ReadPicture() {
    std::string here = __FILE__;
    std::string path = here.substr(0, here.rfind("tests/game/")) + "resources/pictures/damage_car.bin";
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Centre of a region in picture coordinates (x right, y down from the nose),
// as fractions of the width and height.
struct Centre {
    double x, y;
    int pixels;
};

Centre CentreOf(const std::vector<std::uint8_t>& picture, int region) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int row = 0; row < kDamagePictureHeight; ++row)
        for (int x = 0; x < kDamagePictureWidth; ++x) {
            // Rows lie bottom-up.
            if (picture[static_cast<std::size_t>(row) * kDamagePictureWidth + x] != kDamageFirstRegionValue + region)
                continue;
            sx += x;
            sy += kDamagePictureHeight - 1 - row;
            ++n;
        }
    if (n == 0) return {-1, -1, 0};
    return {sx / n / kDamagePictureWidth, sy / n / kDamagePictureHeight, n};
}

TEST(DamagePictureFile, SizeAndValues) {
    std::vector<std::uint8_t> picture = ReadPicture();
    ASSERT_EQ(picture.size(), kDamagePicturePixels);
    std::set<int> regions;
    int background = 0;
    for (std::uint8_t v : picture) {
        if (v == kDamageBackground) ++background;
        if (v >= kDamageFirstRegionValue && v < kDamageFirstRegionValue + kDamageRegionCount)
            regions.insert(v - kDamageFirstRegionValue);
    }
    EXPECT_EQ(regions.size(), static_cast<std::size_t>(kDamageRegionCount)) << "every part has its region";
    EXPECT_GT(background, 35280 / 4) << "the car stands on the background";
    // The corners are background.
    for (std::size_t at : {std::size_t{0}, std::size_t{kDamagePictureWidth - 1}, kDamagePicturePixels - 1})
        EXPECT_EQ(picture[at], kDamageBackground) << at;
}

TEST(DamagePictureFile, EachPartWhereItIsOnTheCar) {
    std::vector<std::uint8_t> picture = ReadPicture();
    ASSERT_EQ(picture.size(), kDamagePicturePixels);
    enum Side { Left, Middle, Right };
    struct Place {
        int region;
        Side side;
        double fromY, toY;  // where its centre lies, nose 0 to rear 1
    } places[] = {
        {0, Middle, 0.0, 0.15},   {1, Right, 0.0, 0.15},   {2, Left, 0.0, 0.15},    {3, Right, 0.0, 0.15},
        {4, Left, 0.0, 0.15},     {5, Right, 0.15, 0.35},  {6, Right, 0.15, 0.35},  {7, Left, 0.15, 0.35},
        {8, Left, 0.15, 0.35},    {9, Right, 0.35, 0.7},   {10, Left, 0.35, 0.7},   {11, Middle, 0.65, 0.9},
        {12, Right, 0.65, 0.85},  {13, Right, 0.65, 0.85}, {14, Left, 0.65, 0.85},  {15, Left, 0.65, 0.85},
        {16, Middle, 0.85, 1.0},  {17, Right, 0.85, 1.0},  {18, Left, 0.85, 1.0},   {19, Middle, 0.85, 1.0},
        {20, Right, 0.3, 0.45},   {21, Left, 0.3, 0.45},   {22, Middle, 0.15, 0.7},
    };
    for (const Place& p : places) {
        Centre c = CentreOf(picture, p.region);
        ASSERT_GT(c.pixels, 20) << "region " << p.region;
        EXPECT_GE(c.y, p.fromY) << "region " << p.region;
        EXPECT_LE(c.y, p.toY) << "region " << p.region;
        bool sideRight = p.side == Left ? c.x < 0.45 : p.side == Right ? c.x > 0.55 : c.x > 0.45 && c.x < 0.55;
        EXPECT_TRUE(sideRight) << "region " << p.region << " centre x " << c.x;
    }
    // Wheels outside the suspension, fences outside the wings.
    EXPECT_GT(CentreOf(picture, 6).x, CentreOf(picture, 5).x);
    EXPECT_LT(CentreOf(picture, 15).x, CentreOf(picture, 14).x);
    EXPECT_GT(CentreOf(picture, 3).x, CentreOf(picture, 1).x);
}

}  // namespace
}  // namespace vk
