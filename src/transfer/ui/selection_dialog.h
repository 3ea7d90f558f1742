// The selection dialog (1018) and the Import from game / Export to game
// commands that run it.
#pragma once

#include <windows.h>

#include "transfer/selection.h"

namespace vk {

struct GameInstall;

// Modal, owned by and centred on `owner`: 1 for the OK button (the boxes'
// states are then in `selection`), 0 for Cancel, -1 when it could not be made.
int SelectionDialog(HWND owner, const CarSet& carSet, TransferMode mode, TransferSelection& selection);

// True when the import changed the car set (the windows then show it again).
bool ImportFromGame(HWND owner, CarSet& carSet, GameInstall& game);
void ExportToGame(HWND owner, CarSet& carSet, GameInstall& game);

}  // namespace vk
