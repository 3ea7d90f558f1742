// Shared pieces of the verbs.
#include "cli_support.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "carset/carset_file.h"
#include "cli.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "velkora_strings.h"

namespace vk::cli {

std::string FullPath(const std::string& arg) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(arg, ec);
    if (ec) p = arg;
    // Every argument converts exactly (main checks them first).
    std::string path = Utf8ToCp1252(p.lexically_normal().string());
    KeepNamesExact(path);
    return path;
}

std::unique_ptr<CarSet> NewCarSet() {
    std::unique_ptr<CarSet> carSet = AllocateCarSet();
    if (carSet) ResetCarSet(*carSet);
    return carSet;
}

bool MayOverwrite(const std::string& path) {
    if (!FileExists(path) || !IsReadOnly(path)) return true;
    if (ForceGiven()) return ClearReadOnly(path);
    char line[600];
    std::snprintf(line, sizeof line, StringText(str::CliReadOnlyTarget), path.c_str());
    FailText(line);
    return false;
}

int SaveCarSetTo(CarSet& carSet, const std::string& out) {
    if (!MayOverwrite(FullPath(out))) return 1;
    ProgressLines progress;
    MessageId result = SaveCarSet(carSet, FullPath(out));
    return result.ok() ? 0 : Fail(result);
}

ProgressLines::ProgressLines() : previous_(InstalledProgressSink()) { InstallProgressSink(this); }
ProgressLines::~ProgressLines() { InstallProgressSink(previous_); }

bool ProgressLines::Open(int) {
    open_ = true;
    lastTenth_ = -1;
    return true;
}

void ProgressLines::SetAction(const std::string& text) {
    lastTenth_ = -1;
    ProgressLine(text);
}

void ProgressLines::SetItem(int current, int total) {
    if (!open_) return;  // counters of work that opened no display of its own
    // With a total of 40, items 0 to 3 give tenth 0 and item 4 gives 1, so a line appears only
    // when the tenth changes. An empty group counts as finished.
    int tenth = total > 0 ? current * 10 / total : 10;
    if (tenth == lastTenth_) return;
    lastTenth_ = tenth;
    ProgressLine("  " + file_ + " " + ProgressItemText(current, total));
}

TempFolderScope::TempFolderScope() : previous_(TempFolder()) {
    // Within a run that has its folder already, that one serves.
    if (!previous_.empty()) return;
    std::error_code ec;
    std::string base = std::filesystem::temp_directory_path(ec).string();
    if (ec) base = ".";
    // A temporary root that the program's names cannot hold is not used
    // under another name: the run then has no folder and says so.
    if (!Utf8ToCp1252Exact(base, base)) return;
    base += kPathSeparator;
    SweepLeftTempFolders(base);
    std::time_t now = std::time(nullptr);
    std::tm* t = std::localtime(&now);
    path_ = CreateTempFolder(TempFolderName(base, t->tm_hour, t->tm_min, t->tm_sec, 0));
    if (!path_.empty()) SetTempFolder(path_);
}

TempFolderScope::~TempFolderScope() {
    // An empty path_ means the folder belongs to an outer scope, which removes it itself.
    if (path_.empty()) return;
    ReleaseTempFolder();
    DeleteFolderFiles(path_);
    RemoveFolder(path_);
    SetTempFolder(previous_);
}

}  // namespace vk::cli
