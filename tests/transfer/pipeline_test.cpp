// The import's order and all-or-nothing helmets, and the export's walk: its
// messages, its stop at the first failure with the earlier patches kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "carset/carset_file.h"
#include "demo/demo_game.h"
#include "game/game_folder.h"
#include "imaging/image.h"
#include "imaging/jam.h"
#include "pages/helmets.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/progress.h"
#include "support/demo_game_test.h"
#include "support/test_files.h"
#include "transfer/transfer.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs ApplyImport and RunExport against a small demo game on disk. Each test ticks boxes in a
// TransferSelection, sets up a graphic or damages a game file where it needs one, makes the call
// and checks the message returned. Import tests then look at the car set: the source marks, the
// helmet sheets and the number positions. Export tests compare game files byte by byte with copies
// read before the call, so those copies have to be taken before RunExport.
class Pipeline : public test::DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
    }
    // The path of one JAM in the game under test, for raw byte comparison. In the software form,
    // index t below kTeamCount is the car of team t.
    std::string Jam(int index, bool hardware) const { return NativePath(JamPath(game_.path(), index, hardware)); }

};

// An import with no box ticked succeeds, whereas RunExport answers the same empty selection with
// NothingToExport.
TEST_F(Pipeline, ImportingWithNothingTickedStillReadsTheTablesWithAnEmptyMask) {
    TransferSelection none;
    EXPECT_EQ(ApplyImport(*carSet_, CurrentGame(), none), kNoMessage);
    EXPECT_EQ(carSet_->teams[0].liverySource[0], ImageSource::None);
    // A table that cannot be read ends the import before anything else.
    TransferSelection s;
    s.Set(kBoxTeamNames, true);
    s.Set(kBoxArtwork, true);
    // At 1000 bytes the executable is too short for its tables. Artwork is ticked as well, so its
    // source still being None shows that the import ended before it got to the graphics.
    std::filesystem::resize_file(NativePath(ExePath(CurrentGame())), 1000);
    EXPECT_EQ(ApplyImport(*carSet_, CurrentGame(), s), MessageId(str::FailedToReadGameFiles));
    EXPECT_EQ(carSet_->teams[0].artworkSource, ImageSource::None);
}

TEST_F(Pipeline, HelmetsAreAllOrNothing) {
    // The software helmets cannot be read: the hardware sheet must not change.
    DeleteFile(JamPath(game_.path(), 12, false));
    TransferSelection s;
    s.Set(kBoxSoftwareHelmets, true);
    s.Set(kBoxHardwareHelmets, true);
    // A copy, not a pointer: the import fills the sheet inside the car set, so a pointer would end
    // up comparing the sheet with itself.
    Bytes before(HelmetSheet(*carSet_, kHardware), HelmetSheet(*carSet_, kHardware) + HelmetSheetSize(kHardware));
    EXPECT_EQ(ApplyImport(*carSet_, CurrentGame(), s), MessageId(str::FailedToReadGameFiles));
    EXPECT_EQ(carSet_->helmetPresent[kHardware], 0);
    EXPECT_EQ(carSet_->helmetPresent[kSoftware], 0);
    EXPECT_EQ(0, std::memcmp(before.data(), HelmetSheet(*carSet_, kHardware), before.size()));

    // With both readable both sheets arrive.
    ASSERT_TRUE(MakeDemoGame(game_.path()));
    // Making the demo game again has put the deleted JAM back, so the same selection that failed
    // above now goes through.
    EXPECT_EQ(ApplyImport(*carSet_, CurrentGame(), s), kNoMessage);
    EXPECT_EQ(carSet_->helmetPresent[kHardware], 1);
    EXPECT_EQ(carSet_->helmetPresent[kSoftware], 1);
    Bytes sheet(HelmetSheetSize(kSoftware)), scratch(1 << 20);
    // Reads the software helmets a second time, into a separate buffer, and compares them with
    // what the import stored. The present flag alone would not show that the right pixels arrived.
    ASSERT_TRUE(ImportHelmetJams(*carSet_, sheet.data(), kSoftware, kHelmetPartsBoth, false));
    EXPECT_EQ(0, std::memcmp(sheet.data(), HelmetSheet(*carSet_, kSoftware), sheet.size()));
}

TEST_F(Pipeline, ImportSetsGameFileAndAGeneratedOtherFormLosesItsPath) {
    TeamRecord& team = carSet_->teams[2];
    // The hardware livery is set up as generated from an earlier image. Only the software box of
    // this team is ticked below, so any change to the hardware form is a side effect of that
    // import.
    team.liverySource[kHardware] = ImageSource::Generated;
    CopyField(team.liveryPath[kHardware], "old.tmp");
    TransferSelection s;
    // Boxes of one category follow each other by team or tyre: + 2 is the car of teams[2], and
    // kBoxTreads + 1 is tyres[1].
    s.Set(kBoxSoftwareCar + 2, true);
    s.Set(kBoxArtwork + 2, true);
    s.Set(kBoxHardwarePitBoxes, true);
    s.Set(kBoxTreads + 1, true);
    ASSERT_EQ(ApplyImport(*carSet_, CurrentGame(), s), kNoMessage);
    EXPECT_EQ(team.liverySource[kSoftware], ImageSource::GameFile);
    EXPECT_EQ(team.liverySource[kHardware], ImageSource::Generated);
    // The mark stays Generated but the path is emptied, since the image it pointed to no longer
    // belongs to the livery just imported.
    EXPECT_EQ(team.liveryPath[kHardware][0], 0);
    EXPECT_EQ(team.artworkSource, ImageSource::GameFile);
    EXPECT_EQ(carSet_->pitBoxes[kHardware].source, ImageSource::GameFile);
    // The neighbours that were not ticked, the software pit boxes here and tyre 0 below, must keep
    // None.
    EXPECT_EQ(carSet_->pitBoxes[kSoftware].source, ImageSource::None);
    EXPECT_EQ(carSet_->tyres[1].treadSource, ImageSource::GameFile);
    EXPECT_EQ(carSet_->tyres[0].treadSource, ImageSource::None);
}

TEST_F(Pipeline, NumberPositionsAreReadOnlyForTeamsWhoseCarsAreTicked) {
    TransferSelection s;
    s.Set(kBoxNumberPositions, true);
    ASSERT_EQ(ApplyImport(*carSet_, CurrentGame(), s), kNoMessage);
    // Ticking the positions alone reads nothing and is no error either: the entries stay at the
    // zero they started with.
    for (int t = 0; t < kTeamCount; ++t) EXPECT_EQ(carSet_->teams[t].numberDest[0][0], 0) << t;
    s.Set(kBoxHardwareCar + 4, true);
    ASSERT_EQ(ApplyImport(*carSet_, CurrentGame(), s), kNoMessage);
    // The two values are joined with OR because one of them may rightly be 0; the check fails only
    // when both are. One ticked form, here hardware, is enough for the team, and team 3 stays
    // unread.
    EXPECT_NE(carSet_->teams[4].numberDest[0][0] | carSet_->teams[4].numberDest[0][1], 0);
    EXPECT_EQ(carSet_->teams[3].numberDest[0][0], 0);
}

TEST_F(Pipeline, NothingTickedIsNothingToExportAndTouchesNoFile) {
    Bytes exe = test::ReadAll(NativePath(ExePath(CurrentGame())));
    TransferSelection none;
    EXPECT_EQ(RunExport(*carSet_, CurrentGame(), none), MessageId(str::NothingToExport));
    EXPECT_EQ(test::ReadAll(NativePath(ExePath(CurrentGame()))), exe);
}

TEST_F(Pipeline, AFailedTableWriteStopsTheExportBeforeAnyGraphic) {
    // A livery that would be written if the walk went on.
    Bytes image(ImageSize(256, 384, kDepth8));
    FillImage(image.data(), 256, 384, 0, 7, kDepth8);
    ASSERT_TRUE(SaveBitmapFile(temp_.File("car.bmp"), image.data(), 256, 384).ok());
    // The livery has to be a real, readable bitmap. Otherwise the JAM would stay the same for want
    // of work, and the test would pass without the export having stopped.
    carSet_->teams[0].liverySource[kSoftware] = ImageSource::BitmapFile;
    CopyField(carSet_->teams[0].liveryPath[kSoftware], temp_.File("car.bmp").c_str());
    Bytes jam = test::ReadAll(Jam(0, false));
    TransferSelection s;
    s.Set(kBoxSoftwareCar, true);
    // The car numbers live in the tables, so this box is what makes the export write to the
    // executable that is cut short below.
    s.Set(kBoxCarNumbers, true);
    // An executable cut short: the tables cannot be written.
    std::filesystem::resize_file(NativePath(ExePath(CurrentGame())), 1000);
    EXPECT_EQ(RunExport(*carSet_, CurrentGame(), s), MessageId(str::FailedToPatchGameFiles));
    EXPECT_EQ(test::ReadAll(Jam(0, false)), jam);
}

TEST_F(Pipeline, AFailingLiveryPatchLeavesEveryTeamUntouched) {
    Bytes image(ImageSize(256, 384, kDepth8));
    TransferSelection s;
    std::vector<Bytes> before;
    for (int t = 0; t < kTeamCount; ++t) {
        // Each team gets a colour index of its own, 20 for team 0 up to 25 for team 5 and on, so
        // that a livery written by mistake shows up as a changed file.
        FillImage(image.data(), 256, 384, 0, static_cast<std::uint8_t>(20 + t), kDepth8);
        std::string path = temp_.File("car" + std::to_string(t) + ".bmp");
        ASSERT_TRUE(SaveBitmapFile(path, image.data(), 256, 384).ok());
        carSet_->teams[t].liverySource[kSoftware] = ImageSource::BitmapFile;
        CopyField(carSet_->teams[t].liveryPath[kSoftware], path.c_str());
        s.Set(kBoxSoftwareCar + t, true);
        before.push_back(test::ReadAll(Jam(t, false)));
    }
    // Team 5's game file is damaged: its patch fails.
    test::WriteAll(Jam(5, false), Bytes(10, 0));
    // The expected content of team 5 is the damaged file itself: the failed export must not repair
    // or replace it. The loop below also covers the teams after it.
    before[5] = Bytes(10, 0);
    EXPECT_EQ(RunExport(*carSet_, CurrentGame(), s), MessageId(str::FailedToPatchJam));
    // The teams before it used to stay patched: the game then held a mix
    // of old and new liveries after an export reported as failed.
    for (int t = 0; t < kTeamCount; ++t) EXPECT_EQ(test::ReadAll(Jam(t, false)), before[t]) << t;
}

// The progress dialog names only the work the export does: a category with
// nothing ticked shows no text. (The artwork's walk used to name "menu art
// images" and RV3ART5.BIN whatever was ticked.)
TEST_F(Pipeline, TheProgressNamesOnlyTheTickedCategories) {
    // Keeps the texts and file names in the order the export reports them; the item counts and
    // steps are ignored.
    struct Recorder : ProgressSink {
        std::vector<std::string> actions, files;
        bool Open(int) override { return true; }
        void SetFile(const std::string& name) override { files.push_back(name); }
        void SetAction(const std::string& text) override { actions.push_back(text); }
        void SetItem(int, int) override {}
        void Step(int) override {}
        void Close() override {}
    };
    Bytes image(ImageSize(256, 384, kDepth8));
    FillImage(image.data(), 256, 384, 0, 7, kDepth8);
    const std::string path = temp_.File("car.bmp");
    ASSERT_TRUE(SaveBitmapFile(path, image.data(), 256, 384).ok());
    carSet_->teams[2].liverySource[kSoftware] = ImageSource::BitmapFile;
    CopyField(carSet_->teams[2].liveryPath[kSoftware], path.c_str());
    char softwareCars[256];
    // Built from the same dialog texts the program uses, so that the test carries no wording of
    // its own.
    std::snprintf(softwareCars, sizeof softwareCars, DialogText(dlg::ProgressExporting),
                  DialogText(dlg::SectionSoftwareCars));
    struct Case {
        const char* what;
        std::vector<int> boxes;
        std::vector<std::string> actions;
    };
    // The team data adds no action text, and helmets the car set does not hold are passed over
    // without text or error. The later cases export the same livery into a game that already has
    // it, and it is still named.
    const Case cases[] = {
        {"a livery", {kBoxSoftwareCar + 2}, {softwareCars}},
        {"a livery and the team data", {kBoxSoftwareCar + 2, kBoxTeamNames, kBoxCarNumbers}, {softwareCars}},
        {"a livery and helmets the set does not hold", {kBoxSoftwareCar + 2, kBoxSoftwareHelmets}, {softwareCars}},
    };
    for (const Case& c : cases) {
        TransferSelection s;
        for (int box : c.boxes) s.Set(box, true);
        Recorder recorder;
        InstallProgressSink(&recorder);
        const MessageId result = RunExport(*carSet_, CurrentGame(), s);
        // Taken out before the checks: the recorder dies at the end of each round, and a failing
        // ASSERT leaves the function at once. The sink would otherwise point to a dead object.
        InstallProgressSink(nullptr);
        EXPECT_TRUE(result.ok()) << c.what;
        EXPECT_EQ(recorder.actions, c.actions) << c.what;
        ASSERT_FALSE(recorder.files.empty()) << c.what;
        // Names shorter than four characters are compared whole, because size() - 4 would wrap
        // round to a huge position and make substr throw.
        for (const std::string& f : recorder.files)
            EXPECT_EQ(f.substr(f.size() < 4 ? 0 : f.size() - 4), ".JAM") << c.what << ": " << f;
    }
}

// The export writes into the game it is given, whatever game the program
// has installed: every kind of graphic of the selection lands there.
TEST_F(Pipeline, TheExportWritesIntoTheGameItIsGiven) {
    // A second complete game. CurrentGame() keeps pointing to the first one, so a step that uses
    // it instead of the game passed in writes to the wrong folder and is caught.
    test::ScratchFolder other;
    ASSERT_TRUE(MakeDemoGame(other.path()));
    GameInstall target = RecogniseGame(other.path());
    Bytes image(ImageSize(256, 384, kDepth8));
    FillImage(image.data(), 256, 384, 0, 9, kDepth8);
    ASSERT_TRUE(SaveBitmapFile(temp_.File("car.bmp"), image.data(), 256, 384).ok());
    carSet_->teams[1].liverySource[kSoftware] = ImageSource::BitmapFile;
    CopyField(carSet_->teams[1].liveryPath[kSoftware], temp_.File("car.bmp").c_str());
    // The helmets must be in the car set before they can be exported, so they are first imported
    // from the installed game.
    ASSERT_EQ(ApplyImport(*carSet_, CurrentGame(), [] {
                  TransferSelection s;
                  s.Set(kBoxSoftwareHelmets, true);
                  return s;
              }()),
              kNoMessage);
    TransferSelection s;
    s.Set(kBoxSoftwareCar + 1, true);
    s.Set(kBoxSoftwareHelmets, true);
    const Bytes installedCar = test::ReadAll(Jam(1, false));
    const Bytes installedHelmets = test::ReadAll(Jam(11, false));
    const Bytes targetCar = test::ReadAll(NativePath(JamPath(other.path(), 1, false)));
    ASSERT_EQ(RunExport(*carSet_, target, s), kNoMessage);
    EXPECT_EQ(test::ReadAll(Jam(1, false)), installedCar);
    EXPECT_EQ(test::ReadAll(Jam(11, false)), installedHelmets);
    EXPECT_NE(test::ReadAll(NativePath(JamPath(other.path(), 1, false))), targetCar);
    // Reads the car back from the target and looks for the fill colour 9. The count starts at the
    // pixel data, because a header byte could happen to be 9 too.
    Bytes page(ImageSize(256, 384, kDepth8)), scratch(1 << 20);
    ASSERT_TRUE(ImportJam(other.path(), page.data(), scratch.data(), scratch.size(), "", 384, 3, 1, false, false));
    EXPECT_NE(std::count(page.begin() + PixelOffset(kDepth8), page.end(), 9), 0);
}

}  // namespace
}  // namespace vk
