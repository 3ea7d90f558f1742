// Import everything from the demo installation and save, and export a full
// car set into it, each beside a plain copy of the installation's files;
// the export also beside the least any safe export can do: a durable copy
// of the files it changes (each written once beside itself, flushed and
// renamed into place). The peak memory of one run of each is measured in a
// child process and reported as counters (kilobytes) beside that of a
// child doing nothing.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "carset/carset_file.h"
#include "demo/demo_game.h"
#include "game/game_folder.h"
#include "platform/working_copies.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "transfer/selection.h"
#include "transfer/transfer.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One file written whole beside its target, flushed, and renamed over it.
bool DurableWrite(const std::string& target, const std::string& data) {
    const std::string temp = target + ".bench-tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok && ::rename(temp.c_str(), target.c_str()) == 0;
}

struct Installation {
    std::string root, game, copy, temp, carSet, target, exported;
    std::vector<std::string> changed;  // files an export of everything changes, relative to the game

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
        target = root + "/target";
        exported = root + "/exported";
        // The files an export of everything changes, and their new contents.
        ResetTarget();
        Export();
        fs::copy(target, exported, fs::copy_options::recursive);
        for (auto& e : fs::recursive_directory_iterator(game)) {
            if (!e.is_regular_file()) continue;
            std::string rel = fs::relative(e.path(), game).string();
            if (Contents(e.path().string()) != Contents(exported + "/" + rel)) changed.push_back(rel);
        }
        vk::CurrentGame() = vk::RecogniseGame(game);
    }

    // The game as every measured export finds it, in its own folder.
    void ResetTarget() const {
        std::error_code ec;
        fs::remove_all(target, ec);
        fs::copy(game, target, fs::copy_options::recursive, ec);
        vk::CurrentGame() = vk::RecogniseGame(target);
    }

    // The baseline: each changed file's new contents written durably once.
    bool DurableCopyOfChanges(const std::vector<std::string>& contents) const {
        for (std::size_t i = 0; i < changed.size(); ++i)
            if (!DurableWrite(target + "/" + changed[i], contents[i])) return false;
        return true;
    }
    std::uintmax_t ChangedBytes() const {
        std::uintmax_t total = 0;
        for (const std::string& rel : changed) total += fs::file_size(exported + "/" + rel);
        return total;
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

// Each run exports into a fresh copy of the game (made outside the timing),
// so that every run has the same files to change.
void BM_ExportEverything(benchmark::State& state) {
    Installation& demo = Demo();
    vk::CommitCounts counts;
    for (auto _ : state) {
        state.PauseTiming();
        demo.ResetTarget();
        state.ResumeTiming();
        if (!demo.Export()) state.SkipWithError("export failed");
        counts = vk::GameFileRun::LastCommit();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * demo.ChangedBytes()));
    state.counters["files_replaced"] = counts.replaced;
    state.counters["MB_written"] = static_cast<double>(counts.bytes) / 1e6;
    state.counters["files_changed"] = static_cast<double>(demo.changed.size());
    state.counters["MB_changed"] = static_cast<double>(demo.ChangedBytes()) / 1e6;
    demo.ResetTarget();
    AddPeakCounters(state, [&] { demo.Export(); });
    vk::CurrentGame() = vk::RecogniseGame(demo.game);
}
BENCHMARK(BM_ExportEverything)->Unit(benchmark::kMillisecond);

// The export's floor: the files it changes, each copied once in its new
// contents beside itself, flushed and renamed into place (the contents read
// before the timing, as an export has them in memory).
void BM_DurableCopyOfTheChangedFiles(benchmark::State& state) {
    Installation& demo = Demo();
    std::vector<std::string> contents;
    for (const std::string& rel : demo.changed) contents.push_back(Contents(demo.exported + "/" + rel));
    for (auto _ : state) {
        state.PauseTiming();
        demo.ResetTarget();
        state.ResumeTiming();
        if (!demo.DurableCopyOfChanges(contents)) state.SkipWithError("durable copy failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * demo.ChangedBytes()));
    state.counters["files_replaced"] = static_cast<double>(demo.changed.size());
    vk::CurrentGame() = vk::RecogniseGame(demo.game);
}
BENCHMARK(BM_DurableCopyOfTheChangedFiles)->Unit(benchmark::kMillisecond);

// The yardstick of both: every file of the installation copied once.
void BM_CopyInstallationFiles(benchmark::State& state) {
    Installation& demo = Demo();
    for (auto _ : state) demo.PlainCopy();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * demo.GameBytes()));
    AddPeakCounters(state, [&] { demo.PlainCopy(); });
}
BENCHMARK(BM_CopyInstallationFiles)->Unit(benchmark::kMillisecond);

}  // namespace
