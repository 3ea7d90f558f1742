// A switch for the tests only: makes the program's own file writes fail on
// purpose, so that a test can prove of every writer that each file it
// touches is left whole (old or new) and that the failure is reported.
// Nothing in the program sets it; while it is off, files are opened and
// written as usual.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vk {

// From now on, count every write to a file opened for writing through
// OpenFile, and every move that puts a file in place. The write numbered
// `failAtWrite` (from 1; 0 = none) fails, as does every one after it; once
// `diskFullAfterBytes` bytes (-1 = no limit) have been written, writes fail
// as on a full disk.
void ArmWriteFaults(long failAtWrite, std::int64_t diskFullAfterBytes = -1);
// Stops counting and failing.
void DisarmWriteFaults();
// Writes and moves counted since ArmWriteFaults.
long CountedWrites();
// True once an armed fault has made a write or a move fail.
bool WriteFaultFired();

// Calls `observer` with the path (program form) of every file that a move
// has just put in place, so that a test can collect each whole state a
// file passes through; nullptr stops it.
void WatchReplacements(void (*observer)(const std::string& path));

// The order in which files reach the disk: while recording, every write
// to a file opened for writing, every flush of one to the disk, every move
// that puts a file in place and every flush of a folder is noted, so that
// a test can prove of a writer that it flushes its new file before the
// replace and the folder after it.
enum class FileEventKind { Write, Flush, Replace, FolderFlush };
struct FileEvent {
    FileEventKind kind;
    std::string path;  // the file written or flushed, the file moved, the folder
    std::string to;    // for a replace: the name it now has
};
void RecordFileEvents(bool on);
bool RecordingFileEvents();
const std::vector<FileEvent>& RecordedFileEvents();
void NoteFileEvent(FileEventKind kind, const std::string& path, const std::string& to = {});

// For the file layer: counts one write or move of `bytes` bytes and says
// whether it may go ahead whole. When not, `bytes` becomes what may still
// be written before the failure, and errno is set as the fault says.
bool WriteAllowed(std::size_t& bytes);
bool WriteFaultsArmed();
void ReportReplacement(const std::string& path);

}  // namespace vk
