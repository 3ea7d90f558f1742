// The eight image sections of the car set file: their directories, the
// chunk of one stored item, the section writer and ReadImageChunk, through
// which Open probes items and the pages read items in state CarSetFile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "carset/carset.h"
#include "imaging/stream.h"

namespace vk {

class ProgressRun;

enum class ImageSection {
    Liveries,
    Helmets,
    Cockpits,
    PitCrews,
    Artwork,
    Wheels,
    PitBoxes,
    Treads,
};
constexpr int kImageSectionCount = 8;

// Where a section sits and how its directory is laid out. The state byte of
// item (form, index) is at formStride × form + index; its offset slot at
// stateBytes + 4 × that index; the directory is stateBytes × 5 bytes long.
struct ImageSectionLayout {
    int tableEntry;   // header offset of the section's table entry
    int stateBytes;   // state bytes of the directory (then 4 × as many slot bytes)
    int formStride;   // state bytes per form
    int forms;        // 1 or 2
    int items;        // teams (11), tyre types (2) or 1 (one sheet per form)
    int minVersion;   // first file version that has the section
    bool generated;   // whether Generated markers are stored
};
const ImageSectionLayout& SectionLayout(ImageSection section);

// Image of one form of a section's items.
struct ImageForm {
    int width;
    int height;
    int depth;  // kDepth8 or kDepth24
};
ImageForm SectionImageForm(ImageSection section, int form);
// Bytes of the IndexedImage that a read of (section, form) fills.
std::size_t SectionImageSize(ImageSection section, int form);

// The item's state byte as the directory stores it: the ImageSource value,
// or for helmets the helmetPresent flag; -1 when there is no such item.
int SectionItemState(const CarSet& carSet, ImageSection section, int index, int form);
// The count written at the section's table entry.
int SectionCount(const CarSet& carSet, ImageSection section);

// Probe and read results.
constexpr int kChunkAbsent = 0;
constexpr int kChunkStored = 3;
constexpr int kChunkGenerated = 4;

// Without a destination (probe): kChunkAbsent, kChunkGenerated or
// kChunkStored; the wheel, tread and artwork sections report only absent or
// stored. With a destination of `capacity` bytes: the item is read into it
// as a complete IndexedImage of the section's size and the item's depth and
// the result is kChunkStored, or 0 on any failure (a Generated marker, a
// missing section or item, a short or corrupt chunk, a destination that is
// too small).
int ReadImageChunk(const std::string& carSetPath, int fileVersion, ImageSection section, int index,
                   int form, std::uint8_t* destination, std::size_t capacity);
// The same over a stream that is open on a car set file.
int ReadImageChunk(InStream& in, int fileVersion, ImageSection section, int index, int form,
                   std::uint8_t* destination, std::size_t capacity);

// One chunk at the file's current position: coding byte, length, data;
// coded when the run-length form is smaller than the raw pixels.
bool WriteImageChunk(std::FILE* file, const std::uint8_t* image, std::uint8_t* scratch, int width,
                     int height, int depth);

// Writes the section's count into the header's table entry and, when it is
// not 0, the directory and every chunk at the end of the file. The pixels
// come from the item sources (item_sources.h); helmets from the HelmetStore.
bool WriteImageSection(std::FILE* file, const CarSet& carSet, ImageSection section,
                       ProgressRun& progress);
// True when the last WriteImageSection failed because an item whose state
// is GameFile could not be read from the game.
bool ImageSectionFailedOnGameRead();
// ... or when an item stored in the car set's own file could not be read back.
bool ImageSectionFoundDamagedData();

}  // namespace vk
