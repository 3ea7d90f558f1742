// Program-wide progress sink and the shared driving pattern.
#include "platform/progress.h"

#include <cctype>
#include <cstdio>

#include "velkora_strings.h"

namespace vk {

namespace {
ProgressSink* g_sink = nullptr;

std::string UpperFileName(const std::string& path) {
    size_t cut = path.find_last_of("\\/:");
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}
}  // namespace

void InstallProgressSink(ProgressSink* sink) { g_sink = sink; }
ProgressSink* InstalledProgressSink() { return g_sink; }

ProgressRun::ProgressRun(int total, const std::string& path) {
    if (total <= 0 || !g_sink) return;
    if (!g_sink->Open(total)) return;
    sink_ = g_sink;
    sink_->SetFile(UpperFileName(path));
}

ProgressRun::~ProgressRun() {
    if (sink_) sink_->Close();
}

void ProgressRun::FileText(const std::string& text) {
    if (sink_) sink_->SetFile(text);
}

void ProgressRun::Action(const std::string& format, const std::string& name) {
    if (!sink_) return;
    if (format.empty()) {
        sink_->SetAction(name);
        return;
    }
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format.c_str(), name.c_str());
    sink_->SetAction(buffer);
}

void ProgressRun::Item(int current, int total) {
    if (!sink_) return;
    sink_->SetItem(current, total);
    sink_->Step(1);
}

}  // namespace vk
