// The game's per-language text files: runs of non-zero bytes, each ended by
// one zero byte, after a 4-byte header. There is no index, so replacing a
// text with one of another length shifts every later text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vk {

constexpr int kLanguageCount = 8;
constexpr int kLanguageHeaderSize = 4;
constexpr int kLanguageTextCapacity = 32;  // 31 characters and the terminator
constexpr int kLevelsTextNumber = 260;     // label of the opposition levels choice
// Language files larger than this are refused before memory is taken; the
// game's own are a small fraction of it.
constexpr std::int64_t kLanguageFileMaxSize = 16 * 1024 * 1024;

// Path of language `language` (0-7) in the game folder.
std::string LanguageFilePath(const std::string& gameFolder, int language);
// The folder that holds them.
std::string LanguageFolder(const std::string& gameFolder);

// Where text `number` begins in the file's bytes, and its length (up to its
// terminator or the end of the data); false when the data holds fewer texts.
bool FindLanguageText(const std::uint8_t* data, std::size_t size, int number, std::size_t& start,
                      std::size_t& length);

// Copies text `number` (at most 31 characters, then a terminator) into
// `destination`; false when the file or the text is missing.
bool ReadLanguageText(char destination[kLanguageTextCapacity], const std::string& gameFolder, int language,
                      int number);

// The file's bytes with text `number` replaced by `text` (cut to 31
// characters); false when the data holds fewer texts.
bool ReplaceTextInData(std::vector<std::uint8_t>& data, int number, const std::string& text);

// The one rule for a text of a language file, wherever it is patched: a
// missing file, or one with fewer texts than `number` + 1, is left alone
// (the installation has no such text to rename), which is no failure; a
// file that is there but cannot be read, or whose new contents cannot be
// written, is a failure.
enum class LanguagePatch { Patched, LeftAlone, Failed };

// Text `number` replaced in the current run of changes (or a run of its
// own); when the file changes, its old contents are kept with ".old"
// appended. A text already equal writes nothing. On any failure the
// language file is left as it was.
LanguagePatch PatchLanguageText(const std::string& text, const std::string& gameFolder, int language, int number);
// True when the file holds `text` as text `number` afterwards.
bool ReplaceLanguageText(const std::string& text, const std::string& gameFolder, int language, int number);

}  // namespace vk
