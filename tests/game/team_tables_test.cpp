// The team data tables: encodings and clamps, reading and patching both
// files, and the all-or-nothing rule per file.
#include <gtest/gtest.h>

#include <cstring>

#include "carset/carset.h"
#include "game/fake_game.h"
#include "game/team_tables.h"
#include "platform/files.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using test::FakeGame;
using test::LE16;
using test::LE32;
using test::ScratchFolder;

// Checks how the team data tables are decoded, clamped and patched in the executable and the saved
// state. The encoding tests call the converters on single values or arrays. The fixture tests
// place raw bytes in a fake game, run ReadTeamTables or WriteTeamTables with a mask of tables, and
// compare team records or file bytes. A read takes the executable's tables first and lets a usable
// saved state override those it also holds. Both calls renew the save version in the GameInstall
// they are given.
std::unique_ptr<CarSet> NewCarSet() {
    auto carSet = AllocateCarSet();
    ResetCarSet(*carSet);
    return carSet;
}

// Gives exactly width bytes: the text, cut if too long, then zeros. A text that fills the width
// has no terminator, which is how the tests make names of a full 13 or 24 characters.
std::vector<std::uint8_t> Text(const char* text, std::size_t width) {
    std::vector<std::uint8_t> b(width, 0);
    std::memcpy(b.data(), text, std::min(width, std::strlen(text)));
    return b;
}

// The power is the word less 32817, held between 0 and 1598: 33587 gives 770, 32816 gives 0, and
// 34416 would be 1599 but gives 1598. Encoding adds 32817 again, so the stored words 0 and 32816
// do not survive a read and a write.
TEST(TeamTableEncodings, EnginePowerWord) {
    struct Case {
        std::uint16_t word;
        int power;
    } cases[] = {{0, 0}, {32816, 0}, {32817, 0}, {33587, 770}, {34415, 1598}, {34416, 1598}, {40000, 1598}, {65535, 1598}};
    for (const Case& c : cases) EXPECT_EQ(DecodeEnginePower(c.word), c.power) << c.word;
    EXPECT_EQ(EncodeEnginePower(770), 33587);
    EXPECT_EQ(EncodeEnginePower(0), 32817);
}

TEST(TeamTableEncodings, CarNumbersSelectedAndTyres) {
    EXPECT_EQ(DecodeCarNumber(150), 99);
    EXPECT_EQ(DecodeCarNumber(99), 99);
    EXPECT_EQ(DecodeCarNumber(98), 98);
    EXPECT_EQ(DecodeCarNumber(0), 0);
    // The low part is the driver's number counted from 1, team * 2 + driver + 1, and 128 is added
    // when selected. Team 10, second driver gives 10 * 2 + 1 + 1 = 22, then 150.
    EXPECT_EQ(EncodeSelected(0, 0, 0), 1);
    EXPECT_EQ(EncodeSelected(10, 1, 1), 22 + 128);
    // The whole 32-bit value has to match for type 1; one that differs only in its lowest digit
    // falls back to 0.
    EXPECT_EQ(DecodeTyreType(0x03370336), 1);
    EXPECT_EQ(DecodeTyreType(0x03350334), 0);
    EXPECT_EQ(DecodeTyreType(0x03370337), 0);
}

TEST(TeamTableEncodings, PitCrewColours) {
    // bytes 0-10 clamped; 11-15 carry their codes except byte 12 (224 is not its code).
    const std::uint8_t raw[16] = {0, 255, 191, 192, 0, 5, 6, 7, 8, 9, 200, 160, 224, 208, 224, 240};
    std::uint8_t out[16];
    DecodePitCrewColours(raw, out);
    const std::uint8_t expected[16] = {1, 192, 191, 192, 1, 5, 6, 7, 8, 9, 192, 1, 192, 1, 192, 1};
    EXPECT_EQ(0, std::memcmp(out, expected, 16));

    // The pit crew page takes the code bytes from the raw bytes 4 and 10.
    DecodePitCrewColoursRaw(raw, out);
    // Bytes 4 and 10 hold 0 and 200, both out of range, to tell the two decoders apart: the codes
    // resolve to 0 and 200 here, but to the clamped 1 and 192 above.
    const std::uint8_t expectedRaw[16] = {1, 192, 191, 192, 1, 5, 6, 7, 8, 9, 192, 0, 192, 0, 200, 0};
    EXPECT_EQ(0, std::memcmp(out, expectedRaw, 16));
}

TEST(TeamTableEncodings, PitBoxTable) {
    std::int16_t pos[11];
    // The table lists a team number, counted from 1, for each box, and decoding turns it round
    // into a box for each team. The 3 in box 0 puts team 2 there, and the 1 in box 1 puts team 0
    // in box 1.
    const std::uint8_t shifted[11] = {3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11};
    DecodePitBoxTable(shifted, pos);
    EXPECT_EQ(pos[2], 0);
    EXPECT_EQ(pos[0], 1);
    EXPECT_EQ(pos[1], 2);
    EXPECT_EQ(pos[3], 3);
    const std::uint8_t bad[][11] = {
        {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11},   // a 0
        {12, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11},  // a 12
        {3, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11},   // a repeat
    };
    // One bad entry discards the whole table and each team gets the box of its own index. pos
    // still holds the last result, so the fallback has to write every entry.
    for (const auto& table : bad) {
        DecodePitBoxTable(table, pos);
        for (int t = 0; t < 11; ++t) EXPECT_EQ(pos[t], t);
    }
}

// An executable and a saved state with known bytes in every table.
class TeamTablesTest : public ::testing::Test {
protected:
    static constexpr int kExe = 1;
    static constexpr int kSave = 0;
    ScratchFolder dir;
    FakeGame fake{dir, kExe, kSave};
    GameInstall game = RecogniseGame(fake.folder());
    const ExeTableOffsets& exe = kExeTables[kExe];
    const SaveTableOffsets& save = kSaveTables[kSave];
    std::unique_ptr<CarSet> carSet = NewCarSet();

    // Puts values at and beyond the limits into the tables, mostly for the first teams. Names
    // advance by 24 bytes per driver and 13 per team, with two drivers to a team. Performance and
    // ability range hold a qualifying word and then a race word for each driver.
    void FillExe() {
        // Driver 3 (team 1, second driver): name of exactly 24 characters.
        fake.PutExe(exe.driverNames + 24 * 3, Text("ABCDEFGHIJKLMNOPQRSTUVWX", 24));
        fake.PutExe(exe.driverNames, Text("Exe Driver", 24));
        fake.PutExe(exe.teamNames, Text("Exe Team", 13));
        fake.PutExe(exe.teamNames + 13 * 10, Text("Thirteen Char", 13));  // 13 characters
        fake.PutExe(exe.engineNames + 13, Text("Exe Engine", 13));
        fake.PutExe(exe.carNumbers, {7, 150});                    // team 0: 7 and 150
        fake.PutExe(exe.selectedDrivers, {128, 129});             // team 0: not, yes
        fake.PutExe(exe.qualPower, LE16(33587));                  // team 0: 770
        fake.PutExe(exe.qualPower + 2, LE16(40000));              // team 1: cap
        fake.PutExe(exe.racePower, LE16(32816));                  // team 0: 0
        fake.PutExe(exe.driverPerformance, LE16(40000));          // driver 0 qualifying: 32767
        fake.PutExe(exe.driverPerformance + 2, LE16(16000));      // driver 0 race
        // Ability range is signed, so 0xFFFE means -2. Performance and failure probability are
        // read as unsigned and cut to 32767, which is why 40000 does not turn negative.
        fake.PutExe(exe.abilityRange, LE16(0xFFFE));              // driver 0 qualifying: -2
        fake.PutExe(exe.abilityRange + 2, LE16(300));             // driver 0 race
        fake.PutExe(exe.failureProbability, LE16(50000));         // team 0: 32767
        fake.PutExe(exe.tyreTypes, {0x36, 0x03, 0x37, 0x03});     // team 0: type 1
        fake.PutExe(exe.pitCrewColours, {0, 255, 3, 4, 50, 6, 7, 8, 9, 10, 11, 160, 13, 14, 224, 15});
        fake.PutExe(exe.pitBoxes, {3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11});
    }
};

TEST_F(TeamTablesTest, ReadsEveryTableOfTheExecutable) {
    // Keeps the saved state from overriding what FillExe wrote. The fixture recognised it before
    // the cut, so kSaveMissing below shows that the read looked at the file again.
    FakeGame::Resize(fake.save(), 10);  // no usable saved state
    FillExe();
    ASSERT_EQ(ReadTeamTables(*carSet, game, kTablesAll), kNoMessage);
    EXPECT_EQ(game.saveVersion, kSaveMissing);
    const TeamRecord* t = carSet->teams;
    EXPECT_STREQ(t[0].driver[0].name, "Exe Driver");
    EXPECT_STREQ(t[1].driver[1].name, "ABCDEFGHIJKLMNOPQRSTUVW");  // 24th byte forced to 0
    EXPECT_STREQ(t[0].teamName, "Exe Team");
    EXPECT_STREQ(t[10].teamName, "Thirteen Cha");  // loses its last character
    EXPECT_STREQ(t[1].engineName, "Exe Engine");
    EXPECT_EQ(t[0].carNumber[0], 7);
    EXPECT_EQ(t[0].carNumber[1], 99);
    EXPECT_EQ(t[0].driver[0].selected, 0);
    EXPECT_EQ(t[0].driver[1].selected, 1);
    EXPECT_EQ(t[0].qualPower, 770);
    EXPECT_EQ(t[1].qualPower, 1598);
    EXPECT_EQ(t[0].racePower, 0);
    EXPECT_EQ(t[0].driver[0].qualPerformance, 32767);
    EXPECT_EQ(t[0].driver[0].racePerformance, 16000);
    EXPECT_EQ(t[0].driver[0].qualAbilityRange, -2);
    EXPECT_EQ(t[0].driver[0].raceAbilityRange, 300);
    EXPECT_EQ(t[0].failureProbability, 32767);
    EXPECT_EQ(t[0].tyreType, 1);
    EXPECT_EQ(t[1].tyreType, 0);  // zero bytes are not the code of type 1
    const std::uint8_t colours[16] = {1, 192, 3, 4, 50, 6, 7, 8, 9, 10, 11, 50, 13, 14, 11, 15};
    EXPECT_EQ(0, std::memcmp(t[0].pitCrewColours, colours, 16));
    EXPECT_EQ(t[2].pitBoxPosition, 0);
    EXPECT_EQ(t[0].pitBoxPosition, 1);
}

TEST_F(TeamTablesTest, MaskSelectsTheTables) {
    FillExe();
    FakeGame::Resize(fake.save(), 10);  // the executable's values only
    ASSERT_EQ(ReadTeamTables(*carSet, game, kTableCarNumbers | kTableTyreTypes), kNoMessage);
    EXPECT_EQ(carSet->teams[0].carNumber[0], 7);
    EXPECT_EQ(carSet->teams[0].tyreType, 1);
    EXPECT_STREQ(carSet->teams[0].teamName, "Team Name");
    EXPECT_EQ(carSet->teams[0].qualPower, 770);
    EXPECT_EQ(carSet->teams[1].qualPower, 770);  // the default, not the table's cap
}

TEST_F(TeamTablesTest, MaskZeroChangesNothingButRefreshesTheSaveVersion) {
    FillExe();
    // A value that no recognition in these tests gives, so finding kSave afterwards proves the
    // refresh.
    game.saveVersion = -55;
    auto before = NewCarSet();
    ASSERT_EQ(ReadTeamTables(*carSet, game, 0), kNoMessage);
    EXPECT_EQ(game.saveVersion, kSave);
    EXPECT_EQ(0, std::memcmp(carSet->teams, before->teams, sizeof(TeamRecord) * kTeamCount));
}

TEST_F(TeamTablesTest, SavedStateOverridesItsTables) {
    FillExe();
    fake.PutSave(save.teamNames + 13, Text("Save Team", 13));
    fake.PutSave(save.carNumbers, {42});
    fake.PutSave(save.selectedDrivers, {200});
    // Four bytes per team, so this is team 1. Team 0 keeps zero bytes here and therefore reads as
    // type 0, although the executable says type 1: a saved table replaces the executable's as a
    // whole, not just where it has data.
    fake.PutSave(save.tyreTypes + 4, {0x36, 0x03, 0x37, 0x03});
    fake.PutSave(save.driverNames + 24, Text("Save Driver", 24));
    fake.SealSave();
    ASSERT_EQ(ReadTeamTables(*carSet, game, kTablesAll), kNoMessage);
    const TeamRecord* t = carSet->teams;
    EXPECT_STREQ(t[1].teamName, "Save Team");
    EXPECT_STREQ(t[0].teamName, "");  // the saved state's zero bytes
    EXPECT_EQ(t[0].carNumber[0], 42);
    EXPECT_EQ(t[0].driver[0].selected, 1);
    EXPECT_EQ(t[1].tyreType, 1);
    EXPECT_EQ(t[0].tyreType, 0);
    EXPECT_STREQ(t[0].driver[1].name, "Save Driver");
    EXPECT_EQ(t[0].qualPower, 770);  // the executable's, the save has no power table
}

TEST_F(TeamTablesTest, AnExecutableThatEndsEarlyChangesNoTeam) {
    FillExe();
    // Recognised, then cut short inside the engine names table.
    FakeGame::Resize(fake.exe(), exe.engineNames + 20);
    auto before = NewCarSet();
    EXPECT_EQ(ReadTeamTables(*carSet, game, kTablesAll), MessageId(str::FailedToReadGameFiles));
    EXPECT_EQ(0, std::memcmp(carSet->teams, before->teams, sizeof(TeamRecord) * kTeamCount));
    // Without the tables past the cut (engine names, pit boxes) the same file reads.
    EXPECT_EQ(ReadTeamTables(*carSet, game, kTablesAll & ~kTableEngineNames & ~kTablePitBoxPositions), kNoMessage);
    EXPECT_STREQ(carSet->teams[0].teamName, "");  // from the saved state
    EXPECT_EQ(carSet->teams[0].qualPower, 770);
}

TEST_F(TeamTablesTest, MissingExecutableFailsWithoutChange) {
    // game still carries the version found earlier, so the calls try to open the executable and
    // fail. In the next test no version is known, nothing is opened for patching, and both calls
    // succeed.
    std::remove(fake.exe().c_str());
    EXPECT_EQ(ReadTeamTables(*carSet, game, kTablesAll), MessageId(str::FailedToReadGameFiles));
    EXPECT_EQ(WriteTeamTables(*carSet, game, kTablesAll), MessageId(str::FailedToPatchGameFiles));
}

TEST_F(TeamTablesTest, NegativeVersionsReadNothingAndSucceed) {
    GameInstall none;
    none.folder = dir.File("nothing");
    EXPECT_EQ(ReadTeamTables(*carSet, none, kTablesAll), kNoMessage);
    EXPECT_EQ(WriteTeamTables(*carSet, none, kTablesAll), kNoMessage);
}

TEST_F(TeamTablesTest, WritesTheKnownBytes) {
    TeamRecord* t = carSet->teams;
    CopyField(t[0].teamName, "Alpha");
    CopyField(t[0].driver[1].name, "Second Of Alpha");
    t[0].qualPower = 770;
    t[0].racePower = 0;
    t[0].tyreType = 1;
    t[0].driver[1].selected = 1;
    t[0].carNumber[0] = 300;  // only the low byte goes out
    t[0].failureProbability = 1234;
    t[0].driver[0].qualAbilityRange = -2;
    // Patching has to clear the read-only attribute of both files, and it stays cleared
    // afterwards.
    ASSERT_TRUE(SetReadOnly(fake.exe()));
    ASSERT_TRUE(SetReadOnly(fake.save()));
    ASSERT_EQ(WriteTeamTables(*carSet, game, kTablesAll), kNoMessage);
    EXPECT_FALSE(IsReadOnly(fake.exe()));
    EXPECT_FALSE(IsReadOnly(fake.save()));

    // The 13 bytes as held: what followed the terminator of "Team Name" goes too.
    const std::vector<std::uint8_t> alpha = {'A', 'l', 'p', 'h', 'a', 0, 'a', 'm', 'e', 0, 0, 0, 0};
    EXPECT_EQ(fake.ExeBytes(exe.teamNames, 13), alpha);
    EXPECT_EQ(fake.ExeBytes(exe.qualPower, 2), (std::vector<std::uint8_t>{0x33, 0x83}));  // 33587
    EXPECT_EQ(fake.ExeBytes(exe.racePower, 2), LE16(32817));
    EXPECT_EQ(fake.ExeBytes(exe.tyreTypes, 8), (std::vector<std::uint8_t>{0x36, 0x03, 0x37, 0x03, 0x34, 0x03, 0x35, 0x03}));
    EXPECT_EQ(fake.ExeBytes(exe.selectedDrivers, 3), (std::vector<std::uint8_t>{1, 2 + 128, 3}));
    EXPECT_EQ(fake.ExeBytes(exe.carNumbers, 2), (std::vector<std::uint8_t>{300 & 0xFF, 2}));
    EXPECT_EQ(fake.ExeBytes(exe.failureProbability, 2), LE16(1234));
    // -2 goes out as FE FF, low byte first. The 192 after it, like the performance, pit box and
    // colour values below, comes from ResetCarSet, so a changed default has to be changed here as
    // well.
    EXPECT_EQ(fake.ExeBytes(exe.abilityRange, 4), (std::vector<std::uint8_t>{0xFE, 0xFF, 192, 0}));
    EXPECT_EQ(fake.ExeBytes(exe.driverPerformance, 4), (std::vector<std::uint8_t>{0xE4, 0x3E, 0x80, 0x3E}));  // 16100, 16000
    EXPECT_EQ(fake.ExeBytes(exe.pitBoxes, 11), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(fake.ExeBytes(exe.pitCrewColours, 5), (std::vector<std::uint8_t>{3, 14, 24, 48, 1}));
    EXPECT_EQ(fake.ExeBytes(exe.driverNames + 24, 24), Text("Second Of Alpha", 24));

    EXPECT_EQ(fake.SaveBytes(save.teamNames, 13), alpha);
    EXPECT_EQ(fake.SaveBytes(save.selectedDrivers, 2), (std::vector<std::uint8_t>{1, 130}));
    EXPECT_EQ(fake.SaveBytes(save.tyreTypes, 4), (std::vector<std::uint8_t>{0x36, 0x03, 0x37, 0x03}));
    EXPECT_EQ(RecogniseSaveFile(fake.folder()), kSave);  // trailer renewed
}

TEST_F(TeamTablesTest, WriteThenReadGivesTheSameValues) {
    TeamRecord* t = carSet->teams;
    // The values must lie inside what the decoders accept, or they would come back altered: powers
    // run from 0 to 1000 and from 1598 down to 1588, and 10 - i gives each box to exactly one
    // team. A repeated box would make the whole table fall back to the default order.
    for (int i = 0; i < kTeamCount; ++i) {
        t[i].qualPower = static_cast<std::int16_t>(100 * i);
        t[i].racePower = static_cast<std::int16_t>(1598 - i);
        t[i].tyreType = static_cast<std::int16_t>(i % 2);
        t[i].pitBoxPosition = static_cast<std::int16_t>(10 - i);
        t[i].driver[1].selected = 1;
        t[i].driver[0].raceAbilityRange = static_cast<std::int16_t>(-100 * i);
        std::snprintf(t[i].teamName, sizeof t[i].teamName, "Team %d", i);
    }
    auto written = NewCarSet();
    std::memcpy(written->teams, carSet->teams, sizeof(TeamRecord) * kTeamCount);
    ASSERT_EQ(WriteTeamTables(*carSet, game, kTablesAll), kNoMessage);
    // Puts the defaults back, so that equality below can only come from the files.
    ResetCarSet(*carSet);
    ASSERT_EQ(ReadTeamTables(*carSet, game, kTablesAll), kNoMessage);
    EXPECT_EQ(0, std::memcmp(carSet->teams, written->teams, sizeof(TeamRecord) * kTeamCount));
}

TEST_F(TeamTablesTest, WriteWithoutUsableSaveStatePatchesOnlyTheExecutable) {
    // Changes a byte without SealSave. The write then skips the saved state but still reports
    // success.
    fake.PutSave(5, {1});  // trailer now wrong
    auto saveBefore = test::ReadAll(fake.save());
    CopyField(carSet->teams[0].teamName, "Only Exe Tea");
    ASSERT_EQ(WriteTeamTables(*carSet, game, kTablesAll), kNoMessage);
    EXPECT_EQ(game.saveVersion, kSaveChecksumWrong);
    EXPECT_EQ(test::ReadAll(fake.save()), saveBefore);
    EXPECT_EQ(fake.ExeBytes(exe.teamNames, 13), Text("Only Exe Tea", 13));
}

TEST_F(TeamTablesTest, ATooShortExecutableIsNotPatchedAtAll) {
    // Cuts the file inside the fifth driver name. The size has to be checked before the first byte
    // is written, because even tables that fit must stay as they were.
    FakeGame::Resize(fake.exe(), exe.driverNames + 100);
    auto before = test::ReadAll(fake.exe());
    EXPECT_EQ(WriteTeamTables(*carSet, game, kTablesAll), MessageId(str::FailedToPatchGameFiles));
    EXPECT_EQ(test::ReadAll(fake.exe()), before);
}

TEST_F(TeamTablesTest, PitBoxPositionsOutsideThePitLaneAreLeftOut) {
    // The old table runs backwards, so an unwritten box is easy to see. Teams 0 and 1 get no box,
    // which leaves 11 and 10 in the first two, while team 2 writes 3 into box 2. The 0xAA just
    // past the table would be overwritten if position 11 were taken as an index.
    fake.PutExe(exe.pitBoxes, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
    fake.PutExe(exe.pitBoxes + 11, {0xAA});
    carSet->teams[0].pitBoxPosition = 11;
    carSet->teams[1].pitBoxPosition = -1;
    ASSERT_EQ(WriteTeamTables(*carSet, game, kTablePitBoxPositions), kNoMessage);
    EXPECT_EQ(fake.ExeBytes(exe.pitBoxes, 12), (std::vector<std::uint8_t>{11, 10, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0xAA}));
}

}  // namespace
}  // namespace vk
