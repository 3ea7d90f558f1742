// The id of a message for the user to see: an entry of the string table, or
// none. A type of its own, so that a count, a kind or a flag cannot be
// returned or passed where a message is meant.
#pragma once

namespace vk {

struct MessageId {
    int id = 0;  // 0: no message

    constexpr MessageId() = default;
    constexpr explicit MessageId(int stringId) : id(stringId) {}
    constexpr explicit operator bool() const { return id != 0; }
};

constexpr bool operator==(MessageId a, MessageId b) { return a.id == b.id; }
constexpr bool operator!=(MessageId a, MessageId b) { return a.id != b.id; }
// Against a string-table id (str::...) or 0.
constexpr bool operator==(MessageId a, int stringId) { return a.id == stringId; }
constexpr bool operator!=(MessageId a, int stringId) { return a.id != stringId; }

constexpr MessageId kNoMessage{};

}  // namespace vk
