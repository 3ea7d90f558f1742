// Pictures that come and go other ways than the file choosers: the
// clipboard's bitmaps, files dropped on a preview, and the temporary file
// an outside paint program edits. What a window needs decided: which bytes
// make a bitmap file for the page's own Load, which clipboard format to
// take, what the menu offers, and when an edited file is read again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vk {

// A BMP ("BM") or PNG file by its first bytes: what a preview takes when
// it is dropped there.
bool IsPictureData(const std::uint8_t* head, std::size_t size);

// A packed device-independent bitmap (the clipboard's DIB or DIB V5: an
// information header, masks and palette as it states, the rows) as the BMP
// file it stands for, so that the page's Load reads it with every check it
// makes of a file. A 32-bit DIB (uncompressed or with the plain masks)
// becomes the 24-bit one of its colours, alpha dropped. False when the
// header is not one a DIB can have or states more than the block holds.
bool DibToBitmapFile(const std::uint8_t* dib, std::size_t size, std::vector<std::uint8_t>& file);
// The DIB of a BMP file (its bytes behind the 14-byte file header); false
// for what is no BMP.
bool BitmapFileToDib(const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& dib);

// The clipboard format to paste from: PNG first (no depth lost), then the
// DIB, then the DIB V5.
enum class PasteFormat { None, Png, Dib, DibV5 };
PasteFormat ChoosePasteFormat(bool hasPng, bool hasDib, bool hasDibV5);

// The preview's menu: Copy and Edit... need an image (Save as usable),
// Paste needs Load usable and a bitmap on the clipboard.
struct PictureMenu {
    bool copy = false;
    bool paste = false;
    bool edit = false;
};
PictureMenu PictureMenuFor(bool saveAsUsable, bool loadUsable, bool clipboardHasPicture);

// A file as the watch sees it on each look.
struct FileStamp {
    bool exists = false;
    std::int64_t size = 0;
    std::int64_t time = 0;  // last write, in the system's units
    bool operator==(const FileStamp& o) const { return exists == o.exists && size == o.size && time == o.time; }
    bool operator!=(const FileStamp& o) const { return !(*this == o); }
};
// Whether to read the edited file again: it differs from what was read
// last, is not empty, and looked the same on the look before (a paint
// program still writing it would have changed it in between).
bool EditedFileReady(const FileStamp& lastRead, const FileStamp& previousLook, const FileStamp& now);

}  // namespace vk
