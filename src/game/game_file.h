// Positioned, bounded access to one opened game file: every read and write
// names its offset and is refused unless it lies wholly inside the file, so
// a short or damaged file can neither be read past its end nor grown. An
// update is made on the file's working copy in the current run of changes
// (working_copies.h), or in a run of its own that Finish puts in place: the
// game never finds one of its files half patched. While a run is open, a
// file opened for reading is read as the run sees it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/working_copies.h"
#include "platform/bytes.h"

namespace vk {

class GameFile {
public:
    GameFile() = default;
    ~GameFile() { Close(); }
    GameFile(const GameFile&) = delete;
    GameFile& operator=(const GameFile&) = delete;

    bool OpenForReading(const std::string& path);
    // Works on the file's working copy; a changed file loses its read-only
    // attribute when it is put in place.
    bool OpenForUpdate(const std::string& path);
    // Ends the access; an update not finished is dropped, the file unchanged.
    void Close();
    std::int64_t Size() const { return size_; }

    // True when [offset, offset + count) lies inside the file.
    bool Holds(std::int64_t offset, std::int64_t count) const {
        return offset >= 0 && count >= 0 && offset <= size_ && count <= size_ - offset;
    }
    bool ReadAt(std::int64_t offset, void* destination, std::size_t count);
    bool WriteAt(std::int64_t offset, const void* source, std::size_t count);
    bool ReadByteAt(std::int64_t offset, std::uint8_t& value);
    bool ReadWordAt(std::int64_t offset, std::uint16_t& value);  // little-endian
    bool WriteByteAt(std::int64_t offset, std::uint8_t value) { return WriteAt(offset, &value, 1); }
    bool WriteWordAt(std::int64_t offset, std::uint16_t value);
    // Sets the game's checksum trailer (the last 4 bytes) to the bytes
    // before it, as they are in this update.
    bool UpdateChecksum();
    // Ends the access; an update in a run of its own is then put in place
    // (and not at all when no byte changed). False, the file as it was,
    // when a write or the replace failed.
    bool Finish();

private:
    bool Seek(std::int64_t offset);
    std::FILE* file_ = nullptr;
    std::unique_ptr<GameFileRun> run_;
    WorkingCopy* copy_ = nullptr;
    std::int64_t size_ = 0;
};

}  // namespace vk
