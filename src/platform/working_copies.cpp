// The game files' working copies and the run that puts them in place.
#include "platform/working_copies.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/whole_file.h"

namespace vk {

namespace {

constexpr std::size_t kPiece = 65536;

GameFileRun* g_current = nullptr;
CommitCounts g_lastCommit;

// The key of a path: Windows names are blind to letter case and take
// either slash.
std::string FoldedPath(const std::string& path) {
    std::string key = path;
    for (char& c : key) {
        if (c == '/') c = '\\';
        else if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return key;
}

std::string FolderOf(const std::string& path) {
    std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string(".") : path.substr(0, cut);
}

// True when `target` is missing or may be opened for writing; a game file
// loses its read-only mark when it is patched.
bool MayReplace(const std::string& target) {
    if (FileSize(target) < 0) return true;
    ClearReadOnly(target);
    std::FILE* f = OpenFile(target, "r+b");
    if (!f) return false;
    std::fclose(f);
    return true;
}

bool Seek(std::FILE* f, std::int64_t offset) {
    return offset <= 0x7FFFFFFF && std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0;
}

}  // namespace

// --- WorkingCopy ------------------------------------------------------------

WorkingCopy::~WorkingCopy() {
    CloseSource();
    DropTemp();
}

void WorkingCopy::CloseSource() {
    if (sourceFile_) std::fclose(sourceFile_);
    sourceFile_ = nullptr;
}

void WorkingCopy::DropTemp() {
    if (temp_) std::fclose(temp_);
    temp_ = nullptr;
    if (!tempPath_.empty()) DeleteFile(tempPath_);
    tempPath_.clear();
}

bool WorkingCopy::Load(bool mayBeMissing) {
    source_ = path_;
    size_ = FileSize(path_);
    if (size_ < 0) {
        if (!mayBeMissing) return false;
        size_ = 0;
        existed_ = false;
        kind_ = Kind::Memory;
        return true;
    }
    std::FILE* f = OpenFile(path_, "rb");
    if (!f) return false;
    if (size_ <= kWorkingCopyInMemory) {
        kind_ = Kind::Memory;
        data_.assign(static_cast<std::size_t>(size_), 0);
        bool ok = std::fread(data_.data(), 1, data_.size(), f) == data_.size();
        std::fclose(f);
        return ok;
    }
    kind_ = Kind::Overlay;
    sourceFile_ = f;
    return true;
}

bool WorkingCopy::ReadAt(std::int64_t offset, void* destination, std::size_t count) {
    if (!Holds(offset, static_cast<std::int64_t>(count))) return false;
    if (count == 0) return true;
    auto* out = static_cast<std::uint8_t*>(destination);
    switch (kind_) {
    case Kind::Memory:
        std::memcpy(out, data_.data() + offset, count);
        return true;
    case Kind::Temp:
        return Seek(temp_, offset) && std::fread(out, 1, count, temp_) == count;
    case Kind::Overlay:
        break;
    }
    if (!sourceFile_) sourceFile_ = OpenFile(source_, "rb");
    if (!sourceFile_ || !Seek(sourceFile_, offset) || std::fread(out, 1, count, sourceFile_) != count) return false;
    const std::int64_t end = offset + static_cast<std::int64_t>(count);
    // Patches are apart and ordered; start from the last one at or before offset.
    auto it = patches_.upper_bound(offset);
    if (it != patches_.begin()) --it;
    for (; it != patches_.end() && it->first < end; ++it) {
        const std::int64_t from = std::max(offset, it->first);
        const std::int64_t to = std::min(end, it->first + static_cast<std::int64_t>(it->second.size()));
        if (from < to)
            std::memcpy(out + (from - offset), it->second.data() + (from - it->first), static_cast<std::size_t>(to - from));
    }
    return true;
}

bool WorkingCopy::ReadAll(std::vector<std::uint8_t>& out) {
    out.assign(static_cast<std::size_t>(size_), 0);
    return ReadAt(0, out.data(), out.size());
}

void WorkingCopy::SetPatch(std::int64_t offset, const std::uint8_t* source, std::size_t count) {
    std::int64_t low = offset, high = offset + static_cast<std::int64_t>(count);
    // Every patch that overlaps or touches the range joins it.
    auto first = patches_.upper_bound(low);
    if (first != patches_.begin()) {
        auto before = std::prev(first);
        if (before->first + static_cast<std::int64_t>(before->second.size()) >= low) first = before;
    }
    auto last = first;
    while (last != patches_.end() && last->first <= high) {
        low = std::min(low, last->first);
        high = std::max(high, last->first + static_cast<std::int64_t>(last->second.size()));
        ++last;
    }
    std::vector<std::uint8_t> joined(static_cast<std::size_t>(high - low));
    ReadAt(low, joined.data(), joined.size());  // inside the file: the range was checked
    std::memcpy(joined.data() + (offset - low), source, count);
    patches_.erase(first, last);
    patches_.emplace(low, std::move(joined));
}

bool WorkingCopy::WriteOverlay(std::int64_t offset, const std::uint8_t* source, std::size_t count) {
    std::uint8_t now[kPiece];
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min(kPiece, count - done);
        if (!ReadAt(offset + static_cast<std::int64_t>(done), now, n)) return false;
        std::size_t a = 0;
        while (a < n && now[a] == source[done + a]) ++a;
        if (a < n) {
            std::size_t b = n;
            while (b > a && now[b - 1] == source[done + b - 1]) --b;
            SetPatch(offset + static_cast<std::int64_t>(done + a), source + done + a, b - a);
            changed_ = true;
        }
        done += n;
    }
    return true;
}

bool WorkingCopy::WriteAt(std::int64_t offset, const void* source, std::size_t count) {
    if (!Holds(offset, static_cast<std::int64_t>(count))) return false;
    if (count == 0) return true;
    const auto* in = static_cast<const std::uint8_t*>(source);
    switch (kind_) {
    case Kind::Memory:
        if (std::memcmp(data_.data() + offset, in, count) != 0) {
            std::memcpy(data_.data() + offset, in, count);
            changed_ = true;
        }
        return true;
    case Kind::Temp:
        return Seek(temp_, offset) && std::fwrite(in, 1, count, temp_) == count;
    case Kind::Overlay:
        break;
    }
    return WriteOverlay(offset, in, count);
}

bool WorkingCopy::MakeTemp(const char* mode) {
    bool inPlace = false;
    const std::string target = ReplacementTarget(path_, inPlace);
    for (int attempt = 0; attempt < 16 && !temp_; ++attempt) {
        std::string name = TempPathBeside(target);
        if (FileExists(name)) continue;
        temp_ = OpenFile(name, mode);
        if (!temp_) break;
        tempPath_ = name;
    }
    return temp_ != nullptr;
}

bool WorkingCopy::ReplaceWith(const void* data, std::size_t size, const void* more, std::size_t moreSize) {
    const std::int64_t total = static_cast<std::int64_t>(size + moreSize);
    const auto* a = static_cast<const std::uint8_t*>(data);
    const auto* b = static_cast<const std::uint8_t*>(more);
    if (kind_ == Kind::Memory) {
        bool same = existed_ && total == size_ && (size == 0 || std::memcmp(data_.data(), a, size) == 0) &&
                    (moreSize == 0 || std::memcmp(data_.data() + size, b, moreSize) == 0);
        if (same) return true;
        data_.assign(a, a + size);
        if (moreSize) data_.insert(data_.end(), b, b + moreSize);
        size_ = total;
        changed_ = true;
        return true;
    }
    if (kind_ == Kind::Overlay && total == size_)
        return WriteOverlay(0, a, size) && WriteOverlay(static_cast<std::int64_t>(size), b, moreSize);
    // Another size, or a rewrite already on its own file: the contents start
    // over, in memory when small, else in a new file beside the target.
    CloseSource();
    patches_.clear();
    DropTemp();
    changed_ = true;
    size_ = total;
    if (total <= kWorkingCopyInMemory) {
        kind_ = Kind::Memory;
        data_.assign(a, a + size);
        if (moreSize) data_.insert(data_.end(), b, b + moreSize);
        return true;
    }
    data_.clear();
    kind_ = Kind::Temp;
    return MakeTemp("w+b") && WriteInPieces(temp_, a, size) == size &&
           (moreSize == 0 || WriteInPieces(temp_, b, moreSize) == moreSize);
}

std::FILE* WorkingCopy::BeginRewrite() {
    DropTemp();
    return MakeTemp("w+b") ? temp_ : nullptr;
}

bool WorkingCopy::EndRewrite() {
    if (!temp_ || std::fflush(temp_) != 0 || std::ferror(temp_) || std::fseek(temp_, 0, SEEK_END) != 0) return false;
    long end = std::ftell(temp_);
    if (end < 0) return false;
    CloseSource();
    patches_.clear();
    data_.clear();
    kind_ = Kind::Temp;
    size_ = end;
    changed_ = true;
    return true;
}

bool WorkingCopy::WriteContents(std::FILE* out) {
    if (kind_ == Kind::Memory) return WriteInPieces(out, data_.data(), data_.size()) == data_.size();
    std::vector<std::uint8_t> piece(kPiece * 4);
    for (std::int64_t done = 0; done < size_;) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(piece.size()), size_ - done));
        if (!ReadAt(done, piece.data(), n) || std::fwrite(piece.data(), 1, n, out) != n) return false;
        done += static_cast<std::int64_t>(n);
    }
    return true;
}

// --- GameFileRun ------------------------------------------------------------

GameFileRun::GameFileRun() : owner_(g_current ? g_current : this) {
    if (!g_current) g_current = this;
}

GameFileRun::~GameFileRun() {
    if (joined()) return;
    DropAll();
    g_current = nullptr;
}

bool GameFileRun::Active() { return g_current != nullptr; }

CommitCounts GameFileRun::LastCommit() { return g_lastCommit; }

void GameFileRun::NoteFailure(const std::string& path) {
    // Taken at once, before any cleaning up can change the system's error.
    // The last one is kept: it is the one that stopped the run.
    owner_->failure_ = FailureOf(path);
}

void GameFileRun::DropAll() {
    order_.clear();
    copies_.clear();  // closes every file and removes every temporary one
}

WorkingCopy* GameFileRun::Find(const std::string& path, bool mayBeMissing) {
    if (joined()) return owner_->Find(path, mayBeMissing);
    if (done_) return nullptr;
    const std::string key = FoldedPath(path);
    auto known = copies_.find(key);
    if (known != copies_.end()) {
        WorkingCopy* copy = known->second.get();
        // A file found missing before counts as an empty new one only for
        // a caller that may make it.
        if (!mayBeMissing && copy->size_ == 0 && !copy->changed_ && FileSize(path) < 0) return nullptr;
        return copy;
    }
    std::unique_ptr<WorkingCopy> copy(new WorkingCopy(path));
    if (!copy->Load(mayBeMissing)) {
        // A missing file is the caller's to report in its own words; one
        // that is there but cannot be read (held by the running game, no
        // right to it) is noted with its reason.
        FileFailure failure = FailureOf(path);
        if (FileSize(path) >= 0) owner_->failure_ = failure;
        return nullptr;
    }
    WorkingCopy* raw = copy.get();
    copies_.emplace(key, std::move(copy));
    order_.push_back(raw);
    return raw;
}

WorkingCopy* GameFileRun::Open(const std::string& path) { return Find(path, false); }

WorkingCopy* GameFileRun::OpenOrNew(const std::string& path) { return Find(path, true); }

bool GameFileRun::KeepCopy(const std::string& from, const std::string& to) {
    if (joined()) return owner_->KeepCopy(from, to);
    const std::int64_t size = FileSize(from);
    WorkingCopy* copy = OpenOrNew(to);
    if (size < 0 || !copy) return false;
    // Nothing on the disk changes before Commit, so `from` there holds the
    // bytes it had before the run until its copy is written.
    copy->CloseSource();
    copy->DropTemp();
    copy->patches_.clear();
    copy->data_.clear();
    copy->kind_ = WorkingCopy::Kind::Overlay;
    copy->source_ = from;
    copy->size_ = size;
    copy->changed_ = true;
    return true;
}

bool GameFileRun::Commit() {
    if (joined()) return true;
    if (done_) return false;
    done_ = true;
    g_lastCommit = CommitCounts{};
    struct Pending {
        WorkingCopy* copy;
        std::string target;
        bool inPlace;
    };
    std::vector<Pending> pending;
    std::set<std::string> swept;
    bool ok = true;
    // First every changed file complete and flushed beside its target ...
    for (WorkingCopy* copy : order_) {
        if (!copy->changed_) continue;
        Pending p{copy, {}, false};
        p.target = ReplacementTarget(copy->path_, p.inPlace);
        pending.push_back(p);
        if (p.inPlace) continue;  // a device or a pipe: written to directly below
        // A file another program holds open against writing (the game
        // running, say) could not be replaced: found now, before any file is.
        if (!MayReplace(p.target)) {
            ok = false;
            break;
        }
        if (swept.insert(FolderOf(p.target)).second) SweepLeftTempFiles(FolderOf(p.target));
        if (copy->kind_ != WorkingCopy::Kind::Temp) {
            ok = copy->MakeTemp("wb") && copy->WriteContents(copy->temp_);
        } else {
            ok = copy->temp_ != nullptr;
        }
        if (ok && std::ferror(copy->temp_)) {
            NoteFailedWrite();
            ok = false;
        }
        ok = ok && FlushToDisk(copy->temp_);
        if (!ok) NoteFailure(copy->path_);
        if (copy->temp_ && std::fclose(copy->temp_) != 0 && ok) {
            NoteFailedWrite();
            NoteFailure(copy->path_);
            ok = false;
        }
        copy->temp_ = nullptr;
        if (!ok) break;
        g_lastCommit.bytes += copy->size_;
    }
    // ... and the files they come from closed, so that they can be replaced.
    for (WorkingCopy* copy : order_) copy->CloseSource();
    // Then one replace each.
    for (std::size_t i = 0; ok && i < pending.size(); ++i) {
        WorkingCopy* copy = pending[i].copy;
        // The new version keeps who may read and write the file.
        if (pending[i].inPlace) {
            std::FILE* f = OpenFile(pending[i].target, "wb");
            ok = f && copy->WriteContents(f);
            if (f && std::fclose(f) != 0) ok = false;
        } else {
            ok = CarryAccessOver(pending[i].target, copy->tempPath_) && MoveFileOver(copy->tempPath_, pending[i].target);
            if (ok) copy->tempPath_.clear();
        }
        if (!ok) NoteFailure(copy->path_);
        if (ok) ++g_lastCommit.replaced;
    }
    // The new names on the disk too; the files are in place whatever the
    // folder flush says, so its failure is no failure of the run.
    std::set<std::string> flushed;
    for (std::size_t i = 0; i < static_cast<std::size_t>(g_lastCommit.replaced) && i < pending.size(); ++i)
        if (!pending[i].inPlace && flushed.insert(FolderOf(pending[i].target)).second)
            FlushFolder(FolderOf(pending[i].target));
    DropAll();  // removes the temporary files not put in place
    return ok;
}

// --- whole files --------------------------------------------------------------

bool WriteGameFile(const std::string& path, const void* data, std::size_t size, const void* more,
                   std::size_t moreSize) {
    GameFileRun run;
    WorkingCopy* copy = run.OpenOrNew(path);
    return copy && copy->ReplaceWith(data, size, more, moreSize) && run.Commit();
}

bool ReadGameFile(const std::string& path, std::uint8_t* buffer, std::size_t capacity, std::size_t& length) {
    if (GameFileSize(path) > static_cast<std::int64_t>(capacity)) return false;
    GameFileRun run;
    WorkingCopy* copy = run.Open(path);
    if (!copy || copy->Size() > static_cast<std::int64_t>(capacity)) return false;
    length = static_cast<std::size_t>(copy->Size());
    return copy->ReadAt(0, buffer, length);
}

bool ReadGameFile(const std::string& path, std::vector<std::uint8_t>& data, std::int64_t maxSize) {
    const std::int64_t size = GameFileSize(path);
    if (size < 0 || size > maxSize) return false;
    GameFileRun run;
    WorkingCopy* copy = run.Open(path);
    return copy && copy->Size() <= maxSize && copy->ReadAll(data);
}

std::int64_t GameFileSize(const std::string& path) {
    if (!g_current) return FileSize(path);
    auto known = g_current->copies_.find(FoldedPath(path));
    if (known == g_current->copies_.end()) return FileSize(path);
    const WorkingCopy& copy = *known->second;
    if (copy.size_ == 0 && !copy.changed_ && FileSize(path) < 0) return -1;
    return copy.size_;
}

}  // namespace vk
