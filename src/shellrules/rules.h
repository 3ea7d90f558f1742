// The decisions of the Windows program's shell as plain functions: window
// titles and menu states, message texts, the file choosers' folder and
// extension rules, the team list texts and layout, the status panel rows,
// the configuration outcomes and the command gates. The Win32 layer only
// moves their results into windows.
#pragma once

#include <string>

#include "platform/message_id.h"
#include "platform/pixels.h"
#include "platform/progress.h"
#include "velkora_version.h"

namespace vk {

// The version comes from the build, which writes it into the program's
// version resource as well; the release date is the program's own.
constexpr int kProgramVersionMajor = VK_VERSION_MAJOR;
constexpr int kProgramVersionMinor = VK_VERSION_MINOR;
constexpr int kReleaseDay = 18;
constexpr int kReleaseMonth = 11;
constexpr int kReleaseYear = 2000;

// --- main window -------------------------------------------------------------

// File name and extension of a path, as the title and the save question show it.
std::string DisplayTitle(const std::string& path);
// "Velkora v1.13 - [ NAME.RV3 ]" (or "[ ..... ]" before a first save), "*" when changed.
std::string MainWindowTitle(int fileVersion, const std::string& fileName, int changed);
// Icon resource of the main window: the car set icon while a file is open.
int MainWindowIconId(int fileVersion);
bool SaveMenuEnabled(int fileVersion);
bool AboutCarSetMenuEnabled(int infoPresent);
// Save goes to Save as while the car set has never been saved.
bool SaveNeedsChooser(int fileVersion);

// The save-changes question's text.
std::string SaveChangesText(int fileVersion, const std::string& fileName);
// Whether New, Open or closing goes on after the save-changes question: No
// goes on, Cancel stops, and Yes goes on only when its Save succeeded, so
// that a failed or cancelled Save never lets the edits be dropped.
enum class SaveChangesAnswer { Yes, No, Cancel };
bool CommandGoesOn(SaveChangesAnswer answer, bool saveSucceeded);

// A file dropped on the main window: no message when it is a car set file
// (".RV3" in any case), which is opened as Open opens it, after the
// save-changes question; otherwise "File is not a Velkora Car Set!", shown at
// once, without asking, since nothing would be opened. Of several files only
// the first counts.
MessageId DroppedFileRefusal(const std::string& path);

// What a command that needs the game does with the current ExeVersion.
enum class GameGate { Run, OpenConfiguration, Nothing };
GameGate ImportExportGate(int exeVersion);
GameGate LaunchGate(int exeVersion);
// Start-up opens the configuration dialog by itself.
bool ConfigurationDueAtStart(const std::string& gameFolder, int exeVersion);
// A car set just opened shows its information text at once.
bool ShowInfoAfterOpen(int infoPresent, int showInfo);

// The ten tabs.
constexpr int kTabCount = 10;
constexpr int kTabArtwork = 4;
constexpr int kTabWheels = 8;
struct TabPage {
    int labelId;   // string id of the tab's label
    int dialogId;  // page dialog template
    bool wide;     // hides the team list and takes its place
};
const TabPage& TabPageAt(int index);

// Layout of the main window (pixels). `margin` is m: the horizontal dialog
// base unit × 3 ÷ 5; `band` the height of the toolbar strip.
int LayoutMargin(int dialogBaseUnitX);
// The size the tab control's display area must have.
PixelPoint TabDisplaySize(int teamListWidth, int teamListHeight, int pageWidth, int pageHeight, int margin);
struct MainLayout {
    PixelPoint teamListOrigin;
    PixelPoint pageOrigin;
};
// Origins from the tab control's display area D (client coordinates of the tab).
MainLayout MainLayoutFor(const PixelRect& display, int teamListWidth, int margin, int band);
// Client size of the main window around the tab control.
PixelPoint MainClientSize(int tabWidth, int tabHeight, int margin, int band);

// --- team list ------------------------------------------------------------------

std::string TeamButtonText(const char* teamName, const char* engineName);
// Button `index` spread over the group box (pixels, client coordinates).
PixelRect TeamButtonRect(int index, const PixelRect& groupBox, int firstButtonTop);

// --- window helpers ------------------------------------------------------------

// Top-left corner that centres a window of the given size on `reference`;
// with `clientOnly` the reference's caption and menu are left out.
PixelPoint CentredPosition(const PixelRect& reference, int referenceClientHeight, bool clientOnly, int width,
                           int height);
// A rectangle shrunk by 2 pixels on every side.
PixelRect ShrunkControlRect(const PixelRect& rect);
// Where a file chooser opens: the remembered folder, or the program folder
// (the temporary folder without its last eight characters).
std::string ChooserStartFolder(const std::string& remembered, const std::string& tempFolder);
// The folder to remember for a chosen path: without its file name, with its separator.
std::string ChosenFolder(const std::string& path);
// Save chooser: the default extension forced on the chosen name; "" when the
// name has no base name (begins with a dot) and the choice is refused.
std::string ForceDefaultExtension(const std::string& path, const std::string& extension);
// The extension of a chooser filter's entry `index` (1 = the first pair of
// a list of description and pattern texts, each ending in a zero, the list
// in two): "PNG" for the pattern "*.PNG"; `fallback` when that entry is
// missing or names no single extension.
std::string FilterExtension(const char* filter, int index, const std::string& fallback);
// The save chooser's name with its extension: kept when it is one of the
// filter's types (a name typed as "livery.png" stays PNG whatever type is
// shown), otherwise that of the chosen type (ForceDefaultExtension).
std::string SaveChooserName(const std::string& path, const char* filter, int index, const std::string& fallback);
// The replace question's caption: the program name cut to seven characters.
std::string ReplaceQuestionCaption();
// The save-changes question's caption: at most fifteen characters.
std::string SaveQuestionCaption();

// --- progress dialog, presentation dialogs -------------------------------------

// ProgressItemText and ProgressActionText: platform/progress.h.
std::string VersionLabelText();
std::string AboutText();
std::string DisclaimerHeading();
// Height of a banner part drawn at `width`: width × partHeight ÷ partWidth.
int BannerHeight(int width, int partWidth, int partHeight);

// Rows of the status panel: the texts the two labels get, or nullptr where
// the label keeps its starting text ("????", "MISSING!!").
struct StatusRow {
    const char* version = nullptr;
    const char* status = nullptr;
};
StatusRow ExeStatusRow(int exeVersion);
StatusRow SaveStatusRow(int saveVersion);

// --- configuration dialog, launch ---------------------------------------------

struct ConfigurationOutcome {
    bool accepted;        // the folder is stored and the dialog closes
    MessageId messageId;  // the box shown first, or none
};
ConfigurationOutcome ConfigurationOutcomeFor(int exeVersion);
// The dialog's OK: recognises the folder's executable and, when the outcome
// is accepted, makes it the program's game (executable and saved state
// recognised) and stores it in the settings file. A settings file that
// cannot be written only forgets the folder at the next start.
ConfigurationOutcome ConfirmGameFolder(const std::string& folder, const std::string& settingsFile);
// The drive number (A = 1) of a game folder that starts with a drive letter, else 0.
int LaunchDriveNumber(const std::string& gameFolder);

// --- information text dialogs ------------------------------------------------

std::string InfoCounterText(int length);
// The edit's one tab stop in dialog units.
int InfoTabStop(int dialogBaseUnitX);

// --- zoom window ---------------------------------------------------------------

// Top-left of a window centred on a screen point and pushed inside the screen.
PixelPoint ZoomPlacement(int centreX, int centreY, int width, int height, int screenWidth, int screenHeight);

}  // namespace vk
