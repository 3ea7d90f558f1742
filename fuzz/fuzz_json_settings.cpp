// Fuzz target: velkora-cli's strict JSON reader (the tool-settings files)
// over any bytes.
#include <algorithm>
#include <cstdint>
#include <string>

#include "json_reader.h"

namespace {

int Depth(const vk::cli::Json& v) {
    int deepest = 0;
    if (v.is_structured())
        for (const auto& item : v) deepest = std::max(deepest, Depth(item));
    return deepest + 1;
}

long long Values(const vk::cli::Json& v) {
    long long n = 1;
    if (v.is_structured())
        for (const auto& item : v) n += Values(item);
    return n;
}

}  // namespace

// The bounds hold for every value the reader accepts, and a fault is placed
// inside the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vk::cli::Json value;
    vk::cli::JsonFault fault = vk::cli::ParseJson(text, value);
    if (fault.failed()) {
        if (fault.offset < 0 || fault.offset > static_cast<long long>(size)) __builtin_trap();
        return 0;
    }
    if (Depth(value) > vk::cli::kJsonMaxDepth + 1) __builtin_trap();
    if (Values(value) > vk::cli::kJsonMaxValues) __builtin_trap();
    if (value.is_number_integer() &&
        (value.get<long long>() > vk::cli::kJsonNumberCap || value.get<long long>() < -vk::cli::kJsonNumberCap))
        __builtin_trap();
    return 0;
}
