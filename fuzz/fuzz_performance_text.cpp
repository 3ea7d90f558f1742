// Fuzz target: the performance text reader over any file contents.
#include <cstdint>
#include <cstdio>
#include <string>

#include "carset/carset.h"
#include "fuzz_input.h"
#include "platform/profile.h"
#include "teamdata/team_data_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader takes a profile file; the input goes through one on disk.
    const std::string path = vk::fuzz::WriteInputFile("perf", ".txt", data, size);
    if (path.empty()) return 0;
    vk::ProfileFile profile;
    bool loaded = profile.Load(path);
    std::remove(path.c_str());
    if (!loaded) return 0;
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
