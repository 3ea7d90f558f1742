// The game's per-language text files: runs of non-zero bytes, each ended by
// one zero byte, after a 4-byte header. There is no index, so replacing a
// text with one of another length shifts every later text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/message_id.h"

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

// Rewrites the file with text `number` replaced, through a temporary file;
// the old file is kept with ".old" appended. On any failure the language
// file is left as it was and the result is "Failed to patch Rivora 3 files!".
MessageId ReplaceLanguageText(const std::string& text, const std::string& gameFolder, int language, int number);

}  // namespace vk
