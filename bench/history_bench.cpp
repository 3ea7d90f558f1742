// The history of changes: what recording one keystroke costs (a comparison
// of the watched records with their mirror), beside a plain comparison of
// as many bytes; and the memory a long series of mixed edits leaves in the
// history, beside its bound.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "carset/carset.h"
#include "carset/history.h"
#include "carset/item_sources.h"
#include "imaging/image.h"
#include "pages/livery.h"
#include "pages/page_pattern.h"
#include "pictures.h"
#include "platform/filehelpers.h"
#include "velkora_strings.h"

namespace {

namespace fs = std::filesystem;

// Bytes of the records the history watches: 11 teams, tyres, pit box
// images, helmet flags and sheets, settings, text.
std::size_t WatchedBytes() {
    return sizeof(vk::TeamRecord) * vk::kTeamCount + sizeof(vk::TyreRecord) * vk::kTyreCount +
           sizeof(vk::PitBoxImage) * 2 + 2 * sizeof(std::int16_t) + vk::kHelmetScratchOffset +
           sizeof(vk::MiscSettings) + sizeof(vk::CarSetInfoText);
}

struct Folder {
    std::string path;
    Folder() {
        path = (fs::temp_directory_path() / ("velkora-history-bench-" + std::to_string(::getpid()))).string();
        fs::create_directories(path);
        vk::SetTempFolder(path);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void BM_HistoryKeystroke(benchmark::State& state) {
    std::unique_ptr<vk::CarSet> carSet = vk::AllocateCarSet();
    vk::ResetCarSet(*carSet);
    vk::EnableHistory(*carSet);
    const vk::StepName name = vk::PlainStepName(vk::str::StepTeamName, vk::EditPage::Teams, 1);
    int n = 0;
    for (auto _ : state) {
        carSet->teams[3].teamName[0] = static_cast<char>('A' + n++ % 26);
        vk::MarkChanged(*carSet, name);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(WatchedBytes()));
}
BENCHMARK(BM_HistoryKeystroke);

// The least a keystroke's recording could cost: one comparison of the
// watched bytes with a copy of them.
void BM_PlainCompare(benchmark::State& state) {
    std::vector<std::uint8_t> a(WatchedBytes(), 1), b(WatchedBytes(), 1);
    for (auto _ : state) {
        b[b.size() / 2] ^= 1;
        benchmark::DoNotOptimize(std::memcmp(a.data(), b.data(), a.size()));
        b[b.size() / 2] ^= 1;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(a.size()));
}
BENCHMARK(BM_PlainCompare);

// A long series of mixed edits: a name typed and left, a hardware livery
// loaded on one of the teams, a performance value, a helmet sheet touched,
// over and over. Reports the history's bytes against its bound and the
// largest it reached.
void BM_HistoryLongSeries(benchmark::State& state) {
    Folder folder;
    const int edits = static_cast<int>(state.range(0));
    const vk::ItemImageForm f = vk::ItemForm(vk::ItemCategory::Livery, vk::kHardware);
    std::vector<std::string> bitmaps;
    for (int i = 0; i < 8; ++i) {
        std::vector<std::uint8_t> image = vk::bench::MakeImage(f.width, f.height, f.depth, i);
        bitmaps.push_back(folder.path + "/livery" + std::to_string(i) + ".bmp");
        vk::SaveBitmapFile(bitmaps.back(), image.data(), f.width, f.height);
    }
    std::size_t largest = 0, bytes = 0;
    int steps = 0;
    for (auto _ : state) {
        std::unique_ptr<vk::CarSet> carSet = vk::AllocateCarSet();
        vk::ResetCarSet(*carSet);
        vk::EnableHistory(*carSet);
        std::vector<std::uint8_t> software(vk::ItemImageSize(vk::ItemCategory::Livery, vk::kSoftware));
        std::vector<std::uint8_t> hardware(vk::ItemImageSize(vk::ItemCategory::Livery, vk::kHardware));
        for (int i = 0; i < edits; ++i) {
            vk::CarSet& cs = *carSet;
            switch (i % 4) {
                case 0:
                    for (int k = 1; k <= 8; ++k) {
                        std::string text = "Team" + std::to_string(i).substr(0, static_cast<std::size_t>(k % 5));
                        vk::CopyField(cs.teams[i % vk::kTeamCount].teamName, text.c_str());
                        vk::MarkChanged(cs, vk::PlainStepName(vk::str::StepTeamName, vk::EditPage::Teams, 1));
                    }
                    vk::SealStep(cs);
                    break;
                case 1:
                    vk::LoadItemFile(cs, vk::kLiveryItem, {hardware.data(), hardware.size()}, {}, i % vk::kTeamCount,
                                     vk::kHardware, bitmaps[static_cast<std::size_t>(i) % bitmaps.size()]);
                    break;
                case 2:
                    cs.teams[i % vk::kTeamCount].driver[0].qualPerformance = static_cast<std::int16_t>(15000 + i);
                    vk::MarkChanged(cs, vk::PlainStepName(vk::str::StepPerformanceValue, vk::EditPage::Performance));
                    break;
                default:
                    std::memset(vk::HelmetSheet(cs, vk::kHardware) + 4096, i & 0xff, 20000);
                    cs.helmetPresent[vk::kHardware] = 1;
                    vk::MarkChanged(cs, vk::PlainStepName(vk::str::StepLoadFormat, vk::EditPage::Helmets));
                    break;
            }
            largest = std::max(largest, vk::HistoryBytes(cs));
        }
        bytes = vk::HistoryBytes(*carSet);
        steps = vk::HistorySteps(*carSet);
    }
    const vk::HistoryLimits limits;
    state.counters["edits"] = edits;
    state.counters["steps"] = steps;
    state.counters["history_MB"] = static_cast<double>(bytes) / (1 << 20);
    state.counters["largest_MB"] = static_cast<double>(largest) / (1 << 20);
    state.counters["bound_MB"] = static_cast<double>(limits.bytes) / (1 << 20);
    state.counters["largest_to_bound"] = static_cast<double>(largest) / static_cast<double>(limits.bytes);
    state.counters["mirror_MB"] = static_cast<double>(WatchedBytes()) / (1 << 20);
}
BENCHMARK(BM_HistoryLongSeries)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
