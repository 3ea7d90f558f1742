// GUI cases: an export into a game under "Program Files" by the program with
// its manifest's execution level and by a copy without one (Wine has no file
// virtualization: both write in place). A held game file named in the
// export's message is a case of the selection dialog's.
#include "kit.h"

#include <string>
#include <vector>

#include "transfer/selection.h"
#include "velkora_strings.h"

namespace {

using namespace kit;

// Exports the Team/Driver Data of the open set (the dialog's opening picks
// for a new set) and returns the message box's text, "" when none came.
std::string ExportTeamData(const Program& p, HWND main) {
    // A first start prepares the game's files with the main window disabled.
    WaitFor([&] { return IsWindowEnabled(main) != 0; }, 30000);
    Command(main, IDM_EXPORT);
    HWND d = WaitDialogCaption(p, vk::SelectionTitle(vk::TransferMode::Export));
    if (!d) return "(no export dialog)";
    Click(d, 810);  // the miscellaneous settings also go into the language files: RV3.EXE and the saved state only
    WaitFor([&] { return !Checked(d, 810); }, 3000);
    Click(d, IDOK);
    WaitGone(d);
    // The walk runs with the main window disabled; a failure's box follows.
    WaitFor([&] { return IsWindowEnabled(main) != 0; }, 30000);
    HWND box = WaitBox(p, 2000);
    if (!box) return "";
    std::string text = BoxText(box);
    Shot("export-message");
    Answer(p, IDOK);
    return text;
}

// A copy of the program whose manifest declares no execution level.
bool WithoutExecutionLevel(const std::string& exe, const std::string& copy) {
    if (!CopyFileA(exe.c_str(), copy.c_str(), FALSE)) return false;
    HMODULE image = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!image) return false;
    HRSRC found = FindResourceA(image, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    std::string manifest;
    if (found) {
        const char* data = static_cast<const char*>(LockResource(LoadResource(image, found)));
        manifest.assign(data, SizeofResource(image, found));
    }
    FreeLibrary(image);
    std::size_t from = manifest.find("<trustInfo"), to = manifest.find("</trustInfo>");
    if (from == std::string::npos || to == std::string::npos) return false;
    manifest.erase(from, to + std::string("</trustInfo>").size() - from);
    HANDLE update = BeginUpdateResourceA(copy.c_str(), FALSE);
    if (!update) return false;
    bool ok = UpdateResourceA(update, MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK),
                              &manifest[0], static_cast<DWORD>(manifest.size())) != 0;
    return EndUpdateResourceA(update, !ok) && ok;
}

void ProtectedFolderWithAndWithoutExecutionLevel() {
    char programFiles[MAX_PATH] = "";
    Require(GetEnvironmentVariableA("ProgramFiles", programFiles, sizeof programFiles) > 0, "the Program Files folder");
    char localAppData[MAX_PATH] = "";
    GetEnvironmentVariableA("LOCALAPPDATA", localAppData, sizeof localAppData);
    for (bool declared : {true, false}) {
        Program p = DemoProgram(declared ? "-as-invoker" : "-no-level");
        if (!declared) {
            const std::string plain = p.exe + ".plain";
            MoveFileA(p.exe.c_str(), plain.c_str());
            Require(WithoutExecutionLevel(plain, p.exe), "a copy of the program without an execution level");
        }
        const std::string game = std::string(programFiles) + "\\Rivora 3 " + (declared ? "a" : "b");
        RemoveTree(game);
        Require(MoveFileA((p.folder + "\\demo").c_str(), game.c_str()) != 0, "the game under %s", game.c_str());
        WriteIni(p, nullptr, game);
        const std::string before = ReadAll(game + "\\RV3.EXE");
        HWND main = StartMain(p);
        std::string text = ExportTeamData(p, main);
        CloseQuietly(p, main);
        const std::string store = std::string(localAppData) + "\\VirtualStore" + game.substr(2) + "\\RV3.EXE";
        Check(text.find(Str(vk::str::FailedToPatchGameFiles)) == std::string::npos, "%s: the export succeeds: '%s'",
              declared ? "asInvoker" : "no level", text.c_str());
        Check(ReadAll(game + "\\RV3.EXE") != before, "%s: RV3.EXE changed in place under Program Files",
              declared ? "asInvoker" : "no level");
        Check(!Exists(store), "%s: no copy in the VirtualStore (%s)", declared ? "asInvoker" : "no level",
              store.c_str());
        RemoveTree(game);
    }
}

}  // namespace

kit::CaseList Cases_game_file_failures() {
    static const kit::Case kCases[] = {
        {"game-file-protected-folder", ProtectedFolderWithAndWithoutExecutionLevel},
    };
    return kit::CaseList(kCases);
}
