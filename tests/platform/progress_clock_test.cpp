// When the progress display draws: at most about 30 times a second.
#include <gtest/gtest.h>

#include "platform/progress.h"

namespace vk {
namespace {

TEST(ProgressDrawClock, DrawsFirstThenOncePerInterval) {
    ProgressDrawClock clock;
    clock.Start();
    EXPECT_TRUE(clock.Due(5000));
    EXPECT_FALSE(clock.Due(5000));
    EXPECT_FALSE(clock.Due(5032));
    EXPECT_TRUE(clock.Due(5033));
    EXPECT_FALSE(clock.Due(5040));
    // A new run draws its first report at once.
    clock.Start();
    EXPECT_TRUE(clock.Due(5041));
}

TEST(ProgressDrawClock, BoundariesAlwaysDrawAndRestartTheInterval) {
    ProgressDrawClock clock;
    clock.Start();
    EXPECT_TRUE(clock.Due(100));
    EXPECT_TRUE(clock.Due(101, true));
    EXPECT_FALSE(clock.Due(133));  // 32 ms after the boundary
    EXPECT_TRUE(clock.Due(134));
}

TEST(ProgressDrawClock, TheTickMayWrap) {
    ProgressDrawClock clock;
    clock.Start();
    EXPECT_TRUE(clock.Due(0xFFFFFFF0u));
    EXPECT_FALSE(clock.Due(0x00000010u));  // 32 ms later
    EXPECT_TRUE(clock.Due(0x00000011u));   // 33 ms later
}

// The menu art expansion reports 840 items, a livery export a few dozen;
// either way a second of reports draws about 30 times.
TEST(ProgressDrawClock, ManyItemsInASecondDrawAboutThirtyTimes) {
    for (int items : {2, 40, 840, 100000}) {
        ProgressDrawClock clock;
        clock.Start();
        int draws = 0;
        for (int i = 0; i < items; ++i)
            if (clock.Due(static_cast<unsigned>(1000LL * i / items))) ++draws;
        EXPECT_LE(draws, 31) << items;
        EXPECT_GE(draws, items < 15 ? items : 15) << items;  // yet it keeps moving
    }
}

}  // namespace
}  // namespace vk
