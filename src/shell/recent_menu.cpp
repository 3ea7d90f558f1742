// The recent car sets in the File menu; see recent_menu.h.
#include "shell/recent_menu.h"

#include "platform/files.h"
#include "resource_ids.h"
#include "shell/shell.h"
#include "shellrules/recent_files.h"
#include "win32/boxes.h"

namespace vk {

namespace {

RecentFiles g_recent;
bool g_loaded = false;

RecentFiles& Recent() {
    if (!g_loaded) {
        g_recent = ReadRecentFiles(SettingsFile());
        g_loaded = true;
    }
    return g_recent;
}

// The list keeps full paths, so that an entry opens from any current folder.
std::string FullPathOf(const std::string& path) {
    char buffer[MAX_PATH] = "";
    DWORD length = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
    return length > 0 && length < sizeof buffer ? std::string(buffer, length) : path;
}

void Store(const RecentFiles& list) {
    Recent() = list;
    WriteRecentFiles(SettingsFile(), list);  // a settings file that cannot be written keeps the list for this run
    if (HWND main = MainWindow()) ShowRecentInMenu(main);
}

}  // namespace

void NoteRecentCarSet(const std::string& path) {
    if (path.empty()) return;
    Store(RememberRecent(Recent(), FullPathOf(path)));
}

void ShowRecentInMenu(HWND mainWindow) {
    HMENU file = GetSubMenu(GetMenu(mainWindow), 0);
    if (!file) return;
    for (int id = IDM_RECENT_FIRST; id <= IDM_RECENT_SEPARATOR; ++id) DeleteMenu(file, id, MF_BYCOMMAND);
    int exit = -1;
    for (int i = 0, count = GetMenuItemCount(file); i < count; ++i)
        if (GetMenuItemID(file, i) == IDM_EXIT) exit = i;
    if (exit < 0) return;
    const RecentFiles& list = Recent();
    int at = exit;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string text = RecentMenuText(static_cast<int>(i), list[i]);
        InsertMenuA(file, static_cast<UINT>(at++), MF_BYPOSITION | MF_STRING, IDM_RECENT_FIRST + i, text.c_str());
    }
    if (list.empty()) return;
    // A separator of our own id, so that the next call finds it again.
    MENUITEMINFOA separator{};
    separator.cbSize = sizeof separator;
    separator.fMask = MIIM_FTYPE | MIIM_ID;
    separator.fType = MFT_SEPARATOR;
    separator.wID = IDM_RECENT_SEPARATOR;
    InsertMenuItemA(file, static_cast<UINT>(at), TRUE, &separator);
}

bool IsRecentCommand(int commandId) { return commandId >= IDM_RECENT_FIRST && commandId <= IDM_RECENT_LAST; }

bool TakeRecentCarSet(HWND owner, int commandId, std::string& path) {
    std::size_t index = static_cast<std::size_t>(commandId - IDM_RECENT_FIRST);
    if (!IsRecentCommand(commandId) || index >= Recent().size()) return false;
    path = Recent()[index];
    if (FileExists(path)) return true;
    std::string text = RecentMissingText(path);
    Store(ForgetRecent(Recent(), path));
    ErrorBox(owner, MessageId(), text.c_str());
    return false;
}

}  // namespace vk
