// The progress reporting of long operations (saving, export, menu art
// expansion, pit crew upgrade). The core drives these calls; the Windows
// progress dialog implements the sink, velkora-cli prints a line, tests
// record. There is at most one sink at a time, program-wide, as there is at
// most one progress dialog; with none installed every call does nothing.
#pragma once

#include <string>

namespace vk {

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    // Opens the display for `total` items (the bar's range); false when it
    // cannot be shown, and the operation then runs without it.
    virtual bool Open(int total) = 0;
    virtual void SetFile(const std::string& upperCaseName) = 0;
    virtual void SetAction(const std::string& text) = 0;
    virtual void SetItem(int current, int total) = 0;
    virtual void Step(int n) = 0;
    virtual void Close() = 0;
};

void InstallProgressSink(ProgressSink* sink);  // nullptr removes it
ProgressSink* InstalledProgressSink();

// The item counter "%.3d/%.3d" and the action line (`format` filled with
// `name`; with no format the name alone), as the progress display shows them.
std::string ProgressItemText(int current, int total);
std::string ProgressActionText(const std::string& format, const std::string& name);

// The FILE field's text for a path: its file name in upper case.
std::string ProgressFileName(const std::string& path);
// For workers inside a longer operation that the caller drives: when
// `progress` is set and a sink is installed, show the file, or count one
// item and advance the bar.
void ProgressShowFile(bool progress, const std::string& path);
void ProgressShowItem(bool progress, int current, int total);

// When a progress display draws: at most about 30 times a second however
// many items pass, so that drawing (slow under some window systems) never
// dominates the work. The first report after Start always draws, and so
// does a boundary: a new action line, or the last item of a group that
// lasted long enough to be watched, so that every such group's end is seen
// however fast its items go. A group that came and went between two draws
// (each of an export's hundred JAM files, say) forces no drawing of its own.
class ProgressDrawClock {
public:
    static constexpr unsigned kIntervalMs = 33;
    void Start() {
        drawn_ = false;
        lastItem_ = lastTotal_ = 0;
    }
    // True when a report at `nowMs` (a millisecond tick that may wrap) should
    // draw; the interval then counts from it.
    bool Due(unsigned nowMs, bool boundary = false) {
        if (!boundary && drawn_ && nowMs - last_ < kIntervalMs) return false;
        drawn_ = true;
        last_ = nowMs;
        return true;
    }

    // Item `current` of `total` reported at `nowMs`: true when it is the
    // last of a group that has lasted an interval. An item that does not
    // follow the one before (item 1, a count that goes back or stays, a new
    // total) starts a group.
    bool EndsWatchedGroup(unsigned nowMs, int current, int total) {
        if (current <= 1 || current <= lastItem_ || total != lastTotal_) groupStart_ = nowMs;
        lastItem_ = current;
        lastTotal_ = total;
        return current == total && nowMs - groupStart_ >= kIntervalMs;
    }

private:
    bool drawn_ = false;
    unsigned last_ = 0;
    unsigned groupStart_ = 0;
    int lastItem_ = 0, lastTotal_ = 0;
};

// The driving pattern shared by every caller. Begin with a total of 0 shows
// nothing; every later call is then skipped too.
class ProgressRun {
public:
    // `path`: the file worked on; its name (upper case) goes in the FILE field.
    ProgressRun(int total, const std::string& path);
    ~ProgressRun();  // closes the display
    ProgressRun(const ProgressRun&) = delete;
    ProgressRun& operator=(const ProgressRun&) = delete;

    // FILE field from a fixed text instead of a path (e.g. "RV3ART5.BIN").
    void FileText(const std::string& text);
    // The action line: `format` (a "%s" format) filled with `name`; with an
    // empty format the name alone.
    void Action(const std::string& format, const std::string& name);
    // "%.3d/%.3d" counter, then the bar advances by one.
    void Item(int current, int total);

private:
    ProgressSink* sink_ = nullptr;
};

}  // namespace vk
