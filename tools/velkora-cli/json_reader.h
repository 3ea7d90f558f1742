// The strict reader of the JSON files velkora-cli takes (RFC 8259 and
// nothing beyond it: no comments, no trailing commas, no second top-level
// value, no key twice in one object), on the library's parser, with fixed
// bounds on size, nesting and the number of values, so that a hostile file
// cannot exhaust memory or the stack.
#pragma once

#include <string>

#include "json.h"
#include "platform/message_id.h"

namespace vk::cli {

constexpr int kJsonMaxFileSize = 65536;
constexpr int kJsonMaxDepth = 16;  // containers inside the outermost one
constexpr int kJsonMaxValues = 8192;

// Whole numbers beyond this are held as the cap; they are out of every
// range the program has. A number written with a fraction or an exponent
// is read as a floating-point value, so `is_number_integer()` tells
// whether it was written as a whole number.
constexpr long long kJsonNumberCap = 1000000000000000LL;

// What went wrong, and where: the message id (`JsonSyntax`, `JsonTooDeep`,
// `JsonTooManyValues`, `JsonDuplicateKey`, `JsonFileSize`) and the byte at
// which the fault was found.
struct JsonFault {
    MessageId message;  // none: the file was read
    long long offset = 0;
    bool failed() const { return message.id != 0; }
};

JsonFault ParseJson(const std::string& text, Json& out);

// Reads and parses a file: `JsonFileSize` when it is missing, empty or
// larger than kJsonMaxFileSize, else as ParseJson.
JsonFault ReadJsonFile(const std::string& path, Json& out);

// The reason line of a fault ("nested too deeply at byte 12" and the like),
// in the program's Windows-1252.
std::string JsonFaultText(const JsonFault& fault);

// A key or other text of a file as it may be shown in a message: control
// characters written as JSON escapes, so that none cuts the line short.
std::string ShownJsonText(const std::string& utf8);

}  // namespace vk::cli
