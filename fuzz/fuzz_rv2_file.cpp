// Fuzz target: the previous game's team file reader. Each input is read as
// it is and once more with a valid checksum trailer appended, so that the
// fuzzer reaches the data block past the trailer check.
#include <cstdint>
#include <vector>

#include "carset/carset.h"
#include "game/game_folder.h"
#include "teamdata/previous_game_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static vk::TeamRecord teams[vk::kTeamCount];
    vk::ReadPreviousGameTeamData(data, size, teams);
    std::vector<std::uint8_t> sealed(data, data + size);
    vk::GameChecksum c = vk::GameFileChecksum(sealed.data(), sealed.size());
    sealed.push_back(static_cast<std::uint8_t>(c.sum));
    sealed.push_back(static_cast<std::uint8_t>(c.sum >> 8));
    sealed.push_back(static_cast<std::uint8_t>(c.rotation));
    sealed.push_back(static_cast<std::uint8_t>(c.rotation >> 8));
    bool recognised = vk::PreviousGameFileVersion(sealed.data(), sealed.size()) != 0;
    if (vk::ReadPreviousGameTeamData(sealed.data(), sealed.size(), teams) != recognised) __builtin_trap();
    for (const vk::TeamRecord& t : teams)
        if (t.teamName[vk::kTeamNameCapacity - 1] || t.driver[1].name[vk::kDriverNameCapacity - 1]) __builtin_trap();
    return 0;
}
