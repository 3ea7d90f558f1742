// The performance text file (current and older version) and .PER files.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "carset/carset.h"
#include "support/test_files.h"
#include "teamdata/team_data_files.h"
#include "velkora_strings.h"

namespace vk {
namespace {

// Writes performance text files and .PER files into a scratch folder, loads them through
// LoadTeamDataFile and checks the fields that arrive. NewCarSet supplies the reset values against
// which untouched fields are recognised, and TextFile produces a complete text file whose pieces a
// test can spoil one at a time. The two formats differ in what they do with gaps and long names:
// the text file fails on a missing value and leaves a name that is too long as it was, while a
// .PER file fills in defaults and cuts the name.
std::unique_ptr<CarSet> NewCarSet() {
    auto c = AllocateCarSet();
    ResetCarSet(*c);
    return c;
}

// Goes through the byte writer, so the carriage returns in the text reach the file as given.
void WriteText(const std::string& path, const std::string& text) {
    test::WriteAll(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string ReadText(const std::string& path) {
    auto b = test::ReadAll(path);
    return std::string(b.begin(), b.end());
}

// The fields the text files exchange, compared one by one (bytes after a
// name's terminator are not part of the name).
void ExpectSameTeamData(const TeamRecord* a, const TeamRecord* b) {
    // The drivers' selected value is not compared, as the text lines have no place for it.
    for (int t = 0; t < kTeamCount; ++t) {
        EXPECT_STREQ(a[t].teamName, b[t].teamName) << t;
        EXPECT_STREQ(a[t].engineName, b[t].engineName) << t;
        EXPECT_EQ(a[t].qualPower, b[t].qualPower) << t;
        EXPECT_EQ(a[t].racePower, b[t].racePower) << t;
        EXPECT_EQ(a[t].failureProbability, b[t].failureProbability) << t;
        for (int d = 0; d < 2; ++d) {
            EXPECT_EQ(a[t].carNumber[d], b[t].carNumber[d]) << t;
            EXPECT_STREQ(a[t].driver[d].name, b[t].driver[d].name) << t;
            EXPECT_EQ(a[t].driver[d].qualPerformance, b[t].driver[d].qualPerformance) << t;
            EXPECT_EQ(a[t].driver[d].racePerformance, b[t].driver[d].racePerformance) << t;
            EXPECT_EQ(a[t].driver[d].qualAbilityRange, b[t].driver[d].qualAbilityRange) << t;
            EXPECT_EQ(a[t].driver[d].raceAbilityRange, b[t].driver[d].raceAbilityRange) << t;
        }
    }
}

// A current-version file whose every team has the same lines.
std::string TextFile(const std::string& version, const std::string& name, const std::string& performance,
                     const std::string& first, const std::string& second, const std::string& extraFile = "") {
    // Teams run from [Team #00] to [Team #10]. A driver line of version 213 holds number, name,
    // race performance, race ability, qualifying performance, qualifying ability; the performance
    // line holds race power, qualifying power, failure.
    std::string s = "** header **\r\n\r\n";
    for (int t = 0; t < 11; ++t) {
        char section[32];
        std::snprintf(section, sizeof section, "[Team #%.2d]\r\n", t);
        s += section;
        s += "Name=" + name + "\r\nPerformance=" + performance + "\r\nFirst Driver=" + first +
             "\r\nSecond Driver=" + second + "\r\n";
    }
    // An empty version leaves out the whole File section, and extraFile with it. Otherwise
    // extraFile adds further keys to that section.
    if (!version.empty()) s += "[File]\r\nVersion=" + version + "\r\n" + extraFile;
    return s;
}

TEST(TokenNumber, ReadsLikeTheStandardConversion) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"12", 12}, {"  -7x", -7}, {"+3", 3}, {"abc", 0}, {"", 0}, {"99999999999", 2147483647},
                 {"-99999999999", -2147483647 - 1}, {"1 2", 1}};
    // Leading blanks and a sign are taken, reading stops at the first other character, and text
    // without digits gives 0. Numbers too large for an int stop at its limits instead of wrapping.
    for (const Case& c : cases) EXPECT_EQ(TokenNumber(c.text), c.value) << c.text;
}

// Saving writes the fields as they stand, and the limits are applied on loading, so the one value
// set above its limit comes back different.
TEST(PerformanceTextFile, SavedLayoutAndRoundTrip) {
    test::ScratchFolder dir;
    auto c = NewCarSet();
    TeamRecord* t = c->teams;
    CopyField(t[0].teamName, "Alpha");
    t[0].engineName[0] = 0;  // empty: written as "??"
    t[0].racePower = 1598;   // comes back as 1579
    t[0].qualPower = 12;
    t[0].failureProbability = 32767;
    t[0].carNumber[0] = 5;
    CopyField(t[0].driver[0].name, "First Person");
    t[0].driver[0].racePerformance = 20000;
    t[0].driver[0].raceAbilityRange = -300;
    t[0].driver[0].qualPerformance = 32767;
    t[0].driver[0].qualAbilityRange = 0;
    t[1].driver[1].name[0] = 0;
    std::string path = dir.File("perf.txt");
    ASSERT_EQ(SaveTeamDataFile(*c, path), kNoMessage);
    std::string text = ReadText(path);
    // Searching backwards from position 0 can match only at the start, so this checks the exact
    // opening of the file.
    EXPECT_EQ(text.rfind("** Velkora - Performance File **\r\n\r\n[Team #00]\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("Name=Alpha,??\r\n"), std::string::npos);
    EXPECT_NE(text.find("Performance=1598,12,32767\r\n"), std::string::npos);
    EXPECT_NE(text.find("First Driver=5,First Person,20000,-300,32767,0\r\n"), std::string::npos);
    // This is team 1's second driver, with its name emptied and the other fields at their reset
    // values, number 4 among them.
    EXPECT_NE(text.find("Second Driver=4,??,16000,192,16100,128\r\n"), std::string::npos);
    EXPECT_NE(text.find("[File]\r\nVersion=213"), std::string::npos);
    EXPECT_LT(text.find("[Team #10]"), text.find("[File]"));

    auto back = NewCarSet();
    CopyField(back->teams[0].engineName, "Keep Me Not");
    ASSERT_EQ(LoadTeamDataFile(*back, path), kNoMessage);
    // Brings the source to the upper power limit that loading applied, so that the two sets can be
    // compared field by field.
    t[0].racePower = 1579;
    ExpectSameTeamData(back->teams, c->teams);
}

TEST(PerformanceTextFile, ClampsAndNameLengths) {
    test::ScratchFolder dir;
    std::string path = dir.File("clamps.TXT");
    // Every team gets the same lines, so any team would do for the checks. The capital extension
    // must be recognised as well.
    WriteText(path, TextFile("213", "Thirteen Char,Twelve Chars", "-5,3000,99999",
                             "150,A Name That Is Too Long For It,-1,-40000,40000,5",
                             "-3,Ok,1,2,3,4"));
    auto c = NewCarSet();
    ASSERT_EQ(LoadTeamDataFile(*c, path), kNoMessage);
    const TeamRecord& t = c->teams[7];
    EXPECT_STREQ(t.teamName, "Team Name");      // 13 characters: left as it was
    EXPECT_STREQ(t.engineName, "Twelve Chars");  // 12 fit
    EXPECT_EQ(t.racePower, 0);
    EXPECT_EQ(t.qualPower, 1579);
    EXPECT_EQ(t.failureProbability, 32767);
    EXPECT_EQ(t.carNumber[0], 99);
    // The name has 30 characters where 23 fit, so it is skipped, yet the numbers on the same line
    // are still stored.
    EXPECT_STREQ(t.driver[0].name, "Drivers Name");
    EXPECT_EQ(t.driver[0].racePerformance, 0);
    // The lower limit for an ability range is -32767, one short of the 16-bit minimum.
    EXPECT_EQ(t.driver[0].raceAbilityRange, -32767);
    EXPECT_EQ(t.driver[0].qualPerformance, 32767);
    EXPECT_EQ(t.carNumber[1], 0);
    EXPECT_STREQ(t.driver[1].name, "Ok");
}

TEST(PerformanceTextFile, FailuresLeaveTheCarSetUntouched) {
    test::ScratchFolder dir;
    std::string good = "1,Name,1,2,3,4";
    // Each entry breaks a single rule of an otherwise complete file. With [Team #05] missing, five
    // good teams come before the fault, so the loader may store nothing until the whole file has
    // been read.
    const std::string files[] = {
        TextFile("", "A,B", "1,2,3", good, good),                          // no File section
        TextFile("0", "A,B", "1,2,3", good, good),                         // version 0
        TextFile("213", "A,B", "1,2", good, good),                         // a missing token
        TextFile("213", "A", "1,2,3", good, good),                         // no engine name
        TextFile("213", "A,B", "1,2,3", "1,Smith, John,1,2", good),        // a comma in a name leaves 5 tokens
        TextFile("213", "A,B", "1,2,3", good, good).replace(
            TextFile("213", "A,B", "1,2,3", good, good).find("[Team #05]"), 10, "[Team #55]"),  // missing section
        TextFile("213", "!", "1,2,3", good, good),                         // the marker itself
    };
    int i = 0;
    for (const std::string& text : files) {
        std::string path = dir.File("bad" + std::to_string(i++) + ".txt");
        WriteText(path, text);
        auto c = NewCarSet();
        auto fresh = NewCarSet();
        EXPECT_EQ(LoadTeamDataFile(*c, path), MessageId(str::CouldntLoadFile)) << text;
        // Whole records are compared, so a partly applied file would show in whichever field it
        // reached.
        EXPECT_EQ(0, std::memcmp(c->teams, fresh->teams, sizeof(TeamRecord) * kTeamCount)) << text;
    }
    auto c = NewCarSet();
    EXPECT_EQ(LoadTeamDataFile(*c, dir.File("missing.txt")), MessageId(str::CouldntLoadFile));
    EXPECT_EQ(LoadTeamDataFile(*c, dir.File("whatever.doc")), MessageId(str::CouldntLoadFile));
}

TEST(PerformanceTextFile, RunsOfCommasAndCaseOfSectionsAndKeys) {
    test::ScratchFolder dir;
    std::string text = TextFile("213", ",,Lead,,Motor,", "10,,20,30", "1,A,1,2,3,4", "2,B,5,6,7,8");
    // The keys have no capital T, so this changes the section names alone.
    for (char& ch : text) ch = ch == 'T' ? 't' : ch;  // "[team #00]", "Name" kept
    std::string path = dir.File("commas.txt");
    WriteText(path, text);
    auto c = NewCarSet();
    ASSERT_EQ(LoadTeamDataFile(*c, path), kNoMessage);
    // Empty parts between commas are dropped and do not count as values: "10,,20,30" gives race
    // power 10, qualifying power 20 and failure 30.
    EXPECT_STREQ(c->teams[0].teamName, "Lead");
    EXPECT_STREQ(c->teams[0].engineName, "Motor");
    EXPECT_EQ(c->teams[0].qualPower, 20);
    EXPECT_EQ(c->teams[0].failureProbability, 30);
    // The last value of the last team, which shows that the sections were found and read to the
    // end.
    EXPECT_EQ(c->teams[10].driver[1].qualAbilityRange, 8);
}

TEST(PerformanceTextFile, OlderVersionConvertsDriverValues) {
    test::ScratchFolder dir;
    std::string path = dir.File("old.txt");
    // A driver line of the older version has five tokens: number, name, race performance,
    // qualifying performance and one ability, which fills both ranges.
    WriteText(path, TextFile("150", "Old,Engine", "700,710,4000", "1,Driver A,20000,100,32767",
                             "2,Driver B,5,99999,0", "DriverZero=7\r\n"));
    auto c = NewCarSet();
    ASSERT_EQ(LoadTeamDataFile(*c, path), kNoMessage);
    const TeamRecord& t = c->teams[0];
    EXPECT_EQ(t.carNumber[0], 0);  // DriverZero above 1 counts as 1: number 1 becomes 0
    EXPECT_EQ(t.carNumber[1], 2);
    // (20000 - 15751) x 97 / 100 = 4121. The loader first holds the raw value to 15751..32767, so
    // unlike OldPerformanceToNew alone it gives no negative result.
    EXPECT_EQ(t.driver[0].racePerformance, 4121);
    EXPECT_EQ(t.driver[0].qualPerformance, 0);  // 100 is first raised to 15751
    EXPECT_EQ(t.driver[0].qualAbilityRange, 2128);
    EXPECT_EQ(t.driver[0].raceAbilityRange, 2128);
    // The raw 5 is raised to 15751 as well, and so gives 0.
    EXPECT_EQ(t.driver[1].racePerformance, 0);
    EXPECT_EQ(t.driver[1].qualPerformance, 16505);  // 99999 is first cut to 32767
    EXPECT_EQ(t.driver[1].qualAbilityRange, 128);
    EXPECT_EQ(t.racePower, 700);
    // A line of only four tokens fails the older version too.
    WriteText(path, TextFile("150", "Old,Engine", "700,710,4000", "1,Driver A,20000,100", "2,B,1,2,3"));
    EXPECT_EQ(LoadTeamDataFile(*c, path), MessageId(str::CouldntLoadFile));
}

TEST(PerFile, DefaultsAndRanges) {
    test::ScratchFolder dir;
    std::string path = dir.File("only.per");
    WriteText(path, "[TNAME]\r\n0=Fast Team\r\n3=A Name Longer Than Twelve\r\n");
    auto c = NewCarSet();
    // Values set beforehand must not survive: a key the .PER file lacks takes the format's default
    // instead of keeping what the car set had.
    CopyField(c->teams[2].engineName, "Custom");
    c->teams[2].qualPower = 1;
    ASSERT_EQ(LoadTeamDataFile(*c, path), kNoMessage);
    EXPECT_STREQ(c->teams[0].teamName, "Fast Team");
    // Cut to the 12 characters that fit, where the text file would have left the old name.
    EXPECT_STREQ(c->teams[3].teamName, "A Name Longe");
    EXPECT_STREQ(c->teams[1].teamName, "Team Name");
    EXPECT_STREQ(c->teams[2].engineName, "Engine");
    EXPECT_EQ(c->teams[2].qualPower, 770);
    EXPECT_EQ(c->teams[2].racePower, 760);
    EXPECT_EQ(c->teams[2].failureProbability, 4000);
    // The default is 2 x 6 + 0 = 12, counted from 0, so it is one less than the number a reset car
    // set gives the same driver.
    EXPECT_EQ(c->teams[6].carNumber[0], 12);  // the driver index
    EXPECT_EQ(c->teams[6].carNumber[1], 13);
    EXPECT_EQ(c->teams[0].driver[0].qualAbilityRange, 128);
    EXPECT_EQ(c->teams[0].driver[0].raceAbilityRange, 192);

    // Driver sections are keyed by driver index, so [Name] 1 is team 0's second driver; the
    // sections starting with T are keyed by team.
    WriteText(path,
              "[NBR]\r\n0=150\r\n[QP]\r\n0=40000\r\n[RP]\r\n0=-5\r\n[QA]\r\n0=-900\r\n[TQP]\r\n0=40000\r\n"
              "[TRP]\r\n0=100\r\n[TFAIL]\r\n0=50000\r\n[Name]\r\n1=Someone With A Very Long Name Indeed\r\n");
    ASSERT_EQ(LoadTeamDataFile(*c, path), kNoMessage);
    EXPECT_EQ(c->teams[0].carNumber[0], 99);
    EXPECT_EQ(c->teams[0].driver[0].qualPerformance, 32767);
    EXPECT_EQ(c->teams[0].driver[0].racePerformance, 0);
    // Abilities may be negative, so -900 stays, while the race performance of -5 is raised to 0.
    EXPECT_EQ(c->teams[0].driver[0].qualAbilityRange, -900);
    // 40000 - 32817 = 7183, cut to 1579. Below, 100 - 32817 is negative and becomes 0.
    EXPECT_EQ(c->teams[0].qualPower, 1579);
    EXPECT_EQ(c->teams[0].racePower, 0);
    EXPECT_EQ(c->teams[0].failureProbability, 32767);
    EXPECT_STREQ(c->teams[0].driver[1].name, "Someone With A Very Lon");

    // A .PER file that cannot be read loads nothing.
    auto d = NewCarSet();
    EXPECT_EQ(LoadTeamDataFile(*d, dir.File("missing.PER")), MessageId(str::CouldntLoadFile));
}

// The extremes of a .PER file's numbers: each gives its field's limit, with
// no overflow on the way (the fuzz target found "[TQP]" "0=-2147483647",
// whose offset subtraction overflowed and stored the maximum).
TEST(PerFile, ExtremeNumbersGiveTheFieldsLimits) {
    test::ScratchFolder dir;
    const std::string path = dir.File("extreme.per");
    struct Case {
        const char* stored;
        int power;          // TQP and TRP: kept 32817 above the power
        int failure;        // TFAIL: as it stands, held to 16 bits
    } cases[] = {
        {"-2147483648", 0, -32768}, {"-2147483647", 0, -32768}, {"-99999999999", 0, -32768},
        {"-32817", 0, -32768},      {"0", 0, 0},                {"32817", 0, 32767},
        {"32818", 1, 32767},        {"34396", 1579, 32767},     {"34397", 1579, 32767},
        {"2147483647", 1579, 32767}, {"99999999999", 1579, 32767},
    };
    // One number goes to all three sections, so each row tests both rules: 34396 gives 34396 -
    // 32817 = 1579, exactly the highest power, while as a failure value it is cut to 32767.
    for (const Case& c : cases) {
        WriteText(path, std::string("[TQP]\r\n0=") + c.stored + "\r\n[TRP]\r\n0=" + c.stored + "\r\n[TFAIL]\r\n0=" +
                            c.stored + "\r\n");
        auto carSet = NewCarSet();
        ASSERT_TRUE(LoadTeamDataFile(*carSet, path).ok()) << c.stored;
        EXPECT_EQ(carSet->teams[0].qualPower, c.power) << c.stored;
        EXPECT_EQ(carSet->teams[0].racePower, c.power) << c.stored;
        EXPECT_EQ(carSet->teams[0].failureProbability, c.failure) << c.stored;
    }
}

// The older file version's performance conversion over the whole int range.
TEST(PerformanceTextFile, OldPerformanceConversionOverTheWholeRange) {
    struct Case {
        int value, converted;
    } cases[] = {{INT_MIN, -15278}, {-1, -15278}, {0, -15278},  {15751, 0},
                 {15852, 97},       {32767, 16505}, {INT_MAX, 2083043859}};
    // 15852 gives 101 x 97 / 100 = 97. For INT_MAX the product is about 208 thousand million, far
    // beyond 32 bits, so the multiplication needs a wider type although the result fits an int
    // again.
    for (const Case& c : cases) EXPECT_EQ(OldPerformanceToNew(c.value), c.converted) << c.value;
}

TEST(PerformanceTextFile, SaveFailsWhenTheFileCannotBeCreated) {
    test::ScratchFolder dir;
    auto c = NewCarSet();
    // The scratch folder has no such subfolders, and saving must report that instead of creating
    // them.
    EXPECT_EQ(SaveTeamDataFile(*c, dir.File("no/such/folder/x.txt")), MessageId(str::CouldntSaveFile));
}

}  // namespace
}  // namespace vk
