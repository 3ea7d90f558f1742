// The run-length rules written out the plainest way: a byte or a word at a
// time, no look-ahead beyond what a rule names.
#include "support/rle_reference.h"

#include <algorithm>

namespace vk::reference {
namespace {

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos = 0;
    // At the end of the data this fails and leaves both `b` and `pos` alone.
    bool Byte(std::uint8_t& b) {
        if (pos >= size) return false;
        b = data[pos++];
        return true;
    }
    // Low byte first: 34 12 reads as 0x1234. If one byte is left it is consumed, `w` keeps its
    // value and the read fails.
    bool Word(std::uint16_t& w) {
        std::uint8_t lo, hi;
        if (!Byte(lo) || !Byte(hi)) return false;
        w = static_cast<std::uint16_t>(lo | (hi << 8));
        return true;
    }
};

// Blue comes from the low five bits, green from the middle six, red from the top five. The freed
// low bits stay 0, so 0xFFFF becomes 248, 252, 248 and not 255.
void PutPixel(std::uint8_t* out, std::uint32_t i, std::uint16_t w) {
    out[3 * static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((w & 0x1F) << 3);
    out[3 * static_cast<std::size_t>(i) + 1] = static_cast<std::uint8_t>(((w >> 5) & 0x3F) << 2);
    out[3 * static_cast<std::size_t>(i) + 2] = static_cast<std::uint8_t>((w >> 11) << 3);
}

void PutWord(std::vector<std::uint8_t>& out, std::uint16_t w) {
    out.push_back(static_cast<std::uint8_t>(w & 0xFF));
    out.push_back(static_cast<std::uint8_t>(w >> 8));
}

}  // namespace

// Goes on reading until the compressed bytes are used up, even when `out` is full; surplus pixels
// are dropped, so the result stays within `pixelCount`.
std::uint32_t DecodeRle8(const std::uint8_t* data, std::size_t size, std::uint8_t* out,
                         std::uint32_t pixelCount, std::uint32_t compressedSize) {
    Reader in{data, size};
    std::uint32_t produced = 0;
    std::uint32_t left = compressedSize;
    while (left > 0) {
        std::uint8_t b;
        if (!in.Byte(b)) return 0;
        --left;
        // 192 is still a literal; runs start at 193, a run of one.
        if (b <= 192) {
            if (produced < pixelCount) out[produced++] = b;
            continue;
        }
        std::uint8_t v;
        // A run marker as the last counted byte fails even if `data` goes on after it.
        if (left == 0 || !in.Byte(v)) return 0;
        --left;
        // 195 7 writes 7 three times; 255 gives the longest run, 63.
        for (int i = 0; i < b - 192 && produced < pixelCount; ++i) out[produced++] = v;
    }
    return produced;
}

std::uint32_t DecodeRle565(const std::uint8_t* data, std::size_t size, std::uint8_t* out,
                           std::uint32_t pixelCount, std::uint8_t firstPacket) {
    Reader in{data, size};
    std::uint32_t produced = 0;
    bool first = true;
    while (produced < pixelCount) {
        std::uint8_t control;
        // A value above 128 takes no byte from `data`, which then starts with that packet's words;
        // a smaller one is ignored.
        if (first && firstPacket > 128) {
            control = firstPacket;
        } else if (!in.Byte(control)) {
            return 0;
        }
        first = false;
        std::uint16_t w;
        // Up to and including 128 this is a run of one word. A control of 0 still takes its word
        // and writes nothing.
        if (control <= 128) {
            if (!in.Word(w)) return 0;
            for (int i = 0; i < control && produced < pixelCount; ++i) PutPixel(out, produced++, w);
        } else {
            // 130 means two separate words. They are all read even once `pixelCount` is reached,
            // so a literal cut short fails although the picture is full.
            for (int i = 0; i < control - 128; ++i) {
                if (!in.Word(w)) return 0;
                if (produced < pixelCount) PutPixel(out, produced++, w);
            }
        }
    }
    return produced;
}

std::vector<std::uint8_t> EncodeRle8(const std::uint8_t* pixels, std::uint32_t count) {
    std::vector<std::uint8_t> out;
    std::uint32_t p = 0;
    while (p < count) {
        std::uint8_t b = pixels[p];
        std::uint32_t n = 1;
        while (n < 63 && p + n < count && pixels[p + n] == b) ++n;
        // 63 is the longest run because 192 + 63 fills the byte.
        if (n >= 2) {
            out.push_back(static_cast<std::uint8_t>(192 + n));
            out.push_back(b);
        } else if (b > 192) {
            // Alone, 200 would read as a run marker, so it goes out as 193 200.
            out.push_back(193);
            out.push_back(b);
        } else {
            out.push_back(b);
        }
        p += n;
    }
    return out;
}

std::vector<std::uint8_t> EncodeRle565(const std::uint8_t* pixels24, std::uint32_t count) {
    std::vector<std::uint16_t> words(count);
    // Reduced to words first, so pixels that differ just in the dropped low bits count as equal
    // and can join a run.
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* px = pixels24 + 3 * static_cast<std::size_t>(i);
        words[i] = static_cast<std::uint16_t>(((px[2] >> 3) << 11) | ((px[1] >> 2) << 5) | (px[0] >> 3));
    }
    std::vector<std::uint8_t> out;
    std::uint32_t p = 0;
    while (p < count) {
        std::uint16_t w = words[p];
        std::uint32_t n = 1;
        while (n < 127 && p + n < count && words[p + n] == w) ++n;
        // A lone word at the very end goes out as a run of one.
        if (n != 1 || p == count - 1) {
            out.push_back(static_cast<std::uint8_t>(n));
            PutWord(out, w);
            p += n;
            continue;
        }
        // A literal never takes the last word.
        std::uint32_t len = 1;
        while (len < 127 && p + len < count - 1 && words[p + len] != words[p + len + 1]) ++len;
        // The literal stops before a word that equals its follower and leaves that pair to a run:
        // A B C C gives 130 A B, then 2 C.
        out.push_back(static_cast<std::uint8_t>(128 + len));
        for (std::uint32_t i = 0; i < len; ++i) PutWord(out, words[p + i]);
        p += len;
    }
    return out;
}

}  // namespace vk::reference
