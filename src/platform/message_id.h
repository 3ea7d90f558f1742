// The id of a message for the user to see: an entry of the string table, or
// 0 for none. A type of its own, made only explicitly from a string id, so
// that a count, a kind or a flag cannot be returned or passed where a
// message is meant; it reads back as the plain id for the message boxes.
#pragma once

namespace vk {

struct MessageId {
    int id = 0;  // 0: no message

    constexpr MessageId() = default;
    constexpr explicit MessageId(int stringId) : id(stringId) {}
    constexpr operator int() const { return id; }
};

constexpr MessageId kNoMessage{};

}  // namespace vk
