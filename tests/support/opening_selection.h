// The selection dialog's choice as it opens (its start rules), stored as
// the dialog's Import or Export would store it: what a user gets who
// presses the button without changing a box.
#pragma once

#include "carset/carset.h"
#include "transfer/selection.h"

namespace vk::test {

TransferSelection OpeningSelection(const CarSet& carSet, TransferMode mode);

}  // namespace vk::test
