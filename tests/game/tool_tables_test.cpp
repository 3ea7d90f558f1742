// The damage, driver aids and onboard camera tables, and RoundHalfAway.
#include <gtest/gtest.h>

#include <cstring>

#include "game/fake_game.h"
#include "game/tool_tables.h"
#include "game/rounding.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using test::FakeGame;
using test::LE16;
using test::ScratchFolder;

// Small value tests come first: the rounding, angle conversions, default tables and clamps that
// the executable tests rely on. The parameterised tests then plant little-endian words in a fake
// executable, read them into a settings struct, write a struct back and compare both the stored
// bytes and a second read. The build number, 0 or 1, picks the offsets throughout. A file cut
// short is tried last: it must fail with a message and change neither the struct nor the file.
TEST(RoundHalfAway, HalvesGoAwayFromZero) {
    struct Case {
        float x;
        int expected;
    } cases[] = {{0.0f, 0}, {0.4f, 0}, {0.5f, 1}, {1.5f, 2}, {2.49f, 2}, {-0.5f, -1}, {-1.5f, -2},
                 {-2.4f, -2}, {16383.5f, 16384}, {-32767.0f, -32767}, {1e12f, 2147483647}};
    for (const Case& c : cases) EXPECT_EQ(RoundHalfAway(c.x), c.expected) << c.x;
}

// A scale of 180 degrees to 32767 units, rounded half away from zero, fits the pairs below.
// Writing 90 gives 16383.5, stored as 16384; reading 91 gives 0.4999, so 0, while 92 gives 0.505,
// so 1.
TEST(CameraAngles, ConversionBothWays) {
    struct Case {
        int unit;
        int degrees;
    } reading[] = {{16384, 90}, {-32768, -180}, {32767, 180}, {0, 0}, {91, 0}, {92, 1}, {-92, -1}};
    // The two directions are not exact inverses. The word -32768 reads as -180, but -180 is
    // written as -32767, so reading and writing back can alter a stored word.
    for (const Case& c : reading) EXPECT_EQ(AngleFromUnit(c.unit), c.degrees) << c.unit;
    Case writing[] = {{16384, 90}, {-32767, -180}, {32767, 180}, {0, 0}, {182, 1}, {-16384, -90}};
    for (const Case& c : writing) EXPECT_EQ(UnitFromAngle(c.degrees), c.unit) << c.degrees;
    // Outside the editor's range the word still fits.
    EXPECT_EQ(UnitFromAngle(500), 32767);
}

TEST(CameraDefaults, BuildZeroPlacesTwoCamerasFurtherBack) {
    // The first index is the camera and the second its field, both counted from 0. The two builds
    // differ by 8 at field 2 of cameras 2 and 5: -464 against -456.
    CameraSettings v0 = DefaultCameraSettings(0), v1 = DefaultCameraSettings(1);
    EXPECT_EQ(v0.values[2][2], -464);
    EXPECT_EQ(v0.values[5][2], -464);
    EXPECT_EQ(v1.values[2][2], -456);
    EXPECT_EQ(v1.values[5][2], -456);
    EXPECT_EQ(v1.values[0][6], -32768);
    EXPECT_EQ(v1.values[8][9], 256);
}

TEST(DriverAids, DefaultsAndTheWayWordsAreShown) {
    AidsWords d = DefaultAidsWords();
    bool available[kAidCount];
    AidsAvailable(d.words[0], available);
    for (bool a : available) EXPECT_TRUE(a);
    // The word 50 is 32 + 16 + 2, which is why exactly three columns come out true. The array
    // lists columns in the grid's order, not by bit value.
    AidsAvailable(d.words[4], available);  // Ace: auto gears, throttle help, steering help
    const bool ace[kAidCount] = {false, true, false, false, false, false, true, true};
    for (int c = 0; c < kAidCount; ++c) EXPECT_EQ(available[c], ace[c]) << c;
    EXPECT_EQ(AidsWordFromAvailable(ace), 50);
    // The default words are sums of column values, so turning them into columns and back loses
    // nothing. Level 0 holds 831 = 512 + 256 + 32 + 16 + 8 + 4 + 2 + 1, the full grid.
    for (int l = 0; l < kAidsLevelCount; ++l) {
        AidsAvailable(d.words[l], available);
        EXPECT_EQ(AidsWordFromAvailable(available), d.words[l]);
    }
    // Bits the grid has no column for are taken off the higher ones first:
    // 64 is not 512 or 256, but reaches 32, 16, 8, 4, 2, 1 in turn.
    AidsAvailable(64, available);
    // Each value taken leaves enough for the next: 64 - 32 = 32, less 16 is 16, and so on down to
    // a remainder of 1. A plain bit test would set no column here.
    const bool sixtyFour[kAidCount] = {true, true, true, true, false, false, true, true};
    for (int c = 0; c < kAidCount; ++c) EXPECT_EQ(available[c], sixtyFour[c]) << c;
}

TEST(DamageSettings, ClampsOfTheEditor) {
    // The upper limit depends on the index: 65535 for a coefficient, 255 for a bounce and 32767
    // for a damage value. Negative input becomes 0.
    EXPECT_EQ(ClampDamageValue(0, 70000), 65535);
    EXPECT_EQ(ClampDamageValue(kWallBounce, 300), 255);
    EXPECT_EQ(ClampDamageValue(kCarDamage, 32768), 32767);
    EXPECT_EQ(ClampDamageValue(kCarBounce, -5), 0);
    EXPECT_EQ(DefaultDamageSettings().values[kWallDamage], 7424);
    EXPECT_EQ(DefaultDamageSettings().values[16], 256);
}

class ToolTablesTest : public ::testing::TestWithParam<int> {
protected:
    // Members are initialised in the order declared, and each needs the ones above it: the fake
    // game is built in the folder for this build, and then recognised there. Reordering them would
    // use members before they exist.
    ScratchFolder dir;
    int version = GetParam();
    FakeGame fake{dir, version, -1};
    GameInstall game = RecogniseGame(fake.folder());
};

TEST_P(ToolTablesTest, DamageWordsAtTheirPlaces) {
    std::int64_t base = kDamageBaseOffset[version];
    // Coefficient 5 does not follow a four-byte step. Coefficients 4, 20 and 21 lie at 16, 80 and
    // 84, four times their index, but 5 lies at 19 instead of 20.
    fake.PutExe(base + 19, LE16(1234));                          // coefficient 5
    fake.PutExe(base + 84, LE16(65535));                         // coefficient 21
    fake.PutExe(kCollisionOffset[version][0], LE16(40000));      // wall damage
    fake.PutExe(kCollisionOffset[version][1], LE16(300));        // wall bounce
    fake.PutExe(kCollisionOffset[version][3], LE16(7));          // car bounce
    DamageSettings v = DefaultDamageSettings();
    ASSERT_EQ(ReadDamageSettings(v, game), kNoMessage);
    EXPECT_EQ(v.values[5], 1234);
    EXPECT_EQ(v.values[21], 65535);
    EXPECT_EQ(v.values[0], 0);
    // Reading applies the editor's clamps too: the stored 40000 comes back as 32767 and the stored
    // 300 as 255.
    EXPECT_EQ(v.values[kWallDamage], 32767);
    EXPECT_EQ(v.values[kWallBounce], 255);
    EXPECT_EQ(v.values[kCarBounce], 7);

    DamageSettings d = DefaultDamageSettings();
    ASSERT_EQ(WriteDamageSettings(d, game), kNoMessage);
    EXPECT_EQ(fake.ExeBytes(base + 80, 2), LE16(4));   // coefficient 20
    EXPECT_EQ(fake.ExeBytes(base + 16, 2), LE16(66));  // coefficient 4
    EXPECT_EQ(fake.ExeBytes(kCollisionOffset[version][2], 2), LE16(8192));
    // Starting from zeros means the match with the defaults has to come from the bytes just
    // written.
    DamageSettings back{};
    ASSERT_EQ(ReadDamageSettings(back, game), kNoMessage);
    EXPECT_EQ(0, std::memcmp(&back, &d, sizeof d));
}

// Writing adds 64 to a word and reading takes it off again, so 50 is stored as 114 and 0 as 64.
// Words below 64 carry no bias and are read unchanged, which is why 50 and 0 also read as
// themselves.
TEST_P(ToolTablesTest, AidsWordsCarryTheirBias) {
    fake.PutExe(kAidsOffset[version], LE16(50));  // below 64: taken as it is
    AidsWords a = DefaultAidsWords();
    ASSERT_EQ(ReadDriverAids(a, game), kNoMessage);
    EXPECT_EQ(a.words[0], 50);
    EXPECT_EQ(a.words[1], 0);  // a zero word stays 0

    a.words[2] = 0;  // no aid at all is stored as 64
    ASSERT_EQ(WriteDriverAids(a, game), kNoMessage);
    EXPECT_EQ(fake.ExeBytes(kAidsOffset[version] + 4, 2), LE16(64));
    EXPECT_EQ(fake.ExeBytes(kAidsOffset[version], 2), LE16(114));
    AidsWords back{};
    ASSERT_EQ(ReadDriverAids(back, game), kNoMessage);
    EXPECT_EQ(0, std::memcmp(&back, &a, sizeof a));
}

TEST_P(ToolTablesTest, CamerasConvertTheirAngles) {
    // Ten two-byte words make up a camera, so field f of camera c, both from 0, lies at 2 * (10 *
    // c + f). Negative words are masked with 0xFFFF to give LE16 their unsigned 16-bit pattern.
    std::int64_t at = kCameraOffset[version];
    fake.PutExe(at + 2 * 3, LE16(16384));                 // camera 1 direction
    fake.PutExe(at + 2 * (10 + 4), LE16(-32768 & 0xFFFF));  // camera 2 pitch
    fake.PutExe(at + 2 * (80 + 9), LE16(-5 & 0xFFFF));     // camera 9 unknown 2
    CameraSettings c = DefaultCameraSettings(version);
    ASSERT_EQ(ReadCameraSettings(c, game), kNoMessage);
    EXPECT_EQ(c.values[0][3], 90);
    EXPECT_EQ(c.values[1][4], -180);
    // Field 9 is a plain signed word: -5 stays -5, where an angle field would have been scaled to
    // 0.
    EXPECT_EQ(c.values[8][9], -5);
    EXPECT_EQ(c.values[0][0], 0);

    CameraSettings d = DefaultCameraSettings(version);
    d.values[4][5] = 90;
    ASSERT_EQ(WriteCameraSettings(d, game), kNoMessage);
    EXPECT_EQ(fake.ExeBytes(at + 2 * 3, 2), LE16(-32767 & 0xFFFF));  // -180 degrees
    EXPECT_EQ(fake.ExeBytes(at + 2 * (40 + 5), 2), LE16(16384));
    // Field 6 is not converted either. Its default, -32768, reaches the file unchanged, while the
    // -180 in field 3 is scaled to -32767.
    EXPECT_EQ(fake.ExeBytes(at + 2 * 6, 2), LE16(-32768 & 0xFFFF));
    CameraSettings back{};
    ASSERT_EQ(ReadCameraSettings(back, game), kNoMessage);
    EXPECT_EQ(0, std::memcmp(&back, &d, sizeof d));
}

TEST_P(ToolTablesTest, ShortExecutableKeepsTheValues) {
    // Cut inside the last table of each kind.
    FakeGame::Resize(fake.exe(), kDamageBaseOffset[version] + 50);
    DamageSettings v = DefaultDamageSettings();
    EXPECT_EQ(ReadDamageSettings(v, game), MessageId(str::FailedToReadGameFiles));
    DamageSettings defaults = DefaultDamageSettings();
    // The cut at 50 leaves the first coefficients readable, yet none may reach the struct: a read
    // stores its values only when the whole table could be read.
    EXPECT_EQ(0, std::memcmp(&v, &defaults, sizeof v));
    auto before = test::ReadAll(fake.exe());
    EXPECT_EQ(WriteDamageSettings(v, game), MessageId(str::FailedToPatchGameFiles));
    // A failed write must not leave a half-patched executable, so the whole file is compared, not
    // just its size.
    EXPECT_EQ(test::ReadAll(fake.exe()), before);

    AidsWords a = DefaultAidsWords();
    EXPECT_EQ(ReadDriverAids(a, game), MessageId(str::FailedToReadGameFiles));
    EXPECT_EQ(a.words[0], 831);
    EXPECT_EQ(WriteDriverAids(a, game), MessageId(str::FailedToPatchGameFiles));
    CameraSettings c = DefaultCameraSettings(version);
    EXPECT_EQ(ReadCameraSettings(c, game), MessageId(str::FailedToReadGameFiles));
    EXPECT_EQ(c.values[0][2], 192);
    EXPECT_EQ(WriteCameraSettings(c, game), MessageId(str::FailedToPatchGameFiles));
    // Three refused writes later the file still has its cut length; writing past the end must not
    // extend it.
    EXPECT_EQ(test::FakeGame::Size(fake.exe()), kDamageBaseOffset[version] + 50);
}

// The parameter indexes the offset tables directly, so another build needs its offsets there
// before its number is added here.
INSTANTIATE_TEST_SUITE_P(BothBuilds, ToolTablesTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace vk
