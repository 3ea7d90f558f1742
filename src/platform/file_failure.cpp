// The reasons of failed file operations; see file_failure.h.
#include "platform/file_failure.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/files_internal.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// The buffer holds the format's length plus all three texts and a terminator, which is enough
// while each text is used at most once; beyond that snprintf cuts the result off. The format may
// take only "%s" conversions, filled in the order a, b, c, because all the arguments are char
// pointers.
std::string Filled(int formatId, const std::string& a, const std::string& b, const std::string& c) {
    const char* format = StringText(formatId);
    std::vector<char> text(std::strlen(format) + a.size() + b.size() + c.size() + 1);
    std::snprintf(text.data(), text.size(), format, a.c_str(), b.c_str(), c.c_str());
    return text.data();
}

}  // namespace

// Zero and any unlisted value give Other, for which FileFailureReasonText falls back on the
// system's text.
FileFailureReason ReasonOfErrno(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return FileFailureReason::AccessDenied;
    case EBUSY:
#ifdef ETXTBSY
    // Not every platform defines this code or EDQUOT, hence the guards.
    case ETXTBSY:
#endif
        return FileFailureReason::InUse;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return FileFailureReason::DiskFull;
    case EROFS:
        return FileFailureReason::ReadOnlyMedium;
    default:
        return FileFailureReason::Other;
    }
}

// The codes are written as numbers because windows.h is included only on Windows, while this
// function is built everywhere.
FileFailureReason ReasonOfWindowsCode(unsigned long code) {
    switch (code) {
    case 5:     // ERROR_ACCESS_DENIED
        return FileFailureReason::AccessDenied;
    case 32:    // ERROR_SHARING_VIOLATION
    case 33:    // ERROR_LOCK_VIOLATION
    case 1224:  // ERROR_USER_MAPPED_FILE
        return FileFailureReason::InUse;
    case 39:    // ERROR_HANDLE_DISK_FULL
    case 112:   // ERROR_DISK_FULL
    case 1295:  // ERROR_DISK_QUOTA_EXCEEDED
        return FileFailureReason::DiskFull;
    case 19:    // ERROR_WRITE_PROTECT
        return FileFailureReason::ReadOnlyMedium;
    default:
        return FileFailureReason::Other;
    }
}

FileFailure FailureOf(const std::string& path) {
    // Read first, since the calls below may overwrite errno.
    const int error = errno;
    FileFailure f;
#ifdef _WIN32
    // The C library folds a sharing violation into EACCES; the system's own
    // code still tells them apart.
    const DWORD code = GetLastError();
    // Copied only after both error codes are read, as the string's allocation could change them.
    f.path = path;
    if (code != 0) {
        f.reason = ReasonOfWindowsCode(code);
        // A code missing from the table gets a second chance through errno: with ENOSPC there, the
        // reason becomes DiskFull, while the text below still describes the system code.
        if (f.reason == FileFailureReason::Other) f.reason = ReasonOfErrno(error);
        f.systemText = SystemCodeText(static_cast<int>(code));
        return f;
    }
#else
    // As the system names it (the program's own form may differ in letter
    // case and separators); looked up after the error was read.
    f.path = NativePath(path);
#endif
    // On Windows this point is reached only when the system code is 0.
    f.reason = ReasonOfErrno(error);
    // strerror(0) would describe success, so the text stays empty and the reader gets the
    // ReasonUnknown string.
    f.systemText = error != 0 ? std::strerror(error) : std::string();
    return f;
}

std::string FileFailureReasonText(const FileFailure& failure) {
    switch (failure.reason) {
    case FileFailureReason::AccessDenied:
        return StringText(str::ReasonAccessDenied);
    case FileFailureReason::InUse:
        return StringText(str::ReasonInUse);
    case FileFailureReason::DiskFull:
        return StringText(str::ReasonDiskFull);
    case FileFailureReason::ReadOnlyMedium:
        return StringText(str::ReasonReadOnlyMedium);
    case FileFailureReason::Other:
        break;
    }
    return failure.systemText.empty() ? StringText(str::ReasonUnknown) : failure.systemText;
}

std::string FileFailureMessage(const std::string& programMessage, const FileFailure& failure) {
    // known() looks only at the path, so a reason stored without one is not shown.
    if (!failure.known()) return programMessage;
    return Filled(str::FileFailureBoxFormat, programMessage, failure.path, FileFailureReasonText(failure));
}

std::string FileFailureLine(const std::string& programMessage, const FileFailure& failure) {
    if (!failure.known()) return programMessage;
    std::string reason = FileFailureReasonText(failure);
    // The system's text or a table string may span lines; "a\nb" becomes "a b" in this local copy,
    // and the failure itself keeps its text.
    for (char& c : reason)
        if (c == '\n') c = ' ';
    return Filled(str::FileFailureLineFormat, programMessage, failure.path, reason);
}

}  // namespace vk
