// JSON as velkora-cli reads and writes it: the library's ordered documents
// (members kept in the order they were written), printed compactly.
#pragma once

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace vk::cli {

using Json = nlohmann::ordered_json;

// The compact text of `value`. Strings are the program's UTF-8; a byte that
// is not UTF-8 (a file name from a foreign system) is printed as U+FFFD
// rather than ending the verb.
inline std::string JsonText(const Json& value) {
    return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

// Prints `value` and a line end on standard output.
inline void PrintJson(const Json& value) { std::printf("%s\n", JsonText(value).c_str()); }

}  // namespace vk::cli
