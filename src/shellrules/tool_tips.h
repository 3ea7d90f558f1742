// Tool tips of the controls whose captions are too terse to say what they
// do: the Teams page's "S" boxes, the selection dialog's S/H boxes and its
// "S" quick-select buttons, the generate buttons of the graphics pages and
// the Quick Edit "-" and "+" buttons. The windows attach the tips; which
// control says what is decided here.
#pragma once

#include <cstddef>

namespace vk {

// Controls firstControl..lastControl of a dialog template share one tip.
struct ToolTipRange {
    int dialogId;
    int firstControl;
    int lastControl;
    int stringId;
};

// The ranges, a dialog's entries together.
const ToolTipRange* ToolTipRanges(std::size_t* count);
// The tip's string id for a control, 0 when it has none.
int ToolTipFor(int dialogId, int controlId);

}  // namespace vk
