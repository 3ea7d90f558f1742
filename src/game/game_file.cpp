// Bounded positioned access to the game's files.
#include "game/game_file.h"

#include "game/game_folder.h"
#include "platform/files.h"

namespace vk {

namespace {

// Gives access at named offsets to one game file, either through a plain C stream or through the
// working copy of a run of changes. Both ways of opening first close what was open. From then on a
// non-null copy_ takes all reads and writes; without it reads go to the stream and writes are
// refused. An update has to end with Finish to be committed, and the word and checksum methods
// build on ReadAt and WriteAt.
std::int64_t SizeOfOpenFile(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    long end = std::ftell(f);
    if (end < 0 || std::fseek(f, 0, SEEK_SET) != 0) return -1;
    return end;
}

}  // namespace

bool GameFile::OpenForReading(const std::string& path) {
    Close();
    if (GameFileRun::Active()) {
        run_.reset(new GameFileRun);
        copy_ = run_->Open(path);
        if (!copy_) { Close(); return false; }
        size_ = copy_->Size();
        return true;
    }
    file_ = OpenFile(path, "rb");
    if (!file_) return false;
    size_ = SizeOfOpenFile(file_);
    if (size_ < 0) { Close(); return false; }
    return true;
}

bool GameFile::OpenForUpdate(const std::string& path) {
    Close();
    run_.reset(new GameFileRun);
    copy_ = run_->Open(path);
    if (!copy_) { Close(); return false; }
    size_ = copy_->Size();
    return true;
}

void GameFile::Close() {
    // copy_ was handed out by the run, so it is cleared before the run goes.
    copy_ = nullptr;
    run_.reset();  // a run of its own not finished is dropped, the file unchanged
    if (file_) std::fclose(file_);
    file_ = nullptr;
    size_ = 0;
}

bool GameFile::UpdateChecksum() {
    if (!copy_ || size_ < 4) return false;
    GameChecksum pair;
    std::uint8_t buffer[65536];
    // The trailer itself is not summed: in a file of 100 bytes, bytes 0-95 count, the sum goes to
    // 96 and the rotation to 98.
    const std::int64_t n = size_ - 4;
    for (std::int64_t done = 0; done < n;) {
        std::size_t piece = static_cast<std::size_t>(n - done < 65536 ? n - done : 65536);
        if (!ReadAt(done, buffer, piece)) return false;
        for (std::size_t i = 0; i < piece; ++i) pair.Add(buffer[i]);
        done += static_cast<std::int64_t>(piece);
    }
    return WriteWordAt(n, pair.sum) && WriteWordAt(n + 2, pair.rotation);
}

bool GameFile::Finish() {
    bool ok = false;
    // Read access through the stream has nothing to commit and succeeds; with nothing open the
    // result is false.
    if (copy_) ok = run_->Commit();
    else if (file_) ok = true;
    Close();
    return ok;
}

bool GameFile::Seek(std::int64_t offset) {
    // fseek takes a long, which has 32 bits on Windows, so larger offsets are refused before the
    // cast.
    return offset <= 0x7FFFFFFF && std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0;
}

bool GameFile::ReadAt(std::int64_t offset, void* destination, std::size_t count) {
    if (copy_) return copy_->ReadAt(offset, destination, count);
    if (!file_ || !Holds(offset, static_cast<std::int64_t>(count)) || !Seek(offset)) return false;
    return std::fread(destination, 1, count, file_) == count;
}

bool GameFile::WriteAt(std::int64_t offset, const void* source, std::size_t count) {
    return copy_ && copy_->WriteAt(offset, source, count);
}

bool GameFile::ReadByteAt(std::int64_t offset, std::uint8_t& value) { return ReadAt(offset, &value, 1); }

bool GameFile::ReadWordAt(std::int64_t offset, std::uint16_t& value) {
    std::uint8_t b[2];
    if (!ReadAt(offset, b, 2)) return false;
    value = Word(b);
    return true;
}

bool GameFile::WriteWordAt(std::int64_t offset, std::uint16_t value) {
    std::uint8_t b[2];
    PutWord(b, value);
    return WriteAt(offset, b, 2);
}

}  // namespace vk
