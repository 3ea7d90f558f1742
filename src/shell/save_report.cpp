// File > Save Report...; see save_report.h.
#include "shell/save_report.h"

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "review/report.h"
#include "velkora_strings.h"
#include "win32/boxes.h"

namespace vk {

void SaveReportCommand(HWND owner, const CarSet& carSet) {
    std::string page;
    if (!SaveFileChooserReplacing(owner, str::SaveReportTitle, str::ReportFilter, str::ReportExtension, page)) return;
    // Splits at the last separator of either kind: `C:\out\car.html` gives folder `C:\out` and
    // name `car.html`. A bare name goes to the current folder.
    const std::size_t slash = page.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? "." : page.substr(0, slash);
    const std::string name = slash == std::string::npos ? page : page.substr(slash + 1);
    HCURSOR before = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    MessageId written = WriteCarSetReport(carSet, folder, name);
    // Put back before the result is looked at, so that an error box does not come up under the
    // wait cursor.
    SetCursor(before);
    if (!written.ok()) {
        ErrorBox(owner, written);
        return;
    }
    // The default verb of the page's type: the browser the user chose.
    HINSTANCE shown = ShellExecuteA(owner, nullptr, page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecute returns a status dressed as a handle: only values above 32 mean success. The
    // report stays written either way.
    if (reinterpret_cast<INT_PTR>(shown) <= 32) {
        const char* format = StringText(str::ReportNotOpened);
        // Room for the path put in once: a 20-character format with `%s` and a 30-character path
        // need 49 bytes with the terminator, and get 51.
        std::vector<char> text(std::string(format).size() + page.size() + 1);
        std::snprintf(text.data(), text.size(), format, page.c_str());
        ErrorBox(owner, MessageId(), text.data());
    }
}

}  // namespace vk
