// The whole-or-absent writer.
#include "platform/whole_file.h"

#include <cstdlib>
#include <set>

#include "platform/files.h"

namespace vk {

namespace {

// "~vk" + 8 hex digits of the process id + 4 of a sequence number + ".tmp"
constexpr char kTempPrefix[] = "~vk";
constexpr char kTempSuffix[] = ".tmp";
// Comes to 19 and must agree with the format in TempPathBeside, or the sweep no longer recognises
// the names.
constexpr std::size_t kTempNameLength = 3 + 8 + 4 + 4;

std::string FolderOf(const std::string& path) {
    std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string(".") : path.substr(0, cut);
}

// Lower case only, as "%x" writes it; a name with capital digits is not taken for one of ours.
bool IsHex(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The process id in a temporary name of the pattern, or 0 when the name is
// not one of ours.
unsigned OwnerOfTempName(const std::string& name) {
    if (name.size() != kTempNameLength || name.compare(0, 3, kTempPrefix) != 0 ||
        name.compare(name.size() - 4, 4, kTempSuffix) != 0)
        return 0;
    // Both numbers are checked together, but only the first eight digits are the owner:
    // "~vk00001a2b0003.tmp" gives 0x1a2b, process 6699.
    std::string digits = name.substr(3, 12);
    if (!IsHex(digits)) return 0;
    return static_cast<unsigned>(std::strtoul(digits.substr(0, 8).c_str(), nullptr, 16));
}

// Folders already swept by this process.
std::set<std::string>& SweptFolders() {
    static std::set<std::string> swept;
    return swept;
}

// Copies from the current position of `from` to its end. A read that stops on an error is told
// apart from a plain end of file by ferror; a short write fails at once.
bool CopyBytes(std::FILE* to, std::FILE* from) {
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, from)) > 0)
        if (std::fwrite(buffer, 1, n, to) != n) return false;
    return !std::ferror(from);
}

// Writes the rest of `from` to the name `target` that is no plain file.
bool CopyInto(const std::string& target, std::FILE* from) {
    std::FILE* to = OpenFile(target, "wb");
    if (!to) return false;
    bool ok = CopyBytes(to, from) && std::fflush(to) == 0 && !std::ferror(to);
    if (!ok) NoteFailedWrite();
    if (std::fclose(to) != 0) ok = false;
    return ok;
}

}  // namespace

// The name lies in the target's own folder, so the later move stays within one folder. The
// sequence number is masked to four digits to keep the length fixed, and starts over after 65536
// names.
std::string TempPathBeside(const std::string& target) {
    static unsigned sequence = 0;
    char name[32];
    std::snprintf(name, sizeof name, "%s%08x%04x%s", kTempPrefix, ProcessId(), ++sequence & 0xFFFF, kTempSuffix);
    std::size_t cut = target.find_last_of("\\/");
    if (cut == std::string::npos) return std::string(".") + kPathSeparator + name;
    return target.substr(0, cut + 1) + name;
}

void SweepLeftTempFiles(const std::string& folder) {
    for (const std::string& name : ListFiles(folder)) {
        unsigned owner = OwnerOfTempName(name);
        // This process's own files may still be in use, and so may those of a running one; only
        // files whose owner has ended are deleted.
        if (owner != 0 && owner != ProcessId() && !ProcessRuns(owner)) DeleteFile(folder + kPathSeparator + name);
    }
}

bool WholeFileWriter::BeginInPlace(const char* mode) {
    // A new version for a name that cannot be replaced is gathered in an
    // anonymous file first, so that it can be read back and patched like
    // any other, and goes to the target in one pass at the commit.
    gathered_ = mode[0] == 'w';
    file_ = gathered_ ? std::tmpfile() : OpenFile(target_, mode);
    if (file_) return true;
    if (mode[0] == 'w') NoteFailedWrite();
    target_.clear();
    inPlace_ = false;
    return false;
}

bool WholeFileWriter::Begin(const std::string& requested) {
    Abandon();
    const std::string target = ReplacementTarget(requested, inPlace_);
    if (target.empty()) return false;
    if (inPlace_) {
        target_ = target;
        return BeginInPlace("w+b");
    }
    std::string folder = FolderOf(target);
    if (SweptFolders().insert(folder).second) SweepLeftTempFiles(folder);
    for (int attempt = 0; attempt < 16 && !file_; ++attempt) {
        temp_ = TempPathBeside(target);
        if (FileExists(temp_)) continue;
        file_ = OpenFile(temp_, "w+b");
        if (!file_) break;
    }
    if (!file_) {
        temp_.clear();
        return false;
    }
    // Nobody may read the new version whom the old one kept out.
    CarryAccessOver(target, temp_);
    target_ = target;
    return true;
}

bool WholeFileWriter::BeginFromCopy(const std::string& requested) {
    Abandon();
    bool inPlace = false;
    const std::string target = ReplacementTarget(requested, inPlace);
    if (target.empty()) return false;
    if (inPlace) {
        target_ = target;
        inPlace_ = true;
        return BeginInPlace("r+b");
    }
    std::FILE* source = OpenFile(target, "rb");
    if (!source) return false;
    bool ok = Begin(target) && CopyBytes(file_, source) && std::fflush(file_) == 0 &&
              std::fseek(file_, 0, SEEK_SET) == 0;
    std::fclose(source);
    if (!ok) Abandon();
    return ok;
}

bool WholeFileWriter::Commit() {
    if (!file_) return false;
    bool ok = true;
    if (std::ferror(file_)) {
        NoteFailedWrite();
        ok = false;
    } else if (inPlace_ ? std::fflush(file_) != 0 : !FlushToDisk(file_)) {
        ok = false;
    }
    if (inPlace_) {
        if (gathered_) ok = ok && std::fseek(file_, 0, SEEK_SET) == 0 && CopyInto(target_, file_);
        if (std::fclose(file_) != 0 && ok) {
            NoteFailedWrite();
            ok = false;
        }
        gathered_ = false;
        file_ = nullptr;
        inPlace_ = false;
        target_.clear();
        return ok;
    }
    if (std::fclose(file_) != 0 && ok) {
        NoteFailedWrite();
        ok = false;
    }
    file_ = nullptr;
    // The bits again, as they are now: a writer may have cleared the
    // target's read-only mark meanwhile.
    if (ok) ok = CarryAccessOver(target_, temp_) && MoveFileOver(temp_, target_);
    // The new name on the disk too; the file is in place whatever the folder
    // flush says, so its failure is no failure of the write.
    if (ok) FlushFolder(FolderOf(target_));
    if (!ok) DeleteFile(temp_);
    temp_.clear();
    target_.clear();
    return ok;
}

void WholeFileWriter::Abandon() {
    if (file_ && std::ferror(file_)) NoteFailedWrite();  // the reason a caller gave up
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temp_.empty()) DeleteFile(temp_);
    temp_.clear();
    target_.clear();
    inPlace_ = false;
    gathered_ = false;
}

bool WriteWholeFile(const std::string& target, const void* data, std::size_t size, const void* more,
                    std::size_t moreSize) {
    WholeFileWriter writer;
    if (!writer.Begin(target)) return false;
    // A size of 0 skips the write, so `data` may then be null; `more` follows `data` directly in
    // the same file.
    if (size && std::fwrite(data, 1, size, writer.file()) != size) return false;
    if (moreSize && std::fwrite(more, 1, moreSize, writer.file()) != moreSize) return false;
    return writer.Commit();
}

bool CopyFileOver(const std::string& from, const std::string& to) {
    // Opened before the writer begins, so a missing source fails without a temporary file being
    // made.
    std::FILE* source = OpenFile(from, "rb");
    if (!source) return false;
    WholeFileWriter writer;
    bool ok = writer.Begin(to) && CopyBytes(writer.file(), source);
    // Closed before Commit, so this copy holds no handle on the source while the target is
    // replaced, even if both are the same file.
    std::fclose(source);
    return ok && writer.Commit();
}

}  // namespace vk
