// What the file layer's two implementations share with its common part:
// the reason of the last failed file operation.
#pragma once

#include <string>

namespace vk {

// Keeps errno as the last failure's reason (when it is set).
void NoteErrno();
// Keeps a system error code (Windows' GetLastError) as the last reason.
void NoteSystemErrorCode(int code);
// The system's words for such a code.
std::string SystemCodeText(int code);

}  // namespace vk
