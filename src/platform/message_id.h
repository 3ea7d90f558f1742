// The id of a message for the user to see: an entry of the string table, or
// none. The one result of the core's operations that can fail: none is
// success, anything else the message the window shows (or the command line
// prints). A type of its own in both directions: made only explicitly from a
// string id, and read back only through `id`, so that a count, a kind or a
// flag cannot be returned or passed where a message is meant, nor a message
// taken for a number.
#pragma once

namespace vk {

struct MessageId {
    int id = 0;  // the string id; 0 for none

    constexpr MessageId() = default;
    constexpr explicit MessageId(int stringId) : id(stringId) {}

    // As a result: no message is success, a message the failure to show.
    // There is no truth value on purpose: the bool results of this code are
    // true on success, and `if (!Save(...))` must not compile with the
    // opposite meaning for a MessageId. Write
    // `if (MessageId failed = Save(...); !failed.ok())`.
    constexpr bool ok() const { return id == 0; }

    friend constexpr bool operator==(MessageId a, MessageId b) { return a.id == b.id; }
    friend constexpr bool operator!=(MessageId a, MessageId b) { return a.id != b.id; }
};

constexpr MessageId kNoMessage{};

// Written as its number by any stream (test failures print it), without this
// header pulling in the stream library.
template <class Stream>
auto operator<<(Stream& out, MessageId m) -> decltype(out << m.id) {
    return out << m.id;
}

}  // namespace vk
