// Files written whole or not at all. The new contents go to a temporary
// file in the target's own folder, which then takes the target's place in
// one replace; a failure, or a kill at any moment, leaves the target exactly
// as it was or exactly as intended, never between the two. A temporary file
// that a killed run left behind is removed by the next writer into that
// folder (only files of this program's own pattern, of a process that no
// longer runs). A symbolic link stays a link: the file it names is the one
// replaced. A name that is no plain file (a device, a pipe) cannot be
// replaced and is written to directly. The new file is flushed to the disk
// before the replace and its folder after it, and it takes the old file's
// permission bits (and owner, where the process may give it).
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace vk {

class WholeFileWriter {
public:
    WholeFileWriter() = default;
    ~WholeFileWriter() { Abandon(); }
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // A new, empty version of `target`, open for reading and writing.
    bool Begin(const std::string& target);
    // A new version that starts as a copy of the target's bytes, open for
    // reading and writing: a patch in place is made on it.
    bool BeginFromCopy(const std::string& target);
    std::FILE* file() const { return file_; }
    bool active() const { return file_ != nullptr; }
    // Puts the new version in place; false (target unchanged, temporary
    // file removed) when any write, the flush or the replace failed.
    bool Commit();
    // Drops the new version; the target stays as it was.
    void Abandon();

private:
    bool BeginInPlace(const char* mode);
    std::FILE* file_ = nullptr;
    std::string target_, temp_;
    bool inPlace_ = false;   // a name that is no plain file: written to directly
    bool gathered_ = false;  // ... from an anonymous file, at the commit
};

// The whole of a file from one or two blocks of bytes.
bool WriteWholeFile(const std::string& target, const void* data, std::size_t size,
                    const void* more = nullptr, std::size_t moreSize = 0);

// A name for a new temporary file beside `target`, of the pattern that the
// sweep recognises; the file is not made.
std::string TempPathBeside(const std::string& target);
// Removes the temporary files of this program's pattern in `folder` whose
// process no longer runs.
void SweepLeftTempFiles(const std::string& folder);

}  // namespace vk
