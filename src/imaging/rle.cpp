// Rle8 and Rle565: decoders that stop at the requested pixel count, and
// encoders that measure (no stream) and write through the same code.
#include "imaging/rle.h"

#include <algorithm>
#include <cstring>

#if defined(__i386__) || defined(__x86_64__)
#include <immintrin.h>
#define VK_RLE_X86 1
#endif

#include "imaging/image.h"

namespace vk {
namespace {


constexpr int kRle8MaxRun = 63;
constexpr std::uint8_t kRle8Literal = 192;  // highest value stored as itself
constexpr int kRle565MaxPacket = 127;

// The scans below look at 8 bytes (or 4 words) at once through plain 64-bit
// arithmetic, which both compilers turn into a few register operations; no
// instruction set beyond the baseline of the oldest target is needed.
constexpr std::uint64_t kOnes8 = 0x0101010101010101ull;
constexpr std::uint64_t kHigh8 = 0x8080808080808080ull;
constexpr std::uint64_t kOnes16 = 0x0001000100010001ull;
constexpr std::uint64_t kHigh16 = 0x8000800080008000ull;

std::uint64_t Load64(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;  // the targets are little-endian: byte i of p is bits 8i..8i+7
}

std::uint16_t LoadWord(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Index (0-7) of the lowest marked byte of a mask of 0x80 bits, or of the
// lowest marked word (0-3) of a mask of 0x8000 bits. The lowest mark of the
// zero-byte test below is exact, which is all these scans use.
int FirstByte(std::uint64_t mask) { return __builtin_ctzll(mask) >> 3; }
int FirstWord(std::uint64_t mask) { return __builtin_ctzll(mask) >> 4; }
std::uint64_t ZeroBytes(std::uint64_t v) { return (v - kOnes8) & ~v & kHigh8; }
std::uint64_t ZeroWords(std::uint64_t v) { return (v - kOnes16) & ~v & kHigh16; }
// Bytes above kRle8Literal (193-255): top bit set and the low seven at least
// 0x41; the addition cannot carry from one byte into the next.
std::uint64_t HighBytes(std::uint64_t v) { return ((v & ~kHigh8) + 0x3F3F3F3F3F3F3F3Full) & v & kHigh8; }

// How many of the first `limit` bytes at `p` equal p[0] (at least 1).
std::uint32_t RunLength8(const std::uint8_t* p, std::uint32_t limit) {
    if (limit < 2 || p[1] != p[0]) return 1;  // most packets of detailed art: no run at all
    const std::uint64_t pattern = kOnes8 * p[0];
    std::uint32_t n = 0;
    while (n + 8 <= limit) {
        std::uint64_t diff = Load64(p + n) ^ pattern;
        if (diff != 0) return n + (__builtin_ctzll(diff) >> 3);
        n += 8;
    }
    while (n < limit && p[n] == p[0]) ++n;
    return n;
}

// How many of the first `limit` words at `p` equal the first (at least 1).
std::uint32_t RunLength16(const std::uint8_t* p, std::uint32_t limit) {
    const std::uint64_t pattern = kOnes16 * LoadWord(p);
    std::uint32_t n = 0;
    while (n + 4 <= limit) {
        std::uint64_t diff = Load64(p + 2 * n) ^ pattern;
        if (diff != 0) return n + (__builtin_ctzll(diff) >> 4);
        n += 4;
    }
    while (n < limit && LoadWord(p + 2 * n) == LoadWord(p)) ++n;
    return n;
}

// Rle8 stores a byte as itself when it is at most kRle8Literal and does not
// start a run: how many such bytes follow from `p` (`count` bytes remain).
std::uint32_t LiteralStretch8(const std::uint8_t* p, std::uint32_t count) {
    // Short stretches are the common ones: the first bytes are looked at one
    // by one, longer stretches eight at a time.
    std::uint32_t n = 0;
    for (; n < 4 && n < count; ++n) {
        if (p[n] > kRle8Literal) return n;
        if (n + 1 < count && p[n + 1] == p[n]) return n;
    }
    while (n + 9 <= count) {  // each byte is compared with its successor
        std::uint64_t here = Load64(p + n);
        std::uint64_t stop = ZeroBytes(here ^ Load64(p + n + 1)) | HighBytes(here);
        if (stop != 0) return n + static_cast<std::uint32_t>(FirstByte(stop));
        n += 8;
    }
    for (; n < count; ++n) {
        if (p[n] > kRle8Literal) break;
        if (n + 1 < count && p[n + 1] == p[n]) break;
    }
    return n;
}

// Rle565 literal packets run on while each word differs from the next: from
// word 1 of `p`, how many more words do so, never reaching `last` (the index
// of the data's last word, relative to p) and at most `cap` in all.
std::uint32_t LiteralStretch16(const std::uint8_t* p, std::uint32_t last, std::uint32_t cap) {
    std::uint32_t len = 1;
    std::uint32_t end = std::min(cap, last);
    while (len + 4 <= end) {
        std::uint64_t stop = ZeroWords(Load64(p + 2 * len) ^ Load64(p + 2 * len + 2));
        if (stop != 0) return len + static_cast<std::uint32_t>(FirstWord(stop));
        len += 4;
    }
    while (len < end && LoadWord(p + 2 * len) != LoadWord(p + 2 * len + 2)) ++len;
    return len;
}

// Short literals and runs are the common packets; a library call costs more
// than their work, so small sizes go out as two overlapping fixed-size
// stores that cover exactly the packet's bytes.
void CopyBytes(std::uint8_t* to, const std::uint8_t* from, std::uint32_t n) {
    if (n >= 8 && n <= 16) {
        std::uint64_t head = Load64(from), tail = Load64(from + n - 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4 && n < 8) {
        std::uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else if (n < 4) {
        for (std::uint32_t i = 0; i < n; ++i) to[i] = from[i];
    } else {
        std::memcpy(to, from, n);
    }
}

// Where an encoder's packets go: into a block of its own, handed to the
// stream in bulk. Without a stream the block is only counted and dropped, so
// measuring and writing run the same code and agree byte for byte.
class PacketSink {
public:
    explicit PacketSink(OutStream* out) : out_(out) {}
    // Room for `n` (at most kBlock) more bytes.
    std::uint8_t* Room(std::size_t n) {
        if (kBlock - used_ < n) Drain();
        return block_ + used_;
    }
    void Commit(std::size_t n) { used_ += n; }
    void Put2(std::uint8_t a, std::uint8_t b) {
        std::uint8_t* at = Room(2);
        at[0] = a;
        at[1] = b;
        Commit(2);
    }
    void PutRun565(std::uint8_t n, std::uint16_t w) {
        std::uint8_t* at = Room(3);
        at[0] = n;
        at[1] = static_cast<std::uint8_t>(w & 0xFF);
        at[2] = static_cast<std::uint8_t>(w >> 8);
        Commit(3);
    }
    void PutBytes(const std::uint8_t* src, std::size_t n) {
        if (out_ == nullptr) {  // only measuring: the bytes need not be gathered
            size_ += n;
            return;
        }
        if (n <= 16) {
            CopyBytes(Room(n), src, static_cast<std::uint32_t>(n));
            Commit(n);
            return;
        }
        while (n > 0) {
            std::size_t piece = std::min(n, kBlock);
            std::memcpy(Room(piece), src, piece);
            Commit(piece);
            src += piece;
            n -= piece;
        }
    }
    std::uint32_t Result() {
        Drain();
        if (out_ != nullptr && (!ok_ || !out_->Flush())) return 0;
        return static_cast<std::uint32_t>(size_);
    }
    bool ok() const { return ok_; }

private:
    static constexpr std::size_t kBlock = 8192;
    void Drain() {
        if (out_ != nullptr && ok_ && used_ > 0 && out_->Write(block_, used_) != used_) ok_ = false;
        size_ += used_;
        used_ = 0;
    }
    OutStream* out_;
    std::uint64_t size_ = 0;
    std::size_t used_ = 0;
    bool ok_ = true;
    std::uint8_t block_[kBlock];
};

bool ReadWord(InStream& in, std::uint16_t& w) {
    std::uint8_t lo, hi;
    if (!in.Byte(lo) || !in.Byte(hi)) return false;
    w = static_cast<std::uint16_t>(lo | (hi << 8));
    return true;
}

std::uint32_t PixelBits(std::uint16_t w) {  // blue, green, red in bytes 0-2
    return ((w & 0x1Fu) << 3) | (((w >> 5) & 0x3Fu) << 10) | ((static_cast<std::uint32_t>(w) >> 11) << 19);
}


void FillBytes(std::uint8_t* to, std::uint8_t value, std::uint32_t n) {
    if (n >= 8 && n <= 64) {
        const std::uint64_t pattern = kOnes8 * value;
        for (std::uint32_t i = 0; i + 8 <= n; i += 8) std::memcpy(to + i, &pattern, 8);
        std::memcpy(to + n - 8, &pattern, 8);
    } else if (n < 8) {
        for (std::uint32_t i = 0; i < n; ++i) to[i] = value;
    } else {
        std::memset(to, value, n);
    }
}

// `n` (at least 1) copies of one pixel.
void FillPixels(std::uint8_t* out, std::uint32_t n, std::uint16_t w) {
    if (n < 4) {
        for (std::uint32_t i = 0; i < n; ++i) UnpackRgb565(w, out + 3 * i);
        return;
    }
    // Four pixels are three whole 32-bit words of a repeating pattern, and
    // sixteen are 48 bytes of it; the last group is placed at the end of the
    // run, over what is already there.
    const std::uint32_t v = PixelBits(w);
    const std::uint32_t a = v | (v << 24), b = (v >> 8) | (v << 16), c = (v >> 16) | (v << 8);
    auto group = [&](std::uint8_t* at) {
        std::memcpy(at, &a, 4);
        std::memcpy(at + 4, &b, 4);
        std::memcpy(at + 8, &c, 4);
    };
    if (n >= 16) {
        std::uint8_t pattern[48];
        for (int i = 0; i < 4; ++i) group(pattern + 12 * i);
        for (std::uint32_t i = 0; i + 16 <= n; i += 16) std::memcpy(out + 3 * static_cast<std::size_t>(i), pattern, 48);
        std::memcpy(out + 3 * static_cast<std::size_t>(n - 16), pattern, 48);
        return;
    }
    for (std::uint32_t i = 0; i + 4 <= n; i += 4) group(out + 3 * i);
    group(out + 3 * (n - 4));
}

#ifdef VK_RLE_X86
bool HasSsse3();

// Eight 5-6-5 words to 24 exact bytes of blue-green-red pixels.
__attribute__((target("ssse3"))) void UnpackEightSsse3(std::uint8_t* out, const std::uint8_t* words) {
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words));
    const __m128i blue = _mm_slli_epi16(_mm_and_si128(w, _mm_set1_epi16(0x1F)), 3);
    const __m128i green = _mm_slli_epi16(_mm_and_si128(_mm_srli_epi16(w, 5), _mm_set1_epi16(0x3F)), 2);
    const __m128i red = _mm_slli_epi16(_mm_srli_epi16(w, 11), 3);
    // Bytes 0-7 blue, 8-15 green of the eight pixels; red in bytes 0-7.
    const __m128i blueGreen = _mm_packus_epi16(blue, green);
    const __m128i reds = _mm_packus_epi16(red, red);
    const char z = static_cast<char>(0x80);
    const __m128i firstBG = _mm_setr_epi8(0, 8, z, 1, 9, z, 2, 10, z, 3, 11, z, 4, 12, z, 5);
    const __m128i firstR = _mm_setr_epi8(z, z, 0, z, z, 1, z, z, 2, z, z, 3, z, z, 4, z);
    const __m128i restBG = _mm_setr_epi8(13, z, 6, 14, z, 7, 15, z, z, z, z, z, z, z, z, z);
    const __m128i restR = _mm_setr_epi8(z, 5, z, z, 6, z, z, 7, z, z, z, z, z, z, z, z);
    const __m128i first = _mm_or_si128(_mm_shuffle_epi8(blueGreen, firstBG), _mm_shuffle_epi8(reds, firstR));
    const __m128i rest = _mm_or_si128(_mm_shuffle_epi8(blueGreen, restBG), _mm_shuffle_epi8(reds, restR));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), first);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 16), rest);
}
#endif

// `n` words to pixels: eight at a time with SSSE3 where the processor has
// it; otherwise a 32-bit store per pixel, whose fourth byte the next pixel
// overwrites, and the last pixel byte by byte.
void UnpackWords(std::uint8_t* out, const std::uint8_t* words, std::uint32_t n) {
    if (n == 0) return;
#ifdef VK_RLE_X86
    if (n >= 8 && HasSsse3()) {
        std::uint32_t i = 0;
        for (; i + 8 <= n; i += 8) UnpackEightSsse3(out + 3 * static_cast<std::size_t>(i), words + 2 * i);
        out += 3 * static_cast<std::size_t>(i);
        words += 2 * i;
        n -= i;
        if (n == 0) return;
    }
#endif
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        std::uint32_t v = PixelBits(LoadWord(words + 2 * i));
        std::memcpy(out + 3 * static_cast<std::size_t>(i), &v, 4);
    }
    UnpackRgb565(LoadWord(words + 2 * (n - 1)), out + 3 * static_cast<std::size_t>(n - 1));
}

std::uint32_t DecodeRle8(InStream& in, std::uint8_t* out, std::uint32_t pixelCount,
                         std::uint32_t compressedSize) {
    std::uint32_t produced = 0;
    std::uint32_t left = compressedSize;
    while (left > 0) {
        const std::uint8_t* at = nullptr;
        std::size_t seen = in.Peek(at);
        std::uint32_t window = static_cast<std::uint32_t>(std::min<std::size_t>(seen, left));
        if (window >= 2) {
            // Whole packets inside the bytes at hand: literal stretches are
            // copied in one piece, runs filled in one piece.
            std::uint32_t i = 0;
            while (i < window) {
                std::uint32_t k = i;
                while (k + 8 <= window && HighBytes(Load64(at + k)) == 0) k += 8;
                while (k < window && at[k] <= kRle8Literal) ++k;
                std::uint32_t take = std::min(k - i, pixelCount - produced);
                CopyBytes(out + produced, at + i, take);
                produced += take;
                i = k;
                if (i + 1 >= window) break;  // a run whose value byte is not at hand
                std::uint32_t n = std::min<std::uint32_t>(at[i] - kRle8Literal, pixelCount - produced);
                FillBytes(out + produced, at[i + 1], n);
                produced += n;
                i += 2;
            }
            in.Skip(i);
            left -= i;
            continue;
        }
        // One byte at a time where the window ends: a run may straddle it.
        std::uint8_t b;
        if (!in.Byte(b)) return 0;
        --left;
        if (b <= kRle8Literal) {
            if (produced < pixelCount) out[produced++] = b;
            continue;
        }
        // A run's value byte must lie inside the stated size; taking it from
        // whatever follows would decode a cut stream as if it were whole.
        std::uint8_t v;
        if (left == 0 || !in.Byte(v)) return 0;
        --left;
        std::uint32_t n = std::min<std::uint32_t>(b - kRle8Literal, pixelCount - produced);
        if (n > 0) std::memset(out + produced, v, n);  // out may be null when nothing fits
        produced += n;
    }
    return produced;
}

std::uint32_t EncodeRle8(OutStream* out, const std::uint8_t* pixels, std::uint32_t count) {
    PacketSink sink(out);
    std::uint32_t p = 0;
    while (p < count && sink.ok()) {
        const std::uint8_t b = pixels[p];
        std::uint32_t n = RunLength8(pixels + p, std::min<std::uint32_t>(kRle8MaxRun, count - p));
        if (n >= 2) {
            sink.Put2(static_cast<std::uint8_t>(kRle8Literal + n), b);
        } else if (b > kRle8Literal) {
            sink.Put2(kRle8Literal + 1, b);
        } else {
            n = LiteralStretch8(pixels + p, count - p);
            sink.PutBytes(pixels + p, n);
        }
        p += n;
    }
    return sink.Result();
}

std::uint32_t EncodeRle565Words(OutStream* out, const std::uint8_t* words, std::uint32_t count) {
    PacketSink sink(out);
    std::uint32_t p = 0;
    const std::uint32_t last = count - 1;  // only used when count > 0
    while (p < count && sink.ok()) {
        const std::uint8_t* at = words + 2 * static_cast<std::size_t>(p);
        std::uint32_t n = RunLength16(at, std::min<std::uint32_t>(kRle565MaxPacket, count - p));
        if (n != 1 || p == last) {
            sink.PutRun565(static_cast<std::uint8_t>(n), LoadWord(at));
            p += n;
            continue;
        }
        // A literal never takes the last word, so the data always ends in a run.
        std::uint32_t len = LiteralStretch16(at, last - p, kRle565MaxPacket);
        std::uint8_t* room = sink.Room(1 + 2 * static_cast<std::size_t>(len));
        room[0] = static_cast<std::uint8_t>(128 + len);
        std::memcpy(room + 1, at, 2 * static_cast<std::size_t>(len));
        sink.Commit(1 + 2 * static_cast<std::size_t>(len));
        p += len;
    }
    return sink.Result();
}

// 24-bit blue-green-red to 5-6-5 words, from pixel `first` on: one 32-bit
// load per pixel, one 16-bit store. It may run in place (`words` ==
// `pixels24`): word i lands at byte 2i, never ahead of pixel i's bytes at 3i,
// and each pixel is loaded before its word is stored.
void PackWordsPlain(const std::uint8_t* pixels24, std::uint8_t* words, std::uint32_t first, std::uint32_t count) {
    std::uint32_t i = first;
    for (; i + 1 < count; ++i) {  // the last pixel has no fourth byte to load
        std::uint32_t bgr;
        std::memcpy(&bgr, pixels24 + 3 * static_cast<std::size_t>(i), 4);
        auto w = static_cast<std::uint16_t>(((bgr >> 8) & 0xF800) | ((bgr >> 5) & 0x07E0) | ((bgr >> 3) & 0x001F));
        std::memcpy(words + 2 * static_cast<std::size_t>(i), &w, 2);
    }
    if (i < count) {
        const std::uint8_t* px = pixels24 + 3 * static_cast<std::size_t>(i);
        std::uint16_t w = PackRgb565(px[0], px[1], px[2]);
        words[2 * static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(w & 0xFF);
        words[2 * static_cast<std::size_t>(i) + 1] = static_cast<std::uint8_t>(w >> 8);
    }
}

#ifdef VK_RLE_X86
// Byte shuffles that gather, for 8 pixels starting at byte `base` of a
// 48-byte block, blue into the low byte of each 16-bit lane (the high byte
// zero) or green and red into the low and high bytes; one mask per 16-byte
// part of the block, 0x80 where a lane's byte lies in another part.
struct PackMasks {
    alignas(16) std::uint8_t blue[2][2][16];   // [group][part]
    alignas(16) std::uint8_t greenRed[2][2][16];
    PackMasks() {
        for (int g = 0; g < 2; ++g)
            for (int part = 0; part < 2; ++part) {
                const int from = 16 * (g + part);  // group 0: bytes 0-31, group 1: 16-47
                for (int k = 0; k < 8; ++k) {
                    auto pick = [&](int at) {
                        return static_cast<std::uint8_t>(at >= from && at < from + 16 ? at - from : 0x80);
                    };
                    const int px = 24 * g + 3 * k;
                    blue[g][part][2 * k] = pick(px);
                    blue[g][part][2 * k + 1] = 0x80;
                    greenRed[g][part][2 * k] = pick(px + 1);
                    greenRed[g][part][2 * k + 1] = pick(px + 2);
                }
            }
    }
};

__attribute__((target("ssse3"))) __m128i PackGroup(__m128i lo, __m128i hi, const PackMasks& m, int g) {
    const __m128i* bm = reinterpret_cast<const __m128i*>(m.blue[g]);
    const __m128i* gm = reinterpret_cast<const __m128i*>(m.greenRed[g]);
    __m128i blue = _mm_or_si128(_mm_shuffle_epi8(lo, _mm_load_si128(bm)), _mm_shuffle_epi8(hi, _mm_load_si128(bm + 1)));
    __m128i greenRed =
        _mm_or_si128(_mm_shuffle_epi8(lo, _mm_load_si128(gm)), _mm_shuffle_epi8(hi, _mm_load_si128(gm + 1)));
    __m128i red = _mm_and_si128(greenRed, _mm_set1_epi16(static_cast<short>(0xF800)));
    __m128i green = _mm_slli_epi16(_mm_and_si128(greenRed, _mm_set1_epi16(0x00FC)), 3);
    return _mm_or_si128(_mm_or_si128(red, green), _mm_srli_epi16(blue, 3));
}

// Sixteen pixels at a time; returns how many pixels it packed. Each block of
// 48 bytes is loaded before its 32 bytes of words are stored, so packing in
// place stays correct.
__attribute__((target("ssse3"))) std::uint32_t PackWordsSsse3(const std::uint8_t* pixels24, std::uint8_t* words,
                                                                std::uint32_t count) {
    static const PackMasks masks;
    std::uint32_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const std::uint8_t* px = pixels24 + 3 * static_cast<std::size_t>(i);
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + 16));
        __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + 32));
        __m128i w0 = PackGroup(a, b, masks, 0);
        __m128i w1 = PackGroup(b, c, masks, 1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(words + 2 * static_cast<std::size_t>(i)), w0);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(words + 2 * static_cast<std::size_t>(i) + 16), w1);
    }
    return i;
}

bool HasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

// The packing every encoder of 24-bit pictures starts with: with SSSE3
// where the processor has it (chosen at run time, as the oldest machines
// the program runs on lack it), the plain loop for the rest.
void PackWords(const std::uint8_t* pixels24, std::uint8_t* words, std::uint32_t count) {
    std::uint32_t done = 0;
#ifdef VK_RLE_X86
    if (HasSsse3()) done = PackWordsSsse3(pixels24, words, count);
#endif
    PackWordsPlain(pixels24, words, done, count);
}

}  // namespace


std::uint16_t PackRgb565(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    return static_cast<std::uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
}

void UnpackRgb565(std::uint16_t value, std::uint8_t* bgr) {
    bgr[0] = static_cast<std::uint8_t>((value & 0x1F) << 3);
    bgr[1] = static_cast<std::uint8_t>(((value >> 5) & 0x3F) << 2);
    bgr[2] = static_cast<std::uint8_t>((value >> 11) << 3);
}

std::uint32_t DecodeRle565(InStream& in, std::uint32_t pixelCount, std::uint8_t* out, std::uint8_t firstPacket) {
    std::uint32_t produced = 0;
    bool first = true;
    while (produced < pixelCount) {
        std::uint8_t control;
        if (first && firstPacket > kNoFirstPacketOverride) {
            control = firstPacket;
        } else {
            // Whole packets inside the bytes at hand go the quick way.
            const std::uint8_t* at = nullptr;
            std::size_t seen = in.Peek(at);
            std::size_t i = 0;
            while (produced < pixelCount && i < seen) {
                std::uint8_t c = at[i];
                std::size_t size = c <= 128 ? 3 : 1 + 2 * static_cast<std::size_t>(c - 128);
                if (seen - i < size) break;
                std::uint32_t room = pixelCount - produced;
                std::uint8_t* to = out + 3 * static_cast<std::size_t>(produced);
                if (c <= 128) {
                    std::uint32_t n = std::min<std::uint32_t>(c, room);
                    if (n > 0) FillPixels(to, n, LoadWord(at + i + 1));
                    produced += n;
                } else {
                    // The whole packet is consumed even when the count is
                    // reached inside it, so the stream ends where its writer
                    // ended it.
                    std::uint32_t n = std::min<std::uint32_t>(c - 128, room);
                    UnpackWords(to, at + i + 1, n);
                    produced += n;
                }
                i += size;
            }
            in.Skip(i);
            first = first && i == 0;
            if (produced >= pixelCount) break;
            if (!in.Byte(control)) return 0;
        }
        first = false;
        std::uint16_t w;
        if (control <= 128) {
            if (!ReadWord(in, w)) return 0;
            std::uint32_t n = std::min<std::uint32_t>(control, pixelCount - produced);
            if (n > 0) FillPixels(out + 3 * static_cast<std::size_t>(produced), n, w);
            produced += n;
        } else {
            for (int i = 0; i < control - 128; ++i) {
                if (!ReadWord(in, w)) return 0;
                if (produced < pixelCount) UnpackRgb565(w, out + 3 * static_cast<std::size_t>(produced++));
            }
        }
    }
    return produced;
}

std::uint32_t EncodeRle565(OutStream* out, const std::uint8_t* pixels24, std::uint8_t* scratch,
                           std::uint32_t pixelCount) {
    PackWords(pixels24, scratch, pixelCount);
    return EncodeRle565Words(out, scratch, pixelCount);
}

std::uint32_t DecodeImageData(InStream& in, std::uint8_t* out, std::uint32_t pixelCount,
                              std::uint32_t compressedSize, int depth) {
    if (depth == kDepth8) return DecodeRle8(in, out, pixelCount, compressedSize);
    if (depth == kDepth24) return DecodeRle565(in, pixelCount, out);
    return 0;
}

std::uint32_t EncodeImageData(OutStream* out, const std::uint8_t* image, std::uint8_t* scratch,
                              std::uint32_t count, int depth) {
    if (depth == kDepth8) return EncodeRle8(out, image + PixelOffset(kDepth8), count);
    if (depth == kDepth24) return EncodeRle565(out, image + PixelOffset(kDepth24), scratch, count);
    return 0;
}

std::uint32_t ReadInPieces(InStream& in, std::uint8_t* buffer, std::uint32_t length) {
    constexpr std::uint32_t kPiece = 512;
    std::uint32_t done = 0;
    while (done < length) {
        std::uint32_t piece = std::min(kPiece, length - done);
        if (in.Read(buffer + done, piece) != piece) break;
        done += piece;
    }
    return done;
}

}  // namespace vk
