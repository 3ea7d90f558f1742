// The car set document: fixed-capacity stores and plain records, allocated
// and zero-filled once, edited in place by every page and file operation.
// The file format lives in carset_file.h; New is ResetCarSet here.
#pragma once

#include <cstdint>
#include <memory>

namespace vk {

constexpr int kTeamCount = 11;
constexpr int kTeamTableSize = 22;  // 11 live records, then 11 staging records
constexpr int kTyreCount = 2;
constexpr int kPathCapacity = 260;  // characters of a path field, terminator included
constexpr int kTeamNameCapacity = 13;
constexpr int kEngineNameCapacity = 13;
constexpr int kDriverNameCapacity = 24;
constexpr int kTyreNameCapacity = 32;
constexpr int kLevelsTextCapacity = 32;
constexpr int kLevelsTextCount = 8;
constexpr int kPointsCount = 22;
constexpr int kPitCrewColourCount = 16;
constexpr int kInfoTextCapacity = 20001;  // 20,000 characters and the terminator
constexpr int kInfoTextMax = 20000;
constexpr int kWorkspaceSize = 1024000;
constexpr int kHelmetStoreSize = 592504;
constexpr int kArtworkPageStoreSize = 3762816;
constexpr int kWheelsPageStoreSize = 3081336;

// State of one graphics item: where its pixels come from.
struct CarSetHistory;  // carset/history.h
struct StepName;

enum class ImageSource : std::int16_t {
    None = 0,        // no image; the path is empty
    BitmapFile = 1,  // a BMP file named by the item's path
    GameFile = 2,    // the installed game's own file, read again when needed
    CarSetFile = 3,  // the item's chunk in the car set file `fileName`
    Generated = 4,   // converted from the other form; path = temporary BMP or empty
};

const char* ImageSourceName(ImageSource source);  // "None", "BitmapFile", ...

// Forms of the two-form items.
constexpr int kSoftware = 0;  // 8-bit, GamePalette
constexpr int kHardware = 1;  // 24-bit

// The five fields form one unit: swapping drivers exchanges whole records.
struct DriverRecord {
    char name[kDriverNameCapacity];
    std::int16_t qualPerformance;
    std::int16_t racePerformance;
    std::int16_t qualAbilityRange;
    std::int16_t raceAbilityRange;
    std::int16_t selected;
};

// Views of the car number places, in this order.
constexpr int kViewLeft = 0;
constexpr int kViewFront = 1;
constexpr int kViewRight = 2;

struct TeamRecord {
    char teamName[kTeamNameCapacity];
    char engineName[kEngineNameCapacity];
    std::int16_t qualPower;
    std::int16_t racePower;
    std::int16_t failureProbability;
    std::int16_t carNumber[2];
    DriverRecord driver[2];
    std::int16_t numberDest[3][2];       // view: X, Y
    std::int16_t numberSource[2][3][4];  // car, view: X, Y, W, H
    char liveryPath[2][kPathCapacity];
    ImageSource liverySource[2];
    char cockpitPath[2][kPathCapacity];
    ImageSource cockpitSource[2];
    char pitCrewPath[2][kPathCapacity];
    ImageSource pitCrewSource[2];
    std::uint8_t pitCrewColours[kPitCrewColourCount];
    std::int16_t pitBoxPosition;
    char artworkPath[kPathCapacity];
    ImageSource artworkSource;
    std::int16_t tyreType;
};

struct TyreRecord {
    char tyreName[kTyreNameCapacity];
    char wheelPath[2][kPathCapacity];  // form 0: software and external hardware wheels; form 1: internal
    ImageSource wheelSource[2];
    char treadPath[kPathCapacity];
    ImageSource treadSource;
};

struct PitBoxImage {
    char path[kPathCapacity];
    ImageSource source;
};

// Offsets inside the helmet block: software sheet, hardware sheet, scratch.
constexpr int kHelmetSoftwareOffset = 0;
constexpr int kHelmetHardwareOffset = 85544;
constexpr int kHelmetScratchOffset = 85544 + 253480;
constexpr int kHelmetSheetWidth = 256;
constexpr int kHelmetSheetHeight = 330;

struct MiscSettings {
    std::uint8_t points[kPointsCount];
    std::int16_t oppositionSpread;  // 0 all the same, 1 levels, 2 random
    // English, French, Italian, German, Spanish, U.S. English, Polish, Portuguese
    char levelsText[kLevelsTextCount][kLevelsTextCapacity];
    std::int16_t playerCarPower;  // 1 depends on the team, 0 fixed
};

struct CarSetInfoText {
    char infoText[kInfoTextCapacity];
    std::int16_t infoPresent;
};

// The open document. One instance lives from start-up to exit; tests make
// their own. The big blocks are allocated by AllocateCarSet.
struct CarSet {
    TeamRecord teams[kTeamTableSize];
    TyreRecord tyres[kTyreCount];
    PitBoxImage pitBoxes[2];
    std::int16_t helmetPresent[2];
    std::unique_ptr<std::uint8_t[]> helmetStore;  // kHelmetStoreSize bytes
    MiscSettings misc;
    CarSetInfoText info;
    // document state
    int fileVersion;  // 0 after New; else 100 or 110
    char fileName[kPathCapacity];
    int changed;
    int currentTeam;  // 0-10; kept by New and Open
    std::unique_ptr<std::uint8_t[]> workspace;  // kWorkspaceSize bytes
    std::shared_ptr<CarSetHistory> history;      // none unless EnableHistory

    TeamRecord* liveTeams() { return teams; }
    TeamRecord* stagingTeams() { return teams + kTeamCount; }
};

// Allocates the stores zero-filled; nullptr when memory cannot be had.
std::unique_ptr<CarSet> AllocateCarSet();

// New: every store of the document to its defaults; currentTeam kept.
void ResetCarSet(CarSet& carSet);

// The single way to record an edit: sets `changed`, records the change in
// the history (when the car set has one; the second form names its step)
// and calls the hook that the window layer installs (it refreshes the title).
void MarkChanged(CarSet& carSet);
void MarkChanged(CarSet& carSet, const StepName& step);
void SetMarkChangedHook(void (*hook)());

// Staging of team data read from outside sources (all-or-nothing).
void CopyLiveToStaging(CarSet& carSet);
void CopyStagingToLive(CarSet& carSet);

// Copies text into a fixed field, cutting it so the terminator always fits.
void CopyField(char* field, int capacity, const char* text);
template <int N>
void CopyField(char (&field)[N], const char* text) { CopyField(field, N, text); }

// The software (form 0) or hardware (form 1) helmet sheet in the HelmetStore.
std::uint8_t* HelmetSheet(CarSet& carSet, int form);
const std::uint8_t* HelmetSheet(const CarSet& carSet, int form);

// MiscSettings defaults: points, spread 1, level names, player car power 1.
void ResetMiscSettings(MiscSettings& misc);

}  // namespace vk
