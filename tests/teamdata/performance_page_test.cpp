// The Performance page's decisions: page state, layout, reading values,
// Quick Edit, the copy buttons and the relative lap times.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "carset/carset.h"
#include "teamdata/performance_page.h"

namespace vk {
namespace {

// The tests start from the reset values, and several expectations rely on them: 770 qualifying and
// 760 race horsepower, 16100 qualifying performance, ability ranges of 128 and 192.
std::unique_ptr<CarSet> NewCarSet() {
    auto c = AllocateCarSet();
    ResetCarSet(*c);
    return c;
}

TEST(PerformancePageState, FirstOpeningSetsViewTwoAndDefaultStepsLaterOpeningsKeepChoices) {
    PerformancePageState state;
    // -1 is the value before the first opening; the second opening below finds a real view and
    // keeps it.
    EXPECT_EQ(state.view, -1);
    OpenPerformancePage(state);
    EXPECT_EQ(state.view, kViewQualification);
    // One default per group, shared by its three step sizes.
    const int expected[kQuickEditGroupCount] = {10, 10, 100, 100, 16, 100, 16};
    for (int g = 0; g < kQuickEditGroupCount; ++g)
        for (int b = 0; b < 3; ++b) EXPECT_EQ(state.stepSize[g][b], expected[g]) << g << " " << b;
    EXPECT_EQ(state.calculatorMode, kCalculatorQualifying);
    EXPECT_EQ(state.calculatorNames, kCalculatorDriverNames);
    // Values unlike the defaults, so that a second opening that reset them would show.
    state.view = kViewEngineBhp;
    state.stepSize[0][1] = 55;
    OpenPerformancePage(state);
    EXPECT_EQ(state.view, kViewEngineBhp);
    EXPECT_EQ(state.stepSize[0][1], 55);
}

// A number out of range goes to the nearest limit, while text that is not wholly a number gives 0:
// 12a is 0, not 12.
TEST(PerformanceValues, ReadingClampsPerKind) {
    struct Case {
        PerformanceKind kind;
        const char* text;
        int expected;
    };
    // Engine power stops at 1598, the other kinds at 32767. The ability range accepts a minus
    // sign, down to -32767, where engine power reads -5 as 0.
    const Case cases[] = {
        {PerformanceKind::EnginePower, "2000", 1598},
        {PerformanceKind::EnginePower, "1598", 1598},
        {PerformanceKind::EnginePower, "0", 0},
        {PerformanceKind::EnginePower, "", 0},
        {PerformanceKind::EnginePower, "12a", 0},
        {PerformanceKind::EnginePower, "-5", 0},  // unsigned: no number
        {PerformanceKind::FailureProbability, "40000", 32767},
        {PerformanceKind::Performance, "99999", 32767},
        {PerformanceKind::Performance, "16100", 16100},
        {PerformanceKind::AbilityRange, "-40000", -32767},
        {PerformanceKind::AbilityRange, "-128", -128},
        {PerformanceKind::AbilityRange, "40000", 32767},
        {PerformanceKind::AbilityRange, "x", 0},
        {PerformanceKind::AbilityRange, "99999999999999", 32767},  // saturates, no wrap
    };
    for (const Case& c : cases) EXPECT_EQ(ReadPerformanceValue(c.kind, c.text), c.expected) << c.text;
    // Step sizes have a cap of their own, 1000.
    EXPECT_EQ(ReadStepSize("1500"), 1000);
    EXPECT_EQ(ReadStepSize("25"), 25);
    EXPECT_EQ(ReadStepSize(""), 0);
}

TEST(PerformanceValues, FailurePercentLabelPrintsItsPercentSignLiterally) {
    // On a scale that ends at 80 for 32767, 4000 comes to about 9.77; the label shows 9, so the
    // fraction is cut, not rounded.
    EXPECT_EQ(FailurePercentText(4000), "~ 9%");
    EXPECT_EQ(FailurePercentText(32767), "~ 80%");
    EXPECT_EQ(FailurePercentText(0), "~ 0%");
    // A percent sign after the conversion that a formatter would take for a
    // conversion of its own ("% d" or "%s" style) stays as it is.
    EXPECT_EQ(FormatOneValue("%d% s%", 5), "5% s%");
    // The lone percent sign at the end has no conversion letter and is still printed; 0.534 is
    // rounded to two places.
    EXPECT_EQ(FormatOneValue("+%.2f%", 0.534), "+0.53%");
}

TEST(PerformanceLayout, EachViewShowsItsFieldsHeadersAndLimits) {
    auto c = NewCarSet();
    TeamRecord& team = c->teams[4];
    // Seven different values, so a field taken from the wrong column, view or driver cannot pass
    // by chance.
    team.qualPower = 701;
    team.racePower = 702;
    team.failureProbability = 703;
    team.driver[1].qualPerformance = 704;
    team.driver[1].qualAbilityRange = -705;
    team.driver[1].racePerformance = 706;
    team.driver[1].raceAbilityRange = -707;
    struct Case {
        int view, editId, expected;
    };
    // The ids fit a base of 400 or 500 for the column, plus 2 x team, plus driver: 409 is 400 + 8
    // + 1, the second driver of team 4.
    const Case shown[] = {
        {0, 408, 701}, {0, 508, 702}, {1, 408, 703}, {2, 409, 704}, {2, 509, -705}, {3, 409, 706}, {3, 509, -707},
    };
    for (const Case& s : shown) {
        const std::int16_t* field = PerformanceField(*c, s.view, s.editId);
        // Has to stop here on null, since the next line reads through the pointer.
        ASSERT_NE(field, nullptr) << s.view << " " << s.editId;
        EXPECT_EQ(*field, s.expected) << s.view << " " << s.editId;
    }
    // Null stands for a field the view does not have: odd ids belong to second drivers, which the
    // two team views lack, and reliability has no second column.
    EXPECT_EQ(PerformanceField(*c, 0, 409), nullptr);
    EXPECT_EQ(PerformanceField(*c, 1, 508), nullptr);
    EXPECT_EQ(PerformanceField(*c, 1, 409), nullptr);

    PerformanceLayout v0 = LayoutForView(0);
    EXPECT_EQ(v0.header[0], "Qualifying Engine BHP");
    EXPECT_EQ(v0.header[2], "Race");
    EXPECT_TRUE(v0.header[1].empty() && v0.header[3].empty());
    EXPECT_FALSE(v0.rightHalf);
    // The limits leave room for the longest valid text: 1598 needs four characters, 32767 five and
    // -32767 six.
    EXPECT_EQ(v0.first.textLimit, 4);
    EXPECT_EQ(v0.second.textLimit, 4);
    PerformanceLayout v1 = LayoutForView(1);
    EXPECT_TRUE(v1.failureHeader && v1.percentLabels);
    EXPECT_FALSE(v1.second.shown || v1.rightHalf);
    EXPECT_EQ(v1.first.textLimit, 5);
    PerformanceLayout v3 = LayoutForView(3);
    EXPECT_EQ(v3.header[1], "Driver Race Performance");
    EXPECT_EQ(v3.header[3], "Range");
    EXPECT_TRUE(v3.rightHalf);
    EXPECT_EQ(v3.second.kind, PerformanceKind::AbilityRange);
    EXPECT_EQ(v3.second.textLimit, 6);
    EXPECT_EQ(LayoutForView(2).header[0], "Driver Qualifying Performance");

    // Id 605 is team 2's second driver by the same sum, 600 + 2 x 2 + 1. In the driver view the
    // label comes from the car set; in the engine view the given caption is returned.
    std::strcpy(c->teams[2].driver[1].name, "Second Driver");
    EXPECT_EQ(RowLabelText(*c, 2, 605, " Team - Engine"), "Second Driver");
    EXPECT_EQ(RowLabelText(*c, 0, 604, " Team - Engine"), " Team - Engine");
}

TEST(QuickEditPanel, TextsStepsAndCalculatorModePerView) {
    PerformancePageState state;
    OpenPerformancePage(state);
    // Qualification with kind 1 maps to group 4, so 33 must turn up as the panel's third step
    // size.
    state.stepSize[4][2] = 33;
    state.kind[kViewQualification] = 1;
    QuickEditPanel p = RefreshQuickEditPanel(state);
    EXPECT_EQ(p.kindText[0], "Performance");
    EXPECT_EQ(p.kindText[1], "Ability Range");
    EXPECT_EQ(p.checkedKind, 1);
    EXPECT_EQ(p.stepSize[2], 33);
    EXPECT_EQ(state.calculatorMode, kCalculatorQualifying);

    state.view = kViewEngineBhp;
    state.kind[kViewEngineBhp] = 1;
    // The refresh also writes `calculatorMode` into the state, following the values being edited.
    // That is why some later calls can drop the returned panel and look at the state alone.
    p = RefreshQuickEditPanel(state);
    EXPECT_EQ(p.kindText[0], "Qualification");
    EXPECT_EQ(p.kindText[1], "Race");
    EXPECT_EQ(state.calculatorMode, kCalculatorRace);
    state.kind[kViewEngineBhp] = 0;
    RefreshQuickEditPanel(state);
    EXPECT_EQ(state.calculatorMode, kCalculatorQualifying);

    state.view = kViewReliability;
    p = RefreshQuickEditPanel(state);
    EXPECT_EQ(p.kindText[0], "Reliability");
    EXPECT_FALSE(p.secondKindShown);
    EXPECT_FALSE(p.copyButtonsShown);
    // The default of group 2, the one reliability uses; the 33 set above belongs to another group
    // and must not show here.
    EXPECT_EQ(p.stepSize[0], 100);
    EXPECT_EQ(state.calculatorMode, kCalculatorRace);
    EXPECT_EQ(CurrentQuickEditGroup(state), 2);

    state.view = kViewRace;
    RefreshQuickEditPanel(state);
    EXPECT_EQ(state.calculatorMode, kCalculatorRace);
}

// Quick Edit on a column of values: the rescale and shift examples.
TEST(QuickEdit, ButtonsRescaleAndShiftWithFloorsCapsAndBeeps) {
    // `group` picks the limits, `which` and `direction` the button, and `step` its size; `after`
    // is what the column must hold then.
    struct Case {
        const char* what;
        int group, which, direction, step;
        std::vector<int> before, after;
        bool beep;
    };
    // Moving one end keeps the other fixed and places the values between in proportion: 750 is
    // halfway from 700 to 800, so with the minimum at 710 it lands on 755. In the floor case 50 -
    // 100 stops at 0, and 425, halfway before, becomes 400. When the moved end meets the fixed
    // one, the values collapse to it with a beep. An average step shifts each value by itself, so
    // 1595 + 10 is cut to 1598 while 700 still gains its full 10.
    const Case cases[] = {
        {"minimum + keeps the maximum", 0, kStepMinimum, +1, 10, {700, 750, 800}, {710, 755, 800}, false},
        {"maximum - keeps the minimum", 0, kStepMaximum, -1, 10, {700, 750, 800}, {700, 745, 790}, false},
        {"minimum - stops at the floor", 0, kStepMinimum, -1, 100, {50, 425, 800}, {0, 400, 800}, false},
        {"minimum + reaching the maximum", 0, kStepMinimum, +1, 100, {700, 750, 800}, {800, 800, 800}, true},
        {"maximum - reaching the minimum", 2, kStepMaximum, -1, 500, {100, 200, 300}, {100, 100, 100}, true},
        {"maximum + stops at the cap", 1, kStepMaximum, +1, 500, {700, 1500}, {700, 1598}, false},
        {"all equal beeps", 3, kStepMinimum, +1, 10, {500, 500}, {500, 500}, true},
        {"all equal beeps on maximum", 3, kStepMaximum, -1, 10, {500, 500}, {500, 500}, true},
        {"average + stops at the cap", 0, kStepAverage, +1, 10, {1595, 700}, {1598, 710}, false},
        {"average - stops at the floor", 5, kStepAverage, -1, 100, {50, 700}, {0, 600}, false},
        {"average of equal values works", 3, kStepAverage, +1, 100, {500, 500}, {600, 600}, false},
        {"ability range rescales below 0", 4, kStepMinimum, -1, 1000, {-100, 200}, {-1100, 200}, false},
        {"ability range floor is -32767", 6, kStepMinimum, -1, 1000, {-32000, 0}, {-32767, 0}, false},
        {"failure probability rescale", 2, kStepMinimum, +1, 100, {1000, 2000, 3000}, {1100, 2050, 3000}, false},
        {"halves round away from zero", 0, kStepMaximum, +1, 1, {0, 1, 2}, {0, 2, 3}, false},  // 1.5 -> 2
    };
    for (const Case& c : cases) {
        // Works on a copy, since `before` is compared once more below.
        std::vector<int> values = c.before;
        QuickEditOutcome out =
            ApplyQuickEdit(values.data(), static_cast<int>(values.size()), c.group, c.which, c.direction, c.step);
        EXPECT_EQ(values, c.after) << c.what;
        EXPECT_EQ(out.beep, c.beep) << c.what;
        // Beep and change are independent: the collapse to 800 gives both, equal values give the
        // beep alone.
        EXPECT_EQ(out.changed, c.before != c.after) << c.what;
    }
}

TEST(QuickEdit, CarSetGroupsChangeTheirColumnOnly) {
    auto c = NewCarSet();
    c->teams[0].qualPower = 700;
    c->teams[5].qualPower = 800;
    c->teams[3].qualPower = 750;
    // The remaining teams lie inside 700 to 800, so team 0 stays the minimum and team 5 the
    // maximum of the whole column.
    for (int t : {1, 2, 4, 6, 7, 8, 9, 10}) c->teams[t].qualPower = 760;
    QuickEditOutcome out = ApplyQuickEdit(*c, 0, kStepMinimum, +1, 10);
    EXPECT_TRUE(out.changed);
    EXPECT_EQ(c->teams[0].qualPower, 710);
    // 750 was halfway, so it moves by half the step.
    EXPECT_EQ(c->teams[3].qualPower, 755);
    EXPECT_EQ(c->teams[5].qualPower, 800);
    EXPECT_EQ(c->teams[0].racePower, 760);  // the other column stays

    // Driver groups take both drivers of every team.
    c->teams[10].driver[1].raceAbilityRange = 0;
    // Group 6 is the race ability range, whose values may go below 0; here 0 drops to -16.
    ApplyQuickEdit(*c, 6, kStepAverage, -1, 16);
    EXPECT_EQ(c->teams[10].driver[1].raceAbilityRange, -16);
    EXPECT_EQ(c->teams[0].driver[0].raceAbilityRange, 192 - 16);
    // The qualifying range belongs to another group and keeps its reset value.
    EXPECT_EQ(c->teams[0].driver[0].qualAbilityRange, 128);
}

TEST(CopyButtons, QualifyingAndRaceCopiedForTheViewAndKind) {
    auto c = NewCarSet();
    c->teams[1].racePower = 900;
    // True copies race over qualifying, false copies qualifying over race.
    EXPECT_TRUE(CopyQualifyingRace(*c, kViewEngineBhp, 0, true));
    EXPECT_EQ(c->teams[1].qualPower, 900);
    c->teams[2].qualPower = 650;
    EXPECT_TRUE(CopyQualifyingRace(*c, kViewEngineBhp, 0, false));
    EXPECT_EQ(c->teams[2].racePower, 650);

    c->teams[3].driver[1].raceAbilityRange = -50;
    // In the driver views the kind chooses the field: 1 is the ability range, 0 the performance.
    EXPECT_TRUE(CopyQualifyingRace(*c, kViewRace, 1, true));
    EXPECT_EQ(c->teams[3].driver[1].qualAbilityRange, -50);
    EXPECT_EQ(c->teams[3].driver[1].qualPerformance, 16100);  // the other kind stays
    c->teams[4].driver[0].qualPerformance = 20000;
    EXPECT_TRUE(CopyQualifyingRace(*c, kViewQualification, 0, false));
    EXPECT_EQ(c->teams[4].driver[0].racePerformance, 20000);

    int before = c->teams[5].failureProbability;
    // Reliability has a single column, so there is nothing to copy; the call says so by returning
    // false.
    EXPECT_FALSE(CopyQualifyingRace(*c, kViewReliability, 0, true));
    EXPECT_EQ(c->teams[5].failureProbability, before);
}

TEST(LapTimes, ScoresAreTheRunningFloatSumOfTheTwoWeightedProducts) {
    // -0.04575 per horsepower and -0.004425 per performance point.
    EXPECT_FLOAT_EQ(PerformanceScore(770, 16100), -35.2275f - 71.2425f);
    // One factor at a time: with the other input at 0 the score is the bare product. Scores are
    // negative, so more power or performance gives a lower and better one.
    EXPECT_FLOAT_EQ(PerformanceScore(1000, 0), -45.75f);
    EXPECT_FLOAT_EQ(PerformanceScore(0, 1000), -4.425f);
    EXPECT_EQ(PerformanceScore(0, 0), 0.0f);
    // The bits of a few scores, worked out with exact fractions rounded to
    // 64 bits (each product) and to 24 bits (each stored sum).
    struct Case {
        int power, performance;
        std::uint32_t bits;
    };
    // EXPECT_FLOAT_EQ lets close neighbours pass, so these are compared bit for bit. The first is
    // the -106.47 of the check above.
    const Case cases[] = {{770, 16100, 0xC2D4F0A4u}, {760, 16000, 0xC2D323D7u}, {1598, 32767, 0xC35A1A3Cu}};
    for (const Case& c : cases) {
        float s = PerformanceScore(c.power, c.performance);
        std::uint32_t bits;
        // Copies the bytes, because reading a float through an integer pointer is undefined
        // behaviour.
        std::memcpy(&bits, &s, 4);
        EXPECT_EQ(bits, c.bits) << c.power << " " << c.performance;
    }
}

// Two rows whose scores are equal when the products are formed in extended
// precision, but one bit apart when they are formed in double precision (as
// an SSE build would without the explicit types): the tie puts them in name
// order.
TEST(LapTimes, ExtendedPrecisionTieIsKeptInEveryBuild) {
    // In decimals both sums come to exactly -101.2365: 34.8615 + 66.375 and 32.16225 + 69.07425.
    float a = PerformanceScore(762, 15000), b = PerformanceScore(703, 15610);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    auto c = NewCarSet();
    c->teams[0].qualPower = 762;
    c->teams[0].driver[0].qualPerformance = 15000;
    c->teams[1].qualPower = 703;
    c->teams[1].driver[0].qualPerformance = 15610;
    CalculatorResult r = ComputeLapTimes(*c, kCalculatorQualifying, kCalculatorTeamNames);
    // Both scores are worse than the -106.47 of the other 20 drivers, so the pair takes the last
    // two of the 22 rows.
    EXPECT_EQ(r.rows[20].name, "[01] - Team Name");
    EXPECT_EQ(r.rows[20].position, "21.");
    EXPECT_EQ(r.rows[21].name, "[03] - Team Name");
    // The second of a tie shows an equals sign in place of a position.
    EXPECT_EQ(r.rows[21].position, "= ");
}

TEST(LapTimes, EqualScoresAreListedByNameIgnoringCaseWithOnePositionAndNoGaps) {
    auto c = NewCarSet();
    const char* names[] = {"delta", "Alpha", "charlie", "Bravo"};
    // Fills both drivers of team 0, then those of team 1, in an order unlike the sorted one.
    for (int i = 0; i < 4; ++i) std::strcpy(c->teams[i / 2].driver[i % 2].name, names[i]);
    CalculatorResult r = ComputeLapTimes(*c, kCalculatorQualifying, kCalculatorDriverNames);
    // With equal scores the name decides. The reset name, Drivers Name, must come after these
    // four, and it follows delta just when case is ignored.
    EXPECT_EQ(r.rows[0].name, "Alpha");
    EXPECT_EQ(r.rows[1].name, "Bravo");
    EXPECT_EQ(r.rows[2].name, "charlie");
    EXPECT_EQ(r.rows[3].name, "delta");
    EXPECT_EQ(r.rows[0].position, "1.");
    EXPECT_EQ(r.rows[0].gap, "");
    // The whole field shares one score, so the rows after the first carry the tie mark and leave
    // the gap empty.
    for (int i = 1; i < kCalculatorRows; ++i) {
        EXPECT_EQ(r.rows[i].position, "= ") << i;
        EXPECT_EQ(r.rows[i].gap, "") << i;
    }
}

TEST(LapTimes, EditedValuesReorderTheRowsWithTheirGaps) {
    auto c = NewCarSet();
    // Numbered names make the order within a tie predictable: the number is 2 x team + driver.
    for (int t = 0; t < kTeamCount; ++t)
        for (int d = 0; d < 2; ++d) std::snprintf(c->teams[t].driver[d].name, kDriverNameCapacity, "Driver %02d", t * 2 + d);
    // Engine power belongs to the team, so Driver 06 and Driver 07 both gain.
    c->teams[3].qualPower = 800;                  // 30 hp: 1.3725 lower
    c->teams[5].driver[1].qualPerformance = 16200;  // 100 points: 0.4425 lower
    c->teams[7].driver[0].qualPerformance = 16000;  // 100 points slower than the field
    CalculatorResult r = ComputeLapTimes(*c, kCalculatorQualifying, kCalculatorDriverNames);
    struct Row {
        const char* position;
        const char* name;
        const char* gap;
    };
    // After two drivers in first place the next position is 3, not 2. The scores trail the leader
    // by 0.93 for Driver 11 and 1.3725 for the field, shown as 0.49% and 0.72%. A tied row repeats
    // neither position nor gap.
    const Row expected[] = {
        {"1.", "Driver 06", ""}, {"= ", "Driver 07", ""}, {"3.", "Driver 11", "+0.49%"},
        {"4.", "Driver 00", "+0.72%"}, {"= ", "Driver 01", ""}, {"= ", "Driver 02", ""},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(r.rows[i].position, expected[i].position) << i;
        EXPECT_EQ(r.rows[i].name, expected[i].name) << i;
        EXPECT_EQ(r.rows[i].gap, expected[i].gap) << i;
    }
    // 2 + 1 + 18 drivers stand ahead, hence 22. This one trails the leader's score by 1.815.
    EXPECT_EQ(r.rows[21].position, "22.");
    EXPECT_EQ(r.rows[21].name, "Driver 14");
    EXPECT_EQ(r.rows[21].gap, "+0.96%");

    // Race mode uses the race values: all equal again.
    CalculatorResult race = ComputeLapTimes(*c, kCalculatorRace, kCalculatorTeamNames);
    EXPECT_EQ(race.rows[0].name, "[01] - Team Name");
    EXPECT_EQ(race.rows[1].position, "= ");
    // The text names the list to switch to, not the one being shown.
    EXPECT_EQ(NamesToggleText(kCalculatorDriverNames), "Teams");
    EXPECT_EQ(NamesToggleText(kCalculatorTeamNames), "Drivers");
}

}  // namespace
}  // namespace vk
