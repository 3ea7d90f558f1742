// The load a Cars, Cockpits or Pit Boxes tab runs when it is chosen: the
// shown form of the item, stored in the open car set file, read through the
// page's load with fallback into the page's scratch image. Each is measured
// beside a plain read of as many bytes from the same file, the least any
// load of that image could cost.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "carset/carset_file.h"
#include "carset/image_sections.h"
#include "carset/item_sources.h"
#include "imaging/image.h"
#include "pages/cockpit.h"
#include "pages/livery.h"
#include "pages/page_geometry.h"
#include "pages/page_pattern.h"
#include "pages/pit_boxes.h"
#include "pictures.h"
#include "platform/filehelpers.h"

namespace {

namespace fs = std::filesystem;

// A car set file holding both forms of the first team's livery and cockpit
// and the pit box sheets, opened again so that their state is CarSetFile.
struct StoredPages {
    std::string folder;
    std::string file;
    std::unique_ptr<vk::CarSet> carSet;

    StoredPages() {
        folder = (fs::temp_directory_path() / ("velkora-pages-bench-" + std::to_string(::getpid()))).string();
        fs::create_directories(folder);
        vk::SetTempFolder(folder);
        carSet = vk::AllocateCarSet();
        vk::ResetCarSet(*carSet);
        int seed = 0;
        // Three categories in two forms give six files: livery item0 and item1, cockpit item2 and
        // item3, pit boxes item4 and item5. All are item 0 of their category, the one both
        // benchmarks load.
        for (vk::ItemCategory category : {vk::ItemCategory::Livery, vk::ItemCategory::Cockpit, vk::ItemCategory::PitBox})
            for (int form = 0; form < 2; ++form) {
                vk::ItemImageForm f = vk::ItemForm(category, form);
                std::vector<std::uint8_t> image = vk::bench::MakeImage(f.width, f.height, f.depth, seed);
                std::string path = folder + "/item" + std::to_string(seed++) + ".bmp";
                vk::SaveBitmapFile(path, image.data(), f.width, f.height);
                *vk::ItemSource(*carSet, category, 0, form) = vk::ImageSource::BitmapFile;
                vk::CopyField(vk::ItemPath(*carSet, category, 0, form), vk::kPathCapacity, path.c_str());
            }
        file = folder + "/PAGES.RV3";
        vk::SaveCarSet(*carSet, file);
        // Opening into the same car set replaces the BitmapFile sources with CarSetFile, which
        // BM_PageLoadFromCarSet checks on every pass.
        vk::OpenCarSet(*carSet, file);
    }
    ~StoredPages() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

// Built on the first call, before any timed loop, and removed with its folder at exit.
StoredPages& Pages() {
    static StoredPages pages;
    return pages;
}

// Maps the first benchmark argument to a category. Any number other than 0 and 1 means the pit
// boxes.
vk::ItemCategory CategoryOf(int n) {
    return n == 0 ? vk::ItemCategory::Livery : n == 1 ? vk::ItemCategory::Cockpit : vk::ItemCategory::PitBox;
}

const vk::PageStoreLayout& StoreOf(vk::ItemCategory category) {
    return category == vk::ItemCategory::Livery ? vk::kLiveryStore
           : category == vk::ItemCategory::Cockpit ? vk::kCockpitStore
                                                    : vk::kPitBoxStore;
}

const char* NameOf(vk::ItemCategory category) {
    return category == vk::ItemCategory::Livery ? "livery" : category == vk::ItemCategory::Cockpit ? "cockpit" : "pit boxes";
}

// Has to agree with StoreOf for each category, or the plain read would time a different image from
// the page load.
vk::ImageSection SectionOf(vk::ItemCategory category) {
    return category == vk::ItemCategory::Livery    ? vk::ImageSection::Liveries
           : category == vk::ItemCategory::Cockpit ? vk::ImageSection::Cockpits
                                                   : vk::ImageSection::PitBoxes;
}

// Reads four bytes, lowest first, whatever the host's byte order or the alignment: 34 12 00 00 in
// hex gives 0x1234, or 4660. The top byte is cast before its shift, because 128 or more shifted by
// 24 would not fit an int.
std::uint32_t Long(const std::uint8_t* b) {
    return static_cast<std::uint32_t>(b[0] | (b[1] << 8) | (b[2] << 16)) | (static_cast<std::uint32_t>(b[3]) << 24);
}

// Where the first item's chunk of (section, form) lies: its offset and its
// bytes (coding byte, length and data); {0, 0} when it cannot be found.
std::pair<long, std::size_t> ChunkPlace(const std::string& file, vk::ImageSection section, int form) {
    // Follows two offsets through the file. The table entry holds the section's offset after its
    // first byte; the section holds its state bytes and then one 4-byte slot per image; the slot
    // holds the chunk's offset.
    const vk::ImageSectionLayout& l = vk::SectionLayout(section);
    std::FILE* in = std::fopen(file.c_str(), "rb");
    std::uint8_t entry[5], slot[4], head[5];
    std::pair<long, std::size_t> place{0, 0};
    // The slot of item 0 in this form. With a formStride of 8, form 1 would be slot 8, which
    // starts 32 bytes after the state bytes.
    const int state = l.formStride * form;
    // Each step runs only if the one before it succeeded, so a file that cannot be opened or a
    // short read leaves place at {0, 0}. On success the size is the 5-byte head plus its length:
    // 1000 data bytes give 1005.
    if (in && std::fseek(in, l.tableEntry, SEEK_SET) == 0 && std::fread(entry, 1, 5, in) == 5 &&
        std::fseek(in, static_cast<long>(Long(entry + 1)) + l.stateBytes + 4 * state, SEEK_SET) == 0 &&
        std::fread(slot, 1, 4, in) == 4 && std::fseek(in, static_cast<long>(Long(slot)), SEEK_SET) == 0 &&
        std::fread(head, 1, 5, in) == 5)
        place = {static_cast<long>(Long(slot)), 5 + Long(head + 1)};
    if (in) std::fclose(in);
    return place;
}

// Arguments: item (0 livery, 1 cockpit, 2 pit boxes), form.
void BM_PageLoadFromCarSet(benchmark::State& state) {
    StoredPages& pages = Pages();
    const vk::ItemCategory category = CategoryOf(static_cast<int>(state.range(0)));
    const int form = static_cast<int>(state.range(1));
    const vk::PageStoreLayout& store = StoreOf(category);
    std::uint8_t* workspace = pages.carSet->workspace.get();
    // Both blocks lie in the car set's own workspace, at the offsets the page's layout gives.
    // scratch gets the hardware size for either form.
    const vk::Block scratch{workspace + store.scratch, store.imageSize[vk::kHardware]};
    const vk::Block work{workspace + store.work, store.workSize};
    const vk::GraphicsItem& item = vk::ItemOf(category);
    for (auto _ : state) {
        // New for every load, so that a count other than 0 can only come from this one.
        vk::PageMessages messages;
        if (!vk::LoadWithFallback(*pages.carSet, item, scratch, work, 0, form, true, &messages) || messages.count != 0)
            state.SkipWithError("load failed");
        // A load that fell back to another source could still succeed, and later iterations would
        // then time something other than the car set file.
        if (*vk::ItemSource(*pages.carSet, category, 0, form) != vk::ImageSource::CarSetFile)
            state.SkipWithError("the item left the car set file");
    }
    state.SetLabel(std::string(NameOf(category)) + (form ? " hardware" : " software"));
    // Counts decoded image bytes, while BM_PlainReadOfTheChunk counts stored ones. Compare the two
    // by time, not by rate.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(store.imageSize[form]));
}
BENCHMARK(BM_PageLoadFromCarSet)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_PlainReadOfTheChunk(benchmark::State& state) {
    StoredPages& pages = Pages();
    const vk::ItemCategory category = CategoryOf(static_cast<int>(state.range(0)));
    const int form = static_cast<int>(state.range(1));
    const std::pair<long, std::size_t> place = ChunkPlace(pages.file, SectionOf(category), form);
    // A chunk that was found has at least the 5 bytes of its head, so a size of 0 can only mean
    // the search failed. After SkipWithError the loop below does not run.
    if (place.second == 0) state.SkipWithError("no chunk");
    std::vector<std::uint8_t> buffer(place.second);
    for (auto _ : state) {
        // Opening, seeking and closing are timed along with the read, so the figure is for a load
        // that starts without an open file.
        std::FILE* in = std::fopen(pages.file.c_str(), "rb");
        std::fseek(in, place.first, SEEK_SET);
        std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
        std::fclose(in);
        if (n != buffer.size()) state.SkipWithError("short read");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetLabel(std::string(NameOf(category)) + (form ? " hardware" : " software") + ", chunk of " +
                   std::to_string(place.second) + " bytes");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(place.second));
}
BENCHMARK(BM_PlainReadOfTheChunk)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
