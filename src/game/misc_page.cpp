// The Miscellaneous page's decisions over plain data.
#include "game/misc_page.h"

#include <cstdio>
#include <cstring>

#include "game/misc_settings.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Turns choices made on the page into values in MiscSettings, without touching a window or a file.
// LevelsChoiceCompleted decides from the list's events whether a pick counts, and ApplyLevelsPick
// fills the names from the picked entry's value; the points functions work on their own. The
// tables here fill the points from index 0 up, and the entries past their end become 0.
constexpr std::uint8_t kF1Points[] = {10, 6, 4, 3, 2, 1};
constexpr std::uint8_t kCartPoints[] = {20, 16, 14, 12, 10, 8, 6, 5, 4, 3, 2, 1};

}  // namespace

std::vector<LevelsListEntry> LevelsListEntries() {
    std::vector<LevelsListEntry> entries;
    entries.push_back({DialogText(1029, 10000), kLevelsEntryNone});
    char text[kLevelsTextCapacity];
    for (int year = kLevelsFirstYear; year <= kLevelsLastYear; ++year) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", year);
        FormatLevelsText(text, 0, number);
        entries.push_back({text, year});
    }
    FormatLevelsText(text, 0, StringText(str::ProgramName));
    entries.push_back({text, kLevelsEntryProgram});
    return entries;
}

bool ApplyLevelsPick(MiscSettings& misc, int value) {
    if (value == kLevelsEntryNone) return false;
    char number[16];
    std::snprintf(number, sizeof number, "%d", value);
    const char* name = value == kLevelsEntryProgram ? StringText(str::ProgramName) : number;
    for (int language = 0; language < kLevelsTextCount; ++language)
        FormatLevelsText(misc.levelsText[language], language, name);
    return true;
}

// The cancelled flag carries over from Cancelled to the ClosedUp that follows, where it is used
// once and cleared. DroppedDown clears it as well, so an old cancel cannot swallow a new pick.
bool LevelsChoiceCompleted(LevelsListState& state, LevelsListEvent event) {
    switch (event) {
    case LevelsListEvent::DroppedDown:
        state.cancelled = false;
        return false;
    case LevelsListEvent::Cancelled:
        state.cancelled = true;
        return false;
    case LevelsListEvent::ClosedUp: {
        bool apply = !state.cancelled;
        state.cancelled = false;
        return apply;
    }
    case LevelsListEvent::FocusLeft:
        return true;
    default:
        return false;
    }
}

void ApplyPointsPreset(MiscSettings& misc, PointsPreset preset) {
    std::memset(misc.points, 0, sizeof misc.points);
    switch (preset) {
    case PointsPreset::F1:
        std::memcpy(misc.points, kF1Points, sizeof kF1Points);
        break;
    case PointsPreset::Cart:
        std::memcpy(misc.points, kCartPoints, sizeof kCartPoints);
        break;
    case PointsPreset::All:
        // The first place gets 22 points and each later one a point less.
        for (int p = 1; p <= kPointsCount; ++p) misc.points[p - 1] = static_cast<std::uint8_t>(23 - p);
        break;
    }
}

// Accepts digits with spaces around them: 12 between spaces gives 12, 300 gives 127, and an empty
// box, -5 or 12a gives 0.
std::uint8_t ReadPointsText(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t digits = i;
    int value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // Further digits are still consumed but no longer added, so a long number cannot overflow:
        // 99999 stops at 9999 and is then capped.
        if (value < 1000) value = value * 10 + (text[i] - '0');
        ++i;
    }
    while (i < text.size() && text[i] == ' ') ++i;
    if (i == digits || i != text.size()) return 0;
    return static_cast<std::uint8_t>(value > kPointsMax ? kPointsMax : value);
}

}  // namespace vk
