// What the Edit menu shows and what its Undo and Redo do around the
// history (carset/history.h): the captions and their greying, the tab and
// team to show before a step is undone, and when Ctrl+Z belongs to an edit
// box instead.
#pragma once

#include <string>

#include "carset/carset.h"
#include "carset/history.h"

namespace vk {

struct EditMenuItems {
    bool undoEnabled = false;
    std::string undoCaption;  // "&Undo Load Hardware Car Bitmap\tCtrl+Z", or the bare item
    bool redoEnabled = false;
    std::string redoCaption;
};
EditMenuItems EditMenuFor(const CarSet& carSet);

// The tab that shows a step's page; -1 for a step of no page (the
// information text, an import over many pages).
int TabOfEditPage(EditPage page);

// Where the window goes before applying a step made at `place`, from the
// tab and team shown now: the step's tab, and its team when that tab shows
// one team at a time (the tabs beside the team list).
struct EditView {
    int tab;
    int team;
};
EditView ViewForStep(StepPlace place, int shownTab, int shownTeam);

// Ctrl+Z (without Shift) goes to a focused edit box while the user has
// typed into it since it took the focus; every other undo and redo key,
// and Ctrl+Z elsewhere, is the history's.
bool EditBoxTakesKey(bool focusIsEditBox, bool typedSinceFocus, bool control, bool shift, int virtualKey);

}  // namespace vk
