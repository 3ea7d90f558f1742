// The program's message boxes and its two file choosers with their
// remembered folders. Every box repaints its owner when it goes, since
// under Wine what a box covered is not always drawn again by itself.
#pragma once

#include <windows.h>

#include <string>

#include "game/patch_run.h"
#include "platform/file_failure.h"
#include "platform/message_id.h"
#include "velkora_strings.h"

namespace vk {

// A box with a message the core returned, or with `text` when given.
void ErrorBox(HWND owner, MessageId message, const char* text = nullptr);
void InfoBox(HWND owner, MessageId message, const char* text = nullptr);
// "The name ... holds characters that cannot be kept ...", with the name as
// the system gave it.
void RefuseName(HWND owner, const wchar_t* name);
// The same with a string-table text named by its constant (0: `text`).
inline void ErrorBox(HWND owner, int stringId, const char* text = nullptr) {
    ErrorBox(owner, MessageId(stringId), text);
}
inline void InfoBox(HWND owner, int stringId, const char* text = nullptr) {
    InfoBox(owner, MessageId(stringId), text);
}
int YesNoQuestion(HWND owner, int stringId, const char* text = nullptr);  // IDYES or IDNO
// A question with the program's caption and the given buttons (MB_YESNO...).
int QuestionBox(HWND owner, const std::string& text, const std::string& caption, UINT buttons);
// A command's outcome: no message is success (with `successId` shown when
// not 0), a message the error to show.
void ReportResult(HWND owner, MessageId result, int successId = 0);
// The same with the game file that stopped it, and why, beside the message.
void ReportResult(HWND owner, MessageId result, const FileFailure& failure, int successId = 0);
// A patch of the game's files as a command (its Export button): run so that
// a failure names its file (PatchNamingFile), then reported as above, with
// "File Patched Successfully!" for success.
template <class Patch>
void ReportPatch(HWND owner, const std::string& gameFolder, Patch patch) {
    FileFailure failure;
    const MessageId result = PatchNamingFile(gameFolder, str::FailedToPatchGameFiles, failure, patch);
    ReportResult(owner, result, failure, str::FilePatchedSuccessfully);
}
// Asked before a chosen file is written over: IDYES (also when there is no
// such file) or IDNO.
int ReplaceQuestion(HWND owner, const std::string& path);

// A file the program chooses itself (a paste, a drop, a reload after an
// outside edit), so that a page's own Load or Save as runs unchanged with
// it: while one is in force, the next file chooser returns its path without
// opening (nor remembering a folder) and the replace question answers Yes.
class ChosenFile {
public:
    explicit ChosenFile(const std::string& path);
    ~ChosenFile();
    ChosenFile(const ChosenFile&) = delete;
    ChosenFile& operator=(const ChosenFile&) = delete;
    bool taken() const { return taken_; }  // a chooser took it
    void Take(std::string& outPath);

private:
    std::string path_;
    ChosenFile* previous_;
    bool taken_ = false;
};

bool OpenFileChooser(HWND owner, int titleId, int filterId, std::string& outPath);
bool SaveFileChooser(HWND owner, int titleId, int filterId, int extensionId, std::string& outPath);
// The save chooser followed by the replace question.
bool SaveFileChooserReplacing(HWND owner, int titleId, int filterId, int extensionId, std::string& outPath);

}  // namespace vk
