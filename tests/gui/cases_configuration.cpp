// GUI cases: The configuration dialog: locating the game folder, and the commands
// that need a usable game (Import, Export, Launch).
#include "kit.h"

#include <commctrl.h>

#include <set>

namespace {

using namespace kit;

void Configuration() {
    Program p = NewProgram();
    WriteIni(p, "113", "");
    std::string missing = MakeGame(p, "missing", Exe::None);
    std::string small = MakeGame(p, "small", Exe::TooSmall);
    std::string unsupported = MakeGame(p, "unsupported", Exe::Unsupported, Save::V100);
    std::string good = MakeGame(p, "good", Exe::V113, Save::V113);
    std::string runnable = MakeGame(p, "runnable", Exe::Runnable, Save::V113);
    Start(p);
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window appears");
    HWND config = WaitDialog(p, IDD_CONFIGURATION);
    Require(config != nullptr, "the configuration dialog opens at start");
    HWND edit = GetDlgItem(config, IDC_CONFIG_FOLDER);

    // Browse opens the folder browser with its title; cancelling changes nothing.
    SetText(edit, small);
    Click(config, IDC_CONFIG_BROWSE);
    // The configuration dialog has the same window class as the browser, so it is ruled out by
    // handle. Other dialogs are told apart by a direct child that carries the title text, not by
    // their caption.
    HWND browser = WaitTop(p, [&](HWND w) {
        if (w == config || ClassOf(w) != "#32770") return false;
        for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            if (Text(c) == Str(vk::str::LocateGameFolderTitle)) return true;
        return false;
    });
    Check(browser != nullptr, "Browse shows the folder browser titled \"Locate 'Rivora 3' directory...\"");
    if (browser) {
        Shot("folder-browser");
        Click(browser, IDCANCEL);
        WaitGone(browser);
    }
    Check(Text(edit) == small, "cancelling the browser leaves the folder text");

    SetText(edit, missing);
    Click(config, IDOK);
    std::string text = Answer(p, IDOK);
    // Comparing the find result with 0 asks that the box text begins with this sentence; more text
    // may follow it.
    Check(text.find("RV3.EXE is missing or corrupt!") == 0, "missing executable: '%s'", text.c_str());
    Check(IsWindow(config) && IsWindowVisible(config), "the dialog stays open");
    // With both pointers zero, EM_GETSEL gives the start in the low word and the end in the high
    // word of its result. A folder text of 20 characters that is wholly selected gives 0 and 20.
    LRESULT selection = SendMessageA(edit, EM_GETSEL, 0, 0);
    Check(LOWORD(selection) == 0 && HIWORD(selection) == missing.size(), "the whole folder text is selected");
    Check(Profile(p.ini, "Setup", "RV3Dir") == "<missing>", "nothing stored");

    SetText(edit, small);
    Click(config, IDOK);
    text = Answer(p, IDOK);
    Check(text.find("Unsupported (possibly compressed) RV3.EXE.") == 0, "too small: '%s'", text.c_str());
    // Unlike the missing executable, one that is too small brings a message and is still accepted:
    // the dialog closes and the folder is stored.
    Check(WaitGone(config), "the dialog closes: the folder is accepted");
    Check(Profile(p.ini, "Setup", "RV3Dir") == small, "RV3Dir stored: %s", Profile(p.ini, "Setup", "RV3Dir").c_str());

    // Import and Export without a usable executable open the configuration.
    for (int command : {IDM_IMPORT, IDM_EXPORT}) {
        Command(main, command);
        config = WaitDialog(p, IDD_CONFIGURATION, 5000);
        Check(config != nullptr, "%s opens the configuration dialog", command == IDM_IMPORT ? "Import" : "Export");
        if (!config) continue;
        Check(Text(GetDlgItem(config, IDC_CONFIG_FOLDER)) == small, "it shows the stored folder");
        if (command == IDM_IMPORT) {
            SetText(GetDlgItem(config, IDC_CONFIG_FOLDER), unsupported);
            Click(config, IDOK);
            text = Answer(p, IDOK);
            Check(text.find("Unsupported RV3.EXE version detected!") == 0, "unsupported: '%s'", text.c_str());
            Check(WaitGone(config), "the dialog closes");
            Check(Profile(p.ini, "Setup", "RV3Dir") == unsupported, "RV3Dir stored");
            // From here the variable holds whichever folder is stored, so the check at the top of
            // the Export turn compares with the unsupported folder and not with the small one.
            small = unsupported;
        } else {
            Shot("configuration");
            Click(config, IDCANCEL);
            WaitGone(config);
            Check(Profile(p.ini, "Setup", "RV3Dir") == unsupported, "cancel leaves the folder");
        }
    }
    // Alt+I is the accelerator of Import: the same gate.
    AltKey(main, 'I');
    config = WaitDialog(p, IDD_CONFIGURATION, 5000);
    Check(config != nullptr, "Alt+I opens the configuration dialog too");
    if (config) {
        Click(config, IDCANCEL);
        WaitGone(config);
    }
    // Launch does nothing at all without a usable executable.
    Command(main, IDM_LAUNCH);
    // A pass uses up the full 1.5 seconds, because the absence of a dialog can only be shown by
    // waiting for it.
    Check(WaitTop(p, [&](HWND w) { return w != main && ClassOf(w) == "#32770"; }, 1500) == nullptr,
          "Launch with no usable executable does nothing");

    // A recognised executable: accepted without a box; Launch of a file that
    // is no program fails with its message.
    Command(main, IDM_CONFIGURATION);
    config = WaitDialog(p, IDD_CONFIGURATION);
    Require(config != nullptr, "the Configuration command opens the dialog");
    SetText(GetDlgItem(config, IDC_CONFIG_FOLDER), good);
    Click(config, IDOK);
    Check(WaitGone(config), "a recognised executable is accepted");
    // Looking for a box after the dialog has gone also catches a message that comes late.
    Check(WaitBox(p, 1000) == nullptr, "without a message");
    Command(main, IDM_LAUNCH);
    text = Answer(p, IDOK, 8000);
    Check(text == "Failed to launch Rivora 3!", "Launch runs and reports the failed start: '%s'", text.c_str());

    // A game executable that runs: started in the game folder, no message.
    Command(main, IDM_CONFIGURATION);
    config = WaitDialog(p, IDD_CONFIGURATION);
    Require(config != nullptr, "the configuration dialog opens");
    SetText(GetDlgItem(config, IDC_CONFIG_FOLDER), runnable);
    Click(config, IDOK);
    Check(WaitGone(config), "the runnable executable is recognised");
    Command(main, IDM_LAUNCH);
    // The started executable is expected to leave this file behind with its current folder as the
    // content. The file's place and its text therefore both have to match the game folder.
    std::string marker = runnable + "\\launched.txt";
    Check(WaitFor([&] { return Exists(marker); }, 10000), "Launch starts the game's executable");
    Check(ReadAll(marker) == runnable, "in the game folder as current folder: '%s'", ReadAll(marker).c_str());
    Check(WaitBox(p, 1000) == nullptr, "without a message");
    CloseQuietly(p, main);

    // The stored folder survives a restart: recognised, no dialog at start.
    Start(p);
    main = WaitMain(p);
    Require(main != nullptr, "restart");
    // The first start of this case, with no folder stored yet, opened the dialog by itself. Now
    // the runnable game's folder is in the ini file, so the same wait has to end with nothing.
    Check(WaitDialog(p, IDD_CONFIGURATION, 1500) == nullptr, "restart with a recognised game: no configuration");
    CloseQuietly(p, main);
}

}  // namespace

kit::CaseList Cases_configuration() {
    // The case function has internal linkage, so this table is the way by which other source files
    // reach it.
    static const kit::Case kCases[] = {
        {"configuration", Configuration},
    };
    return kit::CaseList(kCases);
}
