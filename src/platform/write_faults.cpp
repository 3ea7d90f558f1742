// The tests' write faults (write_faults.h): counted writes and moves, and
// the one that fails.
#include "platform/write_faults.h"

#include <cerrno>

namespace vk {

namespace {

// Decides for each counted write or move whether it may go ahead, and keeps the observer and the
// event list that the tests read. Arming and disarming both replace the whole of g_faults, so the
// counts and the fired mark start again from zero. Event recording and the observer do not depend
// on arming.
struct WriteFaults {
    bool armed = false;
    long failAt = 0;
    std::int64_t diskFullAfter = -1;
    long writes = 0;
    std::int64_t bytes = 0;
    bool fired = false;
} g_faults;

void (*g_replaceObserver)(const std::string&) = nullptr;

bool g_recording = false;
std::vector<FileEvent> g_events;

}  // namespace

void ArmWriteFaults(long failAtWrite, std::int64_t diskFullAfterBytes) {
    g_faults = WriteFaults{};
    g_faults.armed = true;
    g_faults.failAt = failAtWrite;
    g_faults.diskFullAfter = diskFullAfterBytes;
}

void DisarmWriteFaults() { g_faults = WriteFaults{}; }

void WatchReplacements(void (*observer)(const std::string& path)) { g_replaceObserver = observer; }

void ReportReplacement(const std::string& path) {
    if (g_replaceObserver) g_replaceObserver(path);
}

// The list is cleared on stopping as well as on starting, so the events must be read before
// recording is turned off.
void RecordFileEvents(bool on) {
    g_recording = on;
    g_events.clear();
}

bool RecordingFileEvents() { return g_recording; }
const std::vector<FileEvent>& RecordedFileEvents() { return g_events; }

void NoteFileEvent(FileEventKind kind, const std::string& path, const std::string& to) {
    if (g_recording) g_events.push_back(FileEvent{kind, path, to});
}

long CountedWrites() { return g_faults.writes; }
bool WriteFaultFired() { return g_faults.fired; }
bool WriteFaultsArmed() { return g_faults.armed; }

bool WriteAllowed(std::size_t& bytes) {
    if (!g_faults.armed) return true;
    ++g_faults.writes;
    if (g_faults.failAt > 0 && g_faults.writes >= g_faults.failAt) {
        g_faults.fired = true;
        bytes = 0;
        errno = EIO;
        return false;
    }
    // Only the part that still fits is granted: with a limit of 100 and 90 bytes counted, a write
    // of 20 is cut to 10 and the total becomes 100.
    if (g_faults.diskFullAfter >= 0 && g_faults.bytes + static_cast<std::int64_t>(bytes) > g_faults.diskFullAfter) {
        g_faults.fired = true;
        bytes = static_cast<std::size_t>(g_faults.diskFullAfter - g_faults.bytes);
        g_faults.bytes += static_cast<std::int64_t>(bytes);
        errno = ENOSPC;
        return false;
    }
    g_faults.bytes += static_cast<std::int64_t>(bytes);
    return true;
}

}  // namespace vk
