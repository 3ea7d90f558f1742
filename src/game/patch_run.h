// A patch of the game's files that says which file stopped it: the patch
// runs inside one run of working copies of its own, under the game folder's
// lock, and a failure comes back with the run's record of the game file
// and the reason.
#pragma once

#include <string>

#include "platform/working_copies.h"
#include "platform/file_failure.h"
#include "platform/game_lock.h"
#include "platform/message_id.h"
#include "velkora_strings.h"

namespace vk {

// `patch` returns its message id (an int or a MessageId; 0 or none is
// success); `commitFailed` is the message when the files cannot be put in
// place at the end. `failure` is emptied first and filled on failure.
template <class Patch>
MessageId PatchNamingFile(const std::string& gameFolder, int commitFailed, FileFailure& failure, Patch patch) {
    failure = FileFailure{};
    GameFolderLock lock(gameFolder);  // nests with the lock the patch takes itself
    if (!lock.ok()) return MessageId(str::GameFolderBusy);
    GameFileRun run;
    MessageId result(patch());
    if (result.ok() && !run.Commit()) result = MessageId(commitFailed);
    if (!result.ok()) failure = run.failure();
    return result;
}

}  // namespace vk
