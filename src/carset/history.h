// The history of changes to the car set: Undo and Redo. Every change that
// MarkChanged records becomes one step holding only what it replaced: the
// bytes of the records it touched and, for the graphics items a change
// kept beforehand (KeepItem), the item's state, path and pixels. A step is
// a swap: undoing it puts the kept side back and keeps the replaced side
// for the redo, so each step holds one side at a time. The windows only ask
// for Undo and Redo and refresh; the changes name their steps where they
// happen (StepScope, or MarkChanged with a StepName).
#pragma once

#include <cstddef>
#include <string>

#include "carset/carset.h"
#include "carset/item_sources.h"

namespace vk {

// The page on which a change was made, so that an undo can show it.
enum class EditPage {
    None,
    Cars,
    Helmets,
    Cockpits,
    PitCrews,
    Wheels,
    PitBoxes,
    Artwork,
    Teams,
    Performance,
    Miscellaneous,
};

// The page that shows the items of a category.
EditPage PageOfCategory(ItemCategory category);

// The name of a step: a string id, or a format string id whose %s takes
// "<form> <item>" (form 0 for a one-form item). Two changes with the same
// nonzero `mergeKey` in a row on the same team join into one step (the
// keystrokes of one field) until the step is sealed.
struct StepName {
    int text = 0;
    int form = 0;  // string id of "Software"/"Hardware", or 0
    int item = 0;  // string id of the item, or 0
    EditPage page = EditPage::None;
    int mergeKey = 0;
};

// The usual names.
StepName ItemStepName(int format, ItemCategory category, int form);
StepName PlainStepName(int text, EditPage page, int mergeKey = 0);

// "Load Hardware Car Bitmap".
std::string StepText(const StepName& name);
// A format text of one %s (string id) filled with the step's text:
// "&Undo %s\tCtrl+Z" gives "&Undo Load Hardware Car Bitmap\tCtrl+Z".
std::string StepCaption(int format, const StepName& name);

struct HistoryLimits {
    std::size_t bytes = 64u << 20;
    int steps = 200;
};

// Gives the car set a history (the windows' car set has one; tests and the
// command-line tool may go without). The history starts empty at the
// current state, which counts as saved when `changed` is 0.
void EnableHistory(CarSet& carSet, HistoryLimits limits = {});
bool HasHistory(const CarSet& carSet);

// New and Open: an empty history at the current (saved) state.
void ClearHistory(CarSet& carSet);
// A successful Save: the current state is the saved one.
void HistorySaved(CarSet& carSet);

// A change made of several edits (a page action, an import): every
// MarkChanged while the outermost scope is open goes into one step of its
// name. Inner scopes join the outer one.
class StepScope {
public:
    StepScope(CarSet& carSet, const StepName& name);
    ~StepScope();
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    CarSet& carSet_;
    bool open_;
};

// Inside a scope, before the change: keeps the item's state, path and
// pixels (as its source gives them now) for the step. Keeping an item
// twice keeps the first.
void KeepItem(CarSet& carSet, ItemCategory category, int index, int form);
// Both forms of a two-form item, the one form of the others.
void KeepItemForms(CarSet& carSet, ItemCategory category, int index);

// Ends the joining of a field's keystrokes: the next change is a new step.
void SealStep(CarSet& carSet);

// Called by MarkChanged: records what changed since the last step.
void RecordChange(CarSet& carSet, const StepName* name);

// What Undo or Redo would do next.
bool CanUndo(const CarSet& carSet);
bool CanRedo(const CarSet& carSet);
StepName UndoName(const CarSet& carSet);
StepName RedoName(const CarSet& carSet);

// Where a step was made: its page and the team chosen then.
struct StepPlace {
    EditPage page = EditPage::None;
    int team = 0;
};
// The place of the step Undo or Redo would apply next.
StepPlace UndoPlace(const CarSet& carSet);
StepPlace RedoPlace(const CarSet& carSet);

// Puts back the state before the newest step / after the next undone step.
// False when there is nothing to do. `changed` follows: 0 exactly at the
// state of the last New, Open or Save.
bool Undo(CarSet& carSet);
bool Redo(CarSet& carSet);

// The memory the steps hold (records and pixels, their bookkeeping
// included), and how many there are.
std::size_t HistoryBytes(const CarSet& carSet);
int HistorySteps(const CarSet& carSet);

}  // namespace vk
