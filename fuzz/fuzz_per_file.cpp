// Fuzz target: the .PER reader over any file contents.
#include <cstdint>
#include <cstdio>
#include <string>

#include "carset/carset.h"
#include "fuzz_input.h"
#include "platform/profile.h"
#include "teamdata/team_data_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader takes a profile file; the input goes through one on disk.
    const std::string path = vk::fuzz::WriteInputFile("per", ".per", data, size);
    if (path.empty()) return 0;
    vk::ProfileFile profile;
    bool loaded = profile.Load(path);
    std::remove(path.c_str());
    if (!loaded) return 0;
    static vk::TeamRecord teams[vk::kTeamCount];
    vk::ReadPerText(profile, teams);
    for (const vk::TeamRecord& t : teams) {
        if (t.engineName[vk::kEngineNameCapacity - 1] || t.driver[0].name[vk::kDriverNameCapacity - 1]) __builtin_trap();
        if (t.racePower < 0 || t.racePower > vk::kTextPowerMax || t.driver[0].qualPerformance < 0) __builtin_trap();
    }
    return 0;
}
