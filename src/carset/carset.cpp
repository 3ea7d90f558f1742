// The car set stores, New and the staging of team data.
#include "carset/carset.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "carset/history.h"
#include "velkora_strings.h"

namespace vk {

namespace {
// Null until SetMarkChangedHook is called, so a car set can be edited with no hook installed. It
// is one pointer for the whole process, shared by every CarSet.
void (*g_markChangedHook)() = nullptr;

// Only the first six places are given; the other 16 of the 22 entries are zero-initialised.
const std::uint8_t kDefaultPoints[kPointsCount] = {10, 6, 4, 3, 2, 1};
const std::uint8_t kDefaultPitCrewColours[kPitCrewColourCount] = {3, 14, 24, 48, 1, 1, 1, 1,
                                                                  1, 1, 1, 1, 1, 1, 1, 1};
// The order must match levelsText: the car set file stores entries 0-4 and 5-7 apart, and
// UpgradeLevelsText takes entry 0 as the English text.
const int kLevelsTextIds[kLevelsTextCount] = {str::LevelsEnglish,  str::LevelsFrench,
                                              str::LevelsItalian,  str::LevelsGerman,
                                              str::LevelsSpanish,  str::LevelsUsEnglish,
                                              str::LevelsPolish,   str::LevelsPortuguese};
}  // namespace

// There is no default case; a value outside the enum drops out of the switch and also gives
// "None".
const char* ImageSourceName(ImageSource source) {
    switch (source) {
        case ImageSource::None: return "None";
        case ImageSource::BitmapFile: return "BitmapFile";
        case ImageSource::GameFile: return "GameFile";
        case ImageSource::CarSetFile: return "CarSetFile";
        case ImageSource::Generated: return "Generated";
    }
    return "None";
}

// Each of the three allocations can fail without throwing. On an early return the unique_ptr frees
// whatever was already allocated.
std::unique_ptr<CarSet> AllocateCarSet() {
    // Value-initialisation zero-fills every record of the stores.
    std::unique_ptr<CarSet> carSet(new (std::nothrow) CarSet());
    if (!carSet) return nullptr;
    carSet->helmetStore.reset(new (std::nothrow) std::uint8_t[kHelmetStoreSize]());
    carSet->workspace.reset(new (std::nothrow) std::uint8_t[kWorkspaceSize]());
    if (!carSet->helmetStore || !carSet->workspace) return nullptr;
    return carSet;
}

// Capacity counts the terminator: 20 characters into a 13-byte field keep 12, and the zero goes to
// field[12]. A null text gives an empty field. Bytes after the terminator keep their old values.
void CopyField(char* field, int capacity, const char* text) {
    if (capacity <= 0) return;
    std::size_t n = text ? std::strlen(text) : 0;
    if (n > static_cast<std::size_t>(capacity - 1)) n = static_cast<std::size_t>(capacity - 1);
    if (n) std::memcpy(field, text, n);
    field[n] = 0;
}

void ResetMiscSettings(MiscSettings& misc) {
    std::memset(&misc, 0, sizeof misc);
    std::memcpy(misc.points, kDefaultPoints, sizeof misc.points);
    misc.oppositionSpread = 1;
    misc.playerCarPower = 1;
    for (int i = 0; i < kLevelsTextCount; ++i) {
        char text[kLevelsTextCapacity];
        // The table's string is itself the printf format and receives one string argument, so a
        // translated text must not ask for more than that.
        std::snprintf(text, sizeof text, StringText(kLevelsTextIds[i]), StringText(str::ProgramName));
        CopyField(misc.levelsText[i], text);
    }
}

void ResetCarSet(CarSet& carSet) {
    // This clears the staging half as well as the live half, but the loop below gives defaults
    // only to the 11 live records. Zero is ImageSource::None, so no team keeps a graphic.
    std::memset(carSet.teams, 0, sizeof carSet.teams);
    int number = 1;
    for (int t = 0; t < kTeamCount; ++t) {
        TeamRecord& team = carSet.teams[t];
        CopyField(team.teamName, StringText(str::DefaultTeamName));
        CopyField(team.engineName, StringText(str::DefaultEngineName));
        team.qualPower = 770;
        team.racePower = 760;
        team.failureProbability = 4000;
        for (int car = 0; car < 2; ++car) {
            // Teams 0-5 take 1-12, team 6 gets 14 and 15, and team 10 ends with 22 and 23.
            if (number == 13) ++number;  // the game's grid has no car 13
            team.carNumber[car] = static_cast<std::int16_t>(number++);
        }
        std::memcpy(team.pitCrewColours, kDefaultPitCrewColours, sizeof team.pitCrewColours);
        // Each team gets its own slot, which keeps the eleven positions distinct.
        team.pitBoxPosition = static_cast<std::int16_t>(t);
        for (DriverRecord& driver : team.driver) {
            CopyField(driver.name, StringText(str::DefaultDriverName));
            driver.qualPerformance = 16100;
            driver.racePerformance = 16000;
            driver.qualAbilityRange = 128;
            driver.raceAbilityRange = 192;
        }
    }
    carSet.fileVersion = 0;
    carSet.fileName[0] = 0;
    carSet.changed = 0;
    std::memset(&carSet.info, 0, sizeof carSet.info);
    carSet.helmetPresent[0] = carSet.helmetPresent[1] = 0;
    std::memset(carSet.helmetStore.get(), 0, kHelmetStoreSize);
    std::memset(carSet.pitBoxes, 0, sizeof carSet.pitBoxes);
    std::memset(carSet.tyres, 0, sizeof carSet.tyres);
    for (int y = 0; y < kTyreCount; ++y) {
        char name[kTyreNameCapacity];
        std::snprintf(name, sizeof name, StringText(str::TyreNameFormat), y + 1);
        CopyField(carSet.tyres[y].tyreName, name);
    }
    ResetMiscSettings(carSet.misc);
    std::memset(carSet.workspace.get(), 0, kWorkspaceSize);
    // Cleared last, when every store already holds its default.
    ClearHistory(carSet);
}

// Any form other than kHardware gives the software sheet; the value is not checked.
std::uint8_t* HelmetSheet(CarSet& carSet, int form) {
    return carSet.helmetStore.get() + (form == kHardware ? kHelmetHardwareOffset : kHelmetSoftwareOffset);
}

const std::uint8_t* HelmetSheet(const CarSet& carSet, int form) {
    return carSet.helmetStore.get() + (form == kHardware ? kHelmetHardwareOffset : kHelmetSoftwareOffset);
}

void SetMarkChangedHook(void (*hook)()) { g_markChangedHook = hook; }

// The flag and the history are updated before the hook runs, so the hook sees the state after the
// edit.
void MarkChanged(CarSet& carSet) {
    carSet.changed = 1;
    RecordChange(carSet, nullptr);
    if (g_markChangedHook) g_markChangedHook();
}

void MarkChanged(CarSet& carSet, const StepName& step) {
    carSet.changed = 1;
    RecordChange(carSet, &step);
    if (g_markChangedHook) g_markChangedHook();
}

// Staging starts as a full copy, so fields that an import does not set still hold the live values
// when CopyStagingToLive writes all eleven records back.
void CopyLiveToStaging(CarSet& carSet) {
    std::memcpy(carSet.stagingTeams(), carSet.liveTeams(), sizeof(TeamRecord) * kTeamCount);
}

void CopyStagingToLive(CarSet& carSet) {
    std::memcpy(carSet.liveTeams(), carSet.stagingTeams(), sizeof(TeamRecord) * kTeamCount);
}

}  // namespace vk
