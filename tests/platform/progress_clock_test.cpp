// When the progress display draws: at most about 30 times a second.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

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

// The end of a group is drawn at once only when the group lasted an
// interval: an export's many quick groups (a JAM's three images each) wait
// for the next regular draw, the save's eleven items end drawn.
TEST(ProgressDrawClock, OnlyAGroupThatLastedEndsAtOnce) {
    struct Case {
        const char* what;
        std::vector<std::pair<unsigned, int>> items;  // (time, item) of a group of 3
        bool endsAtOnce;
    };
    const Case cases[] = {
        {"three items within a few ms", {{1000, 1}, {1002, 2}, {1004, 3}}, false},
        {"three items over 40 ms", {{1000, 1}, {1020, 2}, {1040, 3}}, true},
        {"exactly one interval", {{1000, 1}, {1033, 3}}, true},
        {"a group reported only by its end", {{1000, 3}}, false},
        {"two groups each reported only by its end", {{1000, 3}, {1100, 3}}, false},
        {"the tick wraps inside the group", {{0xFFFFFFF0u, 1}, {0x00000020u, 3}}, true},
    };
    for (const Case& c : cases) {
        ProgressDrawClock clock;
        clock.Start();
        bool ends = false;
        for (const auto& item : c.items) ends = clock.EndsWatchedGroup(item.first, item.second, 3);
        EXPECT_EQ(ends, c.endsAtOnce) << c.what;
    }
    // A new group starts its own time: the first group's length is not carried.
    ProgressDrawClock clock;
    EXPECT_TRUE(clock.EndsWatchedGroup(100, 1, 2) == false && clock.EndsWatchedGroup(200, 2, 2));
    EXPECT_FALSE(clock.EndsWatchedGroup(201, 1, 2) || clock.EndsWatchedGroup(203, 2, 2));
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
