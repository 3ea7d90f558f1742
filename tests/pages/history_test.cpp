// The history of changes: every kind of change undone and redone, checked on
// the whole car set as Save writes it; the memory bound; the changed mark.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "carset/carset_file.h"
#include "carset/history.h"
#include "carset/info_text.h"
#include "game/game_folder.h"
#include "game/misc_page.h"
#include "imaging/image.h"
#include "imaging/menu_art.h"
#include "pages/artwork.h"
#include "imaging/artwork_bitmap.h"
#include "pages/demo_page_fixture.h"
#include "pages/graphics_page.h"
#include "pages/helmets.h"
#include "pages/livery.h"
#include "pages/pit_boxes.h"
#include "pages/pit_crew.h"
#include "pages/wheels.h"
#include "teamdata/performance_page.h"
#include "teamdata/team_data_files.h"
#include "transfer/selection.h"
#include "transfer/transfer.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using test::Bytes;

// Success of the operations that answer with a message and of those that
// still answer with a number.
bool Ok(MessageId result) { return result.ok(); }
// The changed mark is an int as well, so Ok(cs->changed) in the tests below holds when the mark is
// 0, which means the car set equals its saved or opened state.
bool Ok(int result) { return result == 0; }

// The members are public because the entries of Changes() are lambdas outside the class that call
// PressLoad, LiveryPage, LiveryBitmap and File on the running test.
class HistoryTest : public test::DemoPageTest {
public:
    void SetUp() override {
        DemoPageTest::SetUp();
        // Both buffers need their full size before a page is opened, since LiveryPage hands out
        // blocks over them and no test resizes them afterwards.
        software.assign(ItemImageSize(ItemCategory::Livery, kSoftware), 0);
        hardware.assign(ItemImageSize(ItemCategory::Livery, kHardware), 0);
    }

    // The car set as Save writes it (the document state is not touched).
    Bytes Written() {
        // The counter gives each call a file of its own, so a written copy never lands on the base
        // file or on an earlier copy.
        const std::string path = scratch.File("written-" + std::to_string(writes++) + ".rv3");
        EXPECT_TRUE(WriteCarSetFile(*cs, path, "test"));
        return test::ReadAll(path);
    }

    // A written car set opened and written again.
    Bytes Reopened(const Bytes& written) {
        // The bytes go through a second car set, which leaves the one under test and its history
        // alone. What comes back is the set as Open understands it, so differences that Open evens
        // out do not count.
        const std::string path = scratch.File("reopened-" + std::to_string(writes++) + ".rv3");
        test::WriteAll(path, written);
        std::unique_ptr<CarSet> other = AllocateCarSet();
        EXPECT_TRUE(Ok(OpenCarSet(*other, path)));
        const std::string again = path + ".again";
        EXPECT_TRUE(WriteCarSetFile(*other, again, "test"));
        return test::ReadAll(again);
    }

    // A livery BMP of `form` whose pixels are all `value`.
    std::string LiveryBitmap(int form, std::uint8_t value, const std::string& name) {
        const ItemImageForm f = ItemForm(ItemCategory::Livery, form);
        Bytes image(ItemImageSize(ItemCategory::Livery, form));
        // The value is passed twice, as a grey colour and as a single byte, so one call serves
        // both depths: 200 gives the colour 0xC8C8C8 and the byte 200.
        FillImage(image.data(), f.width, f.height, 0x010101u * value, value, f.depth);
        const std::string path = scratch.File(name);
        EXPECT_TRUE(SaveBitmapFile(path, image.data(), f.width, f.height).ok());
        return path;
    }

    std::string File(const std::string& name) { return scratch.File(name); }

    // Pages opened here share the two buffers of the fixture, so a page sees whatever an earlier
    // one left in them.
    GraphicsPage LiveryPage(int team) {
        return OpenGraphicsPage(kLiveryItem, team, *cs, BlockOf(software), BlockOf(hardware));
    }

    // Loads through the page's button, so the step is recorded on the same path as in the program.
    // The page is opened anew for each press, and the form has to be set before Press because Load
    // acts on the form shown.
    PressOutcome PressLoad(int team, int form, const std::string& path) {
        GraphicsPage page = LiveryPage(team);
        page.shownForm = form;
        return Press(page, *cs, PageButton::Load, path);
    }

    // A car set with something in most stores, saved, so that its items are
    // read back from the car set file.
    void MakeSavedBase() {
        // History is switched on before the first change and stays on through the save. The steps
        // made here therefore lie beneath the change a test applies, and a test must undo exactly
        // one step to be back at the base.
        EnableHistory(*cs);
        ASSERT_TRUE(Ok(PressLoad(4, kSoftware, LiveryBitmap(kSoftware, 77, "base-sw.bmp")).message));
        ASSERT_TRUE(Ok(ImportHelmetSheet(*cs, kSoftware, 0)));
        CopyField(cs->teams[2].teamName, "Base Team");
        CopyField(cs->teams[9].driver[1].name, "Base Driver");
        cs->teams[3].qualPower = 700;
        // The three direct writes above reach the history only through this call, which records
        // them together as one step.
        MarkChanged(*cs);
        base = scratch.File("base.rv3");
        ASSERT_TRUE(Ok(SaveCarSet(*cs, base)));
        // Saving has moved the livery from its BMP to the car set file. The tests rely on this
        // state: undo has to bring back an item whose pixels lie in a file, even after that file
        // is overwritten.
        ASSERT_EQ(cs->teams[4].liverySource[kSoftware], ImageSource::CarSetFile);
        ASSERT_TRUE(Ok(cs->changed));
    }

    // The images behind every page that LiveryPage opens.
    Bytes software, hardware;
    // Path of the car set that MakeSavedBase saved; a test that saves over it replaces the pixels
    // that stored items refer to.
    std::string base;
    // Numbers the scratch files of both Written and Reopened, so their names never meet.
    int writes = 0;
};

// One change of each kind that the program records, applied to the saved base.
struct Change {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters and digits only.
    const char* name;
    int stepText;  // the step's name, or 0 when it is formatted from an item
    // Makes the change and sees to it that exactly one step is recorded, either by calling an
    // operation that records it or by calling MarkChanged itself. With two steps, a single Undo
    // would not reach the base again.
    std::function<void(HistoryTest&, CarSet&)> apply;
};

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. An operation that gains a step of its own should get an entry here, and both
// parameterized tests then cover it.
const std::vector<Change>& Changes() {
    static const std::vector<Change> changes = {
        {"LoadHardwareCar", 0,
         [](HistoryTest& t, CarSet&) {
             EXPECT_TRUE(Ok(t.PressLoad(4, kHardware, t.LiveryBitmap(kHardware, 200, "hw.bmp")).message));
         }},
        {"LoadOverSavedSoftwareCar", 0,
         [](HistoryTest& t, CarSet&) {
             EXPECT_TRUE(Ok(t.PressLoad(4, kSoftware, t.LiveryBitmap(kSoftware, 12, "sw.bmp")).message));
         }},
        {"ImportSoftwareCar", 0,
         [](HistoryTest& t, CarSet& cs) {
             GraphicsPage page = t.LiveryPage(4);
             page.shownForm = kSoftware;
             EXPECT_TRUE(Ok(Press(page, cs, PageButton::Import, "").message));
         }},
        {"RemoveSoftwareCar", 0,
         [](HistoryTest& t, CarSet& cs) {
             GraphicsPage page = t.LiveryPage(4);
             page.shownForm = kSoftware;
             // The base gave team 4 a software livery, so there is an image to load and then to
             // remove.
             EXPECT_TRUE(LoadPage(page, cs, nullptr));
             EXPECT_TRUE(Ok(Press(page, cs, PageButton::Remove, "", true).message));
         }},
        {"GenerateHardwareCar", 0,
         [](HistoryTest& t, CarSet& cs) {
             GraphicsPage page = t.LiveryPage(4);
             EXPECT_TRUE(LoadPage(page, cs, nullptr));
             // The software form is the source here: it has the base's own image, which a
             // conversion needs, while the hardware form of team 4 is still empty.
             page.shownForm = kSoftware;
             EXPECT_TRUE(Ok(Press(page, cs, PageButton::GenerateHardware, "").message));
         }},
        {"ImportHardwareHelmets", 0,
         [](HistoryTest&, CarSet& cs) { EXPECT_TRUE(Ok(ImportHelmetSheet(cs, kHardware, 0))); }},
        {"RemoveSoftwareHelmets", 0, [](HistoryTest&, CarSet& cs) { RemoveHelmetSheet(cs, kSoftware); }},
        {"LoadArtwork", 0,
         [](HistoryTest& t, CarSet& cs) {
             Bytes composite(kCompositeSize), display(kCompositeSize);
             FillImage(composite.data(), kCompositeWidth, kCompositeHeight, 0, 0x5a, kDepth24);
             const std::string path = t.File("art.bmp");
             EXPECT_TRUE(SaveArtworkBitmap(path, composite.data()));
             Bytes clean(kCompositeSize);
             // LoadArtworkFile gets the car set and records the step itself, so no MarkChanged
             // follows.
             EXPECT_TRUE(Ok(LoadArtworkFile(cs, 3, path, clean.data(), display.data())));
         }},
        {"ImportWheels", 0,
         [](HistoryTest&, CarSet& cs) {
             Bytes current(kWheelImageSize), work(kWheelImageSize);
             EXPECT_TRUE(Ok(ImportWheelHalves(cs, WheelItem::Wheel, 0, kHalf1, current.data(), work.data())));
         }},
        {"TyreName", str::StepTyreName, [](HistoryTest&, CarSet& cs) { EXPECT_TRUE(StoreTyreName(cs, 1, "Slick")); }},
        {"PitBoxExchange", str::StepPitBoxOrder,
         [](HistoryTest&, CarSet& cs) {
             Bytes sheet(PitBoxImageSize(kSoftware));
             GraphicsPage page = OpenGraphicsPage(kPitBoxItem, 0, cs, {sheet.data(), sheet.size()}, {});
             (void)page;
             FillPitBoxSheet(sheet.data(), kSoftware);
             // The bands are exchanged in a sheet that was just filled, and ExchangeBands records
             // the step under the name that the entry expects.
             EXPECT_TRUE(ExchangeBands(cs, kSoftware, sheet.data(), 0, 5));
         }},
        {"ImportPitCrew", 0,
         [](HistoryTest&, CarSet& cs) {
             Bytes slot(ItemImageSize(ItemCategory::PitCrew, kHardware));
             EXPECT_TRUE(Ok(ImportPitCrew(cs, {slot.data(), slot.size()}, {}, 6, kHardware, 0)));
         }},
        {"TeamName", str::StepTeamName,
         [](HistoryTest&, CarSet& cs) {
             CopyField(cs.teams[7].teamName, "Renamed");
             // The field was written directly, so the history hears of it only now. The write must
             // come first: the step is made from the difference between the state the history knew
             // and the present one.
             MarkChanged(cs, PlainStepName(str::StepTeamName, EditPage::Teams, 1));
         }},
        {"DriverExchange", str::StepDriverExchange,
         [](HistoryTest&, CarSet& cs) {
             // One step has to cover two team records. The second driver of team 9 is the "Base
             // Driver" of the saved base, so the exchange shows in the written bytes.
             std::swap(cs.teams[1].driver[0], cs.teams[9].driver[1]);
             MarkChanged(cs, PlainStepName(str::StepDriverExchange, EditPage::Teams));
         }},
        {"LoadTeamData", str::StepLoadTeamData,
         [](HistoryTest& t, CarSet& cs) {
             // The file to load is made from a separate, freshly reset car set, so writing it
             // leaves the set under test untouched.
             std::unique_ptr<CarSet> other = AllocateCarSet();
             ResetCarSet(*other);
             CopyField(other->teams[5].teamName, "Loaded");
             other->teams[8].qualPower = 901;
             const std::string path = t.File("teams.txt");
             EXPECT_TRUE(Ok(SaveTeamDataFile(*other, path)));
             EXPECT_TRUE(Ok(LoadTeamDataFile(cs, path)));
             // The load may alter many teams at once; this one call after it makes the whole load
             // a single step.
             MarkChanged(cs, PlainStepName(str::StepLoadTeamData, EditPage::Teams));
         }},
        {"QuickEdit", str::StepQuickEdit,
         [](HistoryTest&, CarSet& cs) {
             // ApplyQuickEdit reports whether a value moved but leaves the recording to its
             // caller.
             EXPECT_TRUE(ApplyQuickEdit(cs, 0, 1, +1, 10).changed);
             MarkChanged(cs, PlainStepName(str::StepQuickEdit, EditPage::Performance));
         }},
        {"PointsPreset", str::StepMiscellaneous,
         [](HistoryTest&, CarSet& cs) {
             // Only the miscellaneous settings are passed, so the preset cannot reach the history,
             // and the caller has to mark the change.
             ApplyPointsPreset(cs.misc, PointsPreset::All);
             MarkChanged(cs, PlainStepName(str::StepMiscellaneous, EditPage::Miscellaneous));
         }},
        {"InformationText", str::StepInformationText,
         [](HistoryTest&, CarSet& cs) { StoreInfoText(cs, "A text about the car set."); }},
        {"ImportFromGame", str::StepImportFromGame,
         [](HistoryTest&, CarSet& cs) {
             TransferSelection selection;
             // The boxes reach into several stores, images as well as settings, and the import
             // must still be undone by one step.
             for (int box : {kBoxSoftwareCar + 4, kBoxHardwareCar + 4, kBoxSoftwareHelmets, kBoxWheels,
                             kBoxArtwork + 3, kBoxMiscSettings})
                 selection.Set(box, true);
             EXPECT_TRUE(Ok(ApplyImport(cs, CurrentGame(), selection)));
         }},
    };
    return changes;
}

// Joins the fixture with the parameter, so that each TEST_P below runs once for every entry of
// Changes().
class HistoryChangeTest : public HistoryTest, public ::testing::WithParamInterface<Change> {};

// Compares complete written files instead of single fields, so a store that undo forgets shows up
// whichever change was made. The base is the saved state, which ties the changed mark to it: 0 at
// the base, 1 with the change applied.
TEST_P(HistoryChangeTest, UndoPutsBackTheWholeCarSetAndRedoTheChange) {
    MakeSavedBase();
    const Bytes before = Written();
    GetParam().apply(*this, *cs);
    const Bytes after = Written();
    // Without this check an entry that does nothing would pass all comparisons below.
    ASSERT_NE(before, after) << "the change changed nothing";
    ASSERT_TRUE(CanUndo(*cs));
    // Entries with 0 have names put together from an item, which StepsNameWhatTheyUndo checks by
    // their text.
    if (GetParam().stepText) {
        EXPECT_EQ(UndoName(*cs).text, GetParam().stepText);
    }
    EXPECT_EQ(cs->changed, 1);

    ASSERT_TRUE(Undo(*cs));
    EXPECT_TRUE(Written() == before);
    // The undone state is the one MakeSavedBase saved, so the mark goes out again.
    EXPECT_TRUE(Ok(cs->changed));
    ASSERT_TRUE(CanRedo(*cs));

    ASSERT_TRUE(Redo(*cs));
    EXPECT_TRUE(Written() == after);
    EXPECT_EQ(cs->changed, 1);

    // Twice over, since each direction swaps what the step holds.
    ASSERT_TRUE(Undo(*cs));
    // The first Undo and Redo exchanged the contents of the step with those of the car set; a
    // second round shows that nothing was lost in the exchange.
    EXPECT_TRUE(Written() == before);
    ASSERT_TRUE(Redo(*cs));
    EXPECT_TRUE(Written() == after);
}

// After a save over the file that stored items are read from, an item may
// come back as a bitmap of its own instead of as a stored one: the file
// records that state, so these are compared as Open reads them (every item
// with an image of its own stored).
TEST_P(HistoryChangeTest, UndoAfterASaveOverTheFileStillGivesTheOldPixels) {
    MakeSavedBase();
    // Both references are taken before the save below, while the base file still holds the old
    // pixels.
    const Bytes before = Reopened(Written());
    GetParam().apply(*this, *cs);
    const Bytes after = Reopened(Written());
    // The file the stored items are read from now holds the change.
    ASSERT_TRUE(Ok(SaveCarSet(*cs, base)));
    EXPECT_TRUE(Ok(cs->changed));
    ASSERT_TRUE(Undo(*cs));
    EXPECT_TRUE(Reopened(Written()) == before);
    // The mark is the reverse of the test above: the file now holds the change, so undoing it
    // leaves the saved state and redoing it returns there.
    EXPECT_EQ(cs->changed, 1);
    ASSERT_TRUE(Redo(*cs));
    EXPECT_TRUE(Reopened(Written()) == after);
    EXPECT_TRUE(Ok(cs->changed));
}

INSTANTIATE_TEST_SUITE_P(EveryChange, HistoryChangeTest, ::testing::ValuesIn(Changes()),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// A step carries a name and a place, the page and team it belongs to. Both must move with the step
// from the undo side to the redo side.
TEST_F(HistoryTest, StepsNameWhatTheyUndo) {
    EnableHistory(*cs);
    PressLoad(4, kHardware, LiveryBitmap(kHardware, 9, "hw.bmp"));
    EXPECT_EQ(StepText(UndoName(*cs)), "Load Hardware Car Bitmap");
    EXPECT_EQ(UndoPlace(*cs).page, EditPage::Cars);
    // The place takes the current team at the time of recording, so this is compared before
    // currentTeam is set to 5.
    EXPECT_EQ(UndoPlace(*cs).team, cs->currentTeam);
    cs->currentTeam = 5;
    EXPECT_TRUE(ApplyQuickEdit(*cs, 0, 1, +1, 10).changed);
    MarkChanged(*cs, PlainStepName(str::StepQuickEdit, EditPage::Performance));
    Undo(*cs);
    EXPECT_EQ(StepText(RedoName(*cs)), "Quick Edit");
    EXPECT_EQ(RedoPlace(*cs).team, 5);
    // With the quick edit on the redo side, the older load is again the next step to undo.
    EXPECT_EQ(StepText(UndoName(*cs)), "Load Hardware Car Bitmap");
}

// The load fails before it alters anything, so neither a step nor the changed mark may remain.
TEST_F(HistoryTest, AFailedActionRecordsNoStep) {
    EnableHistory(*cs);
    PressOutcome o = PressLoad(4, kHardware, scratch.File("missing.bmp"));
    EXPECT_FALSE(Ok(o.message));
    EXPECT_FALSE(CanUndo(*cs));
    EXPECT_TRUE(Ok(cs->changed));
}

// The steps run "One", "Two"; undoing "Two" and then renaming team 1 must put the new step in its
// place.
TEST_F(HistoryTest, ANewChangeAfterUndoDropsTheRedo) {
    EnableHistory(*cs);
    CopyField(cs->teams[0].teamName, "One");
    MarkChanged(*cs);
    CopyField(cs->teams[0].teamName, "Two");
    MarkChanged(*cs);
    ASSERT_TRUE(Undo(*cs));
    EXPECT_STREQ(cs->teams[0].teamName, "One");
    CopyField(cs->teams[1].teamName, "Other");
    MarkChanged(*cs);
    EXPECT_FALSE(CanRedo(*cs));
    // "One" and "Other" are left; "Two" went with the redo side.
    EXPECT_EQ(HistorySteps(*cs), 2);
    ASSERT_TRUE(Undo(*cs));
    ASSERT_TRUE(Undo(*cs));
    EXPECT_STREQ(cs->teams[0].teamName, "Team Name");
    EXPECT_STREQ(cs->teams[1].teamName, "Team Name");
}

// Changes join while the step name, including its number 77, and the current team stay the same
// and nobody has sealed the step.
TEST_F(HistoryTest, KeystrokesOfOneFieldJoinUntilSealed) {
    EnableHistory(*cs);
    const StepName name = PlainStepName(str::StepTeamName, EditPage::Teams, 77);
    for (const char* text : {"A", "Ab", "Abc"}) {
        CopyField(cs->teams[3].teamName, text);
        MarkChanged(*cs, name);
    }
    // The joined step keeps the value from before "A", not the ones in between.
    EXPECT_EQ(HistorySteps(*cs), 1);
    SealStep(*cs);
    CopyField(cs->teams[3].teamName, "Abcd");
    MarkChanged(*cs, name);
    EXPECT_EQ(HistorySteps(*cs), 2);
    // Another team's same field is another step.
    cs->currentTeam = 4;
    CopyField(cs->teams[4].teamName, "X");
    MarkChanged(*cs, name);
    EXPECT_EQ(HistorySteps(*cs), 3);
    Undo(*cs);
    Undo(*cs);
    // The two undos took back "X" in team 4 and "Abcd" in team 3, which stops at the value that
    // was sealed.
    EXPECT_STREQ(cs->teams[3].teamName, "Abc");
    Undo(*cs);
    // The last undo crosses "Abc", "Ab" and "A" at once.
    EXPECT_STREQ(cs->teams[3].teamName, "Team Name");
    EXPECT_TRUE(Ok(cs->changed));
}

// The byte limits show what a step stores: a renamed team must cost far less than a car set, and
// pixels are kept only where the change replaced some.
TEST_F(HistoryTest, StepsHoldOnlyWhatTheChangeTouched) {
    EnableHistory(*cs);
    CopyField(cs->teams[3].teamName, "Short");
    MarkChanged(*cs);
    EXPECT_LT(HistoryBytes(*cs), 1024u);
    PressLoad(4, kHardware, LiveryBitmap(kHardware, 9, "hw.bmp"));
    // The hardware form had no image: the step keeps states, not pixels.
    EXPECT_LT(HistoryBytes(*cs), 4096u);
    // This load replaces an image, so its step must keep the old pixels for undo.
    PressLoad(4, kHardware, LiveryBitmap(kHardware, 10, "hw2.bmp"));
    EXPECT_GE(HistoryBytes(*cs), ItemImageSize(ItemCategory::Livery, kHardware));
    // The small margin leaves no room for a second image, so the new pixels are not kept beside
    // the old ones.
    EXPECT_LT(HistoryBytes(*cs), ItemImageSize(ItemCategory::Livery, kHardware) + 8192);
}

// Every load replaces the last one and stores another old image, so the bound forces the oldest
// steps out while the newest must stay undoable.
TEST_F(HistoryTest, ALongSeriesOfLoadsStaysUnderTheBoundAndUndoesTheNewest) {
    HistoryLimits limits;
    limits.bytes = 4u << 20;  // room for about a dozen hardware liveries
    EnableHistory(*cs, limits);
    const int kLoads = 40;
    for (int i = 0; i < kLoads; ++i) {
        // The fill value is the number of the load, 1 to 40, so a pixel tells which load is
        // showing.
        ASSERT_TRUE(PressLoad(4, kHardware, LiveryBitmap(kHardware, static_cast<std::uint8_t>(i + 1),
                                                         "hw" + std::to_string(i) + ".bmp"))
                        .message.ok());
        EXPECT_LE(HistoryBytes(*cs), limits.bytes) << i;
    }
    const int kept = HistorySteps(*cs);
    EXPECT_GT(kept, 5);
    EXPECT_LT(kept, kLoads);
    Bytes image(hardware.size());
    const ItemImageForm f = ItemForm(ItemCategory::Livery, kHardware);
    // Stops one short of the kept steps, leaving the oldest for the checks below. After one undo
    // load 39 shows, after two load 38, and so on.
    for (int back = 1; back < kept; ++back) {
        ASSERT_TRUE(Undo(*cs));
        ASSERT_TRUE(LoadItemImage(*cs, ItemCategory::Livery, 4, kHardware, image.data(), image.size()));
        EXPECT_EQ(test::Pixel24(image.data(), f.width, f.height, 10, 10),
                  0x010101u * static_cast<std::uint32_t>(kLoads - back))
            << back;
    }
    // The oldest steps were dropped: the state of New cannot come back.
    ASSERT_TRUE(Undo(*cs));
    EXPECT_FALSE(CanUndo(*cs));
    // Undoing the oldest kept step brings back the load before it. The step that went from no
    // image to the first load is gone, so the source is still a bitmap.
    EXPECT_EQ(cs->teams[4].liverySource[kHardware], ImageSource::BitmapFile);
    // The unchanged state lies before the dropped steps and cannot be reached, so the mark stays
    // on.
    EXPECT_EQ(cs->changed, 1);
}

TEST_F(HistoryTest, TheStepCountIsBoundToo) {
    HistoryLimits limits;
    limits.steps = 10;
    EnableHistory(*cs, limits);
    for (int i = 0; i < 25; ++i) {
        CopyField(cs->teams[0].teamName, std::to_string(i).c_str());
        MarkChanged(*cs);
    }
    EXPECT_EQ(HistorySteps(*cs), 10);
    // Undo answers false once no step is left, which ends the loop.
    while (Undo(*cs)) {
    }
    // The edits write "0" to "24". The ten kept steps wrote "15" to "24", and undoing the first of
    // them gives back "14".
    EXPECT_STREQ(cs->teams[0].teamName, "14");
}

// The mark depends on whether the present state is the saved one, not on how many steps there are.
// The saved state can lie among the undo steps, among the redo steps, or nowhere once its step is
// dropped.
TEST_F(HistoryTest, TheChangedMarkFollowsTheSavedState) {
    EnableHistory(*cs);
    const std::string file = scratch.File("mark.rv3");
    CopyField(cs->teams[0].teamName, "First");
    MarkChanged(*cs);
    ASSERT_TRUE(Ok(SaveCarSet(*cs, file)));
    // Opening empties the history but leaves it switched on, as the edits below are recorded
    // again. "First" is now the clean state.
    ASSERT_TRUE(Ok(OpenCarSet(*cs, file)));
    EXPECT_FALSE(CanUndo(*cs)) << "Open starts an empty history";
    EXPECT_TRUE(Ok(cs->changed));

    CopyField(cs->teams[0].teamName, "Second");
    MarkChanged(*cs);
    CopyField(cs->teams[0].teamName, "Third");
    MarkChanged(*cs);
    EXPECT_EQ(cs->changed, 1);
    Undo(*cs);
    EXPECT_EQ(cs->changed, 1);
    Undo(*cs);
    EXPECT_EQ(cs->changed, 0) << "back at the opened state";
    Redo(*cs);
    EXPECT_EQ(cs->changed, 1);
    // The save moves the clean state from "First" to "Second" and keeps the steps on both sides,
    // so "Third" can still be redone.
    ASSERT_TRUE(Ok(SaveCarSet(*cs, file)));  // saved at "Second"
    Undo(*cs);
    EXPECT_EQ(cs->changed, 1);
    Redo(*cs);
    EXPECT_TRUE(Ok(cs->changed));
    Redo(*cs);
    EXPECT_EQ(cs->changed, 1);
    // Undone past the save, then a new change: the saved state is gone.
    Undo(*cs);
    Undo(*cs);
    CopyField(cs->teams[0].teamName, "Fourth");
    MarkChanged(*cs);
    // This returns to "First", which was clean before the save but is not now. "Second" was on the
    // redo side and was dropped by "Fourth".
    Undo(*cs);
    EXPECT_STREQ(cs->teams[0].teamName, "First");
    EXPECT_EQ(cs->changed, 1) << "the file holds Second";

    ResetCarSet(*cs);
    EXPECT_FALSE(CanUndo(*cs)) << "New starts an empty history";
    EXPECT_FALSE(CanRedo(*cs));
    // The steps' memory is given back too, not just hidden from Undo and Redo.
    EXPECT_EQ(HistoryBytes(*cs), 0u);
}

// EnableHistory is not called here. Marking must still work on such a car set, and Undo must
// refuse quietly.
TEST_F(HistoryTest, WithoutAHistoryChangesAreOnlyMarked) {
    CopyField(cs->teams[0].teamName, "Plain");
    MarkChanged(*cs);
    EXPECT_EQ(cs->changed, 1);
    EXPECT_FALSE(CanUndo(*cs));
    EXPECT_FALSE(Undo(*cs));
}

}  // namespace
}  // namespace vk
