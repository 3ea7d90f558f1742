// The two transfer commands without their windows: Import from game
// (ApplyImport) and Export to game (CountExportItems, RunExport and the
// ordered PatchCategories walk over the category table).
#pragma once

#include "carset/carset.h"
#include "platform/file_failure.h"
#include "platform/message_id.h"
#include "game/game_folder.h"
#include "transfer/selection.h"

namespace vk {

// Carries out the chosen import in the fixed order; a failing step ends it
// at once and the steps done before stay done. No message, or "Failed to
// read data from Rivora 3 files!".
MessageId ApplyImport(CarSet& carSet, GameInstall& game, const TransferSelection& selection);

// The ticked boxes over all categories less the Team/Driver Data boxes;
// -1 when nothing at all is ticked.
int CountExportItems(const TransferSelection& selection);

// The frame around the walk: the count, the check for the language folder
// when the level names are chosen, the menu art expansion when artwork is
// chosen, the progress display and the walk, all one run of changes:
// nothing in the game changes unless every step succeeded, and then each
// changed file is replaced once. Returns the ExportError: no message on
// success, otherwise the message of the step that failed. A game file that
// could not be read or written goes into `failure`, when given: its path
// and why.
MessageId RunExport(CarSet& carSet, GameInstall& game, const TransferSelection& selection,
                    FileFailure* failure = nullptr);

// The ordered walk over the categories; stops at the first failure, whose
// message goes into `exportError`. Outside a run of changes each patch is
// put in place as it is made.
bool PatchCategories(CarSet& carSet, GameInstall& game, const TransferSelection& selection, MessageId& exportError);

}  // namespace vk
