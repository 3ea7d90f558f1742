// The POSIX implementation of the file layer (files.h): the program's paths
// are mapped onto the native names here (see files.h), and the tests' write
// faults wrap the files opened for writing.
#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/files_internal.h"
#include "platform/folder_lookups.h"
#include "platform/write_faults.h"

namespace vk {

// No system codes besides errno here.
std::string SystemCodeText(int code) { return std::strerror(code); }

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
// letter case is ignored; empty when there is none. A name on the disk that
// the program's form cannot hold matches nothing.
std::string FindIgnoringCase(const std::string& dir, const std::string& component) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    std::string found, name;
    while (dirent* e = ::readdir(d)) {
        if (Utf8ToCp1252Exact(e->d_name, name) && SameIgnoringCase(name, component)) { found = e->d_name; break; }
    }
    ::closedir(d);
    return found;
}

// The user's paths (program form), kept exactly (KeepNamesExact).
std::set<std::string>& ExactPaths() {
    static std::set<std::string> paths;
    return paths;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// True when `prefix` is one of the user's paths or leads to one.
bool WithinExactPath(const std::string& prefix) {
    const std::set<std::string>& paths = ExactPaths();
    for (auto i = paths.lower_bound(prefix); i != paths.end() && i->compare(0, prefix.size(), prefix) == 0; ++i)
        if (i->size() == prefix.size() || IsSeparator((*i)[prefix.size()])) return true;
    return false;
}

}  // namespace

std::string NativePath(const std::string& path) {
    std::string out;
    size_t i = 0;
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) { out = "/"; i = 1; }
    std::string folder;
    if (std::size_t known = KnownFolderOf(path, folder)) {
        out = folder + '/';
        i = known + 1;
    }
    while (i <= path.size()) {
        size_t end = path.find_first_of("\\/", i);
        if (end == std::string::npos) end = path.size();
        std::string component = path.substr(i, end - i);
        i = end + 1;
        if (component.empty()) continue;
        std::string native = Cp1252ToUtf8(component);
        std::string candidate = out + native;
        if (component != "." && component != ".." && !Exists(candidate) && !WithinExactPath(path.substr(0, end))) {
            std::string match = FindIgnoringCase(out, component);
            if (!match.empty()) candidate = out + match;
        }
        out = candidate;
        if (end < path.size()) {
            if (FolderLookupsActive() && Exists(out)) NoteFolder(path.substr(0, end), out);
            out += '/';
        }
    }
    return out;
}

namespace {

// While the tests' write faults are armed, or their file events recorded,
// a file opened for writing is wrapped so that each of its writes passes
// through WriteAllowed first. Unbuffered, so that every write the program
// makes is one counted write.
struct Wrapped {
    std::FILE* file;
    std::string path;  // program form
    std::FILE* wrapper = nullptr;
};

// The wrapped files open now, so that a flush can name its file.
std::vector<std::pair<std::FILE*, std::string>>& WrappedFiles() {
    static std::vector<std::pair<std::FILE*, std::string>> open;
    return open;
}

std::string WrappedPath(std::FILE* file) {
    for (const auto& w : WrappedFiles())
        if (w.first == file) return w.second;
    return {};
}

ssize_t FaultyWrite(void* cookie, const char* data, size_t size) {
    Wrapped* w = static_cast<Wrapped*>(cookie);
    NoteFileEvent(FileEventKind::Write, w->path);
    std::size_t allowed = size;
    bool whole = WriteAllowed(allowed);
    int saved = errno;
    std::size_t put = allowed ? std::fwrite(data, 1, allowed, w->file) : 0;
    if (whole) return static_cast<ssize_t>(put);
    std::fflush(w->file);
    errno = saved;
    NoteErrno();
    return put ? static_cast<ssize_t>(put) : -1;
}

ssize_t FaultyRead(void* cookie, char* data, size_t size) {
    std::FILE* f = static_cast<Wrapped*>(cookie)->file;
    size_t n = std::fread(data, 1, size, f);
    return n == 0 && std::ferror(f) ? -1 : static_cast<ssize_t>(n);
}

int FaultySeek(void* cookie, off64_t* offset, int whence) {
    std::FILE* f = static_cast<Wrapped*>(cookie)->file;
    if (std::fflush(f) != 0 || ::fseeko(f, *offset, whence) != 0) return -1;
    *offset = ::ftello(f);
    return 0;
}

int FaultyClose(void* cookie) {
    Wrapped* w = static_cast<Wrapped*>(cookie);
    auto& open = WrappedFiles();
    for (auto i = open.begin(); i != open.end(); ++i)
        if (i->first == w->wrapper) {
            open.erase(i);
            break;
        }
    int result = std::fclose(w->file);
    delete w;
    return result;
}

bool ForWriting(const char* mode) { return std::strpbrk(mode, "wa+") != nullptr; }

// A file opened only to be read must be a regular file: a pipe would block
// the reader until somebody writes to it, a device or a folder never ends.
// Opened without waiting, checked on the open descriptor (so that nothing
// can be swapped in between), then made an ordinary blocking stream.
std::FILE* OpenRegularForReading(const std::string& native, const char* mode) {
    int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return nullptr;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, mode);
    if (!f) ::close(fd);
    return f;
}

}  // namespace

std::FILE* OpenFile(const std::string& path, const char* mode) {
    errno = 0;
    const std::string native = NativePath(path);
    std::FILE* f = ForWriting(mode) ? std::fopen(native.c_str(), mode) : OpenRegularForReading(native, mode);
    if (!f) {
        // Only a file that could not be made or changed says why: a probe
        // for a file that may be missing is no failure of its own.
        if (ForWriting(mode)) NoteErrno();
        return nullptr;
    }
    if (!ForWriting(mode) || (!WriteFaultsArmed() && !RecordingFileEvents())) return f;
    cookie_io_functions_t io{};
    io.read = &FaultyRead;
    io.write = &FaultyWrite;
    io.seek = &FaultySeek;
    io.close = &FaultyClose;
    Wrapped* cookie = new Wrapped{f, path};
    std::FILE* wrapped = ::fopencookie(cookie, mode, io);
    if (!wrapped) {
        std::fclose(f);
        delete cookie;
        return nullptr;
    }
    std::setvbuf(wrapped, nullptr, _IONBF, 0);
    cookie->wrapper = wrapped;
    WrappedFiles().emplace_back(wrapped, path);
    return wrapped;
}

void KeepNamesExact(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && IsSeparator(p.back())) p.pop_back();
    ExactPaths().insert(p);
}

std::string IdentityPath(const std::string& path) {
    const std::string native = NativePath(path);
    char* real = ::realpath(native.c_str(), nullptr);
    if (real == nullptr) return native;
    std::string out = real;
    std::free(real);
    return out;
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
        // A link to a name that the program's form cannot hold is not
        // followed onto another name: the write fails instead.
        const bool kept = Utf8ToCp1252Exact(real, target);
        std::free(real);
        if (!kept) return {};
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
    NoteFileEvent(FileEventKind::Replace, from, to);
    ReportReplacement(to);
    return true;
}

bool FlushFolder(const std::string& folder) {
    NoteFileEvent(FileEventKind::FolderFlush, folder);
    if (WriteFaultsArmed()) return true;  // as for files: the disk's pace is not under test
    int fd = ::open(NativePath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) { NoteErrno(); return false; }
    // Some file systems cannot sync a folder; the rename stands either way.
    bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    if (!ok) NoteErrno();
    ::close(fd);
    return ok;
}

bool CarryAccessOver(const std::string& from, const std::string& to) {
    struct stat st;
    if (::stat(NativePath(from).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return true;
    const std::string native = NativePath(to);
    // The owner first: a change of owner may clear the set-id bits that the
    // mode then puts back. Only the owner or root may give a file away, so a
    // refusal leaves the file this user's, with the old file's bits.
    const bool owned = ::chown(native.c_str(), st.st_uid, st.st_gid) == 0 ||
                       ::chown(native.c_str(), static_cast<uid_t>(-1), st.st_gid) == 0;
    static_cast<void>(owned);
    if (::chmod(native.c_str(), st.st_mode & 07777) != 0) { NoteErrno(); return false; }
    return true;
}

bool FlushToDisk(std::FILE* file) {
    errno = 0;
    if (std::fflush(file) != 0 || std::ferror(file)) { NoteErrno(); return false; }
    // A wrapped file of the tests has no descriptor of its own to sync, and
    // while the tests count writes the disk's own pace is not under test.
    if (WriteFaultsArmed() || RecordingFileEvents()) {
        NoteFileEvent(FileEventKind::Flush, WrappedPath(file));
        return true;
    }
    int fd = ::fileno(file);
    if (fd >= 0 && ::fsync(fd) != 0 && errno != EINVAL) { NoteErrno(); return false; }
    return true;
}

void PauseMilliseconds(int milliseconds) {
    struct timespec span {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    while (::nanosleep(&span, &span) != 0 && errno == EINTR) {
    }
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

namespace {

// An open file description's own lock where the system has it (so that no
// other descriptor of this process can drop it by closing the file), the
// process's otherwise. Either conflicts with the other kind.
bool LockWhole(int fd) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
#ifdef F_OFD_SETLK
    if (::fcntl(fd, F_OFD_SETLK, &whole) == 0) return true;
    if (errno != EINVAL) return false;
#endif
    return ::fcntl(fd, F_SETLK, &whole) == 0;
}

}  // namespace

FileLock::Result FileLock::TryTake(const std::string& path) {
    Release();
    const std::string native = NativePath(path);
    // A holder removes the file before it lets go: a lock taken on a file
    // that no longer has the name is no lock, and the name is tried again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = ::open(native.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) return Result::Unavailable;
        if (!LockWhole(fd)) {
            const bool busy = errno == EAGAIN || errno == EACCES;
            ::close(fd);
            return busy ? Result::Busy : Result::Unavailable;
        }
        struct stat locked, named;
        if (::fstat(fd, &locked) == 0 && ::stat(native.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
            locked.st_ino == named.st_ino) {
            fd_ = fd;
            path_ = native;
            return Result::Taken;
        }
        ::close(fd);
    }
    return Result::Busy;
}

void FileLock::Release() {
    if (fd_ < 0) return;
    ::unlink(path_.c_str());  // while still held, see TryTake
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

bool FileLock::held() const { return fd_ >= 0; }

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
        std::string name;
        if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && Utf8ToCp1252Exact(e->d_name, name))
            names.push_back(name);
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
        std::string kept;
        if (::stat((native + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode) && Utf8ToCp1252Exact(name, kept))
            names.push_back(kept);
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

}  // namespace vk

#endif  // !_WIN32
