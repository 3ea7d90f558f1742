// Player car power, opposition spread with the level names, and points.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "carset/carset.h"
#include "game/fake_game.h"
#include "game/language_files.h"
#include "game/misc_settings.h"
#include "platform/filehelpers.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using test::FakeGame;
using test::ScratchFolder;
namespace fs = std::filesystem;

// Checks how the settings record travels to and from the game: player car power and points in the
// executable, opposition spread in the saved state, level names in the language files. The
// fixture's language folder starts empty, so each test writes the language files it needs. Tests
// put raw bytes in, import or export, and compare fields or bytes. A changed saved state has to be
// sealed before it counts as usable.
std::vector<std::uint8_t> LanguageWithLevels(const std::string& levels) {
    std::vector<std::uint8_t> b = {0, 0, 0, 0};
    for (int i = 0; i < 262; ++i) {
        std::string t = i == 260 ? levels : "x";
        b.insert(b.end(), t.begin(), t.end());
        b.push_back(0);
    }
    return b;
}

class MiscSettingsTest : public ::testing::Test {
protected:
    static constexpr int kExe = 0;
    static constexpr int kSave = 1;
    ScratchFolder dir;
    FakeGame fake{dir, kExe, kSave};
    GameInstall game = RecogniseGame(fake.folder());
    MiscSettings misc{};
    // The language folder in capitals on disk, the templates name "LDATA".
    std::string ldata = fake.folder() + "/LDATA";
    const char* names[8] = {"english.str", "français.str", "italiano.str", "deutsch.str",
                            "español.str", "american_english.str", "Polski.str", "Português.str"};

    void SetUp() override {
        ResetMiscSettings(misc);
        fs::create_directories(ldata);
        fs::create_directories(dir.File("temp"));
        SetTempFolder(dir.File("temp"));
    }
    void TearDown() override { SetTempFolder(""); }
};

// The byte works the other way round from the field: 0xFF reads as 0 and the other bytes tried
// read as 1, while export writes 0xFF for 0 and 0x00 for 1. The imports here are driven through
// the first offset alone, but export has to write both.
TEST_F(MiscSettingsTest, PlayerCarPowerByte) {
    struct Case {
        std::uint8_t byte;
        int power;
    } cases[] = {{0xFF, 0}, {0x00, 1}, {0x01, 1}, {0xFE, 1}};
    for (const Case& c : cases) {
        fake.PutExe(kPlayerCarPowerOffset[kExe][0], {c.byte});
        // 7 is neither result, so an import that leaves the field alone is noticed.
        misc.playerCarPower = 7;
        ASSERT_EQ(ImportPlayerCarPower(misc, game), kNoMessage);
        EXPECT_EQ(misc.playerCarPower, c.power) << int(c.byte);
    }
    misc.playerCarPower = 1;
    ASSERT_EQ(ExportPlayerCarPower(misc, game), kNoMessage);
    EXPECT_EQ(fake.ExeBytes(kPlayerCarPowerOffset[kExe][0], 1)[0], 0x00);
    EXPECT_EQ(fake.ExeBytes(kPlayerCarPowerOffset[kExe][1], 1)[0], 0x00);
    misc.playerCarPower = 0;
    ASSERT_EQ(ExportPlayerCarPower(misc, game), kNoMessage);
    EXPECT_EQ(fake.ExeBytes(kPlayerCarPowerOffset[kExe][0], 1)[0], 0xFF);
    EXPECT_EQ(fake.ExeBytes(kPlayerCarPowerOffset[kExe][1], 1)[0], 0xFF);
}

TEST_F(MiscSettingsTest, PointsAreLimitedTo127) {
    // Each byte equals its position, so 21 in the last field shows one byte read per position. The
    // first three are replaced to try both sides of the limit: 200 is cut to 127, while 127 and
    // 126 stay.
    std::vector<std::uint8_t> points(22);
    for (int i = 0; i < 22; ++i) points[i] = static_cast<std::uint8_t>(i);
    points[0] = 200;
    points[1] = 127;
    points[2] = 126;
    fake.PutExe(kPointsOffset[kExe], points);
    ASSERT_EQ(ImportPoints(misc, game), kNoMessage);
    EXPECT_EQ(misc.points[0], 127);
    EXPECT_EQ(misc.points[1], 127);
    EXPECT_EQ(misc.points[2], 126);
    EXPECT_EQ(misc.points[21], 21);
    misc.points[21] = 99;
    ASSERT_EQ(ExportPoints(misc, game), kNoMessage);
    EXPECT_EQ(fake.ExeBytes(kPointsOffset[kExe] + 21, 1)[0], 99);
}

TEST_F(MiscSettingsTest, SpreadAndNamesFromTheGame) {
    // A stored 5 comes back as 2. Without SealSave the trailer would not fit the new byte and the
    // saved state would not be used.
    fake.PutSave(kOppositionSpreadOffset[kSave], {5});
    fake.SealSave();
    for (int i = 0; i < 8; ++i)
        if (i != 6) test::WriteAll(ldata + "/" + names[i], LanguageWithLevels("File " + std::to_string(i)));
    ImportOppositionSpread(misc, game);
    EXPECT_EQ(misc.oppositionSpread, 2);
    EXPECT_STREQ(misc.levelsText[0], "File 0");
    EXPECT_STREQ(misc.levelsText[1], "File 1");
    EXPECT_STREQ(misc.levelsText[7], "File 7");
    EXPECT_STREQ(misc.levelsText[6], "Poziomy z Velkora");  // the missing Polish file
}

TEST_F(MiscSettingsTest, WithoutUsableSaveStateTheSpreadIsOneAndNotWritten) {
    FakeGame::Resize(fake.save(), 1000);
    // Needed after the cut, because the fixture recognised the saved state while it was still
    // usable. The spread then starts at 0 so that the import's 1 is visible.
    game = RecogniseGame(fake.folder());
    ASSERT_LT(game.saveVersion, 0);
    misc.oppositionSpread = 0;
    ImportOppositionSpread(misc, game);
    EXPECT_EQ(misc.oppositionSpread, 1);
    auto before = test::ReadAll(fake.save());
    misc.oppositionSpread = 2;
    ExportOppositionSpread(misc, game);
    EXPECT_EQ(test::ReadAll(fake.save()), before);
}

TEST_F(MiscSettingsTest, ExportWritesSpreadRenewsTheTrailerAndReplacesTheNames) {
    for (int i = 0; i < 8; ++i) test::WriteAll(ldata + "/" + names[i], LanguageWithLevels("old"));
    // Apart from the spread only the German text is changed, so english.str receives the text that
    // ResetMiscSettings put in the record.
    misc.oppositionSpread = 2;
    char german[kLevelsTextCapacity];
    FormatLevelsText(german, 3, "1998");
    CopyField(misc.levelsText[3], german);
    ExportOppositionSpread(misc, game);
    EXPECT_EQ(fake.SaveBytes(kOppositionSpreadOffset[kSave], 1)[0], 2);
    EXPECT_EQ(RecogniseSaveFile(fake.folder()), kSave);
    EXPECT_EQ(test::ReadAll(ldata + "/deutsch.str"), LanguageWithLevels("Leistungsstufen von 1998"));
    EXPECT_EQ(test::ReadAll(ldata + "/english.str"), LanguageWithLevels("Velkora Levels"));
}

TEST_F(MiscSettingsTest, ReadMiscSettingsIsAllOrNothing) {
    fake.PutExe(kPlayerCarPowerOffset[kExe][0], {0xFF});
    fake.PutExe(kPointsOffset[kExe], {25, 18, 15});
    ASSERT_EQ(ReadMiscSettings(misc, game), kNoMessage);
    EXPECT_EQ(misc.playerCarPower, 0);
    EXPECT_EQ(misc.points[0], 25);
    EXPECT_EQ(misc.points[3], 0);

    // An executable that ends before the points: the record stays as it was.
    ResetMiscSettings(misc);
    fake.PutSave(kOppositionSpreadOffset[kSave], {0});
    fake.SealSave();
    // Leaves 10 of the 22 points. The player car power can still be read, so filling the record
    // step by step could leave it half changed, which the comparison below rules out.
    FakeGame::Resize(fake.exe(), kPointsOffset[kExe] + 10);
    MiscSettings before = misc;
    EXPECT_EQ(ReadMiscSettings(misc, game), MessageId(str::FailedToReadGameFiles));
    EXPECT_EQ(0, std::memcmp(&misc, &before, sizeof misc));
    // The write fails on the points, after the player car power went in.
    EXPECT_EQ(WriteMiscSettings(misc, game), MessageId(str::FailedToPatchGameFiles));
    EXPECT_EQ(test::FakeGame::Size(fake.exe()), kPointsOffset[kExe] + 10);
}

// The version is the index into offset tables such as kPointsOffset, so a negative one gives no
// place to read or patch. Here that is a failure, whereas the team tables treat it as nothing to
// do.
TEST_F(MiscSettingsTest, NegativeExeVersionFailsBothWays) {
    game.exeVersion = kExeUnsupported;
    EXPECT_EQ(ReadMiscSettings(misc, game), MessageId(str::FailedToReadGameFiles));
    EXPECT_EQ(WriteMiscSettings(misc, game), MessageId(str::FailedToPatchGameFiles));
}

TEST_F(MiscSettingsTest, WriteThenReadRoundTrip) {
    misc.playerCarPower = 0;
    // Gives 22 down to 1, all under the import's limit of 127; a higher value would not come back
    // the same.
    for (int i = 0; i < 22; ++i) misc.points[i] = static_cast<std::uint8_t>(23 - (i + 1));
    misc.oppositionSpread = 0;
    // The files must exist first, since a missing language file is passed over and its name would
    // read back as the default.
    for (int i = 0; i < 8; ++i) test::WriteAll(ldata + "/" + names[i], LanguageWithLevels("x"));
    for (int i = 0; i < 8; ++i) FormatLevelsText(misc.levelsText[i], i, "2001");
    ASSERT_EQ(WriteMiscSettings(misc, game), kNoMessage);
    MiscSettings read{};
    ResetMiscSettings(read);
    ASSERT_EQ(ReadMiscSettings(read, game), kNoMessage);
    EXPECT_EQ(0, std::memcmp(&read, &misc, sizeof misc));
}

}  // namespace
}  // namespace vk
