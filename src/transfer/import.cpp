// Import from game: the fixed order of steps over the chosen boxes.
#include <cstring>

#include "carset/history.h"
#include "game/graphics_tables.h"
#include "game/misc_settings.h"
#include "game/team_tables.h"
#include "pages/helmets.h"
#include "pages/page_pattern.h"
#include "transfer/transfer.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Helmets are all-or-nothing: both chosen forms are read as a trial before
// either sheet of the HelmetStore changes.
bool ImportHelmets(CarSet& carSet, const TransferSelection& selection) {
    const bool software = selection[kBoxSoftwareHelmets];
    const bool hardware = selection[kBoxHardwareHelmets];
    std::uint8_t* scratch = HelmetScratch(carSet);
    if (software && !ImportHelmetJams(carSet, scratch, kSoftware, kHelmetPartsBoth, false)) return false;
    if (hardware) {
        if (!ImportHelmetJams(carSet, scratch, kHardware, kHelmetPartsBoth, false)) return false;
        std::memcpy(HelmetSheet(carSet, kHardware), scratch, HelmetSheetSize(kHardware));
        carSet.helmetPresent[kHardware] = 1;
    }
    if (software) {
        // Read again because the scratch now holds the hardware sheet. A read
        // that fails here must not copy a half-read sheet.
        if (!ImportHelmetJams(carSet, scratch, kSoftware, kHelmetPartsBoth, false)) return false;
        std::memcpy(HelmetSheet(carSet, kSoftware), scratch, HelmetSheetSize(kSoftware));
        carSet.helmetPresent[kSoftware] = 1;
    }
    return true;
}

void ImportTwoForms(CarSet& carSet, const TransferSelection& selection, ItemCategory category, int index,
                    int softwareBox, int hardwareBox) {
    if (selection[softwareBox]) RecordImported(FormsOf(carSet, category, index), kSoftware);
    if (selection[hardwareBox]) RecordImported(FormsOf(carSet, category, index), kHardware);
}

void SetGameFile(ImageSource& source, char* path) {
    source = ImageSource::GameFile;
    std::memset(path, 0, kPathCapacity);
}

// The items whose state the import replaces, kept for its undo.
void KeepChosenItems(CarSet& carSet, const TransferSelection& selection) {
    for (int y = 0; y < kTyreCount; ++y) {
        if (selection[kBoxWheels + y]) KeepItem(carSet, ItemCategory::Wheel, y, 0);
        if (selection[kBoxInternalWheels + y]) KeepItem(carSet, ItemCategory::InternalWheel, y, 0);
        if (selection[kBoxTreads + y]) KeepItem(carSet, ItemCategory::Tread, y, 0);
    }
    const struct {
        ItemCategory category;
        int softwareBox, hardwareBox;
    } kTwoForms[] = {{ItemCategory::Livery, kBoxSoftwareCar, kBoxHardwareCar},
                     {ItemCategory::Cockpit, kBoxSoftwareCockpit, kBoxHardwareCockpit},
                     {ItemCategory::PitCrew, kBoxSoftwarePitCrew, kBoxHardwarePitCrew}};
    for (int t = 0; t < kTeamCount; ++t) {
        // Both forms: a Generated form loses its path or drops with the other.
        for (const auto& c : kTwoForms)
            if (selection[c.softwareBox + t] || selection[c.hardwareBox + t]) KeepItemForms(carSet, c.category, t);
        if (selection[kBoxArtwork + t]) KeepItem(carSet, ItemCategory::Artwork, t, 0);
    }
    if (selection[kBoxSoftwarePitBoxes] || selection[kBoxHardwarePitBoxes])
        KeepItemForms(carSet, ItemCategory::PitBox, 0);
}

MessageId ImportInOrder(CarSet& carSet, GameInstall& game, const TransferSelection& selection) {
    // In a fixed order; a failing read ends the import and what came before
    // stays done. The team tables are read even with an empty mask.
    if (!ReadTeamTables(carSet, game, TeamTablesMaskOf(selection)).ok()) return MessageId(str::FailedToReadGameFiles);
    if (selection[kBoxMiscSettings] && !ReadMiscSettings(carSet.misc, game).ok())
        return MessageId(str::FailedToReadGameFiles);
    if (!ImportHelmets(carSet, selection)) return MessageId(str::FailedToReadGameFiles);
    // The graphics only name the game as their source; their pixels are read
    // when a page or a save needs them.
    for (int y = 0; y < kTyreCount; ++y) {
        TyreRecord& tyre = carSet.tyres[y];
        if (selection[kBoxWheels + y]) SetGameFile(tyre.wheelSource[0], tyre.wheelPath[0]);
        if (selection[kBoxInternalWheels + y]) SetGameFile(tyre.wheelSource[1], tyre.wheelPath[1]);
        if (selection[kBoxTreads + y]) SetGameFile(tyre.treadSource, tyre.treadPath);
    }
    for (int t = 0; t < kTeamCount; ++t) {
        ImportTwoForms(carSet, selection, ItemCategory::Livery, t, kBoxSoftwareCar + t, kBoxHardwareCar + t);
        ImportTwoForms(carSet, selection, ItemCategory::Cockpit, t, kBoxSoftwareCockpit + t, kBoxHardwareCockpit + t);
        ImportTwoForms(carSet, selection, ItemCategory::PitCrew, t, kBoxSoftwarePitCrew + t, kBoxHardwarePitCrew + t);
        if (selection[kBoxArtwork + t]) SetGameFile(carSet.teams[t].artworkSource, carSet.teams[t].artworkPath);
    }
    ImportTwoForms(carSet, selection, ItemCategory::PitBox, 0, kBoxSoftwarePitBoxes, kBoxHardwarePitBoxes);
    // Car number positions, of the teams whose car boxes are ticked.
    if (selection[kBoxNumberPositions]) {
        for (int t = 0; t < kTeamCount; ++t) {
            const TeamRecord& team = carSet.teams[t];
            bool software = selection[kBoxSoftwareCar + t] && team.liverySource[kSoftware] != ImageSource::None;
            bool hardware = selection[kBoxHardwareCar + t] && team.liverySource[kHardware] != ImageSource::None;
            if ((software || hardware) && !ReadNumberPositions(carSet, game, t).ok())
                return MessageId(str::FailedToReadGameFiles);
        }
    }
    return kNoMessage;
}

}  // namespace

MessageId ApplyImport(CarSet& carSet, GameInstall& game, const TransferSelection& selection) {
    // One step for all of it. A failed import is not recorded, as it does
    // not mark the car set changed; what it did goes with the next step.
    StepScope step(carSet, PlainStepName(str::StepImportFromGame, EditPage::None));
    KeepChosenItems(carSet, selection);
    const MessageId result = ImportInOrder(carSet, game, selection);
    if (result == kNoMessage) MarkChanged(carSet);
    return result;
}

}  // namespace vk
