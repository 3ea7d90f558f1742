// Program-wide progress sink and the shared driving pattern.
#include "platform/progress.h"

#include <cctype>
#include <cstdio>

#include "platform/filehelpers.h"
#include "velkora_strings.h"

namespace vk {

namespace {
// Not owned: whoever installs a sink must keep it alive until it is removed and no ProgressRun
// still uses it.
ProgressSink* g_sink = nullptr;

}  // namespace

void InstallProgressSink(ProgressSink* sink) { g_sink = sink; }
ProgressSink* InstalledProgressSink() { return g_sink; }

std::string ProgressItemText(int current, int total) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, DialogText(dlg::ProgressItemFormat), current, total);
    return buffer;
}

// `format` must take exactly one string argument. A filled text longer than 511 characters is cut
// to fit the buffer.
std::string ProgressActionText(const std::string& format, const std::string& name) {
    if (format.empty()) return name;
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format.c_str(), name.c_str());
    return buffer;
}

std::string ProgressFileName(const std::string& path) {
    std::string name;
    if (!SplitFileName(path, name, path.size() + 1, true)) name = path;  // no name: the path itself
    // The cast to unsigned char matters for accented Windows-1252 letters: as a negative char they
    // would be outside what toupper accepts.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

void ProgressShowFile(bool progress, const std::string& path) {
    if (progress && g_sink) g_sink->SetFile(ProgressFileName(path));
}

// Works on the installed sink directly and never opens or closes it; that is left to the caller's
// ProgressRun.
void ProgressShowItem(bool progress, int current, int total) {
    if (!progress || !g_sink) return;
    g_sink->SetItem(current, total);
    g_sink->Step(1);
}

ProgressRun::ProgressRun(int total, const std::string& path) {
    if (total <= 0 || !g_sink) return;
    if (!g_sink->Open(total)) return;
    // Kept only once Open has succeeded, so the destructor closes just what this run opened. The
    // run stays with this sink even if another is installed meanwhile.
    sink_ = g_sink;
    sink_->SetFile(ProgressFileName(path));
}

ProgressRun::~ProgressRun() {
    if (sink_) sink_->Close();
}

void ProgressRun::FileText(const std::string& text) {
    if (sink_) sink_->SetFile(text);
}

void ProgressRun::Action(const std::string& format, const std::string& name) {
    if (sink_) sink_->SetAction(ProgressActionText(format, name));
}

void ProgressRun::Item(int current, int total) {
    if (!sink_) return;
    sink_->SetItem(current, total);
    sink_->Step(1);
}

}  // namespace vk
