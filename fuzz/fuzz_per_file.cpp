// Fuzz target: the .PER reader over any file contents.
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "carset/carset.h"
#include "platform/profile.h"
#include "teamdata/team_data_files.h"

namespace {

std::string InputFile() {
    static const std::string path = "/tmp/velkora-fuzz-per-" + std::to_string(::getpid()) + ".per";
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
    vk::ReadPerText(profile, teams);
    for (const vk::TeamRecord& t : teams) {
        if (t.engineName[vk::kEngineNameCapacity - 1] || t.driver[0].name[vk::kDriverNameCapacity - 1]) __builtin_trap();
        if (t.racePower < 0 || t.racePower > vk::kTextPowerMax || t.driver[0].qualPerformance < 0) __builtin_trap();
    }
    return 0;
}
