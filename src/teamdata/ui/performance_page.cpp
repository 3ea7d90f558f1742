// The Performance page's window: moves values between its controls and the
// car set and shows what the core's page functions decide. The page state
// (view, calculator mode and names, step sizes, kinds) lasts while the
// program runs; opening the page starts it as OpenPerformancePage says.
#include "teamdata/ui/performance_page.h"

#include <new>
#include <string>

#include "carset/history.h"
#include "resource_ids.h"
#include "shellrules/rules.h"
#include "teamdata/performance_page.h"
#include "velkora_strings.h"
#include "win32/controls.h"

namespace vk {

namespace {

// Indexed by the view number. Command goes the other way by subtracting the first id, so the four
// ids must be consecutive and in view order.
const int kViewRadios[kPerformanceViewCount] = {IDC_PERF_VIEW_ENGINE, IDC_PERF_VIEW_RELIABILITY,
                                                IDC_PERF_VIEW_QUALIFICATION, IDC_PERF_VIEW_RACE};

// Handlers store a change in the page state or the car set first and then redraw from it. An
// edited value or a new view, kind, mode or names choice leads to a new run of ComputeCalculator,
// as the lap times depend on them.
class PerformancePage : public Page {
public:
    using Page::Page;

protected:
    void OnSetup() override {
        // Four characters let in numbers above 1000; ReadStepSize caps those. The value boxes get
        // their limits in BuildLayout, as these depend on the view.
        for (int b = 0; b < 3; ++b) LimitText(Window(), IDC_PERF_STEP_FIRST + b, kStepSizeTextMax);
    }
    void OnOpen() override {
        // Has to come first: the view is -1 until the first opening, and ShowEverything uses it as
        // an array index.
        OpenPerformancePage(state_);
        ShowEverything(Window());
    }
    void OnCarSetReloaded() override { ShowEverything(Window()); }
    bool OnCommand(int id, int code, HWND) override {
        Command(Window(), id, code);
        return true;
    }

private:
    static bool IsValueEdit(int id) {
        return (id >= IDC_PERF_LEFT_EDIT_FIRST && id < IDC_PERF_LEFT_EDIT_FIRST + kTeamTableSize) ||
               (id >= IDC_PERF_RIGHT_EDIT_FIRST && id < IDC_PERF_RIGHT_EDIT_FIRST + kTeamTableSize);
    }

    static bool IsStepEdit(int id) { return id >= IDC_PERF_STEP_FIRST && id < IDC_PERF_STEP_FIRST + 3; }

    void ShowPercentLabels(HWND page) {
        const CarSet& carSet = carSet_;
        for (int t = 0; t < kTeamCount; ++t)
            ShowText(page, IDC_PERF_PERCENT_FIRST + t, FailurePercentText(carSet.teams[t].failureProbability));
    }

    void BuildLayout(HWND page) {
        const PerformanceLayout layout = LayoutForView(state_.view);
        const CarSet& carSet = carSet_;
        for (int h = 0; h < 4; ++h) {
            ShowText(page, IDC_PERF_HEADER_FIRST + h, layout.header[h]);
            ShowControl(page, IDC_PERF_HEADER_FIRST + h, !layout.header[h].empty());
        }
        ShowControl(page, IDC_PERF_FAILURE_HEADER, layout.failureHeader);
        for (int i = 0; i < kTeamTableSize; ++i) {
            // Even rows are there in each view; odd ones only where the layout has a right half.
            // Rows 6 and 7 both belong to team 6 / 2 = 3.
            bool rowShown = i % 2 == 0 || layout.rightHalf;
            const TeamRecord& team = carSet.teams[i / 2];
            std::string teamLabel = TeamButtonText(team.teamName, team.engineName);
            ShowText(page, IDC_PERF_LABEL_FIRST + i, RowLabelText(carSet, state_.view, IDC_PERF_LABEL_FIRST + i, teamLabel));
            ShowControl(page, IDC_PERF_LABEL_FIRST + i, rowShown);
            const PerformanceColumn* columns[2] = {&layout.first, &layout.second};
            const int firstIds[2] = {IDC_PERF_LEFT_EDIT_FIRST, IDC_PERF_RIGHT_EDIT_FIRST};
            for (int c = 0; c < 2; ++c) {
                int id = firstIds[c] + i;
                bool shown = rowShown && columns[c]->shown;
                if (shown) LimitText(page, id, columns[c]->textLimit);
                ShowControl(page, id, shown);
            }
        }
        for (int t = 0; t < kTeamCount; ++t) ShowControl(page, IDC_PERF_PERCENT_FIRST + t, layout.percentLabels);
    }

    void FillValues(HWND page) {
        // Setting an edit's text sends EN_CHANGE just as typing does; without the guard Command
        // would store each number again and mark a change for it.
        FillGuard guard(filling_);
        const CarSet& carSet = carSet_;
        for (int i = 0; i < kTeamTableSize; ++i)
            for (int id : {IDC_PERF_LEFT_EDIT_FIRST + i, IDC_PERF_RIGHT_EDIT_FIRST + i})
                if (const std::int16_t* field = PerformanceField(carSet, state_.view, id))
                    ShowText(page, id, std::to_string(*field));
        if (state_.view == kViewReliability) ShowPercentLabels(page);
    }

    void ComputeCalculator(HWND page) {
        CalculatorResult result = ComputeLapTimes(carSet_, state_.calculatorMode, state_.calculatorNames);
        for (int i = 0; i < kCalculatorRows; ++i) {
            ShowText(page, IDC_PERF_CALC_POSITION_FIRST + i, result.rows[i].position);
            ShowText(page, IDC_PERF_CALC_NAME_FIRST + i, result.rows[i].name);
            if (i > 0) ShowText(page, IDC_PERF_CALC_GAP_FIRST + i, result.rows[i].gap);
        }
    }

    void ShowCalculatorMode(HWND page) {
        CheckRadio(page, IDC_PERF_CALC_QUALIFICATION, IDC_PERF_CALC_RACE,
                         state_.calculatorMode == kCalculatorRace ? IDC_PERF_CALC_RACE : IDC_PERF_CALC_QUALIFICATION);
    }

    void ShowNamesToggle(HWND page) {
        ShowText(page, IDC_PERF_CALC_NAMES, NamesToggleText(state_.calculatorNames));
    }

    void RefreshPanel(HWND page) {
        // This call also sets the calculator mode the view implies, so it must run before the
        // mode's radio and the lap times are shown at the end.
        QuickEditPanel panel = RefreshQuickEditPanel(state_);
        ShowText(page, IDC_PERF_KIND_FIRST, panel.kindText[0]);
        ShowText(page, IDC_PERF_KIND_SECOND, panel.kindText[1]);
        ShowControl(page, IDC_PERF_KIND_SECOND, panel.secondKindShown);
        CheckRadio(page, IDC_PERF_KIND_FIRST, IDC_PERF_KIND_SECOND,
                         panel.checkedKind ? IDC_PERF_KIND_SECOND : IDC_PERF_KIND_FIRST);
        {
            FillGuard guard(filling_);
            for (int b = 0; b < 3; ++b) ShowText(page, IDC_PERF_STEP_FIRST + b, std::to_string(panel.stepSize[b]));
        }
        ShowControl(page, IDC_PERF_QUAL_FROM_RACE, panel.copyButtonsShown);
        ShowControl(page, IDC_PERF_RACE_FROM_QUAL, panel.copyButtonsShown);
        ShowCalculatorMode(page);
        ComputeCalculator(page);
    }

    void ShowEverything(HWND page) {
        CheckRadio(page, IDC_PERF_VIEW_ENGINE, IDC_PERF_VIEW_RACE, kViewRadios[state_.view]);
        ShowNamesToggle(page);
        BuildLayout(page);
        FillValues(page);
        RefreshPanel(page);
    }

    // A user's change to a value box: stored at once, clamped.
    void ValueEdited(HWND page, int id) {
        std::int16_t* field = PerformanceField(carSet_, state_.view, id);
        // No stored value belongs to a box hidden in this view. In a shown one the text is left as
        // typed, so it can differ from the clamped value until ValueLeft rewrites it; rewriting it
        // here would disturb the typing.
        if (!field) return;
        *field = ReadPerformanceValue(FieldKind(state_.view, id), ControlText(page, id));
        // The last number is different for each box and view: view 2, box 405 adds 2 * 256 + 405 %
        // 256 = 661. The boxes 400-421 leave remainders 144-165, 500-511 leave 244-255 and 512-521
        // leave 0-9, so none meet, and the sum stays below 1024.
        MarkChanged(carSet_, PlainStepName(str::StepPerformanceValue, EditPage::Performance,
                                           str::StepPerformanceValue * 1024 + state_.view * 256 + id % 256));
        ComputeCalculator(page);
        if (state_.view == kViewReliability) ShowPercentLabels(page);
    }

    // Leaving a value box stores it again and shows the stored value.
    void ValueLeft(HWND page, int id) {
        std::int16_t* field = PerformanceField(carSet_, state_.view, id);
        if (!field) return;
        *field = ReadPerformanceValue(FieldKind(state_.view, id), ControlText(page, id));
        // Typing in the box ends here, so the history step is closed here and not in ValueEdited,
        // which runs at each change.
        SealStep(carSet_);
        // The rewritten text sends EN_CHANGE; unguarded, it would mark a new change right after
        // the step was sealed.
        FillGuard guard(filling_);
        ShowText(page, id, std::to_string(*field));
    }

    void StepEdited(HWND page, int id, bool left) {
        // Row by the current group, column by the box, so each group keeps its own three sizes.
        // They are page state and not car data, hence no history step.
        int& step = state_.stepSize[CurrentQuickEditGroup(state_)][id - IDC_PERF_STEP_FIRST];
        step = ReadStepSize(ControlText(page, id));
        // The box shows the capped number only on leaving; doing it while the user types would
        // turn an emptied box into "0" at once.
        if (left) {
            FillGuard guard(filling_);
            ShowText(page, id, std::to_string(step));
        }
    }

    // For changes made to many boxes at once by a button. The car set must already hold the new
    // values, as the table is filled from it.
    void ValuesChanged(HWND page, int stepText) {
        MarkChanged(carSet_, PlainStepName(stepText, EditPage::Performance));
        FillValues(page);
        ComputeCalculator(page);
    }

    void QuickEditPressed(HWND page, int which, int direction) {
        int group = CurrentQuickEditGroup(state_);
        QuickEditOutcome outcome = ApplyQuickEdit(carSet_, group, which, direction, state_.stepSize[group][which]);
        if (outcome.beep) MessageBeep(MB_OK);
        ValuesChanged(page, str::StepQuickEdit);
    }

    void Command(HWND page, int id, int code) {
        if (IsValueEdit(id)) {
            if (filling_) return;
            if (code == EN_CHANGE) ValueEdited(page, id);
            else if (code == EN_KILLFOCUS) ValueLeft(page, id);
            return;
        }
        if (IsStepEdit(id)) {
            if (filling_) return;
            if (code == EN_CHANGE || code == EN_KILLFOCUS) StepEdited(page, id, code == EN_KILLFOCUS);
            return;
        }
        if (code != BN_CLICKED) return;
        switch (id) {
        case IDC_PERF_VIEW_ENGINE:
        case IDC_PERF_VIEW_RELIABILITY:
        case IDC_PERF_VIEW_QUALIFICATION:
        case IDC_PERF_VIEW_RACE:
            state_.view = id - IDC_PERF_VIEW_ENGINE;
            CheckRadio(page, IDC_PERF_VIEW_ENGINE, IDC_PERF_VIEW_RACE, id);
            BuildLayout(page);
            FillValues(page);
            RefreshPanel(page);
            break;
        case IDC_PERF_CALC_QUALIFICATION:
        case IDC_PERF_CALC_RACE:
            // Holds until RefreshPanel runs again, which puts back the mode the view implies: in
            // view 3 a choice of qualifying is gone after the next click on a kind.
            state_.calculatorMode = id == IDC_PERF_CALC_RACE ? kCalculatorRace : kCalculatorQualifying;
            ShowCalculatorMode(page);
            ComputeCalculator(page);
            break;
        case IDC_PERF_CALC_NAMES:
            state_.calculatorNames =
                state_.calculatorNames == kCalculatorDriverNames ? kCalculatorTeamNames : kCalculatorDriverNames;
            ShowNamesToggle(page);
            ComputeCalculator(page);
            break;
        case IDC_PERF_KIND_FIRST:
        case IDC_PERF_KIND_SECOND:
            // The reliability view has a single group, so its kind is left alone.
            if (state_.view != kViewReliability) state_.kind[state_.view] = id - IDC_PERF_KIND_FIRST;
            RefreshPanel(page);
            break;
        case IDC_PERF_QUAL_FROM_RACE:
        case IDC_PERF_RACE_FROM_QUAL:
            if (CopyQualifyingRace(carSet_, state_.view, state_.kind[state_.view], id == IDC_PERF_QUAL_FROM_RACE))
                ValuesChanged(page, str::StepQualRaceCopy);
            break;
        default:
            // Each direction has three consecutive ids in the order minimum, average, maximum, so
            // the offset is the step size's index.
            if (id >= IDC_PERF_DOWN_FIRST && id < IDC_PERF_DOWN_FIRST + 3) QuickEditPressed(page, id - IDC_PERF_DOWN_FIRST, -1);
            else if (id >= IDC_PERF_UP_FIRST && id < IDC_PERF_UP_FIRST + 3) QuickEditPressed(page, id - IDC_PERF_UP_FIRST, +1);
            break;
        }
    }


    PerformancePageState state_;
    // True while the page fills its own controls: their change notices are
    // not a user's edits.
    bool filling_ = false;
};

}  // namespace

std::unique_ptr<Page> NewPerformancePage(const PageContext& context) {
    // A failed allocation gives an empty pointer instead of an exception, so the caller has to
    // check it.
    return std::unique_ptr<Page>(new (std::nothrow) PerformancePage(context));
}

}  // namespace vk
