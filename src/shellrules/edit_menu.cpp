// The Edit menu's decisions.
#include "shellrules/edit_menu.h"

#include "shellrules/rules.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Turns the history's state into menu captions and picks the tab and team to show before a step is
// applied. ViewForStep asks TabOfEditPage for the step's tab, which takes the page's label from
// TabLabelOf and looks for it among the tabs of TabPageAt, so page values and tab order need not
// match.
int TabLabelOf(EditPage page) {
    switch (page) {
        case EditPage::Cars: return str::TabCars;
        case EditPage::Helmets: return str::TabHelmets;
        case EditPage::Cockpits: return str::TabCockpits;
        case EditPage::PitCrews: return str::TabPitCrews;
        case EditPage::Wheels: return str::TabWheels;
        case EditPage::PitBoxes: return str::TabPitBoxes;
        case EditPage::Artwork: return str::TabArtwork;
        case EditPage::Teams: return str::TabTeams;
        case EditPage::Performance: return str::TabPerformance;
        case EditPage::Miscellaneous: return str::TabMiscellaneous;
        case EditPage::None: break;
    }
    return 0;
}

}  // namespace

EditMenuItems EditMenuFor(const CarSet& carSet) {
    EditMenuItems items;
    // The flags come first because the captions depend on them: a step's name is asked for only
    // when there is a step.
    items.undoEnabled = CanUndo(carSet);
    items.redoEnabled = CanRedo(carSet);
    items.undoCaption = items.undoEnabled ? StepCaption(str::UndoCaptionFormat, UndoName(carSet))
                                          : std::string(DialogText(dlg::MenuUndo));
    items.redoCaption = items.redoEnabled ? StepCaption(str::RedoCaptionFormat, RedoName(carSet))
                                          : std::string(DialogText(dlg::MenuRedo));
    return items;
}

int TabOfEditPage(EditPage page) {
    const int label = TabLabelOf(page);
    // A label of 0 marks a page without a tab; it skips the search and gives -1.
    for (int i = 0; label != 0 && i < kTabCount; ++i)
        if (TabPageAt(i).labelId == label) return i;
    return -1;
}

EditView ViewForStep(StepPlace place, int shownTab, int shownTeam) {
    EditView view{shownTab, shownTeam};
    const int tab = TabOfEditPage(place.page);
    if (tab < 0) return view;
    view.tab = tab;
    // A wide tab hides the team list, and a step may carry a team outside 0 to kTeamCount - 1;
    // either way the team shown now stays.
    if (!TabPageAt(tab).wide && place.team >= 0 && place.team < kTeamCount) view.team = place.team;
    return view;
}

bool EditBoxTakesKey(bool focusIsEditBox, bool typedSinceFocus, bool control, bool shift, int virtualKey) {
    return focusIsEditBox && typedSinceFocus && control && !shift && virtualKey == 'Z';
}

}  // namespace vk
