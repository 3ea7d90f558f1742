// Checking that files are whole: every state a folder's files may be in
// (as they were, or as a move put them in place), and a sweep that fails
// an operation at each of its writes in turn and checks after each that
// every file is in one of those states, byte for byte.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vk::test {

class FileStates {
public:
    // Every file under `root` as it is now.
    void AddAll(const std::string& root);
    // While alive, every file a move puts in place adds its new state.
    void Watch();
    void StopWatching();
    // Files under `root` whose bytes are none of their states (with a
    // reason), and temporary files of the writers left behind.
    std::vector<std::string> Torn(const std::string& root) const;
    // Files under `root` that differ from their first state (the one taken
    // by the first AddAll), files added, files gone: what a run that is to
    // leave everything as it was must not leave.
    std::vector<std::string> Changed(const std::string& root) const;
    std::size_t FilesKnown() const { return states_.size(); }

private:
    void Add(const std::string& nativePath);
    std::map<std::string, std::set<std::pair<std::uint64_t, std::uint64_t>>> states_;  // path -> (size, hash)
    std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> first_;               // path -> first state
    bool sealed_ = false;  // the first states are taken
    static void Observe(const std::string& path);
};

struct SweepResult {
    long writes = 0;        // writes and moves of the operation without faults
    int points = 0;         // fault points tried
    int reported = 0;       // of them, runs that reported the failure
    std::size_t files = 0;  // files checked after each run
    // All-or-nothing sweeps: of the failed runs, those after which every
    // file was as before, and those that failed in their final replaces
    // and left some files new (each whole).
    int wholeOld = 0;
    int mixed = 0;
    std::vector<std::string> problems;
};

// What a failed run may leave: each file old or new (a writer of one file,
// or of files that may each be replaced on their own), or every file as it
// was, unless the failure came during the final replaces.
enum class Failure { EachFileWhole, AllOrNothing };

// Runs `operation` once without faults to learn its writes and the states
// its files pass through, then once per fault point with the Nth write
// failing (every N when the operation has at most `maxPoints` writes,
// otherwise `maxPoints` points spread evenly over them, the first and last
// included), and with the disk full after a few byte counts. Before each
// run `reset` puts `root` back as it was. `operation` returns whether it
// succeeded.
SweepResult SweepWriteFaults(const std::string& root, const std::function<void()>& reset,
                             const std::function<bool()>& operation, int maxPoints,
                             Failure failure = Failure::EachFileWhole);

// Puts a folder tree in the place of another (which is emptied first), as
// hard links where the file system allows.
void CopyTree(const std::string& from, const std::string& to);

}  // namespace vk::test
