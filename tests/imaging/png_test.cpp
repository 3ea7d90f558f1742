// PNG files: the table of made files through the common reader (and through
// LoadBitmapFile, which recognises them by content), the written forms read
// back, and the chunk walk's refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "imaging/image.h"
#include "imaging/menu_art.h"
#include "imaging/png.h"
#include "imaging/artwork_bitmap.h"
#include "support/png_table.h"
#include "support/test_files.h"

namespace vk {
namespace {

using testpng::Bytes;

class PngTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = folder_.File(name);
        test::WriteAll(path, bytes);
        return path;
    }
    test::ScratchFolder folder_;
};

TEST_F(PngTest, TableGivesItsPixelsOrIsRefusedLeavingTheImage) {
    for (const testpng::Case& c : testpng::Table()) {
        SCOPED_TRACE(c.name);
        const std::size_t size = ImageSize(c.width, c.height, c.depth);
        Bytes image(size, 0xA5);
        const bool read = ReadPngImage(c.file.data(), c.file.size(), image.data(), c.width, c.height, c.depth);
        EXPECT_EQ(read, c.loads);
        if (c.loads) {
            EXPECT_TRUE(image == c.expected);
        } else {
            EXPECT_TRUE(image == Bytes(size, 0xA5)) << "a refused file wrote into the image";
        }
        // A file whatever its name: LoadBitmapFile knows it by its content.
        Bytes loaded(size, 0);
        const std::string path = Write("picture.bmp", c.file);
        EXPECT_EQ(LoadBitmapFile(path, loaded.data(), c.width, c.height, c.depth).ok(), c.loads);
        if (c.loads) {
            EXPECT_TRUE(loaded == c.expected);
        }
    }
}

// Images of every form the pages have: 8-bit with all 256 indices, 24-bit
// with colours that differ in every byte.
Bytes Pattern(int width, int height, int depth) {
    Bytes image(ImageSize(width, height, depth), 0);
    InitImageHeader(image.data(), width, height, depth);
    const int stride = ImageStride(width, depth);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * (depth == kDepth8 ? 1 : 3); ++x)
            image[PixelOffset(depth) + static_cast<std::size_t>(y) * stride + x] =
                static_cast<std::uint8_t>(x * 31 + y * 17 + x / 5);
    return image;
}

TEST_F(PngTest, WrittenFormsReadBackToTheSamePixels) {
    struct Form {
        int width, height;
    };
    // Odd widths keep row padding in play; the rest are the pages' sizes.
    const Form forms[] = {{3, 2}, {1, 1}, {256, 384}, {128, 30}, {256, 512}, {172, 508}, {1024, 650}, {640, 480}};
    for (const Form& f : forms)
        for (int depth : {kDepth8, kDepth24}) {
            SCOPED_TRACE(std::to_string(f.width) + "x" + std::to_string(f.height) + " depth " + std::to_string(depth));
            const Bytes image = Pattern(f.width, f.height, depth);
            const std::string path = folder_.File("out.PNG");
            ASSERT_TRUE(SavePictureFile(path, image.data(), f.width, f.height).ok());
            const Bytes file = test::ReadAll(path);
            PngHeader header;
            Bytes clean;
            ASSERT_TRUE(CheckPngChunks(file.data(), file.size(), header, clean));
            EXPECT_EQ(header.colourType, depth == kDepth8 ? 3 : 2);
            EXPECT_EQ(header.bitDepth, 8);
            Bytes back(image.size(), 0);
            ASSERT_TRUE(LoadBitmapFile(path, back.data(), f.width, f.height, depth).ok());
            EXPECT_TRUE(back == image);
        }
}

TEST_F(PngTest, EightBitFileCarriesGamePalette) {
    const Bytes image = Pattern(16, 16, kDepth8);
    Bytes file;
    ASSERT_TRUE(EncodePngImage(image.data(), 16, 16, file));
    // Signature, IHDR (25 bytes), then the PLTE chunk of 256 entries.
    ASSERT_GT(file.size(), 8u + 25 + 8 + 768);
    const std::uint8_t* plte = file.data() + 8 + 25;
    EXPECT_EQ(std::memcmp(plte + 4, "PLTE", 4), 0);
    EXPECT_EQ((plte[0] << 24 | plte[1] << 16 | plte[2] << 8 | plte[3]), 768);
    const std::uint8_t* palette = GamePalette();
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(plte[8 + 3 * i], palette[4 * i + 2]) << i;
        EXPECT_EQ(plte[8 + 3 * i + 1], palette[4 * i + 1]) << i;
        EXPECT_EQ(plte[8 + 3 * i + 2], palette[4 * i]) << i;
    }
}

TEST_F(PngTest, BmpNamesStillWriteBmp) {
    const Bytes image = Pattern(3, 2, kDepth24);
    const std::string bmp = folder_.File("x.bmp"), png = folder_.File("x.bmp.png"), tmp = folder_.File("x.tmp");
    ASSERT_TRUE(SavePictureFile(bmp, image.data(), 3, 2).ok());
    ASSERT_TRUE(SavePictureFile(tmp, image.data(), 3, 2).ok());
    ASSERT_TRUE(SavePictureFile(png, image.data(), 3, 2).ok());
    ASSERT_TRUE(SaveBitmapFile(folder_.File("ref.bmp"), image.data(), 3, 2).ok());
    EXPECT_TRUE(test::ReadAll(bmp) == test::ReadAll(folder_.File("ref.bmp")));
    EXPECT_TRUE(test::ReadAll(tmp) == test::ReadAll(folder_.File("ref.bmp")));
    const Bytes p = test::ReadAll(png);
    EXPECT_TRUE(IsPngSignature(p.data(), p.size()));
    EXPECT_TRUE(IsPngFileName("A.PnG"));
    EXPECT_FALSE(IsPngFileName("png"));
    EXPECT_FALSE(IsPngFileName("a.pngx"));
}

TEST_F(PngTest, ChunkWalkKeepsOnlyTheImageChunks) {
    testpng::Shape s;
    s.width = 4;
    s.height = 3;
    s.colourType = 2;
    const Bytes text = testpng::Chunk("tEXt", {'a', 0, 'b'});
    const Bytes file = testpng::BuildPng(s, text);
    const Bytes plain = testpng::BuildPng(s);
    PngHeader header;
    Bytes clean;
    ASSERT_TRUE(CheckPngChunks(file.data(), file.size(), header, clean));
    EXPECT_TRUE(clean == plain);
    EXPECT_EQ(header.width, 4u);
    EXPECT_EQ(header.height, 3u);
    // A palette in a truecolour file is a suggestion and is dropped; one in
    // a grey file is an error.
    ASSERT_TRUE(CheckPngChunks(testpng::BuildPng(s, testpng::Chunk("PLTE", {1, 2, 3})).data(),
                               plain.size() + 15, header, clean));
    EXPECT_TRUE(clean == plain);
    s.colourType = 0;
    const Bytes grey = testpng::BuildPng(s, testpng::Chunk("PLTE", {1, 2, 3}));
    EXPECT_FALSE(CheckPngChunks(grey.data(), grey.size(), header, clean));
    // A palette of more entries than the depth can index.
    s.colourType = 3;
    s.bitDepth = 1;
    Bytes wide = testpng::BuildPng(s);
    const Bytes plte = testpng::Chunk("PLTE", testpng::TablePalette(3));
    wide.erase(wide.begin() + 33, wide.begin() + 33 + 12 + 6);
    wide.insert(wide.begin() + 33, plte.begin(), plte.end());
    EXPECT_FALSE(CheckPngChunks(wide.data(), wide.size(), header, clean));
    // Depths that the colour type does not allow.
    for (auto [type, depth] : {std::pair{2, 4}, {3, 16}, {6, 1}, {4, 2}, {0, 3}, {5, 8}}) {
        Bytes f = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        const Bytes ihdr = testpng::Chunk("IHDR", {0, 0, 0, 1, 0, 0, 0, 1, static_cast<std::uint8_t>(depth),
                                                   static_cast<std::uint8_t>(type), 0, 0, 0});
        f.insert(f.end(), ihdr.begin(), ihdr.end());
        const Bytes idat = testpng::Chunk("IDAT", testpng::ZlibStored({0, 0, 0, 0, 0, 0, 0}));
        f.insert(f.end(), idat.begin(), idat.end());
        const Bytes iend = testpng::Chunk("IEND", {});
        f.insert(f.end(), iend.begin(), iend.end());
        EXPECT_FALSE(CheckPngChunks(f.data(), f.size(), header, clean)) << type << "/" << depth;
    }
}

TEST_F(PngTest, ArtworkBitmapAsPng) {
    const Bytes composite = Pattern(kCompositeWidth, kCompositeHeight, kDepth24);
    const std::string path = folder_.File("art.png");
    ASSERT_TRUE(SaveArtworkBitmap(path, composite.data()));
    PngHeader header;
    ASSERT_TRUE(PeekPngHeader(path, header));
    EXPECT_EQ(header.width, 1024u);
    EXPECT_EQ(header.height, 650u);
    Bytes back(composite.size(), 0);
    ASSERT_TRUE(LoadArtworkBitmap(path, back.data()));
    EXPECT_TRUE(back == composite);
    // The padding columns come out zero, as in the BMP.
    Bytes whole(ImageSize(1024, 650, kDepth24), 1);
    ASSERT_TRUE(LoadPngFile(path, whole.data(), 1024, 650, kDepth24).ok());
    EXPECT_EQ(whole[kImageHeaderSize + 3 * 948], 0);
    EXPECT_EQ(whole[kImageHeaderSize + 3 * 1023 + 2], 0);
    // A palette PNG stands for an 8-bit BMP, which the artwork bitmap never is.
    const Bytes eight = Pattern(1024, 650, kDepth8);
    ASSERT_TRUE(SavePngFile(path, eight.data(), 1024, 650).ok());
    EXPECT_FALSE(LoadArtworkBitmap(path, back.data()));
}

TEST(PngCrcTest, KnownValues) {
    // The CRC of the IEND chunk type, as every PNG file ends.
    EXPECT_EQ(PngCrc(reinterpret_cast<const std::uint8_t*>("IEND"), 4), 0xAE426082u);
    EXPECT_EQ(PngCrc(reinterpret_cast<const std::uint8_t*>("123456789"), 9), 0xCBF43926u);
}

}  // namespace
}  // namespace vk
