// Rle8 and Rle565: decoders that stop at the requested pixel count, and
// encoders that measure (no stream) and write through the same code.
#include "imaging/rle.h"

#include <algorithm>
#include <cstring>

#include "imaging/image.h"
#include "platform/bytes.h"

namespace vk {
namespace {

std::uint8_t g_override = 128;

constexpr int kRle8MaxRun = 63;
constexpr std::uint8_t kRle8Literal = 192;  // highest value stored as itself
constexpr int kRle565MaxPacket = 127;

// Counts what an encoder emits and, given a stream, writes it. Measuring and
// writing must agree byte for byte, so both go through Put.
class PacketSink {
public:
    explicit PacketSink(OutStream* out) : out_(out) {}
    void Put(std::uint8_t b) {
        if (out_ != nullptr && !out_->Byte(b)) ok_ = false;
        ++size_;
    }
    void PutWord(std::uint16_t w) {
        Put(static_cast<std::uint8_t>(w & 0xFF));
        Put(static_cast<std::uint8_t>(w >> 8));
    }
    std::uint32_t Result() {
        if (out_ != nullptr && (!ok_ || !out_->Flush())) return 0;
        return size_;
    }
    bool ok() const { return ok_; }

private:
    OutStream* out_;
    std::uint32_t size_ = 0;
    bool ok_ = true;
};

std::uint16_t WordAt(const std::uint8_t* words, std::uint32_t i) { return Word(words + 2 * static_cast<std::size_t>(i)); }

bool ReadWord(InStream& in, std::uint16_t& w) {
    std::uint8_t lo, hi;
    if (!in.Byte(lo) || !in.Byte(hi)) return false;
    w = static_cast<std::uint16_t>(lo | (hi << 8));
    return true;
}

void PutPixel(std::uint8_t* out, std::uint32_t i, std::uint16_t w) {
    UnpackRgb565(w, out + 3 * static_cast<std::size_t>(i));
}

std::uint32_t DecodeRle8(InStream& in, std::uint8_t* out, std::uint32_t pixelCount,
                         std::uint32_t compressedSize) {
    std::uint32_t produced = 0;
    std::uint32_t left = compressedSize;
    while (left > 0) {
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
        std::uint8_t b = pixels[p];
        std::uint32_t n = 1;
        while (n < kRle8MaxRun && p + n < count && pixels[p + n] == b) ++n;
        if (n >= 2) {
            sink.Put(static_cast<std::uint8_t>(kRle8Literal + n));
            sink.Put(b);
        } else if (b > kRle8Literal) {
            sink.Put(kRle8Literal + 1);
            sink.Put(b);
        } else {
            sink.Put(b);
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
        std::uint16_t w = WordAt(words, p);
        std::uint32_t n = 1;
        while (n < kRle565MaxPacket && p + n < count && WordAt(words, p + n) == w) ++n;
        if (n != 1 || p == last) {
            sink.Put(static_cast<std::uint8_t>(n));
            sink.PutWord(w);
            p += n;
            continue;
        }
        // A literal never takes the last word, so the data always ends in a run.
        std::uint32_t len = 1;
        while (len < kRle565MaxPacket && p + len < last &&
               WordAt(words, p + len) != WordAt(words, p + len + 1))
            ++len;
        sink.Put(static_cast<std::uint8_t>(128 + len));
        for (std::uint32_t i = 0; i < len; ++i) sink.PutWord(WordAt(words, p + i));
        p += len;
    }
    return sink.Result();
}

}  // namespace

void SetFirstPacketOverride(std::uint8_t value) { g_override = value; }
std::uint8_t FirstPacketOverride() { return g_override; }

std::uint16_t PackRgb565(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    return static_cast<std::uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
}

void UnpackRgb565(std::uint16_t value, std::uint8_t* bgr) {
    bgr[0] = static_cast<std::uint8_t>((value & 0x1F) << 3);
    bgr[1] = static_cast<std::uint8_t>(((value >> 5) & 0x3F) << 2);
    bgr[2] = static_cast<std::uint8_t>((value >> 11) << 3);
}

std::uint32_t DecodeRle565(InStream& in, std::uint32_t pixelCount, std::uint8_t* out) {
    std::uint32_t produced = 0;
    bool first = true;
    while (produced < pixelCount) {
        std::uint8_t control;
        if (first && g_override > 128) {
            control = g_override;
        } else if (!in.Byte(control)) {
            return 0;
        }
        first = false;
        std::uint16_t w;
        if (control <= 128) {
            if (!ReadWord(in, w)) return 0;
            std::uint32_t n = std::min<std::uint32_t>(control, pixelCount - produced);
            for (std::uint32_t i = 0; i < n; ++i) PutPixel(out, produced + i, w);
            produced += n;
        } else {
            // The whole packet is consumed even when the count is reached
            // inside it, so the stream ends where its writer ended it.
            for (int i = 0; i < control - 128; ++i) {
                if (!ReadWord(in, w)) return 0;
                if (produced < pixelCount) PutPixel(out, produced++, w);
            }
        }
    }
    return produced;
}

std::uint32_t EncodeRle565(OutStream* out, const std::uint8_t* pixels24, std::uint8_t* scratch,
                           std::uint32_t pixelCount) {
    for (std::uint32_t i = 0; i < pixelCount; ++i) {
        const std::uint8_t* px = pixels24 + 3 * static_cast<std::size_t>(i);
        std::uint16_t w = PackRgb565(px[0], px[1], px[2]);
        scratch[2 * static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(w & 0xFF);
        scratch[2 * static_cast<std::size_t>(i) + 1] = static_cast<std::uint8_t>(w >> 8);
    }
    return EncodeRle565Words(out, scratch, pixelCount);
}

std::uint32_t DecodeImageData(InStream& in, std::uint8_t* out, std::uint32_t pixelCount,
                              std::uint32_t compressedSize, int depth) {
    SetFirstPacketOverride(128);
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
