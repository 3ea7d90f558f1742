// What differs between two car sets: team and driver fields, tyre names,
// the miscellaneous settings, the information text, the pit box order, and
// each graphics item's state and pixels. Values are kept as the command-line
// tool's `info` shows them (texts in UTF-8).
#pragma once

#include <string>
#include <vector>

#include "carset/carset.h"
#include "platform/message_id.h"

namespace vk {

// One field with the value of each side, as text and as JSON would show
// it: numbers as digits, texts quoted.
struct FieldDifference {
    std::string where;   // "teams[3]", "teams[3].drivers[1]", "tyres[0]", "misc", ""
    std::string field;   // the name `info` gives it
    bool text = false;   // the values are texts (else whole numbers)
    std::string a, b;
};

struct ItemDifference {
    std::string item;  // "livery-03-sw"
    ImageSource stateA = ImageSource::None, stateB = ImageSource::None;
    bool compared = false;  // both sides hold an image, so pixels were compared
    long long pixels = 0;   // pixels that differ
    int left = 0, top = 0, right = 0, bottom = 0;  // the change's bounds, right and bottom exclusive
};

struct CarSetDiff {
    std::vector<FieldDifference> fields;
    std::vector<ItemDifference> items;
    bool pitBoxOrderDiffers = false;
    int pitBoxOrderA[kTeamCount] = {}, pitBoxOrderB[kTeamCount] = {};
    bool same() const { return fields.empty() && items.empty() && !pitBoxOrderDiffers; }
};

// Compares `a` with `b`. A failure to read an item's pixels (a damaged or
// missing file) ends the comparison with the message to show.
MessageId CompareCarSets(const CarSet& a, const CarSet& b, CarSetDiff& out);

// The lines a person reads, one a difference.
std::vector<std::string> DiffLines(const CarSetDiff& diff);

}  // namespace vk
