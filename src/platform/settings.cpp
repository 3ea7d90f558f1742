// Reading and writing the settings file through the profile layer.
#include "platform/settings.h"

#include <string>

#include "platform/profile.h"
#include "velkora_strings.h"

namespace vk {

namespace {
const char* Text(int id) { return StringText(id); }
}  // namespace

std::string SettingsFilePath(const std::string& programPath) {
    // Both separators are accepted. The dot is then looked for in the name alone, so one in a
    // folder name does no harm: "C:\v1.2\tool.exe" gives "C:\v1.2\tool.INI". Only the last
    // extension goes, so "a.b.exe" becomes "a.b.INI".
    std::size_t cut = programPath.find_last_of("\\/");
    std::string folder = cut == std::string::npos ? "" : programPath.substr(0, cut + 1);
    std::string name = cut == std::string::npos ? programPath : programPath.substr(cut + 1);
    std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return folder + name + ".INI";
}

Settings ReadSettings(const std::string& settingsFile) {
    ProfileFile profile;
    profile.Load(settingsFile);
    Settings s;
    // The sentinel doubles as the fallback, so a missing key and a stored sentinel both end as an
    // empty folder.
    std::string folder = profile.Get(Text(str::SectionSetup), Text(str::KeyRv3Dir), Text(str::Sentinel));
    s.gameFolder = folder == Text(str::Sentinel) ? std::string() : folder;
    s.disclaimerCounter = 114;
    if (profile.Has(Text(str::SectionSetup), Text(str::KeyDisclaimer)))
        s.disclaimerCounter = ProfileNumber(profile.Get(Text(str::SectionSetup), Text(str::KeyDisclaimer), ""));
    // Text without a number reads as 0 and so also becomes 114. A stored 113 is kept, which is the
    // value that stays once the disclaimer has been shown.
    if (s.disclaimerCounter <= 112) s.disclaimerCounter = 114;
    s.showInfo = 1;
    if (profile.Has(Text(str::SectionSetup), Text(str::KeyCarSetInfo)))
        s.showInfo = ProfileNumber(profile.Get(Text(str::SectionSetup), Text(str::KeyCarSetInfo), ""));
    return s;
}

bool WriteSettings(const std::string& settingsFile, const Settings& settings) {
    return WriteProfileString(settingsFile, Text(str::SectionSetup), Text(str::KeyDisclaimer),
                              std::to_string(settings.disclaimerCounter));
}

// An empty folder is stored as the sentinel, which ReadSettings turns back into an empty string.
bool WriteGameFolder(const std::string& settingsFile, const std::string& gameFolder) {
    return WriteProfileString(settingsFile, Text(str::SectionSetup), Text(str::KeyRv3Dir),
                              gameFolder.empty() ? Text(str::Sentinel) : gameFolder);
}

bool DisclaimerDue(int counter) { return counter > 113; }
// Counts down only while the disclaimer is due: 114 becomes 113, and 113 then stays, so later
// starts do not show it.
int CounterAfterDisclaimer(int counter) { return DisclaimerDue(counter) ? counter - 1 : counter; }

// The chooser's title is itself the key, so changing a title loses the folder remembered under the
// old one.
std::string ReadRememberedFolder(const std::string& settingsFile, const std::string& title) {
    std::string folder = ReadProfileString(settingsFile, Text(str::SectionDirectorys), title, Text(str::Sentinel));
    return folder == Text(str::Sentinel) ? std::string() : folder;
}

bool WriteRememberedFolder(const std::string& settingsFile, const std::string& title, const std::string& folder) {
    return WriteProfileString(settingsFile, Text(str::SectionDirectorys), title, folder);
}

}  // namespace vk
