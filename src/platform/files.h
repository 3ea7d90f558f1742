// The file system as the rest of Velkora sees it. Paths are the program's
// own form: Windows-1252 text in which a backslash separates components, as
// the string-table templates build them. On Windows they are used as they
// stand; elsewhere (tests, velkora-cli) they are mapped onto the native file
// system here, once: backslashes become separators, the text is converted to
// UTF-8, and a component that differs from what is on disk only in letter
// case is still found, so a game folder copied from Windows works.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/cp1252.h"

namespace vk {

// The separator that the program appends when it builds paths itself.
#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

// The path as the operating system takes it (see the file comment).
std::string NativePath(const std::string& path);

// A path the user gave by name (the command-line tool's arguments): where
// file names have letter case, its components are taken exactly as given,
// never matched to an existing name that differs in case, as the program's
// own spelling of a game's files is. (Windows ignores case anyway.)
void KeepNamesExact(const std::string& path);

#ifdef _WIN32
// A name as Windows gives it in UTF-16 (file choosers, a dropped file, the
// command line), in the program's form (the system's ANSI code page): false
// when a character of it has no exact equivalent there, where the ANSI
// calls would put a look-alike or '?' in its place and name another file.
bool PathFromWide(const wchar_t* wide, std::string& out);
#endif

// The one name of a file or folder however it was spelt (relative, through
// links, ".." or, on Windows, another letter case): for telling whether two
// paths name the same thing.
std::string IdentityPath(const std::string& path);

// fopen through NativePath; nullptr on failure.
std::FILE* OpenFile(const std::string& path, const char* mode);

// The file that a write of `path` in one replace puts its new version in
// place of: a symbolic link is followed to the file it names, so the link
// stays a link (empty when that name cannot be held in the program's form). `inPlace` is set when that is not a plain file (a device,
// a pipe, a link to nothing), which cannot be replaced and is written to
// directly.
std::string ReplacementTarget(const std::string& path, bool& inPlace);

bool FileExists(const std::string& path);    // an existing regular file
bool FolderExists(const std::string& path);  // an existing folder
bool MakeFolder(const std::string& path);    // true when it exists afterwards
// True only when this call created the folder: one that exists already was
// not made here and may belong to someone else.
bool CreateNewFolder(const std::string& path);
bool RemoveFolder(const std::string& path);  // the folder must be empty of files
bool DeleteFile(const std::string& path);
// Renames like the system's move: fails when `to` already exists.
bool RenameFile(const std::string& from, const std::string& to);
// Puts `from` in the place of `to` in one step, replacing `to` when it
// exists: at no moment is `to` missing or partly written.
bool MoveFileOver(const std::string& from, const std::string& to);
// Copies `from` over `to`, replacing it; the copy is made beside `to` and
// put in place whole, so a failure leaves `to` as it was (whole_file.h).
bool CopyFileOver(const std::string& from, const std::string& to);
// Writes the file's buffered bytes through to the disk.
bool FlushToDisk(std::FILE* file);
// Writes a folder's entries (a file just renamed into it) through to the
// disk, where the system offers that; true where it has nothing to do.
bool FlushFolder(const std::string& folder);
// Gives `to` the permission bits of `from` and, where this process may
// set it, its owner and group: a new version that replaces a file keeps
// who may read, write and run it. True when there was nothing to carry.
bool CarryAccessOver(const std::string& from, const std::string& to);
bool ClearReadOnly(const std::string& path);
bool SetReadOnly(const std::string& path);
bool IsReadOnly(const std::string& path);
// Seconds since the file or folder was last changed; -1 when not found.
long AgeInSeconds(const std::string& path);
// Size in bytes, or -1 when the file cannot be found.
std::int64_t FileSize(const std::string& path);
// Names (not paths) of the regular files in a folder, in the program's form;
// a name that the program's form cannot hold is left out, so that no other
// name stands in for it.
std::vector<std::string> ListFiles(const std::string& folder);
// Names of the folders in a folder ("." and ".." left out).
std::vector<std::string> ListFolders(const std::string& folder);

// The system's own words for why the last file operation of this thread
// failed ("No space left on device", "Permission denied"); empty when it
// gave none.
std::string LastSystemErrorText();
void ClearSystemError();
// Keeps errno as the reason of a write found failed (EIO when it is 0).
void NoteFailedWrite();

// Lets the thread wait for about that long.
void PauseMilliseconds(int milliseconds);

// This process's id, and whether a process with the given id runs.
unsigned ProcessId();
bool ProcessRuns(unsigned id);

// A lock file that marks a folder as in use while this process runs: made
// and held in one step, released by the system when the process ends, even
// when it is killed.
class FileHold {
public:
    FileHold() = default;
    ~FileHold() { Release(); }
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;
    bool Take(const std::string& path);  // creates the file and holds it
    void Release();                      // closes it (the file stays)
    bool held() const;

private:
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};
// True when some running process holds the lock file at `path`.
bool FileIsHeld(const std::string& path);

// An exclusive lock of the system's own on a lock file (made when missing),
// which other processes see, and which the system releases when the process
// ends, even when it is killed. The file is removed again on Release; one
// that a killed process left behind is taken over by the next one.
class FileLock {
public:
    enum class Result { Taken, Busy, Unavailable };
    FileLock() = default;
    ~FileLock() { Release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    // One try, without waiting: Busy when another process holds the lock,
    // Unavailable when the lock file cannot be made (a folder that is
    // missing or that this user may not write to).
    Result TryTake(const std::string& path);
    void Release();
    bool held() const;

private:
    std::string path_;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

// Creates a new empty file "<folder>\<prefix><4 hex digits>.TMP" with a
// name not yet taken, as the system's temporary-name service does; returns
// the name's number (nonzero) and the path, or 0 on failure.
unsigned MakeTempFile(const std::string& folder, const std::string& prefix, std::string& out);

// The running program's own file, set once at start-up.
void SetProgramPath(const std::string& path);
const std::string& ProgramPath();
// Folder of the program file with its trailing separator.
std::string ProgramFolder();

}  // namespace vk
