// Reading and replacing single texts of the game's language files.
#include "game/language_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/game_folder.h"
#include "platform/working_copies.h"
#include "platform/files.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Finds, reads and replaces single texts in the game's language files by counting zero terminators
// after the header. FindLanguageText does the counting for both the reader and the replacer;
// ReplaceTextInData works on bytes in memory, and PatchLanguageText puts the load, the backup and
// the write around it in one run of working copies. The ids here are indexed by language number,
// so their order must stay that of kLevelsTemplateIds in misc_settings.cpp.
const int kLanguageFileIds[kLanguageCount] = {
    str::LanguageFileEnglish, str::LanguageFileFrench,    str::LanguageFileItalian, str::LanguageFileGerman,
    str::LanguageFileSpanish, str::LanguageFileUsEnglish, str::LanguageFilePolish,  str::LanguageFilePortuguese};

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& data) {
    return ReadGameFile(path, data, kLanguageFileMaxSize);
}

}  // namespace

// An out-of-range language gives an empty path, which the reader and the patcher below test for
// instead of checking the number themselves.
std::string LanguageFilePath(const std::string& gameFolder, int language) {
    if (language < 0 || language >= kLanguageCount) return {};
    return GamePath(kLanguageFileIds[language], gameFolder);
}

// Cuts language 0's path at its last separator of either kind, so it relies on the language files
// sharing one folder.
std::string LanguageFolder(const std::string& gameFolder) {
    std::string path = LanguageFilePath(gameFolder, 0);
    return path.substr(0, path.find_last_of("\\/"));
}

// Skips `number` terminators after the header. With the bytes a, b, 0, c, 0 behind it, text 1
// starts three bytes on with length 1, and text 2 fails because the position has reached the end.
// An empty text is valid and has length 0. `start` and `length` are set only on success.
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
    // The tail starts at the old text's own terminator, which now ends the new text, so no zero
    // byte is added.
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(start + oldLength), data.end());
    data.swap(out);
    return true;
}

LanguagePatch PatchLanguageText(const std::string& text, const std::string& gameFolder, int language, int number) {
    std::string path = LanguageFilePath(gameFolder, language);
    // Only a name with nothing at all behind it is a missing file; one that
    // is there but no readable file fails below.
    if (path.empty() || (GameFileSize(path) < 0 && !FolderExists(path))) return LanguagePatch::LeftAlone;
    GameFileRun run;
    WorkingCopy* copy = run.Open(path);
    std::vector<std::uint8_t> data;
    if (!copy || copy->Size() > kLanguageFileMaxSize || !copy->ReadAll(data)) return LanguagePatch::Failed;
    if (!ReplaceTextInData(data, number, text)) return LanguagePatch::LeftAlone;
    std::vector<std::uint8_t> before;
    // A copy already changed in this run no longer shows what the file held before it, so the
    // backup and the comparison belong to the first change only.
    if (!copy->changed()) {
        // The backup holds what the file held before this run; the file keeps
        // its name throughout, and both reach the disk when the run ends.
        if (!copy->ReadAll(before)) return LanguagePatch::Failed;
        if (before == data) return LanguagePatch::Patched;  // already the text: nothing to write
        if (!run.KeepCopy(path, path + StringText(str::BackupExtension))) return LanguagePatch::Failed;
    }
    if (!copy->ReplaceWith(data.data(), data.size()) || !run.Commit()) return LanguagePatch::Failed;
    return LanguagePatch::Patched;
}

// LeftAlone gives false here, because the file then does not hold the text; callers that must tell
// it from a failure use PatchLanguageText.
bool ReplaceLanguageText(const std::string& text, const std::string& gameFolder, int language, int number) {
    return PatchLanguageText(text, gameFolder, language, number) == LanguagePatch::Patched;
}

}  // namespace vk
