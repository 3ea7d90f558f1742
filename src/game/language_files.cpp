// Reading and replacing single texts of the game's language files.
#include "game/language_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/game_folder.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/whole_file.h"
#include "velkora_strings.h"

namespace vk {

namespace {

const int kLanguageFileIds[kLanguageCount] = {
    str::LanguageFileEnglish, str::LanguageFileFrench,    str::LanguageFileItalian, str::LanguageFileGerman,
    str::LanguageFileSpanish, str::LanguageFileUsEnglish, str::LanguageFilePolish,  str::LanguageFilePortuguese};

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& data) {
    std::int64_t size = FileSize(path);
    if (size < 0 || size > kLanguageFileMaxSize) return false;
    std::FILE* f = OpenFile(path, "rb");
    if (!f) return false;
    data.assign(static_cast<std::size_t>(size), 0);
    bool ok = std::fread(data.data(), 1, data.size(), f) == data.size();
    std::fclose(f);
    return ok;
}

}  // namespace

std::string LanguageFilePath(const std::string& gameFolder, int language) {
    if (language < 0 || language >= kLanguageCount) return {};
    return GamePath(kLanguageFileIds[language], gameFolder);
}

std::string LanguageFolder(const std::string& gameFolder) {
    std::string path = LanguageFilePath(gameFolder, 0);
    return path.substr(0, path.find_last_of("\\/"));
}

bool FindLanguageText(const std::uint8_t* data, std::size_t size, int number, std::size_t& start,
                      std::size_t& length) {
    if (number < 0) return false;
    std::size_t pos = kLanguageHeaderSize;
    int count = 0;
    while (count < number && pos < size)
        if (data[pos++] == 0) ++count;
    if (pos >= size) return false;
    const void* end = std::memchr(data + pos, 0, size - pos);
    start = pos;
    length = end ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - (data + pos)) : size - pos;
    return true;
}

bool ReadLanguageText(char destination[kLanguageTextCapacity], const std::string& gameFolder, int language,
                      int number) {
    std::string path = LanguageFilePath(gameFolder, language);
    std::vector<std::uint8_t> data;
    std::size_t start = 0, length = 0;
    if (path.empty() || !ReadWholeFile(path, data) || !FindLanguageText(data.data(), data.size(), number, start, length))
        return false;
    std::size_t n = std::min<std::size_t>(length, kLanguageTextCapacity - 1);
    std::memcpy(destination, data.data() + start, n);
    destination[n] = 0;
    return true;
}

bool ReplaceTextInData(std::vector<std::uint8_t>& data, int number, const std::string& text) {
    std::size_t start = 0, oldLength = 0;
    if (!FindLanguageText(data.data(), data.size(), number, start, oldLength)) return false;
    // A text is a C string: it ends at its first zero byte.
    std::size_t newLength = std::min<std::size_t>(std::strlen(text.c_str()), kLanguageTextCapacity - 1);
    std::vector<std::uint8_t> out;
    out.reserve(data.size() - oldLength + newLength);
    out.insert(out.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(start));
    out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(newLength));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(start + oldLength), data.end());
    data.swap(out);
    return true;
}

bool ReplaceLanguageText(const std::string& text, const std::string& gameFolder, int language, int number) {
    std::string path = LanguageFilePath(gameFolder, language);
    std::vector<std::uint8_t> data;
    if (path.empty() || !ReadWholeFile(path, data) || !ReplaceTextInData(data, number, text)) return false;
    std::string backup = path + StringText(str::BackupExtension);
    ClearReadOnly(path);
    ClearReadOnly(backup);
    // The backup is made by a copy, not a move, so that the language file
    // stays in place until the new contents have taken its name.
    return CopyFileOver(path, backup) && WriteWholeFile(path, data.data(), data.size());
}

}  // namespace vk
