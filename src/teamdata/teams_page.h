// The decisions of the Teams page: the driver and car number list entries,
// the exchange of two drivers between places of the grid, the eleven scroll
// bars (ranges, steps, labels, the fields they edit) and when a drop-down
// list's notifications make a choice. The page's window only moves these
// values into its controls.
#pragma once

#include <cstdint>
#include <string>

#include "carset/carset.h"

namespace vk {

// A place of the grid: team × 2 + 0 for the first driver, + 1 for the second.
constexpr int kDriverPlaceCount = 2 * kTeamCount;  // 22
constexpr int DriverPlace(int team, int slot) { return team * 2 + slot; }
constexpr int kCarNumberCount = 100;  // 0-99

// "[%.2d] %s" with the place's car number and driver name, " (S)" added when
// the driver is selected. `place` 0-21; "" for any other.
std::string DriverListEntry(const CarSet& carSet, int place);
// "[%.2d]" for the car number lists.
std::string CarNumberEntry(int number);

// Exchanges the whole DriverRecords of two places (names, performances,
// ranges, "S"); the car numbers stay with their places. False (nothing
// changes) when both are the same place or one is not a place.
bool ExchangeDrivers(CarSet& carSet, int placeA, int placeB);

// Stores a car number chosen in a list; false when it equals the field or
// lies outside 0-99.
bool ChooseCarNumber(TeamRecord& team, int slot, int number);

// --- scroll bars 700-710 --------------------------------------------------------

struct TeamsScrollBar {
    int id;       // 700-710
    int labelId;  // 1700-1710
    int minimum;
    int maximum;
    int page;
    bool bhp;  // label "%d BHP", else the plain signed number
};
constexpr int kTeamsScrollBarCount = 11;
extern const TeamsScrollBar kTeamsScrollBars[kTeamsScrollBarCount];
// The bar of control `id`, nullptr for any other id.
const TeamsScrollBar* TeamsScrollBarOf(int id);

// The field bar `id` edits in the team record (the car's three values, the
// first driver's 703, 704, 709, 710 and the second's 705-708); nullptr for
// any other id.
std::int16_t* TeamsScrollField(TeamRecord& team, int id);
std::int16_t TeamsScrollValue(const TeamRecord& team, int id);

// What a horizontal scroll notification asks for.
enum class ScrollRequest { LineLeft, LineRight, PageLeft, PageRight, Thumb, Leftmost, Rightmost, Other };
// The new position for `request` from `value`, kept inside the bar's range
// as the bar itself keeps it; false for a notification that changes nothing
// (the end of scrolling).
bool TeamsScrollTarget(const TeamsScrollBar& bar, int value, ScrollRequest request, int thumb, int& position);
// The thumb position a scroll notification carries in 16 bits: the ability
// ranges go below zero, so the word is read as a signed value.
int ThumbPositionOf(unsigned word);
// The label text: "%d BHP" or the plain number.
std::string TeamsScrollLabel(const TeamsScrollBar& bar, int value);

// --- drop-down lists --------------------------------------------------------------

// A completed choice in a drop-down list. Arrow keys, typed letters or the
// wheel on a closed list change its selection without a choice being made:
// the page puts such a list back to the current value instead of acting at
// every step. A choice made in the dropped-down list counts once, when it
// closes (Enter, a click, Alt+Up); Escape or a click elsewhere cancels it.
enum class ListNotice { DropDown, SelectionChange, SelectionOk, SelectionCancel, CloseUp, Other };
enum class ListReaction { None, Choose, Restore };
struct DropListState {
    bool dropped = false;
    bool cancelled = false;
};
ListReaction ReactToListNotice(DropListState& state, ListNotice notice);

}  // namespace vk
