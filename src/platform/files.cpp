// The file layer's part common to both systems: the reason of the last
// failure and the program's own path. The two implementations are
// files_windows.cpp and files_posix.cpp.
#include "platform/files.h"

#include <cerrno>
#include <cstring>

#include "platform/files_internal.h"

namespace vk {

namespace {

// Gives the program one set of file calls, written once for Windows and once for POSIX systems.
// Callers pass paths in Windows-1252 with either slash; on POSIX systems NativePath turns them
// into UTF-8 and finds the real spelling on disk, and listed names are converted back. Failed
// writes, moves and holds leave their reason in g_lastError, which LastSystemErrorText turns into
// words. Armed write faults are shared state as well: WriteAllowed counts writes and moves and
// decides when one fails. The path kept here is the base of ProgramFolder, so SetProgramPath has
// to come first.
std::string g_programPath;

// The reason of the last failed file operation: an errno value, or on
// Windows a system error code when `fromSystem`.
struct SystemError {
    int code = 0;
    bool fromSystem = false;
} g_lastError;

}  // namespace

void NoteErrno() {
    if (errno != 0) g_lastError = SystemError{errno, false};
}

void NoteSystemErrorCode(int code) {
    if (code != 0) g_lastError = SystemError{code, true};
}

void ClearSystemError() { g_lastError = SystemError{}; }

void NoteFailedWrite() {
    // A stream can report failure without setting errno; a general I/O error then stands in, so
    // that there is some reason to show.
    if (errno == 0) errno = EIO;
    NoteErrno();
}

std::string LastSystemErrorText() {
    if (g_lastError.code == 0) return {};
    if (g_lastError.fromSystem) return SystemCodeText(g_lastError.code);
    return std::strerror(g_lastError.code);
}

void SetProgramPath(const std::string& path) { g_programPath = path; }
const std::string& ProgramPath() { return g_programPath; }

std::string ProgramFolder() {
    size_t cut = g_programPath.find_last_of("\\/");
    if (cut == std::string::npos) return std::string(".") + kPathSeparator;
    return g_programPath.substr(0, cut + 1);
}

}  // namespace vk
