// Profile strings: files in the Windows INI format, read and written as the
// system's profile functions do (sections and keys without regard to case,
// values trimmed and unquoted, a write replaces the key's line or adds it).
// Our own, so the settings file and the performance text files behave alike
// on every platform.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace vk {

// A whole profile file in memory, for readers that take many values.
// Settings, performance text and .PER files are a few kilobytes; a file
// larger than this is not one of them and is refused unread.
constexpr std::int64_t kProfileFileMaxSize = 16 * 1024 * 1024;

class ProfileFile {
public:
    bool Load(const std::string& path);  // false when the file cannot be read (stays empty)
    // The lines of a profile text, as Load reads them from a file.
    void LoadText(const std::string& text);
    // Writes the whole file in one replace; the old file stays when it fails.
    bool Save(const std::string& path) const;

    // The value, or `fallback` when the section or the key is missing.
    std::string Get(const std::string& section, const std::string& key, const std::string& fallback) const;
    bool Has(const std::string& section, const std::string& key) const;
    void Set(const std::string& section, const std::string& key, const std::string& value);

private:
    void Index();
    std::string text_;
    std::unordered_map<std::string, std::string> values_;  // "SECTION\nKEY" -> value
};

std::string ReadProfileString(const std::string& file, const std::string& section, const std::string& key,
                              const std::string& fallback);
// A missing key gives `fallback`; otherwise the leading decimal number of the
// value (0 when it has none), as the system's profile functions read it.
int ReadProfileInt(const std::string& file, const std::string& section, const std::string& key, int fallback);
// Creates the file when missing; false when it cannot be written.
bool WriteProfileString(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& value);

// The leading decimal number of a text, as the profile functions take it.
int ProfileNumber(const std::string& text);

}  // namespace vk
