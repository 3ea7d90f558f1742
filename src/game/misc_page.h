// The decisions of the Miscellaneous page: the level names list and what a
// pick does, the points presets and the reading of a points box.
#pragma once

#include <string>
#include <vector>

#include "carset/carset.h"
#include "game/game_folder.h"

namespace vk {

// Item values of the list's entries besides the years.
constexpr int kLevelsEntryNone = -1;        // "...Levels"
constexpr int kLevelsEntryProgram = 10000;  // the templates filled with the program name
constexpr int kLevelsFirstYear = 1940;
constexpr int kLevelsLastYear = 2020;
// A level name box takes what the record keeps: 31 characters.
constexpr int kLevelsTextMax = kLevelsTextCapacity - 1;
constexpr int kPointsTextMax = 3;

struct LevelsListEntry {
    std::string text;
    int value;
};
// "...Levels", "1940 Levels" ... "2020 Levels", "Velkora Levels".
std::vector<LevelsListEntry> LevelsListEntries();
// A completed pick of an entry with `value`: every name becomes its
// language's template filled with the year or the program name; false (and
// nothing changes) for "...Levels".
bool ApplyLevelsPick(MiscSettings& misc, int value);

// What the level names list reports. Only a completed choice (the open
// list closed on an entry, or the box left after choosing with the keys in
// the closed list) applies a pick, so that stepping through the entries
// with the keys is not taken as picking; a list closed with Escape picks
// nothing.
enum class LevelsListEvent { DroppedDown, SelectionChanged, Cancelled, ClosedUp, FocusLeft };
struct LevelsListState {
    bool cancelled = false;
};
// True when the list's current entry is to be applied now; after a closed
// list the window returns the selection to "...Levels" either way.
bool LevelsChoiceCompleted(LevelsListState& state, LevelsListEvent event);

enum class PointsPreset { F1, Cart, All };
void ApplyPointsPreset(MiscSettings& misc, PointsPreset preset);
// A points box's text as the stored value: a number, capped at 127; text
// that is no number gives 0.
std::uint8_t ReadPointsText(const std::string& text);

}  // namespace vk
