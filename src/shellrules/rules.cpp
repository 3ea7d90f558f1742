// The shell's decisions; see rules.h.
#include "shellrules/rules.h"

#include <cstring>

#include <cctype>
#include <cstdio>

#include "carset/carset.h"
#include "game/game_folder.h"
#include "platform/filehelpers.h"
#include "platform/settings.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Works out the shell's titles, texts, positions and gates from plain arguments and returns them
// as values. ConfirmGameFolder is the exception: it updates the game held by CurrentGame and
// writes the settings file. The path functions agree on where a file name starts through
// NameStart, and SaveChooserName combines FilterExtension with ForceDefaultExtension. Texts come
// from the string and dialog tables, and those built with snprintf are cut to their buffer's size.
std::string Format(const char* format, int a, int b) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

// The colon counts as a separator, so "C:name.RV3" gives 2. A path ending in a separator gives its
// own size, which callers see as an empty name.
std::size_t NameStart(const std::string& path) {
    std::size_t cut = path.find_last_of("\\/:");
    return cut == std::string::npos ? 0 : cut + 1;
}

}  // namespace

std::string DisplayTitle(const std::string& path) { return path.substr(NameStart(path)); }

std::string MainWindowTitle(int fileVersion, const std::string& fileName, int changed) {
    std::string name = fileVersion != 0 ? DisplayTitle(fileName) : StringText(str::NoCarSetTitle);
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, StringText(str::MainTitleFormat), kProgramVersionMajor,
                  kProgramVersionMinor, name.c_str());
    std::string title = buffer;
    // Added after the buffer is filled, so a long name that was cut still shows the star.
    if (changed == 1) title += "*";
    return title;
}

int MainWindowIconId(int fileVersion) { return fileVersion != 0 ? 1008 : 1000; }
bool SaveMenuEnabled(int fileVersion) { return fileVersion != 0; }
bool AboutCarSetMenuEnabled(int infoPresent) { return infoPresent != 0; }
bool SaveNeedsChooser(int fileVersion) { return fileVersion == 0; }

std::string SaveChangesText(int fileVersion, const std::string& fileName) {
    if (fileVersion == 0 || fileName.empty()) return StringText(str::SaveChangesToCarSet);
    std::string name = DisplayTitle(fileName);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, StringText(str::SaveChangesToFile), name.c_str());
    return buffer;
}

bool CommandGoesOn(SaveChangesAnswer answer, bool saveSucceeded) {
    switch (answer) {
    case SaveChangesAnswer::No:
        return true;
    case SaveChangesAnswer::Yes:
        return saveSucceeded;
    // Cancel lands here, as would a value outside the enum, so the command stops unless it is told
    // to go on.
    default:
        return false;
    }
}

GameGate ImportExportGate(int exeVersion) {
    // Counts on each code up to kExeUnsupported meaning that there is no usable game; the code of
    // a newly supported executable must lie above it. LaunchGate and ConfigurationDueAtStart use
    // the same limit.
    return exeVersion <= kExeUnsupported ? GameGate::OpenConfiguration : GameGate::Run;
}
GameGate LaunchGate(int exeVersion) { return exeVersion <= kExeUnsupported ? GameGate::Nothing : GameGate::Run; }

bool ConfigurationDueAtStart(const std::string& gameFolder, int exeVersion) {
    return gameFolder.empty() || exeVersion <= kExeUnsupported;
}

bool ShowInfoAfterOpen(int infoPresent, int showInfo) { return infoPresent != 0 && showInfo != 0; }

const TabPage& TabPageAt(int index) {
    // The order here is the tab order. kTabArtwork (4) and kTabWheels (8) are positions in this
    // table and must change with it, and TabOfEditPage finds tabs by the label, so labels must
    // stay unique.
    static const TabPage kPages[kTabCount] = {
        {str::TabTeams, 1013, false},     {str::TabPerformance, 1040, true}, {str::TabCars, 1014, false},
        {str::TabHelmets, 1010, true},    {str::TabArtwork, 1028, false},    {str::TabCockpits, 1015, false},
        {str::TabPitCrews, 1011, false},  {str::TabPitBoxes, 1037, false},   {str::TabWheels, 1016, true},
        {str::TabMiscellaneous, 1029, true},
    };
    // An index out of range gives the first tab, so the returned reference is valid for any
    // argument.
    if (index < 0 || index >= kTabCount) index = 0;
    return kPages[index];
}

// Multiplied before dividing: a base unit of 8 gives 24 / 5 = 4, while 3 / 5 alone would be 0 in
// whole numbers.
int LayoutMargin(int dialogBaseUnitX) { return dialogBaseUnitX * 3 / 5; }

PixelPoint TabDisplaySize(int teamListWidth, int teamListHeight, int pageWidth, int pageHeight, int margin) {
    int taller = teamListHeight > pageHeight ? teamListHeight : pageHeight;
    // Three margins across: left of the team list, between list and page, and right of the page.
    // The height fits the taller of the two.
    return {teamListWidth + pageWidth + 3 * margin, taller + 2 * margin};
}

MainLayout MainLayoutFor(const PixelRect& display, int teamListWidth, int margin, int band) {
    MainLayout layout;
    // One margin across and band + 2 down step over the space MainClientSize leaves around the
    // tab; the other margin lies inside the display area. With display at 0,0, margin 4, band 30
    // and a list 100 wide, the list starts at 8,36 and the page at 112,36.
    layout.teamListOrigin = {display.left + 2 * margin, display.top + margin + band + 2};
    layout.pageOrigin = {display.left + 3 * margin + teamListWidth, layout.teamListOrigin.y};
    return layout;
}

PixelPoint MainClientSize(int tabWidth, int tabHeight, int margin, int band) {
    return {tabWidth + 2 * margin, band + 2 + tabHeight + margin};
}

std::string TeamButtonText(const char* teamName, const char* engineName) {
    // A null name and an empty one count the same; with neither name the button text is empty.
    bool team = teamName && teamName[0];
    bool engine = engineName && engineName[0];
    char buffer[128];
    if (team && engine)
        std::snprintf(buffer, sizeof buffer, DialogText(dlg::TeamButtonBoth), teamName, engineName);
    else if (team || engine)
        std::snprintf(buffer, sizeof buffer, DialogText(dlg::TeamButtonOne), team ? teamName : engineName);
    else
        buffer[0] = '\0';
    return buffer;
}

PixelRect TeamButtonRect(int index, const PixelRect& groupBox, int firstButtonTop) {
    PixelRect box{groupBox.left + 2, groupBox.top + 2, groupBox.right - 2, groupBox.bottom - 2};
    int h = box.height();
    int top = firstButtonTop + 2;
    PixelRect r;
    r.left = box.left + 6;
    // Each button takes 8/110 of the height. Every top is computed from the index rather than by
    // adding heights, so rounding does not pile up: for h = 200 the tops lie 0, 14, 29 and 43
    // below the first.
    r.top = top + index * h * 8 / 110;
    r.right = r.left + box.width() - 12;
    r.bottom = r.top + h * 8 / 110;
    return r;
}

PixelPoint CentredPosition(const PixelRect& reference, int referenceClientHeight, bool clientOnly, int width,
                           int height) {
    PixelRect r = reference;
    // The client area is taken as the lowest part of the window, so moving the top down to its
    // height leaves out the caption and menu.
    if (clientOnly) r.top = r.bottom - referenceClientHeight;
    return {r.left + (r.width() - width) / 2, r.top + (r.height() - height) / 2};
}

PixelRect ShrunkControlRect(const PixelRect& rect) {
    return {rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
}

std::string ChooserStartFolder(const std::string& remembered, const std::string& tempFolder) {
    if (!remembered.empty()) return remembered;
    // The size test comes first because the subtraction is unsigned and would wrap round for a
    // shorter folder.
    return tempFolder.size() > 8 ? tempFolder.substr(0, tempFolder.size() - 8) : std::string();
}

std::string ChosenFolder(const std::string& path) { return path.substr(0, NameStart(path)); }

std::string ForceDefaultExtension(const std::string& path, const std::string& extension) {
    std::size_t start = NameStart(path);
    // Refuses a path that ends in a separator as well as a name that begins with a dot.
    if (start >= path.size() || path[start] == '.') return std::string();
    std::size_t dot = path.find_last_of('.');
    // A dot before the name belongs to a folder: "C:\v1.2\car" becomes "C:\v1.2\car.RV3" and is
    // not cut at "v1".
    if (dot == std::string::npos || dot < start) return path + "." + extension;
    if (SameIgnoringCase(path.substr(dot + 1), extension)) return path;
    return path.substr(0, dot + 1) + extension;
}

std::string FilterExtension(const char* filter, int index, const std::string& fallback) {
    // Entries count from 1, so an index of 0 or less names none.
    if (filter == nullptr || index < 1) return fallback;
    const char* at = filter;
    // Each round steps over one pair of texts; an empty description is the second zero that ends
    // the list.
    for (int entry = 1; *at != 0; ++entry) {
        const char* pattern = at + std::strlen(at) + 1;
        if (*pattern == 0) return fallback;
        if (entry == index) {
            const std::string p(pattern);
            // Accepts only a star, a dot and one plain extension. "*.BMP;*.PNG" and "*.*" both
            // give the fallback, since neither settles on a single type.
            if (p.size() < 3 || p.compare(0, 2, "*.") != 0 || p.find_first_of(";*?", 2) != std::string::npos)
                return fallback;
            return p.substr(2);
        }
        at = pattern + std::strlen(pattern) + 1;
    }
    return fallback;
}

std::string SaveChooserName(const std::string& path, const char* filter, int index, const std::string& fallback) {
    const std::size_t start = NameStart(path);
    const std::size_t dot = path.find_last_of('.');
    if (start < path.size() && path[start] != '.' && dot != std::string::npos && dot > start) {
        const std::string typed = path.substr(dot + 1);
        // An empty answer may be the end of the filter or a pattern such as "*.*" in its middle,
        // so it does not end the search; the bound of 16 does. Types beyond the sixteenth entry
        // are not recognised.
        for (int entry = 1; entry <= 16; ++entry) {
            const std::string e = FilterExtension(filter, entry, "");
            if (!e.empty() && SameIgnoringCase(e, typed)) return path;
        }
    }
    // An ending that is no type of the filter is replaced: "car.v2" with PNG chosen becomes
    // "car.PNG".
    return ForceDefaultExtension(path, FilterExtension(filter, index, fallback));
}

MessageId DroppedFileRefusal(const std::string& path) {
    std::size_t start = NameStart(path);
    std::size_t dot = path.find_last_of('.');
    // The dot must come after the name's first character, so a file called just ".RV3" is refused,
    // and so is a dot found only in a folder name.
    bool carSetFile = dot != std::string::npos && dot > start &&
                      SameIgnoringCase(path.substr(dot + 1), StringText(str::ExtRv3));
    return carSetFile ? kNoMessage : MessageId(str::NotACarSet);
}

std::string ReplaceQuestionCaption() { return std::string(StringText(str::ProgramName)).substr(0, 7); }
std::string SaveQuestionCaption() { return std::string(StringText(str::ProgramName)).substr(0, 15); }

std::string VersionLabelText() {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, StringText(str::VersionLabelFormat), kProgramVersionMajor,
                  kProgramVersionMinor, kReleaseDay, kReleaseMonth, kReleaseYear);
    return buffer;
}

std::string AboutText() {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, StringText(str::AboutTextFormat), kProgramVersionMajor,
                  kProgramVersionMinor, kReleaseDay, kReleaseMonth, kReleaseYear);
    return buffer;
}

std::string DisclaimerHeading() {
    return Format(StringText(str::DisclaimerHeadingFormat), kProgramVersionMajor, kProgramVersionMinor);
}

int BannerHeight(int width, int partWidth, int partHeight) {
    // Multiplied first to keep the fraction: a 200 by 50 part drawn 300 wide is 75 high. A part
    // without width gives 0 instead of a division by zero.
    return partWidth > 0 ? width * partHeight / partWidth : 0;
}

StatusRow ExeStatusRow(int exeVersion) {
    StatusRow row;
    // Texts not set here stay nullptr, which leaves the label as it is: an unknown version changes
    // only the status, and a code not listed changes neither.
    switch (exeVersion) {
    case kExeVersion100:
        row.version = DialogText(dlg::StatusVersion100);
        row.status = DialogText(dlg::StatusOk);
        break;
    case kExeVersion113:
        row.version = DialogText(dlg::StatusVersion113);
        row.status = DialogText(dlg::StatusOk);
        break;
    case kExeUnsupported:
    case kExeTooSmall:
        row.status = DialogText(dlg::StatusUnknownVersion);
        break;
    default:
        break;
    }
    return row;
}

StatusRow SaveStatusRow(int saveVersion) {
    StatusRow row;
    switch (saveVersion) {
    case 0:
        row.version = DialogText(dlg::StatusVersion100);
        row.status = DialogText(dlg::StatusOk);
        break;
    case 1:
        row.version = DialogText(dlg::StatusVersion113);
        row.status = DialogText(dlg::StatusOk);
        break;
    case kSaveChecksumWrong:
        row.status = DialogText(dlg::StatusCorrupt);
        break;
    default:
        break;
    }
    return row;
}

ConfigurationOutcome ConfigurationOutcomeFor(int exeVersion) {
    // Only a missing executable refuses the folder. One that is too small or unsupported is
    // accepted with a message, so the folder is stored all the same.
    switch (exeVersion) {
    case kExeMissing:
        return {false, MessageId(str::ExeMissingOrCorrupt)};
    case kExeTooSmall:
        return {true, MessageId(str::UnsupportedCompressedExe)};
    case kExeUnsupported:
        return {true, MessageId(str::UnsupportedExeVersion)};
    default:
        return {true, kNoMessage};
    }
}

ConfigurationOutcome ConfirmGameFolder(const std::string& folder, const std::string& settingsFile) {
    int code = RecogniseExecutable(folder);
    ConfigurationOutcome outcome = ConfigurationOutcomeFor(code);
    // Leaves before anything is changed, so a refused folder keeps the current game and the stored
    // setting as they were.
    if (!outcome.accepted) return outcome;
    GameInstall& game = CurrentGame();
    game.exeVersion = code;
    game.folder = folder;
    game.saveVersion = RecogniseSaveFile(game.folder);
    WriteGameFolder(settingsFile, game.folder);
    return outcome;
}

int LaunchDriveNumber(const std::string& gameFolder) {
    // A network path or a relative one has no colon in second place and gives 0; "C:\Games" gives
    // 3.
    if (gameFolder.size() < 2 || gameFolder[1] != ':') return 0;
    int letter = std::toupper(static_cast<unsigned char>(gameFolder[0]));
    if (letter < 'A' || letter > 'Z') return 0;
    return letter - 'A' + 1;
}

std::string InfoCounterText(int length) { return Format(DialogText(dlg::InfoCounterFormat), length, kInfoTextMax); }

int InfoTabStop(int dialogBaseUnitX) { return dialogBaseUnitX > 0 ? 200 / dialogBaseUnitX : 0; }

PixelPoint ZoomPlacement(int centreX, int centreY, int width, int height, int screenWidth, int screenHeight) {
    PixelPoint p{centreX - width / 2, centreY - height / 2};
    if (p.x < 0) p.x = 0;
    if (p.y < 0) p.y = 0;
    // The right and bottom edges are settled last and so win: a window 900 wide on a screen of 800
    // ends at x = -100, with its right edge on the screen's.
    if (p.x + width > screenWidth) p.x = screenWidth - width;
    if (p.y + height > screenHeight) p.y = screenHeight - height;
    return p;
}

}  // namespace vk
