// The fast codecs against the plain byte-at-a-time reading kept in
// support/rle_reference: on a livery-like picture, flat colour and noise,
// and on random streams, they give the same bytes, pixels and failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "imaging/image.h"
#include "imaging/rle.h"
#include "support/rle_reference.h"

namespace vk {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kWidth = 256;
constexpr int kHeight = 384;
constexpr std::uint32_t kPixels = kWidth * kHeight;

// The three kinds of picture: what the game's art looks like (panels,
// stripes, a gradient, a noisy patch), one flat colour, and noise.
enum class Kind { Livery, Flat, Noise };

Bytes Pixels8(Kind kind) {
    std::mt19937 rng(7);
    Bytes p(kPixels);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t v = 0;
            switch (kind) {
            case Kind::Flat: v = 200; break;  // above 192: every run is a pair
            case Kind::Noise: v = static_cast<std::uint8_t>(rng()); break;
            case Kind::Livery:
                if (y > 300) v = static_cast<std::uint8_t>(112 + x / 16);
                else if (y > 250 && x > 60 && x < 190) v = static_cast<std::uint8_t>(48 + rng() % 16);
                else if ((y / 24) % 3 == 0) v = static_cast<std::uint8_t>(64 + (x + y) % 3 / 2);
                else if (x < 40 || x > 215) v = 0;
                else v = static_cast<std::uint8_t>((x / 64) % 2 ? 70 : 230);
                break;
            }
            p[static_cast<std::size_t>(y) * kWidth + x] = v;
        }
    return p;
}

Bytes Pixels24(Kind kind) {
    std::mt19937 rng(11);
    Bytes p8 = Pixels8(kind);
    Bytes p(3 * static_cast<std::size_t>(kPixels));
    for (std::uint32_t i = 0; i < kPixels; ++i) {
        std::uint8_t v = p8[i];
        if (kind == Kind::Noise) {
            for (int c = 0; c < 3; ++c) p[3 * i + c] = static_cast<std::uint8_t>(rng());
        } else {
            p[3 * i] = v;
            p[3 * i + 1] = static_cast<std::uint8_t>(v * 3);
            p[3 * i + 2] = static_cast<std::uint8_t>(255 - v + (i / kWidth) / 48 * 4);
        }
    }
    return p;
}

// Encodes through the core's entry point, and checks that measuring gives
// the size that writing wrote.
Bytes Encode(const Bytes& pixels, int depth) {
    std::uint32_t count = depth == kDepth8 ? static_cast<std::uint32_t>(pixels.size())
                                           : static_cast<std::uint32_t>(pixels.size() / 3);
    Bytes image(PixelOffset(depth), 0);
    image.insert(image.end(), pixels.begin(), pixels.end());
    Bytes scratch(2 * static_cast<std::size_t>(count) + 8);
    std::uint32_t measured = EncodeImageData(nullptr, image.data(), scratch.data(), count, depth);
    Bytes out;
    OutStream stream(&out);
    std::uint32_t written = EncodeImageData(&stream, image.data(), scratch.data(), count, depth);
    EXPECT_EQ(measured, written);
    EXPECT_EQ(written, out.size());
    return out;
}

struct Decoded {
    std::uint32_t produced;
    Bytes pixels;
};

// Decodes from memory, or from a file so that packets straddle the file
// stream's buffer.
Decoded Decode(const Bytes& stream, std::uint32_t pixelCount, std::uint32_t compressed, int depth,
               bool fromFile) {
    Decoded d{0, Bytes(static_cast<std::size_t>(pixelCount) * (depth == kDepth8 ? 1 : 3), 0xEE)};
    if (!fromFile) {
        InStream in(stream.data(), stream.size());
        d.produced = DecodeImageData(in, d.pixels.data(), pixelCount, compressed, depth);
        return d;
    }
    std::FILE* f = std::tmpfile();
    if (f == nullptr) return d;
    std::fputc(0x5A, f);  // an odd offset keeps buffer edges off packet edges
    if (!stream.empty()) std::fwrite(stream.data(), 1, stream.size(), f);
    std::fseek(f, 1, SEEK_SET);
    {
        InStream in(f);
        d.produced = DecodeImageData(in, d.pixels.data(), pixelCount, compressed, depth);
    }
    std::fclose(f);
    return d;
}

Decoded ReferenceDecode(const Bytes& stream, std::uint32_t pixelCount, std::uint32_t compressed, int depth) {
    Decoded d{0, Bytes(static_cast<std::size_t>(pixelCount) * (depth == kDepth8 ? 1 : 3), 0xEE)};
    d.produced = depth == kDepth8
                     ? reference::DecodeRle8(stream.data(), stream.size(), d.pixels.data(), pixelCount, compressed)
                     : reference::DecodeRle565(stream.data(), stream.size(), d.pixels.data(), pixelCount, 128);
    return d;
}

struct PictureCase {
    const char* name;
    Kind kind;
};
const PictureCase kPictures[] = {{"livery", Kind::Livery}, {"flat", Kind::Flat}, {"noise", Kind::Noise}};

TEST(RleEquivalence, EncodersWriteTheReferenceBytesOnEveryKindOfPicture) {
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.name);
        Bytes p8 = Pixels8(c.kind);
        EXPECT_EQ(Encode(p8, kDepth8), reference::EncodeRle8(p8.data(), kPixels));
        Bytes p24 = Pixels24(c.kind);
        EXPECT_EQ(Encode(p24, kDepth24), reference::EncodeRle565(p24.data(), kPixels));
    }
}

TEST(RleEquivalence, DecodersGiveTheReferencePixelsFromMemoryAndFromFiles) {
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.name);
        for (int depth : {kDepth8, kDepth24}) {
            Bytes pixels = depth == kDepth8 ? Pixels8(c.kind) : Pixels24(c.kind);
            Bytes coded = Encode(pixels, depth);
            std::uint32_t size = static_cast<std::uint32_t>(coded.size());
            for (bool fromFile : {false, true}) {
                Decoded d = Decode(coded, kPixels, size, depth, fromFile);
                EXPECT_EQ(d.produced, kPixels);
                if (depth == kDepth8) {
                    EXPECT_EQ(d.pixels, pixels);
                } else {
                    EXPECT_EQ(d.pixels, ReferenceDecode(coded, kPixels, size, depth).pixels);
                }
            }
        }
    }
}

// Random streams, pixel counts above and below what they hold, stated sizes
// a little off, and short data: every outcome matches the reference, down
// to the bytes a failed decode left behind.
TEST(RleEquivalence, DecodersMatchTheReferenceOnRandomStreams) {
    std::mt19937 rng(2024);
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(round);
        Bytes stream(rng() % 9000);
        // Control bytes drawn so that runs, literals and long packets all occur.
        for (std::uint8_t& b : stream) b = static_cast<std::uint8_t>(rng() % 4 == 0 ? 120 + rng() % 136 : rng());
        std::uint32_t pixels = rng() % 20000;
        int depth = round % 2 == 0 ? kDepth8 : kDepth24;
        std::int64_t compressed = static_cast<std::int64_t>(stream.size()) + static_cast<int>(rng() % 9) - 4;
        if (compressed < 0) compressed = 0;
        Decoded want = ReferenceDecode(stream, pixels, static_cast<std::uint32_t>(compressed), depth);
        for (bool fromFile : {false, true}) {
            Decoded got = Decode(stream, pixels, static_cast<std::uint32_t>(compressed), depth, fromFile);
            ASSERT_EQ(got.produced, want.produced) << "from file: " << fromFile;
            if (want.produced > 0) {
                ASSERT_EQ(got.pixels, want.pixels) << "from file: " << fromFile;
            }
        }
    }
}

TEST(RleEquivalence, OverrideDecodesAsTheReference) {
    std::mt19937 rng(5);
    for (int round = 0; round < 500; ++round) {
        Bytes stream(rng() % 3000);
        for (std::uint8_t& b : stream) b = static_cast<std::uint8_t>(rng());
        std::uint32_t pixels = rng() % 3000;
        std::uint8_t firstPacket = static_cast<std::uint8_t>(120 + rng() % 136);
        Bytes want(3 * static_cast<std::size_t>(pixels), 0xEE), got = want;
        std::uint32_t wantCount = reference::DecodeRle565(stream.data(), stream.size(), want.data(), pixels, firstPacket);
        InStream in(stream.data(), stream.size());
        std::uint32_t gotCount = DecodeRle565(in, pixels, got.data(), firstPacket);
        ASSERT_EQ(gotCount, wantCount) << round;
        if (wantCount > 0) {
            ASSERT_EQ(got, want) << round;
        }
    }
}

// Short pictures exercise every tail of the word-at-a-time scans.
TEST(RleEquivalence, EncodersMatchTheReferenceOnShortAndPatternedData) {
    std::mt19937 rng(9);
    for (std::uint32_t count = 0; count < 300; ++count) {
        SCOPED_TRACE(count);
        Bytes p8(count), p24(3 * static_cast<std::size_t>(count));
        int alphabet = 1 + static_cast<int>(count % 5);  // few values make runs and near-runs
        for (std::uint8_t& b : p8) b = static_cast<std::uint8_t>(190 + rng() % alphabet);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint8_t v = static_cast<std::uint8_t>(rng() % alphabet * 8);
            p24[3 * i] = p24[3 * i + 1] = p24[3 * i + 2] = v;
        }
        EXPECT_EQ(Encode(p8, kDepth8), reference::EncodeRle8(p8.data(), count));
        EXPECT_EQ(Encode(p24, kDepth24), reference::EncodeRle565(p24.data(), count));
    }
}

}  // namespace
}  // namespace vk
