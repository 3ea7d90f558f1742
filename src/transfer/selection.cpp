// The selection boxes of the import and export dialog and their rules.
#include "transfer/selection.h"

#include <array>

#include "game/team_tables.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Translates box ids into car set items and keeps the ticks of the dialog in step with the
// selection that import and export read. ItemOfBox does the decoding that validity, image source,
// start state and caption rest on. StartSelectionDialog fills both the dialog state and the
// selection, and must run before the click handlers. A click on one box changes both, while a
// quick-select button changes only the state, so StoreSelection has to run last to carry the ticks
// over. TeamTablesMaskOf then turns the data boxes into the table mask of a transfer.
constexpr int kGroupFirsts[] = {kBoxSoftwareCar, kBoxHardwareCar, kBoxSoftwareCockpit, kBoxHardwareCockpit,
                                kBoxSoftwarePitCrew, kBoxHardwarePitCrew, kBoxArtwork};



// Half-open range: with first = 200 and eleven teams, 210 belongs to the group and 211, the
// hardware helmets, does not.
bool InGroup(int id, int first) { return id >= first && id < first + kTeamCount; }

// Mask value of each Team/Driver Data box 800-810.
constexpr int kBoxMask[11] = {
    kTableTeamNames | kTableEngineNames,                    // 800
    kTableEnginePower | kTableFailureProbability,           // 801
    kTableCarNumbers,                                       // 802
    kTableDriverNames,                                      // 803
    kTableDriverPerformance | kTableAbilityRange,           // 804
    kTableSelectedDrivers,                                  // 805
    kTableTyreTypes,                                        // 806
    kTablePitCrewColours,                                   // 807
    kTablePitBoxPositions,                                  // 808
    0,                                                      // 809
    0,                                                      // 810
};

bool BoxInRange(int id) { return id >= 0 && id < kTransferSelectionSize; }

}  // namespace

// Ascending order: 100-110, 111-114, 200-210, 211-214, 250-260, 300-310,
// 312-313, 320-330, 350-360, 370-380, 800-810.
const std::array<int, kSelectionBoxCount> kSelectionBoxes = [] {
    // The list holds eight groups of eleven plus 4 + 4 + 2 single boxes, 98 ids. n indexes the
    // array without a check, so kSelectionBoxCount must change together with the ids added here.
    std::array<int, kSelectionBoxCount> ids{};
    int n = 0;
    auto group = [&](int first) {
        for (int t = 0; t < kTeamCount; ++t) ids[n++] = first + t;
    };
    group(kBoxSoftwareCar);
    for (int id : {kBoxSoftwareHelmets, kBoxWheels, kBoxWheels + 1, kBoxSoftwarePitBoxes}) ids[n++] = id;
    group(kBoxHardwareCar);
    for (int id : {kBoxHardwareHelmets, kBoxInternalWheels, kBoxInternalWheels + 1, kBoxHardwarePitBoxes})
        ids[n++] = id;
    group(kBoxArtwork);
    group(kBoxSoftwareCockpit);
    ids[n++] = kBoxTreads;
    ids[n++] = kBoxTreads + 1;
    group(kBoxHardwarePitCrew);
    group(kBoxHardwareCockpit);
    group(kBoxSoftwarePitCrew);
    group(kBoxTeamNames);
    return ids;
}();

// The position in this array is the button number used for quick and quickEnabled. Each entry is
// the first id of eleven consecutive boxes.
const int kQuickSelectGroup[kQuickSelectCount] = {kBoxHardwareCar,     kBoxSoftwareCar,     kBoxHardwareCockpit,
                                                  kBoxSoftwareCockpit, kBoxHardwarePitCrew, kBoxSoftwarePitCrew,
                                                  kBoxArtwork,         kBoxTeamNames};

// Tries the team groups first, then the single boxes, then the data range. Box 203 falls in the
// second group, which starts at 200, and gives Livery, index 3, kHardware.
BoxItem ItemOfBox(int id) {
    // This array and kGroupForms run parallel to kGroupFirsts: a group added or moved there needs
    // the same change in both, and in the loop bound of 7.
    static const BoxKind kGroupKinds[] = {BoxKind::Livery,  BoxKind::Livery,  BoxKind::Cockpit, BoxKind::Cockpit,
                                          BoxKind::PitCrew, BoxKind::PitCrew, BoxKind::Artwork};
    static const int kGroupForms[] = {kSoftware, kHardware, kSoftware, kHardware, kSoftware, kHardware, 0};
    for (int g = 0; g < 7; ++g)
        if (InGroup(id, kGroupFirsts[g])) return {kGroupKinds[g], id - kGroupFirsts[g], kGroupForms[g]};
    switch (id) {
        case kBoxSoftwareHelmets: return {BoxKind::Helmets, 0, kSoftware};
        case kBoxHardwareHelmets: return {BoxKind::Helmets, 0, kHardware};
        case kBoxSoftwarePitBoxes: return {BoxKind::PitBoxes, 0, kSoftware};
        case kBoxHardwarePitBoxes: return {BoxKind::PitBoxes, 0, kHardware};
        case kBoxWheels:
        case kBoxWheels + 1: return {BoxKind::Wheel, id - kBoxWheels, 0};
        // Internal wheels carry form 1, the same number as their slot in wheelSource and
        // wheelPath.
        case kBoxInternalWheels:
        case kBoxInternalWheels + 1: return {BoxKind::InternalWheel, id - kBoxInternalWheels, 1};
        case kBoxTreads:
        case kBoxTreads + 1: return {BoxKind::Tread, id - kBoxTreads, 0};
        default: break;
    }
    if (id >= kBoxTeamNames && id <= kBoxMiscSettings) return {BoxKind::TeamData, id - kBoxTeamNames, 0};
    return {};
}

bool IsSelectionBox(int id) { return ItemOfBox(id).kind != BoxKind::NotABox; }

ImageSource BoxItemSource(const CarSet& carSet, int id) {
    BoxItem item = ItemOfBox(id);
    // The pointer is only followed for the four team kinds, whose index ItemOfBox keeps below
    // kTeamCount, so it is not null there.
    const TeamRecord* team = item.index < kTeamCount ? &carSet.teams[item.index] : nullptr;
    switch (item.kind) {
        case BoxKind::Livery: return team->liverySource[item.form];
        case BoxKind::Cockpit: return team->cockpitSource[item.form];
        case BoxKind::PitCrew: return team->pitCrewSource[item.form];
        case BoxKind::Artwork: return team->artworkSource;
        case BoxKind::Helmets:
            // Helmets have no source of their own; the presence flag of the form stands in for
            // one, so they never count as GameFile.
            return carSet.helmetPresent[item.form] ? ImageSource::CarSetFile : ImageSource::None;
        case BoxKind::PitBoxes: return carSet.pitBoxes[item.form].source;
        case BoxKind::Wheel: return carSet.tyres[item.index].wheelSource[0];
        case BoxKind::InternalWheel: return carSet.tyres[item.index].wheelSource[1];
        case BoxKind::Tread: return carSet.tyres[item.index].treadSource;
        case BoxKind::TeamData: return ImageSource::CarSetFile;
        case BoxKind::NotABox: break;
    }
    return ImageSource::None;
}

// Ors together the masks of the ticked boxes: 800 and 803 give team names, engine names and driver
// names. Boxes 809 and 810 add no bits, because number positions and misc settings are transferred
// by their own steps.
int TeamTablesMaskOf(const TransferSelection& selection) {
    int mask = 0;
    for (int i = 0; i < 11; ++i)
        if (selection[kBoxTeamNames + i]) mask |= kBoxMask[i];
    return mask;
}

void UpdateQuickSelect(SelectionDialogState& state) {
    for (int b = 0; b < kQuickSelectCount; ++b) {
        int unavailable = 0, ticked = 0;
        for (int i = 0; i < 11; ++i) {
            int id = kQuickSelectGroup[b] + i;
            // An unavailable box is counted here and its tick ignored, so the two counts never
            // overlap.
            if (!state.available[id])
                ++unavailable;
            else if (state.checked[id])
                ++ticked;
        }
        state.quickEnabled[b] = unavailable < 11;
        // With 3 boxes unavailable, 8 ticks give Checked, 1 to 7 give Indeterminate and 0 gives
        // Unchecked. A group with no available box is disabled and shown unchecked.
        if (unavailable == 11 || ticked == 0)
            state.quick[b] = QuickState::Unchecked;
        else if (ticked == 11 - unavailable)
            state.quick[b] = QuickState::Checked;
        else
            state.quick[b] = QuickState::Indeterminate;
    }
}

void StartSelectionDialog(SelectionDialogState& state, TransferSelection& selection, const CarSet& carSet,
                          TransferMode mode) {
    state = SelectionDialogState();
    state.mode = mode;
    for (int id : kSelectionBoxes) {
        if (id < 0 || id >= kTransferSelectionSize) continue;  // every box id fits; says so to the optimiser
        ImageSource source = BoxItemSource(carSet, id);
        bool data = ItemOfBox(id).kind == BoxKind::TeamData;
        if (mode == TransferMode::Import) {
            // The selection is set even for a box made unavailable below; StoreSelection later
            // overwrites it with the cleared tick.
            selection.Set(id, true);
            state.available[id] = true;
            state.checked[id] = true;
            // Helmets and the data boxes are always available in import mode.
            bool helmets = ItemOfBox(id).kind == BoxKind::Helmets;
            // An item that already names the game as its source has nothing to import, so its box
            // is locked and unticked.
            if (!data && !helmets && source == ImageSource::GameFile) {
                state.available[id] = false;
                state.checked[id] = false;
            }
        } else {
            bool pick = data || source != ImageSource::None;
            selection.Set(id, pick);
            state.checked[id] = pick;
            state.available[id] = data || source != ImageSource::None;
            // A GameFile item passes the test against None above, so it needs this second step:
            // the game already holds it and there is nothing to write.
            if (!data && source == ImageSource::GameFile) {
                state.available[id] = false;
                state.checked[id] = false;
            }
        }
    }
    UpdateQuickSelect(state);
}

void ClickSelectionBox(SelectionDialogState& state, TransferSelection& selection, int id) {
    // The id test has to come first, since available is indexed by id.
    if (!IsSelectionBox(id) || !state.available[id]) return;
    state.checked[id] = !state.checked[id];
    selection.Set(id, state.checked[id]);
    UpdateQuickSelect(state);
}

// Cycles Unchecked, Checked, Indeterminate and back to Unchecked. The selection is read but not
// changed, so the third state can bring back the individual choices.
void ClickQuickSelect(SelectionDialogState& state, const TransferSelection& selection, int button) {
    if (button < 0 || button >= kQuickSelectCount || !state.quickEnabled[button]) return;
    QuickState next = state.quick[button] == QuickState::Unchecked ? QuickState::Checked
                      : state.quick[button] == QuickState::Checked ? QuickState::Indeterminate
                                                                    : QuickState::Unchecked;
    // Stored directly instead of through UpdateQuickSelect: if the restored ticks happened to be
    // all set, a recount would give Checked and the cycle would not reach Unchecked.
    state.quick[button] = next;
    for (int i = 0; i < 11; ++i) {
        int id = kQuickSelectGroup[button] + i;
        if (!state.available[id]) continue;
        state.checked[id] = next == QuickState::Checked ? true
                            : next == QuickState::Unchecked ? false
                                                            : selection[id];
    }
}

// Copies every box, including the unavailable ones, whose ticks are false, so they drop out of the
// transfer.
void StoreSelection(const SelectionDialogState& state, TransferSelection& selection) {
    for (int id : kSelectionBoxes) selection.Set(id, state.checked[id]);
}

// An unavailable box gets an empty caption, as does an id that is no box.
std::string BoxCaption(const SelectionDialogState& state, int id) {
    if (!IsSelectionBox(id) || !BoxInRange(id) || !state.available[id]) return std::string();
    BoxItem item = ItemOfBox(id);
    switch (item.kind) {
        case BoxKind::Livery:
        case BoxKind::Cockpit:
        case BoxKind::PitCrew:
        case BoxKind::Helmets:
        case BoxKind::PitBoxes:
            return DialogText(item.form == kSoftware ? dlg::SelectionCaptionSoftware : dlg::SelectionCaptionHardware);
        // Team indexes start at 0 and captions at 1, so the artwork box of index 0 reads "1".
        case BoxKind::Artwork: return std::to_string(item.index + 1);
        case BoxKind::Wheel: return DialogText(dlg::SelectionCaptionWheels);
        case BoxKind::InternalWheel: return DialogText(dlg::SelectionCaptionHardware);
        case BoxKind::Tread: return DialogText(dlg::SelectionCaptionTreads);
        // The box id doubles as the text id, so a data box needs an entry under its own number.
        case BoxKind::TeamData: return DialogText(1018, id);
        case BoxKind::NotABox: break;
    }
    return std::string();
}

std::string SelectionTitle(TransferMode mode) {
    return DialogText(mode == TransferMode::Import ? dlg::SelectionImportTitle : dlg::SelectionExportTitle);
}

std::string SelectionOkCaption(TransferMode mode) {
    return DialogText(mode == TransferMode::Import ? dlg::SelectionImportButton : dlg::SelectionExportButton);
}

}  // namespace vk
