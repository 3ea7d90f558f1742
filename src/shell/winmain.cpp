// Program entry: start-up in its fixed order, the message loop, and the
// shutdown that the main window's destruction runs.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <memory>
#include <string>
#include <vector>

#include "carset/carset_file.h"
#include "carset/ui/info_text_dialogs.h"
#include "game/game_folder.h"
#include "game/ui/configuration_dialog.h"
#include "imaging/menu_art.h"
#include "pages/pit_crew.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/progress.h"
#include "resource_ids.h"
#include "shell/shell.h"
#include "shell/startup.h"
#include "velkora_strings.h"

namespace vk {

namespace {

HINSTANCE g_instance = nullptr;
std::unique_ptr<CarSet> g_carSet;
Settings g_settings;
std::string g_settingsFile;
HICON g_programIcon = nullptr;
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
    DeleteFolderFiles(TempFolder());
    RemoveFolder(TempFolder());
    g_tempFolderMade = false;
}

void FreeEverything() {
    InstallProgressSink(nullptr);
    if (g_comReady) CoUninitialize();
    g_comReady = false;
    if (g_programIcon) DestroyIcon(g_programIcon);
    if (g_carSetIcon) DestroyIcon(g_carSetIcon);
    g_programIcon = g_carSetIcon = nullptr;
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

int RunStartUp(HINSTANCE instance, const char* commandTail, int showCommand) {
    // 1. Instance and accelerators.
    g_instance = instance;
    HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_ACCELERATORS));

    // 2. The stores, zero-filled.
    g_carSet = AllocateCarSet();
    if (!g_carSet) return FailStartUp();

    // 3. Temporary folder and settings file beside the program.
    SetProgramPath(ModulePath());
    SYSTEMTIME now;
    GetLocalTime(&now);
    SetTempFolder(TempFolderName(ProgramFolder(), now.wHour, now.wMinute, now.wSecond, now.wMilliseconds / 10));
    g_settingsFile = SettingsFilePath(ProgramPath());

    // 4. Settings.
    g_settings = ReadSettings(g_settingsFile);

    // 5. Temporary folder (one that exists already is used as it is) and icons.
    if (!FolderExists(TempFolder()) && !MakeFolder(TempFolder())) return FailStartUp();
    g_tempFolderMade = true;
    g_programIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_PROGRAM));
    g_carSetIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_CARSET));
    if (!g_programIcon || !g_carSetIcon) return FailStartUp();

    // 6.-7. The document and the game.
    ResetCarSet(*g_carSet);
    SetMarkChangedHook(&RefreshTitle);
    GameInstall& game = CurrentGame();
    game = GameInstall{};
    game.folder = g_settings.gameFolder;
    if (!game.folder.empty()) game = RecogniseGame(game.folder);

    // 8. A car set named on the command line, taken as it stands.
    int openError = 0;
    if (commandTail && commandTail[0]) openError = OpenCarSet(*g_carSet, commandTail);

    // 9.-12. Windows.
    InitialiseCommonControls();
    g_comReady = SUCCEEDED(CoInitialize(nullptr));  // the folder browser of the configuration dialog
    HWND main = CreateMainWindow();
    if (!main) return FailStartUp();
    InstallProgressDialog();
    HMENU system = GetSystemMenu(main, FALSE);
    DeleteMenu(system, SC_SIZE, MF_BYCOMMAND);
    DeleteMenu(system, SC_MAXIMIZE, MF_BYCOMMAND);
    DrawMenuBar(main);
    CreateStatusPanel(main);
    ShowWindow(main, showCommand);
    UpdateWindow(main);

    // 13.-16. First-run and first-use dialogs.
    if (openError) ErrorBox(main, openError);
    if (DisclaimerDue(g_settings.disclaimerCounter)) {
        g_settings.disclaimerCounter = CounterAfterDisclaimer(g_settings.disclaimerCounter);
        if (!ShowDisclaimer(main)) ErrorBox(main, str::InsufficientMemory);
    }
    if (IsWindow(main) && ConfigurationDueAtStart(CurrentGame().folder, CurrentGame().exeVersion)) {
        if (!ConfigurationDialog(main)) ErrorBox(main, str::InsufficientMemory);
    }
    if (IsWindow(main) && openError == 0 && commandTail && commandTail[0] &&
        ShowInfoAfterOpen(g_carSet->info.infoPresent, g_settings.showInfo))
        ShowInfoText(main, InfoViewerMode::Automatic);

    // 17. The game's files: menu art expanded once, pit crew files upgraded
    // once; both report nothing here and show the progress dialog themselves.
    if (IsWindow(main)) {
        UpdateWindow(main);
        std::uint8_t* workspace = g_carSet->workspace.get();
        ExpandMenuArt(GameFolder(), workspace, reinterpret_cast<std::uint16_t*>(workspace + 65536));
        UpgradePitCrewFiles();
    }

    // 18. Message loop.
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        HWND window = MainWindow();
        if (window && accelerators && PostGreyedAccelerator(accelerators, window, msg)) continue;
        if (window && accelerators && TranslateAcceleratorA(window, accelerators, &msg)) continue;
        if (window && IsDialogMessageA(window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace

HINSTANCE ProgramInstance() { return g_instance; }
CarSet& TheCarSet() { return *g_carSet; }
Settings& ProgramSettings() { return g_settings; }
const std::string& SettingsFile() { return g_settingsFile; }
HICON ProgramIcon() { return g_programIcon; }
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
