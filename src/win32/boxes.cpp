// Message boxes and file choosers.
#include "win32/boxes.h"

#include <commdlg.h>

#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "shellrules/rules.h"
#include "velkora_strings.h"
#include "win32/dialog.h"

namespace vk {

namespace {

void RepaintOwner(HWND owner) {
    if (owner && IsWindow(owner)) {
        InvalidateRect(owner, nullptr, TRUE);
        UpdateWindow(owner);
    }
}

// The choice in force (the innermost), or none.
ChosenFile* g_chosen = nullptr;

const char* BoxText(int stringId, const char* text) { return stringId ? StringText(stringId) : (text ? text : ""); }

const std::string& RememberedFolders() {
    static const std::string none;
    ProgramHost* host = InstalledProgramHost();
    return host ? host->SettingsFile() : none;
}

// Remembers the chosen folder (a settings file that cannot be written only
// loses the memory) and repaints what the chooser covered.
void AfterChoice(int titleId, const std::string& path) {
    WriteRememberedFolder(RememberedFolders(), StringText(titleId), ChosenFolder(path));
    RepaintProgram();
}

OPENFILENAMEA ChooserSetup(HWND owner, int titleId, int filterId, char* buffer, const std::string& start) {
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = StringText(filterId);
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
    ofn.lpstrTitle = StringText(titleId);
    return ofn;
}

std::string StartFolder(int titleId) {
    return ChooserStartFolder(ReadRememberedFolder(RememberedFolders(), StringText(titleId)), TempFolder());
}

}  // namespace

void ErrorBox(HWND owner, MessageId message, const char* text) {
    MessageBeep(0xFFFFFFFF);
    MessageBoxA(owner, BoxText(message.id, text), nullptr, MB_OK | MB_ICONEXCLAMATION);
    RepaintOwner(owner);
}

void InfoBox(HWND owner, MessageId message, const char* text) {
    MessageBoxA(owner, BoxText(message.id, text), StringText(str::ProgramName), MB_OK | MB_ICONINFORMATION);
    RepaintOwner(owner);
}

int YesNoQuestion(HWND owner, int stringId, const char* text) {
    int answer = MessageBoxA(owner, BoxText(stringId, text), StringText(str::ProgramName), MB_YESNO | MB_ICONQUESTION);
    RepaintOwner(owner);
    return answer == IDYES ? IDYES : IDNO;
}

int QuestionBox(HWND owner, const std::string& text, const std::string& caption, UINT buttons) {
    int answer = MessageBoxA(owner, text.c_str(), caption.c_str(), buttons | MB_ICONQUESTION);
    RepaintOwner(owner);
    return answer;
}

void ReportResult(HWND owner, MessageId result, int successId) {
    if (!result.ok())
        ErrorBox(owner, result);
    else if (successId != 0)
        InfoBox(owner, successId);
}

void ReportResult(HWND owner, MessageId result, const FileFailure& failure, int successId) {
    if (result.ok() || !failure.known()) return ReportResult(owner, result, successId);
    ErrorBox(owner, MessageId(), FileFailureMessage(StringText(result.id), failure).c_str());
}

ChosenFile::ChosenFile(const std::string& path) : path_(path), previous_(g_chosen) { g_chosen = this; }
ChosenFile::~ChosenFile() { g_chosen = previous_; }
void ChosenFile::Take(std::string& outPath) {
    outPath = path_;
    taken_ = true;
}

int ReplaceQuestion(HWND owner, const std::string& path) {
    if (g_chosen) return IDYES;  // the program's own file, chosen to be written
    if (!FileExists(path)) return IDYES;
    return QuestionBox(owner, StringText(str::ReplaceExistingFile), ReplaceQuestionCaption(), MB_YESNO) == IDYES
               ? IDYES
               : IDNO;
}

bool OpenFileChooser(HWND owner, int titleId, int filterId, std::string& outPath) {
    if (g_chosen) {
        g_chosen->Take(outPath);
        return true;
    }
    char buffer[MAX_PATH] = "";
    std::string start = StartFolder(titleId);
    OPENFILENAMEA ofn = ChooserSetup(owner, titleId, filterId, buffer, start);
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    if (!GetOpenFileNameA(&ofn)) return false;
    outPath = buffer;
    AfterChoice(titleId, outPath);
    return true;
}

bool SaveFileChooser(HWND owner, int titleId, int filterId, int extensionId, std::string& outPath) {
    if (g_chosen) {
        g_chosen->Take(outPath);
        return true;
    }
    char buffer[MAX_PATH] = "";
    std::string start = StartFolder(titleId);
    OPENFILENAMEA ofn = ChooserSetup(owner, titleId, filterId, buffer, start);
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    ofn.lpstrDefExt = StringText(extensionId);
    if (!GetSaveFileNameA(&ofn)) return false;
    // The extension follows the file type chosen (BMP or PNG for pictures).
    std::string path = ForceDefaultExtension(
        buffer, FilterExtension(StringText(filterId), static_cast<int>(ofn.nFilterIndex), StringText(extensionId)));
    if (path.empty()) {
        MessageBeep(0xFFFFFFFF);
        return false;
    }
    outPath = path;
    AfterChoice(titleId, outPath);
    return true;
}

bool SaveFileChooserReplacing(HWND owner, int titleId, int filterId, int extensionId, std::string& outPath) {
    return SaveFileChooser(owner, titleId, filterId, extensionId, outPath) && ReplaceQuestion(owner, outPath) == IDYES;
}

}  // namespace vk
