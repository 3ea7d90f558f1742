// The team files of the previous game's editor (.RV2): five versions of one
// binary layout with room for 20 teams and 40 car numbers, of which the
// first 11 teams are taken and the driver values converted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "carset/carset.h"

namespace vk {

// Files larger than this are not taken for team files (the real ones are
// well under a megabyte).
constexpr std::int64_t kPreviousGameFileMaxSize = 16 * 1024 * 1024;

// 100, 120, 160, 170 or 180 for a recognised header, 0 otherwise (the
// checksum is not looked at).
int PreviousGameFileVersion(const std::uint8_t* data, std::size_t size);

// Reads a whole file's bytes into `teams` (11 records); false when the
// header is not recognised or the checksum trailer is wrong. Values that
// lie beyond the end of a short file keep what the records held.
bool ReadPreviousGameTeamData(const std::uint8_t* data, std::size_t size, TeamRecord* teams);

// The file reader over `teams`; LoadTeamDataFile gives it the staging
// records and commits them on success.
bool ReadPreviousGameTeamFile(const std::string& path, TeamRecord* teams);

}  // namespace vk
