// A small, strict JSON reader for the files velkora-cli takes: the whole
// grammar of RFC 8259 and nothing beyond it (no comments, no trailing
// commas, no second top-level value), with fixed bounds on size, nesting
// and the number of values so that a hostile file cannot exhaust memory or
// the stack. Numbers keep whether they were written as whole numbers.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vk::cli {

constexpr int kJsonMaxFileSize = 65536;
constexpr int kJsonMaxDepth = 16;
constexpr int kJsonMaxValues = 8192;

struct JsonValue {
    enum Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Null;
    bool boolean = false;
    bool whole = false;    // a number without fraction or exponent
    long long number = 0;  // for whole numbers; saturated at +-kJsonNumberCap
    std::string text;      // a string's UTF-8
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;  // in file order, keys unique
    long long offset = 0;  // byte at which the value starts

    const JsonValue* Member(const std::string& key) const;
};

// Whole numbers beyond this are held as the cap; they are out of every
// range the program has.
constexpr long long kJsonNumberCap = 1000000000000000LL;

// 0 on success, else the message id of the fault at `errorOffset`:
// `JsonSyntax`, `JsonTooDeep` (nesting or too many values) or `JsonDuplicateKey`.
int ParseJson(const std::string& text, JsonValue& out, long long& errorOffset);

// Reads and parses a file: `JsonFileSize` when it is missing, empty or larger than
// kJsonMaxFileSize, else as ParseJson.
int ReadJsonFile(const std::string& path, JsonValue& out, long long& errorOffset);

}  // namespace vk::cli
