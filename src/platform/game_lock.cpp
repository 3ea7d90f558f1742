// The game folder's writer lock (game_lock.h).
#include "platform/game_lock.h"

#include <chrono>
#include <map>
#include <memory>

#include "platform/filehelpers.h"
#include "platform/files.h"
#include "velkora_strings.h"

namespace vk {

namespace {

struct Hold {
    std::unique_ptr<FileLock> lock;  // null when no lock file could be made
    int depth = 0;
};

// The folders this process holds, by the folder's identity, so that two
// spellings of one folder are one hold.
std::map<std::string, Hold>& Holds() {
    static std::map<std::string, Hold> holds;
    return holds;
}

std::string LockFilePath(const std::string& gameFolder) {
    std::string folder = gameFolder;
    while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return GamePath(str::GameLockFile, folder);
}

}  // namespace

GameFolderLock::GameFolderLock(const std::string& gameFolder) {
    const std::string path = LockFilePath(gameFolder);
    key_ = IdentityPath(gameFolder);
    auto found = Holds().find(key_);
    if (found != Holds().end()) {
        ++found->second.depth;
        ok_ = true;
        return;
    }
    auto lock = std::make_unique<FileLock>();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGameLockWaitMilliseconds);
    for (;;) {
        FileLock::Result r = lock->TryTake(path);
        if (r == FileLock::Result::Taken) break;
        if (r == FileLock::Result::Unavailable) {
            lock.reset();
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            key_.clear();
            return;
        }
        PauseMilliseconds(20);
    }
    Hold& hold = Holds()[key_];
    hold.lock = std::move(lock);
    hold.depth = 1;
    ok_ = true;
}

GameFolderLock::~GameFolderLock() {
    if (!ok_) return;
    auto found = Holds().find(key_);
    if (found == Holds().end()) return;
    if (--found->second.depth == 0) Holds().erase(found);  // the FileLock's release removes the file
}

}  // namespace vk
