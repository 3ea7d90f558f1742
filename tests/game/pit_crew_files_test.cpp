// The upgrade of the game's shared pit crew files: its pixel rules. The
// upgrade of a whole demo installation is checked with the Pit Crews page's
// templates in tests/pages/pit_crew_test.cpp.
#include <gtest/gtest.h>

#include "game/pit_crew_files.h"

namespace vk {
namespace {

TEST(PitCrewUpgrade, PixelRulesApplyInTheirOrder) {
    struct Case {
        int pixel, code, expected;
    };
    const Case cases[] = {
        {70, 246, 199},   // +1, then +128
        {79, 243, 79},    // at most 79
        {5, 243, 64},     // a grey into the ramp
        {5, 246, 192},    // into the ramp, then moved
        {5, 253, 208},
        {150, 252, 151},  {159, 252, 159}, {3, 252, 144},
        {64, 254, 176},   {79, 254, 191},
        {64, 247, 240},   {50, 247, 242},
        {160, 245, 224},  {140, 242, 132},
        {70, 0, 70},      {70, 255, 70},   {0, 243, 0}, {100, 246, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpgradePitCrewPixel(static_cast<std::uint8_t>(c.pixel), static_cast<std::uint8_t>(c.code)), c.expected)
            << c.pixel << " with " << c.code;
}

}  // namespace
}  // namespace vk
