// The decisions of the clipboard, drop and outside-edit paths of the
// graphics pages; the Windows side only moves bytes and clicks.
#include "pages/picture_exchange.h"

#include <cstring>

#include "imaging/png.h"
#include "platform/bytes.h"

namespace vk {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kBitFields = 3;

}  // namespace

bool IsPictureData(const std::uint8_t* head, std::size_t size) {
    return IsPngSignature(head, size) || (head != nullptr && size >= 2 && head[0] == 'B' && head[1] == 'M');
}

namespace {

// A 32-bit DIB (what most programs put on the clipboard for a bitmap) as
// the 24-bit one of the same colours, alpha dropped as for an RGBA PNG:
// uncompressed, or bit fields that are the plain red, green, blue masks.
// Bottom-up only, as a 24-bit BMP must be. False when it is none of these.
bool ThirtyTwoToTwentyFour(const std::uint8_t* dib, std::size_t size, std::vector<std::uint8_t>& out) {
    const std::uint32_t headerSize = Long(dib);
    const std::int32_t width = SignedLong(dib + 4), height = SignedLong(dib + 8);
    const std::uint32_t compression = Long(dib + 16);
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
    const std::uint64_t masksAt = 40;  // behind a 40-byte header, or inside a V4/V5 header
    std::uint64_t pixels = headerSize;
    if (compression == kBitFields) {
        if (headerSize == 40) pixels += 12;
        if (masksAt + 12 > size || Long(dib + masksAt) != 0x00FF0000u || Long(dib + masksAt + 4) != 0x0000FF00u ||
            Long(dib + masksAt + 8) != 0x000000FFu)
            return false;
    } else if (compression != 0) {
        return false;
    }
    pixels += 4 * static_cast<std::uint64_t>(Long(dib + 32));  // a colour table, if one is stated
    const std::uint64_t rowIn = 4 * static_cast<std::uint64_t>(width);
    if (pixels > size || (size - pixels) / rowIn < static_cast<std::uint64_t>(height)) return false;
    const std::size_t rowOut = (3 * static_cast<std::size_t>(width) + 3) & ~static_cast<std::size_t>(3);
    out.assign(40 + rowOut * static_cast<std::size_t>(height), 0);
    std::memcpy(out.data(), dib, 16);
    PutLong(out.data(), 40);
    PutWord(out.data() + 14, 24);
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* src = dib + pixels + rowIn * static_cast<std::uint64_t>(y);
        std::uint8_t* dst = out.data() + 40 + rowOut * static_cast<std::size_t>(y);
        for (std::int32_t x = 0; x < width; ++x) std::memcpy(dst + 3 * x, src + 4 * x, 3);
    }
    return true;
}

}  // namespace

bool DibToBitmapFile(const std::uint8_t* dib, std::size_t size, std::vector<std::uint8_t>& file) {
    if (dib == nullptr || size < 40 || size > 0x7FFFFFF0u) return false;
    const std::uint32_t headerSize = Long(dib);
    // BITMAPINFOHEADER, V4 or V5 header.
    if ((headerSize != 40 && headerSize != 108 && headerSize != 124) || headerSize > size) return false;
    const int bits = Word(dib + 14);
    if (bits == 32) {
        std::vector<std::uint8_t> converted;
        return ThirtyTwoToTwentyFour(dib, size, converted) &&
               DibToBitmapFile(converted.data(), converted.size(), file);
    }
    const std::uint32_t compression = Long(dib + 16);
    const std::uint32_t used = Long(dib + 32);
    std::uint64_t entries = 0;
    if (bits >= 1 && bits <= 8) entries = used == 0 ? (1u << bits) : used;
    else entries = used;
    if (entries > 256) return false;
    // A 40-byte header with bit fields keeps its three masks behind it.
    const std::uint64_t masks = headerSize == 40 && compression == kBitFields ? 12 : 0;
    const std::uint64_t offBits = kFileHeaderSize + headerSize + masks + 4 * entries;
    if (offBits > kFileHeaderSize + size) return false;
    file.assign(kFileHeaderSize, 0);
    file[0] = 'B';
    file[1] = 'M';
    PutLong(file.data() + 2, static_cast<std::uint32_t>(kFileHeaderSize + size));
    PutLong(file.data() + 10, static_cast<std::uint32_t>(offBits));
    file.insert(file.end(), dib, dib + size);
    return true;
}

bool BitmapFileToDib(const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& dib) {
    if (file.size() < kFileHeaderSize + 40 || file[0] != 'B' || file[1] != 'M') return false;
    dib.assign(file.begin() + kFileHeaderSize, file.end());
    return true;
}

PasteFormat ChoosePasteFormat(bool hasPng, bool hasDib, bool hasDibV5) {
    if (hasPng) return PasteFormat::Png;
    if (hasDib) return PasteFormat::Dib;
    if (hasDibV5) return PasteFormat::DibV5;
    return PasteFormat::None;
}

PictureMenu PictureMenuFor(bool saveAsUsable, bool loadUsable, bool clipboardHasPicture) {
    PictureMenu m;
    m.copy = saveAsUsable;
    m.edit = saveAsUsable;
    m.paste = loadUsable && clipboardHasPicture;
    return m;
}

bool EditedFileReady(const FileStamp& lastRead, const FileStamp& previousLook, const FileStamp& now) {
    return now.exists && now.size > 0 && now != lastRead && now == previousLook;
}

}  // namespace vk
