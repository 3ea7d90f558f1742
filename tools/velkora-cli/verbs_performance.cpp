// Performance verbs of velkora-cli: the relative lap times of a car set as
// the Performance page lists them, and one Quick Edit button applied to a
// car set, through the same core functions as the page.
#include <cstdio>
#include <cstring>
#include <string>

#include "carset/carset_file.h"
#include "cli.h"
#include "cli_support.h"
#include "json.h"
#include "platform/files.h"
#include "teamdata/performance_page.h"
#include "velkora_strings.h"

namespace vk::cli {

namespace {

// Returns 0 on success and a non-zero exit code after reporting a failure, which lets callers
// write `if (int failed = OpenFrom(...)) return failed;`.
int OpenFrom(CarSet& carSet, const std::string& arg) {
    MessageId result = OpenCarSet(carSet, FullPath(arg));
    return result.ok() ? 0 : Fail(result);
}

}  // namespace

int RunLapTimes(const Args& args) {
    std::string path;
    // Without options the list shows qualifying times with driver names; `--race` and
    // `--team-names` each switch one of the two.
    int mode = kCalculatorQualifying, names = kCalculatorDriverNames;
    for (const std::string& a : args) {
        // Options may stand before or after the path. `rfind("--", 0)` looks at position 0 only,
        // so it is a prefix test: an unknown option is refused rather than taken as a file name,
        // and so is a second path.
        if (a == "--race") mode = kCalculatorRace;
        else if (a == "--team-names") names = kCalculatorTeamNames;
        else if (a.rfind("--", 0) == 0 || !path.empty()) return Usage();
        else path = a;
    }
    if (path.empty()) return Usage();
    auto carSet = NewCarSet();
    if (!carSet) return Fail(str::InsufficientMemory);
    if (int failed = OpenFrom(*carSet, path)) return failed;
    CalculatorResult result = ComputeLapTimes(*carSet, mode, names);
    // Starting from an explicit array makes an empty result print as `[]` instead of null. Names
    // are converted to UTF-8 because JSON text requires it.
    Json rows = Json::array();
    for (const CalculatorRow& row : result.rows)
        rows.push_back({{"position", row.position}, {"name", Cp1252ToUtf8(row.name)}, {"gap", row.gap}});
    PrintJson(rows);
    return 0;
}

namespace {

// A whole decimal number within [lo, hi]; false otherwise.
bool ParseNumber(const std::string& text, int lo, int hi, int& value) {
    // Six digits give at most 999999, so the sum below cannot overflow an int. Signs and spaces
    // are refused by the digit test, while leading zeros pass: "007" gives 7. `value` may already
    // have been changed when the result is false.
    if (text.empty() || text.size() > 6) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= lo && value <= hi;
}

// Ties a button name from the command line to the two numbers ApplyQuickEdit expects: which figure
// to step, and -1 or +1 for the direction.
struct QuickEditButtonName {
    const char* name;
    int which, direction;
};
const QuickEditButtonName kButtons[] = {
    {"minimum-", kStepMinimum, -1}, {"minimum+", kStepMinimum, +1}, {"average-", kStepAverage, -1},
    {"average+", kStepAverage, +1}, {"maximum-", kStepMaximum, -1}, {"maximum+", kStepMaximum, +1},
};

}  // namespace

int RunQuickEdit(const Args& args) {
    std::string in, out, group, button, step;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Points at the string this option fills, or is null when the argument is not one of the
        // three options. The shared code below then handles them alike.
        std::string* option = a == "--group" ? &group : a == "--button" ? &button : a == "--step" ? &step : nullptr;
        if (option) {
            // An option needs a following argument and may be given only once. That argument is
            // taken as it stands, even if it starts with "--".
            if (i + 1 >= args.size() || !option->empty()) return Usage();
            *option = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            return Usage();
        } else if (in.empty()) {
            in = a;
        } else if (out.empty()) {
            out = a;
        } else {
            return Usage();
        }
    }
    // There are no defaults: both paths and the three options are required.
    if (in.empty() || out.empty() || group.empty() || button.empty() || step.empty()) return Usage();
    int g = 0, n = 0;
    // The limit comes from kQuickEditGroupCount, but the "0-6" in the message is fixed text, so
    // the two must be changed together. The same holds for kStepSizeMax and "0-1000" below.
    if (!ParseNumber(group, 0, kQuickEditGroupCount - 1, g))
        return FailText("bad group \"" + group + "\": give a number 0-6");
    // Points into the static table, so it stays valid after the loop; null means that no name
    // matched exactly.
    const QuickEditButtonName* b = nullptr;
    for (const QuickEditButtonName& candidate : kButtons)
        if (button == candidate.name) b = &candidate;
    if (!b)
        return FailText("bad button \"" + button +
                        "\": give minimum-, minimum+, average-, average+, maximum- or maximum+");
    if (!ParseNumber(step, 0, kStepSizeMax, n)) return FailText("bad step \"" + step + "\": give a number 0-1000");

    auto carSet = NewCarSet();
    if (!carSet) return Fail(str::InsufficientMemory);
    if (int failed = OpenFrom(*carSet, in)) return failed;
    QuickEditOutcome outcome = ApplyQuickEdit(*carSet, g, b->which, b->direction, n);
    // An edit without effect is not an error: a note goes to stderr, the car set is not marked as
    // changed, and it is still saved to the output path.
    if (outcome.changed) MarkChanged(*carSet);
    else std::fprintf(stderr, "unchanged\n");
    return SaveCarSetTo(*carSet, out);
}

}  // namespace vk::cli
