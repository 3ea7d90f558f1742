// The livery page's operations on the demo game: loads by state with their
// fallback and messages, the generated form's dependency on its source, the
// buttons, the user's JAM files, the number fields and the writer's hooks.
#include <gtest/gtest.h>

#include <cstring>

#include "carset/carset_file.h"
#include "carset/image_sections.h"
#include "carset/item_sources.h"
#include "demo_page_fixture.h"
#include "game/game_folder.h"
#include "imaging/image.h"
#include "imaging/jam.h"
#include "pages/livery.h"
#include "platform/files.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using test::Bytes;
using S = ImageSource;

// Gives the tests expected pixels that do not pass through the car set: the game's pages are read
// directly from its JAM files and compared with what the item functions deliver.
class Livery : public test::DemoPageTest {
protected:
    Bytes Image(int form) { return Bytes(ItemImageSize(ItemCategory::Livery, form)); }
    // The game's own page of a team, read straight from its JAM.
    Bytes GamePage(int team, int form) {
        // Reads with ImportJam alone, so neither the item's state nor its path can influence the
        // result. The game's file must still be there, which is why tests that spoil or delete it
        // read their reference first.
        Bytes image = Image(form);
        Bytes scratch(JamScratchSize(kLiveryHeight, kLiveryJamCount));
        EXPECT_TRUE(ImportJam(GameFolder(), image.data(), scratch.data(), scratch.size(), "", kLiveryHeight,
                              kLiveryJamCount, team, form == kHardware, false));
        return image;
    }
    std::string LiveryJam(int team, bool hardware) {
        // Drops the first nine characters of the JAM name and puts the folder for the wanted form
        // in front of the rest. Tests use the path to spoil or delete a team's file, or as a JAM
        // that the user picks.
        return GameFile(std::string(hardware ? "RV3JAMSH" : "RV3JAMS") + "/Liveries/" + JamName(team).substr(9) + ".JAM");
    }
    TeamRecord& Team(int t) { return cs->teams[t]; }
};

// The same state must work for both forms, each from its own JAM, and a load that succeeds leaves
// no message.
TEST_F(Livery, GameFileLoadsTheTeamsJamInEitherForm) {
    Team(2).liverySource[kSoftware] = S::GameFile;
    Team(2).liverySource[kHardware] = S::GameFile;
    for (int form : {kSoftware, kHardware}) {
        Bytes image = Image(form);
        PageMessages messages;
        ASSERT_TRUE(LoadWithFallback(*cs, kLiveryItem, BlockOf(image), {}, 2, form, true, &messages));
        EXPECT_EQ(image, GamePage(2, form));
        EXPECT_EQ(messages.count, 0);
    }
}

TEST_F(Livery, AnUnreadableGameFileFallsBackToTheCarSetCopyAfterOneMessage) {
    // The car set file keeps the game's livery of team 4.
    Team(4).liverySource[kSoftware] = S::GameFile;
    const std::string file = scratch.File("set.rv3");
    ASSERT_EQ(SaveCarSet(*cs, file), kNoMessage);
    // The save stored the pixels and switched the item to the car set's copy, which is what the
    // fallback will find later.
    ASSERT_EQ(Team(4).liverySource[kSoftware], S::CarSetFile);
    const Bytes original = GamePage(4, kSoftware);

    // Points the item back at the game, so the load has to try the spoilt JAM before the stored
    // copy.
    Team(4).liverySource[kSoftware] = S::GameFile;
    test::WriteAll(LiveryJam(4, false), Bytes(100, 7));  // the game's file is spoilt
    Bytes image = Image(kSoftware);
    PageMessages messages;
    ASSERT_TRUE(LoadWithFallback(*cs, kLiveryItem, BlockOf(image), {}, 4, kSoftware, true, &messages));
    ASSERT_EQ(messages.count, 1);
    EXPECT_EQ(messages.ids[0], MessageId(str::FailedToImportJam));
    // The fallback changes the item itself, so the next load goes directly to the copy and does
    // not repeat the message.
    EXPECT_EQ(Team(4).liverySource[kSoftware], S::CarSetFile);
    EXPECT_EQ(image, original);
}

TEST_F(Livery, FallbackChainsEndAtNoneWithEveryMessage) {
    // A BMP that has gone, in a car set that never came from a file.
    CopyField(Team(1).liveryPath[kHardware], (temp + "/gone.bmp").c_str());
    Team(1).liverySource[kHardware] = S::BitmapFile;
    Bytes image = Image(kHardware);
    PageMessages messages;
    // The result is true although no image was found: the chain ended at an empty item, and
    // loading an empty item counts as a success.
    EXPECT_TRUE(LoadWithFallback(*cs, kLiveryItem, BlockOf(image), {}, 1, kHardware, true, &messages));
    EXPECT_EQ(Team(1).liverySource[kHardware], S::None);
    ASSERT_EQ(messages.count, 1);
    EXPECT_EQ(messages.ids[0], MessageId(str::CouldntLoadBitmap));

    // With a file version but no such chunk: the BMP fails, then the car set.
    cs->fileVersion = 110;
    CopyField(cs->fileName, scratch.File("missing.rv3").c_str());
    CopyField(Team(1).liveryPath[kHardware], (temp + "/gone.bmp").c_str());
    Team(1).liverySource[kHardware] = S::BitmapFile;
    // Starts a fresh list, so that the count below covers this load only.
    messages = PageMessages();
    EXPECT_TRUE(LoadWithFallback(*cs, kLiveryItem, BlockOf(image), {}, 1, kHardware, true, &messages));
    EXPECT_EQ(Team(1).liverySource[kHardware], S::None);
    ASSERT_EQ(messages.count, 2);
    // The messages stand in the order of the attempts, the bitmap first and the car set second.
    EXPECT_EQ(messages.ids[0], MessageId(str::CouldntLoadBitmap));
    EXPECT_EQ(messages.ids[1], MessageId(str::FailedToReadCarSet));
}

// The quiet load leaves the states as they were, both the one that failed and the other form that
// is generated from it.
TEST_F(Livery, WithoutFallbackAFailedLoadKeepsItsStateAndSaysNothing) {
    Team(3).liverySource[kSoftware] = S::GameFile;
    Team(3).liverySource[kHardware] = S::Generated;
    DeleteFile(LiveryJam(3, false));
    Bytes image = Image(kSoftware);
    EXPECT_FALSE(LoadWithFallback(*cs, kLiveryItem, BlockOf(image), {}, 3, kSoftware, false, nullptr));
    EXPECT_EQ(Team(3).liverySource[kSoftware], S::GameFile);
    EXPECT_EQ(Team(3).liverySource[kHardware], S::Generated);
    // An empty item is a success that leaves the image alone.
    Bytes untouched(Image(kHardware).size(), 0xAB);
    EXPECT_TRUE(LoadWithFallback(*cs, kLiveryItem, BlockOf(untouched), {}, 5, kHardware, false, nullptr));
    EXPECT_EQ(untouched, Bytes(untouched.size(), 0xAB));
    // A destination too small for the form is refused.
    EXPECT_FALSE(LoadWithFallback(*cs, kLiveryItem, BlockOf(image), {}, 5, kHardware, false, nullptr));
}

// An empty path means that the conversion is still to be done. The load converts the software
// form, writes the result to a temporary file and records its path, so later loads need not
// convert again.
TEST_F(Livery, GeneratedWithAnEmptyPathConvertsTheOtherFormAndRecordsItsFile) {
    Team(0).liverySource[kSoftware] = S::GameFile;
    Team(0).liverySource[kHardware] = S::Generated;
    Bytes image = Image(kHardware);
    ASSERT_TRUE(LoadWithFallback(*cs, kLiveryItem, BlockOf(image), {}, 0, kHardware, false, nullptr));
    // The first two digits are the team and the last is the form, 1 for hardware: team 0 gives
    // 001. The reduction of team 6 to software below gives 060.
    EXPECT_EQ(std::string(Team(0).liveryPath[kHardware]), temp + "\\Car001.tmp");
    Bytes expected = Image(kHardware);
    ASSERT_TRUE(ExpandToTrueColour(GamePage(0, kSoftware).data(), expected.data(), 256, 384));
    EXPECT_EQ(image, expected);
    // The recorded file is the conversion, and the next load reads it.
    Bytes again = Image(kHardware);
    ASSERT_TRUE(LoadBitmapFile(Team(0).liveryPath[kHardware], again.data(), 256, 384, kDepth24).ok());
    EXPECT_EQ(again, expected);
    // With the game's JAM gone a new conversion would fail, so the load that follows can only come
    // from the recorded file.
    DeleteFile(LiveryJam(0, false));
    Bytes fromFile = Image(kHardware);
    ASSERT_TRUE(LoadWithFallback(*cs, kLiveryItem, BlockOf(fromFile), {}, 0, kHardware, false, nullptr));
    EXPECT_EQ(fromFile, expected);
    // A temporary file that has gone falls back like any bitmap.
    DeleteFile(Team(0).liveryPath[kHardware]);
    PageMessages messages;
    EXPECT_TRUE(LoadWithFallback(*cs, kLiveryItem, BlockOf(fromFile), {}, 0, kHardware, true, &messages));
    // The generated form is not converted again once its recorded file is missing. It ends as
    // empty, with the same message as a lost BMP.
    EXPECT_EQ(Team(0).liverySource[kHardware], S::None);
    ASSERT_EQ(messages.count, 1);
    EXPECT_EQ(messages.ids[0], MessageId(str::CouldntLoadBitmap));
}

// The source pixels are passed in directly, so the source needs its state but no path. The result
// becomes a generated form with its own temporary file.
TEST_F(Livery, HardwareToSoftwareReducesWithAvoidKeyOn) {
    Bytes hardware = GamePage(6, kHardware);
    // A key-coloured pixel must not come out as index 0.
    std::uint8_t* p = hardware.data() + PixelOffset(kDepth24);
    p[0] = 103, p[1] = 103, p[2] = 63;
    Team(6).liverySource[kHardware] = S::BitmapFile;
    Bytes software = Image(kSoftware);
    ASSERT_TRUE(GenerateItemForm(*cs, kLiveryItem, BlockOf(software), hardware.data(), kHardware, 6));
    EXPECT_EQ(Team(6).liverySource[kSoftware], S::Generated);
    EXPECT_EQ(std::string(Team(6).liveryPath[kSoftware]), temp + "\\Car060.tmp");
    // The key-coloured pixel gets index 16, an ordinary palette entry, instead of 0.
    EXPECT_EQ(software[PixelOffset(kDepth8)], 16);
}

// A generated form may not serve as a source, or two forms could each wait for the other. An empty
// one has nothing to convert. In both cases the target keeps its state.
TEST_F(Livery, GenerationNeedsASourceWithAnImageOfItsOwn) {
    Bytes target = Image(kHardware);
    for (S source : {S::None, S::Generated}) {
        Team(2).liverySource[kSoftware] = source;
        Team(2).liverySource[kHardware] = S::None;
        EXPECT_FALSE(GenerateItemForm(*cs, kLiveryItem, BlockOf(target), nullptr, kSoftware, 2))
            << ImageSourceName(source);
        EXPECT_EQ(Team(2).liverySource[kHardware], S::None);
    }
    Bytes shown = Image(kSoftware);
    // The loop left the software form as generated, so the call behind the button refuses as well
    // and answers with a message.
    EXPECT_EQ(GenerateOtherForm(*cs, kLiveryItem, BlockOf(shown), BlockOf(target), 2, kSoftware),
              MessageId(str::FailedToGenerateBitmap));
}

// The generated hardware form has no image apart from its source, so removing the software form
// must clear its state and path as well.
TEST_F(Livery, RemovingTheSoftwareSourceOfAGeneratedHardwareLeavesNoHardware) {
    Bytes software = Image(kSoftware), hardware = Image(kHardware);
    ASSERT_EQ(ImportItem(*cs, kLiveryItem, BlockOf(software), {}, 1, kSoftware), kNoMessage);
    ASSERT_EQ(GenerateOtherForm(*cs, kLiveryItem, BlockOf(software), BlockOf(hardware), 1, kSoftware), kNoMessage);
    EXPECT_EQ(Team(1).liverySource[kHardware], S::Generated);
    // The import and the generation have set the mark; clearing it shows that the removal sets it
    // by itself.
    cs->changed = 0;
    RemoveItem(*cs, kLiveryItem, BlockOf(software), 1, kSoftware);
    EXPECT_EQ(Team(1).liverySource[kSoftware], S::None);
    EXPECT_EQ(Team(1).liverySource[kHardware], S::None);
    EXPECT_EQ(std::string(Team(1).liveryPath[kHardware]), "");
    // The shown pixels are cleared too, not only the state.
    EXPECT_EQ(software, Bytes(software.size(), 0));
    EXPECT_EQ(cs->changed, 1);
}

TEST_F(Livery, ANewSoftwareImageMakesTheGeneratedHardwareConvertIt) {
    Bytes software = Image(kSoftware), hardware = Image(kHardware);
    ASSERT_EQ(ImportItem(*cs, kLiveryItem, BlockOf(software), {}, 8, kSoftware), kNoMessage);
    ASSERT_EQ(GenerateOtherForm(*cs, kLiveryItem, BlockOf(software), BlockOf(hardware), 8, kSoftware), kNoMessage);
    // The generation recorded a temporary file. It holds the old livery, so it must not be used
    // once the source is replaced.
    ASSERT_NE(Team(8).liveryPath[kHardware][0], 0);

    // A BMP of another team's livery replaces the software form.
    const std::string bmp = scratch.File("other.bmp");
    ASSERT_TRUE(SaveBitmapFile(bmp, GamePage(9, kSoftware).data(), 256, 384).ok());
    ASSERT_EQ(LoadItemFile(*cs, kLiveryItem, BlockOf(software), {}, 8, kSoftware, bmp), kNoMessage);
    EXPECT_EQ(Team(8).liverySource[kSoftware], S::BitmapFile);
    EXPECT_EQ(std::string(Team(8).liveryPath[kSoftware]), bmp);
    // The path is emptied while the state remains Generated, which makes the next load convert the
    // new source. With the old path left in place, the hardware form would keep showing the old
    // livery.
    EXPECT_EQ(std::string(Team(8).liveryPath[kHardware]), "");

    ASSERT_TRUE(LoadWithFallback(*cs, kLiveryItem, BlockOf(hardware), {}, 8, kHardware, true, nullptr));
    Bytes expected = Image(kHardware);
    ExpandToTrueColour(GamePage(9, kSoftware).data(), expected.data(), 256, 384);
    EXPECT_EQ(hardware, expected);
}

// A JAM picked by the user is converted to the form being shown and kept as a temporary bitmap, so
// the item no longer depends on the JAM. It is judged by its rows, not by how many images it has.
TEST_F(Livery, AUsersJamIsTakenByItsHeightWhateverItsImageCount) {
    Bytes slot = Image(kHardware);
    // A livery page of 384 rows with 3 images, software, into the hardware form.
    ASSERT_EQ(LoadItemFile(*cs, kLiveryItem, BlockOf(slot), {}, 5, kHardware, LiveryJam(10, false)), kNoMessage);
    EXPECT_EQ(Team(5).liverySource[kHardware], S::BitmapFile);
    // The number is 16 where a form generated for team 5 would have 05, that is 5 + 11. The two
    // kinds of temporary file therefore do not overwrite each other.
    EXPECT_EQ(std::string(Team(5).liveryPath[kHardware]), temp + "\\Car161.tmp");
    Bytes expected = Image(kHardware);
    ExpandToTrueColour(GamePage(10, kSoftware).data(), expected.data(), 256, 384);
    EXPECT_EQ(slot, expected);

    // The pit box file has 11 images on 176 rows: refused, nothing changes.
    Bytes before = slot;
    EXPECT_EQ(LoadItemFile(*cs, kLiveryItem, BlockOf(slot), {}, 5, kHardware, GameFile("RV3JAMS/GenJam/Podgen04.JAM")),
              MessageId(str::FailedToImportJam));
    // A refused file must leave the shown image, and below it the recorded path, exactly as they
    // were.
    EXPECT_EQ(slot, before);
    EXPECT_EQ(std::string(Team(5).liveryPath[kHardware]), temp + "\\Car161.tmp");
}

// One row short of the 384 is enough for a refusal, and the item stays empty.
TEST_F(Livery, ABitmapOfTheWrongSizeIsRefused) {
    Bytes slot = Image(kSoftware), wrong(ImageSize(256, 383, kDepth8));
    FillImage(wrong.data(), 256, 383, 0, 5, kDepth8);
    const std::string bmp = scratch.File("short.bmp");
    ASSERT_TRUE(SaveBitmapFile(bmp, wrong.data(), 256, 383).ok());
    EXPECT_EQ(LoadItemFile(*cs, kLiveryItem, BlockOf(slot), {}, 0, kSoftware, bmp), MessageId(str::CouldntLoadBitmap));
    EXPECT_EQ(Team(0).liverySource[kSoftware], S::None);
}

TEST_F(Livery, ExportPatchesTheJamThatImportReadsBack) {
    Bytes slot = Image(kHardware);
    ASSERT_EQ(ImportItem(*cs, kLiveryItem, BlockOf(slot), {}, 3, kHardware), kNoMessage);
    EXPECT_EQ(Team(3).liverySource[kHardware], S::GameFile);
    // Paint a band and write it into the game.
    for (int y = 0; y < 10; ++y)
        std::memset(slot.data() + PixelOffset(kDepth24) + ImageStride(256, kDepth24) * y, 0x20, 768);
    ASSERT_EQ(ExportItem(kLiveryItem, BlockOf(slot), 3, kHardware), kNoMessage);
    Bytes back = GamePage(3, kHardware);
    // The first rows in memory are the bottom of the picture, so the band is looked up at row 383.
    // The mask keeps 5, 6 and 5 bits of the channels, since the JAM does not keep the lowest bits
    // of a colour.
    EXPECT_EQ(test::Pixel24(back.data(), 256, 384, 100, 383) & 0xF8FCF8u, 0x202020u & 0xF8FCF8u);
    // Saving writes the BMP that a load takes back.
    const std::string bmp = scratch.File("saved.bmp");
    ASSERT_EQ(SaveItemFile(kLiveryItem, BlockOf(slot), kHardware, bmp), kNoMessage);
    Bytes read = Image(kHardware);
    ASSERT_TRUE(LoadBitmapFile(bmp, read.data(), 256, 384, kDepth24).ok());
    // A BMP keeps all bits, so this comparison is exact, unlike the one through the JAM.
    EXPECT_EQ(read, slot);
}

// The number fields need a livery in one of the forms, not necessarily the one on show: a software
// image enables them while the hardware form is shown.
TEST_F(Livery, EnablingFollowsTheStatesAndTheNumberFields) {
    LiveryEnabling e = LiveryEnablingFor(Team(0), kHardware, 1, false);
    EXPECT_FALSE(e.numberFields);
    EXPECT_FALSE(e.numberImportExport);
    EXPECT_TRUE(e.page.noImageLabel);
    Team(0).liverySource[kSoftware] = S::CarSetFile;
    e = LiveryEnablingFor(Team(0), kHardware, 1, false);
    EXPECT_TRUE(e.numberFields);
    EXPECT_TRUE(e.numberImportExport);
    EXPECT_FALSE(e.page.generateHardware);  // points to the shown form
    e = LiveryEnablingFor(Team(0), kSoftware, -101, true);
    EXPECT_TRUE(e.numberFields);
    // The fields stay usable with -101, but import and export are off; the two are decided
    // separately.
    EXPECT_FALSE(e.numberImportExport);
    EXPECT_TRUE(e.page.generateHardware);
}

// Values above the limit are set to it: 300 becomes 256 and 129 becomes 128. Values equal to the
// limit, such as 128 and 256, pass unchanged.
TEST(NumberFields, StoringClampsXAndWTo256AndYAndHTo128) {
    TeamRecord team = {};
    NumberFields f = {};
    f.source[kViewLeft][0] = 300;   // X
    f.source[kViewLeft][1] = 129;   // Y
    f.source[kViewFront][2] = 999;  // W
    f.source[kViewRight][3] = 128;  // H stays
    f.dest[kViewFront][1] = 200;    // destination Y
    f.dest[kViewRight][0] = 256;    // destination X stays
    StoreNumberFields(team, 1, f);
    EXPECT_EQ(team.numberSource[1][kViewLeft][0], 256);
    EXPECT_EQ(team.numberSource[1][kViewLeft][1], 128);
    EXPECT_EQ(team.numberSource[1][kViewFront][2], 256);
    EXPECT_EQ(team.numberSource[1][kViewRight][3], 128);
    // The source fields are stored per car, but the destination has no car index, so both cars
    // share it.
    EXPECT_EQ(team.numberDest[kViewFront][1], 128);
    EXPECT_EQ(team.numberDest[kViewRight][0], 256);
    EXPECT_EQ(team.numberSource[0][kViewLeft][0], 0);  // the other car is untouched
    NumberFields back = LoadNumberFields(team, 1);
    EXPECT_EQ(back.source[kViewLeft][0], 256u);
    EXPECT_EQ(back.dest[kViewFront][1], 128u);
}

// The offset from the top is divided by a third of the height, 384 / 3 = 128: 0 falls in band 0,
// 128 is the first of band 1 and 383 the last of band 2.
TEST(LiveryZoomBand, ThirdsOfThePreview) {
    EXPECT_EQ(LiveryZoomBand(10, 10, 384), 0);
    EXPECT_EQ(LiveryZoomBand(10 + 128, 10, 384), 1);
    EXPECT_EQ(LiveryZoomBand(10 + 383, 10, 384), 2);
}

// The quiet load behind the writer converts a generated form without recording a temporary file,
// unlike LoadWithFallback, so saving does not alter the item's path.
TEST_F(Livery, TheWriterStoresGameFilesAndConvertsGeneratedFormsWithoutAPath) {
    Team(7).liverySource[kSoftware] = S::GameFile;
    Team(7).liverySource[kHardware] = S::Generated;
    const Bytes software = GamePage(7, kSoftware);
    // The quiet load of the item sources takes both from the game.
    Bytes image = Image(kHardware);
    ASSERT_TRUE(LoadItemImage(*cs, ItemCategory::Livery, 7, kHardware, image.data(), image.size()));
    Bytes expected = Image(kHardware);
    ExpandToTrueColour(software.data(), expected.data(), 256, 384);
    EXPECT_EQ(image, expected);
    EXPECT_EQ(std::string(Team(7).liveryPath[kHardware]), "");  // nothing recorded

    const std::string file = scratch.File("self.rv3");
    ASSERT_EQ(SaveCarSet(*cs, file), kNoMessage);
    // The saved copy no longer needs the game.
    CurrentGame() = GameInstall();
    Bytes read = Image(kSoftware);
    ASSERT_EQ(ReadImageChunk(file, 110, ImageSection::Liveries, 7, kSoftware, read.data(), read.size()), kChunkStored);
    EXPECT_EQ(read, software);
}

}  // namespace
}  // namespace vk
