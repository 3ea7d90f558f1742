// The import/export choice of items: the TransferSelection indexed by the
// selection boxes of dialog 1018, the dialog's start rules in both modes,
// box and QuickSelect clicks, and the TeamTables mask of the data boxes.
// The dialog window only mirrors a SelectionDialogState.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "carset/carset.h"

namespace vk {

constexpr int kTransferSelectionSize = 1024;

// Byte [id] is 1 when the item of box id is chosen.
struct TransferSelection {
    std::uint8_t picks[kTransferSelectionSize] = {};
    bool operator[](int id) const { return id >= 0 && id < kTransferSelectionSize && picks[id] != 0; }
    void Set(int id, bool on) {
        if (id >= 0 && id < kTransferSelectionSize) picks[id] = on ? 1 : 0;
    }
};

// First box ids of the per-team and per-tyre groups (team t or tyre y added).
constexpr int kBoxSoftwareCar = 100;
constexpr int kBoxHardwareCar = 200;
constexpr int kBoxSoftwareCockpit = 300;
constexpr int kBoxHardwareCockpit = 350;
constexpr int kBoxSoftwarePitCrew = 370;
constexpr int kBoxHardwarePitCrew = 320;
constexpr int kBoxArtwork = 250;
constexpr int kBoxSoftwareHelmets = 111;
constexpr int kBoxHardwareHelmets = 211;
constexpr int kBoxSoftwarePitBoxes = 114;
constexpr int kBoxHardwarePitBoxes = 214;
constexpr int kBoxWheels = 112;
constexpr int kBoxInternalWheels = 212;
constexpr int kBoxTreads = 312;
// Team/Driver Data boxes.
constexpr int kBoxTeamNames = 800;
constexpr int kBoxCarPerformance = 801;
constexpr int kBoxCarNumbers = 802;
constexpr int kBoxDriverNames = 803;
constexpr int kBoxDriverPerformance = 804;
constexpr int kBoxSelectedDrivers = 805;
constexpr int kBoxTyreTypes = 806;
constexpr int kBoxPitCrewColours = 807;
constexpr int kBoxPitBoxPositions = 808;
constexpr int kBoxNumberPositions = 809;
constexpr int kBoxMiscSettings = 810;

// Every selection box id, ascending.
constexpr int kSelectionBoxCount = 11 * 7 + 2 + 2 + 6 + 11;  // 98
extern const std::array<int, kSelectionBoxCount> kSelectionBoxes;
bool IsSelectionBox(int id);

// What a box stands for.
enum class BoxKind {
    Livery,         // index team, form
    Cockpit,        // index team, form
    PitCrew,        // index team, form
    Artwork,        // index team
    Helmets,        // form
    PitBoxes,       // form
    Wheel,          // index tyre
    InternalWheel,  // index tyre
    Tread,          // index tyre
    TeamData,       // 800-810
    NotABox,
};
struct BoxItem {
    BoxKind kind = BoxKind::NotABox;
    int index = 0;
    int form = 0;
};
BoxItem ItemOfBox(int id);

// The item's state: helmets read None or CarSetFile from helmetPresent;
// Team/Driver Data boxes read CarSetFile (always there).
ImageSource BoxItemSource(const CarSet& carSet, int id);

// The TeamTables mask of the ticked boxes 800-808.
int TeamTablesMaskOf(const TransferSelection& selection);

enum class TransferMode { Import, Export };

// QuickSelect buttons 7000-7007 and the group of 11 boxes each drives.
constexpr int kQuickSelectCount = 8;
constexpr int kQuickSelectFirstId = 7000;
extern const int kQuickSelectGroup[kQuickSelectCount];  // first box of the group
enum class QuickState { Unchecked, Checked, Indeterminate };

// The boxes of the dialog as the window shows them.
struct SelectionDialogState {
    TransferMode mode = TransferMode::Import;
    bool available[kTransferSelectionSize] = {};
    bool checked[kTransferSelectionSize] = {};
    QuickState quick[kQuickSelectCount] = {};
    bool quickEnabled[kQuickSelectCount] = {};
};

// The start rules: picks, check states, availability, QuickSelect states.
void StartSelectionDialog(SelectionDialogState& state, TransferSelection& selection, const CarSet& carSet,
                          TransferMode mode);
// A click on an available box flips it, stores the pick and updates the
// QuickSelect buttons; unavailable boxes do not react.
void ClickSelectionBox(SelectionDialogState& state, TransferSelection& selection, int id);
// A click on QuickSelect button `button` (0-7) moves it on in the cycle
// unchecked → checked → indeterminate and sets the available boxes of its
// group: all, none, or back to the picks in `selection`.
void ClickQuickSelect(SelectionDialogState& state, const TransferSelection& selection, int button);
void UpdateQuickSelect(SelectionDialogState& state);
// OK: the check state of every box becomes the selection.
void StoreSelection(const SelectionDialogState& state, TransferSelection& selection);

// Caption of an available box ("S", "H", "S / H", "T" or the team number);
// empty for an unavailable box. Boxes 800-810 keep their own texts.
std::string BoxCaption(const SelectionDialogState& state, int id);
// Title and OK caption of the mode.
std::string SelectionTitle(TransferMode mode);
std::string SelectionOkCaption(TransferMode mode);

}  // namespace vk
