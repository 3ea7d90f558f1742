// Fuzz target: the language text finder and the replacement of a text. The
// first two bytes choose the text number, the third the new text's length.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/language_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    int number = data[0] | (data[1] & 0x03) << 8;
    std::size_t newLength = data[2] % 40;
    std::vector<std::uint8_t> file(data + 3, data + size);
    std::size_t start = 0, length = 0;
    bool found = vk::FindLanguageText(file.data(), file.size(), number, start, length);
    if (found && (start < vk::kLanguageHeaderSize || start + length > file.size())) __builtin_trap();
    std::string text(newLength, 'N');
    std::vector<std::uint8_t> replaced = file;
    if (vk::ReplaceTextInData(replaced, number, text) != found) __builtin_trap();
    if (found) {
        std::size_t m = newLength < 31 ? newLength : 31;
        // The header and the texts before stay; the rest moves by m - length.
        if (replaced.size() != file.size() - length + m) __builtin_trap();
        if (std::memcmp(replaced.data(), file.data(), start) != 0) __builtin_trap();
        if (std::memcmp(replaced.data() + start + m, file.data() + start + length, file.size() - start - length) != 0)
            __builtin_trap();
    }
    return 0;
}
