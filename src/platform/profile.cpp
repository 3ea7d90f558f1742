// INI profile files, kept as their lines so that a write changes only the
// line of its key and leaves comments and other sections as they were.
#include "platform/profile.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/whole_file.h"

namespace vk {

namespace {

// A carriage return is dropped only at the end, where a CR LF line leaves one. Text made only of
// blanks gives an empty string, since the second loop stops where the first one did.
std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// "[name]" → name; false for any other line.
bool SectionName(const std::string& line, std::string& name) {
    std::string t = Trim(line);
    if (t.size() < 2 || t[0] != '[') return false;
    // The text starts with '[', so `close` is at least 1 and the length taken below cannot wrap.
    // What follows the first ']' is ignored: "[Setup] x" gives "Setup".
    std::size_t close = t.find(']');
    if (close == std::string::npos) return false;
    name = Trim(t.substr(1, close - 1));
    return true;
}

// "key=value" → key and value; false for comments and other lines.
bool KeyValue(const std::string& line, std::string& key, std::string& value) {
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';') return false;
    // The first '=' splits the line, so a value may hold more of them: "a = b=c" gives the key "a"
    // and the value "b=c".
    std::size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    // One pair of matching quotes goes after the trimming, so blanks inside the quotes survive.
    // The size test keeps a lone quote character from counting as both ends.
    if (value.size() >= 2 && ((value.front() == '"' && value.back() == '"') ||
                              (value.front() == '\'' && value.back() == '\'')))
        value = value.substr(1, value.size() - 2);
    return true;
}

}  // namespace

bool ProfileFile::Load(const std::string& path) {
    // Cleared before the checks, so a refused or unopened file leaves no lines from an earlier
    // load.
    lines_.clear();
    // Memory follows the format, not the input: a file larger than any
    // profile is refused before it is read.
    if (FileSize(path) > kProfileFileMaxSize) return false;
    // A missing file has the size -1, which passes the test above, and is turned away here.
    std::FILE* f = OpenFile(path, "rb");
    if (!f) return false;
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
    LoadText(text);
    return true;
}

void ProfileFile::LoadText(const std::string& text) {
    lines_.clear();
    std::size_t start = 0;
    // A newline at the very end adds no empty line, because `start` then equals the size: "a\nb\n"
    // and "a\nb" both give two lines.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(line);
        start = end + 1;
    }
}

bool ProfileFile::Save(const std::string& path) const {
    std::string text;
    // Lines are held without their endings, so a file read with bare newlines is written back with
    // CR LF throughout.
    for (const std::string& line : lines_) text += line + "\r\n";
    // Whole or not at all: a failed write leaves the old file as it was.
    return WriteWholeFile(path, text.data(), text.size());
}

// Walks the lines once, with a flag for whether the current section is the wanted one. Sections
// that repeat the name are searched too, and the first matching key wins. A key with an empty
// value returns empty text, not `fallback`.
std::string ProfileFile::Get(const std::string& section, const std::string& key,
                             const std::string& fallback) const {
    bool inSection = false;
    std::string name, k, v;
    for (const std::string& line : lines_) {
        if (SectionName(line, name)) {
            inSection = SameIgnoringCase(name, section);
        } else if (inSection && KeyValue(line, k, v) && SameIgnoringCase(k, key)) {
            return v;
        }
    }
    return fallback;
}

bool ProfileFile::Has(const std::string& section, const std::string& key) const {
    bool inSection = false;
    std::string name, k, v;
    for (const std::string& line : lines_) {
        if (SectionName(line, name))
            inSection = SameIgnoringCase(name, section);
        else if (inSection && KeyValue(line, k, v) && SameIgnoringCase(k, key))
            return true;
    }
    return false;
}

void ProfileFile::Set(const std::string& section, const std::string& key, const std::string& value) {
    bool inSection = false;
    std::size_t lastOfSection = 0;
    bool found = false;
    std::string name, k, v;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (SectionName(lines_[i], name)) {
            // The next header of any name ends the search, even one that repeats the section. The
            // key is then added to the first such section, where Get meets it first.
            if (inSection) break;  // the section ended without the key
            inSection = SameIgnoringCase(name, section);
            if (inSection) { found = true; lastOfSection = i; }
        } else if (inSection) {
            if (KeyValue(lines_[i], k, v) && SameIgnoringCase(k, key)) {
                // `k` is the key as the file spells it, so its letter case stays; blanks around
                // '=' and quotes round the old value do not.
                lines_[i] = k + "=" + value;
                return;
            }
            // Remembers the last line with text, comments included, so a new key goes above the
            // blank lines before the next section. With "[A]", "x=1", "", "[B]" this is 1, and the
            // key is inserted at index 2.
            if (!Trim(lines_[i]).empty()) lastOfSection = i;
        }
    }
    if (found) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(lastOfSection + 1), key + "=" + value);
        return;
    }
    lines_.push_back("[" + section + "]");
    lines_.push_back(key + "=" + value);
}

std::string ReadProfileString(const std::string& file, const std::string& section, const std::string& key,
                              const std::string& fallback) {
    ProfileFile profile;
    profile.Load(file);
    return profile.Get(section, key, fallback);
}

int ProfileNumber(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        value = value * 10 + (text[i++] - '0');
        // Held at the largest int on each digit, so a long run of digits cannot overflow the next
        // multiplication: "3000000000" gives 2147483647, and with a minus sign -2147483647.
        if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
    }
    return static_cast<int>(negative ? -value : value);
}

int ReadProfileInt(const std::string& file, const std::string& section, const std::string& key, int fallback) {
    ProfileFile profile;
    profile.Load(file);
    // Has is asked first because Get alone cannot tell a missing key from an empty value; the
    // empty value reads as 0.
    if (!profile.Has(section, key)) return fallback;
    return ProfileNumber(profile.Get(section, key, ""));
}

bool WriteProfileString(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& value) {
    ProfileFile profile;
    // A missing file leaves the profile without lines, and Set then builds the section and the key
    // from nothing.
    profile.Load(file);
    profile.Set(section, key, value);
    return profile.Save(file);
}

}  // namespace vk
