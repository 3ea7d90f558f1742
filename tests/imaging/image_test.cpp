// IndexedImage operations and BMP files: header bytes, fixed offsets,
// refusals, depth conversions, flips and fills.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "imaging/image.h"
#include "platform/files.h"
#include "platform/write_faults.h"
#include "support/test_files.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as BMP fields are stored: 0x1234 becomes 34 12. The bytes must already exist,
// since the array is not grown.
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = v >> 8;
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t Get32(const Bytes& b, std::size_t at) {
    // The top byte is widened before its shift, because 0x80 and above shifted by 24 would not fit
    // an int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// A BMP file as a byte array, pixel data right behind the header (and a
// 256-entry palette for 8 bits); `rows` are the stored rows, padding included.
Bytes BmpFile(int width, int height, int bits, const Bytes& palette, const Bytes& rows) {
    // 14 bytes of file header and 40 of information header. Fields not set below stay 0, among
    // them the compression field at 30, which the refusal cases change.
    Bytes f(54, 0);
    f[0] = 'B';  // bfType
    f[1] = 'M';
    // 1078 is 54 plus 256 palette entries of 4 bytes.
    std::uint32_t offBits = bits == 8 ? 1078 : 54;
    Put32(f, 2, offBits + static_cast<std::uint32_t>(rows.size()));  // bfSize
    Put32(f, 10, offBits);                                           // bfOffBits
    Put32(f, 14, 40);                                                // biSize
    Put32(f, 18, static_cast<std::uint32_t>(width));                 // biWidth
    Put32(f, 22, static_cast<std::uint32_t>(height));                // biHeight
    Put16(f, 26, 1);                                                 // biPlanes
    Put16(f, 28, static_cast<std::uint16_t>(bits));                  // biBitCount
    if (bits == 8) {
        Put32(f, 46, 256);  // biClrUsed
        // The offset above counts on 1024 palette bytes. BmpWithHeaders passes none and then sets
        // the offset and the sizes itself.
        f.insert(f.end(), palette.begin(), palette.end());
    }
    f.insert(f.end(), rows.begin(), rows.end());
    return f;
}

// 24-bit rows of a 3 × 2 image (stride 12): every pixel one colour.
Bytes Rows24(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Three pixels take 9 bytes, rounded up to 12, so the last 3 bytes of each row stay 0 as
    // padding.
    Bytes rows(24, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Pixels are stored blue, green, red, the reverse of the argument order.
            rows[y * 12 + 3 * x] = b;
            rows[y * 12 + 3 * x + 1] = g;
            rows[y * 12 + 3 * x + 2] = r;
        }
    return rows;
}

Bytes OtherPalette() {
    // Entry i is blue 255 - i, green i, red 77, so the colour alone tells which index was looked
    // up: entry 64 gives 191, 64, 77. The fourth byte of each entry stays 0.
    Bytes p(1024);
    for (int i = 0; i < 256; ++i) {
        p[4 * i] = static_cast<std::uint8_t>(255 - i);  // blue
        p[4 * i + 1] = static_cast<std::uint8_t>(i);    // green
        p[4 * i + 2] = 77;                              // red
    }
    return p;
}

// Fixture with a scratch folder for the files of one case. Write numbers its files, so several can
// exist side by side within a case.
class BitmapFiles : public ::testing::Test {
protected:
    std::string Write(const Bytes& data) {
        std::string path = folder_.File("f" + std::to_string(next_++) + ".bmp");
        test::WriteAll(path, data);
        return path;
    }
    test::ScratchFolder folder_;
    int next_ = 0;
};

TEST(ImageLayout, SizesAndStrides) {
    // 40 header bytes + 1024 palette bytes + 256 × 384 pixels make 99368. With 24 bits there is no
    // palette: 40 + 768 × 384 = 294952.
    EXPECT_EQ(ImageSize(256, 384, kDepth8), 99368u);
    EXPECT_EQ(ImageSize(256, 384, kDepth24), 294952u);
    // Rows are rounded up to a multiple of 4 bytes: 3 becomes 4 and 9 becomes 12, while 172 × 3 =
    // 516 needs no padding.
    EXPECT_EQ(ImageStride(3, kDepth8), 4);
    EXPECT_EQ(ImageStride(3, kDepth24), 12);
    EXPECT_EQ(ImageStride(172, kDepth24), 516);
    EXPECT_EQ(PixelOffset(kDepth8), 1064);
    EXPECT_EQ(PixelOffset(kDepth24), 40);
}

TEST(ImageLayout, HeaderInMemory) {
    // The fill makes every byte that is left unwritten show up in the comparisons below.
    Bytes image(ImageSize(5, 3, kDepth8), 0xAA);
    InitImageHeader(image.data(), 5, 3, kDepth8);
    // Fields not set here are expected to be 0, so the comparison also proves that the 0xAA was
    // cleared from them.
    Bytes expected(40, 0);
    Put32(expected, 0, 40);   // biSize
    Put32(expected, 4, 5);    // biWidth
    Put32(expected, 8, 3);    // biHeight
    Put16(expected, 12, 1);   // biPlanes
    Put16(expected, 14, 8);   // biBitCount
    Put32(expected, 32, 256); // biClrUsed
    Put32(expected, 36, 256); // biClrImportant
    EXPECT_EQ(Bytes(image.begin(), image.begin() + 40), expected);
    EXPECT_EQ(std::memcmp(image.data() + 40, GamePalette(), 1024), 0);
    EXPECT_EQ(image[1064], 0xAA);  // the rows are not touched

    Bytes image24(ImageSize(5, 3, kDepth24), 0xAA);
    InitImageHeader(image24.data(), 5, 3, kDepth24);
    // Only the bit count and the two colour counts differ from the 8-bit header; the rest of the
    // expectation is used again.
    Put16(expected, 14, 24);
    Put32(expected, 32, 0);
    Put32(expected, 36, 0);
    EXPECT_EQ(Bytes(image24.begin(), image24.begin() + 40), expected);
}

TEST_F(BitmapFiles, HeaderToFile) {
    for (int depth : {kDepth8, kDepth24}) {
        std::string path = folder_.File("h.bin");
        std::FILE* f = OpenFile(path, "wb");
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(InitImageHeader(f, 5, 3, depth));
        std::fclose(f);
        Bytes b = test::ReadAll(path);
        std::uint32_t off = depth == kDepth8 ? 1078 : 54;
        // The size must hold before single bytes are read below, hence the ASSERT.
        ASSERT_EQ(b.size(), off);
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        // The size field already counts the rows that are still to be written: for 8 bits 3 × 8 +
        // 1078 = 1102, although the file has only 1078 bytes at this point.
        EXPECT_EQ(Get32(b, 2), 3 * static_cast<std::uint32_t>(ImageStride(5, depth)) + off);
        EXPECT_EQ(Get32(b, 6), 0u);
        EXPECT_EQ(Get32(b, 10), off);
        EXPECT_EQ(Get32(b, 14), 40u);
        EXPECT_EQ(b[28], depth);
    }
}

TEST_F(BitmapFiles, SaveWritesTheBlockBehindAFileHeader) {
    Bytes image8(ImageSize(3, 2, kDepth8));
    // At 8 bits the index 64 fills the rows; at 24 bits, further down, it is the colour argument
    // that does.
    FillImage(image8.data(), 3, 2, 0, 64, kDepth8);
    std::string path8 = folder_.File("s8.bmp");
    ASSERT_TRUE(SaveBitmapFile(path8, image8.data(), 3, 2).ok());
    Bytes f8 = test::ReadAll(path8);
    // The block in memory goes out unchanged behind 14 bytes of file header: 14 + 40 + 1024 + 8 =
    // 1086.
    ASSERT_EQ(f8.size(), 14 + image8.size());
    EXPECT_EQ(Get32(f8, 2), f8.size());  // bfSize
    EXPECT_EQ(Get32(f8, 10), 1078u);     // bfOffBits
    EXPECT_EQ(std::memcmp(f8.data() + 54, GamePalette(), 1024), 0);
    EXPECT_EQ(Bytes(f8.begin() + 14, f8.end()), image8);

    Bytes image24(ImageSize(3, 2, kDepth24));
    FillImage(image24.data(), 3, 2, kKeyColour, 0, kDepth24);
    std::string path24 = folder_.File("s24.bmp");
    ASSERT_TRUE(SaveBitmapFile(path24, image24.data(), 3, 2).ok());
    Bytes f24 = test::ReadAll(path24);
    EXPECT_EQ(Get32(f24, 10), 54u);
    EXPECT_EQ(Bytes(f24.begin() + 14, f24.end()), image24);

    // Both load back as they were.
    Bytes back8(image8.size()), back24(image24.size());
    EXPECT_TRUE(LoadBitmapFile(path8, back8.data(), 3, 2, kDepth8).ok());
    // The whole block is compared, so header, palette and padding must come back too, not just the
    // pixels.
    EXPECT_EQ(back8, image8);
    EXPECT_TRUE(LoadBitmapFile(path24, back24.data(), 3, 2, kDepth24).ok());
    EXPECT_EQ(back24, image24);
}

TEST_F(BitmapFiles, SaveFailsWhenTheFileCannotBeCreated) {
    Bytes image(ImageSize(3, 2, kDepth8));
    FillImage(image.data(), 3, 2, 0, 1, kDepth8);
    // The folder "missing" is not created by the case, so the file cannot be opened for writing.
    EXPECT_FALSE(SaveBitmapFile(folder_.File("missing/x.bmp"), image.data(), 3, 2).ok());
    // The failure carries the message the pages show for it.
    EXPECT_EQ(SaveBitmapFile(folder_.File("missing/x.bmp"), image.data(), 3, 2), MessageId(str::CouldntSaveBitmap));
    Bytes noDepth(image.size(), 0);  // header says neither 8 nor 24 bits
    std::string path = folder_.File("bad.bmp");
    EXPECT_FALSE(SaveBitmapFile(path, noDepth.data(), 3, 2).ok());
    // A refused image must not leave an empty or partial file behind.
    EXPECT_FALSE(FileExists(path));
}

TEST_F(BitmapFiles, RefusesFilesThatDoNotFit) {
    const Bytes good = BmpFile(3, 2, 24, {}, Rows24(1, 2, 3));
    struct Case {
        const char* name;
        std::size_t at;   // byte to change
        int size;         // 2 or 4 bytes
        std::uint32_t value;
    };
    // Each case spoils a single field of the good file. A height of -2 is how a BMP marks rows
    // stored top-down.
    const Case cases[] = {
        {"signature", 0, 2, 'B' | ('X' << 8)},
        {"top-down", 22, 4, static_cast<std::uint32_t>(-2)},
        {"other height", 22, 4, 3},
        {"other width", 18, 4, 4},
        {"compressed", 30, 4, 1},
        {"4-bit", 28, 2, 4},
        {"16-bit", 28, 2, 16},
        {"32-bit", 28, 2, 32},
    };
    Bytes image(ImageSize(3, 2, kDepth8));  // room for either depth
    // The unchanged file has to load first; only then do the refusals below speak for the changed
    // field.
    ASSERT_TRUE(LoadBitmapFile(Write(good), image.data(), 3, 2, kDepth24).ok());
    for (const auto& c : cases) {
        Bytes bad = good;
        if (c.size == 2)
            Put16(bad, c.at, static_cast<std::uint16_t>(c.value));
        else
            Put32(bad, c.at, c.value);
        std::string path = Write(bad);
        EXPECT_FALSE(LoadBitmapFile(path, image.data(), 3, 2, kDepth24).ok()) << c.name;
        // The 8-bit target is tried as well, so a file is not let through just because its depth
        // would be converted.
        EXPECT_FALSE(LoadBitmapFile(path, image.data(), 3, 2, kDepth8).ok()) << c.name;
    }
}

TEST_F(BitmapFiles, RefusesShortFilesAndMissingOnes) {
    Bytes image(ImageSize(3, 2, kDepth8));  // room for either depth
    Bytes file24 = BmpFile(3, 2, 24, {}, Rows24(1, 2, 3));
    Bytes file8 = BmpFile(3, 2, 8, OtherPalette(), Bytes(8, 5));
    // One byte less loses only the padding at the end of the last row, and that is refused too.
    // Ten less cut the 8-bit file to 1076 bytes, short of its rows at 1078; the last cut leaves 40
    // bytes, less than the headers.
    for (const Bytes* full : {&file24, &file8})
        for (std::size_t cut : {std::size_t{1}, std::size_t{10}, full->size() - 40}) {
            Bytes shortFile(full->begin(), full->end() - static_cast<std::ptrdiff_t>(cut));
            std::string path = Write(shortFile);
            EXPECT_FALSE(LoadBitmapFile(path, image.data(), 3, 2, kDepth24).ok()) << cut;
            EXPECT_FALSE(LoadBitmapFile(path, image.data(), 3, 2, kDepth8).ok()) << cut;
        }
    EXPECT_FALSE(LoadBitmapFile(folder_.File("none.bmp"), image.data(), 3, 2, kDepth8).ok());
    EXPECT_EQ(LoadBitmapFile(folder_.File("none.bmp"), image.data(), 3, 2, kDepth8), MessageId(str::CouldntLoadBitmap));
    // A complete file without a target buffer has to be refused as well.
    EXPECT_FALSE(LoadBitmapFile(Write(file24), nullptr, 3, 2, kDepth8).ok());
}

TEST_F(BitmapFiles, ReadsFromFixedOffsetsWhateverTheHeaderSays) {
    Bytes rows = {1, 2, 3, 0, 4, 5, 6, 0};  // 3 × 2, stride 4
    Bytes file = BmpFile(3, 2, 8, OtherPalette(), rows);
    // The file is 1086 bytes long, so this offset lies past its end. The header cannot be
    // followed, and the rows are taken from 1078.
    Put32(file, 10, 2000);  // bfOffBits pointing elsewhere
    Put32(file, 46, 16);    // biClrUsed: a short palette
    Bytes image(ImageSize(3, 2, kDepth8));
    ASSERT_TRUE(LoadBitmapFile(Write(file), image.data(), 3, 2, kDepth8).ok());
    // The rows of an 8-bit image start at 40 + 1024 = 1064.
    EXPECT_EQ(Bytes(image.begin() + 1064, image.end()), rows);
    EXPECT_EQ(Get32(image, 32), 256u);  // our header, not the file's

    Bytes file24 = BmpFile(3, 2, 24, {}, Rows24(10, 20, 30));
    Put32(file24, 10, 9999);
    Bytes image24(ImageSize(3, 2, kDepth24));
    ASSERT_TRUE(LoadBitmapFile(Write(file24), image24.data(), 3, 2, kDepth24).ok());
    EXPECT_EQ(Bytes(image24.begin() + 40, image24.end()), Rows24(10, 20, 30));
}

// A BMP as paint programs write it: an information header of `infoSize`
// bytes, `entries` palette entries, and `gap` bytes before the pixels.
Bytes BmpWithHeaders(int bits, std::uint32_t infoSize, int entries, std::size_t gap, const Bytes& palette,
                     const Bytes& rows) {
    Bytes f = BmpFile(3, 2, bits, {}, {});
    // For 124 bytes the array grows from 54 to 138; for the usual 40 it keeps its length.
    f.resize(14 + infoSize, 0xEE);  // fields beyond the first 40 bytes: not read
    Put32(f, 14, infoSize);
    if (bits == 8) Put32(f, 46, static_cast<std::uint32_t>(entries));
    f.insert(f.end(), palette.begin(), palette.begin() + 4 * entries);
    f.insert(f.end(), gap, 0xAB);
    // The offset is the length reached just before the rows are added: 14 + 124 + 4 × 16 + 2 = 204
    // for the short palette.
    Put32(f, 10, static_cast<std::uint32_t>(f.size()));
    f.insert(f.end(), rows.begin(), rows.end());
    Put32(f, 2, static_cast<std::uint32_t>(f.size()));
    return f;
}

TEST_F(BitmapFiles, ReadsPaletteAndPixelsWhereConsistentHeadersSay) {
    const Bytes rows8 = {1, 2, 3, 0, 4, 5, 6, 0};
    // In each case the headers agree with the file, so they must be followed. With the gap of 6
    // the pixels start at 1084; a reader fixed on 1078 would return the 0xAB filler.
    const struct {
        const char* name;
        std::uint32_t infoSize;
        int entries;
        std::size_t gap;
    } cases[] = {
        {"124-byte header", 124, 256, 0},
        {"108-byte header", 108, 256, 0},
        {"pixels after a gap", 40, 256, 6},
        {"short palette", 124, 16, 2},
    };
    for (const auto& c : cases) {
        std::string path = Write(BmpWithHeaders(8, c.infoSize, c.entries, c.gap, OtherPalette(), rows8));
        Bytes image(ImageSize(3, 2, kDepth8));
        ASSERT_TRUE(LoadBitmapFile(path, image.data(), 3, 2, kDepth8).ok()) << c.name;
        EXPECT_EQ(Bytes(image.begin() + 1064, image.end()), rows8) << c.name;
        // Into 24 bits the file's palette gives the colours: index 2 -> 253, 2, 77.
        Bytes image24(ImageSize(3, 2, kDepth24));
        ASSERT_TRUE(LoadBitmapFile(path, image24.data(), 3, 2, kDepth24).ok()) << c.name;
        // 40 + 3 is the second pixel of the first stored row, whose index is 2.
        EXPECT_EQ(image24[40 + 3], 255 - 2) << c.name;
        EXPECT_EQ(image24[40 + 4], 2) << c.name;
        EXPECT_EQ(image24[40 + 5], 77) << c.name;

        // The 24-bit file has no palette, so the entries of the case are left out and only header
        // size and gap are tried.
        std::string path24 = Write(BmpWithHeaders(24, c.infoSize, 0, c.gap, {}, Rows24(10, 20, 30)));
        ASSERT_TRUE(LoadBitmapFile(path24, image24.data(), 3, 2, kDepth24).ok()) << c.name;
        EXPECT_EQ(Bytes(image24.begin() + 40, image24.end()), Rows24(10, 20, 30)) << c.name;
    }
}

TEST_F(BitmapFiles, HeadersThatDoNotFitTheFileFallBackToTheFixedOffsets) {
    const Bytes rows8 = {1, 2, 3, 0, 4, 5, 6, 0};
    const Bytes good = BmpFile(3, 2, 8, OtherPalette(), rows8);
    // Each value contradicts the 1086-byte file: 1079 + 8 ends one byte too late, and 14 + 2000
    // passes the pixels at 1078. The last one guards against overflow: 14 + 0xFFFFFFF0 + 1024
    // wraps to 1022 in 32 bits and would seem to fit.
    const struct {
        const char* name;
        std::size_t at;
        std::uint32_t value;
    } cases[] = {
        {"pixel offset inside the palette", 10, 1000},
        {"pixel offset past the end", 10, 1079},
        {"information header too small", 14, 12},
        {"information header past the pixels", 14, 2000},
        {"more than 256 entries", 46, 257},
        {"huge information header", 14, 0xFFFFFFF0u},
    };
    for (const auto& c : cases) {
        Bytes bad = good;
        Put32(bad, c.at, c.value);
        Bytes image(ImageSize(3, 2, kDepth8));
        // Unlike a wrong size or depth, such a header does not refuse the file: the load has to
        // succeed with the rows from 1078.
        ASSERT_TRUE(LoadBitmapFile(Write(bad), image.data(), 3, 2, kDepth8).ok()) << c.name;
        EXPECT_EQ(Bytes(image.begin() + 1064, image.end()), rows8) << c.name;
    }
}

TEST_F(BitmapFiles, SaveOverAnOldFileThatFailsLeavesItWhole) {
    Bytes image(ImageSize(3, 2, kDepth8));
    FillImage(image.data(), 3, 2, 0, 1, kDepth8);
    std::string path = folder_.File("old.bmp");
    // The old file is 24-bit and the new image 8-bit, so even a partly replaced file would differ
    // from it.
    const Bytes old = BmpFile(3, 2, 24, {}, Rows24(1, 2, 3));
    test::WriteAll(path, old);
    for (long n = 1; n <= 3; ++n) {
        ArmWriteFaults(n);
        EXPECT_FALSE(SaveBitmapFile(path, image.data(), 3, 2).ok()) << n;
        // The fault is switched off before the file is read back, so it cannot reach into the
        // checks or the next round.
        DisarmWriteFaults();
        EXPECT_EQ(test::ReadAll(path), old) << n;
    }
    // The new file needs 1086 bytes, so the limit strikes in the middle of the palette.
    ArmWriteFaults(0, 100);  // the disk fills after 100 bytes
    EXPECT_FALSE(SaveBitmapFile(path, image.data(), 3, 2).ok());
    DisarmWriteFaults();
    EXPECT_EQ(test::ReadAll(path), old);
    EXPECT_EQ(ListFiles(folder_.path()).size(), 1u);  // no temporary file left
}

TEST_F(BitmapFiles, EightBitFileKeepsItsIndicesInTheGamePalette) {
    // The fourth byte of each row is padding; the indices include both ends, 0 and 255.
    Bytes rows = {0, 64, 255, 0, 39, 1, 200, 0};
    std::string path = Write(BmpFile(3, 2, 8, OtherPalette(), rows));
    Bytes image(ImageSize(3, 2, kDepth8));
    ASSERT_TRUE(LoadBitmapFile(path, image.data(), 3, 2, kDepth8).ok());
    EXPECT_EQ(Bytes(image.begin() + 1064, image.end()), rows);
    // The file's palette is dropped and the game's put in, while the indices above stay as they
    // are: no nearest colour is searched.
    EXPECT_EQ(std::memcmp(image.data() + 40, GamePalette(), 1024), 0);

    // Into a 24-bit image the file's own palette gives the colours.
    Bytes image24(ImageSize(3, 2, kDepth24));
    ASSERT_TRUE(LoadBitmapFile(path, image24.data(), 3, 2, kDepth24).ok());
    const std::uint8_t* px = image24.data() + 40 + 3;  // second pixel, index 64
    EXPECT_EQ(px[0], 255 - 64);
    EXPECT_EQ(px[1], 64);
    EXPECT_EQ(px[2], 77);
    // Three pixels of 3 bytes end at 9, so this is the first padding byte.
    EXPECT_EQ(image24[40 + 9], 0);  // row padding
}

TEST_F(BitmapFiles, TrueColourFileReducesAvoidingTheKey) {
    Bytes image(ImageSize(3, 2, kDepth8));
    ASSERT_TRUE(LoadBitmapFile(Write(BmpFile(3, 2, 24, {}, Rows24(255, 255, 255))), image.data(), 3, 2,
                               kDepth8).ok());
    EXPECT_EQ(image[1064], 39);
    // 1064 + 4 starts the second stored row, so + 6 is its last pixel.
    EXPECT_EQ(image[1064 + 6], 39);
    EXPECT_EQ(image[1064 + 3], 0);  // padding
    ASSERT_TRUE(LoadBitmapFile(Write(BmpFile(3, 2, 24, {}, Rows24(63, 103, 103))), image.data(), 3, 2,
                               kDepth8).ok());
    // 16 is also what ReduceMapsThroughTheCube gets for kKeyColour with avoid-key on, so loading a
    // file must reduce in that mode.
    EXPECT_EQ(image[1064], 16);
    EXPECT_EQ(std::memcmp(image.data() + 40, GamePalette(), 1024), 0);
}

TEST(DepthConversion, ReduceMapsThroughTheCube) {
    Bytes image24(ImageSize(4, 1, kDepth24));
    // Pixels 0 and 3 keep the key colour; pixel 1 becomes white and pixel 2 black.
    FillImage(image24.data(), 4, 1, kKeyColour, 0, kDepth24);
    const std::uint8_t white[3] = {255, 255, 255}, black[3] = {0, 0, 0};
    std::memcpy(image24.data() + 40 + 3, white, 3);
    std::memcpy(image24.data() + 40 + 6, black, 3);
    Bytes image8(ImageSize(4, 1, kDepth8));
    ASSERT_TRUE(ReduceToGamePalette(image24.data(), image8.data(), 4, 1, false));
    EXPECT_EQ(image8[1064], 0);  // key colour kept with avoid-key off
    EXPECT_EQ(image8[1065], 39);
    // Black maps to 1, which keeps it apart from the 0 of the key colour.
    EXPECT_EQ(image8[1066], 1);
    ASSERT_TRUE(ReduceToGamePalette(image24.data(), image8.data(), 4, 1, true));
    // Only the last argument changed, and the same pixel moves from index 0 to 16.
    EXPECT_EQ(image8[1064], 16);
}

TEST(DepthConversion, ExpandUsesTheSourcePalette) {
    Bytes image8(ImageSize(2, 2, kDepth8));
    FillImage(image8.data(), 2, 2, 0, 70, kDepth8);
    // Rows are 4 bytes long here, so the first row stays at index 70 and the second starts with
    // index 0.
    image8[1064 + 4] = 0;  // first pixel of the second row
    image8[40] = 0x00;     // palette entry 0 set to the pit crew fill
    image8[41] = 0xFC;
    image8[42] = 0xF8;
    Bytes image24(ImageSize(2, 2, kDepth24));
    ASSERT_TRUE(ExpandToTrueColour(image8.data(), image24.data(), 2, 2));
    const std::uint8_t* pal = GamePalette();
    // Entry 70 was not changed in the source, so the game palette still gives the expected colour.
    EXPECT_EQ(image24[40], pal[4 * 70]);
    EXPECT_EQ(image24[41], pal[4 * 70 + 1]);
    EXPECT_EQ(image24[42], pal[4 * 70 + 2]);
    EXPECT_EQ(image24[40 + 8], 0x00);  // stride 8: second row
    EXPECT_EQ(image24[40 + 9], 0xFC);
    EXPECT_EQ(image24[40 + 10], 0xF8);
    // The target began as zeros, so the conversion must have written a header of its own.
    EXPECT_EQ(image24[14], 24);  // biBitCount
}

TEST(FlipRows, CopyAndInPlace) {
    // With an odd height the middle row stays in place while the others change sides.
    const int w = 3, h = 5;
    Bytes image(ImageSize(w, h, kDepth8));
    InitImageHeader(image.data(), w, h, kDepth8);
    for (int y = 0; y < h; ++y) std::memset(image.data() + 1064 + 4 * y, y + 1, 3);
    // The fill shows that header and palette are copied along with the rows.
    Bytes copy(image.size(), 0xEE);
    FlipRows(copy.data(), image.data(), w, h, kDepth8);
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + 1064, copy.begin()));
    // The rows held 1 to 5, so the copy must hold 5 to 1.
    for (int y = 0; y < h; ++y) EXPECT_EQ(copy[1064 + 4 * y], h - y);
    // A null target means flipping the source itself. The result must equal the copy in every
    // byte, padding included.
    FlipRows(nullptr, image.data(), w, h, kDepth8);
    EXPECT_EQ(image, copy);
}

TEST(FlipRows, InPlaceHandlesRowsLongerThan1024Bytes) {
    const int w = 948, h = 3;  // artwork width: 2,844-byte rows
    Bytes image(ImageSize(w, h, kDepth24));
    InitImageHeader(image.data(), w, h, kDepth24);
    const int stride = ImageStride(w, kDepth24);
    for (int y = 0; y < h; ++y) std::memset(image.data() + 40 + y * stride, y + 1, stride);
    FlipRows(nullptr, image.data(), w, h, kDepth24);
    for (int y = 0; y < h; ++y) {
        EXPECT_EQ(image[40 + y * stride], h - y);
        // The last byte of each row is checked too: swapping only the first 1024 of 2,844 bytes
        // would pass the check on the first byte alone.
        EXPECT_EQ(image[40 + y * stride + stride - 1], h - y);
    }
}

TEST(FillImage, BothDepths) {
    // The fill proves that the padding is written as 0 and not merely left alone.
    Bytes image24(ImageSize(3, 2, kDepth24), 0xEE);
    FillImage(image24.data(), 3, 2, kPitCrewFill, 0, kDepth24);
    Bytes row = {248, 252, 0, 248, 252, 0, 248, 252, 0, 0, 0, 0};  // blue, green, red; padding
    EXPECT_EQ(Bytes(image24.begin() + 40, image24.begin() + 52), row);
    EXPECT_EQ(Bytes(image24.begin() + 52, image24.end()), row);
    // The width is in place without a call to InitImageHeader, so filling writes the header as
    // well.
    EXPECT_EQ(Get32(image24, 4), 3u);

    Bytes image8(ImageSize(3, 2, kDepth8), 0xEE);
    FillImage(image8.data(), 3, 2, 0, 200, kDepth8);
    // The index reaches the three pixels of each row, while the padding byte stays 0.
    EXPECT_EQ(Bytes(image8.begin() + 1064, image8.end()), (Bytes{200, 200, 200, 0, 200, 200, 200, 0}));
    EXPECT_EQ(std::memcmp(image8.data() + 40, GamePalette(), 1024), 0);
}

}  // namespace
}  // namespace vk
