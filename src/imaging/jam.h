// The game's texture container files (.JAM): scrambled 8-bit software pages
// and Rle565-coded hardware pages, read whole into an IndexedImage and
// written back into the existing file with the file's own directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vk {

// Initial key of the software files' XOR key stream; odd, as the game needs.
constexpr std::uint32_t kJamScrambleSeed = 0x6D2B79F5;
constexpr std::int32_t kHardwareJamMagic = 9999999;
constexpr int kJamPageWidth = 256;
constexpr int kJamNameBase = 30000;     // string id of name table entry 0
constexpr int kFirstWheelJam = 50;      // wheel files keep their pixels and a full table
constexpr int kLastWheelJam = 53;
constexpr int kJamRecordSize = 32;
constexpr int kJamTableBytesPerImage = 1024;  // four tables of at most 256 entries

// Combines `buffer` with the key stream in place; scrambles and descrambles.
void ScrambleJam(std::uint8_t* buffer, std::size_t length);

// Name table entry (e.g. "Liveries\WILLIA98"), "" for an index the table lacks.
std::string JamName(int nameIndex);
// The file of a name table entry in a game folder.
std::string JamPath(const std::string& gameFolder, int nameIndex, bool hardware);

// No valid JAM file with a page of `height` rows is larger: readers refuse
// bigger files before reading them.
std::uint64_t MaxJamFileSize(int height);

// Scratch needed to import or patch a page: the larger of the file and the
// patch's working layout (4 + 1056 N + 256 H), and for a hardware page
// written to a BMP the decoded image.
std::size_t SoftwareJamWorkSize(int height, int count);
// Scratch that ImportJam and PatchJam need for a page of height H with N
// images of either form.
std::size_t JamScratchSize(int height, int count);

// Reads the page of a name table entry of the game in `gameFolder` into a
// 256 × H image (8-bit software, 24-bit hardware), or into a BMP file when
// `bmpPath` is not empty. Nothing is written when `image` is null and no
// BMP is asked for (validation only).
bool ImportJam(const std::string& gameFolder, std::uint8_t* image, std::uint8_t* scratch,
               std::size_t scratchSize, const std::string& bmpPath, int height, int count, int nameIndex,
               bool hardware, bool progress);
// Writes a 256 × H image into the existing game file. A hardware image is
// flipped in place while it is encoded and flipped back.
bool PatchJam(const std::string& gameFolder, std::uint8_t* image, std::uint8_t* scratch,
              std::size_t scratchSize, int height, int count, int nameIndex, bool hardware, bool progress);
// The form a user-chosen file turned out to be. The image count is not
// checked, the height is.
enum class JamKind { None, Software, Hardware };
JamKind DetectJamKind(const std::string& path, const std::string& bmpPath, std::uint8_t* image,
                      std::uint8_t* scratch, std::size_t scratchSize, int height);

// The same readers and writers on an explicit file. `count` < 0 accepts any
// image count.
bool ImportSoftwareJamFile(const std::string& path, std::uint8_t* image, std::uint8_t* scratch,
                           std::size_t scratchSize, const std::string& bmpPath, int height,
                           int count, bool progress);
bool ImportHardwareJamFile(const std::string& path, std::uint8_t* image, std::uint8_t* scratch,
                           std::size_t scratchSize, const std::string& bmpPath, int height,
                           int count, bool progress);
bool PatchSoftwareJamFile(const std::string& path, const std::uint8_t* image,
                          std::uint8_t* scratch, std::size_t scratchSize, int height, int count,
                          bool wheel, bool progress);
bool PatchHardwareJamFile(const std::string& path, std::uint8_t* image, int height, int count,
                          bool progress);

// The header of a JAM file as stored, for callers that take N and H from
// the file itself (velkora-cli). `hardware` tells the form found.
bool ReadJamHeader(const std::string& path, bool& hardware, int& count, int& height);

// The decoders on data already in memory (a descrambled software file; a
// hardware file behind a stream), into an 8-bit or 24-bit 256 × H image, or
// only validating when `image` is null. `count` < 0 accepts any count.
bool DecodeSoftwareJam(const std::uint8_t* data, std::size_t length, int height, int count,
                       std::uint8_t* image);
bool DecodeHardwareJam(const std::uint8_t* data, std::size_t length, int height, int count,
                       std::uint8_t* image);

}  // namespace vk
