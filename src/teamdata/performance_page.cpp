// The Performance page's decisions over plain data.
#include "teamdata/performance_page.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "game/rounding.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// The same id as the Performance row in TabPageAt's table; every PageText lookup goes to this
// dialog's texts.
constexpr int kDialog = 1040;

const char* PageText(int control) { return DialogText(kDialog, control); }

// Default step sizes of the seven groups (the same for all three buttons).
constexpr int kDefaultStep[kQuickEditGroupCount] = {10, 10, 100, 100, 16, 100, 16};

// Groups 0 to 2 hold one value per team, 3 to 6 one per driver. GroupField and GroupCount both
// rest on this split, so a new group must fit it.
bool IsDriverGroup(int group) { return group >= 3; }

// `index` counts teams in the team groups and drivers in the others: driver index 5 is
// teams[2].driver[1]. Neither argument is checked, so the index must stay below GroupCount(group).
std::int16_t* GroupField(CarSet& carSet, int group, int index) {
    if (!IsDriverGroup(group)) {
        TeamRecord& team = carSet.teams[index];
        return group == 0 ? &team.qualPower : group == 1 ? &team.racePower : &team.failureProbability;
    }
    DriverRecord& driver = carSet.teams[index / 2].driver[index % 2];
    switch (group) {
    case 3: return &driver.qualPerformance;
    case 4: return &driver.qualAbilityRange;
    case 5: return &driver.racePerformance;
    default: return &driver.raceAbilityRange;
    }
}

int GroupCount(int group) { return IsDriverGroup(group) ? kTeamTableSize : kTeamCount; }

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Byte-wise case-blind order of two names.
int CompareIgnoringCase(const std::string& a, const std::string& b) {
    // The common length is compared first; when it matches, the shorter name comes first, so "Ab"
    // precedes "abc".
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        int x = std::tolower(static_cast<unsigned char>(a[i]));
        int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

// A negative view marks a page never opened. Later calls return at once, so the view and the step
// sizes the user has set survive.
void OpenPerformancePage(PerformancePageState& state) {
    if (state.view >= 0) return;
    state.view = kViewQualification;
    for (int g = 0; g < kQuickEditGroupCount; ++g)
        for (int& step : state.stepSize[g]) step = kDefaultStep[g];
}

// KindFloor and KindCap bound both typed values and Quick Edit results, so a change here affects
// both ways of editing.
int KindFloor(PerformanceKind kind) { return kind == PerformanceKind::AbilityRange ? kAbilityRangeMin : 0; }

int KindCap(PerformanceKind kind) { return kind == PerformanceKind::EnginePower ? kEnginePowerMax : kValueMax; }

namespace {

// An edit box's number: optional blanks around it, a minus sign only where
// `allowSign`; anything else is no number and reads as 0. Large numbers
// saturate instead of wrapping.
long ReadNumber(const std::string& text, bool allowSign) {
    std::size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    // The sign is consumed even when it is a plus, and digits must follow it directly: "- 5" reads
    // as 0.
    if (allowSign && i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::size_t digits = i;
    long value = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        // Once the value reaches a million, further digits are read but not added. It therefore
        // stays below ten million, which fits a 32-bit long, and the text still counts as a
        // number.
        if (value < 1000000) value = value * 10 + (text[i] - '0');
        ++i;
    }
    if (i == digits) return 0;
    while (i < n && text[i] == ' ') ++i;
    if (i != n) return 0;
    return negative ? -value : value;
}

}  // namespace

// Clamping comes before narrowing; 70000 cast straight to 16 bits would turn into 4464 instead of
// the cap. Text that is no number arrives here as 0 and is clamped like any other value.
std::int16_t ReadPerformanceValue(PerformanceKind kind, const std::string& text) {
    long v = ReadNumber(text, kind == PerformanceKind::AbilityRange);
    return static_cast<std::int16_t>(Clamp(static_cast<int>(v), KindFloor(kind), KindCap(kind)));
}

// Signs are not allowed, so "-5" reads as 0 and the result needs no lower bound.
int ReadStepSize(const std::string& text) {
    long v = ReadNumber(text, false);
    return v > kStepSizeMax ? kStepSizeMax : static_cast<int>(v);
}

// Maps a view and its kind button to the group numbers GroupField and QuickEditGroupKind use.
// Qualification with kind 1 gives group 4, the qualifying ability range. Any nonzero kind counts
// as 1, and a view not listed is treated as race.
int QuickEditGroupFor(int view, int kind) {
    kind = kind ? 1 : 0;
    switch (view) {
    case kViewEngineBhp: return kind;
    case kViewReliability: return 2;
    case kViewQualification: return 3 + kind;
    default: return 5 + kind;
    }
}

// Must agree with the fields GroupField returns, since the kind decides the limits. Groups 4 and 6
// fall to the default.
PerformanceKind QuickEditGroupKind(int group) {
    switch (group) {
    case 0:
    case 1: return PerformanceKind::EnginePower;
    case 2: return PerformanceKind::FailureProbability;
    case 3:
    case 5: return PerformanceKind::Performance;
    default: return PerformanceKind::AbilityRange;
    }
}

// --- layout ---------------------------------------------------------------------

PerformanceLayout LayoutForView(int view) {
    // Members a view does not set keep the defaults of PerformanceLayout. FieldKind reads `first`
    // for the left edit column and `second` for the right one, so the kinds given here also choose
    // the limits of typed values.
    PerformanceLayout layout;
    switch (view) {
    case kViewEngineBhp:
        layout.header[0] = PageText(10000);
        layout.header[2] = PageText(10001);
        layout.first = {true, PerformanceKind::EnginePower, 4};
        layout.second = {true, PerformanceKind::EnginePower, 4};
        break;
    case kViewReliability:
        layout.failureHeader = true;
        layout.percentLabels = true;
        layout.first = {true, PerformanceKind::FailureProbability, 5};
        break;
    default: {
        const char* title = PageText(view == kViewQualification ? 10003 : 10004);
        layout.header[0] = layout.header[1] = title;
        layout.header[2] = layout.header[3] = PageText(10005);
        layout.rightHalf = true;
        layout.first = {true, PerformanceKind::Performance, 5};
        layout.second = {true, PerformanceKind::AbilityRange, 6};
        break;
    }
    }
    return layout;
}

// Labels are numbered per driver, two to a team. On the engine and reliability views the even one
// carries the team label and the odd one is blank; otherwise label kRowLabelFirst + 5 shows
// teams[2].driver[1].
std::string RowLabelText(const CarSet& carSet, int view, int labelId, const std::string& teamLabel) {
    int index = labelId - kRowLabelFirst;
    if (index < 0 || index >= kTeamTableSize) return {};
    if (view == kViewEngineBhp || view == kViewReliability) return index % 2 == 0 ? teamLabel : std::string();
    return carSet.teams[index / 2].driver[index % 2].name;
}

const std::int16_t* PerformanceField(const CarSet& carSet, int view, int editId) {
    // The cast only lets both overloads share one lookup. That lookup computes an address and
    // writes nothing, and the result is const again.
    return PerformanceField(const_cast<CarSet&>(carSet), view, editId);
}

std::int16_t* PerformanceField(CarSet& carSet, int view, int editId) {
    // Ids from kRightEditFirst up belong to the second column. Within a column the index counts
    // drivers, so index 5 is the second driver of team 2.
    bool second = editId >= kRightEditFirst;
    int index = editId - (second ? kRightEditFirst : kLeftEditFirst);
    if (index < 0 || index >= kTeamTableSize) return nullptr;
    TeamRecord& team = carSet.teams[index / 2];
    bool rightHalf = index % 2 == 1;
    switch (view) {
    // Team values sit on even indexes only; the odd ones have no field behind them. Callers must
    // expect null for these, for ids out of range and for unknown views.
    case kViewEngineBhp:
        if (rightHalf) return nullptr;
        return second ? &team.racePower : &team.qualPower;
    case kViewReliability:
        if (rightHalf || second) return nullptr;
        return &team.failureProbability;
    case kViewQualification:
        return second ? &team.driver[index % 2].qualAbilityRange : &team.driver[index % 2].qualPerformance;
    case kViewRace:
        return second ? &team.driver[index % 2].raceAbilityRange : &team.driver[index % 2].racePerformance;
    default:
        return nullptr;
    }
}

// Judges by column alone and does not check that the edit has a field; PerformanceField answers
// that.
PerformanceKind FieldKind(int view, int editId) {
    PerformanceLayout layout = LayoutForView(view);
    return editId >= kRightEditFirst ? layout.second.kind : layout.first.kind;
}

// Fills the first d or f conversion and copies everything else literally. Percent signs are not
// folded as printf does it: "%d%" with 12 gives "12%", and a doubled sign would print twice.
std::string FormatOneValue(const char* format, double value) {
    std::string out;
    bool done = false;
    for (const char* p = format; *p; ++p) {
        if (*p != '%' || done) {
            out += *p;
            continue;
        }
        // The conversion: flags, width and precision, then d or f.
        const char* q = p + 1;
        while (*q && std::strchr("-+ #0123456789.", *q)) ++q;
        // strchr also finds the terminating zero, which is why the loop above tests *q first. A
        // format that ends inside a conversion stops here and is copied as text.
        if (*q != 'd' && *q != 'f') {
            out += *p;  // a lone percent sign, printed as it stands
            continue;
        }
        std::string conversion(p, static_cast<std::size_t>(q - p + 1));
        char text[64];
        if (*q == 'd') {
            // The d conversion drops the fraction, since the cast truncates towards zero.
            std::snprintf(text, sizeof text, conversion.c_str(), static_cast<int>(value));
        } else {
            // Rounded here, halves to even as the C library does on the
            // exact value, so that every run-time library prints the same.
            const char* dot = std::strchr(conversion.c_str(), '.');
            // Without a dot the precision is 6, printf's own default.
            int precision = dot ? std::atoi(dot + 1) : 6;
            long double scale = std::pow(10.0L, precision);
            // With precision 2, 1.125 becomes 112.5, rounds to the even 112 and prints as 1.12.
            // This relies on the default rounding mode, which nearbyint follows.
            long double rounded = std::nearbyint(static_cast<long double>(value) * scale) / scale;
            std::snprintf(text, sizeof text, conversion.c_str(), static_cast<double>(rounded));
        }
        out += text;
        p = q;
        done = true;
    }
    return out;
}

// The arithmetic is in integers, so the percentage is cut to a whole number before it is converted
// to double. A probability of kValueMax shows as 80.
std::string FailurePercentText(int failureProbability) {
    return FormatOneValue(PageText(20003), failureProbability * 80 / kValueMax);
}

// --- Quick Edit panel -------------------------------------------------------------

int CurrentQuickEditGroup(const PerformancePageState& state) {
    // A state never opened counts as the qualification view, the one OpenPerformancePage starts
    // with, and the negative view never becomes an array index.
    int view = state.view < 0 ? kViewQualification : state.view;
    return QuickEditGroupFor(view, state.kind[view]);
}

// Not a pure query: besides filling the panel it may open the state and it sets
// state.calculatorMode.
QuickEditPanel RefreshQuickEditPanel(PerformancePageState& state) {
    QuickEditPanel panel;
    OpenPerformancePage(state);  // a state never opened starts as the first opening does
    int view = state.view;
    switch (view) {
    case kViewEngineBhp:
        panel.kindText[0] = PageText(10100);
        panel.kindText[1] = PageText(10101);
        break;
    case kViewReliability:
        panel.kindText[0] = PageText(10104);
        panel.secondKindShown = false;
        panel.copyButtonsShown = false;
        break;
    default:
        panel.kindText[0] = PageText(10102);
        panel.kindText[1] = PageText(10103);
        break;
    }
    // Reliability has a single kind, so the first button is reported as checked whatever
    // state.kind holds for that view.
    panel.checkedKind = view == kViewReliability ? 0 : state.kind[view];
    const int* steps = state.stepSize[CurrentQuickEditGroup(state)];
    for (int i = 0; i < 3; ++i) panel.stepSize[i] = steps[i];
    // On the engine view the kind number is itself used as the calculator mode, so the two
    // numberings must agree. Reliability shows race times.
    state.calculatorMode = view == kViewEngineBhp      ? state.kind[view]
                           : view == kViewQualification ? kCalculatorQualifying
                                                        : kCalculatorRace;
    return panel;
}

// Fills only the first GroupCount entries, which are the team entries for groups 0 to 2; the rest
// of the array is left untouched. The cast is for reading only.
int GroupValues(const CarSet& carSet, int group, int values[kTeamTableSize]) {
    int count = GroupCount(group);
    for (int i = 0; i < count; ++i) values[i] = *GroupField(const_cast<CarSet&>(carSet), group, i);
    return count;
}

void StoreGroupValues(CarSet& carSet, int group, const int values[kTeamTableSize]) {
    int count = GroupCount(group);
    // The cast to 16 bits does no checking, so values must already be within the limits of the
    // group's kind.
    for (int i = 0; i < count; ++i) *GroupField(carSet, group, i) = static_cast<std::int16_t>(values[i]);
}

// The average button shifts every value by the step. The minimum and maximum buttons move one end
// of the range, hold the other, and spread the values between in proportion. `values` is changed
// in place.
QuickEditOutcome ApplyQuickEdit(int* values, int count, int group, int which, int direction, int step) {
    QuickEditOutcome outcome;
    PerformanceKind kind = QuickEditGroupKind(group);
    const int floor = KindFloor(kind), cap = KindCap(kind);
    // Records a change only when a value really differs; the CarSet overload relies on that to
    // decide whether to write back.
    auto store = [&](int i, int v) {
        if (values[i] != v) outcome.changed = true;
        values[i] = v;
    };
    if (count <= 0) return outcome;
    if (which == kStepAverage) {
        // Each value is clamped on its own, so values near a limit move less than the others and
        // the spread can shrink.
        for (int i = 0; i < count; ++i) store(i, Clamp(values[i] + step * direction, floor, cap));
        return outcome;
    }
    float lo = static_cast<float>(values[0]), hi = lo;
    for (int i = 1; i < count; ++i) {
        float v = static_cast<float>(values[i]);
        if (v < lo) lo = v;
        if (v > hi) hi = v;
    }
    // With all values equal there is no range to stretch, and r would be zero in the divisions
    // below. The values stay as they are and the caller is asked to beep.
    if (lo == hi) {
        outcome.beep = true;
        return outcome;
    }
    const float r = hi - lo;
    if (which == kStepMinimum) {
        float newLo = lo + static_cast<float>(step * direction);
        // A minimum that would reach or pass the maximum collapses all values onto the maximum.
        // This counts as a change and also beeps; the next press then ends in the equal-values
        // case above.
        if (!(newLo < hi)) {
            for (int i = 0; i < count; ++i) store(i, static_cast<int>(hi));
            outcome.beep = true;
            return outcome;
        }
        // The limit is applied before the spreading, so the other values are scaled to the minimum
        // actually reached.
        if (newLo < static_cast<float>(floor)) newLo = static_cast<float>(floor);
        for (int i = 0; i < count; ++i) {
            // Formed in extended precision and stored as float, so that the
            // x87 and SSE builds round the same halves.
            long double t = static_cast<long double>(hi) -
                            (static_cast<long double>(hi) - values[i]) * (static_cast<long double>(hi) - newLo) / r;
            volatile float v = static_cast<float>(t);
            // Rounding to float can push a result slightly past either end, so it is held within
            // the new range before it becomes an integer.
            float w = v < newLo ? newLo : v > hi ? hi : v;
            store(i, RoundHalfAway(w));
        }
    } else {
        // The mirror image, with the minimum held: 100, 200, 300 and a step of 50 up give newHi =
        // 350, and 200 becomes 100 + 100 * 250 / 200 = 225.
        float newHi = hi + static_cast<float>(step * direction);
        if (!(newHi > lo)) {
            for (int i = 0; i < count; ++i) store(i, static_cast<int>(lo));
            outcome.beep = true;
            return outcome;
        }
        if (newHi > static_cast<float>(cap)) newHi = static_cast<float>(cap);
        for (int i = 0; i < count; ++i) {
            long double t = static_cast<long double>(lo) +
                            (values[i] - static_cast<long double>(lo)) * (static_cast<long double>(newHi) - lo) / r;
            volatile float v = static_cast<float>(t);
            float w = v < lo ? lo : v > newHi ? newHi : v;
            store(i, RoundHalfAway(w));
        }
    }
    return outcome;
}

// Works on a copy of the group's values and writes them back only after a change, so a press that
// only beeps leaves the car set untouched.
QuickEditOutcome ApplyQuickEdit(CarSet& carSet, int group, int which, int direction, int step) {
    int values[kTeamTableSize];
    int count = GroupValues(carSet, group, values);
    QuickEditOutcome outcome = ApplyQuickEdit(values, count, group, which, direction, step);
    if (outcome.changed) StoreGroupValues(carSet, group, values);
    return outcome;
}

// Reliability has one value per team and so no pair to copy; it and views out of range return
// false. On the engine view `kind` is ignored. True means the copy ran, even if the values were
// already equal.
bool CopyQualifyingRace(CarSet& carSet, int view, int kind, bool qualFromRace) {
    if (view == kViewReliability || view < 0 || view >= kPerformanceViewCount) return false;
    for (int t = 0; t < kTeamCount; ++t) {
        TeamRecord& team = carSet.teams[t];
        if (view == kViewEngineBhp) {
            if (qualFromRace) team.qualPower = team.racePower;
            else team.racePower = team.qualPower;
            continue;
        }
        for (DriverRecord& d : team.driver) {
            std::int16_t& qual = kind ? d.qualAbilityRange : d.qualPerformance;
            std::int16_t& race = kind ? d.raceAbilityRange : d.racePerformance;
            if (qualFromRace) qual = race;
            else race = qual;
        }
    }
    return true;
}

// --- relative lap times --------------------------------------------------------

float PerformanceScore(int power, int performance) {
    // The game's weights as double constants; each product is formed left to
    // right in extended precision and each partial sum is stored as float
    // (the volatile store keeps an x87 build from carrying excess precision).
    constexpr double kPowerWeight = -0.1, kPowerScale = 0.4575;
    // Both products are negative, so a stronger car gets a lower score and the lowest is the
    // fastest. Power 700 and performance 1500 give about -32.025 - 6.6375 = -38.6625.
    constexpr double kPerformanceWeight = -0.01, kPerformanceScale = 0.4425;
    volatile float sum = 0.0f;
    sum = static_cast<float>(static_cast<long double>(sum) +
                             static_cast<long double>(power) * kPowerWeight * static_cast<long double>(kPowerScale));
    sum = static_cast<float>(static_cast<long double>(sum) + static_cast<long double>(performance) *
                                                                 kPerformanceWeight *
                                                                 static_cast<long double>(kPerformanceScale));
    return sum;
}

std::string NamesToggleText(int names) {
    return PageText(names == kCalculatorTeamNames ? 10106 : 10105);
}

std::string GapText(float gap) { return FormatOneValue(PageText(20002), gap); }

// The steps depend on each other: scores are sorted before the gaps to the first row are formed,
// and positions are derived from the finished gap texts.
CalculatorResult ComputeLapTimes(const CarSet& carSet, int mode, int names) {
    CalculatorResult result;
    CalculatorRow* rows = result.rows;
    for (int t = 0; t < kTeamCount; ++t) {
        const TeamRecord& team = carSet.teams[t];
        for (int d = 0; d < 2; ++d) {
            // Drivers of team t take rows 2t and 2t + 1, so the table starts in team order.
            CalculatorRow& row = rows[t * 2 + d];
            if (names == kCalculatorTeamNames) {
                char text[64];
                std::snprintf(text, sizeof text, PageText(20004), team.carNumber[d], team.teamName);
                row.name = text;
            } else {
                row.name = team.driver[d].name;
            }
            // Any mode other than kCalculatorRace uses the qualifying values.
            int power = mode == kCalculatorRace ? team.racePower : team.qualPower;
            int performance = mode == kCalculatorRace ? team.driver[d].racePerformance : team.driver[d].qualPerformance;
            row.score = PerformanceScore(power, performance);
        }
    }
    // Neighbours are swapped until the lowest score is on top; as many passes as rows are enough
    // for any starting order. Equal scores go by name, ignoring case, and rows equal in both keep
    // their order.
    for (int pass = 0; pass < kCalculatorRows; ++pass)
        for (int i = 0; i + 1 < kCalculatorRows; ++i) {
            CalculatorRow& a = rows[i];
            CalculatorRow& b = rows[i + 1];
            if (a.score > b.score || (a.score == b.score && CompareIgnoringCase(a.name, b.name) > 0)) std::swap(a, b);
        }
    const float fastest = rows[0].score;
    for (int i = 0; i < kCalculatorRows; ++i) {
        volatile float difference = rows[i].score - fastest;
        // A score difference of 1 becomes a gap of about 0.527. The volatile stores fix float
        // precision at each step, since the printed text decides the ties below.
        volatile float gap = static_cast<float>(static_cast<long double>(difference) * 0.9224 * 0.5714285714285714);
        rows[i].gap = GapText(gap);
    }
    for (int i = 0; i < kCalculatorRows; ++i) {
        // Each row is compared with the one above, so a run of equal texts marks all rows after
        // its first, even if their scores differ slightly. Numbers come from the row: after a tie
        // of rows 2 and 3 the next is 4.
        bool same = i > 0 && rows[i].gap == rows[i - 1].gap;
        rows[i].position = same ? std::string(PageText(20000)) : FormatOneValue(PageText(20001), i + 1);
    }
    // The "= " rule compares gap texts, so gaps are emptied only afterwards.
    for (int i = 0; i < kCalculatorRows; ++i)
        if (i == 0 || rows[i].position == PageText(20000)) rows[i].gap.clear();
    return result;
}

}  // namespace vk
