// The selection dialog's rules without a window: start in both modes, box
// clicks, the QuickSelect cycle and its update, the TeamTables mask and the
// export's item count.
#include <gtest/gtest.h>

#include "carset/carset.h"
#include "game/team_tables.h"
#include "transfer/selection.h"
#include "transfer/transfer.h"

namespace vk {
namespace {

// Each test gets its own fixture object, so the car set, dialog state and picks start fresh. The
// state holds what the dialog shows, while the selection remembers the user's individual picks.
class Selection : public ::testing::Test {
protected:
    void SetUp() override {
        carSet_ = AllocateCarSet();
        ResetCarSet(*carSet_);
    }
    std::unique_ptr<CarSet> carSet_;
    SelectionDialogState state_;
    TransferSelection selection_;
};

// These are positions in the quick and quickEnabled arrays and the argument of ClickQuickSelect,
// not control ids: button 7006 is index 6.
constexpr int kHardwareCarsButton = 0;  // 7000: boxes 200-210
constexpr int kArtworkButton = 6;       // 7006: boxes 250-260

// One livery and one tread are marked as coming from the game, which must take exactly two boxes
// out of the import, the livery's being 203.
TEST_F(Selection, ImportModeTicksEveryBoxButThoseTheGameAlreadyHolds) {
    carSet_->teams[3].liverySource[kHardware] = ImageSource::GameFile;
    carSet_->tyres[1].treadSource = ImageSource::GameFile;
    StartSelectionDialog(state_, selection_, *carSet_, TransferMode::Import);
    for (int id : kSelectionBoxes) {
        bool gameFile = id == kBoxHardwareCar + 3 || id == kBoxTreads + 1;
        EXPECT_EQ(state_.available[id], !gameFile) << id;
        EXPECT_EQ(state_.checked[id], !gameFile) << id;
        // The picks are kept apart from availability, so even the two unavailable boxes have
        // theirs set.
        EXPECT_TRUE(selection_[id]) << id;  // the picks start at 1 everywhere
        EXPECT_EQ(BoxCaption(state_, id).empty(), gameFile) << id;
    }
    // Team captions count from 1, so the box at offset 10 shows 11.
    EXPECT_EQ(BoxCaption(state_, kBoxArtwork + 10), "11");
    EXPECT_EQ(BoxCaption(state_, kBoxWheels), "S / H");
    EXPECT_EQ(BoxCaption(state_, kBoxInternalWheels), "H");
    EXPECT_EQ(BoxCaption(state_, kBoxTreads), "T");
    EXPECT_EQ(BoxCaption(state_, kBoxSoftwarePitCrew), "S");
    // Box 203 is in this group and unticked, yet the button is fully checked: its state looks at
    // the available boxes only.
    EXPECT_EQ(state_.quick[kHardwareCarsButton], QuickState::Checked);
    EXPECT_EQ(SelectionTitle(TransferMode::Import), "Import data from Rivora 3 files...");
    EXPECT_EQ(SelectionOkCaption(TransferMode::Export), "EXPORT");
}

TEST_F(Selection, HelmetsStayAvailableInImportModeAndAllGameFileGroupsDisableTheirButton) {
    for (int t = 0; t < kTeamCount; ++t) carSet_->teams[t].artworkSource = ImageSource::GameFile;
    // A helmet set already present doesn't block its import, unlike a livery or artwork whose
    // source is the game file.
    carSet_->helmetPresent[kSoftware] = 1;
    StartSelectionDialog(state_, selection_, *carSet_, TransferMode::Import);
    // With all eleven artwork boxes unavailable the button has nothing to act on, so it is
    // disabled and shows unchecked.
    EXPECT_FALSE(state_.quickEnabled[kArtworkButton]);
    EXPECT_EQ(state_.quick[kArtworkButton], QuickState::Unchecked);
    EXPECT_TRUE(state_.available[kBoxSoftwareHelmets]);
    EXPECT_TRUE(state_.checked[kBoxSoftwareHelmets]);
}

// Export needs an image that isn't already the game's own, so of the three software liveries
// checked here only the one from the car set file is offered.
TEST_F(Selection, ExportModePicksWhatHasAnImageAndLeavesOutGameFiles) {
    carSet_->teams[0].liverySource[kSoftware] = ImageSource::CarSetFile;
    carSet_->teams[1].liverySource[kSoftware] = ImageSource::GameFile;
    carSet_->helmetPresent[kHardware] = 1;
    StartSelectionDialog(state_, selection_, *carSet_, TransferMode::Export);
    EXPECT_TRUE(state_.checked[kBoxSoftwareCar] && state_.available[kBoxSoftwareCar]);
    EXPECT_FALSE(state_.checked[kBoxSoftwareCar + 1] || state_.available[kBoxSoftwareCar + 1]);
    EXPECT_FALSE(state_.checked[kBoxSoftwareCar + 2] || state_.available[kBoxSoftwareCar + 2]);  // None
    EXPECT_TRUE(state_.checked[kBoxHardwareHelmets]);
    EXPECT_FALSE(state_.available[kBoxSoftwareHelmets]);
    // The data boxes need no image and are ticked whatever the car set holds.
    for (int id = kBoxTeamNames; id <= kBoxMiscSettings; ++id) EXPECT_TRUE(state_.checked[id] && state_.available[id]);
    // One available box of eleven, ticked.
    EXPECT_EQ(state_.quick[1], QuickState::Checked);
    // No hardware livery was given a source, so the whole group is unavailable.
    EXPECT_FALSE(state_.quickEnabled[kHardwareCarsButton]);

    TransferSelection chosen;
    StoreSelection(state_, chosen);
    // The ticked data boxes are in the stored selection as well, but they don't add to the count.
    EXPECT_EQ(CountExportItems(chosen), 2);  // the livery and the hardware helmets
}

TEST_F(Selection, TheQuickSelectCycleChecksClearsAndRestoresTheUsersPicks) {
    carSet_->teams[5].liverySource[kHardware] = ImageSource::GameFile;  // unavailable: never touched
    StartSelectionDialog(state_, selection_, *carSet_, TransferMode::Import);
    // Individual picks: untick 200 and 201.
    ClickSelectionBox(state_, selection_, kBoxHardwareCar);
    ClickSelectionBox(state_, selection_, kBoxHardwareCar + 1);
    // Some available boxes are ticked and some aren't, which gives the third state.
    EXPECT_EQ(state_.quick[kHardwareCarsButton], QuickState::Indeterminate);
    EXPECT_FALSE(selection_[kBoxHardwareCar]);
    // A click on an unavailable box does nothing.
    ClickSelectionBox(state_, selection_, kBoxHardwareCar + 5);
    EXPECT_FALSE(state_.checked[kBoxHardwareCar + 5]);

    // indeterminate → unchecked → checked → indeterminate (the picks again)
    ClickQuickSelect(state_, selection_, kHardwareCarsButton);
    EXPECT_EQ(state_.quick[kHardwareCarsButton], QuickState::Unchecked);
    for (int t = 0; t < kTeamCount; ++t) EXPECT_FALSE(state_.checked[kBoxHardwareCar + t]) << t;
    ClickQuickSelect(state_, selection_, kHardwareCarsButton);
    EXPECT_EQ(state_.quick[kHardwareCarsButton], QuickState::Checked);
    // Checking the group ticks 200 and 201 again although their picks are off, and passes over
    // unavailable box 205.
    for (int t = 0; t < kTeamCount; ++t) EXPECT_EQ(state_.checked[kBoxHardwareCar + t], t != 5) << t;
    ClickQuickSelect(state_, selection_, kHardwareCarsButton);
    EXPECT_EQ(state_.quick[kHardwareCarsButton], QuickState::Indeterminate);
    // The picks come back: 200 and 201 are off by choice and 205 is unavailable, which leaves 8 of
    // the 11 boxes ticked.
    for (int t = 0; t < kTeamCount; ++t) EXPECT_EQ(state_.checked[kBoxHardwareCar + t], t >= 2 && t != 5) << t;
    // The QuickSelect clicks left the picks alone.
    EXPECT_TRUE(selection_[kBoxHardwareCar + 4]);
    EXPECT_FALSE(selection_[kBoxHardwareCar + 1]);
}

TEST_F(Selection, WithoutIndividualPicksTheIndeterminateStepChecksEverything) {
    StartSelectionDialog(state_, selection_, *carSet_, TransferMode::Import);
    ClickQuickSelect(state_, selection_, kArtworkButton);  // checked → indeterminate
    // All picks are still on, so restoring them ticks every box. The button shows indeterminate
    // all the same, because a QuickSelect click sets the next state of the cycle and doesn't work
    // it out from the ticks.
    EXPECT_EQ(state_.quick[kArtworkButton], QuickState::Indeterminate);
    for (int t = 0; t < kTeamCount; ++t) EXPECT_TRUE(state_.checked[kBoxArtwork + t]);
}

TEST(SelectionRules, TheMaskAddsTheValuesOfTheTickedDataBoxes) {
    // Each case gives the ticked box ids and the mask expected for them. The values don't overlap,
    // so they combine with a plain OR: 801 and 804 give 0x220 | 0x180 = 0x3A0. Boxes 809 and 810
    // add nothing, and ticking 800 to 808 sets everything in kTablesAll except 0x40, which no box
    // supplies.
    struct Case {
        std::vector<int> boxes;
        int mask;
    } cases[] = {
        {{}, 0},
        {{800}, 0x6},
        {{801, 804}, 0x220 | 0x180},
        {{802, 803, 805, 806, 807, 808}, 0x8 | 0x1 | 0x10 | 0x400 | 0x800 | 0x1000},
        {{809, 810}, 0},
        {{800, 801, 802, 803, 804, 805, 806, 807, 808}, kTablesAll & ~0x40},
    };
    for (const Case& c : cases) {
        // A new selection for each case, since Set only adds ticks here and those of an earlier
        // case would stay in the mask.
        TransferSelection s;
        for (int id : c.boxes) s.Set(id, true);
        EXPECT_EQ(TeamTablesMaskOf(s), c.mask);
    }
}

TEST(SelectionRules, TheExportCountLeavesOutTheDataBoxes) {
    TransferSelection s;
    // An empty selection gives -1, which keeps it apart from the 0 of a selection with nothing but
    // data boxes.
    EXPECT_EQ(CountExportItems(s), -1);
    s.Set(kBoxTeamNames, true);
    s.Set(kBoxMiscSettings, true);
    EXPECT_EQ(CountExportItems(s), 0);
    s.Set(kBoxTreads + 1, true);
    s.Set(kBoxArtwork + 3, true);
    // One tread and one artwork box count; the two data boxes ticked earlier still don't.
    EXPECT_EQ(CountExportItems(s), 2);
}

TEST(SelectionRules, BoxesMapToTheirItems) {
    EXPECT_EQ(kSelectionBoxes.size(), 98u);
    // Strictly rising ids also rule out duplicates, so the size above is the number of distinct
    // boxes.
    for (std::size_t i = 1; i < kSelectionBoxes.size(); ++i) EXPECT_LT(kSelectionBoxes[i - 1], kSelectionBoxes[i]);
    // The id carries kind, form and index together: 325 is the hardware pit crew at index 5, so
    // that group starts at 320.
    BoxItem pitCrew = ItemOfBox(325);
    EXPECT_EQ(pitCrew.kind, BoxKind::PitCrew);
    EXPECT_EQ(pitCrew.index, 5);
    EXPECT_EQ(pitCrew.form, kHardware);
    EXPECT_EQ(ItemOfBox(313).kind, BoxKind::Tread);
    EXPECT_EQ(ItemOfBox(313).index, 1);
    EXPECT_FALSE(IsSelectionBox(115));
    // 311 lies between valid ids such as 260 and 313, so a test of the lowest and highest id alone
    // would wrongly accept it.
    EXPECT_FALSE(IsSelectionBox(311));
}

}  // namespace
}  // namespace vk
