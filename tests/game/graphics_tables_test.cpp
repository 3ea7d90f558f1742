// Number positions, pit crew colours and pit box order of single pages.
#include <gtest/gtest.h>

#include <cstring>

#include "carset/carset.h"
#include "game/fake_game.h"
#include "game/graphics_tables.h"
#include "game/team_tables.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using test::FakeGame;
using test::LE32;
using test::ScratchFolder;

// Each test gets its own scratch folder with an executable of build index 1 and no saved state.
// The members are initialised in the order they are declared and each needs the one before: the
// fake game is written into the folder, and only then can RecogniseGame find it. Keep that order.
class GraphicsTablesTest : public ::testing::Test {
protected:
    static constexpr int kExe = 1;
    ScratchFolder dir;
    FakeGame fake{dir, kExe, -1};
    GameInstall game = RecogniseGame(fake.folder());
    std::unique_ptr<CarSet> carSet = AllocateCarSet();
    void SetUp() override { ResetCarSet(*carSet); }
};

TEST_F(GraphicsTablesTest, NumberPositionsAreLimited) {
    const int team = 4;
    // A team's destinations take 3 views * 2 values * 4 bytes = 24 bytes, and its sources 2 cars *
    // 3 views * 4 values * 4 bytes = 96. Team 4 thus starts 96 and 384 bytes into the two tables.
    std::int64_t dest = kNumberDestOffset[kExe] + 24 * team;
    std::int64_t source = kNumberSourceOffset[kExe] + 96 * team;
    fake.PutExe(dest, LE32(300));         // Left X: 256
    fake.PutExe(dest + 4, LE32(200));     // Left Y: 128
    fake.PutExe(dest + 8, LE32(-4));      // Front X: 0
    fake.PutExe(dest + 20, LE32(77));     // Right Y
    // Car 1 starts at value 12 and its third view 8 further on, so the width is value 22, at byte
    // 88 of the team's block. The same 129 is written as width and as height to show that the two
    // have different limits, 256 and 128.
    fake.PutExe(source + 4 * (12 + 4 * 2 + 2), LE32(129));  // car 1, Right, W: 129 stays (X range)
    fake.PutExe(source + 4 * (12 + 4 * 2 + 3), LE32(129));  // car 1, Right, H: 128
    ASSERT_EQ(ReadNumberPositions(*carSet, game, team), kNoMessage);
    const TeamRecord& t = carSet->teams[team];
    EXPECT_EQ(t.numberDest[0][0], 256);
    EXPECT_EQ(t.numberDest[0][1], 128);
    EXPECT_EQ(t.numberDest[1][0], 0);
    EXPECT_EQ(t.numberDest[2][1], 77);
    EXPECT_EQ(t.numberSource[1][2][2], 129);
    EXPECT_EQ(t.numberSource[1][2][3], 128);
    EXPECT_EQ(carSet->teams[3].numberDest[0][0], 0);  // other teams untouched
}

TEST_F(GraphicsTablesTest, NumberPositionsRoundTripAndShortFile) {
    TeamRecord& t = carSet->teams[10];
    for (int v = 0; v < 3; ++v) {
        t.numberDest[v][0] = static_cast<std::int16_t>(10 * v + 1);
        t.numberDest[v][1] = static_cast<std::int16_t>(10 * v + 2);
    }
    // Gives each source value a number that tells its place, such as 123 for car 1, view 2, value
    // 3, so a swapped index shows up after the round trip.
    for (int car = 0; car < 2; ++car)
        for (int v = 0; v < 3; ++v)
            for (int k = 0; k < 4; ++k) t.numberSource[car][v][k] = static_cast<std::int16_t>(car * 100 + v * 10 + k);
    ASSERT_EQ(WriteNumberPositions(*carSet, game, 10), kNoMessage);
    // 960 is 96 * 10, the start of team 10's block, and value 13 is the second one of car 1's
    // first view: 100 + 0 + 1 = 101.
    EXPECT_EQ(fake.ExeBytes(kNumberSourceOffset[kExe] + 960 + 4 * 13, 4), LE32(101));  // car 1, Left, Y
    // The whole record is compared after the read, so this also shows that its other fields stay
    // as they were.
    TeamRecord written = t;
    std::memset(t.numberDest, 0, sizeof t.numberDest);
    std::memset(t.numberSource, 0, sizeof t.numberSource);
    ASSERT_EQ(ReadNumberPositions(*carSet, game, 10), kNoMessage);
    EXPECT_EQ(0, std::memcmp(&t, &written, sizeof t));

    // Cut inside team 10's sources: the read changes no team.
    FakeGame::Resize(fake.exe(), kNumberSourceOffset[kExe] + 960 + 50);
    // With the sources cleared, values stored from the part of the block that is still there would
    // differ from the copy taken next.
    std::memset(t.numberSource, 0, sizeof t.numberSource);
    TeamRecord before = t;
    EXPECT_EQ(ReadNumberPositions(*carSet, game, 10), MessageId(str::FailedToReadGameFiles));
    EXPECT_EQ(0, std::memcmp(&t, &before, sizeof t));
    EXPECT_EQ(ReadNumberPositions(*carSet, game, 11), MessageId(str::FailedToReadGameFiles));
}

TEST_F(GraphicsTablesTest, PitCrewColoursOfOneTeam) {
    std::int64_t at = kExeTables[kExe].pitCrewColours + 16 * 3;
    // Zeros come back as 1 and 255 as 192. The 224 in byte 14 refers to byte 10 and has to be
    // resolved from the raw bytes: after byte 10 had been raised to 1, it would give 1 instead of
    // 0.
    fake.PutExe(at, {0, 255, 3, 4, 0, 6, 7, 8, 9, 10, 0, 1, 2, 3, 224, 5});
    ASSERT_EQ(ReadPitCrewColours(*carSet, game, 3), kNoMessage);
    // Byte 14 with its code takes byte 10's raw 0.
    const std::uint8_t expected[16] = {1, 192, 3, 4, 1, 6, 7, 8, 9, 10, 1, 1, 2, 3, 0, 5};
    EXPECT_EQ(0, std::memcmp(carSet->teams[3].pitCrewColours, expected, 16));
    EXPECT_EQ(carSet->teams[2].pitCrewColours[0], 3);  // the default of an untouched team
    ASSERT_EQ(WritePitCrewColours(*carSet, game, 2), kNoMessage);
    // Team 2's block lies 16 bytes before team 3's and receives the default colours, which the
    // read of team 3 left alone.
    EXPECT_EQ(fake.ExeBytes(at - 16, 4), (std::vector<std::uint8_t>{3, 14, 24, 48}));
}

TEST_F(GraphicsTablesTest, PitBoxOrder) {
    std::int64_t at = kExeTables[kExe].pitBoxes;
    // With 2 present twice and 1 absent, this is no complete order. The read still reports success
    // but gives each team its own index as position, which also replaces the 5 set below.
    fake.PutExe(at, {2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});  // a duplicate
    carSet->teams[0].pitBoxPosition = 5;
    ASSERT_EQ(ReadPitBoxOrder(*carSet, game), kNoMessage);
    for (int t = 0; t < 11; ++t) EXPECT_EQ(carSet->teams[t].pitBoxPosition, t);
    for (int t = 0; t < 11; ++t) carSet->teams[t].pitBoxPosition = static_cast<std::int16_t>((t + 3) % 11);
    ASSERT_EQ(WritePitBoxOrder(*carSet, game), kNoMessage);
    // The table is indexed by pit box and holds team numbers counted from 1. Team 8 has position
    // (8 + 3) % 11 = 0, so the first byte is 9, and team 0 at position 3 puts a 1 in the fourth.
    EXPECT_EQ(fake.ExeBytes(at, 11), (std::vector<std::uint8_t>{9, 10, 11, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Clears the positions just written from memory, so the ones checked next can only come from
    // the executable.
    ResetCarSet(*carSet);
    ASSERT_EQ(ReadPitBoxOrder(*carSet, game), kNoMessage);
    for (int t = 0; t < 11; ++t) EXPECT_EQ(carSet->teams[t].pitBoxPosition, (t + 3) % 11);
}

}  // namespace
}  // namespace vk
