// Image sections: directories, raw and coded chunks, Generated markers, the
// progress texts, failures of Save, saving over the open file, and the
// bounded chunk reader.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "carset/carset_file.h"
#include "carset/image_sections.h"
#include "carset/item_sources.h"
#include "carset_bytes.h"
#include "demo/demo_game.h"
#include "game/game_folder.h"
#include "imaging/image.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/progress.h"
#include "velkora_strings.h"
#include "support/test_files.h"

namespace vk {
namespace {

using test::Bytes;
using test::ReadAll;
using test::ScratchFolder;
using test::WriteAll;

std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// An IndexedImage whose pixel byte i is pattern(i).
template <typename Pattern>
std::vector<std::uint8_t> MakeImage(int width, int height, int depth, Pattern pattern) {
    std::vector<std::uint8_t> image(ImageSize(width, height, depth));
    InitImageHeader(image.data(), width, height, depth);
    const std::size_t n = static_cast<std::size_t>(width) * height * (depth == kDepth8 ? 1 : 3);
    for (std::size_t i = 0; i < n; ++i) image[PixelOffset(depth) + i] = pattern(i);
    return image;
}

std::uint8_t Gradient(std::size_t i) { return static_cast<std::uint8_t>((i * 7 + i / 300) & 0xFF); }

class ImageSectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTempFolder(folder.path());
        cs = AllocateCarSet();
        ResetCarSet(*cs);
    }
    void TearDown() override {
        InstallProgressSink(nullptr);
    }
    // Saves an image as a BMP file and makes it the item's BitmapFile.
    void LoadItem(ItemCategory category, int index, int form, const std::vector<std::uint8_t>& image,
                  const std::string& name) {
        ItemImageForm f = ItemForm(category, form);
        const std::string path = folder.File(name);
        ASSERT_TRUE(SaveBitmapFile(path, image.data(), f.width, f.height).ok());
        *ItemSource(*cs, category, index, form) = ImageSource::BitmapFile;
        CopyField(ItemPath(*cs, category, index, form), kPathCapacity, path.c_str());
    }
    std::vector<std::uint8_t> ReadItem(ImageSection section, int index, int form, int version = 110) {
        std::vector<std::uint8_t> image(SectionImageSize(section, form), 0xEE);
        int r = ReadImageChunk(cs->fileName, version, section, index, form, image.data(), image.size());
        EXPECT_EQ(r, kChunkStored);
        return image;
    }
    ScratchFolder folder;
    std::unique_ptr<CarSet> cs;
};

TEST_F(ImageSectionsTest, LiveryDirectoryRawAndCodedChunksAndGeneratedMarker) {
    auto plain = MakeImage(256, 384, kDepth8, [](std::size_t) { return 77; });
    auto alternating = MakeImage(256, 384, kDepth8, [](std::size_t i) { return i % 2 ? 10 : 20; });
    auto colours = MakeImage(256, 384, kDepth24, Gradient);
    LoadItem(ItemCategory::Livery, 0, 0, plain, "plain.bmp");
    LoadItem(ItemCategory::Livery, 2, 0, alternating, "alt.bmp");
    LoadItem(ItemCategory::Livery, 1, 1, colours, "colours.bmp");
    cs->teams[1].liverySource[0] = ImageSource::Generated;  // empty path: made again when needed

    const std::string path = folder.File("LIVERY.RV3");
    ASSERT_EQ(SaveCarSet(*cs, path), kNoMessage);
    const std::vector<std::uint8_t> f = ReadAll(path);

    // Table entry 25: four items not None; the directory is the first section.
    EXPECT_EQ(f[25], 4);
    const std::uint32_t dir = U32At(f, 26);
    EXPECT_EQ(dir, 200u);
    const std::uint8_t states[44] = {1, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(f.begin() + dir, f.begin() + dir + 44),
              std::vector<std::uint8_t>(states, states + 44));
    const std::uint32_t a = U32At(f, dir + 44 + 0);       // team 0, software
    EXPECT_EQ(U32At(f, dir + 44 + 4), 0u);                // team 1 software: Generated, nothing stored
    const std::uint32_t b = U32At(f, dir + 44 + 8);       // team 2, software
    const std::uint32_t c = U32At(f, dir + 44 + 88 + 4);  // team 1, hardware
    EXPECT_EQ(a, dir + 220);

    // One colour: 98,304 pixels as 1,560 runs of 63 and one of 24 (3,122 bytes).
    EXPECT_EQ(f[a], 1);
    EXPECT_EQ(U32At(f, a + 1), 3122u);
    for (int run = 0; run < 1560; ++run) {
        ASSERT_EQ(f[a + 5 + 2 * run], 255);
        ASSERT_EQ(f[a + 6 + 2 * run], 77);
    }
    EXPECT_EQ(f[a + 5 + 3120], 192 + 24);
    EXPECT_EQ(f[a + 5 + 3121], 77);

    // Alternating literals are not smaller than the pixels: stored raw.
    EXPECT_EQ(b, a + 5 + 3122);
    EXPECT_EQ(f[b], 0);
    EXPECT_EQ(U32At(f, b + 1), 256u * 384u);
    EXPECT_TRUE(std::equal(f.begin() + b + 5, f.begin() + b + 5 + 256 * 384, alternating.begin() + 1064));

    // The hardware form follows the software chunks and is coded.
    EXPECT_EQ(c, b + 5 + 256 * 384);
    EXPECT_EQ(f[c], 1);
    EXPECT_LT(U32At(f, c + 1), 256u * 384u * 3u);

    // The team data follows the last chunk; the trailer covers the file.
    EXPECT_EQ(U32At(f, 21), c + 5 + U32At(f, c + 1));
    Bytes rebuilt;
    rebuilt.b.assign(f.begin(), f.end() - 8);
    test::AppendTrailer(rebuilt);
    EXPECT_EQ(rebuilt.b, f);

    // Save commits: stored items become CarSetFile, the Generated one stays.
    EXPECT_EQ(cs->teams[0].liverySource[0], ImageSource::CarSetFile);
    EXPECT_EQ(cs->teams[0].liveryPath[0][0], 0);
    EXPECT_EQ(cs->teams[1].liverySource[0], ImageSource::Generated);

    auto opened = AllocateCarSet();
    ResetCarSet(*opened);
    ASSERT_EQ(OpenCarSet(*opened, path), kNoMessage);
    EXPECT_EQ(opened->teams[1].liverySource[0], ImageSource::Generated);
    EXPECT_EQ(opened->teams[1].liveryPath[0][0], 0);
    EXPECT_EQ(opened->teams[1].liverySource[1], ImageSource::CarSetFile);
    EXPECT_EQ(opened->teams[2].liverySource[0], ImageSource::CarSetFile);
    EXPECT_EQ(opened->teams[3].liverySource[0], ImageSource::None);

    EXPECT_EQ(ReadItem(ImageSection::Liveries, 0, 0), plain);
    EXPECT_EQ(ReadItem(ImageSection::Liveries, 2, 0), alternating);
    // 24-bit pixels come back with 5, 6 and 5 bits of blue, green and red.
    std::vector<std::uint8_t> hw = ReadItem(ImageSection::Liveries, 1, 1);
    std::vector<std::uint8_t> expected = colours;
    for (std::size_t i = 40; i < expected.size(); ++i)
        expected[i] &= ((i - 40) % 3 == 1) ? 0xFC : 0xF8;
    EXPECT_EQ(hw, expected);
    // A Generated marker is probed as such and cannot be read.
    EXPECT_EQ(ReadImageChunk(path, 110, ImageSection::Liveries, 1, 0, nullptr, 0), kChunkGenerated);
    std::vector<std::uint8_t> buffer(SectionImageSize(ImageSection::Liveries, 0));
    EXPECT_EQ(ReadImageChunk(path, 110, ImageSection::Liveries, 1, 0, buffer.data(), buffer.size()), 0);
    // A destination that is too small is refused.
    EXPECT_EQ(ReadImageChunk(path, 110, ImageSection::Liveries, 0, 0, buffer.data(), buffer.size() - 1), 0);
}

TEST_F(ImageSectionsTest, HelmetsWheelsTreadsPitBoxesAndCockpitsRoundTrip) {
    auto helmet = MakeImage(256, 330, kDepth24, Gradient);
    std::memcpy(cs->helmetStore.get() + kHelmetHardwareOffset, helmet.data(), helmet.size());
    cs->helmetPresent[1] = 1;
    auto wheel = MakeImage(256, 512, kDepth8, [](std::size_t i) { return static_cast<std::uint8_t>(i / 1000); });
    LoadItem(ItemCategory::Wheel, 1, 0, wheel, "wheel.bmp");
    auto tread = MakeImage(256, 400, kDepth24, [](std::size_t i) { return static_cast<std::uint8_t>(i % 8 * 32); });
    LoadItem(ItemCategory::Tread, 0, 0, tread, "tread.bmp");
    auto box = MakeImage(256, 176, kDepth8, [](std::size_t i) { return static_cast<std::uint8_t>(i % 5); });
    LoadItem(ItemCategory::PitBox, 0, 0, box, "box.bmp");
    cs->pitBoxes[1].source = ImageSource::Generated;
    auto cockpit = MakeImage(256, 256, kDepth24, [](std::size_t) { return 200; });
    LoadItem(ItemCategory::Cockpit, 10, 1, cockpit, "cockpit.bmp");

    const std::string path = folder.File("MIXED.RV3");
    ASSERT_EQ(SaveCarSet(*cs, path), kNoMessage);
    const std::vector<std::uint8_t> f = ReadAll(path);
    EXPECT_EQ(f[30], 1);  // helmets
    EXPECT_EQ(std::vector<std::uint8_t>(f.begin() + U32At(f, 31), f.begin() + U32At(f, 31) + 4),
              (std::vector<std::uint8_t>{0, 0, 1, 0}));
    EXPECT_EQ(f[55], 1);  // wheels: tyre 1, form 0 is state byte 1
    EXPECT_EQ(f[U32At(f, 56) + 1], 1);
    EXPECT_EQ(f[65], 2);  // pit boxes: both forms not None
    EXPECT_EQ(std::vector<std::uint8_t>(f.begin() + U32At(f, 66), f.begin() + U32At(f, 66) + 4),
              (std::vector<std::uint8_t>{1, 0, 4, 0}));
    EXPECT_EQ(U32At(f, U32At(f, 66) + 4 + 8), 0u);
    EXPECT_EQ(f[70], 1);  // treads
    EXPECT_EQ(f[35], 1);  // cockpits
    EXPECT_EQ(f[25], 0);  // no liveries: count 0 and offset 0
    EXPECT_EQ(U32At(f, 26), 0u);
    // Sections follow each other in the writing order.
    EXPECT_LT(U32At(f, 31), U32At(f, 56));
    EXPECT_LT(U32At(f, 56), U32At(f, 71));
    EXPECT_LT(U32At(f, 71), U32At(f, 36));
    EXPECT_LT(U32At(f, 36), U32At(f, 66));
    EXPECT_LT(U32At(f, 66), U32At(f, 21));

    auto opened = AllocateCarSet();
    ResetCarSet(*opened);
    ASSERT_EQ(OpenCarSet(*opened, path), kNoMessage);
    EXPECT_EQ(opened->helmetPresent[0], 0);
    EXPECT_EQ(opened->helmetPresent[1], 1);
    EXPECT_EQ(opened->tyres[1].wheelSource[0], ImageSource::CarSetFile);
    EXPECT_EQ(opened->tyres[0].wheelSource[0], ImageSource::None);
    EXPECT_EQ(opened->tyres[0].treadSource, ImageSource::CarSetFile);
    EXPECT_EQ(opened->pitBoxes[0].source, ImageSource::CarSetFile);
    EXPECT_EQ(opened->pitBoxes[1].source, ImageSource::Generated);
    EXPECT_EQ(opened->teams[10].cockpitSource[1], ImageSource::CarSetFile);
    // Four pixels kept at 5 bits of blue, 6 of green and 5 of red.
    std::vector<std::uint8_t> coded;
    for (int i = 40; i < 52; ++i) coded.push_back(static_cast<std::uint8_t>(helmet[i] & (i % 3 == 2 ? 0xFC : 0xF8)));
    EXPECT_EQ(std::vector<std::uint8_t>(opened->helmetStore.get() + kHelmetHardwareOffset + 40,
                                        opened->helmetStore.get() + kHelmetHardwareOffset + 52),
              coded);
    EXPECT_EQ(ReadItem(ImageSection::Wheels, 1, 0), wheel);
    EXPECT_EQ(ReadItem(ImageSection::PitBoxes, 0, 0), box);
    EXPECT_EQ(ReadItem(ImageSection::Treads, 0, 0), tread);  // values already 5-bit clean
    EXPECT_EQ(ReadItem(ImageSection::Cockpits, 10, 1), cockpit);
    // Pit boxes and treads do not exist in version-100 files.
    EXPECT_EQ(ReadImageChunk(path, 100, ImageSection::PitBoxes, 0, 0, nullptr, 0), kChunkAbsent);
    EXPECT_EQ(ReadImageChunk(path, 100, ImageSection::Treads, 0, 0, nullptr, 0), kChunkAbsent);
}

bool PatternArtwork(const std::string&, std::uint8_t* composite) {
    InitImageHeader(composite, 948, 650, kDepth24);
    for (std::size_t i = 0; i < 948u * 650u * 3u; ++i) composite[40 + i] = static_cast<std::uint8_t>((i / 3000) * 8);
    return true;
}

TEST_F(ImageSectionsTest, ArtworkIsAlwaysCoded) {
    std::vector<std::uint8_t> composite(ImageSize(948, 650, kDepth24));
    PatternArtwork("", composite.data());
    LoadItem(ItemCategory::Artwork, 6, 0, composite, "pattern.bmp");
    const std::string path = folder.File("ART.RV3");
    ASSERT_EQ(SaveCarSet(*cs, path), kNoMessage);
    const std::vector<std::uint8_t> f = ReadAll(path);
    EXPECT_EQ(f[50], 1);
    const std::uint32_t dir = U32At(f, 51);
    EXPECT_EQ(f[dir + 6], 1);
    const std::uint32_t chunk = U32At(f, dir + 22 + 4 * 6);
    EXPECT_EQ(f[chunk], 1);
    EXPECT_EQ(cs->teams[6].artworkSource, ImageSource::CarSetFile);
    EXPECT_EQ(cs->teams[6].artworkPath[0], 0);
    std::vector<std::uint8_t> expected(ImageSize(948, 650, kDepth24));
    PatternArtwork("", expected.data());
    EXPECT_EQ(ReadItem(ImageSection::Artwork, 6, 0), expected);
}

struct ProgressRecorder : ProgressSink {
    std::vector<std::string> lines;
    int opened = 0;
    bool Open(int total) override {
        lines.push_back("open " + std::to_string(total));
        ++opened;
        return true;
    }
    void SetFile(const std::string& name) override { lines.push_back("file " + name); }
    void SetAction(const std::string& text) override { lines.push_back(text); }
    void SetItem(int current, int total) override {
        lines.push_back(std::to_string(current) + "/" + std::to_string(total));
    }
    void Step(int) override {}
    void Close() override { lines.push_back("close"); }
};

TEST_F(ImageSectionsTest, ProgressNamesEachSectionForm) {
    auto plain = MakeImage(256, 384, kDepth8, [](std::size_t) { return 5; });
    LoadItem(ItemCategory::Livery, 3, 0, plain, "a.bmp");
    LoadItem(ItemCategory::Livery, 7, 0, plain, "b.bmp");
    auto box = MakeImage(256, 176, kDepth24, [](std::size_t) { return 9; });
    LoadItem(ItemCategory::PitBox, 0, 1, box, "box.bmp");
    ProgressRecorder recorder;
    InstallProgressSink(&recorder);
    ASSERT_EQ(SaveCarSet(*cs, folder.File("prog.rv3")), kNoMessage);
    const std::vector<std::string> expected = {
        "open 3", "file PROG.RV3",
        "Compressing software car textures.", "1/2", "2/2",
        "Compressing hardware car textures.",
        // Pit boxes show both forms, the absent one included.
        "Compressing software pit box graphics.", "1/1",
        "Compressing hardware pit box graphics.", "1/1",
        "close"};
    EXPECT_EQ(recorder.lines, expected);
}

TEST_F(ImageSectionsTest, VanishedBitmapFailsSaveAndKeepsTheOldFile) {
    auto plain = MakeImage(256, 384, kDepth8, [](std::size_t) { return 5; });
    LoadItem(ItemCategory::Livery, 0, 0, plain, "first.bmp");
    const std::string path = folder.File("KEEP.RV3");
    ASSERT_EQ(SaveCarSet(*cs, path), kNoMessage);
    const std::vector<std::uint8_t> before = ReadAll(path);

    LoadItem(ItemCategory::Livery, 4, 1, MakeImage(256, 384, kDepth24, Gradient), "gone.bmp");
    MarkChanged(*cs);
    ASSERT_TRUE(DeleteFile(folder.File("gone.bmp")));
    EXPECT_EQ(SaveCarSet(*cs, path), MessageId(1047));
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(cs->changed, 1);
    EXPECT_EQ(cs->teams[4].liverySource[1], ImageSource::BitmapFile);
    EXPECT_STREQ(cs->teams[4].liveryPath[1], folder.File("gone.bmp").c_str());
    // The temporary file is gone too: the folder holds the set and two bitmaps.
    EXPECT_EQ(ListFiles(folder.path()).size(), 2u);

    // Saved to a new name, the failed write leaves nothing behind.
    EXPECT_EQ(SaveCarSet(*cs, folder.File("NEW.RV3")), MessageId(1047));
    EXPECT_FALSE(FileExists(folder.File("NEW.RV3")));
}

TEST_F(ImageSectionsTest, SavingOverTheOpenFileCopiesItsImages) {
    auto plain = MakeImage(256, 384, kDepth8, [](std::size_t i) { return static_cast<std::uint8_t>(i / 4096); });
    LoadItem(ItemCategory::Livery, 5, 0, plain, "l.bmp");
    auto crew = MakeImage(172, 508, kDepth24, Gradient);
    LoadItem(ItemCategory::PitCrew, 2, 1, crew, "c.bmp");
    const std::string path = folder.File("SELF.RV3");
    ASSERT_EQ(SaveCarSet(*cs, path), kNoMessage);
    const std::vector<std::uint8_t> first = ReadAll(path);

    auto doc = AllocateCarSet();
    ResetCarSet(*doc);
    ASSERT_EQ(OpenCarSet(*doc, path), kNoMessage);
    CopyField(doc->teams[0].teamName, "Renamed");
    MarkChanged(*doc);
    ASSERT_EQ(SaveCarSet(*doc, path), kNoMessage);
    EXPECT_EQ(doc->teams[5].liverySource[0], ImageSource::CarSetFile);
    EXPECT_EQ(doc->teams[2].pitCrewSource[1], ImageSource::CarSetFile);
    const std::vector<std::uint8_t> second = ReadAll(path);
    // The chunks are copied unchanged: up to the team data only the state
    // bytes differ, which now say CarSetFile (3) instead of BitmapFile (1).
    const std::uint32_t teamData = U32At(first, 21);
    EXPECT_EQ(U32At(second, 21), teamData);
    std::vector<std::uint8_t> expected(first.begin(), first.begin() + teamData);
    ASSERT_EQ(expected[U32At(first, 26) + 5], 1);
    expected[U32At(first, 26) + 5] = 3;
    ASSERT_EQ(expected[U32At(first, 41) + 22 + 2], 1);
    expected[U32At(first, 41) + 22 + 2] = 3;
    EXPECT_TRUE(std::equal(expected.begin() + 25, expected.end(), second.begin() + 25));
    std::vector<std::uint8_t> image(SectionImageSize(ImageSection::Liveries, 0));
    ASSERT_EQ(ReadImageChunk(path, 110, ImageSection::Liveries, 5, 0, image.data(), image.size()), kChunkStored);
    EXPECT_EQ(image, plain);
}

// An item still stored in the open file is written to the new one as its
// chunk stands, even where this program's coder would have chosen other
// packets; the pixels read back are the same.
TEST_F(ImageSectionsTest, StoredChunksAreCopiedAsTheyStandAndReadBackTheSame) {
    // Pairs first (coded as a run of two), then one flat area.
    auto pairs = MakeImage(256, 384, kDepth8, [](std::size_t i) {
        return static_cast<std::uint8_t>(i < 1000 ? 10 + (i / 2) % 100 : 77);
    });
    LoadItem(ItemCategory::Livery, 3, 0, pairs, "p.bmp");
    const std::string path = folder.File("FIRST.RV3");
    ASSERT_EQ(SaveCarSet(*cs, path), kNoMessage);
    std::vector<std::uint8_t> file = ReadAll(path);
    const std::uint32_t dir = U32At(file, 26);
    const std::uint32_t chunk = U32At(file, dir + 44 + 4 * 3);
    ASSERT_EQ(file[chunk], 1);                                   // coded
    ASSERT_EQ(file[chunk + 5], 194);                             // a run of two ...
    file[chunk + 5] = file[chunk + 6];                           // ... written as two literals,
    WriteAll(path, file);                                        // as another writer might
    ASSERT_TRUE(WriteCarSetChecksum(path));

    auto doc = AllocateCarSet();
    ResetCarSet(*doc);
    ASSERT_EQ(OpenCarSet(*doc, path), kNoMessage);
    const std::string copy = folder.File("SECOND.RV3");
    ASSERT_EQ(SaveCarSet(*doc, copy), kNoMessage);
    std::vector<std::uint8_t> second = ReadAll(copy);
    const std::uint32_t copied = U32At(second, U32At(second, 26) + 44 + 4 * 3);
    const std::uint32_t length = U32At(file, chunk + 1);
    ASSERT_EQ(U32At(second, copied + 1), length);
    EXPECT_TRUE(std::equal(file.begin() + chunk, file.begin() + chunk + 5 + length, second.begin() + copied));
    std::vector<std::uint8_t> image(SectionImageSize(ImageSection::Liveries, 0));
    ASSERT_EQ(ReadImageChunk(copy, 110, ImageSection::Liveries, 3, 0, image.data(), image.size()), kChunkStored);
    EXPECT_EQ(image, pairs);

    // A chunk that no longer reads back whole is not copied: the save fails,
    // saying that the car set's image data could not be read, and the file
    // it was to replace stays as it was.
    file[chunk + 1] = static_cast<std::uint8_t>(file[chunk + 1] - 20);  // length cut short
    WriteAll(path, file);
    ASSERT_TRUE(WriteCarSetChecksum(path));
    ASSERT_EQ(OpenCarSet(*doc, path), kNoMessage);
    const std::vector<std::uint8_t> before = ReadAll(copy);
    EXPECT_EQ(SaveCarSet(*doc, copy), MessageId(str::CarSetImageDataDamaged));
    EXPECT_EQ(ReadAll(copy), before);
}

// A file with one item per case, built by hand: liveries (whole chunk
// required) and pit crews (a partial chunk counts).
Bytes FileWithChunk(int entry, int stateIndex, int stateBytes, const Bytes& chunk) {
    Bytes file = test::Header(110, 3);
    const std::uint32_t dir = 200;
    test::SetEntry(file, entry, 1, dir);
    Bytes directory;
    directory.Zeros(static_cast<std::size_t>(stateBytes) * 5);
    directory.b[stateIndex] = 1;
    directory.PutU32At(stateBytes + 4 * stateIndex, dir + stateBytes * 5);
    file.Append(directory).Append(chunk);
    return file;
}

TEST(ReadImageChunk, ShortChunksFailExceptWhereAPartialImageCounts) {
    ScratchFolder folder;
    const std::string path = folder.File("HAND.RV3");
    std::vector<std::uint8_t> image(SectionImageSize(ImageSection::PitCrews, 1), 0xEE);

    Bytes coded;  // Rle8: one run of 63 pixels, then the stream ends
    coded.U8(1).U32(10).U8(255).U8(9);
    WriteAll(path, FileWithChunk(25, 0, 44, coded).b);
    EXPECT_EQ(ReadImageChunk(path, 110, ImageSection::Liveries, 0, 0, image.data(), image.size()), 0);

    Bytes raw;  // 100 raw bytes of a 98,304-byte image
    raw.U8(0).U32(256 * 384).Zeros(100);
    WriteAll(path, FileWithChunk(25, 0, 44, raw).b);
    EXPECT_EQ(ReadImageChunk(path, 110, ImageSection::Liveries, 0, 0, image.data(), image.size()), 0);

    // A coded stream that ends early fails in every section.
    Bytes crew;
    crew.U8(1).U32(3).U8(5).I16(0xFFFF);
    WriteAll(path, FileWithChunk(40, 22, 44, crew).b);
    EXPECT_EQ(ReadImageChunk(path, 110, ImageSection::PitCrews, 0, 1, image.data(), image.size()), 0);

    // Raw pit crew pixels that end after two pieces of 512 still count.
    Bytes crewRaw;
    crewRaw.U8(0).U32(172 * 508 * 3);
    for (int i = 0; i < 1100; ++i) crewRaw.U8(0x41);
    WriteAll(path, FileWithChunk(40, 22, 44, crewRaw).b);
    ASSERT_EQ(ReadImageChunk(path, 110, ImageSection::PitCrews, 0, 1, image.data(), image.size()), kChunkStored);
    EXPECT_EQ(image[40], 0x41);
    EXPECT_EQ(image[40 + 1023], 0x41);
    EXPECT_EQ(image[40 + 1024], 0);  // the rest reads as zero, not as the old buffer
    EXPECT_EQ(image.back(), 0);

    // A slot pointing outside the file, and a directory outside the file.
    Bytes file = FileWithChunk(25, 0, 44, raw);
    file.PutU32At(200 + 44, 0x7FFFFFF0);
    WriteAll(path, file.b);
    EXPECT_EQ(ReadImageChunk(path, 110, ImageSection::Liveries, 0, 0, image.data(), image.size()), 0);
    file.PutU32At(26, 0xFFFFFFFF);
    WriteAll(path, file.b);
    EXPECT_EQ(ReadImageChunk(path, 110, ImageSection::Liveries, 0, 0, nullptr, 0), kChunkAbsent);
    EXPECT_EQ(ReadImageChunk(folder.File("MISSING.RV3"), 110, ImageSection::Liveries, 0, 0, nullptr, 0),
              kChunkAbsent);
    // Items that do not exist.
    EXPECT_EQ(ReadImageChunk(path, 110, ImageSection::Liveries, 11, 0, nullptr, 0), kChunkAbsent);
    EXPECT_EQ(ReadImageChunk(path, 110, ImageSection::Artwork, 0, 1, nullptr, 0), kChunkAbsent);
}

TEST(ItemSources, StatesWithoutASourceFail) {
    auto cs = AllocateCarSet();
    ResetCarSet(*cs);
    std::vector<std::uint8_t> image(ItemImageSize(ItemCategory::Livery, 1));
    EXPECT_TRUE(LoadTeamLivery(*cs, image.data(), image.size(), 0, 1));  // None: nothing to do
    cs->teams[0].liverySource[1] = ImageSource::GameFile;
    EXPECT_FALSE(LoadTeamLivery(*cs, image.data(), image.size(), 0, 1));  // no game installed
    {
        test::ScratchFolder game;
        ASSERT_TRUE(MakeDemoGame(game.path()));
        const GameInstall saved = CurrentGame();
        CurrentGame() = RecogniseGame(game.path());
        EXPECT_TRUE(LoadTeamLivery(*cs, image.data(), image.size(), 0, 1));
        CurrentGame() = saved;
    }
    cs->teams[0].liverySource[1] = ImageSource::Generated;
    EXPECT_FALSE(LoadTeamLivery(*cs, image.data(), image.size(), 0, 1));  // nothing to convert from yet
    cs->teams[0].liverySource[1] = ImageSource::BitmapFile;
    CopyField(cs->teams[0].liveryPath[1], "/no/such/file.bmp");
    EXPECT_FALSE(LoadTeamLivery(*cs, image.data(), image.size(), 0, 1));
    EXPECT_FALSE(LoadTeamLivery(*cs, image.data(), image.size() - 1, 0, 0 + 1));
    EXPECT_EQ(ItemImageSize(ItemCategory::InternalWheel, 1), 40u + 512u * 960u * 3u);
    EXPECT_EQ(ItemImageSize(ItemCategory::Cockpit, 0), 1064u + 256u * 64u);
}

}  // namespace
}  // namespace vk
