// File system access for both platforms. This is the only place where the
// two differ; everything above it speaks the program's path form.
#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>

#include "platform/write_faults.h"

#ifdef _WIN32
#include <windows.h>
#include <io.h>
#undef DeleteFile  // the system's macro would rename vk::DeleteFile
#else
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cstdlib>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace vk {

namespace {

std::string g_programPath;

// The tests' write faults (write_faults.h).
struct WriteFaults {
    bool armed = false;
    long failAt = 0;
    std::int64_t diskFullAfter = -1;
    long writes = 0;
    std::int64_t bytes = 0;
    bool fired = false;
} g_faults;

// The reason of the last failed file operation: an errno value, or on
// Windows a system error code when `fromSystem`.
struct SystemError {
    int code = 0;
    bool fromSystem = false;
} g_lastError;

void NoteErrno() {
    if (errno != 0) g_lastError = SystemError{errno, false};
}

#ifdef _WIN32
void NoteSystemCode() {
    DWORD code = GetLastError();
    if (code != 0) g_lastError = SystemError{static_cast<int>(code), true};
}
#endif

// Windows-1252 code points 0x80-0x9F; 0 marks the five unassigned bytes.
const char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string Cp1252ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        unsigned cp = c;
        if (c >= 0x80 && c < 0xA0) cp = kCp1252High[c - 0x80] ? kCp1252High[c - 0x80] : c;
        AppendUtf8(out, cp);
    }
    return out;
}

std::string Utf8ToCp1252(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        unsigned cp;
        size_t n;
        if (c < 0x80) { cp = c; n = 1; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; n = 2; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; n = 3; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; n = 4; }
        else { out += '?'; ++i; continue; }
        if (i + n > text.size()) { out += '?'; break; }
        bool ok = true;
        for (size_t k = 1; k < n; ++k) {
            unsigned char d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (d & 0x3F);
        }
        if (!ok) { out += '?'; ++i; continue; }
        i += n;
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) { out += static_cast<char>(cp); continue; }
        char mapped = '?';
        for (int k = 0; k < 32; ++k)
            if (kCp1252High[k] && kCp1252High[k] == cp) mapped = static_cast<char>(0x80 + k);
        out += mapped;
    }
    return out;
}

void ArmWriteFaults(long failAtWrite, std::int64_t diskFullAfterBytes) {
    g_faults = WriteFaults{};
    g_faults.armed = true;
    g_faults.failAt = failAtWrite;
    g_faults.diskFullAfter = diskFullAfterBytes;
}

void DisarmWriteFaults() { g_faults = WriteFaults{}; }

namespace {
void (*g_replaceObserver)(const std::string&) = nullptr;
}

void WatchReplacements(void (*observer)(const std::string& path)) { g_replaceObserver = observer; }

void ReportReplacement(const std::string& path) {
    if (g_replaceObserver) g_replaceObserver(path);
}
long CountedWrites() { return g_faults.writes; }
bool WriteFaultFired() { return g_faults.fired; }
bool WriteFaultsArmed() { return g_faults.armed; }

bool WriteAllowed(std::size_t& bytes) {
    if (!g_faults.armed) return true;
    ++g_faults.writes;
    if (g_faults.failAt > 0 && g_faults.writes >= g_faults.failAt) {
        g_faults.fired = true;
        bytes = 0;
        errno = EIO;
        return false;
    }
    if (g_faults.diskFullAfter >= 0 && g_faults.bytes + static_cast<std::int64_t>(bytes) > g_faults.diskFullAfter) {
        g_faults.fired = true;
        bytes = static_cast<std::size_t>(g_faults.diskFullAfter - g_faults.bytes);
        g_faults.bytes += static_cast<std::int64_t>(bytes);
        errno = ENOSPC;
        return false;
    }
    g_faults.bytes += static_cast<std::int64_t>(bytes);
    return true;
}

void ClearSystemError() { g_lastError = SystemError{}; }

void NoteFailedWrite() {
    if (errno == 0) errno = EIO;
    NoteErrno();
}

std::string LastSystemErrorText() {
    if (g_lastError.code == 0) return {};
#ifdef _WIN32
    if (g_lastError.fromSystem) {
        char buffer[256] = {};
        DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                 static_cast<DWORD>(g_lastError.code), 0, buffer, sizeof buffer, nullptr);
        std::string text(buffer, n);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
            text.pop_back();
        return text;
    }
#endif
    return std::strerror(g_lastError.code);
}

void SetProgramPath(const std::string& path) { g_programPath = path; }
const std::string& ProgramPath() { return g_programPath; }

std::string ProgramFolder() {
    size_t cut = g_programPath.find_last_of("\\/");
    if (cut == std::string::npos) return std::string(".") + kPathSeparator;
    return g_programPath.substr(0, cut + 1);
}

#ifdef _WIN32

std::string NativePath(const std::string& path) { return path; }

// Windows finds names blind to case itself: nothing to keep.
FolderLookups::FolderLookups() = default;
FolderLookups::~FolderLookups() = default;

std::FILE* OpenFile(const std::string& path, const char* mode) {
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), mode);
    if (!f && std::strpbrk(mode, "wa+")) NoteErrno();
    return f;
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
        ReportReplacement(to);
        return true;
    }
    NoteSystemCode();
    return false;
}

bool FlushToDisk(std::FILE* file) {
    if (std::fflush(file) != 0) { NoteErrno(); return false; }
    if (_commit(_fileno(file)) != 0) { NoteErrno(); return false; }
    return true;
}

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

#else

namespace {

unsigned char FoldCase(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<unsigned char>(c - 16);
    if (c == 0xFF) return 0x9F;
    return c;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(static_cast<unsigned char>(a[i])) != FoldCase(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

bool Exists(const std::string& native) {
    struct stat st;
    return ::stat(native.c_str(), &st) == 0;
}

// The entry of `dir` whose name matches `component` (program form) when
// letter case is ignored; empty when there is none.
std::string FindIgnoringCase(const std::string& dir, const std::string& component) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    std::string found;
    while (dirent* e = ::readdir(d)) {
        std::string name = Utf8ToCp1252(e->d_name);
        if (SameIgnoringCase(name, component)) { found = e->d_name; break; }
    }
    ::closedir(d);
    return found;
}

int g_folderLookupScopes = 0;
std::map<std::string, std::string> g_folderLookups;  // program-form folder -> native folder

}  // namespace

FolderLookups::FolderLookups() { ++g_folderLookupScopes; }

FolderLookups::~FolderLookups() {
    if (--g_folderLookupScopes == 0) g_folderLookups.clear();
}

std::string NativePath(const std::string& path) {
    std::string out;
    size_t i = 0;
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) { out = "/"; i = 1; }
    if (g_folderLookupScopes > 0) {
        // Start behind the longest folder of the path already looked up.
        size_t cut = path.find_last_of("\\/");
        while (cut != std::string::npos && cut > 0) {
            auto known = g_folderLookups.find(path.substr(0, cut));
            if (known != g_folderLookups.end()) {
                out = known->second + '/';
                i = cut + 1;
                break;
            }
            cut = path.find_last_of("\\/", cut - 1);
        }
    }
    while (i <= path.size()) {
        size_t end = path.find_first_of("\\/", i);
        if (end == std::string::npos) end = path.size();
        std::string component = path.substr(i, end - i);
        i = end + 1;
        if (component.empty()) continue;
        std::string native = Cp1252ToUtf8(component);
        std::string candidate = out + native;
        if (component != "." && component != ".." && !Exists(candidate)) {
            std::string match = FindIgnoringCase(out, component);
            if (!match.empty()) candidate = out + match;
        }
        out = candidate;
        if (end < path.size()) {
            if (g_folderLookupScopes > 0 && Exists(out)) g_folderLookups[path.substr(0, end)] = out;
            out += '/';
        }
    }
    return out;
}

namespace {

// While the tests' write faults are armed, a file opened for writing is
// wrapped so that each of its writes passes through WriteAllowed first.
// Unbuffered, so that every write the program makes is one counted write.
ssize_t FaultyWrite(void* cookie, const char* data, size_t size) {
    std::size_t allowed = size;
    bool whole = WriteAllowed(allowed);
    int saved = errno;
    std::size_t put = allowed ? std::fwrite(data, 1, allowed, static_cast<std::FILE*>(cookie)) : 0;
    if (whole) return static_cast<ssize_t>(put);
    std::fflush(static_cast<std::FILE*>(cookie));
    errno = saved;
    NoteErrno();
    return put ? static_cast<ssize_t>(put) : -1;
}

ssize_t FaultyRead(void* cookie, char* data, size_t size) {
    std::FILE* f = static_cast<std::FILE*>(cookie);
    size_t n = std::fread(data, 1, size, f);
    return n == 0 && std::ferror(f) ? -1 : static_cast<ssize_t>(n);
}

int FaultySeek(void* cookie, off64_t* offset, int whence) {
    std::FILE* f = static_cast<std::FILE*>(cookie);
    if (std::fflush(f) != 0 || ::fseeko(f, *offset, whence) != 0) return -1;
    *offset = ::ftello(f);
    return 0;
}

int FaultyClose(void* cookie) { return std::fclose(static_cast<std::FILE*>(cookie)); }

}  // namespace

std::FILE* OpenFile(const std::string& path, const char* mode) {
    errno = 0;
    std::FILE* f = std::fopen(NativePath(path).c_str(), mode);
    if (!f) {
        // Only a file that could not be made or changed says why: a probe
        // for a file that may be missing is no failure of its own.
        if (std::strpbrk(mode, "wa+")) NoteErrno();
        return nullptr;
    }
    if (!WriteFaultsArmed() || !std::strpbrk(mode, "wa+")) return f;
    cookie_io_functions_t io{};
    io.read = &FaultyRead;
    io.write = &FaultyWrite;
    io.seek = &FaultySeek;
    io.close = &FaultyClose;
    std::FILE* wrapped = ::fopencookie(f, mode, io);
    if (!wrapped) {
        std::fclose(f);
        return nullptr;
    }
    std::setvbuf(wrapped, nullptr, _IONBF, 0);
    return wrapped;
}

std::string ReplacementTarget(const std::string& path, bool& inPlace) {
    inPlace = false;
    const std::string native = NativePath(path);
    struct stat st;
    if (::lstat(native.c_str(), &st) != 0) return path;  // a new file
    std::string target = path;
    if (S_ISLNK(st.st_mode)) {
        char* real = ::realpath(native.c_str(), nullptr);
        if (real == nullptr) {
            inPlace = true;
            return path;
        }
        target = Utf8ToCp1252(real);
        std::free(real);
    }
    if (::stat(NativePath(target).c_str(), &st) == 0 && !S_ISREG(st.st_mode)) inPlace = true;
    return target;
}

bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
    struct stat st;
    return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeFolder(const std::string& path) {
    return ::mkdir(NativePath(path).c_str(), 0777) == 0 || FolderExists(path);
}

bool CreateNewFolder(const std::string& path) { return ::mkdir(NativePath(path).c_str(), 0777) == 0; }

bool RemoveFolder(const std::string& path) { return ::rmdir(NativePath(path).c_str()) == 0; }
bool DeleteFile(const std::string& path) { return FileExists(path) && ::unlink(NativePath(path).c_str()) == 0; }

bool RenameFile(const std::string& from, const std::string& to) {
    std::string target = NativePath(to);
    if (Exists(target) || !FileExists(from)) return false;
    return ::rename(NativePath(from).c_str(), target.c_str()) == 0;
}

bool MoveFileOver(const std::string& from, const std::string& to) {
    std::size_t none = 0;
    if (!WriteAllowed(none) || ::rename(NativePath(from).c_str(), NativePath(to).c_str()) != 0) {
        NoteErrno();
        return false;
    }
    ReportReplacement(to);
    return true;
}

bool FlushToDisk(std::FILE* file) {
    errno = 0;
    if (std::fflush(file) != 0 || std::ferror(file)) { NoteErrno(); return false; }
    // A wrapped file of the tests has no descriptor of its own to sync, and
    // while the tests count writes the disk's own pace is not under test.
    if (WriteFaultsArmed()) return true;
    int fd = ::fileno(file);
    if (fd >= 0 && ::fsync(fd) != 0 && errno != EINVAL) { NoteErrno(); return false; }
    return true;
}

unsigned ProcessId() { return static_cast<unsigned>(::getpid()); }

bool ProcessRuns(unsigned id) {
    if (id == 0) return false;
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

// Held means locked: the lock goes with the descriptor, which the system
// closes when the process ends. The file is made and locked under a name
// of its own and only then renamed to `path`, so nobody ever sees it
// unlocked.
bool FileHold::Take(const std::string& path) {
    Release();
    std::string native = NativePath(path);
    std::string making = native + "." + std::to_string(::getpid());
    int fd = ::open(making.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) { NoteErrno(); return false; }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::rename(making.c_str(), native.c_str()) != 0) {
        NoteErrno();
        ::close(fd);
        ::unlink(making.c_str());
        return false;
    }
    fd_ = fd;
    return true;
}

void FileHold::Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool FileHold::held() const { return fd_ >= 0; }

bool FileIsHeld(const std::string& path) {
    int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);  // also drops the lock just taken
    return held;
}

bool ClearReadOnly(const std::string& path) {
    std::string native = NativePath(path);
    struct stat st;
    if (::stat(native.c_str(), &st) != 0) return false;
    return ::chmod(native.c_str(), st.st_mode | S_IWUSR) == 0;
}

bool SetReadOnly(const std::string& path) {
    std::string native = NativePath(path);
    struct stat st;
    if (::stat(native.c_str(), &st) != 0) return false;
    return ::chmod(native.c_str(), st.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool IsReadOnly(const std::string& path) {
    struct stat st;
    return ::stat(NativePath(path).c_str(), &st) == 0 && !(st.st_mode & S_IWUSR);
}

long AgeInSeconds(const std::string& path) {
    struct stat st;
    if (::stat(NativePath(path).c_str(), &st) != 0) return -1;
    long age = static_cast<long>(::time(nullptr) - st.st_mtime);
    return age < 0 ? 0 : age;
}

std::int64_t FileSize(const std::string& path) {
    struct stat st;
    if (::stat(NativePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return st.st_size;
}

std::vector<std::string> ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::string native = NativePath(folder);
    DIR* d = ::opendir(native.c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        struct stat st;
        std::string full = native + "/" + e->d_name;
        if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(Utf8ToCp1252(e->d_name));
    }
    ::closedir(d);
    return names;
}

std::vector<std::string> ListFolders(const std::string& folder) {
    std::vector<std::string> names;
    std::string native = NativePath(folder);
    DIR* d = ::opendir(native.c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        if (::stat((native + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) names.push_back(Utf8ToCp1252(name));
    }
    ::closedir(d);
    return names;
}

unsigned MakeTempFile(const std::string& folder, const std::string& prefix, std::string& out) {
    static unsigned counter = static_cast<unsigned>(::getpid());
    for (int attempt = 0; attempt < 65535; ++attempt) {
        unsigned number = (++counter & 0xFFFF);
        if (number == 0) continue;
        char name[32];
        std::snprintf(name, sizeof name, "%.3s%X.TMP", prefix.c_str(), number);
        std::string path = folder + kPathSeparator + name;
        std::string native = NativePath(path);
        std::FILE* f = std::fopen(native.c_str(), "wbx");
        if (!f) {
            if (!FolderExists(folder)) return 0;
            continue;
        }
        std::fclose(f);
        out = path;
        return number;
    }
    return 0;
}

#endif

}  // namespace vk
