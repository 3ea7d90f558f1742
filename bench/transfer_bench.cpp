// Import everything from the demo installation and save, and export a full
// car set into it, each beside a plain copy of the installation's files.
// The peak memory of one run of each is measured in a child process and
// reported as counters (kilobytes) beside that of a child doing nothing.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "carset/carset_file.h"
#include "demo/demo_game.h"
#include "game/game_folder.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "transfer/selection.h"
#include "transfer/transfer.h"

namespace {

namespace fs = std::filesystem;

struct Installation {
    std::string root, game, copy, temp, carSet;

    Installation() {
        root = (fs::temp_directory_path() / ("velkora-transfer-bench-" + std::to_string(::getpid()))).string();
        game = root + "/game";
        copy = root + "/copy";
        temp = root + "/temp";
        carSet = root + "/ALL.RV3";
        fs::create_directories(temp);
        vk::MakeDemoGame(game);
        vk::SetTempFolder(temp);
        vk::CurrentGame() = vk::RecogniseGame(game);
        // A first import expands the menu art file once, as the program
        // would at start-up; the runs measured start from there.
        ImportAndSave(carSet);
    }
    ~Installation() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    static vk::TransferSelection DialogDefault(const vk::CarSet& carSet, vk::TransferMode mode) {
        vk::SelectionDialogState state;
        vk::TransferSelection selection;
        vk::StartSelectionDialog(state, selection, carSet, mode);
        vk::StoreSelection(state, selection);
        return selection;
    }

    bool ImportAndSave(const std::string& out) const {
        auto doc = vk::AllocateCarSet();
        vk::ResetCarSet(*doc);
        vk::TransferSelection s = DialogDefault(*doc, vk::TransferMode::Import);
        return vk::ApplyImport(*doc, vk::CurrentGame(), s).ok() && vk::SaveCarSet(*doc, out).ok();
    }

    bool Export() const {
        auto doc = vk::AllocateCarSet();
        vk::ResetCarSet(*doc);
        if (!vk::OpenCarSet(*doc, carSet).ok()) return false;
        vk::TransferSelection s = DialogDefault(*doc, vk::TransferMode::Export);
        return vk::RunExport(*doc, vk::CurrentGame(), s).ok();
    }

    void PlainCopy() const {
        std::error_code ec;
        fs::remove_all(copy, ec);
        fs::copy(game, copy, fs::copy_options::recursive, ec);
    }

    std::uintmax_t GameBytes() const {
        std::uintmax_t total = 0;
        for (auto& e : fs::recursive_directory_iterator(game))
            if (e.is_regular_file()) total += e.file_size();
        return total;
    }
};

Installation& Demo() {
    static Installation demo;
    return demo;
}

// Peak resident size (kB) of a child process that runs `work` once.
long ChildPeakKb(const std::function<void()>& work) {
    pid_t pid = ::fork();
    if (pid == 0) {
        work();
        ::_exit(0);
    }
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return -1;
    return usage.ru_maxrss;
}

void AddPeakCounters(benchmark::State& state, const std::function<void()>& work) {
    state.counters["peak_kB"] = static_cast<double>(ChildPeakKb(work));
    state.counters["idle_child_kB"] = static_cast<double>(ChildPeakKb([] {}));
}

void BM_ImportEverythingAndSave(benchmark::State& state) {
    Installation& demo = Demo();
    const std::string out = demo.root + "/IMPORT.RV3";
    for (auto _ : state)
        if (!demo.ImportAndSave(out)) state.SkipWithError("import or save failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * demo.GameBytes()));
    AddPeakCounters(state, [&] { demo.ImportAndSave(demo.root + "/CHILD.RV3"); });
}
BENCHMARK(BM_ImportEverythingAndSave)->Unit(benchmark::kMillisecond);

void BM_ExportEverything(benchmark::State& state) {
    Installation& demo = Demo();
    for (auto _ : state)
        if (!demo.Export()) state.SkipWithError("export failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * demo.GameBytes()));
    AddPeakCounters(state, [&] { demo.Export(); });
}
BENCHMARK(BM_ExportEverything)->Unit(benchmark::kMillisecond);

// The yardstick of both: every file of the installation copied once.
void BM_CopyInstallationFiles(benchmark::State& state) {
    Installation& demo = Demo();
    for (auto _ : state) demo.PlainCopy();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * demo.GameBytes()));
    AddPeakCounters(state, [&] { demo.PlainCopy(); });
}
BENCHMARK(BM_CopyInstallationFiles)->Unit(benchmark::kMillisecond);

}  // namespace
