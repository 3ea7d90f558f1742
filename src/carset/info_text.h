// The portable half of the car set information editor: loading and saving
// a text file, and storing the edited text into the document. The dialogs
// that call these belong to the Windows program.
#pragma once

#include <string>

#include "carset/carset.h"
#include "platform/message_id.h"

namespace vk {

// Load: the file's first 20,000 bytes at most into `buffer` (cleared, 20,001
// bytes), which then ends at its first zero byte. No message, or "Couldn't
// Load File!" when the file cannot be opened or read.
MessageId LoadInfoTextFile(const std::string& path, char (&buffer)[kInfoTextCapacity]);

// Save As: the text (cut to 20,000 characters) followed by one zero byte; an
// existing file loses its read-only attribute and is replaced. No message,
// or "Couldn't Save File!". An empty text is the caller's to refuse (it beeps).
MessageId SaveInfoTextFile(const std::string& path, const std::string& text);

// OK: the edited text becomes infoText, infoPresent follows whether it is
// empty, and the edit is recorded with MarkChanged.
void StoreInfoText(CarSet& carSet, const std::string& text);

}  // namespace vk
