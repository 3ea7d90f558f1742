// The previous game's team files in their five versions.
#include <gtest/gtest.h>

#include <cstring>

#include "carset/carset.h"
#include "game/game_folder.h"
#include "support/test_files.h"
#include "teamdata/previous_game_file.h"
#include "teamdata/team_data_files.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds the previous game's team files byte by byte in memory and checks what
// ReadPreviousGameTeamData makes of them. A test writes a header, lays the team block with
// PutBlock where that version looks for it, and ends with Seal, since the checksum covers every
// byte before it. The file is read into a freshly reset car set, so a field the file did not
// supply still shows its reset value. ExpectBlockValues holds the answers to PutBlock's formulas,
// so the two must be changed together.
void Put(Bytes& b, std::size_t at, const Bytes& v) {
    if (b.size() < at + v.size()) b.resize(at + v.size());
    std::memcpy(b.data() + at, v.data(), v.size());
}
// Fills the whole field: longer text is cut at width, shorter text is padded with zeros, so
// nothing of an earlier name stays behind. Text of exactly width bytes gets no terminator.
void PutText(Bytes& b, std::size_t at, const std::string& t, std::size_t width) {
    Bytes v(width, 0);
    std::memcpy(v.data(), t.data(), std::min(width, t.size()));
    Put(b, at, v);
}
Bytes W(int v) { return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF)}; }
Bytes L(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

// Appends the game's trailer: sum word, rotate word.
void Seal(Bytes& b) {
    // Both words come from one checksum taken before either is appended; a second call between the
    // two Puts would take in the sum word. A byte changed after sealing makes the file invalid.
    GameChecksum c = GameFileChecksum(b.data(), b.size());
    Put(b, b.size(), W(c.sum));
    Put(b, b.size(), W(c.rotation));
}

// A block of the 120-180 layout (or the 100 layout) at `block`: every team
// named "Old Team <t>" with engine "Old Eng <t>", powers 700 + t and 690 + t,
// failure 40000 (read as 32767) for team 0, car numbers 2t + 1 and 2t + 2,
// driver names "Number <n>", raw race performance 15751 + 100n, raw
// qualifying 32767, ability 16384.
void PutBlock(Bytes& b, std::size_t block, bool version100) {
    for (int t = 0; t < 20; ++t) {
        PutText(b, block + 13 * t, "Old Team " + std::to_string(t), 13);
        PutText(b, block + 260 + 13 * t, "Old Eng " + std::to_string(t), 13);
        Put(b, block + 520 + 2 * t, W(700 + t));
        Put(b, block + 560 + 2 * t, W(690 + t));
        // Read as a signed word 40000 would be -25536, so the expected 32767 shows that the word
        // is read unsigned and then cut.
        Put(b, block + 600 + 2 * t, W(t == 0 ? 40000 : 1000 + t));
        if (version100) {
            // The 100 layout keeps car numbers as words; the later layout keeps them as single
            // bytes and adds a selection byte for each driver.
            Put(b, block + 800 + 2 * t, W(2 * t + 1));
            Put(b, block + 840 + 2 * t, W(2 * t + 2));
        } else {
            Put(b, block + 1060 + t, {static_cast<std::uint8_t>(2 * t + 1)});
            Put(b, block + 1080 + t, {static_cast<std::uint8_t>(2 * t + 2)});
            Put(b, block + 1140 + t, {static_cast<std::uint8_t>(t == 1 ? 1 : 0)});
            Put(b, block + 1160 + t, {static_cast<std::uint8_t>(t == 1 ? 7 : 0)});
        }
    }
    // The forty names of 24 bytes take 960 bytes, so the race values follow at 880 + 960 = 1840 or
    // 1180 + 960 = 2140.
    std::size_t names = block + (version100 ? 880 : 1180);
    std::size_t race = block + (version100 ? 1840 : 2140);
    // Driver data is stored by car number, not by team: number n is entry n - 1, and the reader
    // gets from a team to its drivers through the car numbers above.
    for (int n = 1; n <= 40; ++n) {
        PutText(b, names + 24 * (n - 1), "Number " + std::to_string(n), 24);
        Put(b, race + 2 * (n - 1), W(15751 + 100 * n));
        Put(b, race + 80 + 2 * (n - 1), W(32767));
        Put(b, race + 160 + 2 * (n - 1), W(16384));
    }
    // The last values end at 2380 (2080 in the 100 layout). The padding to 2420 matters because
    // version 170's flag and version 180's extension start right there.
    if (b.size() < block + 2420) b.resize(block + 2420);
}

// Header of versions 160 to 180, with the position p as a 32-bit value at 85. For 170 and 180 the
// block starts at p; for 160 the flag byte is at p and the block at p + 1. The other bytes are
// zero, which leaves version 180's extension and flag bytes off.
Bytes Morvane(int version, std::uint32_t p) {
    Bytes b(100, 0);
    PutText(b, 0, "MORVANE", 7);
    Put(b, 7, W(version));
    Put(b, 85, L(p));
    return b;
}

std::unique_ptr<CarSet> NewCarSet() {
    auto c = AllocateCarSet();
    ResetCarSet(*c);
    return c;
}

// Team 0's car number is left out, because the flag decides whether its 1 becomes 0; callers check
// it themselves.
void ExpectBlockValues(const TeamRecord* t, bool version100) {
    EXPECT_STREQ(t[0].teamName, "Old Team 0");
    EXPECT_STREQ(t[10].engineName, "Old Eng 10");
    EXPECT_EQ(t[3].racePower, 703);
    EXPECT_EQ(t[3].qualPower, 693);
    EXPECT_EQ(t[0].failureProbability, 32767);
    EXPECT_EQ(t[2].failureProbability, 1002);
    EXPECT_EQ(t[4].carNumber[0], 9);
    EXPECT_EQ(t[4].carNumber[1], 10);
    EXPECT_STREQ(t[4].driver[1].name, "Number 10");
    // (15751 + 1000 - 15751) x 97 / 100 = 970
    EXPECT_EQ(t[4].driver[1].racePerformance, 970);
    // Raw 32767 gives 17016 x 97 / 100 = 16505, and raw ability 16384 gives 1000 + 128 = 1128 for
    // both ranges.
    EXPECT_EQ(t[4].driver[1].qualPerformance, 16505);
    EXPECT_EQ(t[4].driver[1].qualAbilityRange, 1128);
    EXPECT_EQ(t[4].driver[1].raceAbilityRange, 1128);
    if (!version100) {
        EXPECT_EQ(t[1].driver[0].selected, 1);
        EXPECT_EQ(t[1].driver[1].selected, 7);  // the byte as it is
    } else {
        EXPECT_EQ(t[1].driver[1].selected, 0);
    }
}

TEST(OldConversions, PerformanceAndAbility) {
    struct Case {
        int in, perf, range;
    } cases[] = {{15751, 0, 1088}, {32767, 16505, 2128}, {20000, 4121, 128 + 1220}, {0, -15278, 128},
                 {-5, -15278, 128}, {16384, 614, 1128}, {1, -15277, 128}};
    // Performance is (value - 15751) x 97 / 100, cut toward zero: 1 gives -15277.5, so -15277.
    // Values below 0 count as 0. The range is value x 2000 / 32767 + 128, made even: 15751 gives
    // 961 + 128 = 1089, so 1088.
    for (const Case& c : cases) {
        EXPECT_EQ(OldPerformanceToNew(c.in), c.perf) << c.in;
        EXPECT_EQ(OldAbilityToRange(c.in), c.range) << c.in;
    }
    // 16 x 2000 / 32767 = 0 + 128; 17 gives 1 + 128 = 129, rounded down to even.
    EXPECT_EQ(OldAbilityToRange(17), 128);
    EXPECT_EQ(OldAbilityToRange(33), 130);
}

TEST(PreviousGameFile, Version180WithoutExtension) {
    Bytes b = Morvane(180, 200);
    PutBlock(b, 200, false);
    Seal(b);
    auto c = NewCarSet();
    ASSERT_TRUE(ReadPreviousGameTeamData(b.data(), b.size(), c->teams));
    ExpectBlockValues(c->teams, false);
    EXPECT_EQ(c->teams[0].carNumber[0], 1);  // flag not set
}

TEST(PreviousGameFile, Version180ExtensionAndFlag) {
    Bytes b = Morvane(180, 200);
    b[9] = 4;                 // extension present
    b[89] = 1;                // flag, with the word at Q + 316
    Put(b, 90, L(120));
    Put(b, 120 + 316, W(1));  // lies in the header area before the block
    PutBlock(b, 200, false);
    // The extension holds names only, in the block's order: team names, engine names at 260,
    // driver names at 520. Numbers still come from the block.
    std::size_t ext = 200 + 2420;
    PutText(b, ext, "New Team 0", 13);
    PutText(b, ext + 260 + 13 * 2, "New Eng 2", 13);
    PutText(b, ext + 520 + 24 * 0, "New Number 1", 24);
    Seal(b);
    auto c = NewCarSet();
    ASSERT_TRUE(ReadPreviousGameTeamData(b.data(), b.size(), c->teams));
    EXPECT_STREQ(c->teams[0].teamName, "New Team 0");
    EXPECT_STREQ(c->teams[2].engineName, "New Eng 2");
    EXPECT_STREQ(c->teams[1].teamName, "");  // the extension's empty name replaces it
    // Car number 1 becomes 0, but the values of number 1 were taken first.
    EXPECT_EQ(c->teams[0].carNumber[0], 0);
    EXPECT_STREQ(c->teams[0].driver[0].name, "New Number 1");
    // Raw 15851 of number 1 gives 100 x 97 / 100 = 97, so the driver was looked up as number 1
    // before the flag made it 0.
    EXPECT_EQ(c->teams[0].driver[0].racePerformance, 97);
}

TEST(PreviousGameFile, Version170FlagAfterTheBlock) {
    Bytes b = Morvane(170, 150);
    PutBlock(b, 150, false);
    // The flag is the first byte past the block, so it has to be written before Seal.
    Put(b, 150 + 2420, {1});
    Seal(b);
    auto c = NewCarSet();
    ASSERT_TRUE(ReadPreviousGameTeamData(b.data(), b.size(), c->teams));
    ExpectBlockValues(c->teams, false);
    EXPECT_EQ(c->teams[0].carNumber[0], 0);
}

TEST(PreviousGameFile, Version160BlockAfterItsFlagByte) {
    Bytes b = Morvane(160, 300);
    Put(b, 300, {0});
    PutBlock(b, 301, false);
    Seal(b);
    auto c = NewCarSet();
    ASSERT_TRUE(ReadPreviousGameTeamData(b.data(), b.size(), c->teams));
    ExpectBlockValues(c->teams, false);
    EXPECT_EQ(c->teams[0].carNumber[0], 1);
}

TEST(PreviousGameFile, Version120BothBlockPlaces) {
    for (int longForm = 0; longForm < 2; ++longForm) {
        // Byte 4 is the flag and byte 5 picks the place of the block: 650076 when it is 0, 835068
        // when it is 1.
        Bytes b = {'1', '2', '0', 0, 1, static_cast<std::uint8_t>(longForm)};  // flag set
        PutBlock(b, longForm ? 835068 : 650076, false);
        Seal(b);
        auto c = NewCarSet();
        ASSERT_TRUE(ReadPreviousGameTeamData(b.data(), b.size(), c->teams));
        ExpectBlockValues(c->teams, false);
        EXPECT_EQ(c->teams[0].carNumber[0], 0);
    }
}

TEST(PreviousGameFile, Version100) {
    // The flag byte has the opposite sense to version 120's: here a 1 leaves car number 1 alone.
    // The mixed case shows that the tag is matched without regard to case.
    Bytes b = {'S', 'e', 'T', 0, 1};  // flag not set (byte 4 is not 0)
    PutBlock(b, 650076, true);
    Seal(b);
    auto c = NewCarSet();
    ASSERT_TRUE(ReadPreviousGameTeamData(b.data(), b.size(), c->teams));
    ExpectBlockValues(c->teams, true);
    EXPECT_EQ(c->teams[0].carNumber[0], 1);
}

TEST(PreviousGameFile, RecognitionAndChecksum) {
    Bytes lower = Morvane(180, 200);
    PutText(lower, 0, "morvane", 7);
    PutBlock(lower, 200, false);
    Seal(lower);
    auto c = NewCarSet();
    EXPECT_EQ(PreviousGameFileVersion(lower.data(), lower.size()), 180);
    EXPECT_TRUE(ReadPreviousGameTeamData(lower.data(), lower.size(), c->teams));

    Bytes wrongVersion = Morvane(150, 200);
    PutBlock(wrongVersion, 200, false);
    Seal(wrongVersion);
    EXPECT_EQ(PreviousGameFileVersion(wrongVersion.data(), wrongVersion.size()), 0);
    EXPECT_FALSE(ReadPreviousGameTeamData(wrongVersion.data(), wrongVersion.size(), c->teams));

    // The flipped bit is in the trailer itself, so all the data is intact and the stored rotate
    // word alone disagrees. The target must keep its reset values.
    Bytes damaged = lower;
    damaged.back() ^= 1;
    auto d = NewCarSet();
    EXPECT_FALSE(ReadPreviousGameTeamData(damaged.data(), damaged.size(), d->teams));
    EXPECT_STREQ(d->teams[0].teamName, "Team Name");

    // The first entry has size 0, and its data pointer may be null.
    const Bytes tiny[] = {{}, {'s', 'e', 't'}, {'1', '2', '0', 'x', 0, 0, 0, 0}};
    for (const Bytes& t : tiny) EXPECT_FALSE(ReadPreviousGameTeamData(t.data(), t.size(), d->teams));
}

TEST(PreviousGameFile, DuplicateNumbersGoToTheFirstDriver) {
    Bytes b = Morvane(180, 200);
    PutBlock(b, 200, false);
    // Replaces team 5's number 11 with 3, which team 1's first driver already has. Values go to
    // the first match in team order, and number 11 is left without a driver.
    Put(b, 200 + 1060 + 5, {3});  // team 5's first driver also carries 3
    Seal(b);
    auto c = NewCarSet();
    ASSERT_TRUE(ReadPreviousGameTeamData(b.data(), b.size(), c->teams));
    EXPECT_STREQ(c->teams[1].driver[0].name, "Number 3");
    EXPECT_STREQ(c->teams[5].driver[0].name, "Drivers Name");  // keeps its previous values
    EXPECT_EQ(c->teams[5].driver[0].racePerformance, 16000);
}

TEST(PreviousGameFile, AShortFileKeepsWhatItCannotHold) {
    Bytes b = Morvane(180, 200);
    PutBlock(b, 200, false);
    // Ten bytes hold the race values of numbers 1 to 5. Number 9's value would start at byte 16,
    // past even the four trailer bytes, and the qualifying values are gone altogether. Sealing
    // after the cut keeps the checksum valid.
    b.resize(200 + 2140 + 10);  // ends inside the race performances
    Seal(b);
    auto c = NewCarSet();
    ASSERT_TRUE(ReadPreviousGameTeamData(b.data(), b.size(), c->teams));
    EXPECT_STREQ(c->teams[0].teamName, "Old Team 0");
    EXPECT_EQ(c->teams[0].driver[0].racePerformance, 97);   // number 1 is inside
    EXPECT_EQ(c->teams[4].driver[0].racePerformance, 16000);  // number 9 lies past the end
    EXPECT_EQ(c->teams[0].driver[0].qualPerformance, 16100);

    // A block position far beyond the end changes nothing but the header's.
    Bytes far = Morvane(170, 0xFFFFFFF0u);
    // The file is only 104 bytes long. In 32-bit arithmetic this position plus 26, team 2's name,
    // would wrap round to byte 10 and read the header as a name.
    Seal(far);
    auto d = NewCarSet();
    ASSERT_TRUE(ReadPreviousGameTeamData(far.data(), far.size(), d->teams));
    auto fresh = NewCarSet();
    // Compares the whole records, so a stray write to a field no other check names would show too.
    EXPECT_EQ(0, std::memcmp(d->teams, fresh->teams, sizeof(TeamRecord) * kTeamCount));
}

TEST(PreviousGameFile, LoadedThroughTheTeamDataLoader) {
    test::ScratchFolder dir;
    Bytes b = Morvane(170, 150);
    PutBlock(b, 150, false);
    Seal(b);
    test::WriteAll(dir.File("old.rv2"), b);
    auto c = NewCarSet();
    ASSERT_EQ(LoadTeamDataFile(*c, dir.File("old.rv2")), kNoMessage);
    ExpectBlockValues(c->teams, false);
    // The bad copy is the same file with one trailer bit flipped; it must give the same message as
    // a missing file and store nothing.
    b.back() ^= 1;
    test::WriteAll(dir.File("bad.RV2"), b);
    auto d = NewCarSet();
    EXPECT_EQ(LoadTeamDataFile(*d, dir.File("bad.RV2")), MessageId(str::CouldntLoadFile));
    EXPECT_STREQ(d->teams[0].teamName, "Team Name");
    EXPECT_EQ(LoadTeamDataFile(*d, dir.File("missing.rv2")), MessageId(str::CouldntLoadFile));
}

}  // namespace
}  // namespace vk
