// The car set file (.RV3): Open, Save, the writer and the checksum.
// Results are MessageId: none for success, otherwise the message that the
// caller shows.
#pragma once

#include <cstdint>
#include <string>

#include "carset/carset.h"
#include "platform/bytes.h"
#include "platform/message_id.h"

namespace vk {

constexpr int kCarSetVersionOld = 100;
constexpr int kCarSetVersion = 110;
constexpr int kCarSetSubVersion = 3;

// Opens a car set file into the document. On failure the document is left
// exactly as it was and the result is "Couldn't Open Car Set!", "File is not
// a Velkora Car Set!", "File is corrupt!", the one asking for the latest
// version (NeedsLatestVersion), or CarSetReopenFailed when the checked file
// cannot be opened again.
MessageId OpenCarSet(CarSet& carSet, const std::string& path);

// Saves through the whole-file writer; on success commits the document
// state (version 110, unchanged, stored items become CarSetFile). Failure
// ("Couldn't Save Car Set!", or what could not be read: the game's files,
// the car set's own image data) changes nothing in the document and leaves
// an existing file intact.
MessageId SaveCarSet(CarSet& carSet, const std::string& path);

// Writes a complete car set file, trailer included, through the whole-file
// writer; false on any failure.
bool WriteCarSetFile(CarSet& carSet, const std::string& filePath, const std::string& displayName);

// The upgrade of version-110 files below sub-version 3: the U.S. English,
// Polish and Portuguese level names, filled with the number found in the
// English name (a run of digits ending after its fourth character, read from
// its first four characters) or with the program name.
void UpgradeLevelsText(MiscSettings& misc);

// Computes and writes the 8-byte trailer of a finished file.
bool WriteCarSetChecksum(const std::string& path);
// True when both pairs of the trailer match.
bool VerifyCarSetChecksum(const std::string& path);

}  // namespace vk
