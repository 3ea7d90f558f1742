// The decisions of the Performance page: the page state that outlives its
// window, the layout of the value table per view, reading and clamping the
// typed values, the Quick Edit panel and its buttons, the copy buttons and
// the relative lap time calculator. The window only moves these into and
// out of its controls.
#pragma once

#include <cstdint>
#include <string>

#include "carset/carset.h"

namespace vk {

// `PerformanceView`: which values the table shows.
constexpr int kViewEngineBhp = 0;
constexpr int kViewReliability = 1;
constexpr int kViewQualification = 2;
constexpr int kViewRace = 3;
constexpr int kPerformanceViewCount = 4;

constexpr int kCalculatorQualifying = 0;
constexpr int kCalculatorRace = 1;
constexpr int kCalculatorDriverNames = 0;
constexpr int kCalculatorTeamNames = 1;

// `QuickEditGroup` 0-6: the column a Quick Edit button changes.
constexpr int kQuickEditGroupCount = 7;
// The three step sizes of a group, and the buttons they belong to.
constexpr int kStepMinimum = 0;
constexpr int kStepAverage = 1;
constexpr int kStepMaximum = 2;
constexpr int kStepSizeMax = 1000;
// A step size box takes as many characters as the largest step has digits.
constexpr int kStepSizeTextMax = 4;
static_assert(kStepSizeMax >= 1000 && kStepSizeMax < 10000, "the step boxes hold the largest step");

constexpr int kEnginePowerMax = 1598;
constexpr int kValueMax = 32767;
constexpr int kAbilityRangeMin = -32767;

// The page state, kept by the window layer for the whole run.
struct PerformancePageState {
    int view = -1;  // not set before the first opening
    int calculatorMode = kCalculatorQualifying;
    int calculatorNames = kCalculatorDriverNames;
    int stepSize[kQuickEditGroupCount][3] = {};  // Minimum, Average, Maximum
    int kind[kPerformanceViewCount] = {};        // radio 5000 (0) or 5001 (1)
};

// The first opening sets view 2 and the default step sizes; later openings
// keep what the user chose.
void OpenPerformancePage(PerformancePageState& state);

// What a value box holds, which decides how its text is read and clamped.
enum class PerformanceKind { EnginePower, FailureProbability, Performance, AbilityRange };

int KindFloor(PerformanceKind kind);
int KindCap(PerformanceKind kind);
// The text of a value box as the stored value: unsigned (signed for ability
// ranges), text that is no such number gives 0, then clamped to the kind.
std::int16_t ReadPerformanceValue(PerformanceKind kind, const std::string& text);
// A step size box: an unsigned number capped at 1000.
int ReadStepSize(const std::string& text);

// The group of a view and selected kind (view 1 has one group).
int QuickEditGroupFor(int view, int kind);
PerformanceKind QuickEditGroupKind(int group);

// --- layout ---------------------------------------------------------------------

constexpr int kRowLabelFirst = 600;   // 600-621
constexpr int kLeftEditFirst = 400;   // 400-421
constexpr int kRightEditFirst = 500;  // 500-521
constexpr int kHeaderFirst = 1100;    // 1100-1103
constexpr int kPercentLabelFirst = 15100;
constexpr int kFailureHeader = 15120;

// One column of boxes: edits 400 + 2t + half or 500 + 2t + half.
struct PerformanceColumn {
    bool shown = false;
    PerformanceKind kind = PerformanceKind::EnginePower;
    int textLimit = 0;  // characters the box accepts
};

struct PerformanceLayout {
    std::string header[4];   // 1100-1103; empty when hidden
    bool failureHeader = false;  // 15120
    bool percentLabels = false;  // 15100-15110
    bool rightHalf = false;      // label 601 + 2t, edits 401 + 2t and 501 + 2t
    PerformanceColumn first;     // edits 400 + 2t (and 401 + 2t)
    PerformanceColumn second;    // edits 500 + 2t (and 501 + 2t)
};

PerformanceLayout LayoutForView(int view);
// Row label text of label id 600-621 in `view`; `teamLabel` is the team's
// caption in the team list.
std::string RowLabelText(const CarSet& carSet, int view, int labelId, const std::string& teamLabel);
// The stored value an edit box 400-421 or 500-521 shows in `view`; nullptr
// for a box that is hidden in that view.
std::int16_t* PerformanceField(CarSet& carSet, int view, int editId);
const std::int16_t* PerformanceField(const CarSet& carSet, int view, int editId);
PerformanceKind FieldKind(int view, int editId);

// "~ %d%" with failure probability × 80 / 32767; the percent sign at its
// end is printed as it stands.
std::string FailurePercentText(int failureProbability);

// Formats `format`, whose first conversion is the only one (%d, %.2d or
// %.2f style), with `value`; every other percent sign is kept literally.
std::string FormatOneValue(const char* format, double value);

// --- Quick Edit panel -------------------------------------------------------------

struct QuickEditPanel {
    std::string kindText[2];  // radio 5000, 5001
    bool secondKindShown = true;
    int checkedKind = 0;
    int stepSize[3] = {};  // edits 5100-5102
    bool copyButtonsShown = true;
};

// The panel for the current view; also sets the calculator mode the view
// implies (view 0: the selected kind; views 1 and 3: race; view 2: qualifying).
QuickEditPanel RefreshQuickEditPanel(PerformancePageState& state);
// The group the panel's buttons and step sizes act on.
int CurrentQuickEditGroup(const PerformancePageState& state);

// What a Quick Edit button did.
struct QuickEditOutcome {
    bool beep = false;
    bool changed = false;
};

// Applies one button (`which` kStepMinimum/Average/Maximum, `direction` -1
// or +1, with that button's `step`) to the values of `group`, `count` of
// them (11 or 22).
QuickEditOutcome ApplyQuickEdit(int* values, int count, int group, int which, int direction, int step);
// The same on the car set's values of the group.
QuickEditOutcome ApplyQuickEdit(CarSet& carSet, int group, int which, int direction, int step);
// The group's values in table order (teams 0-10, or team 0 first driver,
// team 0 second driver, ...); the count is returned.
int GroupValues(const CarSet& carSet, int group, int values[kTeamTableSize]);
void StoreGroupValues(CarSet& carSet, int group, const int values[kTeamTableSize]);

// "Qual. = Race" (`qualFromRace` true) or "Race = Qual." for the view and its
// selected kind; false in view 1, where the buttons do nothing.
bool CopyQualifyingRace(CarSet& carSet, int view, int kind, bool qualFromRace);

// --- relative lap times --------------------------------------------------------

constexpr int kCalculatorRows = 22;

struct CalculatorRow {
    std::string position;  // "1." or "= "
    std::string name;
    std::string gap;  // "+0.53%"; empty on the first row and on "= " rows
    float score = 0;
};

struct CalculatorResult {
    CalculatorRow rows[kCalculatorRows];
};

// A row's score: a running single-precision sum from 0 of the two products,
// each formed in extended precision, so that every build gets the same bits.
float PerformanceScore(int power, int performance);
// The names toggle's caption: "Teams" while driver names are listed,
// "Drivers" while team names are.
std::string NamesToggleText(int names);
// The rows in the page's order.
CalculatorResult ComputeLapTimes(const CarSet& carSet, int mode, int names);
// "+%.2f%" of a gap, rounded as the C library rounds, the percent sign literal.
std::string GapText(float gap);

}  // namespace vk
