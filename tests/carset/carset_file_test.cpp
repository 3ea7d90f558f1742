// The car set file container: exact bytes of a saved default set, the
// checksum, Open of versions 100 and 110 with their upgrades, the messages
// of rejected files, and Save through the temporary file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "carset/carset_file.h"
#include "carset_bytes.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/progress.h"
#include "support/test_files.h"

namespace vk {
namespace {

using test::Bytes;
using test::ReadAll;
using test::ScratchFolder;
using test::WriteAll;

// Checks the car set reader and writer against files that the helpers of carset_bytes.h build byte
// by byte, so that an error shared by SaveCarSet and OpenCarSet cannot hide itself. Each fixture
// test starts with its own scratch folder, which is also the temporary folder of the program, and
// with a freshly reset car set. Tests of reading build bytes, append the trailer last, write the
// file, open it and look at the fields; tests of saving compare the file with the expected bytes
// or open it again in a second car set. The temporary folder and the progress sink outlive a test
// body, so a test that changes either puts it back.
class CarSetFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTempFolder(folder.path());
        cs = AllocateCarSet();
        ResetCarSet(*cs);
    }
    ScratchFolder folder;
    std::unique_ptr<CarSet> cs;
};

// A snapshot of everything Open may change, to prove a failed Open changed nothing.
std::vector<std::uint8_t> DocumentBytes(const CarSet& c) {
    std::vector<std::uint8_t> v;
    auto add = [&](const void* p, std::size_t n) {
        const std::uint8_t* b = static_cast<const std::uint8_t*>(p);
        v.insert(v.end(), b, b + n);
    };
    add(c.teams, sizeof c.teams);
    add(c.tyres, sizeof c.tyres);
    add(c.pitBoxes, sizeof c.pitBoxes);
    add(c.helmetPresent, sizeof c.helmetPresent);
    add(&c.misc, sizeof c.misc);
    add(&c.info, sizeof c.info);
    add(&c.fileVersion, sizeof c.fileVersion);
    add(c.fileName, sizeof c.fileName);
    add(&c.changed, sizeof c.changed);
    // The store is reached through a pointer, so its size has to come from the constant; sizeof
    // would measure the pointer.
    add(c.helmetStore.get(), kHelmetStoreSize);
    return v;
}

// The sum is 97 + 98 + 99 = 294. The rotation turns left by 3 bits before each addition: 97, then
// 97 * 8 + 98 = 874, then 874 * 8 + 99 = 7091. The values stay too small for a bit to wrap round
// from the top.
TEST(CarSetChecksum, ByteStepOfAbc) {
    ChecksumPair pair;
    for (char c : std::string("abc")) pair.Add(static_cast<std::uint8_t>(c));
    EXPECT_EQ(pair.sum, 294);
    EXPECT_EQ(pair.rotation, 7091);
}

// Equality holds only if the defaults set by ResetCarSet and the layout written by SaveCarSet both
// agree with the helper, down to the unused header bytes and the checksum.
TEST_F(CarSetFileTest, DefaultSetIsHeaderTeamDataAndTrailer) {
    const std::string path = folder.File("DEFAULT.RV3");
    ASSERT_EQ(SaveCarSet(*cs, path), kNoMessage);
    Bytes expected = test::CarSetFileBytes(110, 3);
    EXPECT_EQ(ReadAll(path), expected.b);
}

TEST_F(CarSetFileTest, ChecksumCoversOnlyTheEdgesOfALargeFile) {
    // Beyond 32,768 + 8 bytes the middle of a file lies outside both passes.
    const std::string text(70000, 'x');
    // The file has 200 + 1155 + 5 + 70000 + 8 = 71368 bytes, of which 71360 come before the
    // trailer. The passes cover bytes 38592 to 71359 and then 0 to 32767, which leaves 32768 to
    // 38591 unchecked.
    Bytes file = test::CarSetFileBytes(110, 3, {}, &text);
    const std::string path = folder.File("BIG.RV3");
    std::vector<std::uint8_t> middle = file.b;
    // Byte 35684 lies in the unchecked gap, so the file still opens although it is damaged.
    middle[file.size() / 2] ^= 0xFF;
    WriteAll(path, middle);
    EXPECT_EQ(OpenCarSet(*cs, path), kNoMessage);
    std::vector<std::uint8_t> head = file.b;
    // This is the last byte of the leading range. Inverting a byte changes it by an odd amount, so
    // the sum cannot come out the same.
    head[32767] ^= 0xFF;
    WriteAll(path, head);
    EXPECT_EQ(OpenCarSet(*cs, path), MessageId(1052));
    std::vector<std::uint8_t> tail = file.b;
    // Taking off the 8 trailer bytes and 32768 more gives 71368 - 8 - 32768 = 38592, the first
    // byte of the trailing range. Together with the leading byte above it pins both edges exactly.
    tail[file.size() - 9 - 32767] ^= 0xFF;
    WriteAll(path, tail);
    EXPECT_EQ(OpenCarSet(*cs, path), MessageId(1052));
}

TEST_F(CarSetFileTest, SaveWithoutImagesOpensNoProgress) {
    struct Recorder : ProgressSink {
        int opened = 0;
        bool Open(int) override { ++opened; return true; }
        void SetFile(const std::string&) override {}
        void SetAction(const std::string&) override {}
        void SetItem(int, int) override {}
        void Step(int) override {}
        void Close() override {}
    } recorder;
    InstallProgressSink(&recorder);
    EXPECT_EQ(SaveCarSet(*cs, folder.File("A.RV3")), kNoMessage);
    // The recorder is a local object, so it is taken out before it goes out of scope. The check
    // above is an EXPECT, which does not leave the function, so this line is reached even when the
    // save fails.
    InstallProgressSink(nullptr);
    EXPECT_EQ(recorder.opened, 0);
}

// The values sit at the edges of their storage: negative and near-limit 16-bit numbers, a byte
// above 127, long names, and the last entry of several arrays. A wrong width, sign or element
// count in either direction therefore shows up.
TEST_F(CarSetFileTest, TeamDataRoundTrip) {
    TeamRecord& t = cs->teams[4];
    CopyField(t.teamName, "Scuderia XY");
    CopyField(t.engineName, "V12 Engine");
    t.qualPower = 1598;
    t.racePower = -5;
    t.failureProbability = 32767;
    t.carNumber[0] = 99;
    t.carNumber[1] = 0;
    t.tyreType = 1;
    CopyField(t.driver[1].name, "A Twenty-Three Char Nam");
    t.driver[1].selected = 1;
    t.driver[1].qualPerformance = 30000;
    t.driver[0].raceAbilityRange = -32767;
    t.pitCrewColours[15] = 200;
    t.pitBoxPosition = 9;
    // Teams 4 and 9 swap places so that every slot is still used once. Two teams in one slot would
    // be repaired on opening, and the values would not come back as set.
    cs->teams[9].pitBoxPosition = 4;
    CopyField(cs->tyres[1].tyreName, "Thirty-one characters of a tyre");
    cs->misc.points[21] = 127;
    cs->misc.oppositionSpread = 2;
    cs->misc.playerCarPower = 0;
    CopyField(cs->misc.levelsText[7], "Portuguese");
    // Number places are stored only for teams with a livery.
    cs->teams[4].liverySource[1] = ImageSource::Generated;
    cs->teams[4].numberSource[1][2][3] = 128;
    // 256 needs the second byte of its 16-bit value; a reader or writer that kept only the low
    // byte would return 0.
    cs->teams[4].numberDest[0][0] = 256;
    cs->teams[5].numberDest[0][0] = 77;

    const std::string path = folder.File("ROUND.RV3");
    ASSERT_EQ(SaveCarSet(*cs, path), kNoMessage);
    // A second, freshly reset car set receives the file, so the values checked below can only have
    // come from the disk and not from memory left over in the first one.
    auto back = AllocateCarSet();
    ResetCarSet(*back);
    ASSERT_EQ(OpenCarSet(*back, path), kNoMessage);
    const TeamRecord& b = back->teams[4];
    EXPECT_STREQ(b.teamName, "Scuderia XY");
    EXPECT_STREQ(b.engineName, "V12 Engine");
    EXPECT_EQ(b.qualPower, 1598);
    EXPECT_EQ(b.racePower, -5);
    EXPECT_EQ(b.failureProbability, 32767);
    EXPECT_EQ(b.carNumber[0], 99);
    EXPECT_EQ(b.carNumber[1], 0);
    EXPECT_EQ(b.tyreType, 1);
    EXPECT_STREQ(b.driver[1].name, "A Twenty-Three Char Nam");
    EXPECT_EQ(b.driver[1].selected, 1);
    EXPECT_EQ(b.driver[1].qualPerformance, 30000);
    EXPECT_EQ(b.driver[0].raceAbilityRange, -32767);
    EXPECT_EQ(b.pitCrewColours[15], 200);
    EXPECT_EQ(b.pitBoxPosition, 9);
    EXPECT_EQ(back->teams[9].pitBoxPosition, 4);
    EXPECT_STREQ(back->tyres[1].tyreName, "Thirty-one characters of a tyre");
    EXPECT_EQ(back->misc.points[21], 127);
    EXPECT_EQ(back->misc.oppositionSpread, 2);
    EXPECT_EQ(back->misc.playerCarPower, 0);
    EXPECT_STREQ(back->misc.levelsText[7], "Portuguese");
    EXPECT_EQ(b.liverySource[1], ImageSource::Generated);
    EXPECT_EQ(b.numberSource[1][2][3], 128);
    EXPECT_EQ(b.numberDest[0][0], 256);
    EXPECT_EQ(back->teams[5].numberDest[0][0], 0);  // no livery: not stored, read as 0
    EXPECT_EQ(back->fileVersion, 110);
    EXPECT_EQ(back->changed, 0);
    EXPECT_STREQ(back->fileName, path.c_str());
}

TEST_F(CarSetFileTest, Version100IsUpgraded) {
    test::TeamDataFields f;
    f.pitCrewColour4 = 77;
    f.pitCrewColour10 = 88;
    Bytes file = test::Header(100, 0);
    test::SetEntry(file, 20, 1, 200);
    // A pit box entry in a version-100 file means nothing.
    test::SetEntry(file, 65, 1, 200);
    // Version 100 data ends after row 12, so the number flags, the points and the level names are
    // absent and have to be filled in by the upgrade.
    file.Append(test::DefaultTeamData(100, 0, f));
    // A software livery for team 3, stored raw: a directory and one chunk.
    const std::uint32_t dir = static_cast<std::uint32_t>(file.size());
    test::SetEntry(file, 25, 1, dir);
    // The directory starts with 44 state bytes, the eleven teams of one form after another, so
    // index 3 is team 3 in form 0. The 176 bytes that follow are 44 offsets of 4 bytes each.
    file.U8(0).U8(0).U8(0).U8(1).Zeros(40);  // state bytes: team 3, form 0 = BitmapFile
    file.Zeros(176);
    const std::uint32_t chunk = static_cast<std::uint32_t>(file.size());
    // The offset for state 3 lies behind the 44 state bytes at 4 * 3. It can be filled in only
    // once the place of the chunk is known, and before the trailer, because the checksum covers
    // it.
    file.PutU32At(dir + 44 + 4 * 3, chunk);
    // The chunk is one byte for the raw form, its length of 98304 as 32 bits, and then that many
    // pixel bytes.
    file.U8(0).U32(256 * 384).Zeros(256 * 384);
    test::AppendTrailer(file);
    const std::string path = folder.File("OLD.RV3");
    WriteAll(path, file.b);

    // The old file carries no points, so 99 must give way to the default 10 and not survive from
    // the previous document.
    cs->misc.points[0] = 99;
    ASSERT_EQ(OpenCarSet(*cs, path), kNoMessage);
    EXPECT_EQ(cs->fileVersion, 100);
    EXPECT_EQ(cs->teams[3].liverySource[0], ImageSource::CarSetFile);
    // Team 3 carries the built-in number places; the others have no livery.
    EXPECT_EQ(cs->teams[3].numberDest[0][0], 171);
    EXPECT_EQ(cs->teams[3].numberDest[2][1], 109);
    EXPECT_EQ(cs->teams[3].numberSource[0][0][0], 6);
    EXPECT_EQ(cs->teams[3].numberSource[1][2][1], 107);
    EXPECT_EQ(cs->teams[3].numberSource[1][2][3], 16);
    EXPECT_EQ(cs->teams[0].numberDest[0][0], 0);
    // The file stores 77 at place 4, 88 at place 10 and 1 at all places from 11 on. The 77 at 11,
    // 12, 13 and 15 and the 88 at 14 can therefore only come from the upgrade copying those two
    // colours.
    for (int t = 0; t < kTeamCount; ++t) {
        const std::uint8_t* c = cs->teams[t].pitCrewColours;
        EXPECT_EQ(c[4], 77);
        EXPECT_EQ(c[11], 77);
        EXPECT_EQ(c[12], 77);
        EXPECT_EQ(c[13], 77);
        EXPECT_EQ(c[15], 77);
        EXPECT_EQ(c[14], 88);
        EXPECT_EQ(c[10], 88);
    }
    EXPECT_EQ(cs->misc.points[0], 10);
    EXPECT_STREQ(cs->misc.levelsText[6], "Poziomy z Velkora");
    EXPECT_EQ(cs->pitBoxes[0].source, ImageSource::None);
    EXPECT_EQ(cs->tyres[0].treadSource, ImageSource::None);

    // Saved again it becomes a version-110 file with the livery copied.
    const std::string again = folder.File("NEW.RV3");
    ASSERT_EQ(SaveCarSet(*cs, again), kNoMessage);
    std::vector<std::uint8_t> bytes = ReadAll(again);
    // The version follows the seven letters of the magic, low byte first.
    EXPECT_EQ(bytes[7] | bytes[8] << 8, 110);
    auto reopened = AllocateCarSet();
    ResetCarSet(*reopened);
    ASSERT_EQ(OpenCarSet(*reopened, again), kNoMessage);
    EXPECT_EQ(reopened->teams[3].liverySource[0], ImageSource::CarSetFile);
    EXPECT_EQ(reopened->teams[3].numberDest[0][0], 171);
}

struct LevelsCase {
    const char* english;
    const char* usEnglish;
    const char* polish;
    const char* portuguese;
};

class LevelsUpgrade : public CarSetFileTest, public ::testing::WithParamInterface<LevelsCase> {};

// A sub-version 2 file ends before the last three level names, so entries 5 to 7 have to be
// derived from the English name in entry 0, which itself stays as it was read.
TEST_P(LevelsUpgrade, SubVersion2FillsTheNewNames) {
    test::TeamDataFields f;
    f.englishLevels = GetParam().english;
    const std::string path = folder.File("SUB2.RV3");
    WriteAll(path, test::CarSetFileBytes(110, 2, f).b);
    ASSERT_EQ(OpenCarSet(*cs, path), kNoMessage);
    EXPECT_STREQ(cs->misc.levelsText[0], GetParam().english);
    EXPECT_STREQ(cs->misc.levelsText[5], GetParam().usEnglish);
    EXPECT_STREQ(cs->misc.levelsText[6], GetParam().polish);
    EXPECT_STREQ(cs->misc.levelsText[7], GetParam().portuguese);
}

// The end of a run of digits is counted as the index just after its last digit. In "F1 97 Levels"
// the 1 ends at 2 and is passed over, while 97 ends at 5 and is taken. In "ab12" the run ends at
// 4, the end of the string, and still counts. Without a usable run the name falls back to Velkora.
INSTANTIATE_TEST_SUITE_P(
    Years, LevelsUpgrade,
    ::testing::Values(
        LevelsCase{"1998 Levels", "1998 Levels", "Poziomy z 1998", "N\xEDveis de 1998"},
        LevelsCase{"Season Levels", "Velkora Levels", "Poziomy z Velkora", "N\xEDveis de Velkora"},
        // A run that ends by index 3 does not count; the next one does.
        LevelsCase{"F1 97 Levels", "97 Levels", "Poziomy z 97", "N\xEDveis de 97"},
        LevelsCase{"12 Levels", "Velkora Levels", "Poziomy z Velkora", "N\xEDveis de Velkora"},
        // Only the first four characters of the run are read.
        LevelsCase{"199876 Levels", "1998 Levels", "Poziomy z 1998", "N\xEDveis de 1998"},
        LevelsCase{"ab12", "12 Levels", "Poziomy z 12", "N\xEDveis de 12"}));

TEST_F(CarSetFileTest, SubVersion3ReadsAllLevelNames) {
    Bytes file = test::CarSetFileBytes(110, 3);
    const std::string path = folder.File("SUB3.RV3");
    WriteAll(path, file.b);
    CopyField(cs->misc.levelsText[6], "something else");
    ASSERT_EQ(OpenCarSet(*cs, path), kNoMessage);
    EXPECT_STREQ(cs->misc.levelsText[6], "Poziomy z Velkora");
    EXPECT_EQ(cs->fileVersion, 110);
}

// The 30 values are six destinations (3 by 2) followed by 24 sources (2 by 3 by 4), the last index
// running fastest. So numberDest[2][1] is 6, and numberSource[1][0][0] is 7 + 12 = 19. The file
// holds no livery for team 0, so reading goes by the flag alone, and a flag of 0 clears the 55 set
// for team 1.
TEST_F(CarSetFileTest, NumberPlacesFollowTheRowFlag) {
    test::TeamDataFields f;
    f.numberFlag0 = 1;
    const std::string path = folder.File("NUM.RV3");
    WriteAll(path, test::CarSetFileBytes(110, 3, f).b);
    cs->teams[1].numberDest[1][1] = 55;
    ASSERT_EQ(OpenCarSet(*cs, path), kNoMessage);
    const TeamRecord& t = cs->teams[0];
    EXPECT_EQ(t.numberDest[0][0], 1);
    EXPECT_EQ(t.numberDest[2][1], 6);
    EXPECT_EQ(t.numberSource[0][0][0], 7);
    EXPECT_EQ(t.numberSource[0][2][3], 18);
    EXPECT_EQ(t.numberSource[1][0][0], 19);
    EXPECT_EQ(t.numberSource[1][2][3], 30);
    EXPECT_EQ(cs->teams[1].numberDest[1][1], 0);
}

struct RejectCase {
    // Becomes the suffix of the test name, so it has to be unique and made of letters and digits.
    const char* name;
    int version;
    const char* magic;
    bool breakChecksum;
    int message;
};

class OpenRejects : public CarSetFileTest, public ::testing::WithParamInterface<RejectCase> {};

TEST_P(OpenRejects, LeavesTheDocumentUntouched) {
    const RejectCase& c = GetParam();
    Bytes file = test::Header(c.version, 3, c.magic);
    test::SetEntry(file, 20, 1, 200);
    file.Append(test::DefaultTeamData(110, 3));
    test::AppendTrailer(file);
    // Changed after the trailer was computed, so the stored checksum no longer fits. In a file
    // this short both passes cover all bytes before the trailer, byte 100 included.
    if (c.breakChecksum) file.b[100] ^= 1;
    const std::string path = folder.File("BAD.RV3");
    WriteAll(path, file.b);
    CopyField(cs->teams[2].teamName, "Kept");
    // Set to a value that a successful Open would clear, so that the snapshot also catches an Open
    // that resets the flag before it fails.
    cs->changed = 1;
    const std::vector<std::uint8_t> before = DocumentBytes(*cs);
    EXPECT_EQ(OpenCarSet(*cs, path), MessageId(c.message));
    EXPECT_EQ(DocumentBytes(*cs), before);
}

// Only 100 and 110 can be read. Other versions below 110, even those between the two, get the same
// message as a wrong magic, while versions above 110 have a message of their own.
INSTANTIATE_TEST_SUITE_P(
    Messages, OpenRejects,
    ::testing::Values(RejectCase{"BadMagic", 110, "Velkorb", false, 1051},
                      RejectCase{"Version101", 101, "Velkora", false, 1051},
                      RejectCase{"Version109", 109, "Velkora", false, 1051},
                      RejectCase{"Version111", 111, "Velkora", false, 1053},
                      RejectCase{"Version999", 999, "Velkora", false, 1053},
                      RejectCase{"Version99", 99, "Velkora", false, 1051},
                      RejectCase{"BadChecksum", 110, "Velkora", true, 1052},
                      RejectCase{"BadChecksum100", 100, "Velkora", true, 1052}),
    [](const ::testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.name); });

TEST_F(CarSetFileTest, MissingAndTinyFiles) {
    EXPECT_EQ(OpenCarSet(*cs, folder.File("NOPE.RV3")), MessageId(1050));
    WriteAll(folder.File("TINY.RV3"), {'V', 'e', 'l'});
    EXPECT_EQ(OpenCarSet(*cs, folder.File("TINY.RV3")), MessageId(1051));
    // The magic is whole here, but only one of the two version bytes is present.
    WriteAll(folder.File("SHORT.RV3"), {'V', 'e', 'l', 'k', 'o', 'r', 'a', 110});
    EXPECT_EQ(OpenCarSet(*cs, folder.File("SHORT.RV3")), MessageId(1051));
    // A valid checksum over a header that is cut short.
    Bytes file;
    // Only 30 of the 200 header bytes are there. Magic, version and checksum are all right, so the
    // refusal comes from the missing section table.
    file.Raw("Velkora").I16(110).U8(3).Zeros(20);
    test::AppendTrailer(file);
    WriteAll(folder.File("CUT.RV3"), file.b);
    EXPECT_EQ(OpenCarSet(*cs, folder.File("CUT.RV3")), MessageId(1052));
}

TEST_F(CarSetFileTest, TruncatedTeamDataFailsWithoutChanges) {
    Bytes file = test::Header(110, 3);
    test::SetEntry(file, 20, 1, 200);
    Bytes data = test::DefaultTeamData(110, 3);
    // The cut falls in row 5, after two whole driver names and part of the third. The trailer is
    // computed afterwards and is valid, so reading gets through several rows before it fails, and
    // none of them may reach the document.
    data.b.resize(300);  // the section runs past the end of the file
    file.Append(data);
    test::AppendTrailer(file);
    const std::string path = folder.File("TRUNC.RV3");
    WriteAll(path, file.b);
    const std::vector<std::uint8_t> before = DocumentBytes(*cs);
    EXPECT_EQ(OpenCarSet(*cs, path), MessageId(1052));
    EXPECT_EQ(DocumentBytes(*cs), before);
}

TEST_F(CarSetFileTest, OverlongCountedStringIsCutAndSkipped) {
    test::TeamDataFields f;
    f.teamName0 = "A Team Name Of Twenty-Five";  // 26 characters in a 13-character field
    const std::string path = folder.File("LONG.RV3");
    WriteAll(path, test::CarSetFileBytes(110, 3, f).b);
    ASSERT_EQ(OpenCarSet(*cs, path), kNoMessage);
    // Twelve characters and the terminator fill the 13 bytes, so the name keeps its trailing
    // space. The reader still has to step over all 26 stored characters.
    EXPECT_STREQ(cs->teams[0].teamName, "A Team Name ");
    EXPECT_STREQ(cs->teams[0].engineName, "Engine");  // the next field is in step
    EXPECT_EQ(cs->teams[10].qualPower, 770);
    EXPECT_STREQ(cs->misc.levelsText[7], "N\xEDveis de Velkora");
}

TEST_F(CarSetFileTest, OutOfRangeIndicesAreRepaired) {
    Bytes file = test::Header(110, 3);
    test::SetEntry(file, 20, 1, 200);
    Bytes data = test::DefaultTeamData(110, 3);
    // Row 4 (tyre type) starts after row 1 (11 × 17 bytes), row 2 (44) and row 3 (22).
    const std::size_t row4 = 11 * (10 + 7) + 44 + 22;
    // Team 2 gets tyre type 7 where only two tyres exist; it falls back to 0.
    data.b[row4 + 2] = 7;
    // Row 6 (car numbers) after row 5 (22 × 13 bytes).
    const std::size_t row6 = row4 + 11 + 22 * 13;
    data.b[row6 + 1] = 150;
    // Row 11 (pit box positions): two teams in slot 0.
    const std::size_t row11 = row6 + 22 + 22 + 88 + 88 + 176;
    // Team 5 now claims the slot of team 0 and slot 5 is empty. After the repair each team stands
    // in the slot of its own number again.
    data.b[row11 + 5] = 0;
    file.Append(data);
    test::AppendTrailer(file);
    const std::string path = folder.File("RANGE.RV3");
    WriteAll(path, file.b);
    ASSERT_EQ(OpenCarSet(*cs, path), kNoMessage);
    EXPECT_EQ(cs->teams[2].tyreType, 0);
    EXPECT_EQ(cs->teams[0].carNumber[1], 99);
    for (int t = 0; t < kTeamCount; ++t) EXPECT_EQ(cs->teams[t].pitBoxPosition, t);
}

TEST_F(CarSetFileTest, InformationTextIsReadAndCut) {
    const std::string text(25000, 'T');
    const std::string path = folder.File("TEXT.RV3");
    WriteAll(path, test::CarSetFileBytes(110, 3, {}, &text).b);
    ASSERT_EQ(OpenCarSet(*cs, path), kNoMessage);
    EXPECT_EQ(cs->info.infoPresent, 1);
    EXPECT_EQ(std::strlen(cs->info.infoText), 20000u);

    // A file without text leaves no text present and none in the store.
    WriteAll(path, test::CarSetFileBytes(110, 3).b);
    ASSERT_EQ(OpenCarSet(*cs, path), kNoMessage);
    EXPECT_EQ(cs->info.infoPresent, 0);
    EXPECT_EQ(cs->info.infoText[0], 0);
}

TEST_F(CarSetFileTest, SaveWritesTheTextSection) {
    // Five letters are copied without a terminator; the text ends at the zero already there after
    // the reset.
    std::memcpy(cs->info.infoText, "Hello", 5);
    cs->info.infoPresent = 1;
    const std::string path = folder.File("HELLO.RV3");
    ASSERT_EQ(SaveCarSet(*cs, path), kNoMessage);
    const std::string text = "Hello";
    EXPECT_EQ(ReadAll(path), test::CarSetFileBytes(110, 3, {}, &text).b);
}

TEST_F(CarSetFileTest, SaveOverAnExistingFileReplacesIt) {
    const std::string path = folder.File("SET.RV3");
    // The old file is longer than the 1363 bytes of the new one, so writing over it in place would
    // leave old bytes at the end.
    WriteAll(path, std::vector<std::uint8_t>(5000, 0xAA));
    SetReadOnly(path);
    cs->changed = 1;
    ASSERT_EQ(SaveCarSet(*cs, path), kNoMessage);
    EXPECT_EQ(ReadAll(path), test::CarSetFileBytes(110, 3).b);
    EXPECT_EQ(cs->changed, 0);
    EXPECT_EQ(cs->fileVersion, 110);
    // Nothing is left behind in the temporary folder but the saved file.
    EXPECT_EQ(ListFiles(folder.path()).size(), 1u);
}

TEST_F(CarSetFileTest, SaveBeforeATempFolderExistsWritesBesideTheTarget) {
    SetTempFolder("");
    const std::string path = folder.File("SET.RV3");
    WriteAll(path, {1, 2, 3});
    // An EXPECT and not an ASSERT, so that the temporary folder is set again below even when the
    // save fails.
    EXPECT_EQ(SaveCarSet(*cs, path), kNoMessage);
    SetTempFolder(folder.path());
    EXPECT_EQ(ReadAll(path), test::CarSetFileBytes(110, 3).b);
    EXPECT_EQ(ListFiles(folder.path()).size(), 1u);
}

TEST_F(CarSetFileTest, SaveToAnUnwritablePlaceFails) {
    cs->changed = 1;
    EXPECT_EQ(SaveCarSet(*cs, folder.File("NO-SUCH-FOLDER/SET.RV3")), MessageId(1047));
    // A failed save must leave the document marked as changed, or the user's edits would pass for
    // saved; the version also keeps its reset value 0 instead of becoming 110.
    EXPECT_EQ(cs->changed, 1);
    EXPECT_EQ(cs->fileVersion, 0);
}

}  // namespace
}  // namespace vk
