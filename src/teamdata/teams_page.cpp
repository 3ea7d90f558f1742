// The Teams page's decisions over the team records.
#include "teamdata/teams_page.h"

#include <cstdio>
#include <utility>

#include "velkora_strings.h"

namespace vk {

// Works out list texts, driver exchanges, scroll positions and drop-down reactions without
// touching a window. The caller passes in a record, a value or a small state and gets back a text,
// a position or a flag telling whether anything changed, so it knows when to redraw. A scroll
// starts with the bar found by its id, takes its new position from TeamsScrollTarget, and ends in
// the field that TeamsScrollField points at. Only the drop-down reaction remembers earlier calls,
// in the state its caller keeps, so it has to see a list's notices in the order they occur.
std::string DriverListEntry(const CarSet& carSet, int place) {
    if (place < 0 || place >= kDriverPlaceCount) return "";
    // Two places make one team: place 5 is team 2, slot 1, its second driver.
    const TeamRecord& team = carSet.teams[place / 2];
    const DriverRecord& driver = team.driver[place % 2];
    char text[64];
    std::snprintf(text, sizeof text, DialogText(dlg::TeamsDriverEntryFormat), team.carNumber[place % 2], driver.name);
    std::string entry = text;
    // Appended to the string after the formatting, so the 64-byte buffer cannot cut the mark off.
    if (driver.selected) entry += DialogText(dlg::TeamsSelectedMark);
    return entry;
}

std::string CarNumberEntry(int number) {
    char text[32];
    std::snprintf(text, sizeof text, DialogText(dlg::TeamsCarNumberFormat), number);
    return text;
}

bool ExchangeDrivers(CarSet& carSet, int placeA, int placeB) {
    if (placeA == placeB) return false;
    if (placeA < 0 || placeA >= kDriverPlaceCount || placeB < 0 || placeB >= kDriverPlaceCount) return false;
    // Places 3 and 8 swap teams[1].driver[1] with teams[4].driver[0]. carNumber belongs to the
    // TeamRecord, not to the driver, and so does not move.
    std::swap(carSet.teams[placeA / 2].driver[placeA % 2], carSet.teams[placeB / 2].driver[placeB % 2]);
    return true;
}

bool ChooseCarNumber(TeamRecord& team, int slot, int number) {
    if (slot < 0 || slot > 1 || number < 0 || number >= kCarNumberCount) return false;
    // Choosing the number already stored counts as no change, which spares the caller a redraw and
    // a changed mark.
    if (team.carNumber[slot] == number) return false;
    team.carNumber[slot] = static_cast<std::int16_t>(number);
    return true;
}

// --- scroll bars ------------------------------------------------------------------

const TeamsScrollBar kTeamsScrollBars[kTeamsScrollBarCount] = {
    {700, 1700, 0, 1598, 5, true},       // qualPower
    {701, 1701, 0, 1598, 5, true},       // racePower
    {702, 1702, 0, 32767, 10, false},    // failureProbability
    {703, 1703, 0, 32767, 10, false},    // first driver: qualPerformance
    {704, 1704, 0, 32767, 10, false},    //               racePerformance
    {705, 1705, 0, 32767, 10, false},    // second driver: qualPerformance
    {706, 1706, 0, 32767, 10, false},    //                racePerformance
    {707, 1707, -32767, 32767, 10, false},  // second driver: qualAbilityRange
    {708, 1708, -32767, 32767, 10, false},  //                raceAbilityRange
    {709, 1709, -32767, 32767, 10, false},  // first driver: qualAbilityRange
    {710, 1710, -32767, 32767, 10, false},  //               raceAbilityRange
};

const TeamsScrollBar* TeamsScrollBarOf(int id) {
    for (const TeamsScrollBar& bar : kTeamsScrollBars)
        if (bar.id == id) return &bar;
    return nullptr;
}

namespace {

// The field of bar `id` in a record, const or not.
template <class Team>
auto FieldOfBar(Team& team, int id) -> decltype(&team.qualPower) {
    // The return type follows the record: a const TeamRecord yields a pointer to const, so one
    // switch serves both reading and editing.
    auto& first = team.driver[0];
    auto& second = team.driver[1];
    switch (id) {
    case 700: return &team.qualPower;
    case 701: return &team.racePower;
    case 702: return &team.failureProbability;
    case 703: return &first.qualPerformance;
    case 704: return &first.racePerformance;
    case 709: return &first.qualAbilityRange;
    case 710: return &first.raceAbilityRange;
    case 705: return &second.qualPerformance;
    case 706: return &second.racePerformance;
    case 707: return &second.qualAbilityRange;
    case 708: return &second.raceAbilityRange;
    default: return nullptr;
    }
}

}  // namespace

std::int16_t* TeamsScrollField(TeamRecord& team, int id) { return FieldOfBar(team, id); }

std::int16_t TeamsScrollValue(const TeamRecord& team, int id) {
    const std::int16_t* field = FieldOfBar(team, id);
    // An unknown id reads as 0, the same as a field that holds 0.
    return field ? *field : 0;
}

bool TeamsScrollTarget(const TeamsScrollBar& bar, int value, ScrollRequest request, int thumb, int& position) {
    int target = value;
    switch (request) {
    case ScrollRequest::LineLeft: target = value - 1; break;
    case ScrollRequest::LineRight: target = value + 1; break;
    case ScrollRequest::PageLeft: target = value - bar.page; break;
    case ScrollRequest::PageRight: target = value + bar.page; break;
    case ScrollRequest::Thumb: target = thumb; break;
    case ScrollRequest::Leftmost: target = bar.minimum; break;
    case ScrollRequest::Rightmost: target = bar.maximum; break;
    // Leaves `position` as the caller set it.
    case ScrollRequest::Other: return false;
    }
    // Steps may overshoot and are cut here: bar 700 at 1596 with PageRight gives 1601, stored as
    // 1598.
    if (target < bar.minimum) target = bar.minimum;
    if (target > bar.maximum) target = bar.maximum;
    position = target;
    return true;
}

// Only the low 16 bits count: 0xFF9C becomes -100, 0x0064 stays 100.
int ThumbPositionOf(unsigned word) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(word)); }

std::string TeamsScrollLabel(const TeamsScrollBar& bar, int value) {
    char text[32];
    if (bar.bhp)
        std::snprintf(text, sizeof text, DialogText(dlg::TeamsPowerFormat), value);
    else
        std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// --- drop-down lists ----------------------------------------------------------------

ListReaction ReactToListNotice(DropListState& state, ListNotice notice) {
    // Opening, SelectionCancel, CloseUp ends in Restore; opening, SelectionOk, CloseUp ends in
    // Choose. The decision falls at CloseUp, because the notices before it only tell how the list
    // is being closed.
    switch (notice) {
    case ListNotice::DropDown:
        state.dropped = true;
        state.cancelled = false;
        return ListReaction::None;
    case ListNotice::SelectionCancel:
        if (state.dropped) state.cancelled = true;
        return state.dropped ? ListReaction::None : ListReaction::Restore;
    case ListNotice::CloseUp: {
        if (!state.dropped) return ListReaction::None;
        state.dropped = false;
        // Copied before the reset, so that the next opening starts without this one's cancel.
        bool cancelled = state.cancelled;
        state.cancelled = false;
        return cancelled ? ListReaction::Restore : ListReaction::Choose;
    }
    case ListNotice::SelectionChange:
    case ListNotice::SelectionOk:
        // While dropped the choice is still being made; on a closed list
        // the selection moved without a choice.
        return state.dropped ? ListReaction::None : ListReaction::Restore;
    case ListNotice::Other:
        return ListReaction::None;
    }
    return ListReaction::None;
}

}  // namespace vk
