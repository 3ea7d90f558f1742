// Rle8 and Rle565: known packet bytes, a plain second decoder, cut-off runs,
// the first-packet override and the 5-6-5 conversion.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <vector>

#include "imaging/image.h"
#include "imaging/rle.h"
#include "support/test_files.h"

namespace vk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An 8-bit image block whose pixel area holds `pixels` (header left zero:
// the encoder reads only the pixel area).
Bytes Image8(const Bytes& pixels) {
    Bytes image(PixelOffset(kDepth8), 0);
    image.insert(image.end(), pixels.begin(), pixels.end());
    return image;
}

// A 24-bit image block whose pixels (blue, green, red) unpack from `words`.
Bytes Image24(const std::vector<std::uint16_t>& words) {
    Bytes image(PixelOffset(kDepth24), 0);
    for (std::uint16_t w : words) {
        std::uint8_t bgr[3];
        UnpackRgb565(w, bgr);
        image.insert(image.end(), bgr, bgr + 3);
    }
    return image;
}

// Encodes through a memory stream and checks that measuring agrees.
Bytes Encode(const Bytes& image, std::uint32_t count, int depth) {
    // Two bytes per pixel are room for a 24-bit image packed to one 16-bit word per pixel. The
    // extra two keep the buffer from being empty when count is 0.
    Bytes scratch(2 * static_cast<std::size_t>(count) + 2);
    // Measuring gets its own copy of the image, so whatever that call does to the pixels cannot
    // reach the second call, which encodes from the untouched original.
    Bytes copy = image;
    std::uint32_t measured = EncodeImageData(nullptr, copy.data(), scratch.data(), count, depth);
    Bytes out;
    {
        OutStream stream(&out);
        std::uint32_t written = EncodeImageData(&stream, image.data(), scratch.data(), count, depth);
        // A memory stream puts its bytes into out at once, so the size can be compared while the
        // stream is still open.
        EXPECT_EQ(written, out.size());
    }
    EXPECT_EQ(measured, out.size());
    return out;
}

Bytes Encode8(const Bytes& pixels) {
    return Encode(Image8(pixels), static_cast<std::uint32_t>(pixels.size()), kDepth8);
}
Bytes Encode565(const std::vector<std::uint16_t>& words) {
    return Encode(Image24(words), static_cast<std::uint32_t>(words.size()), kDepth24);
}

void AppendWord(Bytes& b, std::uint16_t w) {
    b.push_back(static_cast<std::uint8_t>(w & 0xFF));
    b.push_back(static_cast<std::uint8_t>(w >> 8));
}

// The plain reading of the Rle8 packet table, for comparison.
Bytes PlainDecodeRle8(const Bytes& s) {
    Bytes out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Values up to 192 stand for themselves. A larger byte is a run control: 193 means one
        // copy and 255 means 63 copies of the byte after it.
        if (s[i] <= 192) {
            out.push_back(s[i]);
        } else {
            // at() throws when the value byte is missing, so a truncated stream fails the test
            // instead of reading past the vector.
            out.insert(out.end(), s[i] - 192u, s.at(i + 1));
            // Steps over the value byte; the loop's own increment steps over the control.
            ++i;
        }
    }
    return out;
}

// The plain reading of the Rle565 packet table (no override), as words.
std::vector<std::uint16_t> PlainDecodeRle565(const Bytes& s) {
    std::vector<std::uint16_t> out;
    std::size_t i = 0;
    // Words are stored low byte first: 0xCD, 0xAB reads as 0xABCD. at() throws if either half is
    // missing.
    auto word = [&](std::size_t at) { return static_cast<std::uint16_t>(s.at(at) | (s.at(at + 1) << 8)); };
    while (i < s.size()) {
        int c = s[i++];
        // Controls 0 to 128 are runs of that many copies of one word. A run of 0 adds nothing but
        // still takes its two value bytes, so the step of 2 does not depend on c.
        if (c <= 128) {
            out.insert(out.end(), c, word(i));
            i += 2;
        } else {
            // Controls 129 to 255 announce 1 to 127 literal words, each of which is read
            // separately.
            for (int k = 0; k < c - 128; ++k, i += 2) out.push_back(word(i));
        }
    }
    return out;
}

// Decodes into a buffer with guard bytes behind the pixel area, so a write
// past the count shows up even without a sanitizer.
struct Decoded {
    std::uint32_t result;
    Bytes pixels;
    bool guardIntact;
};
// The Rle565 tests pass 0 for compressed and still expect whole pictures, so that size limits the
// decoding at 8 bits but not at 24.
Decoded Decode(const Bytes& stream, std::uint32_t pixelCount, int depth, std::uint32_t compressed) {
    const std::size_t bpp = depth == kDepth8 ? 1 : 3;
    Bytes buffer(pixelCount * bpp + 16, 0xEE);
    InStream in(stream.data(), stream.size());
    Decoded d;
    d.result = DecodeImageData(in, buffer.data(), pixelCount, compressed, depth);
    d.guardIntact = true;
    for (std::size_t i = pixelCount * bpp; i < buffer.size(); ++i)
        if (buffer[i] != 0xEE) d.guardIntact = false;
    // The whole pixel area is copied whatever the result was, so pixels the decoder did not reach
    // still hold 0xEE.
    d.pixels.assign(buffer.begin(), buffer.begin() + pixelCount * bpp);
    return d;
}

// --- Rle8 encoding ----------------------------------------------------------

struct Rle8Case {
    const char* name;
    Bytes pixels;
    Bytes stream;
};

TEST(Rle8Encode, KnownStreams) {
    // The longest run is 63, because 192 + 63 = 255 fills the control byte. The 64th pixel is then
    // a single: 5 can stand bare, but 200 would be read as a control and so costs a run of one,
    // 193 200. The border lies between 192 and 193.
    const Rle8Case cases[] = {
        {"64 equal low bytes: run of 63, then a literal", Bytes(64, 5), {255, 5, 5}},
        {"64 equal high bytes: run of 63, then an escaped single", Bytes(64, 200), {255, 200, 193, 200}},
        {"single 200 is escaped", {200}, {193, 200}},
        {"single 193 is escaped", {193}, {193, 193}},
        {"single 192 is a literal", {192}, {192}},
        {"a pair is a run", {7, 7}, {194, 7}},
        {"mixed", {0, 1, 1, 1, 250, 3}, {0, 195, 1, 193, 250, 3}},
        {"empty", {}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Encode8(c.pixels), c.stream) << c.name;
}

TEST(Rle8Encode, RoundTripsAgainstPlainDecoder) {
    // A fixed seed gives the same pixels in each run, so a failing trial can be repeated.
    std::mt19937 rng(11);
    for (int trial = 0; trial < 50; ++trial) {
        Bytes pixels;
        while (pixels.size() < 3000) {
            std::uint8_t v = static_cast<std::uint8_t>(rng());
            // Even trials make runs of 1 to 150 pixels, which cross the limit of 63; odd trials
            // make runs of 1 to 4, which mix singles and short runs.
            pixels.insert(pixels.end(), 1 + rng() % (trial % 2 ? 4 : 150), v);
        }
        Bytes stream = Encode8(pixels);
        // The plain decoder shares no code with the library, so an error made alike by its encoder
        // and decoder cannot cancel out unseen.
        EXPECT_EQ(PlainDecodeRle8(stream), pixels);
        Decoded d = Decode(stream, static_cast<std::uint32_t>(pixels.size()), kDepth8,
                           static_cast<std::uint32_t>(stream.size()));
        EXPECT_EQ(d.result, pixels.size());
        EXPECT_EQ(d.pixels, pixels);
    }
}

// --- Rle8 decoding ----------------------------------------------------------

TEST(Rle8Decode, LiteralsAndRuns) {
    //                 literal 5, run of 58 × 7, escaped 200
    Bytes stream = {5, 250, 7, 193, 200};
    Bytes expected = {5};
    expected.insert(expected.end(), 58, 7);
    expected.push_back(200);
    // The five stream bytes give 1 + 58 + 1 = 60 pixels, so the pixel count and the compressed
    // size are reached together.
    Decoded d = Decode(stream, 60, kDepth8, 5);
    EXPECT_EQ(d.result, 60u);
    EXPECT_EQ(d.pixels, expected);
}

TEST(Rle8Decode, RunPassingTheCountIsCutOff) {
    Decoded d = Decode({255, 9, 1, 2}, 10, kDepth8, 4);  // 63 + 2 pixels into room for 10
    EXPECT_EQ(d.result, 10u);
    // The cut run already fills all ten places, so the literals 1 and 2 after it must leave no
    // trace.
    EXPECT_EQ(d.pixels, Bytes(10, 9));
    EXPECT_TRUE(d.guardIntact);
}

TEST(Rle8Decode, StopsAtTheCompressedSize) {
    // Four bytes are there and four pixels are wanted, but the compressed size of 2 ends the
    // decoding. Ending between two packets is not a failure: the result is the number of pixels
    // made so far.
    Decoded d = Decode({1, 2, 3, 4}, 4, kDepth8, 2);
    EXPECT_EQ(d.result, 2u);
    EXPECT_EQ(d.pixels[0], 1);
    EXPECT_EQ(d.pixels[1], 2);
}

// Found by fuzzing: a run into an output of no pixels (a null buffer) must
// not touch it.
TEST(Rle8Decode, FuzzRunIntoEmptyOutput) {
    Bytes stream = {255, 9, 4};
    InStream in(stream.data(), stream.size());
    EXPECT_EQ(DecodeImageData(in, nullptr, 0, 3, kDepth8), 0u);
}

// Here the data ends before the compressed size does, or a run is split by that size. Both give 0,
// even though the literal 1 before it was complete.
TEST(Rle8Decode, ShortStreamFails) {
    EXPECT_EQ(Decode({1, 2}, 4, kDepth8, 3).result, 0u);        // stream ends early
    EXPECT_EQ(Decode({1, 200}, 4, kDepth8, 2).result, 0u);      // run without its value
    EXPECT_EQ(Decode({1, 200, 7}, 4, kDepth8, 2).result, 0u);   // value lies past the size
}

// --- Rle565 encoding --------------------------------------------------------

TEST(Rle565Encode, AlternatingWordsMakeLiteralsEndingInARun) {
    const std::uint16_t a = 0x1234, b = 0xF00F;
    std::vector<std::uint16_t> words;
    for (int i = 0; i < 300; ++i) words.push_back(i % 2 ? b : a);
    Bytes expected;
    int at = 0;
    // 300 words split into literals of 127 + 127 + 45 = 299, which leaves one word. 127 is the
    // longest literal, since 128 + 127 = 255 fills the control byte; the literal of 45 has control
    // 173.
    for (int len : {127, 127, 45}) {
        expected.push_back(static_cast<std::uint8_t>(128 + len));
        for (int k = 0; k < len; ++k) AppendWord(expected, words[at++]);
    }
    expected.push_back(1);  // the last word stands alone as a run of 1
    AppendWord(expected, words[at]);
    EXPECT_EQ(Encode565(words), expected);
}

TEST(Rle565Encode, KnownStreams) {
    struct Case {
        const char* name;
        std::vector<std::uint16_t> words;
        Bytes stream;
    };
    // A control of 128 would still decode as a run, but the encoder ends its runs at 127, so 128
    // equal words must come out as two packets.
    std::vector<std::uint16_t> run128(128, 0xABCD);
    const Case cases[] = {
        {"run of 128 is 127 + 1", run128, {127, 0xCD, 0xAB, 1, 0xCD, 0xAB}},
        {"one word", {0x0102}, {1, 0x02, 0x01}},
        {"two different words", {0x0102, 0x0304}, {129, 0x02, 0x01, 1, 0x04, 0x03}},
        {"literal stops before a run", {1, 2, 3, 3, 3}, {130, 1, 0, 2, 0, 3, 3, 0}},
        {"empty", {}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Encode565(c.words), c.stream) << c.name;
}

TEST(Rle565Encode, RoundTripsAgainstPlainDecoder) {
    std::mt19937 rng(5);
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<std::uint16_t> words;
        while (words.size() < 2000) {
            // Odd trials draw from just three values, so neighbouring groups are often equal and
            // must join into one run. Even trials draw from the full 16 bits.
            std::uint16_t w = static_cast<std::uint16_t>(rng() % (trial % 2 ? 3 : 65536));
            // Every third trial makes groups of up to 300 words, longer than two full runs of 127;
            // the others stay at 1 to 3 words and stress the change between runs and literals.
            words.insert(words.end(), 1 + rng() % (trial % 3 ? 3 : 300), w);
        }
        Bytes stream = Encode565(words);
        EXPECT_EQ(PlainDecodeRle565(stream), words);
        Decoded d = Decode(stream, static_cast<std::uint32_t>(words.size()), kDepth24, 0);
        EXPECT_EQ(d.result, words.size());
        Bytes image = Image24(words);
        // The source pixels were unpacked from 5-6-5 words, so they have no low bits to lose and
        // the comparison can be exact.
        EXPECT_EQ(d.pixels, Bytes(image.begin() + PixelOffset(kDepth24), image.end()));
    }
}

TEST(Rle565Encode, PacksInPlaceWhenScratchIsTheImage) {
    // Measuring the artwork packs the pixels over the image itself.
    std::vector<std::uint16_t> words = {1, 2, 2, 2, 9, 4, 4};
    Bytes image = Image24(words);
    Bytes expected = Encode565(words);
    Bytes out;
    OutStream stream(&out);
    // Source and scratch are the same address. Going front to back this works because a word is
    // smaller than a pixel: word k fills bytes 2k and 2k + 1, while pixel k starts at 3k, so no
    // unread pixel is overwritten.
    EXPECT_EQ(EncodeRle565(&stream, image.data() + 40, image.data() + 40, 7), expected.size());
    EXPECT_EQ(out, expected);
}

TEST(Rle565Encode, FailedWriteGivesZero) {
    test::ScratchFolder folder;
    std::string path = folder.File("ro.bin");
    test::WriteAll(path, {1});
    std::FILE* f = std::fopen(path.c_str(), "rb");  // writes to it fail
    ASSERT_NE(f, nullptr);
    // 5000 equal pixels encode to 39 runs of 127 and one of 47, just 120 bytes. So small an output
    // may wait in a buffer, yet the failed write must still turn the result into 0.
    Bytes image = Image24(std::vector<std::uint16_t>(5000, 7));
    Bytes scratch(10000);
    {
        OutStream stream(f);
        EXPECT_EQ(EncodeImageData(&stream, image.data(), scratch.data(), 5000, kDepth24), 0u);
    }
    std::fclose(f);
}

// --- Rle565 decoding --------------------------------------------------------

TEST(Rle565Decode, ControlZeroYieldsNothingButConsumesItsValue) {
    Bytes stream = {0, 0xFF, 0xFF, 2, 0x1F, 0x00};  // run of 0, then 2 × blue
    // Had the run of 0 left its value unread, 0xFF would be taken as the next control. The word
    // 0x001F has all five blue bits set, and 31 × 8 = 248.
    Decoded d = Decode(stream, 2, kDepth24, 0);
    EXPECT_EQ(d.result, 2u);
    EXPECT_EQ(d.pixels, (Bytes{248, 0, 0, 248, 0, 0}));
}

TEST(Rle565Decode, AcceptsRunOf128) {
    Decoded d = Decode({128, 0x00, 0xF8}, 128, kDepth24, 0);  // red
    EXPECT_EQ(d.result, 128u);
    // 0xF800 sets the five red bits, and red is the third byte of each pixel.
    for (int i = 0; i < 128; ++i) EXPECT_EQ(d.pixels[3 * i + 2], 248);
}

TEST(Rle565Decode, RunsAndLiteralsPassingTheCountAreCutOff) {
    Decoded run = Decode({127, 0xFF, 0xFF}, 5, kDepth24, 0);
    EXPECT_EQ(run.result, 5u);
    EXPECT_TRUE(run.guardIntact);
    // Control 131 is a literal of three words with room for two, so the cut falls inside the
    // packet.
    Decoded literal = Decode({131, 1, 0, 2, 0, 3, 0}, 2, kDepth24, 0);
    EXPECT_EQ(literal.result, 2u);
    EXPECT_TRUE(literal.guardIntact);
}

// Rle565 has no compressed size to stop at, so running out of data before the pixel count is a
// failure. The second case shows it: its run of 2 is complete, but the third pixel is missing.
TEST(Rle565Decode, ShortStreamFails) {
    EXPECT_EQ(Decode({3, 0x01}, 3, kDepth24, 0).result, 0u);
    EXPECT_EQ(Decode({2, 1, 0}, 3, kDepth24, 0).result, 0u);       // stream ends before the count
    EXPECT_EQ(Decode({130, 1, 0, 2}, 2, kDepth24, 0).result, 0u);  // literal cut inside a word
}

TEST(Rle565Decode, OverrideTakesTheFirstValuesStraightFromTheStream) {
    //                 A          B          run of 1 × C
    Bytes stream = {0x01, 0x00, 0x02, 0x00, 1, 0x03, 0x00};
    Bytes out(9, 0xEE);
    InStream in(stream.data(), stream.size());
    // The override 130 stands in for the first control byte, a literal of two words, so the stream
    // starts directly with A. The next control, 1, comes from the stream again. Words 1, 2 and 3
    // are all blue and give 8, 16 and 24.
    EXPECT_EQ(DecodeRle565(in, 3, out.data(), 130), 3u);
    EXPECT_EQ(out, (Bytes{8, 0, 0, 16, 0, 0, 24, 0, 0}));
}

TEST(Rle565Decode, ImageDecodeHasNoOverride) {
    Bytes out(6, 0xEE);
    Bytes stream = {2, 0x1F, 0x00};
    InStream in(stream.data(), stream.size());
    EXPECT_EQ(DecodeRle565(in, 2, out.data()), 2u);  // without an override: read as a run, not as data
    Decoded d = Decode({2, 0x1F, 0x00}, 2, kDepth24, 0);
    EXPECT_EQ(d.result, 2u);
    EXPECT_EQ(d.pixels, (Bytes{248, 0, 0, 248, 0, 0}));
    EXPECT_EQ(out, d.pixels);
}

// --- 5-6-5 conversion and piecewise reading --------------------------------

TEST(Rgb565, PackAndUnpack) {
    EXPECT_EQ(PackRgb565(255, 255, 255), 0xFFFF);
    std::uint8_t bgr[3];
    UnpackRgb565(0xFFFF, bgr);
    // Unpacking shifts the bits back up and leaves the low ones zero, so white returns as 248,
    // 252, 248: 31 × 8 for blue and red, 63 × 4 for green.
    EXPECT_EQ(bgr[0], 248);  // blue
    EXPECT_EQ(bgr[1], 252);  // green
    EXPECT_EQ(bgr[2], 248);  // red
    // Three different channel values fix the argument order as blue, green, red: 0x08 >> 3 = 1,
    // 0x04 >> 2 = 1 and 0x80 >> 3 = 0x10, with red in the top bits.
    EXPECT_EQ(PackRgb565(0x08, 0x04, 0x80), (0x10 << 11) | (0x01 << 5) | 0x01);
    UnpackRgb565((0x10 << 11) | (0x01 << 5) | 0x01, bgr);
    EXPECT_EQ(bgr[0], 0x08);
    EXPECT_EQ(bgr[1], 0x04);
    EXPECT_EQ(bgr[2], 0x80);
}

TEST(ReadInPieces, StopsAtTheFirstPieceThatIsNotWhole) {
    Bytes data(1300);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
    Bytes out(1400);
    {
        InStream in(data.data(), data.size());
        // The last piece is shorter than a full one but arrives complete, so it counts.
        EXPECT_EQ(ReadInPieces(in, out.data(), 1300), 1300u);
        EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
    }
    {
        InStream in(data.data(), data.size());
        // 1300 bytes exist, but the piece that starts at 1024 asks for 376 and finds 276. A
        // partial piece is left out of the result.
        EXPECT_EQ(ReadInPieces(in, out.data(), 1400), 1024u);
    }
    {
        InStream in(data.data(), data.size());
        EXPECT_EQ(ReadInPieces(in, out.data(), 0), 0u);
    }
}

}  // namespace
}  // namespace vk
