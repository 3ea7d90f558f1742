// The program's small file helpers: file names and kinds, the temporary
// folder and temporary names, writing and copying in pieces, and the
// replace-after-write move that keeps an old file until a new one is whole.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace vk {

// File kinds by extension, compared without regard to case.
constexpr int kFileKindUnknown = -1;
constexpr int kFileKindText = 0;     // "TXT"
constexpr int kFileKindPer = 1;      // "PER"
constexpr int kFileKindRv2 = 2;      // "RV2"
constexpr int kFileKindBitmap = 3;   // "BMP"
constexpr int kFileKindJam = 4;      // "JAM"

// The file name of `path` (with its extension when asked) into `out`;
// false, `out` unchanged, when the path has no name or the name does not
// fit `capacity` characters and the terminator.
bool SplitFileName(const std::string& path, std::string& out, std::size_t capacity, bool withExtension);
int FileKind(const std::string& path);

// Equal when letter case (A-Z) is ignored, as the system compares file
// extensions and profile names.
bool SameIgnoringCase(const std::string& a, const std::string& b);

// The program folder followed by the file name that string `stringId` holds.
std::string ProgramFilePath(int stringId);

// The folder of every temporary file, emptied and removed at exit.
void SetTempFolder(const std::string& path);
const std::string& TempFolder();
// "<program folder><8 hex digits>" with the digits packed from the time of
// day: minutes, hours, hundredths and seconds in bytes 0-3.
std::string TempFolderName(const std::string& programFolder, int hours, int minutes, int seconds,
                           int hundredths);
// Makes this run's temporary folder: `firstChoice` (a TempFolderName) when
// no folder of that name exists, else the same folder with other random
// eight digits, retried; a folder that exists already is never taken. The
// folder is marked as held by this process until ReleaseTempFolder or the
// end of the process. Returns the folder, empty on failure.
std::string CreateTempFolder(const std::string& firstChoice);
// Lets go of the hold, so that the folder's files can be deleted.
void ReleaseTempFolder();
// Empties and removes the temporary folders under `base` (eight lower-case
// hexadecimal digits, with this program's hold file or the hold file it was
// making) that no running process holds: what killed runs left behind. A
// folder without that mark is left alone, whatever its name and age.
void SweepLeftTempFolders(const std::string& base);
// True when `name` has the form of a temporary folder's name.
bool IsTempFolderName(const std::string& name);

// A new empty file in TempFolder named with the program name's first three
// characters; returns nonzero on success.
unsigned TempFileName(std::string& out);

// At most 512 bytes per call; stops at the first failed piece.
std::size_t WriteInPieces(std::FILE* file, const void* data, std::size_t count);
std::size_t CopyInPieces(std::FILE* destination, std::FILE* source, std::size_t count);

// Moves `existing` to `newPath`, replacing newPath in one step; when that
// fails (as between two disks) copies it over newPath, the copy put in place
// whole, then removes `existing`. A failed copy leaves both files as they
// were, and newPath is never seen partly written.
bool ReplaceFile(const std::string& existing, const std::string& newPath);

// Deletes every file (not folder) in `folder`.
void DeleteFolderFiles(const std::string& folder);

// A path template of the string table filled with the folder (and, for the
// templates with a second "%s", a name).
std::string GamePath(int templateId, const std::string& folder);
std::string GamePath(int templateId, const std::string& folder, const std::string& name);

}  // namespace vk
