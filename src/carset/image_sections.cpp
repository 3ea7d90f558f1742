// Image sections of the car set file: the section writer with its chunk
// coding decision, and the bounded reader of one item's chunk.
#include "carset/image_sections.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "carset/item_sources.h"
#include "imaging/image.h"
#include "imaging/rle.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/progress.h"
#include "velkora_strings.h"
#include "platform/bytes.h"

namespace vk {

namespace {

// Index by ImageSection.
const ImageSectionLayout kLayouts[kImageSectionCount] = {
    /* Liveries */ {25, 44, 22, 2, kTeamCount, 100, true},
    /* Helmets  */ {30, 4, 2, 2, 1, 100, false},
    /* Cockpits */ {35, 44, 22, 2, kTeamCount, 100, true},
    /* PitCrews */ {40, 44, 22, 2, kTeamCount, 100, true},
    /* Artwork  */ {50, 22, 22, 1, kTeamCount, 100, false},
    /* Wheels   */ {55, 4, 2, 2, kTyreCount, 100, false},
    /* PitBoxes */ {65, 4, 2, 2, 1, 110, true},
    /* Treads   */ {70, 2, 2, 1, kTyreCount, 110, false},
};

const ImageForm kForms[kImageSectionCount][2] = {
    /* Liveries */ {{256, 384, kDepth8}, {256, 384, kDepth24}},
    /* Helmets  */ {{256, 330, kDepth8}, {256, 330, kDepth24}},
    /* Cockpits */ {{256, 64, kDepth8}, {256, 256, kDepth24}},
    /* PitCrews */ {{172, 508, kDepth8}, {172, 508, kDepth24}},
    /* Artwork  */ {{948, 650, kDepth24}, {948, 650, kDepth24}},
    /* Wheels   */ {{256, 512, kDepth8}, {512, 960, kDepth24}},
    /* PitBoxes */ {{256, 176, kDepth8}, {256, 176, kDepth24}},
    /* Treads   */ {{256, 400, kDepth24}, {256, 400, kDepth24}},
};

// Progress names of each section's forms (the second is unused by the
// one-form sections).
const DialogTextId kSectionNames[kImageSectionCount][2] = {
    {dlg::SectionSoftwareCars, dlg::SectionHardwareCars},
    {dlg::SectionSoftwareHelmets, dlg::SectionHardwareHelmets},
    {dlg::SectionSoftwareCockpits, dlg::SectionHardwareCockpits},
    {dlg::SectionSoftwarePitCrews, dlg::SectionHardwarePitCrews},
    {dlg::SectionArtwork, dlg::SectionArtwork},
    {dlg::SectionSoftwareWheels, dlg::SectionHardwareWheels},
    {dlg::SectionSoftwarePitBoxes, dlg::SectionHardwarePitBoxes},
    {dlg::SectionTreads, dlg::SectionTreads},
};

int Index(ImageSection section) { return static_cast<int>(section); }

bool ItemExists(ImageSection section, int index, int form) {
    const ImageSectionLayout& l = kLayouts[Index(section)];
    return index >= 0 && index < l.items && form >= 0 && form < l.forms;
}

int StateIndex(const ImageSectionLayout& l, int index, int form) { return l.formStride * form + index; }

// The load that produces the pixels of a stored item (helmets excepted).
bool LoadSectionItem(const CarSet& carSet, ImageSection section, int index, int form,
                     std::uint8_t* image, std::size_t capacity) {
    switch (section) {
        case ImageSection::Liveries: return LoadTeamLivery(carSet, image, capacity, index, form);
        case ImageSection::Cockpits: return LoadTeamCockpit(carSet, image, capacity, index, form);
        case ImageSection::PitCrews: return LoadTeamPitCrew(carSet, image, capacity, index, form);
        case ImageSection::PitBoxes: return LoadPitBoxes(carSet, image, capacity, form);
        case ImageSection::Wheels:
            return form == 0 ? LoadWheelImage(carSet, image, capacity, index)
                             : LoadInternalWheelImage(carSet, image, capacity, index);
        case ImageSection::Treads: return LoadTreadImage(carSet, image, capacity, index);
        case ImageSection::Artwork: return LoadArtwork(carSet, image, capacity, index);
        case ImageSection::Helmets: return false;
    }
    return false;
}

// Codes an image once, into memory: the chunk's coding decision and its
// bytes come from the same pass.
bool EncodeOnce(const std::uint8_t* image, std::uint8_t* scratch, std::uint32_t pixels, int depth,
                std::vector<std::uint8_t>& coded) {
    const std::size_t raw = static_cast<std::size_t>(pixels) * (depth == kDepth8 ? 1u : 3u);
    coded.clear();
    coded.reserve(raw + raw / 64 + 16);
    OutStream out(&coded);
    std::uint32_t written = EncodeImageData(&out, image, scratch, pixels, depth);
    return written != 0 && written == coded.size();
}

bool WriteAt(std::FILE* file, std::uint32_t offset, const void* data, std::size_t size) {
    return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 &&
           std::fwrite(data, 1, size, file) == size;
}

// Moves to the end of the file and reports where that is.
bool SeekEnd(std::FILE* file, std::uint32_t& end) {
    if (std::fseek(file, 0, SEEK_END) != 0) return false;
    long at = std::ftell(file);
    if (at < 0 || static_cast<unsigned long>(at) > 0xFFFFFFFFul) return false;
    end = static_cast<std::uint32_t>(at);
    return true;
}

bool WriteU32At(std::FILE* file, std::uint32_t offset, std::uint32_t value) {
    std::uint8_t b[4];
    PutLong(b, value);
    return WriteAt(file, offset, b, 4);
}

// Fills the item's slot with the end of the file and leaves the file there,
// ready for the chunk.
bool StartChunk(std::FILE* file, std::uint32_t slotOffset) {
    std::uint32_t end;
    return SeekEnd(file, end) && WriteU32At(file, slotOffset, end) && SeekEnd(file, end);
}

// Artwork is always stored coded, whatever its coded length.
bool WriteArtworkChunk(std::FILE* file, const std::uint8_t* composite, std::uint8_t* scratch) {
    const ImageForm f = kForms[Index(ImageSection::Artwork)][0];
    const std::uint32_t pixels = static_cast<std::uint32_t>(f.width) * static_cast<std::uint32_t>(f.height);
    std::vector<std::uint8_t> coded;
    if (!EncodeOnce(composite, scratch, pixels, kDepth24, coded)) return false;
    std::uint8_t head[5] = {1};
    PutLong(head + 1, static_cast<std::uint32_t>(coded.size()));
    return std::fwrite(head, 1, 5, file) == 5 && std::fwrite(coded.data(), 1, coded.size(), file) == coded.size();
}

struct SectionMemory {
    std::unique_ptr<std::uint8_t[]> image;
    std::size_t imageSize = 0;
    std::unique_ptr<std::uint8_t[]> scratch;
};

bool AllocateSectionMemory(ImageSection section, SectionMemory& memory) {
    const ImageSectionLayout& l = kLayouts[Index(section)];
    std::size_t pixels = 0;
    for (int form = 0; form < l.forms; ++form) {
        const ImageForm& f = kForms[Index(section)][form];
        std::size_t size = ImageSize(f.width, f.height, f.depth);
        if (size > memory.imageSize) memory.imageSize = size;
        std::size_t p = static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height);
        if (p > pixels) pixels = p;
    }
    // Helmets come straight from the HelmetStore and need only the scratch.
    if (section != ImageSection::Helmets) {
        memory.image.reset(new (std::nothrow) std::uint8_t[memory.imageSize]());
        if (!memory.image) return false;
    }
    memory.scratch.reset(new (std::nothrow) std::uint8_t[2 * pixels]);
    return memory.scratch != nullptr;
}

// Finds an item's chunk: the result is ReadImageChunk's probe result; when
// it is kChunkStored and `head` is given, the stream stands at the chunk's
// data and `head` holds its coding byte and length.
int LocateChunk(InStream& in, int fileVersion, ImageSection section, int index, int form, std::uint8_t* head) {
    if (!ItemExists(section, index, form)) return kChunkAbsent;
    const ImageSectionLayout& l = kLayouts[Index(section)];
    if (fileVersion < l.minVersion) return kChunkAbsent;

    std::uint8_t entry[5];
    if (!in.Seek(l.tableEntry) || in.Read(entry, 5) != 5) return kChunkAbsent;
    if (entry[0] == 0) return kChunkAbsent;
    const std::uint32_t directory = Long(entry + 1);
    const int stateIndex = StateIndex(l, index, form);
    std::uint8_t state;
    if (!in.Seek(static_cast<std::int64_t>(directory) + stateIndex) || !in.Byte(state)) return kChunkAbsent;
    if (state == 0) return kChunkAbsent;
    if (l.generated && state == kChunkGenerated) return kChunkGenerated;
    if (head == nullptr) return kChunkStored;

    std::uint8_t slotBytes[4];
    if (!in.Seek(static_cast<std::int64_t>(directory) + l.stateBytes + 4 * stateIndex) ||
        in.Read(slotBytes, 4) != 4)
        return 0;
    const std::uint32_t slot = Long(slotBytes);
    if (slot == 0) return 0;
    if (!in.Seek(slot) || in.Read(head, 5) != 5) return 0;
    return kChunkStored;
}

// An item still in state CarSetFile holds exactly the pixels of its chunk in
// the open car set file, so the chunk goes into the new file as it stands
// instead of being decoded and coded again. `chunk` gets its bytes (coding
// byte, length, data) only when it reads back whole, so a damaged chunk
// still fails the save as before; false leaves the ordinary path to run.
bool ReadStoredChunk(const CarSet& carSet, ImageSection section, int index, int form, SectionMemory& memory,
                     std::vector<std::uint8_t>& chunk) {
    const ImageForm& f = kForms[Index(section)][form];
    const std::uint32_t pixelCount = static_cast<std::uint32_t>(f.width) * static_cast<std::uint32_t>(f.height);
    const std::uint32_t raw = pixelCount * (f.depth == kDepth8 ? 1u : 3u);
    std::FILE* old = OpenFile(carSet.fileName, "rb");
    if (old == nullptr) return false;
    std::uint8_t head[5];
    bool whole = false;
    {
        InStream in(old);
        if (LocateChunk(in, carSet.fileVersion, section, index, form, head) == kChunkStored) {
            // A raw chunk's reader goes by the image's size, not by the stored
            // length, and the writer states that size.
            std::uint32_t length = head[0] != 0 ? Long(head + 1) : raw;
            if (head[0] == 0) PutLong(head + 1, raw);
            // A coded chunk longer than any writer produces is left to the
            // ordinary path rather than taken into memory.
            if (length <= 2 * raw + 1024) {
                chunk.assign(head, head + 5);
                chunk.resize(5 + static_cast<std::size_t>(length));
                whole = in.Read(chunk.data() + 5, length) == length;
            }
        }
    }
    std::fclose(old);
    if (!whole) return false;
    if (head[0] == 0) return true;
    InStream coded(chunk.data() + 5, chunk.size() - 5);
    std::uint8_t* pixels = memory.image.get() + PixelOffset(f.depth);
    return DecodeImageData(coded, pixels, pixelCount, static_cast<std::uint32_t>(chunk.size() - 5), f.depth) ==
           pixelCount;
}

// Set when an item in state GameFile could not be read from the game, or
// one in state CarSetFile from the car set's own file, so that a failed
// save can say what failed.
bool g_gameReadFailed = false;
bool g_storedDataDamaged = false;

bool WriteSectionItem(std::FILE* file, const CarSet& carSet, ImageSection section, int index, int form,
                      std::uint32_t directory, SectionMemory& memory) {
    const ImageSectionLayout& l = kLayouts[Index(section)];
    const ImageForm& f = kForms[Index(section)][form];
    std::uint32_t slot = directory + static_cast<std::uint32_t>(l.stateBytes + 4 * StateIndex(l, index, form));
    if (!StartChunk(file, slot)) return false;
    if (section == ImageSection::Helmets) {
        return WriteImageChunk(file, HelmetSheet(carSet, form), memory.scratch.get(), f.width, f.height, f.depth);
    }
    std::vector<std::uint8_t> chunk;
    if (SectionItemState(carSet, section, index, form) == static_cast<int>(ImageSource::CarSetFile) &&
        ReadStoredChunk(carSet, section, index, form, memory, chunk))
        return std::fwrite(chunk.data(), 1, chunk.size(), file) == chunk.size();
    if (!LoadSectionItem(carSet, section, index, form, memory.image.get(), memory.imageSize)) {
        const int state = SectionItemState(carSet, section, index, form);
        g_gameReadFailed = state == static_cast<int>(ImageSource::GameFile);
        g_storedDataDamaged = state == static_cast<int>(ImageSource::CarSetFile);
        return false;
    }
    if (section == ImageSection::Artwork) return WriteArtworkChunk(file, memory.image.get(), memory.scratch.get());
    return WriteImageChunk(file, memory.image.get(), memory.scratch.get(), f.width, f.height, f.depth);
}

}  // namespace

const ImageSectionLayout& SectionLayout(ImageSection section) { return kLayouts[Index(section)]; }

ImageForm SectionImageForm(ImageSection section, int form) {
    return kForms[Index(section)][form == 1 ? 1 : 0];
}

bool ImageSectionFailedOnGameRead() { return g_gameReadFailed; }
bool ImageSectionFoundDamagedData() { return g_storedDataDamaged; }

std::size_t SectionImageSize(ImageSection section, int form) {
    ImageForm f = SectionImageForm(section, form);
    return ImageSize(f.width, f.height, f.depth);
}

int SectionItemState(const CarSet& carSet, ImageSection section, int index, int form) {
    if (!ItemExists(section, index, form)) return -1;
    ImageSource source = ImageSource::None;
    switch (section) {
        case ImageSection::Liveries: source = carSet.teams[index].liverySource[form]; break;
        case ImageSection::Cockpits: source = carSet.teams[index].cockpitSource[form]; break;
        case ImageSection::PitCrews: source = carSet.teams[index].pitCrewSource[form]; break;
        case ImageSection::Artwork: source = carSet.teams[index].artworkSource; break;
        case ImageSection::Wheels: source = carSet.tyres[index].wheelSource[form]; break;
        case ImageSection::PitBoxes: source = carSet.pitBoxes[form].source; break;
        case ImageSection::Treads: source = carSet.tyres[index].treadSource; break;
        case ImageSection::Helmets: return carSet.helmetPresent[form] != 0 ? 1 : 0;
    }
    return static_cast<int>(source) & 0xFF;
}

int SectionCount(const CarSet& carSet, ImageSection section) {
    const ImageSectionLayout& l = kLayouts[Index(section)];
    int count = 0;
    for (int form = 0; form < l.forms; ++form)
        for (int index = 0; index < l.items; ++index)
            if (SectionItemState(carSet, section, index, form) != 0) ++count;
    return count;
}

bool WriteImageChunk(std::FILE* file, const std::uint8_t* image, std::uint8_t* scratch, int width,
                     int height, int depth) {
    const std::uint32_t pixels = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height);
    const std::uint32_t raw = pixels * (depth == kDepth8 ? 1u : 3u);
    std::vector<std::uint8_t> coded;
    if (!EncodeOnce(image, scratch, pixels, depth, coded)) return false;
    const bool useCoding = coded.size() < raw;
    std::uint8_t head[5] = {static_cast<std::uint8_t>(useCoding ? 1 : 0)};
    PutLong(head + 1, useCoding ? static_cast<std::uint32_t>(coded.size()) : raw);
    if (std::fwrite(head, 1, 5, file) != 5) return false;
    if (!useCoding) return WriteInPieces(file, image + PixelOffset(depth), raw) == raw;
    return std::fwrite(coded.data(), 1, coded.size(), file) == coded.size();
}

bool WriteImageSection(std::FILE* file, const CarSet& carSet, ImageSection section, ProgressRun& progress) {
    g_gameReadFailed = false;
    g_storedDataDamaged = false;
    const ImageSectionLayout& l = kLayouts[Index(section)];
    const int count = SectionCount(carSet, section);
    const std::uint8_t countByte = static_cast<std::uint8_t>(count);
    if (!WriteAt(file, static_cast<std::uint32_t>(l.tableEntry), &countByte, 1)) return false;
    if (count == 0) return true;

    SectionMemory memory;
    if (!AllocateSectionMemory(section, memory)) return false;

    std::uint32_t directory;
    if (!SeekEnd(file, directory)) return false;
    if (!WriteU32At(file, static_cast<std::uint32_t>(l.tableEntry + 1), directory)) return false;
    std::vector<std::uint8_t> dir(static_cast<std::size_t>(l.stateBytes) * 5, 0);
    for (int form = 0; form < l.forms; ++form)
        for (int index = 0; index < l.items; ++index)
            dir[static_cast<std::size_t>(StateIndex(l, index, form))] =
                static_cast<std::uint8_t>(SectionItemState(carSet, section, index, form));
    if (!SeekEnd(file, directory) || std::fwrite(dir.data(), 1, dir.size(), file) != dir.size()) return false;

    const std::string format = DialogText(dlg::ProgressCompressing);
    for (int form = 0; form < l.forms; ++form) {
        const std::string name = DialogText(kSectionNames[Index(section)][form]);
        int total = 0;
        for (int index = 0; index < l.items; ++index)
            if (SectionItemState(carSet, section, index, form) != 0) ++total;

        if (section == ImageSection::Helmets) {
            if (total == 0) continue;
            progress.Action(format, name);
            progress.Item(1, 1);
            if (!WriteSectionItem(file, carSet, section, 0, form, directory, memory)) return false;
            continue;
        }
        if (section == ImageSection::PitBoxes) {
            // Each form shows its step, stored or not.
            progress.Action(format, name);
            progress.Item(1, 1);
            int state = SectionItemState(carSet, section, 0, form);
            if (state == 0 || state == static_cast<int>(ImageSource::Generated)) continue;
            if (!WriteSectionItem(file, carSet, section, 0, form, directory, memory)) return false;
            continue;
        }
        // One action for the one-form sections, one per form for the others.
        progress.Action(format, name);
        int done = 0;
        for (int index = 0; index < l.items; ++index) {
            int state = SectionItemState(carSet, section, index, form);
            if (state == 0) continue;
            progress.Item(++done, total);
            if (l.generated && state == static_cast<int>(ImageSource::Generated)) continue;
            if (!WriteSectionItem(file, carSet, section, index, form, directory, memory)) return false;
        }
    }
    return true;
}

int ReadImageChunk(InStream& in, int fileVersion, ImageSection section, int index, int form,
                   std::uint8_t* destination, std::size_t capacity) {
    if (destination == nullptr) return LocateChunk(in, fileVersion, section, index, form, nullptr);
    if (!ItemExists(section, index, form)) return kChunkAbsent;
    const ImageForm f = kForms[Index(section)][form];
    const std::size_t size = ImageSize(f.width, f.height, f.depth);
    std::uint8_t head[5];
    int located = LocateChunk(in, fileVersion, section, index, form, head);
    if (located == kChunkAbsent) return kChunkAbsent;
    if (located != kChunkStored) return 0;
    if (capacity < size) return 0;
    const std::uint32_t length = Long(head + 1);

    InitImageHeader(destination, f.width, f.height, f.depth);
    std::uint8_t* pixels = destination + PixelOffset(f.depth);
    const std::uint32_t pixelCount = static_cast<std::uint32_t>(f.width) * static_cast<std::uint32_t>(f.height);
    const std::uint32_t raw = pixelCount * (f.depth == kDepth8 ? 1u : 3u);
    // Whatever a short chunk leaves undelivered reads as zero, never as the
    // previous contents of the buffer.
    std::memset(pixels, 0, raw);
    std::uint32_t delivered;
    std::uint32_t expected;
    if (head[0] != 0) {
        delivered = DecodeImageData(in, pixels, pixelCount, length, f.depth);
        expected = pixelCount;
    } else {
        delivered = ReadInPieces(in, pixels, raw);
        expected = raw;
        std::memset(pixels + delivered, 0, raw - delivered);  // a piece cut short counts for nothing
    }
    // The pit crew and wheel sections have always accepted a chunk that
    // delivers less than the whole image; files in circulation may rely on it.
    const bool partialAllowed = section == ImageSection::PitCrews || section == ImageSection::Wheels;
    if (delivered == expected || (partialAllowed && delivered > 0)) return kChunkStored;
    return 0;
}

int ReadImageChunk(const std::string& carSetPath, int fileVersion, ImageSection section, int index,
                   int form, std::uint8_t* destination, std::size_t capacity) {
    std::FILE* file = OpenFile(carSetPath, "rb");
    if (file == nullptr) return kChunkAbsent;
    int result;
    {
        InStream in(file);
        result = ReadImageChunk(in, fileVersion, section, index, form, destination, capacity);
    }
    std::fclose(file);
    return result;
}

}  // namespace vk
