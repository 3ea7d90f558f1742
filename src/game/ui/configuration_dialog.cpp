// The configuration dialog (the game folder, typed or browsed for) and
// starting the game from its folder.
#include "game/ui/configuration_dialog.h"

#include <windows.h>
#include <direct.h>
#include <shlobj.h>

#include <string>

#include "game/game_folder.h"
#include "resource_ids.h"
#include "shellrules/rules.h"
#include "velkora_strings.h"
#include "win32/boxes.h"
#include "win32/controls.h"
#include "win32/dialog.h"

namespace vk {

namespace {

// Lets the user type or browse for the game folder, and starts the game from it. OK hands the text
// of the box to ConfirmGameFolder; the dialog ends with 1 when the folder is accepted and with 0
// on Cancel, and ConfigurationDialog turns that into its result. Browsing only fills the box, so a
// picked folder passes the same check as a typed one. LaunchGame works apart from the dialog: it
// moves the program to the game's drive and folder, then creates the process there.
class ConfigurationDialogBox : public Dialog {
public:
    ConfigurationDialogBox(const GameInstall& game, const std::string& settingsFile)
        : game_(game), settingsFile_(settingsFile) {}

protected:
    bool OnInit() override {
        SendMessageA(Window(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon()));
        CentreWindow(ProgramMainWindow(), Window(), false);
        HWND edit = Item(IDC_CONFIG_FOLDER);
        // 259 characters and the terminating null fill a MAX_PATH buffer of 260.
        SendMessageA(edit, EM_LIMITTEXT, 259, 0);
        if (!game_.folder.empty()) SetWindowTextA(edit, game_.folder.c_str());
        SetFocus(edit);
        return false;
    }
    bool OnCommand(int id, int, HWND) override {
        switch (id) {
        case IDC_CONFIG_BROWSE:
            Browse();
            break;
        case IDOK:
            Accept();
            break;
        case IDCANCEL:
            End(0);
            break;
        default:
            break;
        }
        return true;
    }

private:
    void Browse() {
        char display[MAX_PATH] = "";
        BROWSEINFOA info{};
        info.hwndOwner = Window();
        info.pidlRoot = nullptr;
        info.pszDisplayName = display;
        info.lpszTitle = StringText(str::LocateGameFolderTitle);
        info.ulFlags = 0;
        LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
        if (!chosen) return;
        char path[MAX_PATH] = "";
        // A chosen item without a file system path makes the call fail, and the box then keeps its
        // text. The id list is the caller's to free either way.
        if (SHGetPathFromIDListA(chosen, path)) SetDlgItemTextA(Window(), IDC_CONFIG_FOLDER, path);
        CoTaskMemFree(chosen);
    }
    void Accept() {
        ConfigurationOutcome outcome = ConfirmGameFolder(ControlText(Window(), IDC_CONFIG_FOLDER), settingsFile_);
        // The message and the acceptance are tested separately, so an accepted folder can still
        // show a message before the dialog closes.
        if (!outcome.messageId.ok()) ErrorBox(Window(), outcome.messageId);
        if (!outcome.accepted) {
            HWND edit = Item(IDC_CONFIG_FOLDER);
            SendMessageA(edit, EM_SETSEL, 0, -1);
            SetFocus(edit);
            return;
        }
        End(1);
    }

    const GameInstall& game_;
    const std::string& settingsFile_;
};

}  // namespace

bool ConfigurationDialog(HWND owner, const GameInstall& game, const std::string& settingsFile) {
    ConfigurationDialogBox dialog(game, settingsFile);
    return dialog.RunModal(owner, IDD_CONFIGURATION) == 1;
}

bool LaunchGame(const GameInstall& game) {
    const std::string& folder = game.folder;
    int drive = LaunchDriveNumber(folder);
    if (drive == 0) return false;
    // _chdrive counts from 1 for A, so C is 3 and 0 is free to mean that the folder gives no
    // drive.
    if (_chdrive(drive) != 0) return false;
    if (!SetCurrentDirectoryA(folder.c_str())) return false;
    // The executable is named as the application, not parsed from a command
    // line, so a folder with spaces cannot start some other program.
    std::string exe = ExePath(game);
    // The quotes keep a path with spaces together as the first argument the game receives.
    std::string commandLine = "\"" + exe + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process))
        return false;
    // Closing the handles does not end the game; it runs on without this program waiting for it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

}  // namespace vk
