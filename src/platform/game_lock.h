// One writer per game folder at a time. Every run that patches a game's
// files holds this lock from before it reads the first file it will patch
// until after the last replace, so that two programs never copy the same
// file and replace it one after the other, the later one losing what the
// earlier one wrote. The lock is the system's own on a lock file in the
// game folder: held across processes and released when a process ends.
// Within one process the lock nests: an operation that takes it inside a
// run that holds it already goes ahead at once.
#pragma once

#include <string>

namespace vk {

// How long a run waits for another one to finish before it gives up.
constexpr int kGameLockWaitMilliseconds = 2000;

class GameFolderLock {
public:
    explicit GameFolderLock(const std::string& gameFolder);
    ~GameFolderLock();
    GameFolderLock(const GameFolderLock&) = delete;
    GameFolderLock& operator=(const GameFolderLock&) = delete;
    // False when another program held the folder for the whole wait: the
    // caller changes nothing and reports "Another program is changing the
    // Rivora 3 files; ...". A folder where no lock file can be made (missing,
    // or not this user's to write) is no reason to fail here: the writes
    // into it fail with their own message.
    bool ok() const { return ok_; }

private:
    std::string key_;
    bool ok_ = false;
};

}  // namespace vk
