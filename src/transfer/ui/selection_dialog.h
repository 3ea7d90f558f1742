// The selection dialog (1018) and the Import from game / Export to game
// commands that run it, bound to the menu in window_tables.cpp.
#pragma once

#include <windows.h>

#include "transfer/selection.h"

namespace vk {

// Modal, owned by and centred on `owner`: 1 for the OK button (the boxes'
// states are then in `selection`), 0 for Cancel, -1 when it could not be made.
int SelectionDialog(HWND owner, TransferMode mode, TransferSelection& selection);

void ImportFromGame(HWND owner);
void ExportToGame(HWND owner);

}  // namespace vk
