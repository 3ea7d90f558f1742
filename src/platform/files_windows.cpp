// The Windows implementation of the file layer (files.h): paths are the
// program's own form and go to the system's ANSI calls as they stand.
#ifdef _WIN32

#include <windows.h>
#include <io.h>
#undef DeleteFile  // the system's macro would rename vk::DeleteFile

#include <cerrno>
#include <cstring>

#include "platform/files.h"
#include "platform/files_internal.h"
#include "platform/write_faults.h"

namespace vk {

namespace {

void NoteSystemCode() { NoteSystemErrorCode(static_cast<int>(GetLastError())); }

}  // namespace

std::string SystemCodeText(int code) {
    char buffer[256] = {};
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             static_cast<DWORD>(code), 0, buffer, sizeof buffer, nullptr);
    std::string text(buffer, n);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    return text;
}

std::string NativePath(const std::string& path) { return path; }

std::FILE* OpenFile(const std::string& path, const char* mode) {
    errno = 0;
    const bool forWriting = std::strpbrk(mode, "wa+") != nullptr;
    std::FILE* f = std::fopen(path.c_str(), mode);
    if (!f) {
        if (forWriting) NoteErrno();
        return nullptr;
    }
    // A file opened only to be read must be a file on a disk: a pipe or a
    // device ("CON", "COM1") would block the reader or never end.
    if (!forWriting && GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)))) != FILE_TYPE_DISK) {
        std::fclose(f);
        errno = EINVAL;
        return nullptr;
    }
    return f;
}

void KeepNamesExact(const std::string&) {}

bool PathFromWide(const wchar_t* wide, std::string& out) {
    BOOL lossy = FALSE;
    int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, nullptr, 0, nullptr, &lossy);
    if (n <= 0 || lossy) return false;
    std::string text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, &text[0], n, nullptr, &lossy);
    if (lossy) return false;
    text.resize(static_cast<std::size_t>(n - 1));
    // And back: a code page of several bytes per character must give the
    // very same name again.
    int m = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.c_str(), -1, nullptr, 0);
    if (m <= 0) return false;
    std::wstring again(static_cast<std::size_t>(m), L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.c_str(), -1, &again[0], m);
    if (again.compare(0, again.size() - 1, wide) != 0) return false;
    out = text;
    return true;
}

std::string IdentityPath(const std::string& path) {
    char buffer[MAX_PATH * 2];
    DWORD n = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
    std::string out = n > 0 && n < sizeof buffer ? std::string(buffer, n) : path;
    CharUpperBuffA(&out[0], static_cast<DWORD>(out.size()));
    return out;
}

std::string ReplacementTarget(const std::string& path, bool& inPlace) {
    // Links are rare on the program's own system and the replace keeps
    // working through them; only names that are no file are written to.
    DWORD a = GetFileAttributesA(path.c_str());
    inPlace = a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DEVICE);
    return path;
}

bool FileExists(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool MakeFolder(const std::string& path) { return CreateDirectoryA(path.c_str(), nullptr) || FolderExists(path); }
bool CreateNewFolder(const std::string& path) { return CreateDirectoryA(path.c_str(), nullptr) != 0; }
bool RemoveFolder(const std::string& path) { return RemoveDirectoryA(path.c_str()) != 0; }
bool DeleteFile(const std::string& path) { return ::DeleteFileA(path.c_str()) != 0; }
bool RenameFile(const std::string& from, const std::string& to) { return MoveFileA(from.c_str(), to.c_str()) != 0; }

bool MoveFileOver(const std::string& from, const std::string& to) {
    std::size_t none = 0;
    if (!WriteAllowed(none)) { NoteErrno(); return false; }
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        NoteFileEvent(FileEventKind::Replace, from, to);
        ReportReplacement(to);
        return true;
    }
    NoteSystemCode();
    return false;
}

// The replace is made with MOVEFILE_WRITE_THROUGH, which returns only once
// the folder's entry is on the disk; a folder cannot be flushed by itself.
bool FlushFolder(const std::string& folder) {
    NoteFileEvent(FileEventKind::FolderFlush, folder);
    return true;
}

// The new file takes the access rights of its folder, as a file the user
// makes there would; the read-only attribute is the one bit the program
// itself sets, and the writers clear it before a replace.
bool CarryAccessOver(const std::string&, const std::string&) { return true; }

bool FlushToDisk(std::FILE* file) {
    if (std::fflush(file) != 0) { NoteErrno(); return false; }
    if (_commit(_fileno(file)) != 0) { NoteErrno(); return false; }
    return true;
}

void PauseMilliseconds(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

unsigned ProcessId() { return GetCurrentProcessId(); }

bool ProcessRuns(unsigned id) {
    HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, id);
    if (!h) return GetLastError() == ERROR_ACCESS_DENIED;
    bool running = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
    CloseHandle(h);
    return running;
}

// Held means open without sharing: nobody else can open or delete it, and
// the system closes it when the process ends.
bool FileHold::Take(const std::string& path) {
    Release();
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) { NoteSystemCode(); return false; }
    handle_ = h;
    return true;
}

void FileHold::Release() {
    if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
    handle_ = nullptr;
}

bool FileHold::held() const { return handle_ != nullptr; }

bool FileIsHeld(const std::string& path) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(h);
    return false;
}

// Opened by every taker with all sharing and deleted when its last handle
// closes: the file exists exactly while some process uses it.
FileLock::Result FileLock::TryTake(const std::string& path) {
    Release();
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // A file whose removal is pending refuses to open: its holder is
        // just letting go.
        return GetLastError() == ERROR_ACCESS_DENIED && FileExists(path) ? Result::Busy : Result::Unavailable;
    }
    OVERLAPPED at{};
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const bool busy = GetLastError() == ERROR_LOCK_VIOLATION || GetLastError() == ERROR_IO_PENDING;
        CloseHandle(h);
        return busy ? Result::Busy : Result::Unavailable;
    }
    handle_ = h;
    path_ = path;
    return Result::Taken;
}

void FileLock::Release() {
    if (!handle_) return;
    OVERLAPPED at{};
    UnlockFileEx(static_cast<HANDLE>(handle_), 0, 1, 0, &at);
    CloseHandle(static_cast<HANDLE>(handle_));
    handle_ = nullptr;
    path_.clear();
}

bool FileLock::held() const { return handle_ != nullptr; }

bool ClearReadOnly(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    if (a == INVALID_FILE_ATTRIBUTES) return false;
    return SetFileAttributesA(path.c_str(), a & ~FILE_ATTRIBUTE_READONLY) != 0;
}

bool SetReadOnly(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    if (a == INVALID_FILE_ATTRIBUTES) return false;
    return SetFileAttributesA(path.c_str(), a | FILE_ATTRIBUTE_READONLY) != 0;
}

bool IsReadOnly(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY);
}

long AgeInSeconds(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA d;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &d)) return -1;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER a, b;
    a.LowPart = d.ftLastWriteTime.dwLowDateTime;
    a.HighPart = d.ftLastWriteTime.dwHighDateTime;
    b.LowPart = now.dwLowDateTime;
    b.HighPart = now.dwHighDateTime;
    return b.QuadPart > a.QuadPart ? static_cast<long>((b.QuadPart - a.QuadPart) / 10000000ull) : 0;
}

std::int64_t FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA d;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &d)) return -1;
    if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return -1;
    return (static_cast<std::int64_t>(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
}

std::vector<std::string> ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*.*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return names;
}

std::vector<std::string> ListFolders(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*.*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        std::string name = fd.cFileName;
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return names;
}

unsigned MakeTempFile(const std::string& folder, const std::string& prefix, std::string& out) {
    char buffer[MAX_PATH];
    UINT r = GetTempFileNameA(folder.c_str(), prefix.c_str(), 0, buffer);
    if (r == 0) return 0;
    out = buffer;
    return r;
}

}  // namespace vk

#endif  // _WIN32
