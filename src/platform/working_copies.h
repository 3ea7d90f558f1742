// One run of changes to the game's files, made all or nothing. Every patch
// of the run works on the one working copy of its file, so that a file is
// read once and written once however many items go into it. Nothing on the
// disk changes until Commit: then every file whose bytes came out different
// is written beside itself and flushed, and only when all of them are on
// the disk does each take its file's place, one replace per file. A run
// that fails, or ends without Commit, leaves every game file as it was and
// no temporary file behind. A file whose bytes come out the same is not
// written at all.
//
// A small file's copy is held in memory; a large one is read where it lies
// and only its changed bytes are kept, or, when it is rewritten as a whole
// to another size, it is written to a temporary file beside it.
//
// Runs nest: a run opened while another is open joins it, its Commit does
// nothing and the outer run puts everything in place. So every patch
// operation opens its own run and works alone as well as inside an export.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_failure.h"

namespace vk {

// Files up to this size are held in memory while a run lasts.
constexpr std::int64_t kWorkingCopyInMemory = 1 << 20;

class WorkingCopy {
public:
    WorkingCopy(const WorkingCopy&) = delete;
    WorkingCopy& operator=(const WorkingCopy&) = delete;
    ~WorkingCopy();

    std::int64_t Size() const { return size_; }
    bool Holds(std::int64_t offset, std::int64_t count) const {
        return offset >= 0 && count >= 0 && offset <= size_ && count <= size_ - offset;
    }
    // Positioned and bounded: refused unless the range lies inside the file.
    bool ReadAt(std::int64_t offset, void* destination, std::size_t count);
    bool WriteAt(std::int64_t offset, const void* source, std::size_t count);
    bool ReadAll(std::vector<std::uint8_t>& out);
    // The whole new contents, from one or two blocks of bytes.
    bool ReplaceWith(const void* data, std::size_t size, const void* more = nullptr, std::size_t moreSize = 0);
    // The whole new contents written as a stream: the file returned (open
    // for reading and writing) lies beside the target; EndRewrite takes
    // what was written as the copy's contents.
    std::FILE* BeginRewrite();
    bool EndRewrite();
    // True when the run will write this file.
    bool changed() const { return changed_; }
    const std::string& path() const { return path_; }

private:
    friend class GameFileRun;
    friend std::int64_t GameFileSize(const std::string& path);
    enum class Kind { Memory, Overlay, Temp };
    explicit WorkingCopy(const std::string& path) : path_(path) {}
    bool Load(bool mayBeMissing);
    bool WriteOverlay(std::int64_t offset, const std::uint8_t* source, std::size_t count);
    void SetPatch(std::int64_t offset, const std::uint8_t* source, std::size_t count);
    bool MakeTemp(const char* mode);
    void DropTemp();
    void CloseSource();
    // Writes the new contents into `out` (Overlay: the source with the
    // patches laid over it).
    bool WriteContents(std::FILE* out);

    std::string path_;
    std::string source_;  // the file an Overlay reads: the target, or the one it is a copy of
    Kind kind_ = Kind::Memory;
    std::int64_t size_ = 0;
    bool changed_ = false;
    bool existed_ = true;
    std::vector<std::uint8_t> data_;                          // Memory
    std::FILE* sourceFile_ = nullptr;                         // Overlay
    std::map<std::int64_t, std::vector<std::uint8_t>> patches_;  // Overlay: changed ranges, apart
    std::FILE* temp_ = nullptr;                               // Temp (and a rewrite under way)
    std::string tempPath_;
};

// What the last Commit of an outermost run did; for tests and benchmarks.
struct CommitCounts {
    int replaced = 0;         // files put in place
    std::int64_t bytes = 0;   // bytes written for them
};

class GameFileRun {
public:
    GameFileRun();
    ~GameFileRun();
    GameFileRun(const GameFileRun&) = delete;
    GameFileRun& operator=(const GameFileRun&) = delete;

    // True while some run is open.
    static bool Active();
    bool joined() const { return owner_ != this; }

    // The working copy of an existing file, read on first use; nullptr
    // when the file is missing or cannot be read.
    WorkingCopy* Open(const std::string& path);
    // The same for a file that may not exist yet: a missing one starts
    // empty and is made by Commit when something is written into it.
    WorkingCopy* OpenOrNew(const std::string& path);
    // `to` is to hold what `from` holds before this run (a backup).
    bool KeepCopy(const std::string& from, const std::string& to);
    // Of the outermost run: puts every changed file in place (see the file
    // comment); false, and every game file as it was, when any write or
    // flush failed. Only a failing replace itself, after every file was
    // flushed, can leave some files new and the others old, each whole.
    // Of a joined run: true; the outer run commits.
    bool Commit();
    static CommitCounts LastCommit();
    // The game file that stopped the run (the last one that could not be
    // read or written) and why; kept by the outermost run, so that a caller
    // who opens a run around an operation learns which file it was.
    const FileFailure& failure() const { return owner_->failure_; }

private:
    friend std::int64_t GameFileSize(const std::string& path);
    WorkingCopy* Find(const std::string& path, bool mayBeMissing);
    void DropAll();

    void NoteFailure(const std::string& path);

    GameFileRun* owner_;
    FileFailure failure_;
    std::map<std::string, std::unique_ptr<WorkingCopy>> copies_;  // by folded path
    std::vector<WorkingCopy*> order_;                            // in the order first opened
    bool done_ = false;
};

// A whole game file written in the current run (or a run of its own).
bool WriteGameFile(const std::string& path, const void* data, std::size_t size, const void* more = nullptr,
                   std::size_t moreSize = 0);
// A whole game file of at most `capacity` bytes read as the current run
// sees it.
bool ReadGameFile(const std::string& path, std::uint8_t* buffer, std::size_t capacity, std::size_t& length);
bool ReadGameFile(const std::string& path, std::vector<std::uint8_t>& data, std::int64_t maxSize);
// Size as the current run sees it; -1 when missing.
std::int64_t GameFileSize(const std::string& path);

}  // namespace vk
