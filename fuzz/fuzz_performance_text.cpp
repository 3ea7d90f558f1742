// Fuzz target: the performance text reader over any file contents.
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "carset/carset.h"
#include "platform/profile.h"
#include "teamdata/team_data_files.h"

namespace {

// The reader takes a profile file; the input goes through one on disk.
std::string InputFile() {
    static const std::string path = "/tmp/velkora-fuzz-perf-" + std::to_string(::getpid()) + ".txt";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(InputFile().c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    vk::ProfileFile profile;
    if (!profile.Load(InputFile())) return 0;
    static vk::TeamRecord teams[vk::kTeamCount];
    vk::ReadPerformanceText(profile, teams);
    for (const vk::TeamRecord& t : teams) {
        // Every name keeps its terminator and the clamps hold.
        if (t.teamName[vk::kTeamNameCapacity - 1] || t.driver[1].name[vk::kDriverNameCapacity - 1]) __builtin_trap();
        if (t.qualPower < 0 || t.qualPower > vk::kTextPowerMax || t.carNumber[0] < 0 || t.carNumber[0] > 99)
            __builtin_trap();
    }
    return 0;
}
