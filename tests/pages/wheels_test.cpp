// The wheels and tyres page's rules on the demo installation: the half
// rules of Import and Load, the game forms of the internal wheels and the
// treads with their strip files, the loads' fallback and the starting type.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "carset/carset.h"
#include "demo/demo_game.h"
#include "game/game_folder.h"
#include "imaging/image.h"
#include "imaging/jam.h"
#include "pages/wheels.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "support/demo_game_test.h"
#include "support/test_files.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The tests work on the demo installation that the base fixture provides: game_ is the copied
// game, carSet_ the car set under edit and temp_ a folder for files the tests write. The two
// helpers give each wheel item a buffer and its first pixel.
class Wheels : public test::DemoGameTest {
protected:
    // The vector's bytes start at zero, so a fresh Image has neither a header nor a palette and
    // reads as an empty item. Tests that need a header before calling the code under test set it
    // with InitImageHeader or FillImage.
    static Bytes Image(WheelItem item) { return Bytes(WheelForm(item).size); }
    // The distance from the buffer's start to the pixels depends on the colour depth, so it is
    // taken from the item's form. Wheel is an 8-bit item, while InternalWheel and Tread are
    // 24-bit.
    const uint8_t* Pixels(const Bytes& image, WheelItem item) const {
        return image.data() + PixelOffset(WheelForm(item).depth);
    }
};

// The top half is the second half of the rows in memory (rows are bottom-up).
std::size_t HalfOffset(WheelItem item, int half) {
    WheelItemForm f = WheelForm(item);
    // For the Wheel, 256 by 512 pixels at 8 bits, half 1 starts 256 × 256 = 65,536 bytes into the
    // pixels and half 2 at 0.
    return half == kHalf1 ? static_cast<std::size_t>(ImageStride(f.width, f.depth)) * (f.height / 2) : 0;
}
// Both halves have the same number of bytes, so this is also where half 1 begins. Several tests
// rely on that and address half 2 as p[i] and half 1 as p[n + i].
std::size_t HalfBytes(WheelItem item) {
    WheelItemForm f = WheelForm(item);
    return static_cast<std::size_t>(ImageStride(f.width, f.depth)) * (f.height / 2);
}

// The buffer is empty at the start, so the import has to supply the half that was not asked for.
// The result mixes game pixels with fill, and the car set therefore records it as a bitmap under
// the temporary name for tyre type 0, item 0.
TEST_F(Wheels, ImportingHalfOneOfAnEmptyItemFillsHalfTwoWithIndex254AndKeepsATemporaryBitmap) {
    Bytes current = Image(WheelItem::Wheel), scratch = current, whole = current;
    ASSERT_EQ(ImportWheelHalves(*carSet_, WheelItem::Wheel, 0, kHalf1, current.data(), scratch.data()), kNoMessage);
    EXPECT_EQ(carSet_->tyres[0].wheelSource[0], ImageSource::BitmapFile);
    EXPECT_EQ(std::string(carSet_->tyres[0].wheelPath[0]), TyresTempPath(0, 0));
    EXPECT_EQ(carSet_->changed, 1);

    // This reads both halves straight from the game as the reference; only its top half is
    // compared, as the imported image has fill in the other.
    ASSERT_TRUE(ReadWheelJams(whole.data(), 0, kBothHalves, false));
    const uint8_t* p = Pixels(current, WheelItem::Wheel);
    const uint8_t* w = Pixels(whole, WheelItem::Wheel);
    std::size_t top = HalfOffset(WheelItem::Wheel, kHalf1), n = HalfBytes(WheelItem::Wheel);
    EXPECT_EQ(0, std::memcmp(p + top, w + top, n));
    // The first n bytes of the pixels are the bottom rows, which is half 2.
    for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(p[i], kWheelFillIndex) << i;

    // The temporary bitmap holds exactly the page's image.
    Bytes again = Image(WheelItem::Wheel);
    // The bitmap is loaded into a fresh buffer, so the comparison below covers the header and
    // palette as well as the pixels.
    ASSERT_TRUE(LoadBitmapFile(TyresTempPath(0, 0), again.data(), kWheelWidth, kWheelHeight, kDepth8).ok());
    EXPECT_EQ(again, current);
}

TEST_F(Wheels, ImportingBothHalvesRecordsTheGameFileAndDisablesImportAndExport) {
    // A bitmap path and source are planted first, so that the checks below show the import
    // replacing the source and emptying the path instead of finding them that way.
    CopyField(carSet_->tyres[1].wheelPath[1], "somewhere.bmp");
    carSet_->tyres[1].wheelSource[1] = ImageSource::BitmapFile;
    Bytes current = Image(WheelItem::InternalWheel), scratch = current;
    ASSERT_EQ(ImportWheelHalves(*carSet_, WheelItem::InternalWheel, 1, kBothHalves, current.data(), scratch.data()), kNoMessage);
    EXPECT_EQ(carSet_->tyres[1].wheelSource[1], ImageSource::GameFile);
    EXPECT_EQ(carSet_->tyres[1].wheelPath[1][0], 0);
    // Once the source is the game file, the image already is what the game holds. Import and
    // export go off and saving to a separate file stays possible.
    PageEnabling b = WheelEnablingFor(ImageSource::GameFile, CurrentGame().exeVersion, true);
    EXPECT_FALSE(b.importButton);
    EXPECT_FALSE(b.exportButton);
    EXPECT_TRUE(b.saveAsButton);
}

// With no image just import is on; a bitmap or car set image turns on import, export and save; a
// game file leaves save alone. kExeMissing switches import and export off even for a bitmap,
// whereas version 0 does not.
TEST_F(Wheels, ButtonStatesFollowTheStateAndTheExecutable) {
    struct Case {
        ImageSource source;
        int exe;
        bool import, exportB, saveAs;
    } cases[] = {
        {ImageSource::None, 1, true, false, false},          {ImageSource::BitmapFile, 1, true, true, true},
        {ImageSource::CarSetFile, 0, true, true, true},      {ImageSource::GameFile, 1, false, false, true},
        {ImageSource::BitmapFile, kExeMissing, false, false, true},
    };
    for (const Case& c : cases) {
        PageEnabling b = WheelEnablingFor(c.source, c.exe, true);
        EXPECT_EQ(b.importButton, c.import) << ImageSourceName(c.source);
        EXPECT_EQ(b.exportButton, c.exportB) << ImageSourceName(c.source);
        EXPECT_EQ(b.saveAsButton, c.saveAs);
        // Removing follows saving in each row: both need an image, and neither needs the
        // executable.
        EXPECT_EQ(b.removeButton, c.saveAs);
        EXPECT_EQ(b.noImageLabel, c.source == ImageSource::None);
        EXPECT_FALSE(b.unableLabel);
        // A picture the screen could not take is said over the view instead.
        EXPECT_EQ(WheelEnablingFor(c.source, c.exe, false).unableLabel, c.source != ImageSource::None);
        // The generate buttons stay off for each source in the table, whatever the executable's
        // state.
        EXPECT_FALSE(b.generateSoftware || b.generateHardware);
    }
}

// The size of the bitmap outranks the selector: a file of the whole image's size replaces both
// halves although half 2 is selected. No mixing takes place, so the car set keeps the path of the
// file itself and not a temporary one.
TEST_F(Wheels, AWholeBitmapLoadedWithTheHalfTwoSelectorReplacesTheWholeImage) {
    Bytes image = Image(WheelItem::Wheel), current = image, scratch = image;
    FillImage(image.data(), kWheelWidth, kWheelHeight, 0, 77, kDepth8);
    std::string path = temp_.File("whole.bmp");
    ASSERT_TRUE(SaveBitmapFile(path, image.data(), kWheelWidth, kWheelHeight).ok());
    ASSERT_EQ(LoadWheelFile(*carSet_, 0, 2, path, current.data(), scratch.data()), kNoMessage);
    EXPECT_EQ(current, image);
    EXPECT_EQ(std::string(carSet_->tyres[0].wheelPath[0]), path);
    EXPECT_EQ(carSet_->tyres[0].wheelSource[0], ImageSource::BitmapFile);
}

// A 256 × 256 bitmap is one half of the 256 × 512 wheel image. Loading it into an empty item fills
// the other half with kWheelFillIndex, and the combined image goes to a temporary bitmap, since
// the loaded file holds just a part of it.
TEST_F(Wheels, AHalfBitmapReplacesTheSelectedHalfOnly) {
    Bytes half(ImageSize(256, 256, kDepth8)), current = Image(WheelItem::Wheel), scratch = current;
    FillImage(half.data(), 256, 256, 0, 9, kDepth8);
    std::string path = temp_.File("half.bmp");
    ASSERT_TRUE(SaveBitmapFile(path, half.data(), 256, 256).ok());
    ASSERT_EQ(LoadWheelFile(*carSet_, 1, 2, path, current.data(), scratch.data()), kNoMessage);
    EXPECT_EQ(std::string(carSet_->tyres[1].wheelPath[0]), TyresTempPath(1, 0));
    const uint8_t* p = Pixels(current, WheelItem::Wheel);
    std::size_t n = HalfBytes(WheelItem::Wheel);
    // Half 2 is the first n bytes because rows run from the bottom up; half 1 follows at p[n].
    for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(p[i], 9) << "half 2";
    for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(p[n + i], kWheelFillIndex) << "half 1";

    // A bitmap of neither size is refused and changes nothing.
    Bytes odd(ImageSize(256, 128, kDepth8));
    // A height of 128 matches neither a half (256) nor the whole image (512). Only the header is
    // needed here, the pixels may stay zero.
    InitImageHeader(odd.data(), 256, 128, kDepth8);
    ASSERT_TRUE(SaveBitmapFile(temp_.File("odd.bmp"), odd.data(), 256, 128).ok());
    // The copy is taken after the successful load, so the comparison shows that a refused file
    // leaves an image already in place untouched, byte for byte.
    Bytes before = current;
    EXPECT_EQ(LoadWheelFile(*carSet_, 1, 1, temp_.File("odd.bmp"), current.data(), scratch.data()),
              MessageId(str::CouldntLoadBitmap));
    EXPECT_EQ(current, before);
}

// The chosen file is the JAM that belongs to half 2 of tyre type 0, yet it is loaded into half 1:
// the selector decides where the pixels land, not the file's number. The temporary name has 2
// where a bitmap load for this tyre type has 0.
TEST_F(Wheels, AJamFileLoadedForHalfOneGoesToTheJamTemporaryName) {
    Bytes current = Image(WheelItem::Wheel), scratch = current, page(ImageSize(256, 256, kDepth8));
    Bytes work(SoftwareJamWorkSize(256, 1) + 4096);
    std::string jam = JamPath(game_.path(), kFirstWheelJam + 1, false);
    ASSERT_EQ(LoadWheelFile(*carSet_, 0, 1, jam, current.data(), scratch.data()), kNoMessage);
    EXPECT_EQ(std::string(carSet_->tyres[0].wheelPath[0]), TyresTempPath(2, 0));
    // The same JAM is decoded separately into a 256 × 256 page, which gives the 65,536 bytes that
    // the top half must equal.
    ASSERT_TRUE(ImportSoftwareJamFile(jam, page.data(), work.data(), work.size(), "", 256, 1, false));
    EXPECT_EQ(0, std::memcmp(Pixels(current, WheelItem::Wheel) + HalfOffset(WheelItem::Wheel, kHalf1),
                             page.data() + PixelOffset(kDepth8), 256 * 256));
}

// The wheel JAMs are numbered from kFirstWheelJam, two to a tyre type, so type 1 has +2 for half 1
// and +3 for half 2.
TEST_F(Wheels, ExportingHalfTwoPatchesOnlyItsOwnJam) {
    Bytes image = Image(WheelItem::Wheel);
    ASSERT_TRUE(ReadWheelJams(image.data(), 1, kBothHalves, false));
    Bytes first = test::ReadAll(NativePath(JamPath(game_.path(), kFirstWheelJam + 2, false)));
    Bytes second = test::ReadAll(NativePath(JamPath(game_.path(), kFirstWheelJam + 3, false)));
    // Both halves are painted with index 61, including the one that is not exported. If the export
    // touched half 1 as well, its JAM would differ from the copy taken above.
    FillImage(image.data(), kWheelWidth, kWheelHeight, 0, 61, kDepth8);
    ASSERT_EQ(ExportWheelHalves(WheelItem::Wheel, 1, kHalf2, image.data()), kNoMessage);
    EXPECT_EQ(test::ReadAll(NativePath(JamPath(game_.path(), kFirstWheelJam + 2, false))), first);
    EXPECT_NE(test::ReadAll(NativePath(JamPath(game_.path(), kFirstWheelJam + 3, false))), second);
    // The header came back to the whole image's, and half 2 reads back as written.
    Bytes again = Image(WheelItem::Wheel);
    // Reading half 2 into an empty buffer still has to give it the header of the whole image, not
    // that of a 256 × 256 half.
    ASSERT_TRUE(ReadWheelJams(again.data(), 1, kHalf2, false));
    EXPECT_EQ(0, std::memcmp(again.data(), image.data(), kImageHeaderSize));
    // (pixels outside the file's image rectangles read as 0)
    std::size_t written = 0;
    for (std::size_t i = 0; i < HalfBytes(WheelItem::Wheel); ++i) {
        uint8_t v = Pixels(again, WheelItem::Wheel)[i];
        ASSERT_TRUE(v == 61 || v == 0) << i;
        // Zero is an accepted value, so a half that read back entirely as zeros would pass the
        // check above. Counting the 61s and asking for more than half of the pixels rules that
        // out.
        written += v == 61;
    }
    EXPECT_GT(written, HalfBytes(WheelItem::Wheel) / 2);
    // A game without the file fails with the patch message.
    DeleteFile(JamPath(game_.path(), kFirstWheelJam + 2, false));
    // The missing JAM is that of half 1, and asking for both halves makes the whole export fail.
    EXPECT_EQ(ExportWheelHalves(WheelItem::Wheel, 1, kBothHalves, image.data()), MessageId(str::FailedToPatchJam));
}

TEST_F(Wheels, GameFormsReadAndPatchBackToTheSameFiles) {
    // Both halves of both right-hand items of both tyre types, written into
    // the game and compared with the files the installation came with.
    for (int tyre = 0; tyre < 2; ++tyre) {
        for (WheelItem item : {WheelItem::InternalWheel, WheelItem::Tread}) {
            Bytes image = Image(item);
            bool tread = item == WheelItem::Tread;
            ASSERT_TRUE(tread ? ReadTreadBitmaps(image.data(), tyre, kBothHalves, false)
                              : ReadInternalWheelBitmaps(image.data(), tyre, kBothHalves, false));
            // The copies are stored in a fixed order: for each half the bitmap and then, for
            // treads, its four strips. The index k below walks through the list in that same
            // order, so both loops must change together.
            std::vector<Bytes> before;
            for (int half = 1; half <= 2; ++half) {
                std::string path = tread ? TreadBitmapPath(game_.path(), tyre, half)
                                         : InternalWheelBitmapPath(game_.path(), tyre, half);
                before.push_back(test::ReadAll(NativePath(path)));
                for (int s = 0; tread && s < 4; ++s)
                    before.push_back(test::ReadAll(NativePath(TreadStripPath(game_.path(), tyre, half, s))));
                // With the bitmap gone, the patch has to create it anew; the comparison cannot
                // succeed on the old file.
                DeleteFile(path);
            }
            ASSERT_TRUE(tread ? PatchTreadImage(GameFolder(), image.data(), tyre, kBothHalves, false)
                              : PatchInternalWheelImage(GameFolder(), image.data(), tyre, kBothHalves, false));
            std::size_t k = 0;
            for (int half = 1; half <= 2; ++half) {
                std::string path = tread ? TreadBitmapPath(game_.path(), tyre, half)
                                         : InternalWheelBitmapPath(game_.path(), tyre, half);
                Bytes after = test::ReadAll(NativePath(path));
                // The sizes must be known equal before std::equal runs, because it reads as many
                // bytes from the old copy as the new file has.
                ASSERT_EQ(after.size(), before[k].size()) << path;
                // The pixels behind the 54-byte headers are the originals, background included.
                EXPECT_TRUE(std::equal(after.begin() + 54, after.end(), before[k].begin() + 54)) << path;
                ++k;
                // The tread condition stands in the loop's test, so internal wheels skip the
                // strips and k moves by one per half; for treads it moves by five.
                for (int s = 0; tread && s < 4; ++s, ++k) {
                    Bytes strip = test::ReadAll(NativePath(TreadStripPath(game_.path(), tyre, half, s)));
                    ASSERT_EQ(strip.size(), static_cast<std::size_t>(kTreadStripBytes));
                    // Palette index 0 may not occur in a strip; the test after this one shows what
                    // is written in its place.
                    for (uint8_t v : strip) ASSERT_NE(v, 0);
                    EXPECT_EQ(strip, before[k]) << "strip " << half << s;
                }
            }
        }
    }
}

TEST_F(Wheels, TreadStripsRunFromTheStripsBottomRowUp) {
    // Rows of half 1 get a colour each; strip s's first 256 bytes are the
    // palette index of its bottom row 50 s + 49 (counted from the top).
    Bytes image = Image(WheelItem::Tread);
    InitImageHeader(image.data(), kTreadWidth, kTreadHeight, kDepth24);
    // At 256 pixels and 3 bytes each a row takes 768 bytes, a multiple of 4, so rows need no
    // padding and the plain product is the stride.
    const int stride = kTreadWidth * 3;
    // Only the top 200 of the 400 rows are painted, which is half 1, the half written below.
    for (int fromTop = 0; fromTop < 200; ++fromTop) {
        // Rows are stored from the bottom up, so the row fromTop = 0 is the last in memory, number
        // 399, and fromTop = 199 is number 200.
        uint8_t* row = image.data() + kImageHeaderSize + static_cast<std::size_t>(stride) * (399 - fromTop);
        for (int x = 0; x < kTreadWidth; ++x) {
            row[3 * x] = static_cast<uint8_t>(fromTop);          // blue
            row[3 * x + 1] = static_cast<uint8_t>(255 - fromTop);  // green
            row[3 * x + 2] = 40;                                   // red
        }
    }
    // The half comes before the tyre type here, the reverse of the order in TreadStripPath and
    // PatchTreadImage.
    ASSERT_TRUE(WriteTreadStrips(GameFolder(), image.data(), kHalf1, 1, false));
    for (int s = 0; s < 4; ++s) {
        Bytes strip = test::ReadAll(NativePath(TreadStripPath(game_.path(), 1, kHalf1, s)));
        // Fifty rows of 256 one-byte indices make 12,800 bytes.
        ASSERT_EQ(strip.size(), 12800u);
        for (int m = 0; m < 50; ++m) {
            // For strip 1, m = 0 gives row 99, its bottom row, and m = 49 gives row 50, its top
            // one.
            int fromTop = 50 * s + 49 - m;
            uint8_t expected = CubeIndex(40, static_cast<uint8_t>(255 - fromTop), static_cast<uint8_t>(fromTop));
            // The strips hold neither index 0 nor 255: a colour that maps to one of them is
            // written as 16 or 39, so the expected value gets the same replacement.
            if (expected == 0) expected = 16;
            if (expected == 255) expected = 39;
            // Each row has a single colour, so its first byte stands for all 256.
            EXPECT_EQ(strip[256 * m], expected) << "strip " << s << " row " << m;
        }
    }
    // Tyre type 1, half 1 is file number 2.
    EXPECT_NE(TreadStripPath("G", 1, kHalf1, 3).find("tread23.bin"), std::string::npos);
}

// In game form a 512-pixel-wide half sits on a 640 × 480 bitmap as two parts of 256 columns, 0 to
// 255 and 257 to 512. Column 256 between them and columns 513 to 639 keep the background colour.
TEST_F(Wheels, TheInternalWheelHalfIsSavedInGameFormWithTheTyresBackground) {
    Bytes image = Image(WheelItem::InternalWheel);
    FillImage(image.data(), kInternalWheelWidth, kInternalWheelHeight, 0x102030, 0, kDepth24);
    std::string path = temp_.File("half.bmp");
    ASSERT_EQ(SaveRightFile(image.data(), 0, 1, path), kNoMessage);
    Bytes file = test::ReadAll(path);
    // The file is a 54-byte header and 640 × 480 × 3 = 921,600 bytes of pixels, with 1,920 bytes
    // to a row.
    ASSERT_EQ(file.size(), 54u + 640 * 480 * 3);
    // The first and last rows are sampled at both edges of each part, where a shift by one column
    // or row would show. Bytes in a pixel run blue, green, red, and the colour value keeps red in
    // its lowest byte.
    for (int r : {0, 479}) {
        const uint8_t* row = file.data() + 54 + static_cast<std::size_t>(r) * 1920;
        for (int x : {0, 255, 257, 512}) {
            EXPECT_EQ(row[3 * x + 2], 0x30) << x;  // red of 0x102030
            EXPECT_EQ(row[3 * x], 0x10) << x;
        }
        for (int x : {256, 513, 639}) {
            EXPECT_EQ(row[3 * x + 2], 159) << x;
            EXPECT_EQ(row[3 * x + 1], 0) << x;
            EXPECT_EQ(row[3 * x], 163) << x;
        }
    }
    // Read back into half 2 of an empty image, it lands there and only there.
    Bytes back = Image(WheelItem::InternalWheel);
    InitImageHeader(back.data(), kInternalWheelWidth, kInternalWheelHeight, kDepth24);
    ASSERT_TRUE(ReadGameFormHalf(path, WheelItem::InternalWheel, back.data(), kHalf2));
    // A 24-bit image has no palette, so its pixels follow the 40-byte header, and half 2 comes
    // first among them. The source was filled with one colour, so its half 2 can serve as
    // reference for the half 1 that was saved.
    EXPECT_EQ(0, std::memcmp(back.data() + 40, image.data() + 40, HalfBytes(WheelItem::InternalWheel)));
    // This is the first byte of half 1, still zero: the read did not run past its own half.
    EXPECT_EQ(back[40 + HalfBytes(WheelItem::InternalWheel)], 0);
}

TEST_F(Wheels, AGameFormBitmapOfAnotherSizeIsRefused) {
    // One row more than the 480 of the game form is enough for refusal.
    Bytes odd(ImageSize(640, 481, kDepth24));
    InitImageHeader(odd.data(), 640, 481, kDepth24);
    ASSERT_TRUE(SaveBitmapFile(temp_.File("odd.bmp"), odd.data(), 640, 481).ok());
    Bytes image = Image(WheelItem::InternalWheel);
    EXPECT_FALSE(ReadGameFormHalf(temp_.File("odd.bmp"), WheelItem::InternalWheel, image.data(), kHalf1));
    Bytes current = image, scratch = image;
    EXPECT_EQ(LoadRightFile(*carSet_, 0, 1, temp_.File("odd.bmp"), current.data(), scratch.data()),
              MessageId(str::CouldntLoadBitmap));
    // A refused load must not mark the item as having an image.
    EXPECT_EQ(carSet_->tyres[0].wheelSource[1], ImageSource::None);
}

// A game-form tread bitmap holds a single half, so the whole-image selector, 3, cannot apply to it
// and the file goes to half 1. The path then names a temporary bitmap of the combined image.
TEST_F(Wheels, AGameFormTreadLoadedWithTheWholeSelectorFillsHalfOneAndKeepsAReadablePath) {
    Bytes current = Image(WheelItem::Tread), scratch = current, whole = current;
    ASSERT_EQ(LoadRightFile(*carSet_, 0, 3, TreadBitmapPath(game_.path(), 0, kHalf1), current.data(), scratch.data()),
              kNoMessage);
    EXPECT_EQ(std::string(carSet_->tyres[0].treadPath), TreadTempPath(0, 1));
    // Loading by the recorded path must reproduce the page's image exactly, fill included. The
    // call also shows that a caller may pass no message list.
    ASSERT_TRUE(LoadTreadImage(*carSet_, whole.data(), whole.size(), 0, false, nullptr));
    EXPECT_EQ(whole, current);
}

TEST_F(Wheels, AFailedGameLoadFallsBackThroughTheCarSetFileToNone) {
    // The loss of half 2's file alone is enough to make the load of the whole game image fail.
    DeleteFile(InternalWheelBitmapPath(game_.path(), 0, kHalf2));
    Bytes image = Image(WheelItem::InternalWheel);
    carSet_->tyres[0].wheelSource[1] = ImageSource::GameFile;

    PageMessages quiet;
    // Without permission to fall back the load returns false and leaves the source alone, so the
    // caller can still see what was asked for.
    EXPECT_FALSE(LoadInternalWheelImage(*carSet_, image.data(), image.size(), 0, false, &quiet));
    EXPECT_EQ(carSet_->tyres[0].wheelSource[1], ImageSource::GameFile);  // no fallback, no change

    // A non-zero file version marks a car set that has been saved, so its file is tried next. That
    // file is missing, which makes the second step fail too.
    carSet_->fileVersion = 110;
    CopyField(carSet_->fileName, temp_.File("missing.rv3").c_str());
    PageMessages messages;
    // Ending at None counts as success when fallback is allowed; the failures on the way are told
    // through the messages, in the order of the attempts.
    EXPECT_TRUE(LoadInternalWheelImage(*carSet_, image.data(), image.size(), 0, true, &messages));
    EXPECT_EQ(carSet_->tyres[0].wheelSource[1], ImageSource::None);
    ASSERT_EQ(messages.count, 2);
    EXPECT_EQ(messages.ids[0], MessageId(str::CouldntLoadBitmap));
    EXPECT_EQ(messages.ids[1], MessageId(str::FailedToReadCarSet));

    // The wheel graphics report the JAM message; a new car set falls to None at once.
    DeleteFile(JamPath(game_.path(), kFirstWheelJam, false));
    // With version 0 there is no car set file to try, so just one message is collected.
    carSet_->fileVersion = 0;
    carSet_->tyres[0].wheelSource[0] = ImageSource::GameFile;
    PageMessages jam;
    Bytes wheel = Image(WheelItem::Wheel);
    EXPECT_TRUE(LoadWheelImage(*carSet_, wheel.data(), wheel.size(), 0, true, &jam));
    EXPECT_EQ(carSet_->tyres[0].wheelSource[0], ImageSource::None);
    ASSERT_EQ(jam.count, 1);
    EXPECT_EQ(jam.ids[0], MessageId(str::FailedToImportJam));
}

// In the first row tyre type 0 has a tread image but no wheel items, and type 1 is chosen: the
// tread does not count. Type 0 wins when both have wheel items, and also when neither has one.
TEST(WheelsRules, TheStartingTyreTypeLooksAtTheWheelItemsOnly) {
    struct Case {
        ImageSource w00, w01, t0, w10, w11;
        int expected;
    } cases[] = {
        {ImageSource::None, ImageSource::None, ImageSource::BitmapFile, ImageSource::GameFile, ImageSource::None, 1},
        {ImageSource::None, ImageSource::None, ImageSource::None, ImageSource::None, ImageSource::CarSetFile, 1},
        {ImageSource::BitmapFile, ImageSource::None, ImageSource::None, ImageSource::GameFile, ImageSource::None, 0},
        {ImageSource::None, ImageSource::None, ImageSource::None, ImageSource::None, ImageSource::None, 0},
    };
    auto carSet = AllocateCarSet();
    for (const Case& c : cases) {
        // One car set serves all rows, so the sources left by the row before are cleared first.
        ResetCarSet(*carSet);
        carSet->tyres[0].wheelSource[0] = c.w00;
        carSet->tyres[0].wheelSource[1] = c.w01;
        carSet->tyres[0].treadSource = c.t0;
        carSet->tyres[1].wheelSource[0] = c.w10;
        carSet->tyres[1].wheelSource[1] = c.w11;
        EXPECT_EQ(StartingTyreType(*carSet), c.expected);
    }
}

TEST(WheelsRules, TheTyreNameIsCutAndStoredOnlyWhenItChanges) {
    auto carSet = AllocateCarSet();
    ResetCarSet(*carSet);
    // After a reset the name of type 0 is already "Tyre 1", so nothing is stored and the car set
    // is not marked as changed.
    EXPECT_FALSE(StoreTyreName(*carSet, 0, "Tyre 1"));
    EXPECT_EQ(carSet->changed, 0);
    EXPECT_TRUE(StoreTyreName(*carSet, 1, "A name far longer than thirty-one characters"));
    // The 44-character name is cut to 31.
    EXPECT_EQ(std::strlen(carSet->tyres[1].tyreName), 31u);
    EXPECT_EQ(carSet->changed, 1);
}

TEST(WheelsRules, MarkersAndZoomHalves) {
    // Half 2 of the wheel starts at row 256 and of the tread at row 200, and their markers begin 4
    // rows lower, at 260 and 204. The internal wheel's marker is inset by 6 instead.
    WheelRect w = WheelMarkerRect(WheelItem::Wheel, 2);
    EXPECT_EQ(w.y, 260);
    EXPECT_EQ(WheelMarkerRect(WheelItem::InternalWheel, 1).y, 6);
    EXPECT_EQ(WheelMarkerRect(WheelItem::Tread, 1).y, 4);
    EXPECT_EQ(WheelMarkerRect(WheelItem::Tread, 2).y, 204);
    // The view is split at half its height: of 100 rows, 0 to 49 show half 1 and 50 onwards half
    // 2.
    EXPECT_EQ(ZoomHalfAt(49, 100), kHalf1);
    EXPECT_EQ(ZoomHalfAt(50, 100), kHalf2);
    EXPECT_EQ(HalvesOfSelector(0), kBothHalves);
    EXPECT_EQ(HalvesOfSelector(4), kHalf1);
    EXPECT_EQ(HalvesOfSelector(5), kHalf2);
}

TEST(WheelsRules, AZoomShowsTheHalfUnderTheCursorAtTheItemsScale) {
    struct Case {
        WheelItem item;
        int row;
        ImageRect source;
        int width, height;
    } cases[] = {
        {WheelItem::Wheel, 10, {0, 0, 256, 256}, 220, 220},
        {WheelItem::Wheel, 150, {0, 256, 256, 256}, 220, 220},
        {WheelItem::Tread, 150, {0, 200, 256, 200}, 220, 171},           // 2.2 × 100 × 200 ÷ 256
        {WheelItem::InternalWheel, 10, {0, 0, 512, 480}, 300, 281},      // 1,440 × 100 ÷ 512
    };
    for (const Case& c : cases) {
        // The view is 100 wide and 200 high, so row 10 lies in half 1 and row 150 in half 2.
        // Heights are cut to whole pixels: the tread's 171.875 becomes 171 and the internal
        // wheel's 281.25 becomes 281.
        ZoomView zoom = WheelZoomAt(c.item, c.row, 100, 200);
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.item) << " row " << c.row);
        EXPECT_EQ(zoom.source.y, c.source.y);
        EXPECT_EQ(zoom.source.w, c.source.w);
        EXPECT_EQ(zoom.source.h, c.source.h);
        EXPECT_EQ(zoom.window.x, c.width);
        EXPECT_EQ(zoom.window.y, c.height);
    }
}

}  // namespace
}  // namespace vk
