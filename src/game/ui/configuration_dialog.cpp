// The configuration dialog (the game folder, typed or browsed for) and
// starting the game from its folder.
#include "game/ui/configuration_dialog.h"

#include <windows.h>
#include <direct.h>
#include <shlobj.h>

#include <string>

#include "game/game_folder.h"
#include "resource_ids.h"
#include "shell/shell.h"
#include "velkora_strings.h"

namespace vk {

namespace {

void Browse(HWND dialog) {
    char display[MAX_PATH] = "";
    BROWSEINFOA info{};
    info.hwndOwner = dialog;
    info.pidlRoot = nullptr;
    info.pszDisplayName = display;
    info.lpszTitle = StringText(str::LocateGameFolderTitle);
    info.ulFlags = 0;
    LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
    if (!chosen) return;
    char path[MAX_PATH] = "";
    if (SHGetPathFromIDListA(chosen, path)) SetDlgItemTextA(dialog, IDC_CONFIG_FOLDER, path);
    CoTaskMemFree(chosen);
}

void Accept(HWND dialog) {
    char folder[MAX_PATH] = "";
    GetDlgItemTextA(dialog, IDC_CONFIG_FOLDER, folder, 260);
    ConfigurationOutcome outcome = ConfirmGameFolder(folder, SettingsFile());
    if (!outcome.messageId.ok()) ErrorBox(dialog, outcome.messageId);
    if (!outcome.accepted) {
        HWND edit = GetDlgItem(dialog, IDC_CONFIG_FOLDER);
        SendMessageA(edit, EM_SETSEL, 0, -1);
        SetFocus(edit);
        return;
    }
    for (HWND window : {MainWindow(), TeamListWindow(), PageWindow()})
        if (window) PostMessageA(window, kGameFolderChanged, 0, 0);
    EndDialog(dialog, 1);
}

INT_PTR ConfigurationProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon()));
        CentreWindow(MainWindow(), dialog, false);
        HWND edit = GetDlgItem(dialog, IDC_CONFIG_FOLDER);
        SendMessageA(edit, EM_LIMITTEXT, 259, 0);
        if (!CurrentGame().folder.empty()) SetWindowTextA(edit, CurrentGame().folder.c_str());
        SetFocus(edit);
        return FALSE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_CONFIG_BROWSE:
            Browse(dialog);
            break;
        case IDOK:
            Accept(dialog);
            break;
        case IDCANCEL:
            EndDialog(dialog, 0);
            break;
        default:
            break;
        }
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

bool ConfigurationDialog(HWND owner) {
    return DialogBoxParamA(ProgramInstance(), MAKEINTRESOURCEA(IDD_CONFIGURATION), owner,
                           Guarded<ConfigurationProc>, 0) != -1;
}

bool LaunchGame() {
    const std::string& folder = CurrentGame().folder;
    int drive = LaunchDriveNumber(folder);
    if (drive == 0) return false;
    if (_chdrive(drive) != 0) return false;
    if (!SetCurrentDirectoryA(folder.c_str())) return false;
    // The executable is named as the application, not parsed from a command
    // line, so a folder with spaces cannot start some other program.
    std::string exe = ExePath();
    std::string commandLine = "\"" + exe + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

}  // namespace vk
