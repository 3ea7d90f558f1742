// The settings file beside the program ("<program base name>.INI"): the
// game folder, the disclaimer counter, the show-info flag, and one
// remembered folder per file-chooser title.
#pragma once

#include <string>

namespace vk {

struct Settings {
    std::string gameFolder;  // empty when not configured
    int disclaimerCounter = 114;  // the disclaimer shows while this is above 113
    int showInfo = 1;  // nonzero: show a just-opened car set's information text
};

// "<folder of programPath><base name>.INI".
std::string SettingsFilePath(const std::string& programPath);

// Missing file or keys give the defaults; the sentinel "%$" means an empty
// game folder; a counter of 112 or less is taken as 114.
Settings ReadSettings(const std::string& settingsFile);
// Writes the disclaimer counter (the only setting written at exit).
bool WriteSettings(const std::string& settingsFile, const Settings& settings);
// Stores the game folder (the configuration dialog's OK).
bool WriteGameFolder(const std::string& settingsFile, const std::string& gameFolder);

// Whether start-up shows the disclaimer, and the counter it leaves.
bool DisclaimerDue(int counter);
int CounterAfterDisclaimer(int counter);

// The folder last used in the chooser titled `title`, with its trailing
// separator; empty when none is remembered (the sentinel).
std::string ReadRememberedFolder(const std::string& settingsFile, const std::string& title);
bool WriteRememberedFolder(const std::string& settingsFile, const std::string& title, const std::string& folder);

}  // namespace vk
