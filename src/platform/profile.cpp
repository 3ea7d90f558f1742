// INI profile files: the text kept as it was read, so that a write changes
// only the line of its key and leaves comments and other sections as they
// were, and one table of its keys built in one pass, so that a reader's
// many look-ups cost no more than the file's size.
#include "platform/profile.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/whole_file.h"

namespace vk {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && (IsBlank(s[e - 1]) || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// "[name]" → name; false for any other line.
bool SectionName(std::string_view line, std::string_view& name) {
    std::string_view t = Trim(line);
    if (t.size() < 2 || t[0] != '[') return false;
    std::size_t close = t.find(']');
    if (close == std::string_view::npos) return false;
    name = Trim(t.substr(1, close - 1));
    return true;
}

// "key=value" → key and value; false for comments and other lines.
bool KeyValue(std::string_view line, std::string_view& key, std::string_view& value) {
    std::string_view t = Trim(line);
    if (t.empty() || t[0] == ';') return false;
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    if (value.size() >= 2 && ((value.front() == '"' && value.back() == '"') ||
                              (value.front() == '\'' && value.back() == '\'')))
        value = value.substr(1, value.size() - 2);
    return true;
}

bool Same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The look-up key of a section's key: both without regard to case.
std::string IndexKey(std::string_view section, std::string_view key) {
    std::string out;
    out.reserve(section.size() + key.size() + 1);
    for (char c : section) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    out += '\n';  // no line holds one
    for (char c : key) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Calls `line` with each line of `text` (without its end of line).
template <class Visit>
void EachLine(const std::string& text, Visit line) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view l(text.data() + start, end - start);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        line(l);
        start = end + 1;
    }
}

}  // namespace

bool ProfileFile::Load(const std::string& path) {
    LoadText({});
    // Memory follows the format, not the input: a file larger than any
    // profile is refused before it is read.
    const std::int64_t size = FileSize(path);
    if (size > kProfileFileMaxSize) return false;
    std::FILE* f = OpenFile(path, "rb");
    if (!f) return false;
    std::string text;
    text.reserve(size > 0 ? static_cast<std::size_t>(size) : 0);
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 &&
           text.size() + n <= static_cast<std::size_t>(kProfileFileMaxSize))
        text.append(buffer, n);
    std::fclose(f);
    text_ = std::move(text);
    Index();
    return true;
}

void ProfileFile::LoadText(const std::string& text) {
    text_ = text;
    Index();
}

// One pass over the text: every key of every section, the first of each
// name taking the place, as the system's profile functions find it.
void ProfileFile::Index() {
    values_.clear();
    std::string_view section, name, key, value;
    bool inSection = false;
    EachLine(text_, [&](std::string_view line) {
        if (SectionName(line, name)) {
            section = name;
            inSection = true;
        } else if (inSection && KeyValue(line, key, value)) {
            values_.emplace(IndexKey(section, key), std::string(value));
        }
    });
}

bool ProfileFile::Save(const std::string& path) const {
    std::string text;
    text.reserve(text_.size() + text_.size() / 8);
    EachLine(text_, [&](std::string_view line) {
        text += line;
        text += "\r\n";
    });
    // Whole or not at all: a failed write leaves the old file as it was.
    return WriteWholeFile(path, text.data(), text.size());
}

std::string ProfileFile::Get(const std::string& section, const std::string& key,
                             const std::string& fallback) const {
    auto found = values_.find(IndexKey(section, key));
    return found == values_.end() ? fallback : found->second;
}

bool ProfileFile::Has(const std::string& section, const std::string& key) const {
    return values_.count(IndexKey(section, key)) != 0;
}

// A write is rare and its files are small: made on the lines, then the
// table is built again.
void ProfileFile::Set(const std::string& section, const std::string& key, const std::string& value) {
    std::vector<std::string> lines;
    EachLine(text_, [&](std::string_view line) { lines.emplace_back(line); });
    bool inSection = false;
    std::size_t lastOfSection = 0;
    bool found = false;
    bool replaced = false;
    std::string_view name, k, v;
    for (std::size_t i = 0; i < lines.size() && !replaced; ++i) {
        if (SectionName(lines[i], name)) {
            if (inSection) break;  // the section ended without the key
            inSection = Same(name, section);
            if (inSection) { found = true; lastOfSection = i; }
        } else if (inSection) {
            if (KeyValue(lines[i], k, v) && Same(k, key)) {
                lines[i] = std::string(k) + "=" + value;
                replaced = true;
            } else if (!Trim(std::string_view(lines[i])).empty()) {
                lastOfSection = i;
            }
        }
    }
    if (!replaced && found) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastOfSection + 1), key + "=" + value);
    } else if (!replaced) {
        lines.push_back("[" + section + "]");
        lines.push_back(key + "=" + value);
    }
    text_.clear();
    for (const std::string& line : lines) {
        text_ += line;
        text_ += '\n';
    }
    Index();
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
