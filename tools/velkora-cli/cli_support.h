// What several verbs share: command-line paths in the program's form, the
// progress dialog's texts as lines on standard error, and a temporary
// folder of the verb's own.
#pragma once

#include <memory>
#include <string>

#include "carset/carset.h"
#include "platform/progress.h"

namespace vk::cli {

// The program-form full path of a command-line path.
std::string FullPath(const std::string& arg);

// The car set that New gives; nullptr when memory cannot be had.
std::unique_ptr<CarSet> NewCarSet();
// False, after the message, when `path` (program form) is a read-only file
// and --force was not given; with --force its read-only mark is cleared.
bool MayOverwrite(const std::string& path);

// Saves as Save as does, with progress lines; 0, or 1 after the message.
int SaveCarSetTo(CarSet& carSet, const std::string& out);

// Prints each action line, and the file with its item counter at every
// tenth of a group and at its end, while a display is open. Installed for
// the lifetime of the object.
class ProgressLines : public ProgressSink {
public:
    ProgressLines();
    ~ProgressLines() override;
    ProgressLines(const ProgressLines&) = delete;
    ProgressLines& operator=(const ProgressLines&) = delete;

    bool Open(int total) override;
    void SetFile(const std::string& name) override { file_ = name; }
    void SetAction(const std::string& text) override;
    void SetItem(int current, int total) override;
    void Step(int) override {}
    void Close() override { open_ = false; }

private:
    ProgressSink* previous_;
    bool open_ = false;
    std::string file_;
    int lastTenth_ = -1;
};

// A fresh temporary folder under the system's temporary folder, installed
// as the program's TempFolder; emptied and removed when the verb ends. The
// folders that killed runs left there are swept first. Inside a scope that
// already set one up, that folder is used.
class TempFolderScope {
public:
    TempFolderScope();
    ~TempFolderScope();
    TempFolderScope(const TempFolderScope&) = delete;
    TempFolderScope& operator=(const TempFolderScope&) = delete;
    bool ok() const { return !path_.empty() || !previous_.empty(); }

private:
    std::string path_, previous_;
};

}  // namespace vk::cli
