/*
 * Runs the dialog's start rules on a fresh state, then stores that state into the selection it
 * returns.
 */
#include "support/opening_selection.h"

namespace vk::test {

TransferSelection OpeningSelection(const CarSet& carSet, TransferMode mode) {
    SelectionDialogState state;
    TransferSelection selection;
    StartSelectionDialog(state, selection, carSet, mode);
    StoreSelection(state, selection);
    return selection;
}

}  // namespace vk::test
