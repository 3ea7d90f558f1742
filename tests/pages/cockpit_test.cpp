// The cockpit page's operations on the demo game: the two sizes, the
// conversions through the HCOCKPIT.DAT template and its building, the loads.
#include <gtest/gtest.h>

#include <cstring>

#include "demo_page_fixture.h"
#include "game/game_folder.h"
#include "imaging/image.h"
#include "imaging/jam.h"
#include "pages/cockpit.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using test::Bytes;
using test::Pixel24;
using test::Pixel8;
using S = ImageSource;

// Helpers for the two cockpit forms: software is 256 × 64 with 8 bits per pixel, hardware is 256 ×
// 256 with 24 bits. Team numbers are array indexes, so team 1 is the second entry.
class Cockpit : public test::DemoPageTest {
protected:
    Bytes Image(int form) { return Bytes(ItemImageSize(ItemCategory::Cockpit, form)); }
    // Reads a team's cockpit straight from the game folder, which gives the tests a reference
    // independent of the car set. It uses EXPECT because GoogleTest's ASSERT macros cannot be used
    // in a function that returns a value.
    Bytes GamePage(int team, int form) {
        Bytes image = Image(form);
        Bytes scratch(JamScratchSize(256, 1));
        EXPECT_TRUE(ImportJam(GameFolder(), image.data(), scratch.data(), scratch.size(), "", kCockpitHeight[form], 1,
                              35 + team, form == kHardware, false));
        return image;
    }
    // Palette entries take 4 bytes with blue first. The result has the same 0xRRGGBB form as
    // Pixel24, so the two compare directly: bytes 10, 20, 30 give 0x1E140A.
    static std::uint32_t PaletteRgb(int index) {
        const std::uint8_t* e = GamePalette() + 4 * index;
        return static_cast<std::uint32_t>(e[2]) << 16 | e[1] << 8 | e[0];
    }
    // Gives team 1's hardware cockpit a band in the colour that reduces to 96.
    void PaintTemplateSource() {
        Bytes hw = GamePage(1, kHardware);
        const std::uint8_t* e = GamePalette() + 4 * 96;
        for (int y = 100; y < 140; ++y)
            for (int x = 0; x < 256; ++x) {
                // Rows are stored bottom up, so row 100 lies 155 strides into the pixels. The band
                // covers rows 100 to 139, which are rows 36 to 75 of the template.
                std::uint8_t* p = hw.data() + PixelOffset(kDepth24) + ImageStride(256, kDepth24) * (255 - y) + 3 * x;
                std::memcpy(p, e, 3);
            }
        Bytes scratch(JamScratchSize(256, 1));
        // Writes the changed page back into the game, because the template is built from the
        // game's file and not from an image in memory. Index 36 is 35 + team 1, as in GamePage.
        ASSERT_TRUE(PatchJam(GameFolder(), hw.data(), scratch.data(), scratch.size(), 256, 1, 36, true, false));
    }
};

// The template covers rows 64 to 255 of the hardware cockpit and holds 254 where the game's page
// reduces to colour 96, and 252 elsewhere. The first load builds and stores it, so the band must
// be painted before that call.
TEST_F(Cockpit, TheTemplateMarksWhereTeam1sHardwareCockpitReducesTo96) {
    PaintTemplateSource();
    Bytes templ(ImageSize(256, 192, kDepth8));
    ASSERT_FALSE(FileExists(ProgramFilePath(str::HCockpitDat)));
    ASSERT_TRUE(LoadCockpitTemplate(templ.data()));
    EXPECT_TRUE(FileExists(ProgramFilePath(str::HCockpitDat)));
    // A second reading: reduce the game's page and look at rows 64-255.
    Bytes hw = GamePage(1, kHardware), reduced(ImageSize(256, 256, kDepth8));
    ASSERT_TRUE(ReduceToGamePalette(hw.data(), reduced.data(), 256, 256, true));
    int marked = 0;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) {
            const bool is96 = Pixel8(reduced.data(), 256, 256, x, 64 + y) == 96;
            ASSERT_EQ(Pixel8(templ.data(), 256, 192, x, y), is96 ? 254 : 252) << x << "," << y;
            marked += is96;
        }
    // The band alone gives 40 × 256 = 10240 marked pixels. The lower bound of 7680 makes sure the
    // loop did not pass on a template without marks.
    EXPECT_GT(marked, 256 * 30);
}

// The top 64 rows of the hardware cockpit are the software image in palette colours. The rows
// below exist only in the template: 254 takes the colour of software pixel (1, 1) and 252 that of
// pixel (90, 63). Giving those two pixels their own values, 40 and 60 against a fill of 50, shows
// which sample was used.
TEST_F(Cockpit, SoftwareToHardwareColoursTheTemplateWithTwoSamples) {
    PaintTemplateSource();
    Bytes software = Image(kSoftware);
    FillImage(software.data(), 256, 64, 0, 50, kDepth8);
    // Row 1 from the top is stored 62 rows after the bottom row, hence 63 − 1.
    software[PixelOffset(kDepth8) + 256 * (63 - 1) + 1] = 40;  // (1, 1) from the top
    software[PixelOffset(kDepth8) + 256 * 0 + 90] = 60;        // (90, 63)
    cs->teams[0].cockpitSource[kSoftware] = S::BitmapFile;
    Bytes hardware = Image(kHardware);
    ASSERT_TRUE(GenerateItemForm(*cs, kCockpitItem, BlockOf(hardware), software.data(), kSoftware, 0));
    EXPECT_EQ(cs->teams[0].cockpitSource[kHardware], S::Generated);
    EXPECT_EQ(std::string(cs->teams[0].cockpitPath[kHardware]), temp + "\\Cpit001.tmp");
    Bytes templ(ImageSize(256, 192, kDepth8));
    ASSERT_TRUE(LoadCockpitTemplate(templ.data()));
    EXPECT_EQ(Pixel24(hardware.data(), 256, 256, 1, 1), PaletteRgb(40));
    EXPECT_EQ(Pixel24(hardware.data(), 256, 256, 5, 5), PaletteRgb(50));
    for (int y = 64; y < 256; y += 3)
        for (int x = 0; x < 256; x += 5) {
            // Hardware row y matches template row y − 64, since the template has no rows for the
            // part the software image supplies.
            const int t = Pixel8(templ.data(), 256, 192, x, y - 64);
            ASSERT_EQ(Pixel24(hardware.data(), 256, 256, x, y), PaletteRgb(t == 254 ? 40 : 60)) << x << "," << y;
        }
}

// First generates the software form, then spoils the lower rows and converts again. Equal results
// show that only rows 0 to 63 count.
TEST_F(Cockpit, HardwareToSoftwareKeepsOnlyTheTopRows) {
    Bytes hardware = GamePage(3, kHardware);
    cs->teams[3].cockpitSource[kHardware] = S::GameFile;
    Bytes software = Image(kSoftware);
    ASSERT_TRUE(GenerateItemForm(*cs, kCockpitItem, BlockOf(software), hardware.data(), kHardware, 3));
    // Rows 64-255 are discarded: changing them changes nothing.
    std::memset(hardware.data() + PixelOffset(kDepth24), 0x7F, ImageStride(256, kDepth24) * 192);
    Bytes again = Image(kSoftware);
    // Calls the conversion directly, without the car set, so the second result depends on the
    // pixels alone.
    ASSERT_TRUE(ConvertCockpit(hardware.data(), kHardware, again.data()));
    EXPECT_EQ(again, software);
    Bytes reduced(ImageSize(256, 256, kDepth8));
    // The page is read from the game again because the copy in hardware has just been overwritten.
    ASSERT_TRUE(ReduceToGamePalette(GamePage(3, kHardware).data(), reduced.data(), 256, 256, true));
    for (int y : {0, 31, 63})
        for (int x : {0, 128, 255})
            EXPECT_EQ(Pixel8(software.data(), 256, 64, x, y), Pixel8(reduced.data(), 256, 256, x, y));
}

// The template file is a cache of something derived from the game. Losing it alone is harmless, as
// the next generation rebuilds it, but when the game is gone too the generation fails.
TEST_F(Cockpit, WithoutTheTemplateAndTheGameGenerationFails) {
    Bytes software = GamePage(2, kSoftware), hardware = Image(kHardware);
    cs->teams[2].cockpitSource[kSoftware] = S::GameFile;
    ASSERT_EQ(GenerateOtherForm(*cs, kCockpitItem, BlockOf(software), BlockOf(hardware), 2, kSoftware), kNoMessage);
    // Deleting the template makes the next generation build it again.
    ASSERT_TRUE(DeleteFile(ProgramFilePath(str::HCockpitDat)));
    ASSERT_EQ(GenerateOtherForm(*cs, kCockpitItem, BlockOf(software), BlockOf(hardware), 2, kSoftware), kNoMessage);
    EXPECT_TRUE(FileExists(ProgramFilePath(str::HCockpitDat)));
    ASSERT_TRUE(DeleteFile(ProgramFilePath(str::HCockpitDat)));
    // An empty GameInstall stands for no recognised game, so the template can no longer be
    // rebuilt. TearDown makes the same assignment after each test.
    CurrentGame() = GameInstall();
    cs->teams[2].cockpitSource[kSoftware] = S::BitmapFile;
    // The earlier generations succeeded, so the target state is reset to make the last check
    // meaningful: a failed generation must leave it at None.
    cs->teams[2].cockpitSource[kHardware] = S::None;
    EXPECT_EQ(GenerateOtherForm(*cs, kCockpitItem, BlockOf(software), BlockOf(hardware), 2, kSoftware),
              MessageId(str::FailedToGenerateBitmap));
    EXPECT_EQ(cs->teams[2].cockpitSource[kHardware], S::None);
}

TEST_F(Cockpit, EachFormTakesOnlyBitmapsAndJamsOfItsOwnSize) {
    Bytes hardware = GamePage(5, kHardware), slot = Image(kSoftware);
    const std::string bmp = scratch.File("hw.bmp");
    ASSERT_TRUE(SaveBitmapFile(bmp, hardware.data(), 256, 256).ok());
    // A 256 × 256 bitmap does not fit the software form, and the refusal leaves the slot's state
    // at None.
    EXPECT_EQ(LoadItemFile(*cs, kCockpitItem, BlockOf(slot), {}, 5, kSoftware, bmp), MessageId(str::CouldntLoadBitmap));
    EXPECT_EQ(cs->teams[5].cockpitSource[kSoftware], S::None);
    Bytes hwSlot = Image(kHardware);
    ASSERT_EQ(LoadItemFile(*cs, kCockpitItem, BlockOf(hwSlot), {}, 5, kHardware, bmp), kNoMessage);
    EXPECT_EQ(std::string(cs->teams[5].cockpitPath[kHardware]), bmp);
    // A software cockpit JAM: 64 rows for the software form only.
    const std::string jam = NativePath(JamPath(game, 35 + 9, false));
    // The same JAM is offered to both forms. With 64 rows it is refused as a hardware cockpit and
    // accepted as a software one.
    EXPECT_EQ(LoadItemFile(*cs, kCockpitItem, BlockOf(hwSlot), {}, 5, kHardware, jam), MessageId(str::FailedToImportJam));
    ASSERT_EQ(LoadItemFile(*cs, kCockpitItem, BlockOf(slot), {}, 5, kSoftware, jam), kNoMessage);
    // After a JAM load the recorded path is a file in the temporary folder and not the JAM,
    // whereas a bitmap load records the bitmap's own path.
    EXPECT_EQ(std::string(cs->teams[5].cockpitPath[kSoftware]), temp + "\\Cpit160.tmp");
    // The slot belongs to team 5 but the JAM came from team 9, so it must show team 9's page.
    EXPECT_EQ(slot, GamePage(9, kSoftware));
}

// Loads the same item twice, with the game's file present and then deleted. The second call still
// returns true: the fallback has settled the item at None and reported one message.
TEST_F(Cockpit, LoadsByStateWithFallback) {
    cs->teams[6].cockpitSource[kHardware] = S::GameFile;
    Bytes image = Image(kHardware);
    ASSERT_TRUE(LoadWithFallback(*cs, kCockpitItem, BlockOf(image), {}, 6, kHardware, true, nullptr));
    EXPECT_EQ(image, GamePage(6, kHardware));
    DeleteFile(NativePath(JamPath(game, 35 + 6, true)));
    PageMessages messages;
    EXPECT_TRUE(LoadWithFallback(*cs, kCockpitItem, BlockOf(image), {}, 6, kHardware, true, &messages));
    EXPECT_EQ(cs->teams[6].cockpitSource[kHardware], S::None);
    ASSERT_EQ(messages.count, 1);
    EXPECT_EQ(messages.ids[0], MessageId(str::FailedToImportJam));
}

}  // namespace
}  // namespace vk
