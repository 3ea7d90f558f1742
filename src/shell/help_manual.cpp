// Help > Velkora Help; see help_manual.h.
#include "shell/help_manual.h"

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/filehelpers.h"
#include "platform/files.h"
#include "shell/shell.h"
#include "velkora_strings.h"
#include "win32/boxes.h"

namespace vk {

namespace {

// The format is expected to hold one %s for the path. Format length plus path length plus one for
// the terminator is then enough, since the two characters of %s drop out.
void ReportManual(HWND owner, int formatId, const std::string& path) {
    const char* format = StringText(formatId);
    std::vector<char> text(std::string(format).size() + path.size() + 1);
    std::snprintf(text.data(), text.size(), format, path.c_str());
    // BoxText takes this text only when the message id is 0.
    ErrorBox(owner, MessageId(), text.data());
}

}  // namespace

void OpenManual(HWND owner) {
    const std::string path = ProgramFilePath(str::ManualFileName);
    if (!FileExists(path)) {
        ReportManual(owner, str::ManualMissing, path);
        return;
    }
    // The default verb of the file's type: the browser the user chose.
    HINSTANCE done = ShellExecuteA(owner, nullptr, path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecuteA returns a number dressed as a handle: above 32 means started, anything else is
    // an error code.
    if (reinterpret_cast<INT_PTR>(done) <= 32) ReportManual(owner, str::ManualNotOpened, path);
}

}  // namespace vk
