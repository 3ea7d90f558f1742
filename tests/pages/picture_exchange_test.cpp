// The clipboard, drop and outside-edit decisions of the graphics pages: DIBs
// turned into the BMP files the pages' Load reads, formats, menu, watch.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "imaging/image.h"
#include "imaging/png.h"
#include "pages/picture_exchange.h"
#include "support/test_files.h"

namespace vk {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(PictureExchange, RecognisesPicturesByTheirFirstBytes) {
    const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const std::uint8_t bmp[] = {'B', 'M', 0};
    const std::uint8_t rv3[] = {'V', 'e', 'l', 'k'};
    EXPECT_TRUE(IsPictureData(png, sizeof png));
    EXPECT_FALSE(IsPictureData(png, 7));
    EXPECT_TRUE(IsPictureData(bmp, sizeof bmp));
    EXPECT_FALSE(IsPictureData(rv3, sizeof rv3));
    EXPECT_FALSE(IsPictureData(nullptr, 0));
}

TEST(PictureExchange, DibOfAnImageLoadsAsItsBitmapFile) {
    // The in-memory image is a DIB: both depths come back through the file.
    test::ScratchFolder folder;
    for (int depth : {kDepth8, kDepth24}) {
        Bytes image(ImageSize(5, 3, depth), 0);
        InitImageHeader(image.data(), 5, 3, depth);
        for (std::size_t i = PixelOffset(depth); i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7);
        // Row padding stays zero, as the loader writes it.
        const int stride = ImageStride(5, depth);
        for (int y = 0; y < 3; ++y)
            for (int x = 5 * (depth / 8); x < stride; ++x) image[PixelOffset(depth) + y * stride + x] = 0;
        Bytes file;
        ASSERT_TRUE(DibToBitmapFile(image.data(), image.size(), file));
        EXPECT_EQ(file[10] | file[11] << 8, depth == kDepth8 ? 1078 : 54);
        const std::string path = folder.File("clip.tmp");
        test::WriteAll(path, file);
        Bytes back(image.size(), 0);
        ASSERT_TRUE(LoadBitmapFile(path, back.data(), 5, 3, depth).ok());
        EXPECT_TRUE(back == image);
        Bytes dib;
        ASSERT_TRUE(BitmapFileToDib(file, dib));
        EXPECT_TRUE(dib == image);
    }
}

TEST(PictureExchange, DibHeadersAndTheirSizes) {
    // A V5 header (124 bytes) of a 24-bit 2 × 1 image: pixels behind it.
    Bytes v5(124 + 8, 0);
    Put32(v5, 0, 124);
    Put32(v5, 4, 2);
    Put32(v5, 8, 1);
    v5[12] = 1;
    v5[14] = 24;
    Bytes file;
    ASSERT_TRUE(DibToBitmapFile(v5.data(), v5.size(), file));
    EXPECT_EQ(file[10], 14 + 124);
    // Bit fields behind a 40-byte header (16 bits a pixel, which Load then
    // refuses): three masks before the rows.
    Bytes fields(40 + 12 + 8, 0);
    Put32(fields, 0, 40);
    fields[14] = 16;
    Put32(fields, 16, 3);
    ASSERT_TRUE(DibToBitmapFile(fields.data(), fields.size(), file));
    EXPECT_EQ(file[10], 14 + 40 + 12);
    // A 4-bit palette of 16 entries.
    Bytes four(40 + 64 + 4, 0);
    Put32(four, 0, 40);
    four[14] = 4;
    ASSERT_TRUE(DibToBitmapFile(four.data(), four.size(), file));
    EXPECT_EQ(file[10], 14 + 40 + 64);
    // Refused: an unknown header size, one past the block, a palette past
    // the block, more than 256 entries, a block too short for any header.
    Bytes odd = four;
    Put32(odd, 0, 64);
    EXPECT_FALSE(DibToBitmapFile(odd.data(), odd.size(), file));
    Bytes cut(100, 0);
    Put32(cut, 0, 124);
    EXPECT_FALSE(DibToBitmapFile(cut.data(), cut.size(), file));
    Bytes shortPalette(40 + 100, 0);
    Put32(shortPalette, 0, 40);
    shortPalette[14] = 8;
    EXPECT_FALSE(DibToBitmapFile(shortPalette.data(), shortPalette.size(), file));
    Bytes many = shortPalette;
    many.resize(40 + 4 * 300);
    Put32(many, 32, 300);
    EXPECT_FALSE(DibToBitmapFile(many.data(), many.size(), file));
    EXPECT_FALSE(DibToBitmapFile(v5.data(), 39, file));
    EXPECT_FALSE(BitmapFileToDib(Bytes{'B', 'M', 0, 0}, file));
}

TEST(PictureExchange, ThirtyTwoBitDibBecomesTheTwentyFourBitOfItsColours) {
    test::ScratchFolder folder;
    // 3 × 2 pixels, blue-green-red-alpha; a V5 header with the plain masks,
    // and a 40-byte header without compression.
    for (std::uint32_t header : {124u, 40u}) {
        SCOPED_TRACE(header);
        Bytes dib(header, 0);
        Put32(dib, 0, header);
        Put32(dib, 4, 3);
        Put32(dib, 8, 2);
        dib[12] = 1;
        dib[14] = 32;
        if (header == 124) {
            Put32(dib, 16, 3);  // BI_BITFIELDS
            Put32(dib, 40, 0x00FF0000);
            Put32(dib, 44, 0x0000FF00);
            Put32(dib, 48, 0x000000FF);
            Put32(dib, 52, 0xFF000000);
        }
        for (int i = 0; i < 6; ++i) {
            const std::uint8_t px[4] = {static_cast<std::uint8_t>(10 * i), static_cast<std::uint8_t>(100 + i),
                                        static_cast<std::uint8_t>(200 + i), 0x80};
            dib.insert(dib.end(), px, px + 4);
        }
        Bytes file;
        ASSERT_TRUE(DibToBitmapFile(dib.data(), dib.size(), file));
        const std::string path = folder.File("clip32.tmp");
        test::WriteAll(path, file);
        Bytes image(ImageSize(3, 2, kDepth24), 0);
        ASSERT_TRUE(LoadBitmapFile(path, image.data(), 3, 2, kDepth24).ok());
        for (int i = 0; i < 6; ++i) {
            const std::uint8_t* px = image.data() + 40 + (i / 3) * 12 + 3 * (i % 3);
            EXPECT_EQ(px[0], 10 * i);
            EXPECT_EQ(px[1], 100 + i);
            EXPECT_EQ(px[2], 200 + i);
        }
        // Too few rows for the stated height, other masks, top-down: refused.
        EXPECT_FALSE(DibToBitmapFile(dib.data(), dib.size() - 1, file));
        if (header == 124) {
            Bytes other = dib;
            Put32(other, 40, 0x0000FF00);
            EXPECT_FALSE(DibToBitmapFile(other.data(), other.size(), file));
        }
        Bytes topDown = dib;
        Put32(topDown, 8, static_cast<std::uint32_t>(-2));
        EXPECT_FALSE(DibToBitmapFile(topDown.data(), topDown.size(), file));
    }
}

TEST(PictureExchange, PasteFormatAndMenu) {
    EXPECT_EQ(ChoosePasteFormat(true, true, true), PasteFormat::Png);
    EXPECT_EQ(ChoosePasteFormat(false, true, true), PasteFormat::Dib);
    EXPECT_EQ(ChoosePasteFormat(false, false, true), PasteFormat::DibV5);
    EXPECT_EQ(ChoosePasteFormat(false, false, false), PasteFormat::None);
    PictureMenu m = PictureMenuFor(false, true, true);
    EXPECT_FALSE(m.copy);
    EXPECT_FALSE(m.edit);
    EXPECT_TRUE(m.paste);
    m = PictureMenuFor(true, true, false);
    EXPECT_TRUE(m.copy && m.edit);
    EXPECT_FALSE(m.paste);
    EXPECT_FALSE(PictureMenuFor(true, false, true).paste);
}

TEST(PictureExchange, EditedFileIsReadOnceItStopsChanging) {
    const FileStamp read{true, 100, 5};
    const FileStamp saved{true, 120, 9};
    const FileStamp writing{true, 60, 8};
    EXPECT_FALSE(EditedFileReady(read, read, read));        // nothing new
    EXPECT_FALSE(EditedFileReady(read, read, writing));     // changed since the last look
    EXPECT_FALSE(EditedFileReady(read, writing, saved));    // still changing
    EXPECT_TRUE(EditedFileReady(read, saved, saved));       // the same on two looks
    EXPECT_FALSE(EditedFileReady(saved, saved, saved));     // already read
    const FileStamp gone{false, 0, 0}, empty{true, 0, 11};
    EXPECT_FALSE(EditedFileReady(read, gone, gone));        // removed (a program saving by rename)
    EXPECT_FALSE(EditedFileReady(read, empty, empty));      // truncated, not yet written
}

}  // namespace
}  // namespace vk
