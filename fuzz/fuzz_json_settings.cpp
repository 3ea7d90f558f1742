// Fuzz target: velkora-cli's strict JSON reader (the tool-settings files)
// over any bytes.
#include <algorithm>
#include <cstdint>
#include <string>

#include "json_reader.h"

namespace {

// The bounds hold for every value the reader accepts.
int Depth(const vk::cli::JsonValue& v) {
    int deepest = 0;
    for (const auto& item : v.items) deepest = std::max(deepest, Depth(item));
    for (const auto& member : v.members) deepest = std::max(deepest, Depth(member.second));
    return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vk::cli::JsonValue value;
    long long at = -1;
    int error = vk::cli::ParseJson(text, value, at);
    if (error != 0) {
        if (at < 0 || at > static_cast<long long>(size)) __builtin_trap();
        return 0;
    }
    if (Depth(value) > vk::cli::kJsonMaxDepth + 1) __builtin_trap();
    if (value.kind == vk::cli::JsonValue::Number && value.whole &&
        (value.number > vk::cli::kJsonNumberCap || value.number < -vk::cli::kJsonNumberCap))
        __builtin_trap();
    return 0;
}
