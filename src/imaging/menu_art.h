// The game's menu art file RV3ART5.BIN: 840 images of 16-bit pixels, 45 of
// them per team. Expands the compressed team images once, then reads and
// writes a team's images in place through an ArtworkComposite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vk {

// The text the game writes into its executable and at the head of its menu
// art file.
constexpr char kSignatureText[] = "Rivora 3 Racing Simulation.";
constexpr int kSignatureLength = 27;
static_assert(sizeof kSignatureText == kSignatureLength + 1, "the signature is 27 bytes");

constexpr int kMenuArtEntries = 840;
constexpr int kMenuArtHeaderSize = 32;
constexpr int kMenuArtSignatureSize = 28;  // SignatureText and a zero byte
constexpr int kMenuArtEntrySize = 24;
constexpr int kMenuArtDataStart = kMenuArtHeaderSize + kMenuArtEntries * kMenuArtEntrySize;  // 20,192
constexpr int kTeamArtImages = 45;
constexpr int kArtBufferSize = 32768;       // each of the two working buffers
constexpr int kArtMaxPixels = kArtBufferSize / 2;
constexpr std::uint16_t kArtTransparent = 0x7C1F;
constexpr int kGridScreenFirst = 422;       // car pictures stored without runs
constexpr int kGridScreenLast = 432;

constexpr int kCompositeWidth = 948;
constexpr int kCompositeHeight = 650;
constexpr int kCompositeStride = kCompositeWidth * 3;                             // 2,844
constexpr int kCompositeSize = 40 + kCompositeStride * kCompositeHeight;          // 1,848,640

struct MenuArtEntry {
    std::uint32_t field0, field1;  // carried through unchanged
    std::uint32_t width, height;
    std::uint32_t size, offset;
};

// 0 for an entry of no team, else team number 1..11.
int TeamImageOf(int entry);
// The rank k (0..44) of a team entry among its team's entries; -1 otherwise.
int TeamImageNumber(int entry);
// Top-left corner of team image k in the composite (from the top).
void TeamImagePlace(int k, int& x, int& y);
bool IsExpandedEntry(const MenuArtEntry& e);
bool HasRuns(int entry);  // false for the Grid Screen car pictures

// Decoders into `pixels` (width × height values, at most kArtMaxPixels);
// false for a short stream or a run or copy that leaves the image or the
// pixels already produced.
bool DecodeExpandedArt(const std::uint8_t* data, std::size_t size, std::uint16_t* pixels,
                       std::uint32_t width, std::uint32_t height, bool runs);
bool DecodeCompressedArt(const std::uint8_t* data, std::size_t size, std::uint16_t* pixels,
                         std::uint32_t width, std::uint32_t height);
// The expanded stream into `out` (width × height × 2 bytes, the rest after
// the stream zeroed); false when the stream would not fit.
bool EncodeExpandedArt(const std::uint16_t* pixels, std::uint32_t width, std::uint32_t height,
                       bool runs, std::uint8_t* out, std::size_t& length);

// 16-bit pixel (5 bits a channel) <-> blue, green, red bytes.
void ArtPixelToBgr(std::uint16_t value, std::uint8_t* bgr);
std::uint16_t BgrToArtPixel(const std::uint8_t* bgr);

// The menu art file of a game folder.
std::string MenuArtPath(const std::string& gameFolder);

// Operations on the menu art file of the game in `gameFolder`. The byte
// buffer holds kArtBufferSize bytes, the pixel buffer kArtMaxPixels pixels
// (the same 32,768 bytes). `team` is 0..10.
bool ExpandMenuArt(const std::string& gameFolder, std::uint8_t* byteBuffer, std::uint16_t* pixelBuffer);
bool ReadTeamArt(const std::string& gameFolder, std::uint8_t* composite, std::uint8_t* byteBuffer,
                 std::uint16_t* pixelBuffer, int team);
bool PatchTeamArt(const std::string& gameFolder, const std::uint8_t* composite, std::uint8_t* byteBuffer,
                  std::uint16_t* pixelBuffer, int team);

// The same on an explicit file.
bool ExpandMenuArtFile(const std::string& path, std::uint8_t* byteBuffer, std::uint16_t* pixelBuffer);
bool ReadTeamArtFile(const std::string& path, std::uint8_t* composite, std::uint8_t* byteBuffer,
                     std::uint16_t* pixelBuffer, int team);
bool PatchTeamArtFile(const std::string& path, const std::uint8_t* composite, std::uint8_t* byteBuffer,
                      std::uint16_t* pixelBuffer, int team);
// Whether any team image of the file is still compressed; false also when
// the file cannot be read.
bool MenuArtNeedsExpanding(const std::string& path);

// Header and directory of a menu art file held in memory (fuzzing, tests).
bool ParseMenuArtDirectory(const std::uint8_t* data, std::size_t size, MenuArtEntry* entries);

}  // namespace vk
