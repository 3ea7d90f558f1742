// The recent car sets list; see recent_files.h.
#include "shellrules/recent_files.h"

#include <cctype>
#include <cstdio>

#include "platform/profile.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Keeps the recent list in order and turns its paths into menu texts and settings keys.
// RememberRecent and ForgetRecent return a new list, leave the given one alone and compare paths
// through SameRecentFile. ReadRecentFiles rebuilds the stored list through RememberRecent, so a
// file edited by hand is held to the same rules. RecentMenuText shortens with ShortenPathInMiddle
// first.
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string KeyOf(int number) {
    char key[32];
    std::snprintf(key, sizeof key, StringText(str::RecentKeyFormat), number);
    return key;
}

}  // namespace

bool SameRecentFile(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (IsSeparator(a[i]) && IsSeparator(b[i])) continue;
        // Without the casts a byte above 127 could reach toupper as a negative value, which it
        // does not accept.
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

RecentFiles RememberRecent(const RecentFiles& list, const std::string& path) {
    RecentFiles out;
    if (!path.empty()) out.push_back(path);
    for (const std::string& entry : list) {
        // Tested before each push, so a new path in front of four entries drops the oldest, while
        // a path already listed only moves to the front.
        if (static_cast<int>(out.size()) == kRecentFileCount) break;
        if (!entry.empty() && !SameRecentFile(entry, path)) out.push_back(entry);
    }
    return out;
}

RecentFiles ForgetRecent(const RecentFiles& list, const std::string& path) {
    RecentFiles out;
    for (const std::string& entry : list)
        if (!SameRecentFile(entry, path)) out.push_back(entry);
    return out;
}

std::string ShortenPathInMiddle(const std::string& path, std::size_t length) {
    if (path.size() <= length) return path;
    // The root: "C:\" or "\\server\share\".
    std::size_t rootEnd = 0;
    if (path.size() > 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        std::size_t server = path.find_first_of("\\/", 2);
        // For "\\server\share\name" the root ends at the separator after the share, so two
        // searches are needed.
        rootEnd = server == std::string::npos ? std::string::npos : path.find_first_of("\\/", server + 1);
    } else {
        rootEnd = path.find_first_of("\\/");
    }
    std::size_t nameStart = path.find_last_of("\\/");
    // Without a folder between root and name, as in "C:\name.RV3", there is nothing to leave out.
    if (rootEnd == std::string::npos || nameStart == std::string::npos || nameStart <= rootEnd) return path;
    const std::string root = path.substr(0, rootEnd + 1);
    // Take folders from the end while the whole still fits; the tail starts
    // at a separator, so the name alone is "\name.RV3".
    std::size_t tailStart = nameStart;
    while (true) {
        std::size_t previous = path.find_last_of("\\/", tailStart - 1);
        if (previous == std::string::npos || previous <= rootEnd) break;
        // The 3 is for the dots. With length 25, the path "C:\Games\Mods\2027\Season\name.RV3"
        // takes in "\Season" (3 + 3 + 16 = 22) but not "\2027" (27).
        if (root.size() + 3 + (path.size() - previous) > length) break;
        tailStart = previous;
    }
    std::string shortened = root + "..." + path.substr(tailStart);
    // The whole name may still exceed the length; the dots are used only when they make the path
    // shorter.
    return shortened.size() < path.size() ? shortened : path;
}

std::string RecentMenuText(int index, const std::string& path) {
    std::string shown;
    for (char c : ShortenPathInMiddle(path, kRecentMenuPathLength)) {
        // Doubled after shortening, so the extra signs do not count towards the length and no pair
        // is split.
        if (c == '&') shown += '&';
        shown += c;
    }
    const char* format = StringText(str::RecentMenuFormat);
    std::vector<char> text(std::string(format).size() + shown.size() + 16);
    std::snprintf(text.data(), text.size(), format, index + 1, shown.c_str());
    return text.data();
}

std::string RecentMissingText(const std::string& path) {
    const char* format = StringText(str::RecentMissing);
    std::vector<char> text(std::string(format).size() + path.size() + 1);
    std::snprintf(text.data(), text.size(), format, path.c_str());
    return text.data();
}

RecentFiles ReadRecentFiles(const std::string& settingsFile) {
    ProfileFile file;
    RecentFiles list;
    if (!file.Load(settingsFile)) return list;
    // Read oldest first, so that remembering each in turn keeps the order.
    for (int number = kRecentFileCount; number >= 1; --number) {
        std::string path = file.Get(StringText(str::RecentSection), KeyOf(number), "");
        if (!path.empty()) list = RememberRecent(list, path);
    }
    return list;
}

bool WriteRecentFiles(const std::string& settingsFile, const RecentFiles& list) {
    ProfileFile file;
    file.Load(settingsFile);  // a missing file is made
    for (int number = 1; number <= kRecentFileCount; ++number) {
        std::size_t at = static_cast<std::size_t>(number - 1);
        // Keys past the end of the list are emptied, so a list of two clears old paths from the
        // third and fourth.
        file.Set(StringText(str::RecentSection), KeyOf(number), at < list.size() ? list[at] : "");
    }
    return file.Save(settingsFile);
}

}  // namespace vk
