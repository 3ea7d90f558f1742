// The team data exchange files of the teams page: the performance text file
// (written and read, current and older version), the .PER files of another
// tool, and the dispatch that also hands .RV2 files to their reader.
#pragma once

#include <cstdint>
#include <string>

#include "carset/carset.h"
#include "platform/message_id.h"

namespace vk {

class ProfileFile;

constexpr int kPerformanceFileVersion = 213;
constexpr int kOldPerformanceVersionLimit = 200;  // versions below it are the older layout
constexpr int kTextPowerMax = 1579;                // engine powers read from these files stop here

// Previous-game driver values in this game's units.
int OldPerformanceToNew(int value);
int OldAbilityToRange(int value);

// The leading decimal number of a token as the standard conversion reads
// it: blanks, an optional sign, digits; no digits give 0; saturates at the
// int range.
int TokenNumber(const std::string& token);

// Writes the performance text file. No message, or "Couldn't Save File!".
MessageId SaveTeamDataFile(const CarSet& carSet, const std::string& path);
// Loads team data by the file's extension (TXT, PER, RV2). The live team
// records change only when the whole file was read. No message, or
// "Couldn't Load File!".
MessageId LoadTeamDataFile(CarSet& carSet, const std::string& path);

// The readers over a loaded profile, filling `teams` (11 records). The text
// reader fails on a missing version, section, key or token and may then
// have changed some of the records; the caller gives it staging records.
bool ReadPerformanceText(const ProfileFile& profile, TeamRecord* teams);
void ReadPerText(const ProfileFile& profile, TeamRecord* teams);

}  // namespace vk
