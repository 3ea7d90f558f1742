// Why a file could not be read or written, carried with the result of the
// operation that met it (the path and the reason, taken from the system at
// the failing call), and the words the user is shown for it beside the
// program's own message.
#pragma once

#include <string>

namespace vk {

enum class FileFailureReason {
    Other,           // the system's own words are shown
    AccessDenied,    // no right to write there, or the file is held (a running program)
    InUse,           // another program has the file open
    DiskFull,
    ReadOnlyMedium,  // a CD, a write-protected drive or a read-only mount
};

struct FileFailure {
    std::string path;  // empty while no file has failed
    FileFailureReason reason = FileFailureReason::Other;
    std::string systemText;  // the system's description of the error
    bool known() const { return !path.empty(); }
};

FileFailureReason ReasonOfErrno(int error);
// Windows' error codes (numbers as the system defines them), on every platform.
FileFailureReason ReasonOfWindowsCode(unsigned long code);
// The failure that the calling file operation on `path` has just met, read
// from the system's error state before anything else can change it.
FileFailure FailureOf(const std::string& path);

// The reason in the user's words: what happened and what to do.
std::string FileFailureReasonText(const FileFailure& failure);
// For a message box: the program's message, then the file and its reason.
// Without a known failure, the program's message alone.
std::string FileFailureMessage(const std::string& programMessage, const FileFailure& failure);
// For the command line: the same on one line.
std::string FileFailureLine(const std::string& programMessage, const FileFailure& failure);

}  // namespace vk
