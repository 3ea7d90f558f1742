// The recent car sets of the File menu: the last four opened or saved, the
// newest first, kept in the settings file beside the program. The rules
// (order, the same file in other letter case, shortening for the menu) are
// here; the main window only turns the list into menu items.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vk {

constexpr int kRecentFileCount = 4;
// Menu texts longer than this have the middle of their path left out.
constexpr std::size_t kRecentMenuPathLength = 60;

using RecentFiles = std::vector<std::string>;

// The same file: paths equal without regard to letter case, "\" and "/"
// taken as one separator (the system's names are case-blind).
bool SameRecentFile(const std::string& a, const std::string& b);
// `path` first, any earlier entry of the same file dropped, at most four.
RecentFiles RememberRecent(const RecentFiles& list, const std::string& path);
// The list without `path` (in any letter case).
RecentFiles ForgetRecent(const RecentFiles& list, const std::string& path);

// "C:\Games\Mods\2027\Season\name.RV3" as "C:\...\Season\name.RV3" when it is
// longer than `length`: the root, "...", and as many of the last folders as
// fit; the file name is always kept whole.
std::string ShortenPathInMiddle(const std::string& path, std::size_t length);
// "&1 C:\...\name.RV3" for the entry at `index` (0 for the newest); an "&"
// of the path is doubled so that it shows as itself.
std::string RecentMenuText(int index, const std::string& path);

// The message for a chosen entry whose file no longer exists.
std::string RecentMissingText(const std::string& path);

// Keys "File1" to "File4" of section "Recent"; empty and repeated entries are
// skipped. A missing file gives an empty list.
RecentFiles ReadRecentFiles(const std::string& settingsFile);
// Writes all four keys in one replace of the file; false when it fails.
bool WriteRecentFiles(const std::string& settingsFile, const RecentFiles& list);

}  // namespace vk
