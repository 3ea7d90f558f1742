// The Teams page's decisions: list entries, the driver exchange, the scroll
// bars and the drop-down list choice rule.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "carset/carset.h"
#include "game/game_folder.h"
#include "teamdata/teams_page.h"

namespace vk {
namespace {

// The unnamed namespace keeps this helper local to its file, so a helper of the same name in
// another test file does not clash.
std::unique_ptr<CarSet> NewCarSet() {
    auto c = AllocateCarSet();
    ResetCarSet(*c);
    return c;
}

// One base gives four different values, so a field that is mixed up or left behind shows. Base
// 1000 yields 1000, 1001, -1000 and 1003. The base must stay small enough that base + 3 fits in 16
// bits.
void SetDriver(DriverRecord& d, const char* name, int base, int selected) {
    CopyField(d.name, name);
    d.qualPerformance = static_cast<std::int16_t>(base);
    d.racePerformance = static_cast<std::int16_t>(base + 1);
    d.qualAbilityRange = static_cast<std::int16_t>(-base);
    d.raceAbilityRange = static_cast<std::int16_t>(base + 3);
    d.selected = static_cast<std::int16_t>(selected);
}

TEST(DriverList, EntriesShowNumberNameAndTheSelectedMark) {
    auto c = NewCarSet();
    c->teams[3].carNumber[1] = 7;
    SetDriver(c->teams[3].driver[1], "Ada Byron", 100, 0);
    // A place counts through the grid as team times two plus slot, so team 3, slot 1 is place 7,
    // the literal used below. The 07 in the text comes from carNumber, which merely has the same
    // value here.
    EXPECT_EQ(DriverListEntry(*c, DriverPlace(3, 1)), "[07] Ada Byron");
    c->teams[3].driver[1].selected = 1;
    EXPECT_EQ(DriverListEntry(*c, 7), "[07] Ada Byron (S)");
    c->teams[0].carNumber[0] = 0;
    CopyField(c->teams[0].driver[0].name, "");
    EXPECT_EQ(DriverListEntry(*c, 0), "[00] ");
    // The nearest values outside the grid on either side give an empty text and must not index the
    // team array.
    EXPECT_EQ(DriverListEntry(*c, -1), "");
    EXPECT_EQ(DriverListEntry(*c, kDriverPlaceCount), "");
    EXPECT_EQ(CarNumberEntry(5), "[05]");
    EXPECT_EQ(CarNumberEntry(99), "[99]");
}

TEST(DriverExchange, WholeRecordsMoveAndCarNumbersStay) {
    struct Case {
        int teamA, slotA, teamB, slotB;
    };
    // In the first case both references below name the same team record, so the exchange must also
    // work within one record.
    const Case cases[] = {
        {2, 0, 2, 1},   // the two drivers of one team
        {2, 0, 9, 1},   // first place here, second place of another team
        {10, 1, 0, 0},  // last and first place of the grid
    };
    for (const Case& k : cases) {
        auto c = NewCarSet();
        TeamRecord& a = c->teams[k.teamA];
        TeamRecord& b = c->teams[k.teamB];
        // The numbers are tied to the places and lie in the team record, outside the driver
        // record, which is why exchanging whole driver records leaves them alone.
        a.carNumber[k.slotA] = 11;
        b.carNumber[k.slotB] = 42;
        SetDriver(a.driver[k.slotA], "Here", 1000, 0);
        SetDriver(b.driver[k.slotB], "There", 2000, 1);
        ASSERT_TRUE(ExchangeDrivers(*c, DriverPlace(k.teamA, k.slotA), DriverPlace(k.teamB, k.slotB)));
        // These references name places, not people: after the exchange the first place holds the
        // driver called "There".
        const DriverRecord& here = a.driver[k.slotA];
        const DriverRecord& there = b.driver[k.slotB];
        EXPECT_STREQ(here.name, "There");
        EXPECT_EQ(here.qualPerformance, 2000);
        EXPECT_EQ(here.racePerformance, 2001);
        EXPECT_EQ(here.qualAbilityRange, -2000);
        EXPECT_EQ(here.raceAbilityRange, 2003);
        // The selected mark belongs to the driver and moves along with the name.
        EXPECT_EQ(here.selected, 1);
        EXPECT_STREQ(there.name, "Here");
        EXPECT_EQ(there.qualAbilityRange, -1000);
        EXPECT_EQ(there.selected, 0);
        EXPECT_EQ(a.carNumber[k.slotA], 11);
        EXPECT_EQ(b.carNumber[k.slotB], 42);
    }
}

TEST(DriverExchange, SamePlaceOrNoPlaceChangesNothing) {
    auto c = NewCarSet();
    SetDriver(c->teams[4].driver[0], "Stays", 5, 1);
    const TeamRecord before = c->teams[4];
    // Place 8 is team 4, slot 0. With 11 teams of two drivers the last place is 21, so 22 is the
    // first one past the end.
    EXPECT_FALSE(ExchangeDrivers(*c, 8, 8));
    EXPECT_FALSE(ExchangeDrivers(*c, 8, 22));
    EXPECT_FALSE(ExchangeDrivers(*c, -1, 8));
    // Comparing bytes also catches a change to fields that the test does not list. Team 4 holds
    // the only valid place used in the three calls.
    EXPECT_EQ(std::memcmp(&before, &c->teams[4], sizeof before), 0);
}

TEST(CarNumberChoice, StoresOnlyANewNumberInRange) {
    auto c = NewCarSet();
    TeamRecord& team = c->teams[1];
    team.carNumber[0] = 3;
    // False means that nothing was stored, and choosing the number already there counts as that.
    // True therefore tells the caller that the team data changed.
    EXPECT_FALSE(ChooseCarNumber(team, 0, 3));
    EXPECT_TRUE(ChooseCarNumber(team, 0, 99));
    EXPECT_EQ(team.carNumber[0], 99);
    EXPECT_FALSE(ChooseCarNumber(team, 0, 100));
    EXPECT_FALSE(ChooseCarNumber(team, 0, -1));
    // 5 is a valid number, but a team has only slots 0 and 1, so the slot must be checked before
    // it is used as an index.
    EXPECT_FALSE(ChooseCarNumber(team, 2, 5));
    // Two drivers may carry the same number.
    team.carNumber[1] = 8;
    EXPECT_TRUE(ChooseCarNumber(team, 0, 8));
    EXPECT_EQ(team.carNumber[1], 8);
}

TEST(TeamsScrollBars, RangesPagesAndFields) {
    // The table below keeps pointers into this record, so it must stay in place for the whole
    // test.
    TeamRecord team{};
    struct Case {
        int id, labelId, minimum, maximum, page;
        std::int16_t* field;
    };
    // A label's id is its bar's id plus 1000. The ids do not run in field order: the first
    // driver's two ranges are 709 and 710, the second driver's are 707 and 708. Sorting or
    // deriving them would connect bars to the wrong driver.
    const Case cases[] = {
        {700, 1700, 0, 1598, 5, &team.qualPower},
        {701, 1701, 0, 1598, 5, &team.racePower},
        {702, 1702, 0, 32767, 10, &team.failureProbability},
        {703, 1703, 0, 32767, 10, &team.driver[0].qualPerformance},
        {704, 1704, 0, 32767, 10, &team.driver[0].racePerformance},
        {709, 1709, -32767, 32767, 10, &team.driver[0].qualAbilityRange},
        {710, 1710, -32767, 32767, 10, &team.driver[0].raceAbilityRange},
        {705, 1705, 0, 32767, 10, &team.driver[1].qualPerformance},
        {706, 1706, 0, 32767, 10, &team.driver[1].racePerformance},
        {707, 1707, -32767, 32767, 10, &team.driver[1].qualAbilityRange},
        {708, 1708, -32767, 32767, 10, &team.driver[1].raceAbilityRange},
    };
    for (const Case& k : cases) {
        const TeamsScrollBar* bar = TeamsScrollBarOf(k.id);
        ASSERT_NE(bar, nullptr) << k.id;
        EXPECT_EQ(bar->labelId, k.labelId);
        EXPECT_EQ(bar->minimum, k.minimum) << k.id;
        EXPECT_EQ(bar->maximum, k.maximum) << k.id;
        EXPECT_EQ(bar->page, k.page) << k.id;
        EXPECT_EQ(TeamsScrollField(team, k.id), k.field) << k.id;
        *k.field = static_cast<std::int16_t>(k.id);
        // The id was just written through the expected pointer and is read back by bar id, so
        // reader and field lookup must agree. The ids 700 to 710 fit every bar's range.
        EXPECT_EQ(TeamsScrollValue(team, k.id), k.id);
    }
    // 699 and 711 lie just outside the known ids. The lookups answer with a null pointer, so a
    // caller handling an unknown id has to test before dereferencing.
    EXPECT_EQ(TeamsScrollBarOf(699), nullptr);
    EXPECT_EQ(TeamsScrollBarOf(711), nullptr);
    EXPECT_EQ(TeamsScrollField(team, 711), nullptr);
}

TEST(TeamsScrollBars, RequestsMoveInsideTheRange) {
    // The two bars differ in page size and lower limit, so one request gives two results: a page
    // left from 0 stays at 0 on the power bar and reaches -10 on the range bar.
    const TeamsScrollBar& power = *TeamsScrollBarOf(700);
    const TeamsScrollBar& range = *TeamsScrollBarOf(709);
    struct Case {
        const TeamsScrollBar& bar;
        int value;
        ScrollRequest request;
        int thumb;
        int expected;
    };
    // The step is applied first and the result is then held inside the range: 1596 + 5 is 1601 and
    // becomes 1598, 3 - 5 is -2 and becomes 0. The thumb value counts only for the Thumb request,
    // which ignores the current value.
    const Case cases[] = {
        {power, 100, ScrollRequest::LineLeft, 0, 99},
        {power, 100, ScrollRequest::LineRight, 0, 101},
        {power, 100, ScrollRequest::PageLeft, 0, 95},
        {power, 100, ScrollRequest::PageRight, 0, 105},
        {power, 1598, ScrollRequest::LineRight, 0, 1598},  // the arrow at the maximum keeps it
        {power, 1596, ScrollRequest::PageRight, 0, 1598},
        {power, 0, ScrollRequest::LineLeft, 0, 0},
        {power, 3, ScrollRequest::PageLeft, 0, 0},
        {power, 100, ScrollRequest::Thumb, 1234, 1234},
        {power, 100, ScrollRequest::Leftmost, 0, 0},
        {power, 100, ScrollRequest::Rightmost, 0, 1598},
        {range, 0, ScrollRequest::PageLeft, 0, -10},
        {range, -32767, ScrollRequest::LineLeft, 0, -32767},
        {range, 0, ScrollRequest::Thumb, -100, -100},
        {range, 0, ScrollRequest::Leftmost, 0, -32767},
        {range, 0, ScrollRequest::Rightmost, 0, 32767},
    };
    for (const Case& k : cases) {
        // This start value lies outside both ranges, so a call that returned true without setting
        // the position would fail the next check.
        int position = -99999;
        ASSERT_TRUE(TeamsScrollTarget(k.bar, k.value, k.request, k.thumb, position));
        EXPECT_EQ(position, k.expected) << k.bar.id << " " << static_cast<int>(k.request) << " " << k.value;
    }
    int position = 77;
    // A request that moves nothing returns false and must leave the caller's position as it was.
    EXPECT_FALSE(TeamsScrollTarget(power, 100, ScrollRequest::Other, 0, position));
    EXPECT_EQ(position, 77);
}

TEST(TeamsScrollBars, ThumbWordsAreSigned) {
    EXPECT_EQ(ThumbPositionOf(0x0000), 0);
    EXPECT_EQ(ThumbPositionOf(1598), 1598);
    EXPECT_EQ(ThumbPositionOf(0x7FFF), 32767);
    // The word is taken as a signed 16-bit number: 0xFF9C is 65436, and minus 65536 that is -100.
    // In the same way 0x8001 gives -32767. Read as unsigned, the negative half of the range bars
    // could not be reached by dragging.
    EXPECT_EQ(ThumbPositionOf(0xFF9C), -100);
    EXPECT_EQ(ThumbPositionOf(0x8001), -32767);
    const TeamsScrollBar& range = *TeamsScrollBarOf(707);
    int position = 0;
    ASSERT_TRUE(TeamsScrollTarget(range, 5, ScrollRequest::Thumb, ThumbPositionOf(0x8001), position));
    EXPECT_EQ(position, -32767);
}

TEST(TeamsScrollBars, LabelsShowBhpOrTheSignedNumber) {
    // Only the two power bars, 700 and 701, carry the unit; the others show the bare number with
    // its sign.
    EXPECT_EQ(TeamsScrollLabel(*TeamsScrollBarOf(700), 1598), "1598 BHP");
    EXPECT_EQ(TeamsScrollLabel(*TeamsScrollBarOf(701), 0), "0 BHP");
    EXPECT_EQ(TeamsScrollLabel(*TeamsScrollBarOf(702), 32767), "32767");
    EXPECT_EQ(TeamsScrollLabel(*TeamsScrollBarOf(710), -32767), "-32767");
}

// One choice makes one exchange: a closed list that moves under arrow keys
// or the wheel goes back, a dropped list acts once when it closes.
TEST(DropDownChoice, OnlyACompletedChoiceActs) {
    using N = ListNotice;
    using R = ListReaction;
    struct Step {
        N notice;
        R reaction;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // While the list is dropped, changes and the ok give no reaction; only the close-up decides.
    // It gives Choose unless a cancel came first, even if no selection change was seen. With the
    // list closed, a change or an ok asks for Restore, and a close-up without a preceding
    // drop-down gives nothing.
    const Case cases[] = {
        {"arrow keys on a closed list",
         {{N::SelectionChange, R::Restore}, {N::SelectionOk, R::Restore}, {N::SelectionChange, R::Restore}}},
        {"click on an item (ok before close-up)",
         {{N::DropDown, R::None}, {N::SelectionChange, R::None}, {N::SelectionOk, R::None}, {N::CloseUp, R::Choose},
          {N::SelectionChange, R::Restore}}},
        {"arrows in the dropped list, then Enter",
         {{N::DropDown, R::None}, {N::SelectionChange, R::None}, {N::SelectionChange, R::None},
          {N::SelectionOk, R::None}, {N::CloseUp, R::Choose}}},
        {"Escape",
         {{N::DropDown, R::None}, {N::SelectionChange, R::None}, {N::SelectionCancel, R::None},
          {N::CloseUp, R::Restore}}},
        {"dropped again after a cancel",
         {{N::DropDown, R::None}, {N::SelectionCancel, R::None}, {N::CloseUp, R::Restore}, {N::DropDown, R::None},
          {N::CloseUp, R::Choose}}},
        {"focus notices", {{N::Other, R::None}, {N::CloseUp, R::None}}},
    };
    for (const Case& k : cases) {
        // Each case starts with a fresh state, which then carries over from step to step. That is
        // what lets the fifth case prove that a new drop-down forgets the earlier cancel.
        DropListState state;
        int n = 0;
        for (const Step& s : k.steps) {
            EXPECT_EQ(ReactToListNotice(state, s.notice), s.reaction) << k.what << ", step " << n;
            ++n;
        }
    }
}

TEST(GameButtons, OnlyARecognisedExecutableEnablesThem) {
    // Both recognised versions enable the buttons; unsupported, missing and too small are three
    // separate codes that must all disable them.
    EXPECT_TRUE(GameButtonsEnabled(kExeVersion100));
    EXPECT_TRUE(GameButtonsEnabled(kExeVersion113));
    EXPECT_FALSE(GameButtonsEnabled(kExeUnsupported));
    EXPECT_FALSE(GameButtonsEnabled(kExeMissing));
    EXPECT_FALSE(GameButtonsEnabled(kExeTooSmall));
}

}  // namespace
}  // namespace vk
