// Message boxes and file choosers.
#include "win32/boxes.h"

#include <commdlg.h>

#include <string>

#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "shellrules/rules.h"
#include "velkora_strings.h"
#include "win32/dialog.h"

namespace vk {

namespace {

// The IsWindow test covers an owner destroyed while its box was open. UpdateWindow paints at once
// instead of waiting for the message queue to run dry.
void RepaintOwner(HWND owner) {
    if (owner && IsWindow(owner)) {
        InvalidateRect(owner, nullptr, TRUE);
        UpdateWindow(owner);
    }
}

// The choice in force (the innermost), or none.
ChosenFile* g_chosen = nullptr;

// A non-zero id wins over `text`. With id 0 the text is shown, and a null text becomes "", so the
// box functions get a valid string either way.
const char* BoxText(int stringId, const char* text) { return stringId ? StringText(stringId) : (text ? text : ""); }

// Returns a reference, so the empty fallback is static and outlives the call. Without an installed
// host the settings path is empty.
const std::string& RememberedFolders() {
    static const std::string none;
    ProgramHost* host = InstalledProgramHost();
    return host ? host->SettingsFile() : none;
}

// Remembers the chosen folder (a settings file that cannot be written only
// loses the memory) and repaints what the chooser covered.
void AfterChoice(int titleId, const std::string& path) {
    // The chooser's title text is the key, so choosers with the same title share one remembered
    // folder. StartFolder must read with the same key.
    WriteRememberedFolder(RememberedFolders(), StringText(titleId), ChosenFolder(path));
    RepaintProgram();
}

std::string StartFolder(int titleId) {
    return ChooserStartFolder(ReadRememberedFolder(RememberedFolders(), StringText(titleId)), TempFolder());
}

// Converts in two passes: the first call has no buffer and only returns the length, the second
// fills the string. A failed conversion gives an empty string. With an explicit length, zeros
// inside the text are converted too, which WideList relies on.
std::wstring Wide(const char* text, std::size_t length) {
    int n = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0);
    std::wstring out(n > 0 ? static_cast<std::size_t>(n) : 0, L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), &out[0], n);
    return out;
}

// The + 1 takes in the terminator, so the result is one character longer than the text and even an
// empty text gives size 1.
std::wstring Wide(const std::string& text) { return Wide(text.c_str(), text.size() + 1); }

// A chooser's filter: pairs of texts, each ended by a zero, the whole by a
// second zero.
std::wstring WideList(const char* list) {
    // For "A\0B\0\0" the loop stops at n = 3, the first of the two closing zeros, and n + 2 = 5
    // characters include both. The list must end in two zeros, or the loop reads on past it.
    std::size_t n = 0;
    while (list[n] || list[n + 1]) ++n;
    return Wide(list, n + 2);
}

// The chooser in UTF-16, so that the chosen name comes back exactly: the
// ANSI chooser would give a look-alike of a name outside the code page
// (another file). Such a name is refused, with the name in the message.
bool RunChooser(HWND owner, int titleId, int filterId, const char* extension, DWORD flags, std::string& out,
                int& filterIndex) {
    wchar_t buffer[MAX_PATH] = L"";
    const std::string start = StartFolder(titleId);
    // `ofn` keeps bare pointers into these strings, so they have to live until the chooser
    // returns.
    const std::wstring filter = WideList(StringText(filterId)), title = Wide(StringText(titleId)),
                       initial = Wide(start), defaultExtension = Wide(extension ? extension : "");
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = MAX_PATH;
    // Emptiness is tested on `start`, since `initial` carries a converted terminator and is never
    // empty after a successful conversion.
    ofn.lpstrInitialDir = start.empty() ? nullptr : initial.c_str();
    ofn.lpstrTitle = title.c_str();
    ofn.lpstrDefExt = extension ? defaultExtension.c_str() : nullptr;
    ofn.Flags = flags;
    // `extension` also selects the chooser: null opens, anything else saves. Cancel and a chooser
    // error, such as a name too long for the buffer, both return false.
    if (!(extension ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn))) return false;
    filterIndex = static_cast<int>(ofn.nFilterIndex);
    if (PathFromWide(buffer, out)) return true;
    RefuseName(owner, buffer);
    return false;
}

}  // namespace

void RefuseName(HWND owner, const wchar_t* name) {
    const std::wstring text = Wide(StringText(str::NameNotRepresentable));
    const std::size_t at = text.find(L"%s");
    // The name replaces the two characters of "%s" by joining strings, not by formatting, so a
    // percent sign in a file name is shown as it is. A text without "%s" is shown whole, without
    // the name.
    const std::wstring shown = at == std::wstring::npos ? text : text.substr(0, at) + name + text.substr(at + 2);
    MessageBeep(0xFFFFFFFF);
    MessageBoxW(owner, shown.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    RepaintOwner(owner);
}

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
    // Any answer but Yes, including the 0 of a box that could not be shown, counts as No.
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
    // The temporary string lives until the end of this full expression, so its c_str() stays valid
    // while the box is open.
    ErrorBox(owner, MessageId(), FileFailureMessage(StringText(result.id), failure).c_str());
}

// The objects form a stack through `previous_`: with A and then B made, B is in force, and
// destroying B puts A back. They must therefore be destroyed in reverse order of their making.
ChosenFile::ChosenFile(const std::string& path) : path_(path), previous_(g_chosen) { g_chosen = this; }
ChosenFile::~ChosenFile() { g_chosen = previous_; }
// Taking the path does not end the choice. It stays in force until the destructor, so a
// ReplaceQuestion after the chooser still answers Yes, and a further chooser gets the same path.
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
    // Chosen into a local first, so `outPath` is left unchanged when the function returns false.
    std::string path;
    int filterIndex = 0;
    if (!RunChooser(owner, titleId, filterId, nullptr,
                    OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, path,
                    filterIndex))
        return false;
    outPath = path;
    AfterChoice(titleId, outPath);
    return true;
}

bool SaveFileChooser(HWND owner, int titleId, int filterId, int extensionId, std::string& outPath) {
    if (g_chosen) {
        g_chosen->Take(outPath);
        return true;
    }
    std::string chosen;
    int filterIndex = 0;
    // No OFN_OVERWRITEPROMPT here: the name can still change below, so a prompt could ask about a
    // different file. SaveFileChooserReplacing asks about the final name.
    if (!RunChooser(owner, titleId, filterId, StringText(extensionId), OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                    chosen, filterIndex))
        return false;
    // The extension follows the file type chosen (BMP or PNG for pictures).
    std::string path =
        SaveChooserName(chosen, StringText(filterId), filterIndex, StringText(extensionId));
    // An empty result refuses the choice: `outPath` keeps its value and no folder is remembered.
    if (path.empty()) {
        MessageBeep(0xFFFFFFFF);
        return false;
    }
    outPath = path;
    AfterChoice(titleId, outPath);
    return true;
}

bool SaveFileChooserReplacing(HWND owner, int titleId, int filterId, int extensionId, std::string& outPath) {
    // The chooser must run first, as it fills the `outPath` the question is about. After a No the
    // function returns false, but `outPath` already holds the new path and the folder is
    // remembered, so callers must go by the return value.
    return SaveFileChooser(owner, titleId, filterId, extensionId, outPath) && ReplaceQuestion(owner, outPath) == IDYES;
}

}  // namespace vk
