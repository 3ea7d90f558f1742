// PNG fixtures built byte by byte, and the table of cases over them.
#include "support/png_table.h"

#include <cstring>

#include "imaging/image.h"
#include "imaging/png.h"

namespace vk::testpng {

namespace {

constexpr int kW = 256, kH = 384;  // the livery page

// Appends the most significant byte first, as PNG lengths and CRCs and the Adler-32 sum are
// stored: 0x01020304 becomes 01 02 03 04.
void PutBig(Bytes& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
}

const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The pixels of one pass (or the whole image) as filtered scanlines:
// filter byte 0, then the samples packed big-endian at the depth.
void AppendScanlines(const Shape& s, int x0, int y0, int dx, int dy, Bytes& out) {
    const int channels = Channels(s.colourType);
    for (int y = y0; y < s.height; y += dy) {
        // A pass that starts beyond the right edge holds no pixels and must write nothing, not
        // even filter bytes; an image 4 wide has no second Adam7 pass, which starts at x = 4.
        if (x0 >= s.width) return;
        out.push_back(0);
        unsigned acc = 0;
        int bits = 0;
        for (int x = x0; x < s.width; x += dx)
            for (int c = 0; c < channels; ++c) {
                const unsigned v = Sample(s, x, y, c);
                if (s.bitDepth == 16) {
                    out.push_back(static_cast<std::uint8_t>(v >> 8));
                    out.push_back(static_cast<std::uint8_t>(v));
                } else if (s.bitDepth == 8) {
                    out.push_back(static_cast<std::uint8_t>(v));
                } else {
                    // The leftmost sample ends up in the highest bits: at depth 4, 0xA then 0x5
                    // give 0xA5. Depths 1, 2 and 4 divide 8, so the count meets 8 exactly.
                    acc = acc << s.bitDepth | v;
                    bits += s.bitDepth;
                    if (bits == 8) {
                        out.push_back(static_cast<std::uint8_t>(acc));
                        acc = 0;
                        bits = 0;
                    }
                }
            }
        // A partly filled last byte is padded with zero bits at its low end: five 1-bit samples
        // are shifted left by 3.
        if (bits > 0) out.push_back(static_cast<std::uint8_t>(acc << (8 - bits)));
    }
}

// The data is 13 bytes, so the whole chunk takes 25 with its length, type and CRC; the offsets
// that Table patches count on this.
Bytes Ihdr(std::uint32_t w, std::uint32_t h, int depth, int colourType, bool interlaced) {
    Bytes d;
    PutBig(d, w);
    PutBig(d, h);
    d.push_back(static_cast<std::uint8_t>(depth));
    d.push_back(static_cast<std::uint8_t>(colourType));
    d.push_back(0);  // compression: deflate
    d.push_back(0);  // filter method 0
    d.push_back(interlaced ? 1 : 0);
    return Chunk("IHDR", d);
}

}  // namespace

Bytes Chunk(const char* type, const Bytes& data) {
    Bytes c;
    PutBig(c, static_cast<std::uint32_t>(data.size()));
    c.insert(c.end(), type, type + 4);
    c.insert(c.end(), data.begin(), data.end());
    // The CRC covers type and data but not the length, hence the start at byte 4.
    PutBig(c, PngCrc(c.data() + 4, 4 + data.size()));
    return c;
}

Bytes ZlibStored(const Bytes& data) {
    Bytes z = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary
    std::size_t at = 0;
    // Runs at least once, so empty data still gets a final block.
    do {
        // A stored block's length field has 16 bits, which caps a block at 65535 bytes: 70000
        // bytes become blocks of 65535 and 4465, the second marked last.
        const std::size_t n = std::min<std::size_t>(65535, data.size() - at);
        const bool last = at + n == data.size();
        z.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
        // Length, then its one's complement, both low byte first, unlike the big-endian checksum
        // at the end.
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < data.size());
    // The sum runs over the plain data, not the block headers. A single byte 1 gives a = 2 and b =
    // 2, stored as 0x00020002.
    std::uint32_t a = 1, b = 0;  // Adler-32
    for (std::uint8_t v : data) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    PutBig(z, b << 16 | a);
    return z;
}

int Channels(int colourType) {
    switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
    }
}

// BuildPng and ExpectedImage both draw on this, so it must stay a pure function of its arguments:
// then file and expected pixels agree however the mixing changes.
unsigned Sample(const Shape& s, int x, int y, int c) {
    const unsigned max = (1u << s.bitDepth) - 1;
    // Mixed so that neighbours, rows and channels all differ; 16-bit samples
    // get a low byte unlike their high byte.
    const unsigned v = static_cast<unsigned>(x * 37 + y * 101 + c * 4099 + (x * y) % 13) * 2654435761u >> 7;
    return v & max;
}

// The casts wrap modulo 256: entry 3 is 24, 252, 17, the blue from 273. Green falls by one per
// entry, so up to 256 entries all differ.
Bytes TablePalette(int entries) {
    Bytes p;
    for (int i = 0; i < entries; ++i) {
        p.push_back(static_cast<std::uint8_t>(i * 7 + 3));
        p.push_back(static_cast<std::uint8_t>(255 - i));
        p.push_back(static_cast<std::uint8_t>(i * 91));
    }
    return p;
}

// The width and height overrides change the header only; palette and scanlines still follow the
// shape, which lets Table make files whose header disagrees with their data.
Bytes BuildPng(const Shape& s, const Bytes& extra, std::uint32_t ihdrWidth, std::uint32_t ihdrHeight) {
    Bytes f(kSignature, kSignature + 8);
    Bytes c = Ihdr(ihdrWidth ? ihdrWidth : static_cast<std::uint32_t>(s.width),
                   ihdrHeight ? ihdrHeight : static_cast<std::uint32_t>(s.height), s.bitDepth, s.colourType,
                   s.interlaced);
    f.insert(f.end(), c.begin(), c.end());
    if (s.colourType == 3) {
        c = Chunk("PLTE", TablePalette(1 << s.bitDepth));
        f.insert(f.end(), c.begin(), c.end());
    }
    // Copied as it stands, so it must already be complete chunks with their CRCs.
    f.insert(f.end(), extra.begin(), extra.end());
    Bytes raw;
    if (!s.interlaced) {
        AppendScanlines(s, 0, 0, 1, 1, raw);
    } else {
        // The Adam7 passes in their required order, each as start x, start y, step x, step y.
        static const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                         {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& p : passes) AppendScanlines(s, p[0], p[1], p[2], p[3], raw);
    }
    c = Chunk("IDAT", ZlibStored(raw));
    f.insert(f.end(), c.begin(), c.end());
    c = Chunk("IEND", {});
    f.insert(f.end(), c.begin(), c.end());
    return f;
}

Bytes ExpectedImage(const Shape& s, int depth) {
    Bytes image(ImageSize(s.width, s.height, depth), 0);
    const int stride = ImageStride(s.width, depth);
    if (s.colourType == 3) {
        const Bytes palette = TablePalette(1 << s.bitDepth);
        // Indices kept (and shown in GamePalette), or looked up in the file's palette.
        InitImageHeader(image.data(), s.width, s.height, depth);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const unsigned index = Sample(s, x, y, 0);
                // Rows are stored bottom-up: y = 0 goes to the last row, height - 1 strides past
                // the first.
                std::uint8_t* row = image.data() + PixelOffset(depth) + static_cast<std::size_t>(s.height - 1 - y) * stride;
                if (depth == kDepth8) {
                    row[x] = static_cast<std::uint8_t>(index);
                } else {
                    row[3 * x] = palette[3 * index + 2];
                    row[3 * x + 1] = palette[3 * index + 1];
                    row[3 * x + 2] = palette[3 * index];
                }
            }
        return image;
    }
    // Any other file: its colours at 8 bits, then (for an 8-bit form) the
    // reduction that a 24-bit BMP gets.
    Bytes colour(ImageSize(s.width, s.height, kDepth24), 0);
    InitImageHeader(colour.data(), s.width, s.height, kDepth24);
    const int stride24 = ImageStride(s.width, kDepth24);
    // Grey files repeat channel 0 three times. With alpha, the second channel would otherwise be
    // taken for green.
    const bool grey = s.colourType == 0 || s.colourType == 4;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            std::uint8_t rgb[3];
            for (int c = 0; c < 3; ++c) {
                const unsigned v = Sample(s, x, y, grey ? 0 : c);
                // 16-bit samples keep the high byte, so 0x12FF gives 0x12. Smaller depths are
                // stretched so that the largest value becomes 255: at 2 bits, 2 gives 2 * 255 / 3
                // = 170.
                if (s.bitDepth == 16) rgb[c] = static_cast<std::uint8_t>(v >> 8);
                else rgb[c] = static_cast<std::uint8_t>(v * 255 / ((1u << s.bitDepth) - 1));
            }
            std::uint8_t* px = colour.data() + kImageHeaderSize + static_cast<std::size_t>(s.height - 1 - y) * stride24 + 3 * x;
            px[0] = rgb[2];
            px[1] = rgb[1];
            px[2] = rgb[0];
        }
    if (depth == kDepth24) return colour;
    ReduceToGamePalette(colour.data(), image.data(), s.width, s.height, true);
    return image;
}

std::vector<Case> Table() {
    std::vector<Case> cases;
    // File and expected image come from the same shape; the extra chunks go to the file alone, so
    // a case with them asserts that they change nothing.
    auto loads = [&](const std::string& name, const Shape& s, int depth, const Bytes& extra = {}) {
        Case c;
        c.name = name;
        c.file = BuildPng(s, extra);
        c.width = kW;
        c.height = kH;
        c.depth = depth;
        c.loads = true;
        c.expected = ExpectedImage(s, depth);
        cases.push_back(c);
    };
    auto refused = [&](const std::string& name, const Bytes& file, int depth) {
        Case c;
        c.name = name;
        c.file = file;
        c.width = kW;
        c.height = kH;
        c.depth = depth;
        cases.push_back(c);
    };
    auto shape = [](int colourType, int bitDepth, bool interlaced = false) {
        Shape s;
        s.width = kW;
        s.height = kH;
        s.colourType = colourType;
        s.bitDepth = bitDepth;
        s.interlaced = interlaced;
        return s;
    };
    for (int d : {1, 2, 4, 8}) {
        loads("palette " + std::to_string(d) + " bits, 8-bit form", shape(3, d), kDepth8);
        loads("palette " + std::to_string(d) + " bits, 24-bit form", shape(3, d), kDepth24);
    }
    loads("RGB 8 bits", shape(2, 8), kDepth24);
    loads("RGB 16 bits", shape(2, 16), kDepth24);
    loads("RGBA 8 bits", shape(6, 8), kDepth24);
    loads("RGBA 16 bits", shape(6, 16), kDepth24);
    for (int d : {1, 2, 4, 8, 16}) loads("grey " + std::to_string(d) + " bits", shape(0, d), kDepth24);
    loads("grey with alpha 8 bits", shape(4, 8), kDepth24);
    loads("grey with alpha 16 bits", shape(4, 16), kDepth24);
    loads("RGB into an 8-bit form (reduced)", shape(2, 8), kDepth8);
    loads("interlaced palette 4 bits", shape(3, 4, true), kDepth8);
    loads("interlaced RGB 16 bits", shape(2, 16, true), kDepth24);
    loads("interlaced grey with alpha", shape(4, 8, true), kDepth24);
    // Ancillary chunks are dropped unread: a transparency chunk changes no
    // pixel, nor does a text chunk with compressed data (never inflated).
    loads("RGB with tRNS", shape(2, 8), kDepth24, Chunk("tRNS", {0, 1, 0, 2, 0, 3}));
    {
        Bytes text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
        Bytes z = ZlibStored(Bytes(8u << 20, 'x'));
        text.insert(text.end(), z.begin(), z.end());
        loads("zTXt of 8 MiB", shape(2, 8), kDepth24, Chunk("zTXt", text));
    }

    // Each of these two files is well formed in itself and misses the form's size by one: 383 rows
    // for 384, then 257 columns for 256.
    Shape small = shape(2, 8);
    small.height = kH - 1;
    refused("one row short", BuildPng(small), kDepth24);
    small = shape(3, 8);
    small.width = kW + 1;
    refused("one column more", BuildPng(small), kDepth8);
    refused("oversized IHDR", BuildPng(shape(2, 8), {}, 0x7FFFFFFF, 0x7FFFFFFF), kDepth24);
    {
        // The size right, the data for fewer rows than the header states.
        Shape s = shape(2, 8);
        Bytes f = BuildPng(s);
        Shape fewer = s;
        // 374 rows of data go under a header for 384. Each row is 1 + 3 * 256 = 769 bytes, so the
        // data falls 7690 short, while its checksums still match.
        fewer.height = kH - 10;
        Bytes g = BuildPng(fewer, {}, kW, kH);
        refused("data for fewer rows than IHDR", g, kDepth24);
        refused("truncated inside IDAT", Bytes(f.begin(), f.begin() + static_cast<std::ptrdiff_t>(f.size() / 2)), kDepth24);
        refused("without IEND", Bytes(f.begin(), f.end() - 12), kDepth24);
        Bytes bad = f;
        bad[f.size() - 12 - 1] ^= 0x55;  // last byte of the IDAT CRC
        refused("bad CRC", bad, kDepth24);
        Bytes badHeader = f;
        badHeader[8 + 8 + 13] ^= 1;  // IHDR CRC
        refused("bad IHDR CRC", badHeader, kDepth24);
        Bytes deflate = f;
        deflate[8 + 25 + 8 + 2] = 0x06;  // first block header: BTYPE 11, reserved
        Bytes rechecked(deflate.begin(), deflate.begin() + 8 + 25);
        const std::uint32_t idatLength = static_cast<std::uint32_t>(f.size() - 8 - 25 - 12 - 12);
        Bytes idat(deflate.begin() + 8 + 25 + 8, deflate.begin() + 8 + 25 + 8 + idatLength);
        // Rebuilding the chunk gives the damaged data a matching CRC, so the refusal has to come
        // from inflating and not from the chunk's checksum.
        Bytes c = Chunk("IDAT", idat);
        rechecked.insert(rechecked.end(), c.begin(), c.end());
        c = Chunk("IEND", {});
        rechecked.insert(rechecked.end(), c.begin(), c.end());
        refused("broken deflate stream", rechecked, kDepth24);
        // A capital first letter marks a chunk as critical, so a reader that doesn't know it may
        // not skip it; its CRC is right.
        Bytes unknown = BuildPng(s, Chunk("ABCD", {1, 2, 3}));
        refused("unknown critical chunk", unknown, kDepth24);
    }
    {
        // A palette file without its palette.
        Shape s = shape(3, 8);
        Bytes f = BuildPng(s);
        const std::size_t plte = 8 + 25;
        // 256 entries of three bytes plus 12 of framing, 780 in all; erasing exactly that leaves
        // the IDAT right behind IHDR.
        const std::size_t plteSize = 12 + 3 * 256;
        f.erase(f.begin() + static_cast<std::ptrdiff_t>(plte), f.begin() + static_cast<std::ptrdiff_t>(plte + plteSize));
        refused("palette file without PLTE", f, kDepth8);
    }
    {
        Bytes text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
        // The text alone reaches the limit, so the chunk framing and the other chunks push the
        // file past it.
        text.resize(kMaxPngFileSize, 'x');
        refused("zTXt past the file limit", BuildPng(shape(2, 8), Chunk("zTXt", text)), kDepth24);
    }
    refused("a BMP signature", Bytes{'B', 'M', 0, 0}, kDepth24);
    return cases;
}

}  // namespace vk::testpng
