// The PNG library of each platform behind png_codec.h: libspng (with zlib)
// natively, the Windows Imaging Component in the Windows program, which
// keeps velkora.exe one file that needs only the system's own libraries.
#include "platform/png_codec.h"

#include <cstring>

#ifdef _WIN32
#include <windows.h>
#include <objbase.h>
#include <wincodec.h>

#include <utility>
#else
#include <spng.h>

#include <cstdlib>
#endif

namespace vk {

namespace {

// Far above the largest picture the program reads: a backstop behind the
// core's exact size check, never the rule itself.
constexpr std::uint32_t kLibraryMaxSide = 4096;
// The core hands over only IHDR, PLTE, IDAT and IEND, and caps the file.
constexpr std::size_t kLibraryMaxChunk = 32u << 20;

// Sub-byte samples (1, 2 or 4 bits, the first in the high bits) to one byte each.
void UnpackSamples(const std::uint8_t* row, int bits, int count, std::uint8_t* out) {
    // Whole-byte samples need no shifting. Below, `bits` must divide 8: a depth of 16 would make
    // `perByte` zero and the divisions by it fail.
    if (bits == 8) {
        std::memcpy(out, row, static_cast<std::size_t>(count));
        return;
    }
    const int perByte = 8 / bits, mask = (1 << bits) - 1;
    for (int x = 0; x < count; ++x) {
        // The first sample sits in the highest bits. At 2 bits, x = 5 is the second sample of byte
        // 1: the shift is 8 - 2 * 2 = 4, which picks bits 5 and 4.
        const int shift = 8 - bits * (x % perByte + 1);
        out[x] = static_cast<std::uint8_t>((row[x / perByte] >> shift) & mask);
    }
}

}  // namespace

#ifdef _WIN32

namespace {

// COM interfaces released on every path.
template <typename T>
class Com {
public:
    Com() = default;
    // A null pointer is skipped, so a chain of calls that stops halfway releases just the
    // interfaces it got.
    ~Com() {
        if (p_) p_->Release();
    }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    // For the out-parameter of a creating call. Use it on an empty holder: a pointer already held
    // would be overwritten without its release.
    T** out() { return &p_; }
    T* operator->() const { return p_; }
    T* get() const { return p_; }

private:
    T* p_ = nullptr;
};

// COM for this thread, for as long as the codec call runs; a thread that
// already has it keeps its own.
class ComScope {
public:
    ComScope() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    // Each successful initialisation needs its own uninitialise, including the S_FALSE a thread
    // gets when it already has COM in this mode. A failed one, such as RPC_E_CHANGED_MODE, added
    // nothing and must not be undone.
    ~ComScope() {
        if (SUCCEEDED(hr_)) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    // RPC_E_CHANGED_MODE means that the thread already runs COM under the other threading model;
    // the codec can still be used there, so it counts as ready.
    bool ok() const { return SUCCEEDED(hr_) || hr_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT hr_;
};

// Needs COM on this thread, so both callers test their ComScope before they get here.
bool MakeFactory(Com<IWICImagingFactory>& factory) {
    return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IWICImagingFactory, reinterpret_cast<void**>(factory.out())));
}

// A pixel format the decoder hands out and how its samples lie: grey (1
// sample), BGR order or RGB order, bits a sample, samples a pixel.
struct NativeFormat {
    const GUID* guid;
    int bits;      // a sample
    int samples;   // a pixel, alpha included
    bool grey;
    bool bgr;      // blue first (8-bit formats); the 16-bit ones are red first
};

// DecodePng refuses a format that is neither here nor in IndexedBits. The 32-bit BGR entry counts
// 4 samples because its unused byte still takes up room in the row.
const NativeFormat kFormats[] = {
    {&GUID_WICPixelFormatBlackWhite, 1, 1, true, false},
    {&GUID_WICPixelFormat2bppGray, 2, 1, true, false},
    {&GUID_WICPixelFormat4bppGray, 4, 1, true, false},
    {&GUID_WICPixelFormat8bppGray, 8, 1, true, false},
    {&GUID_WICPixelFormat16bppGray, 16, 1, true, false},
    {&GUID_WICPixelFormat24bppBGR, 8, 3, false, true},
    {&GUID_WICPixelFormat32bppBGR, 8, 4, false, true},
    {&GUID_WICPixelFormat32bppBGRA, 8, 4, false, true},
    {&GUID_WICPixelFormat48bppRGB, 16, 3, false, false},
    {&GUID_WICPixelFormat64bppRGBA, 16, 4, false, false},
};

const NativeFormat* FindFormat(const GUID& guid) {
    for (const NativeFormat& f : kFormats)
        if (IsEqualGUID(*f.guid, guid)) return &f;
    return nullptr;
}

// The 0 for a format without a palette also serves as the caller's test for which of the two
// decoding paths to take.
int IndexedBits(const GUID& guid) {
    if (IsEqualGUID(guid, GUID_WICPixelFormat1bppIndexed)) return 1;
    if (IsEqualGUID(guid, GUID_WICPixelFormat2bppIndexed)) return 2;
    if (IsEqualGUID(guid, GUID_WICPixelFormat4bppIndexed)) return 4;
    if (IsEqualGUID(guid, GUID_WICPixelFormat8bppIndexed)) return 8;
    return 0;
}

// One sample scaled to 8 bits: 16-bit ones by their high byte (the codec
// gives them in the machine's order), lower depths spread over 0-255.
std::uint8_t Sample8(const std::uint8_t* row, int bits, std::size_t index) {
    // The high byte comes second in little-endian order: 0x1234 lies as 34 12 and gives 0x12.
    if (bits == 16) return row[2 * index + 1];
    if (bits == 8) return row[index];
    const int perByte = 8 / bits, max = (1 << bits) - 1;
    const int shift = 8 - bits * (static_cast<int>(index % perByte) + 1);
    // Multiplying before dividing keeps the integer result exact, as 255 is a multiple of 1, 3 and
    // 15. A 4-bit 9 becomes 9 * 255 / 15 = 153, and the highest sample of any depth becomes 255.
    return static_cast<std::uint8_t>(((row[index / perByte] >> shift) & max) * 255 / max);
}

}  // namespace

bool DecodePng(const std::uint8_t* data, std::size_t size, PngPicture& picture) {
    // The stream takes its length as a 32-bit DWORD; a larger size would be cut short by the cast
    // below.
    if (size > 0xFFFFFFFFu) return false;
    // Declared before the interfaces so that it is destroyed after them: their Release calls must
    // come before CoUninitialize. EncodePng keeps the same order.
    ComScope com;
    Com<IWICImagingFactory> factory;
    Com<IWICStream> stream;
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    // Each step uses the interface the one before it made, so the order is fixed and the first
    // failure ends the chain.
    if (!com.ok() || !MakeFactory(factory) || FAILED(factory->CreateStream(stream.out())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size))) ||
        FAILED(factory->CreateDecoderFromStream(stream.get(), &GUID_ContainerFormatPng, WICDecodeMetadataCacheOnDemand,
                                                decoder.out())) ||
        FAILED(decoder->GetFrame(0, frame.out())))
        return false;
    // The sides are checked before anything is allocated from them. At 4096 by 4096 and 64 bits a
    // pixel the rows take 128 MiB, which still fits the UINT arithmetic below.
    UINT w = 0, h = 0;
    WICPixelFormatGUID format;
    if (FAILED(frame->GetSize(&w, &h)) || w == 0 || h == 0 || w > kLibraryMaxSide || h > kLibraryMaxSide ||
        FAILED(frame->GetPixelFormat(&format)))
        return false;
    // Written before the later steps that can fail, so after a false return the picture may be
    // partly filled and is not to be used.
    picture.width = static_cast<int>(w);
    picture.height = static_cast<int>(h);
    const int indexedBits = IndexedBits(format);
    const NativeFormat* native = indexedBits ? nullptr : FindFormat(format);
    if (!indexedBits && !native) return false;
    const int bitsPerPixel = indexedBits ? indexedBits : native->bits * native->samples;
    // Rounded up to whole bytes: 5 pixels of 4 bits are 20 bits, and (20 + 7) / 8 gives 3 bytes a
    // row.
    const UINT stride = (w * static_cast<UINT>(bitsPerPixel) + 7) / 8;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride) * h);
    if (FAILED(frame->CopyPixels(nullptr, stride, static_cast<UINT>(rows.size()), rows.data()))) return false;
    const std::size_t count = static_cast<std::size_t>(w) * h;
    picture.indexed = indexedBits != 0;
    if (picture.indexed) {
        Com<IWICPalette> palette;
        UINT entries = 0;
        WICColor colours[256];
        if (FAILED(factory->CreatePalette(palette.out())) || FAILED(frame->CopyPalette(palette.get())) ||
            FAILED(palette->GetColors(256, colours, &entries)) || entries > 256)
            return false;
        picture.paletteEntries = static_cast<int>(entries);
        for (UINT i = 0; i < entries; ++i) {
            // A WICColor is 0xAARRGGBB, so 0xFF204060 gives red 0x20, green 0x40 and blue 0x60;
            // the alpha byte is dropped.
            picture.palette[i][0] = static_cast<std::uint8_t>(colours[i] >> 16);
            picture.palette[i][1] = static_cast<std::uint8_t>(colours[i] >> 8);
            picture.palette[i][2] = static_cast<std::uint8_t>(colours[i]);
        }
        picture.pixels.resize(count);
        // Source rows start every `stride` bytes and output rows every `w`, so the unused bits at
        // the end of a packed row never reach the picture.
        for (UINT y = 0; y < h; ++y)
            UnpackSamples(rows.data() + static_cast<std::size_t>(y) * stride, indexedBits, picture.width,
                          picture.pixels.data() + static_cast<std::size_t>(y) * w);
        return true;
    }
    picture.pixels.resize(3 * count);
    for (UINT y = 0; y < h; ++y) {
        const std::uint8_t* row = rows.data() + static_cast<std::size_t>(y) * stride;
        std::uint8_t* out = picture.pixels.data() + static_cast<std::size_t>(y) * 3 * w;
        for (UINT x = 0; x < w; ++x) {
            // An index in samples, not bytes; Sample8 turns it into a byte position. Pixel 2 of a
            // BGRA row starts at sample 8: samples 8 to 10 are read and 11, the alpha, is passed
            // over.
            const std::size_t first = static_cast<std::size_t>(x) * native->samples;
            // A grey pixel has one sample, so reading the two after it would take in its
            // neighbours.
            if (native->grey) {
                out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = Sample8(row, native->bits, first);
                continue;
            }
            const std::uint8_t a = Sample8(row, native->bits, first), b = Sample8(row, native->bits, first + 1),
                               c = Sample8(row, native->bits, first + 2);
            // Only the outer two samples trade places between the two orders; green is in the
            // middle in both.
            out[3 * x] = native->bgr ? c : a;
            out[3 * x + 1] = b;
            out[3 * x + 2] = native->bgr ? a : c;
        }
    }
    return true;
}

bool EncodePng(const PngPicture& picture, std::vector<std::uint8_t>& out) {
    const std::size_t count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    // The sign tests come first, so a count computed from a negative side is never relied on. A 10
    // by 4 picture needs 40 bytes when indexed and 120 as RGB.
    if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != (picture.indexed ? 1 : 3) * count)
        return false;
    // The encoder takes blue-green-red rows for RGB.
    const UINT w = static_cast<UINT>(picture.width), h = static_cast<UINT>(picture.height);
    const UINT stride = picture.indexed ? w : 3 * w;
    // A copy, because the picture is const and the red and blue samples are swapped in place.
    std::vector<std::uint8_t> rows(picture.pixels);
    if (!picture.indexed)
        for (std::size_t i = 0; i < count; ++i) std::swap(rows[3 * i], rows[3 * i + 2]);

    ComScope com;
    Com<IWICImagingFactory> factory;
    Com<IStream> memory;
    Com<IWICBitmapEncoder> encoder;
    Com<IWICBitmapFrameEncode> frame;
    Com<IPropertyBag2> options;
    // The stream allocates its own memory block and, through TRUE, frees it on its last release;
    // the bytes must therefore be copied out before `memory` goes.
    if (!com.ok() || !MakeFactory(factory) || FAILED(CreateStreamOnHGlobal(nullptr, TRUE, memory.out())) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out())) ||
        FAILED(encoder->Initialize(memory.get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.out(), options.out())) || FAILED(frame->Initialize(options.get())) ||
        FAILED(frame->SetSize(w, h)))
        return false;
    // SetPixelFormat writes back the format the encoder will really use. If that differs from the
    // one asked for, the rows prepared above would be misread, hence the comparison after the
    // call.
    WICPixelFormatGUID format = picture.indexed ? GUID_WICPixelFormat8bppIndexed : GUID_WICPixelFormat24bppBGR;
    if (FAILED(frame->SetPixelFormat(&format)) ||
        !IsEqualGUID(format, picture.indexed ? GUID_WICPixelFormat8bppIndexed : GUID_WICPixelFormat24bppBGR))
        return false;
    if (picture.indexed) {
        Com<IWICPalette> palette;
        WICColor colours[256];
        // Packs the entries the way DecodePng unpacks them, with full alpha: 0x20, 0x40, 0x60
        // becomes 0xFF204060.
        for (int i = 0; i < picture.paletteEntries; ++i)
            colours[i] = 0xFF000000u | static_cast<WICColor>(picture.palette[i][0]) << 16 |
                         static_cast<WICColor>(picture.palette[i][1]) << 8 | picture.palette[i][2];
        if (FAILED(factory->CreatePalette(palette.out())) ||
            FAILED(palette->InitializeCustom(colours, static_cast<UINT>(picture.paletteEntries))) ||
            FAILED(frame->SetPalette(palette.get())))
            return false;
    }
    // The frame is committed before the encoder that holds it; the stream has the complete file
    // only after both.
    if (FAILED(frame->WritePixels(h, stride, static_cast<UINT>(rows.size()), rows.data())) ||
        FAILED(frame->Commit()) || FAILED(encoder->Commit()))
        return false;
    HGLOBAL global = nullptr;
    // The handle still belongs to the stream, so it is not freed here.
    if (FAILED(GetHGlobalFromStream(memory.get(), &global))) return false;
    // The length comes from the stream, since its memory block can be larger than what was
    // written.
    STATSTG stat{};
    if (FAILED(memory->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart > 0x7FFFFFFF) return false;
    const void* bytes = GlobalLock(global);
    if (bytes == nullptr) return false;
    const std::uint8_t* b = static_cast<const std::uint8_t*>(bytes);
    // Copied while the block is locked, as the pointer holds only until GlobalUnlock. `out` is
    // replaced here and nowhere earlier, so a failure leaves it as it was.
    out.assign(b, b + static_cast<std::size_t>(stat.cbSize.QuadPart));
    GlobalUnlock(global);
    return true;
}

#else

namespace {

// Owns one libspng context and frees it on every return. Creation can fail, so both users test
// `get()` before the first library call.
class SpngContext {
public:
    explicit SpngContext(int flags) : ctx_(spng_ctx_new(flags)) {}
    ~SpngContext() {
        if (ctx_) spng_ctx_free(ctx_);
    }
    SpngContext(const SpngContext&) = delete;
    SpngContext& operator=(const SpngContext&) = delete;
    spng_ctx* get() const { return ctx_; }

private:
    spng_ctx* ctx_;
};

}  // namespace

bool DecodePng(const std::uint8_t* data, std::size_t size, PngPicture& picture) {
    SpngContext ctx(0);
    // The limits go in before the data, so they already apply when the header is read. The context
    // reads from the caller's buffer, which must last until decoding ends. libspng returns 0 for
    // success.
    if (!ctx.get() || spng_set_image_limits(ctx.get(), kLibraryMaxSide, kLibraryMaxSide) != 0 ||
        spng_set_chunk_limits(ctx.get(), kLibraryMaxChunk, kLibraryMaxChunk) != 0 ||
        spng_set_png_buffer(ctx.get(), data, size) != 0)
        return false;
    spng_ihdr ihdr{};
    if (spng_get_ihdr(ctx.get(), &ihdr) != 0) return false;
    picture.width = static_cast<int>(ihdr.width);
    picture.height = static_cast<int>(ihdr.height);
    picture.indexed = ihdr.color_type == SPNG_COLOR_TYPE_INDEXED;
    const std::size_t count = static_cast<std::size_t>(ihdr.width) * ihdr.height;
    if (picture.indexed) {
        spng_plte plte{};
        // The palette array has 256 places, so the count is checked before the loop fills it.
        if (spng_get_plte(ctx.get(), &plte) != 0 || plte.n_entries > 256) return false;
        picture.paletteEntries = static_cast<int>(plte.n_entries);
        for (std::uint32_t i = 0; i < plte.n_entries; ++i) {
            picture.palette[i][0] = plte.entries[i].red;
            picture.palette[i][1] = plte.entries[i].green;
            picture.palette[i][2] = plte.entries[i].blue;
        }
        // The rows as the file packs them, then one index a byte.
        std::size_t len = 0;
        // SPNG_FMT_PNG keeps the file's own bit depth, so indices of 1, 2 or 4 bits arrive still
        // packed.
        if (spng_decoded_image_size(ctx.get(), SPNG_FMT_PNG, &len) != 0) return false;
        const std::size_t rowBytes = (static_cast<std::size_t>(ihdr.width) * ihdr.bit_depth + 7) / 8;
        // The loop below steps by `rowBytes`, so the library's total must agree with it. A row of
        // 10 pixels at 2 bits takes (20 + 7) / 8 = 3 bytes.
        if (len != rowBytes * ihdr.height) return false;
        std::vector<std::uint8_t> packed(len);
        if (spng_decode_image(ctx.get(), packed.data(), len, SPNG_FMT_PNG, 0) != 0) return false;
        picture.pixels.resize(count);
        for (std::uint32_t y = 0; y < ihdr.height; ++y)
            UnpackSamples(packed.data() + y * rowBytes, ihdr.bit_depth, picture.width,
                          picture.pixels.data() + static_cast<std::size_t>(y) * ihdr.width);
        return true;
    }
    std::size_t len = 0;
    // With RGB8 the library itself converts grey and other depths to three bytes a pixel, where
    // the WIC path does it by hand; the length must come out as exactly that.
    if (spng_decoded_image_size(ctx.get(), SPNG_FMT_RGB8, &len) != 0 || len != 3 * count) return false;
    picture.pixels.resize(len);
    // No flags: neither gamma nor transparency is applied.
    return spng_decode_image(ctx.get(), picture.pixels.data(), len, SPNG_FMT_RGB8, 0) == 0;
}

bool EncodePng(const PngPicture& picture, std::vector<std::uint8_t>& out) {
    const std::size_t count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != (picture.indexed ? 1 : 3) * count)
        return false;
    SpngContext ctx(SPNG_CTX_ENCODER);
    // Must be set before encoding starts: the result is fetched from the library's own buffer at
    // the end.
    if (!ctx.get() || spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1) != 0) return false;
    // The fields not set below stay zero, which for interlacing means none.
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(picture.width);
    ihdr.height = static_cast<std::uint32_t>(picture.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = picture.indexed ? SPNG_COLOR_TYPE_INDEXED : SPNG_COLOR_TYPE_TRUECOLOR;
    if (spng_set_ihdr(ctx.get(), &ihdr) != 0) return false;
    if (picture.indexed) {
        spng_plte plte{};
        plte.n_entries = static_cast<std::uint32_t>(picture.paletteEntries);
        for (int i = 0; i < picture.paletteEntries; ++i) {
            plte.entries[i].red = picture.palette[i][0];
            plte.entries[i].green = picture.palette[i][1];
            plte.entries[i].blue = picture.palette[i][2];
        }
        if (spng_set_plte(ctx.get(), &plte) != 0) return false;
    }
    // The pixels go in as they are, since SPNG_FMT_PNG expects the layout the header declares: one
    // index or red, green, blue a pixel. FINALIZE also writes the end of the file.
    if (spng_encode_image(ctx.get(), picture.pixels.data(), picture.pixels.size(), SPNG_FMT_PNG,
                          SPNG_ENCODE_FINALIZE) != 0)
        return false;
    std::size_t len = 0;
    int error = 0;
    // The buffer passes to the caller, so both ways out free it.
    void* buffer = spng_get_png_buffer(ctx.get(), &len, &error);
    // std::free accepts null, so one branch serves a missing buffer and a reported error.
    if (buffer == nullptr || error != 0) {
        std::free(buffer);
        return false;
    }
    const std::uint8_t* bytes = static_cast<const std::uint8_t*>(buffer);
    out.assign(bytes, bytes + len);
    std::free(buffer);
    return true;
}

#endif

}  // namespace vk
