// Save and Open of a full car set (every item stored, from BMP files made
// here), each beside a plain copy or read of the same bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "carset/carset_file.h"
#include "carset/image_sections.h"
#include "carset/item_sources.h"
#include "imaging/image.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "pictures.h"

namespace {

namespace fs = std::filesystem;

// A folder with one BMP per item and a car set whose every item names one.
struct FullSet {
    // Holds the BMPs, the saved car set and the files the benchmarks write. It is also the
    // library's temp folder, and the process id in its name keeps two runs apart.
    std::string folder;
    std::unique_ptr<vk::CarSet> carSet;
    std::unique_ptr<vk::CarSet> pristine;  // the BitmapFile states before any save
    std::string saved;                     // a file saved from it

    // The order matters: the folder must exist before the BMPs are written, and pristine must be
    // copied from carSet before SaveCarSet runs, so that it keeps the state that BM_SaveFullCarSet
    // restores.
    FullSet() {
        folder = (fs::temp_directory_path() / ("velkora-bench-" + std::to_string(::getpid()))).string();
        fs::create_directories(folder);
        vk::SetTempFolder(folder);
        carSet = vk::AllocateCarSet();
        vk::ResetCarSet(*carSet);
        // Numbers both the picture and its file, and goes up by one per item: the first item gets
        // picture 0 in item0.bmp, the next picture 1 in item1.bmp. Neighbouring items therefore
        // differ in their pixels.
        int seed = 0;
        auto add = [&](vk::ItemCategory category, int index, int form) {
            vk::ItemImageForm f = vk::ItemForm(category, form);
            std::vector<std::uint8_t> image = vk::bench::MakeImage(f.width, f.height, f.depth, seed);
            std::string path = folder + "/item" + std::to_string(seed++) + ".bmp";
            vk::SaveBitmapFile(path, image.data(), f.width, f.height);
            *vk::ItemSource(*carSet, category, index, form) = vk::ImageSource::BitmapFile;
            vk::CopyField(vk::ItemPath(*carSet, category, index, form), vk::kPathCapacity, path.c_str());
        };
        // Six items per team, three for each form, so team t uses seeds 6t to 6t + 5; team 2 has
        // 12 to 17.
        for (int t = 0; t < vk::kTeamCount; ++t)
            for (int form = 0; form < 2; ++form) {
                add(vk::ItemCategory::Livery, t, form);
                add(vk::ItemCategory::Cockpit, t, form);
                add(vk::ItemCategory::PitCrew, t, form);
            }
        for (int t = 0; t < vk::kTeamCount; ++t) add(vk::ItemCategory::Artwork, t, 0);
        for (int form = 0; form < 2; ++form) add(vk::ItemCategory::PitBox, 0, form);
        // InternalWheel is filled in form 1, while Wheel and Tread use form 0.
        for (int y = 0; y < vk::kTyreCount; ++y) {
            add(vk::ItemCategory::Wheel, y, 0);
            add(vk::ItemCategory::InternalWheel, y, 1);
            add(vk::ItemCategory::Tread, y, 0);
        }
        // Helmets have no BMP path. Their whole images, header included, go straight into
        // helmetStore at fixed offsets, so each must fit the room there: 256 × 330 is 84,480
        // pixels, one byte each in sw and three in hw.
        std::vector<std::uint8_t> sw = vk::bench::MakeImage(256, 330, vk::kDepth8, 1);
        std::vector<std::uint8_t> hw = vk::bench::MakeImage(256, 330, vk::kDepth24, 2);
        std::memcpy(carSet->helmetStore.get() + vk::kHelmetSoftwareOffset, sw.data(), sw.size());
        std::memcpy(carSet->helmetStore.get() + vk::kHelmetHardwareOffset, hw.data(), hw.size());
        carSet->helmetPresent[0] = carSet->helmetPresent[1] = 1;
        pristine = vk::AllocateCarSet();
        CopyDocument(*pristine, *carSet);
        saved = folder + "/FULL.RV3";
        vk::SaveCarSet(*carSet, saved);
    }
    ~FullSet() {
        // With the error code, a failed removal is ignored instead of throwing out of a
        // destructor.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // Copies the contents between two allocated documents. The helmet store is copied through its
    // pointer, so each document keeps its own buffer. A field not listed here keeps its old value
    // in `to`, so a new field that a save changes must be added.
    static void CopyDocument(vk::CarSet& to, const vk::CarSet& from) {
        std::memcpy(to.teams, from.teams, sizeof to.teams);
        std::memcpy(to.tyres, from.tyres, sizeof to.tyres);
        std::memcpy(to.pitBoxes, from.pitBoxes, sizeof to.pitBoxes);
        to.misc = from.misc;
        to.info = from.info;
        to.helmetPresent[0] = from.helmetPresent[0];
        to.helmetPresent[1] = from.helmetPresent[1];
        std::memcpy(to.helmetStore.get(), from.helmetStore.get(), vk::kHelmetStoreSize);
        to.fileVersion = from.fileVersion;
        std::memcpy(to.fileName, from.fileName, sizeof to.fileName);
    }
};

// Built on the first call and shared by the benchmarks here. Each calls it before its timed loop,
// so the costly setup stays out of the figures.
FullSet& Set() {
    static FullSet set;
    return set;
}

// fwrite gets the count that fread returned, so the last block is not padded: 150,000 bytes go as
// 65,536, 65,536 and 18,928.
void CopyBytes(const std::string& from, const std::string& to) {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    std::FILE* out = std::fopen(to.c_str(), "wb");
    std::vector<char> buffer(1 << 16);
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) std::fwrite(buffer.data(), 1, n, out);
    std::fclose(in);
    std::fclose(out);
}

void BM_SaveFullCarSet(benchmark::State& state) {
    FullSet& set = Set();
    const std::string target = set.folder + "/SAVE.RV3";
    for (auto _ : state) {
        state.PauseTiming();
        // Points the items back at their BMPs, so each iteration saves from the same sources
        // whatever the previous save did to the document. Untimed, like the deletion, which makes
        // every save create its file anew.
        FullSet::CopyDocument(*set.carSet, *set.pristine);
        vk::DeleteFile(target);
        state.ResumeTiming();
        if (!vk::SaveCarSet(*set.carSet, target).ok()) state.SkipWithError("save failed");
    }
    // The rate counts bytes of the finished file, not of the source BMPs, which makes it
    // comparable with BM_CopyFullCarSetBytes.
    state.SetBytesProcessed(state.iterations() * vk::FileSize(target));
}
BENCHMARK(BM_SaveFullCarSet)->Unit(benchmark::kMillisecond);

// Every item in state CarSetFile, as after Open: Save as to a new file.
void BM_SaveFullCarSetFromCarSetFile(benchmark::State& state) {
    FullSet& set = Set();
    auto doc = vk::AllocateCarSet();
    vk::ResetCarSet(*doc);
    const std::string target = set.folder + "/RESAVE.RV3";
    for (auto _ : state) {
        state.PauseTiming();
        // Opened again for each iteration, so that the items come from set.saved and not from
        // whatever the last save left in doc.
        if (!vk::OpenCarSet(*doc, set.saved).ok()) state.SkipWithError("open failed");
        vk::DeleteFile(target);
        state.ResumeTiming();
        if (!vk::SaveCarSet(*doc, target).ok()) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * vk::FileSize(target));
}
BENCHMARK(BM_SaveFullCarSetFromCarSetFile)->Unit(benchmark::kMillisecond);

void BM_CopyFullCarSetBytes(benchmark::State& state) {
    FullSet& set = Set();
    const std::string target = set.folder + "/COPY.RV3";
    // Opening the target with "wb" truncates it, so each iteration rewrites the whole file.
    for (auto _ : state) CopyBytes(set.saved, target);
    state.SetBytesProcessed(state.iterations() * vk::FileSize(set.saved));
}
BENCHMARK(BM_CopyFullCarSetBytes)->Unit(benchmark::kMillisecond);

void BM_OpenFullCarSet(benchmark::State& state) {
    FullSet& set = Set();
    auto doc = vk::AllocateCarSet();
    // Allocation and reset happen once, outside the timing; the loop then opens into the same
    // document again and again.
    vk::ResetCarSet(*doc);
    for (auto _ : state)
        if (!vk::OpenCarSet(*doc, set.saved).ok()) state.SkipWithError("open failed");
    state.SetBytesProcessed(state.iterations() * vk::FileSize(set.saved));
}
BENCHMARK(BM_OpenFullCarSet)->Unit(benchmark::kMillisecond);

// Open, then every stored item read and decoded, as the pages and the
// export would over a session.
void BM_OpenAndReadEveryItem(benchmark::State& state) {
    FullSet& set = Set();
    auto doc = vk::AllocateCarSet();
    vk::ResetCarSet(*doc);
    // One buffer serves every read below, so no section's image may be larger than the Artwork
    // one.
    std::vector<std::uint8_t> image(vk::SectionImageSize(vk::ImageSection::Artwork, 0));
    for (auto _ : state) {
        if (!vk::OpenCarSet(*doc, set.saved).ok()) state.SkipWithError("open failed");
        // The cast relies on the section values running from 0 to kImageSectionCount - 1 without
        // gaps.
        for (int s = 0; s < vk::kImageSectionCount; ++s) {
            const auto section = static_cast<vk::ImageSection>(s);
            if (section == vk::ImageSection::Helmets) continue;  // read by Open already
            const vk::ImageSectionLayout& l = vk::SectionLayout(section);
            for (int form = 0; form < l.forms; ++form)
                for (int index = 0; index < l.items; ++index)
                    vk::ReadImageChunk(set.saved, 110, section, index, form, image.data(),
                                       vk::SectionImageSize(section, form));
        }
    }
    // Counts the bytes of the file, not the decoded pixels, so the rate compares directly with
    // BM_ReadFullCarSetBytes.
    state.SetBytesProcessed(state.iterations() * vk::FileSize(set.saved));
}
BENCHMARK(BM_OpenAndReadEveryItem)->Unit(benchmark::kMillisecond);

void BM_ReadFullCarSetBytes(benchmark::State& state) {
    FullSet& set = Set();
    std::vector<char> buffer(1 << 16);
    for (auto _ : state) {
        std::FILE* in = std::fopen(set.saved.c_str(), "rb");
        std::size_t total = 0, n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) total += n;
        std::fclose(in);
        // Uses the total, so the compiler cannot drop the summing as dead code.
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * vk::FileSize(set.saved));
}
BENCHMARK(BM_ReadFullCarSetBytes)->Unit(benchmark::kMillisecond);

}  // namespace
