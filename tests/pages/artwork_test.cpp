// The artwork page's rules: the display changes (driver tiles at row 499,
// transparent pixels from the button face), the logo and driver view
// layout, the animation counters, the load's fallback, and the buttons.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "carset/carset.h"
#include "demo/demo_game.h"
#include "game/game_folder.h"
#include "imaging/image.h"
#include "imaging/menu_art.h"
#include "pages/artwork.h"
#include "imaging/artwork_bitmap.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "support/demo_game_test.h"
#include "support/test_files.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Composite pixel (x, y from the top), blue first.
std::uint8_t* At(Bytes& c, int x, int y) { return c.data() + 40 + 2844 * (649 - y) + 3 * x; }
// Rows are stored bottom up after a 40-byte header, and each row takes 2844 bytes, which is 948
// pixels of 3 bytes. Pixel (10, 569) therefore starts at 40 + 2844 × 80 + 30 = 227590. Nothing
// checks the range, so x must stay within 0 to 947 and y within 0 to 649.
void Put(Bytes& c, int x, int y, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
    std::uint8_t* p = At(c, x, y);
    p[0] = b;
    p[1] = g;
    p[2] = r;
}
// Takes the expected colour in the same blue, green, red order as Put. It reports only true or
// false, so callers in loops stream the row to show which case failed.
bool Is(Bytes& c, int x, int y, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
    std::uint8_t* p = At(c, x, y);
    return p[0] == b && p[1] == g && p[2] == r;
}

// The header has to be written because the vector starts as zeros, and several tests compare whole
// buffers, header bytes included.
Bytes Composite() {
    Bytes c(kCompositeSize);
    InitImageHeader(c.data(), kCompositeWidth, kCompositeHeight, kDepth24);
    return c;
}

// A driver tile is built from two layers: the bottom-right 42 × 42 corner of a driver picture,
// covered by a small picture wherever that one is not the transparent colour. The test makes the
// layers different colours, so each checked pixel shows which layer it came from.
TEST(ArtworkDisplay, DriverTilesTakeTheSmallPictureWhereItIsNotTransparent) {
    Bytes c = Composite();
    // Picture 2 (team image 36 at 685, 370): its bottom-right corner 86..127 is grey 50.
    for (int y = 86; y < 128; ++y)
        for (int x = 86; x < 128; ++x) Put(c, 685 + x, 370 + y, 50, 50, 50);
    // Small picture 3 × (2 div 2) + 1 = 4 (team image 42 at 320, 570): transparent but for its (5, 7).
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 42; ++x) Put(c, 320 + x, 570 + y, 248, 0, 248);
    // This is the one opaque pixel of the small picture, so it is the only place where the tile
    // may differ from the grey corner.
    Put(c, 320 + 5, 570 + 7, 1, 2, 3);
    BuildDriverTiles(c.data());
    // The expected left edge is 427 + 258 + 43 = 728, so the opaque pixel should appear at (733,
    // 506) of the composite.
    ArtRect tile = DriverTileRect(2, 1);
    EXPECT_EQ(tile.x, 427 + 258 + 43);
    EXPECT_EQ(tile.y, 499);
    EXPECT_TRUE(Is(c, tile.x + 5, tile.y + 7, 1, 2, 3));
    EXPECT_TRUE(Is(c, tile.x, tile.y, 50, 50, 50));
    // Tile pixel (41, 41) corresponds to pixel (127, 127) of the driver picture, the last one of
    // the corner.
    EXPECT_TRUE(Is(c, tile.x + 41, tile.y + 41, 50, 50, 50));
}

// The shade depends on the row, with the change between rows 569 and 570. For a face of 212, 208,
// 200 the upper rows give 210, 206, 198, and the lower rows give 212 / 4 − 1 = 52, 51 and 49.
// Inputs are listed red first but expected values blue first. The last two cases check the clamp:
// 0 / 4 − 1 and 1 − 2 both become 0.
TEST(ArtworkDisplay, TransparentPixelsTakeTheButtonFaceShadeOfTheirRows) {
    struct Case {
        int y, r, g, b;
        std::uint8_t eb, eg, er;
    } cases[] = {
        {569, 212, 208, 200, 198, 206, 210},  // upper rows: the face − 2
        {570, 212, 208, 200, 49, 51, 52},     // lower rows: the face ÷ 4 − 1
        {649, 0, 3, 255, 62, 0, 0},           // never below 0
        {0, 1, 0, 2, 0, 0, 0},
    };
    for (const Case& k : cases) {
        Bytes c = Composite();
        Put(c, 10, k.y, 248, 0, 248);
        // Differs from the transparent colour by one step of green, which shows that the match is
        // exact and has no tolerance.
        Put(c, 11, k.y, 248, 1, 248);  // not transparent
        ReplaceTransparent(c.data(), k.r, k.g, k.b);
        EXPECT_TRUE(Is(c, 10, k.y, k.eb, k.eg, k.er)) << k.y;
        EXPECT_TRUE(Is(c, 11, k.y, 248, 1, 248)) << k.y;
    }
}

// The frames differ in size, so each is placed by subtracting half its size from the centre (60,
// 60). Frame 0 lands at (46, 1), while frame 15 is 120 wide and fills the square across.
TEST(ArtworkDisplay, LogoFramesAreCentredInTheirSquare) {
    ArtRect f = LogoFrameSource(15);
    EXPECT_EQ(f.width, 120);
    EXPECT_EQ(f.height, 117);
    int x, y;
    LogoFramePlace(0, x, y);
    EXPECT_EQ(x, 60 - 14);
    EXPECT_EQ(y, 60 - 59);
    int tx, ty;
    // The frame number is also used as the team image number here, so both lookups must give the
    // same x for 29. The frame after 29 is 0, which closes the loop.
    TeamImagePlace(29, tx, ty);
    EXPECT_EQ(LogoFrameSource(29).x, tx);
    EXPECT_EQ(NextLogoFrame(29), 0);
}

// Each driver has two pictures and three small pictures, and four frames select among them. Frames
// 1 and 3 of driver 0 share small picture 39 but lie on pictures 34 and 35, so the ready-made tile
// has to be chosen by both numbers.
TEST(ArtworkDisplay, DriverViewsUseTheirPicturesForEachFrame) {
    struct Case {
        int driver, frame, picture, small;
    } cases[] = {
        {0, 0, 34, 38}, {0, 1, 34, 39}, {0, 2, 35, 40}, {0, 3, 35, 39}, {1, 0, 36, 41}, {1, 3, 37, 42},
    };
    for (const Case& c : cases) {
        DriverViewLayout v = DriverView(c.driver, c.frame);
        int x, y;
        TeamImagePlace(c.picture, x, y);
        EXPECT_EQ(v.picture.source.x, x);
        EXPECT_EQ(v.picture.source.width, 128);
        TeamImagePlace(c.small, x, y);
        EXPECT_EQ(v.small.source.x, x) << c.driver << c.frame;
        // 86 is 128 − 42, which puts the small picture in the bottom-right corner of the driver
        // picture, the same corner the tiles are built from.
        EXPECT_EQ(v.small.destinationX, 86);
        // Turns the team image number into a position from 0 to 2 within the driver's own small
        // pictures. For driver 1 at frame 3 this is 42 − 38 − 3 = 1, and the picture index is 37 −
        // 34 = 3.
        int s = c.small - 38 - 3 * c.driver;
        EXPECT_EQ(v.tile.source.x, DriverTileRect(c.picture - 34, s).x) << c.driver << c.frame;
    }
}

// The counter rests at 2 or 8. A move from 8 shows frames 0, 1, 2, and a move from 2 shows 2, 3,
// 0, so each move starts on the frame where the other one ended.
TEST(ArtworkAnimation, AMoveFromRestShowsThreeFramesAndStops) {
    struct Case {
        int start;
        std::vector<int> frames;  // shown after the click and after each tick
    } cases[] = {{8, {0, 1, 2}}, {2, {2, 3, 0}}};
    for (const Case& c : cases) {
        int counter = c.start;
        ASSERT_TRUE(StartDriverMove(counter));
        std::vector<int> shown = {DriverFrame(counter)};
        while (TickDriverMove(counter)) shown.push_back(DriverFrame(counter));
        // The tick that returns false has still moved the counter on, so its frame is collected
        // after the loop. Without this line only two of the three frames would be listed.
        shown.push_back(DriverFrame(counter));
        EXPECT_EQ(shown, c.frames) << c.start;
        EXPECT_TRUE(counter == 2 || counter == 8);
    }
    // A click while a move runs starts nothing.
    for (int running : {0, 1, 6, 7}) {
        // Works on a copy so that the refused click can be shown to leave the counter exactly as
        // it was.
        int counter = running;
        EXPECT_FALSE(StartDriverMove(counter));
        EXPECT_EQ(counter, running);
    }
}

// Three situations are checked: no image, an image taken from the game, and an image with no
// executable. An image that came from the game offers neither import nor export, since both would
// only copy what is already there, but it can still be saved to a file.
TEST(ArtworkControls, GameExecutableAndStateDecideTheButtons) {
    ArtworkControls none = ArtworkControlsFor(ImageSource::None, 1, false);
    EXPECT_TRUE(none.page.noImageLabel);
    EXPECT_FALSE(none.page.exportButton || none.page.saveAsButton || none.page.removeButton || none.driverButtons);
    EXPECT_TRUE(none.page.importButton);
    ArtworkControls game = ArtworkControlsFor(ImageSource::GameFile, 1, true);
    EXPECT_FALSE(game.page.importButton || game.page.exportButton);
    EXPECT_TRUE(game.screenLabels && game.page.saveAsButton);
    EXPECT_FALSE(game.page.generateSoftware || game.page.generateHardware);
    ArtworkControls noExe = ArtworkControlsFor(ImageSource::BitmapFile, kExeMissing, false);
    EXPECT_FALSE(noExe.page.importButton || noExe.page.exportButton);
    EXPECT_TRUE(noExe.page.unableLabel);
    EXPECT_FALSE(noExe.screenLabels);
}

// Adds the two work buffers that the import, export and read-back calls share. GoogleTest builds a
// new fixture object for each test, so no test sees another's leftovers.
class Artwork : public test::DemoGameTest {
protected:
    Bytes bytes_ = Bytes(kArtBufferSize);
    std::vector<std::uint16_t> pixels_ = std::vector<std::uint16_t>(kArtMaxPixels);
};

// Import fills both composites from the game, and only the display one is then altered. Reading
// team 6 back and comparing it with the clean composite proves that no display change reached the
// game.
TEST_F(Artwork, ExportWritesTheCleanCompositeNotTheDisplayOne) {
    Bytes clean = Composite(), display = Composite();
    ASSERT_EQ(ImportArtwork(*carSet_, 4, clean.data(), display.data(), bytes_.data(), pixels_.data()), kNoMessage);
    EXPECT_EQ(carSet_->teams[4].artworkSource, ImageSource::GameFile);
    ApplyDisplayChanges(display.data(), 212, 208, 200);
    // Guards the test itself: if the display changes did nothing, the final comparison could not
    // tell the two composites apart.
    ASSERT_NE(display, clean);
    // Into another team's place, so that a change is visible.
    ASSERT_EQ(ExportArtwork(clean.data(), bytes_.data(), pixels_.data(), 6), kNoMessage);
    Bytes back = Composite();
    ASSERT_TRUE(ReadTeamArt(GameFolder(), back.data(), bytes_.data(), pixels_.data(), 6));
    EXPECT_EQ(back, clean);
}

TEST_F(Artwork, AnArtworkBitmapOfAnotherSizeOrDepthIsRefused) {
    Bytes clean = Composite(), display = Composite();
    Put(clean, 3, 3, 9, 9, 9);
    display = clean;
    for (auto size : {std::pair<int, int>{1024, 651}, std::pair<int, int>{1024, 650}}) {
        // The two cases isolate one fault each: 1024 × 651 has the right depth but one row too
        // many, and 1024 × 650 has the right size but only 8 bits per pixel.
        bool eightBit = size.second == 650;
        Bytes bmp(ImageSize(size.first, size.second, eightBit ? kDepth8 : kDepth24));
        InitImageHeader(bmp.data(), size.first, size.second, eightBit ? kDepth8 : kDepth24);
        ASSERT_TRUE(SaveBitmapFile(temp_.File("a.bmp"), bmp.data(), size.first, size.second).ok());
        EXPECT_EQ(LoadArtworkFile(*carSet_, 0, temp_.File("a.bmp"), clean.data(), display.data()),
                  MessageId(str::CouldntLoadBitmap));
        EXPECT_EQ(display, clean);  // the last good artwork stays
        EXPECT_EQ(carSet_->teams[0].artworkSource, ImageSource::None);
    }
}

TEST_F(Artwork, ALoadedBitmapKeepsTheLeft948ColumnsAndSavingPadsWithZeros) {
    // The file is 1024 pixels wide, so a row is 3072 bytes, of which the composite holds the first
    // 2844. Filling everything with 0xAB makes lost or kept bytes easy to see.
    Bytes clean = Composite(), display = Composite(), file(54 + 3072 * 650, 0xAB);
    Bytes header(ImageSize(1024, 650, kDepth24));
    InitImageHeader(header.data(), 1024, 650, kDepth24);
    ASSERT_TRUE(SaveBitmapFile(temp_.File("h.bmp"), header.data(), 1024, 650).ok());
    Bytes written = test::ReadAll(temp_.File("h.bmp"));
    // Borrows the first 54 bytes of a bitmap written by SaveBitmapFile, so the header is valid
    // while the pixel bytes stay 0xAB.
    std::memcpy(file.data(), written.data(), 54);
    test::WriteAll(temp_.File("in.bmp"), file);
    ASSERT_EQ(LoadArtworkFile(*carSet_, 2, temp_.File("in.bmp"), clean.data(), display.data()), kNoMessage);
    EXPECT_EQ(carSet_->teams[2].artworkSource, ImageSource::BitmapFile);
    EXPECT_EQ(std::string(carSet_->teams[2].artworkPath), temp_.File("in.bmp"));
    ASSERT_EQ(SaveArtworkFile(clean.data(), temp_.File("out.bmp")), kNoMessage);
    Bytes out = test::ReadAll(temp_.File("out.bmp"));
    ASSERT_EQ(out.size(), file.size());
    // Checks the first and last stored rows. Bytes 2844 to 3071 are the 76 columns the composite
    // does not hold, and they come back as 0 instead of 0xAB.
    for (int r : {0, 649}) {
        const std::uint8_t* row = out.data() + 54 + 3072 * r;
        EXPECT_EQ(row[0], 0xAB);
        EXPECT_EQ(row[2843], 0xAB);
        for (int i = 2844; i < 3072; ++i) ASSERT_EQ(row[i], 0) << i;
    }
}

// The fourth argument decides what a failure does. With false the load returns false and the item
// keeps its state, and with true it returns true, resets the item to None and leaves one message
// for each failed try.
TEST_F(Artwork, AFailedLoadFallsBackAndReportsEachTry) {
    Bytes composite = Composite();
    carSet_->teams[1].artworkSource = ImageSource::BitmapFile;
    CopyField(carSet_->teams[1].artworkPath, temp_.File("gone.bmp").c_str());
    PageMessages quiet;
    EXPECT_FALSE(LoadArtwork(*carSet_, composite.data(), 1, false, &quiet));
    EXPECT_EQ(carSet_->teams[1].artworkSource, ImageSource::BitmapFile);

    carSet_->fileVersion = 110;
    // Both places the artwork could come from are missing: the car set names a file that does not
    // exist, and the menu art file is deleted. The messages arrive in that order of trying, game
    // first and car set second.
    CopyField(carSet_->fileName, temp_.File("gone.rv3").c_str());
    carSet_->teams[1].artworkSource = ImageSource::GameFile;
    DeleteFile(MenuArtPath(GameFolder()));
    PageMessages messages;
    EXPECT_TRUE(LoadArtwork(*carSet_, composite.data(), 1, true, &messages));
    EXPECT_EQ(carSet_->teams[1].artworkSource, ImageSource::None);
    ASSERT_EQ(messages.count, 2);
    EXPECT_EQ(messages.ids[0], MessageId(str::FailedToImportArt));
    EXPECT_EQ(messages.ids[1], MessageId(str::FailedToReadCarSet));
}

TEST_F(Artwork, DriverBoxesShowTheCarNumberAndName) {
    carSet_->teams[5].carNumber[1] = 7;
    CopyField(carSet_->teams[5].driver[1].name, "Ida Moss");
    // The number is padded to two digits by the %.2d of the format passed in. Team index 11 gives
    // an empty text and not a formatted blank entry.
    EXPECT_EQ(ArtworkDriverLabel("[%.2d] %s", *carSet_, 5, 1), "[07] Ida Moss");
    EXPECT_EQ(ArtworkDriverLabel("[%.2d] %s", *carSet_, 11, 0), "");
}

TEST_F(Artwork, RemoveClearsTheItemAndBothComposites) {
    carSet_->teams[9].artworkSource = ImageSource::BitmapFile;
    CopyField(carSet_->teams[9].artworkPath, "x.bmp");
    Bytes clean = Composite(), display = Composite();
    // Puts a different mark in each composite, so clearing only one of them would fail.
    Put(clean, 10, 10, 1, 2, 3);
    Put(display, 500, 600, 4, 5, 6);
    RemoveArtwork(*carSet_, 9, clean.data(), display.data());
    EXPECT_EQ(carSet_->teams[9].artworkSource, ImageSource::None);
    EXPECT_EQ(carSet_->teams[9].artworkPath[0], 0);
    EXPECT_EQ(carSet_->changed, 1);
    // The comparison is with a buffer of zeros throughout, so the header written by Composite() is
    // cleared along with the pixels.
    EXPECT_EQ(clean, Bytes(kCompositeSize, 0));
    EXPECT_EQ(display, Bytes(kCompositeSize, 0));
}

}  // namespace
}  // namespace vk
