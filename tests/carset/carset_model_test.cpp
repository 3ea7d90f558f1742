// New (ResetCarSet) and the staging copy.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "carset/carset.h"

namespace vk {
namespace {

// Checks the values ResetCarSet gives a newly allocated car set, and how CopyField cuts a string
// that does not fit. The cases share no state: each builds its own set or buffer in memory and
// reads the result directly, without touching a file.
TEST(ResetCarSet, DealsCarNumbersWithoutThirteen) {
    auto cs = AllocateCarSet();
    ResetCarSet(*cs);
    std::set<int> numbers;
    for (int t = 0; t < kTeamCount; ++t)
        for (int car = 0; car < 2; ++car) numbers.insert(cs->teams[t].carNumber[car]);
    EXPECT_EQ(numbers.count(13), 0u);
    EXPECT_EQ(cs->teams[0].carNumber[0], 1);
    EXPECT_EQ(cs->teams[5].carNumber[1], 12);
    // Counting two cars per team, this one would be 2 * 6 + 0 + 1 = 13, so it and all later cars
    // move up by one; the last becomes 23, not 22.
    EXPECT_EQ(cs->teams[6].carNumber[0], 14);
    EXPECT_EQ(cs->teams[6].carNumber[1], 15);
    EXPECT_EQ(cs->teams[10].carNumber[1], 23);
}

TEST(ResetCarSet, SetsTeamDefaultsAndKeepsCurrentTeam) {
    auto cs = AllocateCarSet();
    // Both fields start non-zero, so a kept value and a cleared one can be told apart after the
    // reset.
    cs->currentTeam = 7;
    cs->changed = 1;
    ResetCarSet(*cs);
    EXPECT_EQ(cs->currentTeam, 7);
    EXPECT_EQ(cs->changed, 0);
    for (int t = 0; t < kTeamCount; ++t) {
        const TeamRecord& team = cs->teams[t];
        EXPECT_STREQ(team.teamName, "Team Name");
        EXPECT_STREQ(team.engineName, "Engine");
        EXPECT_EQ(team.pitBoxPosition, t);
        EXPECT_EQ(team.qualPower, 770);
        EXPECT_EQ(team.racePower, 760);
        EXPECT_EQ(team.pitCrewColours[3], 48);
        EXPECT_EQ(team.pitCrewColours[15], 1);
        EXPECT_STREQ(team.driver[1].name, "Drivers Name");
        EXPECT_EQ(team.driver[1].raceAbilityRange, 192);
        EXPECT_EQ(team.liverySource[kHardware], ImageSource::None);
    }
    EXPECT_STREQ(cs->tyres[1].tyreName, "Tyre 2");
    EXPECT_STREQ(cs->misc.levelsText[0], "Velkora Levels");
    // Octal 355 is the single byte 0xED, i with an acute accent in Latin-1; a UTF-8 literal would
    // hold two bytes and not match.
    EXPECT_STREQ(cs->misc.levelsText[7], "N\355veis de Velkora");
    EXPECT_EQ(cs->misc.points[0], 10);
    EXPECT_EQ(cs->misc.points[6], 0);
    EXPECT_EQ(cs->misc.oppositionSpread, 1);
}

TEST(CopyField, AlwaysKeepsTheTerminator) {
    char field[13];
    // With no zero byte in the field beforehand, the terminator strlen finds at index 12 must come
    // from CopyField.
    std::memset(field, 'x', sizeof field);
    CopyField(field, "A team name that is far too long");
    EXPECT_EQ(std::strlen(field), 12u);
}

}  // namespace
}  // namespace vk
