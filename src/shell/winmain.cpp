// Program entry: start-up, the message loop, and the shutdown that the main
// window's destruction runs.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <memory>
#include <string>
#include <vector>

#include "carset/carset_file.h"
#include "carset/history.h"
#include "game/game_folder.h"
#include "game/pit_crew_files.h"
#include "imaging/menu_art.h"
#include "pages/ui/picture_actions.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/progress.h"
#include "resource_ids.h"
#include "shell/recent_menu.h"
#include "shell/shell.h"
#include "velkora_strings.h"
#include "win32/boxes.h"
#include "win32/dialog.h"

namespace vk {

namespace {

std::unique_ptr<CarSet> g_carSet;
Settings g_settings;
std::string g_settingsFile;
HICON g_carSetIcon = nullptr;
bool g_tempFolderMade = false;
bool g_comReady = false;

std::string ModulePath() {
    char buffer[MAX_PATH] = "";
    DWORD n = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    return std::string(buffer, n < sizeof buffer ? n : 0);
}

void RemoveTempFolder() {
    if (!g_tempFolderMade) return;
    ReleaseTempFolder();
    DeleteFolderFiles(TempFolder());
    RemoveFolder(TempFolder());
    g_tempFolderMade = false;
}

void FreeEverything() {
    InstallProgressSink(nullptr);
    if (g_comReady) CoUninitialize();
    g_comReady = false;
    if (g_carSetIcon) DestroyIcon(g_carSetIcon);
    g_carSetIcon = nullptr;
    SetMarkChangedHook(nullptr);
    g_carSet.reset();
}

// The system's accelerator translation swallows a command whose menu item is
// greyed; the toolbar and the accelerators never are (Alt+S of a never-saved
// car set runs Save, that is Save as), so such a key is posted here.
bool PostGreyedAccelerator(HACCEL accelerators, HWND window, const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    ACCEL table[16];
    int count = CopyAcceleratorTableA(accelerators, table, 16);
    bool alt = GetKeyState(VK_MENU) < 0, control = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
    for (int i = 0; i < count; ++i) {
        const ACCEL& a = table[i];
        if (!(a.fVirt & FVIRTKEY) || a.key != msg.wParam) continue;
        if (((a.fVirt & FALT) != 0) != alt || ((a.fVirt & FCONTROL) != 0) != control ||
            ((a.fVirt & FSHIFT) != 0) != shift)
            continue;
        UINT state = GetMenuState(GetMenu(window), a.cmd, MF_BYCOMMAND);
        if (state == static_cast<UINT>(-1) || !(state & (MF_GRAYED | MF_DISABLED))) return false;
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return true;
    }
    return false;
}

int FailStartUp() {
    MessageBoxA(nullptr, StringText(str::InsufficientMemory), nullptr, MB_OK | MB_ICONEXCLAMATION);
    RemoveTempFolder();
    FreeEverything();
    return 1;
}

void InitialiseCommonControls() {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_COOL_CLASSES};
    if (!InitCommonControlsEx(&icc)) InitCommonControls();
}

// What the kit asks of the program: its main window, the repaint after a
// box or chooser, and where the choosers remember their folders.
class ShellHost : public ProgramHost {
public:
    HWND MainWindow() const override { return vk::MainWindow(); }
    void RepaintWindows() override { RepaintProgramWindows(); }
    const std::string& SettingsFile() const override { return g_settingsFile; }
};
ShellHost g_host;

// The command line's tail as the system keeps it, in UTF-16: the ANSI tail
// holds a look-alike (or '?') for a character outside the code page.
std::wstring WideCommandTail() {
    const wchar_t* line = GetCommandLineW();
    if (!line) return {};
    if (*line == L'"') {
        ++line;
        while (*line && *line != L'"') ++line;
        if (*line) ++line;
    } else {
        while (*line && *line != L' ' && *line != L'\t') ++line;
    }
    while (*line == L' ' || *line == L'\t') ++line;
    return line;
}

int RunStartUp(HINSTANCE instance, const char* commandTail, int showCommand) {
    // The accelerators are kept for the message loop at the end.
    InstallProgramHost(&g_host);
    HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_ACCELERATORS));

    // The car set's stores come first: without them there is nothing to
    // show, and nothing else has been made yet that would have to be undone.
    g_carSet = AllocateCarSet();
    if (!g_carSet) return FailStartUp();

    // The temporary folder is named after the moment of the start and lies
    // beside the program, as the settings file does, so that the program
    // keeps everything in its own folder.
    SetProgramPath(ModulePath());
    SYSTEMTIME now;
    GetLocalTime(&now);
    const std::string timeTagged =
        TempFolderName(ProgramFolder(), now.wHour, now.wMinute, now.wSecond, now.wMilliseconds / 10);
    g_settingsFile = SettingsFilePath(ProgramPath());

    g_settings = ReadSettings(g_settingsFile);

    // The temporary folders that killed runs left are removed first; a
    // folder that exists already is never shared: another name is taken.
    SweepLeftTempFolders(ProgramFolder());
    SetTempFolder(CreateTempFolder(timeTagged));
    if (TempFolder().empty()) return FailStartUp();
    g_tempFolderMade = true;
    g_carSetIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_CARSET));
    if (!ProgramIcon() || !g_carSetIcon) return FailStartUp();

    // A new car set, and the game folder of the settings recognised once;
    // the windows read the result from CurrentGame().
    ResetCarSet(*g_carSet);
    EnableHistory(*g_carSet);
    SetMarkChangedHook(&RefreshTitle);
    GameInstall& game = CurrentGame();
    game = GameInstall{};
    game.folder = g_settings.gameFolder;
    if (!game.folder.empty()) game = RecogniseGame(game.folder);

    // A car set named on the command line: the whole tail is the path, taken
    // as it stands. A failure is reported once the main window can own the box.
    // A name outside the code page is refused, never opened as its look-alike.
    MessageId openError;
    const std::wstring wideTail = WideCommandTail();
    std::string exactTail;
    const bool tailRefused = !wideTail.empty() && !PathFromWide(wideTail.c_str(), exactTail);
    if (tailRefused) commandTail = nullptr;
    if (commandTail && commandTail[0]) {
        openError = OpenCarSet(*g_carSet, commandTail);
        if (openError.ok()) NoteRecentCarSet(commandTail);
    }

    // The windows. The main window has a fixed size, so its system menu
    // offers neither Size nor Maximize; the status panel covers the team
    // list until it is clicked or its time is up.
    InitialiseCommonControls();
    g_comReady = SUCCEEDED(CoInitialize(nullptr));  // the folder browser of the configuration dialog
    HWND main = CreateMainWindow();
    if (!main) return FailStartUp();
    InstallProgressDialog();
    HMENU system = GetSystemMenu(main, FALSE);
    DeleteMenu(system, SC_SIZE, MF_BYCOMMAND);
    DeleteMenu(system, SC_MAXIMIZE, MF_BYCOMMAND);
    DrawMenuBar(main);
    if (!CreateStatusPanel(main)) ShowPageAndTeamList(true);
    ShowWindow(main, showCommand);
    UpdateWindow(main);
    BuildPagesLater();

    // What the user must see before working comes after the main window is
    // shown, in this order: the open error, the disclaimer when it is due,
    // the configuration when the game cannot be used, and the information
    // text of the car set from the command line.
    if (tailRefused) RefuseName(main, wideTail.c_str());
    if (!openError.ok()) ErrorBox(main, openError);
    if (DisclaimerDue(g_settings.disclaimerCounter)) {
        g_settings.disclaimerCounter = CounterAfterDisclaimer(g_settings.disclaimerCounter);
        ShowDisclaimer(main);
    }
    if (IsWindow(main) && ConfigurationDueAtStart(CurrentGame().folder, CurrentGame().exeVersion))
        ConfigurationCommand(main);
    if (IsWindow(main) && openError.ok() && commandTail && commandTail[0] &&
        ShowInfoAfterOpen(g_carSet->info.infoPresent, g_settings.showInfo))
        InfoTextCommand(main, true);

    // The game's files are brought up to date once there is a window for the
    // progress dialog: the menu art expanded, old pit crew files upgraded.
    // Both happen only once per installation and report nothing here.
    if (IsWindow(main)) {
        UpdateWindow(main);
        std::uint8_t* workspace = g_carSet->workspace.get();
        ExpandMenuArt(GameFolder(), workspace, reinterpret_cast<std::uint16_t*>(workspace + 65536));
        UpgradePitCrewFiles();
    }

    // The accelerators (also those of greyed menu items) and the main
    // window's dialog keys take a message before it is dispatched.
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        HWND window = MainWindow();
        WatchFocus();
        if (window && PictureKey(msg, window, OpenPageWindow(), *g_carSet)) continue;
        const bool editKey = window && EditBoxKeepsKey(msg);
        if (window && accelerators && !editKey && PostGreyedAccelerator(accelerators, window, msg)) continue;
        if (window && accelerators && !editKey && TranslateAcceleratorA(window, accelerators, &msg)) continue;
        if (window && IsDialogMessageA(window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace

CarSet& TheCarSet() { return *g_carSet; }
Settings& ProgramSettings() { return g_settings; }
const std::string& SettingsFile() { return g_settingsFile; }
HICON CarSetIcon() { return g_carSetIcon; }

void RunShutdown() {
    // A settings file that cannot be written costs only the counter.
    WriteSettings(g_settingsFile, g_settings);
    RemoveTempFolder();
    FreeEverything();
    PostQuitMessage(0);
}

}  // namespace vk

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandTail, int showCommand) {
    try {
        return vk::RunStartUp(instance, commandTail, showCommand);
    } catch (...) {
        MessageBoxA(nullptr, vk::StringText(vk::str::InsufficientMemory), nullptr, MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
}
