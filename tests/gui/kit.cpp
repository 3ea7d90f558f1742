// The GUI test kit (see kit.h) and the driver's entry point: runs one named
// case under the same Wine server as the program it drives, prints one line
// per check and "PASS <case>" or "FAIL <case>" last.
//
//   velkora-driver.exe <case> <velkora.exe> <work folder> <screenshot folder>
//   velkora-driver.exe --list
#include "kit.h"

#include <commctrl.h>
#include <psapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "carset/carset.h"
#include "carset/carset_file.h"
#include "demo/demo_game.h"
#include "game/game_folder.h"
#include "game/team_tables.h"
#include "platform/filehelpers.h"
#include "shellrules/rules.h"

// Every cases_<window>.cpp, listed by the build (gui_cases.cpp).
std::vector<kit::CaseList> AllCaseLists();

namespace kit {
namespace {

// The four texts are set once by RunDriver from the command line, before the case runs. NewProgram
// and MakeCarSet build their paths from g_work and g_case, and Shot its file names from g_shots
// and g_case, so none of them may be called earlier.
std::string g_case;
std::string g_exe;
std::string g_work;
std::string g_shots;
// Raised by Report for each failed check. RunDriver turns it into the last line and the exit code:
// 0 failures give PASS and 0, one or more give FAIL and 1.
int g_failures = 0;
int g_shotCount = 0;

// Thrown by Require to leave a case from whatever depth it has reached, and caught in RunDriver.
// It carries nothing, because Report has printed and counted the failure before the throw.
struct Abort {};

// Shared by Check and Require. The text is cut at 1023 characters, and line breaks in it (from a
// message box, say) become blanks, so that one check stays one line of output. The flush brings
// the line out at once, so it is not lost if the driver is killed while a later step hangs.
void Report(bool ok, const char* format, va_list args) {
    char text[1024];
    std::vsnprintf(text, sizeof text, format, args);
    for (char* c = text; *c; ++c)
        if (*c == '\n' || *c == '\r') *c = ' ';
    std::printf("  %s %s\n", ok ? "ok  " : "FAIL", text);
    std::fflush(stdout);
    if (!ok) ++g_failures;
}

// For EnumWindows: `l` points at a pair of the wanted process id and the list to fill. Hidden
// windows are left out, and TRUE keeps the enumeration going to its end.
BOOL CALLBACK CollectWindow(HWND w, LPARAM l) {
    auto* search = reinterpret_cast<std::pair<DWORD, std::vector<HWND>>*>(l);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == search->first && IsWindowVisible(w)) search->second.push_back(w);
    return TRUE;
}

// For EnumChildWindows: `l` points at a pair of the wanted class name and the result. FALSE ends
// the enumeration at the first match, so later windows of the same class cannot replace it.
BOOL CALLBACK MatchClass(HWND w, LPARAM l) {
    auto* want = reinterpret_cast<std::pair<const char*, HWND>*>(l);
    if (ClassOf(w) == want->first) {
        want->second = w;
        return FALSE;
    }
    return TRUE;
}

// Screen coordinates in the 0..65535 range of absolute mouse input.
void MouseInput(DWORD flags, int screenX, int screenY) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    // The last pixel maps to 65535, hence the size less one: on a screen 1024 wide, x = 1023 gives
    // 65535 and x = 512 gives 512 * 65535 / 1023 = 32799. The product stays within an int for
    // coordinates up to 32768.
    in.mi.dx = screenX * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = screenY * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof(INPUT));
}

POINT ToScreen(HWND window, int x, int y) {
    POINT pt{x, y};
    ClientToScreen(window, &pt);
    return pt;
}

// Input and posted messages wait in the program's queue, and a message sent
// to its thread is handled before any of them, each time the thread asks
// for its next message. So each answered WM_NULL means that the thread went
// once more round its loop: after a few, what was queued before is handled
// (a click is three or four messages, and what they post in turn).
void Settle(HWND window) {
    for (int round = 0; round < 8; ++round) {
        DWORD_PTR result = 0;
        // A window that is gone, hung or silent for 3 seconds ends the settling without a report.
        // Callers find out through their own next check.
        if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &result)) return;
    }
}

// Real input goes to whatever window is in front, so the helpers that use SendInput on a given
// window call this first. A window already in front returns at once, without settling.
void BringToFront(HWND window) {
    // The foreground window is a top-level one, so a control has to be traced up to its root
    // before the comparison can hold.
    HWND top = GetAncestor(window, GA_ROOT);
    if (GetForegroundWindow() == top) return;
    // Asked again while it does not hold: on a busy machine the first
    // request can be lost in the program's own activation.
    WaitFor([&] {
        if (GetForegroundWindow() == top) return true;
        SetForegroundWindow(top);
        // The inner wait gives one request 500 ms to take effect before the outer loop asks again,
        // which makes about ten requests in the 5 seconds. If none holds, the caller goes on all
        // the same and its checks show the result.
        return WaitFor([&] { return GetForegroundWindow() == top; }, 500);
    }, 5000);
    Settle(top);  // the activation itself is handled before the input comes
}

}  // namespace

const std::string& CaseName() { return g_case; }

// --- reporting ----------------------------------------------------------------

void Check(bool ok, const char* format, ...) {
    // A failed check is counted and the case goes on; Require is for conditions without which the
    // following steps make no sense.
    va_list args;
    va_start(args, format);
    Report(ok, format, args);
    va_end(args);
}

void Require(bool ok, const char* format, ...) {
    va_list args;
    va_start(args, format);
    Report(ok, format, args);
    // The argument list has to be ended in the function that started it, so this comes before the
    // throw, which leaves the function.
    va_end(args);
    if (!ok) throw Abort{};
}

// The runner turns the BMP into a PNG of the same name.
void Shot(const char* label) {
    HDC screen = GetDC(nullptr);
    int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    // A positive height makes the rows run from the bottom up, which is the order of a BMP file,
    // so the bits can be written out below as they lie in memory.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, 0, 0, SRCCOPY);
    // GDI may hold drawing calls back in a batch. The bits are read directly from memory below, so
    // the copy has to be finished first.
    GdiFlush();
    // Rows of a 24-bit bitmap are padded to a multiple of 4 bytes: a width of 1366 takes 4098
    // bytes, and (4098 + 3) & ~3 gives 4100; a width of 1024 takes 3072 and stays so.
    int stride = (w * 3 + 3) & ~3;
    char name[MAX_PATH];
    // The counter is raised before use and keeps the pictures of a case in order: the third one,
    // labelled "zoom", ends in "-03-zoom.bmp". The number is used up even when the file cannot be
    // opened.
    std::snprintf(name, sizeof name, "%s\\%s-%02d-%s.bmp", g_shots.c_str(), g_case.c_str(), ++g_shotCount, label);
    if (FILE* f = std::fopen(name, "wb")) {
        // 0x4D42 is stored low byte first and so reads "BM" in the file. The pixels start at 54,
        // behind the 14 bytes of this header and the 40 of the next.
        BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(54 + stride * h), 0, 0, 54};
        std::fwrite(&file, sizeof file, 1, f);
        std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, f);
        std::fwrite(bits, static_cast<size_t>(stride) * h, 1, f);
        std::fclose(f);
    }
    // A bitmap still selected into a device context cannot be deleted, so the old one goes back in
    // first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// --- waiting --------------------------------------------------------------------

bool WaitFor(const std::function<bool()>& condition, int ms) {
    // The condition is tried at least once, even with a time of 0, and once more after the last
    // sleep before the time is looked at. The unsigned difference survives the wrap of the tick
    // count: from 0xFFFFFFF0 to 0x00000010 it is 0x20, or 32 ms.
    DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        if (static_cast<int>(GetTickCount() - start) >= ms) return false;
        Sleep(25);
    }
}

// --- texts ------------------------------------------------------------------------

std::string Str(int stringId) { return vk::StringText(stringId); }
// The caption is text 0 of a dialog's texts. WaitDialog and WatchProgress find their windows by
// it.
std::string DialogCaption(int dialogId) { return vk::DialogText(dialogId, 0); }
std::string DialogText(vk::DialogTextId id) { return vk::DialogText(id); }

// --- files -------------------------------------------------------------------------

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A file that cannot be opened gives the same empty string as an empty file; Exists tells the two
// apart. Binary mode keeps line ends and zero bytes as they are on disk.
std::string ReadAll(const std::string& path) {
    std::string data;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
        std::fclose(f);
    }
    return data;
}

// Replaces the whole file, in binary mode, so a line end is written just as the text has it. If
// the file cannot be opened, nothing is written or reported.
void WriteAll(const std::string& path, const std::string& data) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data.data(), 1, data.size(), f);
        std::fclose(f);
    }
}

// Makes a file of a given length without writing its content, then puts `text` (without its
// closing zero) at `offset`. For the corrupt save of size N, the one byte goes to N - 1, so the
// length stays N. A text reaching beyond `size` would lengthen the file. A null text or a negative
// offset leaves just the length.
void WriteSized(const std::string& path, long long size, long long offset, const char* text) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    LARGE_INTEGER end;
    end.QuadPart = size;
    SetFilePointerEx(h, end, nullptr, FILE_BEGIN);
    // The file ends where the pointer stands, so the pointer has to be moved to `size` first. The
    // text comes afterwards, because the file is already long enough for it then.
    SetEndOfFile(h);
    if (text && offset >= 0) {
        LARGE_INTEGER at;
        at.QuadPart = offset;
        SetFilePointerEx(h, at, nullptr, FILE_BEGIN);
        DWORD written = 0;
        WriteFile(h, text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
    }
    CloseHandle(h);
}

// Works from the deepest folder upwards, since RemoveDirectory takes only an empty folder. A
// folder that does not exist is no error: the search finds nothing and the removal simply fails.
void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            // Without this the recursion would enter the folder itself again and climb into its
            // parent. The `continue` goes to the loop's condition, so the search still moves to
            // the next entry.
            if (name == "." || name == "..") continue;
            std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                // DeleteFile refuses a read-only file, so its attributes are reset first.
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(find, &found));
        // An open search can keep its folder from being removed, so it is closed before
        // RemoveDirectoryA.
        FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
}

// A file that is missing or cannot be read gives a time of zero, so comparing two results also
// shows a file that has appeared or gone.
FILETIME WriteTime(const std::string& path) {
    FILETIME t{};
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) t = data.ftLastWriteTime;
    return t;
}

// Lists the direct subfolders whose name is exactly eight lower-case hex digits, as names without
// a path. "00a3f91c" counts; "00A3F91C", "a3f91c" and a plain file of a fitting name do not.
std::vector<std::string> TempFolders(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        std::string name = found.cFileName;
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name.size() != 8) continue;
        if (name.find_first_not_of("0123456789abcdef") == std::string::npos) names.push_back(name);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    return names;
}

// A key that is not in the file gives "<missing>", which a case can tell from a key that is there
// with an empty value.
std::string Profile(const std::string& ini, const char* section, const char* key) {
    char value[MAX_PATH] = "";
    GetPrivateProfileStringA(section, key, "<missing>", value, sizeof value, ini.c_str());
    return value;
}

// --- the program ----------------------------------------------------------------------

std::string DriverPath() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    return path;
}

// Gives the case a fresh folder of its own, with a copy of the program and the path of an INI file
// that is not written yet. What an earlier run left is removed first. Two programs in one case
// need different suffixes, or the second call would wipe the folder of the first. The copying is
// not checked here; without the copy, Start fails its Require.
Program NewProgram(const std::string& suffix) {
    Program p;
    p.folder = g_work + "\\" + g_case + suffix;
    RemoveTree(p.folder);
    CreateDirectoryA(p.folder.c_str(), nullptr);
    p.exe = p.folder + "\\velkora.exe";
    p.ini = p.folder + "\\velkora.INI";
    CopyFileA(g_exe.c_str(), p.exe.c_str(), FALSE);
    return p;
}

// Builds a game folder from two independent choices, so a program file of one version can be
// paired with a save of another or with none at all. Except for Runnable, the program file is just
// a length, with the signature in it where the version calls for one.
std::string MakeGame(const Program& p, const char* name, Exe exe, Save save) {
    std::string folder = p.folder + "\\" + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string path = folder + "\\RV3.EXE";
    switch (exe) {
    case Exe::V100:
        // The signature goes to this version's offset, and the length is 4096 more than that
        // offset, so the text lies well inside the file.
        WriteSized(path, vk::kSignatureOffset[0] + 4096, vk::kSignatureOffset[0], vk::kSignatureText);
        break;
    case Exe::V113:
        WriteSized(path, vk::kSignatureOffset[1] + 4096, vk::kSignatureOffset[1], vk::kSignatureText);
        break;
    case Exe::Unsupported:
        WriteSized(path, vk::kUnsupportedExeMinSize);
        break;
    case Exe::TooSmall:
        WriteSized(path, 500000);
        break;
    case Exe::Runnable: {
        // A real program that also carries the signature: the loader ignores
        // what lies behind its image.
        CopyFileA(DriverPath().c_str(), path.c_str(), FALSE);
        // OPEN_EXISTING keeps the program just copied; CREATE_ALWAYS, as WriteSized uses it, would
        // empty the file. The driver has to be shorter than the signature's offset, or the text
        // would overwrite part of its image.
        HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            LARGE_INTEGER at;
            at.QuadPart = vk::kSignatureOffset[1];
            SetFilePointerEx(h, at, nullptr, FILE_BEGIN);
            DWORD written = 0;
            WriteFile(h, vk::kSignatureText, vk::kSignatureLength, &written, nullptr);
            // Gives the file the same length as the one made for V113, with the signature 4096
            // bytes before its end.
            at.QuadPart = vk::kSignatureOffset[1] + 4096;
            SetFilePointerEx(h, at, nullptr, FILE_BEGIN);
            SetEndOfFile(h);
            CloseHandle(h);
        }
        break;
    }
    case Exe::None:
        break;
    }
    // An all-zero file has a matching trailer (both words 0); a 1 at the end breaks it.
    std::string sav = folder + "\\F1GSTATE.SAV";
    switch (save) {
    case Save::V100:
        WriteSized(sav, vk::kSaveFileSize[0]);
        break;
    case Save::V113:
        WriteSized(sav, vk::kSaveFileSize[1]);
        break;
    case Save::Corrupt:
        WriteSized(sav, vk::kSaveFileSize[1], vk::kSaveFileSize[1] - 1, "\x01");
        break;
    case Save::None:
        break;
    }
    return folder;
}

// Uses Require rather than Check, because a case without its game folder has nothing left to test.
std::string MakeDemo(const Program& p, const char* name) {
    std::string folder = p.folder + "\\" + name;
    Require(vk::MakeDemoGame(folder), "the demo game is made in %s", folder.c_str());
    return folder;
}

// A null or empty argument leaves its key as it is. The tests are needed because the system call
// takes a null value as an order to delete the key.
void WriteIni(const Program& p, const char* disclaimer, const std::string& gameFolder, const char* carSetInfo) {
    if (disclaimer) WritePrivateProfileStringA("Setup", "Disclaimer", disclaimer, p.ini.c_str());
    if (!gameFolder.empty()) WritePrivateProfileStringA("Setup", "RV3Dir", gameFolder.c_str(), p.ini.c_str());
    if (carSetInfo) WritePrivateProfileStringA("Setup", "CarSetInfo", carSetInfo, p.ini.c_str());
    // Three nulls make the system write out what it holds of this file in memory, so that a
    // program started next reads the new values.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, p.ini.c_str());
}

// Sets up a program whose INI names a V113 game folder of sized files and a matching save.
// MakeGame runs while the arguments are evaluated, so the folder is there before the INI names it.
Program QuietProgram(const std::string& suffix) {
    Program p = NewProgram(suffix);
    WriteIni(p, "113", MakeGame(p, "game", Exe::V113, Save::V113));
    return p;
}

// Like QuietProgram, but with the demo game as its folder, for cases that need game data that can
// be read, not just files of the right length.
Program DemoProgram(const std::string& suffix) {
    Program p = NewProgram(suffix);
    WriteIni(p, "113", MakeDemo(p));
    return p;
}

// Makes a car set file with the core's own code in the driver's process, so the program need not
// run for it. A null `info` or `firstTeam` and an empty `livery` leave what ResetCarSet put there.
void MakeCarSet(const std::string& path, const char* info, const char* firstTeam, const std::string& livery) {
    // The core's temporary files go to a folder beside the program's, not inside it, so
    // TempFolders does not find them when it looks through the program's folder.
    std::string temp = g_work + "\\" + g_case + "-scratch";
    CreateDirectoryA(temp.c_str(), nullptr);
    vk::SetTempFolder(temp);
    std::unique_ptr<vk::CarSet> carSet = vk::AllocateCarSet();
    vk::ResetCarSet(*carSet);
    if (firstTeam) vk::CopyField(carSet->teams[0].teamName, firstTeam);
    if (!livery.empty()) {
        for (int team = 0; team < vk::kTeamCount; ++team) {
            // Each team gets the same picture in both forms, and the source is set along with the
            // path, so the two agree.
            for (int form : {vk::kSoftware, vk::kHardware}) {
                vk::CopyField(carSet->teams[team].liveryPath[form], livery.c_str());
                carSet->teams[team].liverySource[form] = vk::ImageSource::BitmapFile;
            }
        }
    }
    if (info) {
        vk::CopyField(carSet->info.infoText, info);
        // The text and the mark that it is there are separate fields, and they are set together.
        carSet->info.infoPresent = 1;
    }
    // A failed save is reported with the id of its message, and the case goes on.
    vk::MessageId result = vk::SaveCarSet(*carSet, path);
    Check(result.ok(), "fixture car set written (%d)", result.id);
}

void Start(Program& p, const std::string& commandTail) {
    // The program's path is quoted because a folder name may contain blanks; the command tail is
    // passed on as it is, so a caller quotes its own paths.
    std::string line = "\"" + p.exe + "\"" + (commandTail.empty() ? "" : " " + commandTail);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    Require(CreateProcessA(p.exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, p.folder.c_str(), &startup,
                           &p.process) != 0,
            "velkora.exe starts");
    // Set only after the process has started. WaitExit and WorkingSet go by this flag before they
    // use the process handle.
    p.running = true;
}

HWND StartMain(Program& p, const std::string& commandTail) {
    Start(p, commandTail);
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window appears");
    return main;
}

// Tells whether the program ended by itself in time, and leaves no process behind either way. Once
// it has run, the handles are closed and `running` is false, so a second call just returns true.
bool WaitExit(Program& p, int ms) {
    if (!p.running) return true;
    bool ended = WaitForSingleObject(p.process.hProcess, ms) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(p.process.hProcess, 99);
    // TerminateProcess returns before the process is gone. This wait lets it finish, so that its
    // files are released before a case removes or rewrites them. After a normal end it returns at
    // once.
    WaitForSingleObject(p.process.hProcess, 5000);
    CloseHandle(p.process.hProcess);
    CloseHandle(p.process.hThread);
    p.running = false;
    return ended;
}

void CloseQuietly(Program& p, HWND main) {
    // Posted, so the driver is not held up while the program closes. Should the program put up a
    // question instead, it stays alive until WaitExit kills it, and the check fails.
    PostMessageA(main, WM_CLOSE, 0, 0);
    Check(WaitExit(p), "the program ends when its window is closed");
}

// The result is in bytes, and 0 when the program is not running or cannot be asked.
std::size_t WorkingSet(const Program& p) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!p.running || !GetProcessMemoryInfo(p.process.hProcess, &counters, sizeof counters)) return 0;
    return counters.WorkingSetSize;
}

// --- finding windows ----------------------------------------------------------------

std::string Text(HWND window) {
    // WM_GETTEXT is used because GetWindowText does not fetch the text of a control in another
    // process. The timeout keeps a hung program from hanging the driver. A failure gives an empty
    // text, like a window without one. The buffer is shared between calls, but the caller gets a
    // copy of it.
    static char buffer[21000];
    buffer[0] = '\0';
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG,
                             3000, &result))
        buffer[0] = '\0';
    return buffer;
}

std::string ClassOf(HWND window) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::vector<HWND> TopWindows(const Program& p) {
    std::pair<DWORD, std::vector<HWND>> search{p.process.dwProcessId, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.second;
}

HWND FindTop(const Program& p, const std::function<bool(HWND)>& match) {
    for (HWND w : TopWindows(p))
        if (match(w)) return w;
    return nullptr;
}

HWND WaitTop(const Program& p, const std::function<bool(HWND)>& match, int ms) {
    HWND found = nullptr;
    // The condition stores what it finds, so `found` holds the match when the wait succeeds and
    // null when the time runs out.
    WaitFor([&] { return (found = FindTop(p, match)) != nullptr; }, ms);
    return found;
}

HWND WaitMain(const Program& p, int ms) {
    // The main window's title starts with the program's name and "v".
    std::string start = Str(vk::str::ProgramName) + " v";
    // The title has to begin with the name and " v"; what follows, such as the "*" of a changed
    // car set, does not matter. The class alone would not do, as dialogs share it.
    return WaitTop(p, [&](HWND w) { return ClassOf(w) == "#32770" && Text(w).rfind(start, 0) == 0; }, ms);
}

HWND WaitDialog(const Program& p, int dialogId, int ms) { return WaitDialogCaption(p, DialogCaption(dialogId), ms); }

HWND WaitDialogCaption(const Program& p, const std::string& caption, int ms) {
    return WaitTop(p, [&](HWND w) { return ClassOf(w) == "#32770" && Text(w) == caption; }, ms);
}

// A window that is merely hidden counts as gone too, so a true result does not mean that the
// handle is dead.
bool WaitGone(HWND window, int ms) {
    return WaitFor([&] { return !IsWindow(window) || !IsWindowVisible(window); }, ms);
}

// Searches children at every depth, not just the direct ones, and gives the first of the class or
// null. Choose uses it to reach the edit inside a combo box.
HWND FindDescendant(HWND parent, const char* className) {
    std::pair<const char*, HWND> want{className, nullptr};
    EnumChildWindows(parent, MatchClass, reinterpret_cast<LPARAM>(&want));
    return want.second;
}

HWND TeamList(HWND main) { return GetDlgItem(main, IDD_TEAM_LIST); }

HWND StatusPanel(HWND main) {
    HWND panel = GetDlgItem(main, IDD_STATUS_PANEL);
    return panel && IsWindowVisible(panel) ? panel : nullptr;
}

// The pages are made once and then hidden and shown with their tabs; a page
// that is not open is disabled as well, which is read without a message to
// the program (busy while a page opens). The open page may be hidden under
// the status panel.
HWND Page(HWND main) {
    for (int i = 0; i < vk::kTabCount; ++i)
        if (HWND page = PageOf(main, vk::TabPageAt(i).dialogId)) return page;
    return nullptr;
}

HWND PageOf(HWND main, int pageDialogId) {
    HWND page = GetDlgItem(main, pageDialogId);
    return page && IsWindowEnabled(page) ? page : nullptr;
}

int TabPageId(int tabIndex) { return vk::TabPageAt(tabIndex).dialogId; }

// Turns a page's dialog id back into its place among the tabs; an id that belongs to no tab gives
// -1, which ChooseTab refuses.
int TabIndexOf(int pageDialogId) {
    for (int i = 0; i < vk::kTabCount; ++i)
        if (vk::TabPageAt(i).dialogId == pageDialogId) return i;
    return -1;
}

HWND ChooseTab(HWND main, int pageDialogId) {
    int index = TabIndexOf(pageDialogId);
    HWND tabs = GetDlgItem(main, IDC_MAIN_TABS);
    if (index < 0 || !tabs) return nullptr;
    // A page that is already open gets no keys. Otherwise the number of steps is the distance
    // between the tabs: from tab 1 to tab 4 it is three times Right, from 4 to 1 three times Left.
    // Key waits for the answer, so one page change is done before the next begins.
    if (!PageOf(main, pageDialogId)) {
        // The arrow keys move the selection as they do for a person with the
        // focus on the tabs; every page on the way opens and closes.
        int current = static_cast<int>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
        WPARAM key = index > current ? VK_RIGHT : VK_LEFT;
        for (int step = 0; step < (index > current ? index - current : current - index); ++step) Key(tabs, key);
    }
    HWND page = nullptr;
    // Waits until the page is both enabled and visible. `page` keeps the last result, so a page
    // that is open but stays hidden is still returned when the time is up; null means that it did
    // not open.
    WaitFor([&] { return (page = PageOf(main, pageDialogId)) != nullptr && IsWindowVisible(page); });
    return page;
}

// --- working windows -------------------------------------------------------------------

void Click(HWND dialog, int controlId) {
    // Posted, not sent: a button that opens a modal dialog would hold a sent message until that
    // dialog closes, and the driver could not work the dialog. The command reaches the dialog even
    // when the button is disabled or hidden, so a case tests that with Enabled or Visible.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(controlId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, controlId)));
}

void Command(HWND main, int commandId) { PostMessageA(main, WM_COMMAND, MAKEWPARAM(commandId, 0), 0); }

// "#32768" is the system's class for popup menus. The search covers the whole desktop, so the
// process id is compared to leave out the menus of other programs.
HWND ShownPopupMenu(HWND main) {
    DWORD pid = 0;
    GetWindowThreadProcessId(main, &pid);
    for (HWND w = FindWindowExA(nullptr, nullptr, "#32768", nullptr); w; w = FindWindowExA(nullptr, w, "#32768", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == pid && IsWindowVisible(w)) return w;
    }
    return nullptr;
}

bool PopupMenuShown(HWND main) { return ShownPopupMenu(main) != nullptr; }

void MenuKeys(HWND main, char menu, const std::vector<WPARAM>& keys) {
    // SC_KEYMENU with a letter opens the menu of that mnemonic, as Alt and the letter would. It is
    // posted because the menu's loop would hold a sent message until the menu closes.
    PostMessageA(main, WM_SYSCOMMAND, SC_KEYMENU, menu);
    // The menu's own loop takes the keys from the queue in order once it runs.
    WaitFor([&] { return PopupMenuShown(main); }, 3000);
    for (WPARAM key : keys) {
        // Lower-case letters are mnemonics and go in as characters; other values are virtual keys.
        // The two ranges overlap: 'a' to 'z' are also the codes from VK_NUMPAD1 to VK_F11, so
        // those keys cannot be passed through here.
        if (key >= 'a' && key <= 'z') {
            PostMessageA(main, WM_CHAR, key, 0);
        } else {
            PostMessageA(main, WM_KEYDOWN, key, 0);
            PostMessageA(main, WM_KEYUP, key, 0);
        }
    }
}

void CloseMenus(HWND main) {
    // The first Escape closes the open popup, the second leaves the menu bar.
    for (int i = 0; i < 2; ++i) {
        PostMessageA(main, WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageA(main, WM_KEYUP, VK_ESCAPE, 0);
    }
    WaitFor([&] { return !PopupMenuShown(main); }, 3000);
}

void AltKey(HWND main, WORD letter) {
    BringToFront(main);
    INPUT keys[4] = {};
    // Alt down, letter down, letter up, Alt up: the first two entries press and the last two
    // release. They go in with one SendInput call, so no other input can fall between them.
    const WORD codes[4] = {VK_MENU, letter, letter, VK_MENU};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = codes[i];
        keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(4, keys, sizeof(INPUT));
    Settle(main);
}

// Uses real input because shortcuts look at the state of Ctrl and Shift, which posted key messages
// do not change. BringToFront is needed, as the keys go to the window in front.
void CtrlKey(HWND main, WORD letter, bool shift) {
    BringToFront(main);
    std::vector<WORD> down = {VK_CONTROL};
    if (shift) down.push_back(VK_SHIFT);
    down.push_back(letter);
    std::vector<INPUT> keys;
    for (WORD code : down) {
        INPUT key{};
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = code;
        keys.push_back(key);
    }
    // Keys are released in the reverse order of pressing. With `shift` that makes six events:
    // Ctrl, Shift and the letter down, then the letter, Shift and Ctrl up. Without the releases,
    // Ctrl would stay down for the input that follows.
    for (auto it = down.rbegin(); it != down.rend(); ++it) {
        INPUT key{};
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = *it;
        key.ki.dwFlags = KEYEVENTF_KEYUP;
        keys.push_back(key);
    }
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    Settle(main);
}

void SetText(HWND window, const std::string& text) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 3000, &result);
}

void Type(HWND edit, const std::string& text) {
    // 0 to -1 selects the whole text, so the typing replaces what was there.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, WM_CLEAR, 0, 0);
    // Each key is handled before the next is sent; a key whose handling
    // opens a message box ends the typing there.
    for (char c : text) {
        // The text is expected to have "\r\n" line ends: of "a\r\nb", the keys a, Enter and b are
        // sent. A lone "\n" would leave no break at all.
        if (c == '\n') continue;  // Enter gives the line break
        DWORD_PTR result = 0;
        // Without the cast, a letter above 127 would arrive as a huge number, since char can be
        // signed: 0xE9 would be extended from -23.
        if (!SendMessageTimeoutA(edit, WM_CHAR, static_cast<unsigned char>(c), 0, SMTO_ABORTIFHUNG, 2000, &result))
            return;
    }
}

// Goes straight to the window procedure, past the program's message loop, so no character message
// or dialog key handling follows from it. The release has bits 30 and 31 set, as for a key that
// was down and is let go, and is left out when the press got no answer.
void Key(HWND window, WPARAM virtualKey) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutA(window, WM_KEYDOWN, virtualKey, 1, SMTO_ABORTIFHUNG, 2000, &result))
        SendMessageTimeoutA(window, WM_KEYUP, virtualKey, 0xC0000001, SMTO_ABORTIFHUNG, 2000, &result);
}

void MoveMouse(HWND window, int x, int y) {
    // Brought to the front first, so that the pointer meets this window and not one lying over it.
    // The screen position is worked out afterwards.
    BringToFront(window);
    POINT pt = ToScreen(window, x, y);
    SetCursorPos(pt.x, pt.y);
    MouseInput(MOUSEEVENTF_MOVE, pt.x, pt.y);
    Settle(window);
}

void MouseClick(HWND window, int x, int y, bool right) {
    MoveMouse(window, x, y);
    POINT pt = ToScreen(window, x, y);
    // The button events carry no move flag, so they act where MoveMouse has left the pointer.
    MouseInput(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN, pt.x, pt.y);
    MouseInput(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP, pt.x, pt.y);
    Settle(window);
}

void MouseDoubleClick(HWND window, int x, int y) {
    // The two clicks go in one after the other, with no wait between them
    // that a busy machine could stretch beyond the double-click time.
    MoveMouse(window, x, y);
    POINT pt = ToScreen(window, x, y);
    for (int click = 0; click < 2; ++click) {
        MouseInput(MOUSEEVENTF_LEFTDOWN, pt.x, pt.y);
        MouseInput(MOUSEEVENTF_LEFTUP, pt.x, pt.y);
    }
    Settle(window);
}

void Drag(HWND window, POINT from, POINT to, int steps) {
    MoveMouse(window, from.x, from.y);
    POINT start = ToScreen(window, from.x, from.y);
    // Both ends are turned into screen pixels before the button goes down, so the path stays put
    // even if the window moves or scrolls during the drag.
    POINT end = ToScreen(window, to.x, to.y);
    MouseInput(MOUSEEVENTF_LEFTDOWN, start.x, start.y);
    // The press is handled before the first move, so that the program has begun its drag by then.
    Settle(window);
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        // Reckoned from the start at every step, so rounding does not add up and the last step
        // lands on the end: from 100 to 110 in three steps gives 103, 106 and 110.
        int x = start.x + (end.x - start.x) * i / steps;
        int y = start.y + (end.y - start.y) * i / steps;
        SetCursorPos(x, y);
        MouseInput(MOUSEEVENTF_MOVE, x, y);
        // Waiting moves that have not been handled are merged into one by the system; settling
        // after each lets the program see them singly.
        Settle(window);
    }
    MouseInput(MOUSEEVENTF_LEFTUP, end.x, end.y);
    Settle(window);
}

bool DropFiles(const Program& p, HWND window, const std::vector<std::string>& paths, POINT at) {
    // The list as the system builds it: a DROPFILES header, then the names,
    // each ending in a zero, and one more zero. A fixed memory block is its
    // own handle, so the block is written straight into the program.
    POINT screen = ToScreen(window, at.x, at.y);
    // A drop goes to the nearest window, from this one up through its parents, that accepts files.
    // False when none does.
    HWND target = window;
    while (target && !(GetWindowLongA(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) target = GetParent(target);
    if (!target) return false;
    POINT local = screen;
    ScreenToClient(target, &local);
    std::string block(sizeof(DROPFILES), '\0');
    // The closing zeros are added explicitly: the paths "a" and "bc" become a, 0, b, c, 0, and the
    // extra zero after the loop marks the end of the list. pFiles points behind the header, where
    // the first name starts.
    for (const std::string& path : paths) block += path + '\0';
    block += '\0';
    DROPFILES header{};
    header.pFiles = sizeof(DROPFILES);
    // With fNC false, the point counts in client pixels of the window that gets the message, which
    // may be a parent of `window`.
    header.pt = local;
    header.fNC = FALSE;
    header.fWide = FALSE;
    std::memcpy(&block[0], &header, sizeof header);
    void* remote = VirtualAllocEx(p.process.hProcess, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!remote) return false;
    SIZE_T written = 0;
    if (!WriteProcessMemory(p.process.hProcess, remote, block.data(), block.size(), &written) ||
        written != block.size())
        return false;
    // The driver does not free the block after this, since the program reads it later. True means
    // that the message is queued, not that the files have been taken.
    return PostMessageA(target, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0) != 0;
}

POINT CentreOf(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return POINT{r.right / 2, r.bottom / 2};
}

void ClickToolbarButton(HWND main, HWND toolbar, int index, bool click) {
    BringToFront(main);
    RECT r;
    GetWindowRect(toolbar, &r);
    // The answer packs the button's width in the low word and its height in the high word. With
    // buttons 24 wide, index 2 is pressed at 2 * 24 + 12 = 60 pixels from the left edge, or at 76
    // on the plain toolbar.
    LRESULT size = SendMessageA(toolbar, TB_GETBUTTONSIZE, 0, 0);
    int x = r.left + index * LOWORD(size) + LOWORD(size) / 2;
    int y = r.top + HIWORD(size) / 2;
    // The plain toolbar shows its two leading separators (8 pixels each).
    if (ClassOf(GetParent(toolbar)) != "ReBarWindow32") x += 16;
    MouseInput(MOUSEEVENTF_MOVE, x, y);
    Settle(main);
    // Without the click the pointer is left resting on the button, which is what brings up the tip
    // that ShownToolTip waits for.
    if (!click) return;
    MouseInput(MOUSEEVENTF_LEFTDOWN, x, y);
    MouseInput(MOUSEEVENTF_LEFTUP, x, y);
    Settle(main);
}

// Tooltip windows with an empty text are passed over. When the time runs out the result is empty,
// because a text that is not empty ends the wait.
std::string ShownToolTip(const Program& p, int ms) {
    std::string text;
    WaitFor([&] {
        for (HWND w : TopWindows(p))
            if (ClassOf(w) == "tooltips_class32" && !(text = Text(w)).empty()) return true;
        return false;
    }, ms);
    return text;
}

// --- reading windows -----------------------------------------------------------------------

std::string TextOf(HWND dialog, int controlId) { return Text(GetDlgItem(dialog, controlId)); }
bool Enabled(HWND dialog, int controlId) { return IsWindowEnabled(GetDlgItem(dialog, controlId)) != 0; }
bool Visible(HWND dialog, int controlId) { return IsWindowVisible(GetDlgItem(dialog, controlId)) != 0; }
// A check box in its third, undetermined state counts as not checked.
bool Checked(HWND dialog, int controlId) {
    return SendMessageA(GetDlgItem(dialog, controlId), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

RECT ScreenRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// With SB_CTL, `window` is a scroll bar control itself. For an edit or a list box the answer is
// the first visible line or item, not a number of pixels, so positions are comparable only within
// the same kind of control.
int ScrollPos(HWND window, int bar) {
    if (bar == SB_CTL) return static_cast<int>(SendMessageA(window, SBM_GETPOS, 0, 0));
    // Wine does not read another process's window scroll bars; the controls
    // that have them say where they stand.
    std::string kind = ClassOf(window);
    if (bar == SB_VERT && kind == "Edit") return static_cast<int>(SendMessageA(window, EM_GETFIRSTVISIBLELINE, 0, 0));
    if (bar == SB_VERT && kind == "ListBox") return static_cast<int>(SendMessageA(window, LB_GETTOPINDEX, 0, 0));
    return GetScrollPos(window, bar);
}

namespace {

// An item text of a list box or combo box. The controls keep their texts in
// Unicode; across processes only the wide form arrives whole.
std::string ItemText(HWND control, UINT lengthMessage, UINT textMessage, int index) {
    LRESULT length = SendMessageW(control, lengthMessage, index, 0);
    // Both kinds of control answer -1 for an index that does not exist, and that gives an empty
    // text. The length does not count the closing zero, hence the extra character in the buffer.
    if (length < 0) return "";
    std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(control, textMessage, index, reinterpret_cast<LPARAM>(&wide[0]));
    char text[2048] = "";
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, text, sizeof text, nullptr, nullptr);
    return text;
}

}  // namespace

std::vector<std::string> ListItems(HWND listBox) {
    std::vector<std::string> items;
    // A failed count is -1, so the loop does not run and the list is empty. ComboItems works the
    // same way.
    int count = static_cast<int>(SendMessageA(listBox, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) items.push_back(ItemText(listBox, LB_GETTEXTLEN, LB_GETTEXT, i));
    return items;
}

// -1 when nothing is selected; ComboSelection does the same.
int ListSelection(HWND listBox) { return static_cast<int>(SendMessageA(listBox, LB_GETCURSEL, 0, 0)); }

std::vector<std::string> ComboItems(HWND comboBox) {
    std::vector<std::string> items;
    int count = static_cast<int>(SendMessageA(comboBox, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) items.push_back(ItemText(comboBox, CB_GETLBTEXTLEN, CB_GETLBTEXT, i));
    return items;
}

int ComboSelection(HWND comboBox) { return static_cast<int>(SendMessageA(comboBox, CB_GETCURSEL, 0, 0)); }

// Read from the screen, so a window lying over this one gives its own colour.
COLORREF PixelOf(HWND window, int x, int y) {
    POINT pt = ToScreen(window, x, y);
    HDC screen = GetDC(nullptr);
    COLORREF colour = GetPixel(screen, pt.x, pt.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

std::vector<COLORREF> Pixels(HWND window, const RECT& client) {
    int w = client.right - client.left, h = client.bottom - client.top;
    std::vector<COLORREF> colours;
    if (w <= 0 || h <= 0) return colours;
    POINT origin = ToScreen(window, client.left, client.top);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    // The negative height makes the rows run from the top down, so the pixel at (x, y) of the
    // rectangle is entry y * w + x of the result. At 32 bits a pixel the rows need no padding.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, w, h, screen, origin.x, origin.y, SRCCOPY);
        GdiFlush();
        const auto* pixel = static_cast<const std::uint8_t*>(bits);
        colours.reserve(static_cast<std::size_t>(w) * h);
        // The bytes lie in the order blue, green, red and one unused: 00 00 FF gives RGB(255, 0,
        // 0), a pure red.
        for (int i = 0; i < w * h; ++i, pixel += 4) colours.push_back(RGB(pixel[2], pixel[1], pixel[0]));
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return colours;
}

// --- message boxes and file choosers -------------------------------------------------------

bool IsMessageBox(HWND window) {
    // Error boxes carry the system's caption; the others the program's name.
    std::string caption = Text(window);
    return ClassOf(window) == "#32770" && (caption == "Error" || caption == Str(vk::str::ProgramName));
}

HWND WaitBox(const Program& p, int ms) { return WaitTop(p, IsMessageBox, ms); }

std::string BoxText(HWND box) {
    // The message: the longest static text of the box.
    std::string best;
    // An icon is a static control too, with little or no text, which is why the longest text is
    // taken. Of two equally long ones the first is kept.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) != "Static") continue;
        std::string t = Text(child);
        if (t.size() > best.size()) best = t;
    }
    return best;
}

// Waits for a message box, presses the button with this id and returns the message. An empty
// result stands for no box, so a case can check the text alone.
std::string Answer(const Program& p, int button, int ms) {
    HWND box = WaitBox(p, ms);
    if (!box) return "";
    // Text and owner are read before the click, since the box cannot be asked once it has closed.
    std::string text = BoxText(box);
    HWND owner = GetWindow(box, GW_OWNER);
    Click(box, button);
    WaitGone(box);
    if (owner) Settle(owner);  // what the answer starts runs first
    return text;
}

bool Choose(const Program& p, int titleId, const std::string& name) {
    HWND chooser = WaitDialogCaption(p, Str(titleId));
    if (!chooser) return false;
    // The file name box: a combo box with an edit (cmb13), or a plain edit (edt1).
    HWND edit = nullptr;
    WaitFor([&] {
        HWND combo = GetDlgItem(chooser, 0x47c);
        if (combo && IsWindowVisible(combo)) edit = FindDescendant(combo, "Edit");
        // The plain edit is tried when the combo box is not there, not visible or has no edit in
        // it yet; the wait then looks again until the one found is visible.
        if (!edit) edit = GetDlgItem(chooser, 0x480);
        return edit != nullptr && IsWindowVisible(edit);
    }, 5000);
    if (!edit) return false;
    // Lets the chooser finish setting itself up, so that this does not overwrite the name put in
    // next.
    Settle(chooser);
    HWND owner = GetWindow(chooser, GW_OWNER);
    SetText(edit, name);
    Click(chooser, IDOK);
    // False also when the chooser stays open, for instance because it objects to the name.
    if (!WaitGone(chooser)) return false;
    // What the program does with the name runs before it takes messages again.
    if (owner) Settle(owner);
    return true;
}

bool CancelChooser(const Program& p, int titleId) {
    HWND chooser = WaitDialogCaption(p, Str(titleId));
    if (!chooser) return false;
    Settle(chooser);
    HWND owner = GetWindow(chooser, GW_OWNER);
    Click(chooser, IDCANCEL);
    if (!WaitGone(chooser)) return false;
    if (owner) Settle(owner);
    return true;
}

// --- shell helpers ---------------------------------------------------------------------------

std::string Title(HWND main) { return Text(main); }

bool Changed(HWND main) {
    std::string t = Title(main);
    // A "*" at the end of the title marks unsaved changes. The test for an empty title, which Text
    // gives for a window that does not answer, has to come first, because back() needs at least
    // one character.
    return !t.empty() && t.back() == '*';
}

// Makes the car set count as changed by way of the information editor. The last wait reports
// nothing if the mark does not appear; the case checks that with Changed.
void MakeAChange(const Program& p, HWND main, const char* text) {
    Command(main, IDM_EDIT_INFO);
    HWND editor = WaitDialog(p, IDD_INFO_EDITOR);
    Require(editor != nullptr, "the information editor opens");
    SetText(GetDlgItem(editor, IDC_INFO_EDIT), text);
    Click(editor, IDOK);
    WaitGone(editor);
    WaitFor([&] { return Changed(main); }, 5000);
}

bool AboutCarSetRuns(const Program& p, HWND main) {
    // From a freshly opened menu, the first Up goes round to the last item and the second to the
    // one above it, which Enter then runs. A change in the order at the end of that menu would
    // break this.
    MenuKeys(main, 'h', {VK_UP, VK_UP, VK_RETURN});
    HWND viewer = WaitDialog(p, IDD_INFO_VIEWER, 3000);
    if (!viewer) {
        // If the item did nothing, the menu may still be open, and it would swallow the keys and
        // commands of the next step.
        CloseMenus(main);
        return false;
    }
    Click(viewer, IDCANCEL);
    WaitGone(viewer);
    return true;
}

// Tells whether the item with the mnemonic "s" brings up the chooser for saving. The chooser is
// cancelled, so no file is written.
bool SaveMenuRuns(const Program& p, HWND main) {
    MenuKeys(main, 'f', {'s'});
    HWND chooser = WaitDialogCaption(p, Str(vk::str::SaveCarSetAsTitle), 3000);
    if (!chooser) {
        CloseMenus(main);
        return false;
    }
    Click(chooser, IDCANCEL);
    WaitGone(chooser);
    return true;
}

// --- the driver ---------------------------------------------------------------------------------

LRESULT CALLBACK TrivialProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Posts the message that makes GetMessage return 0 and so ends the loop in RunTrivialWindow;
    // without it the process would outlive its window.
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
}

int RunTrivialWindow() {
    WNDCLASSA c{};
    c.lpfnWndProc = TrivialProc;
    c.hInstance = GetModuleHandleA(nullptr);
    c.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    c.lpszClassName = "TrivialWindow";
    RegisterClassA(&c);
    HWND window = CreateWindowExA(0, c.lpszClassName, "Trivial", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 640,
                                  480, nullptr, nullptr, c.hInstance, nullptr);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}

// Returns 0 for a passed case, 1 for a failed one, and 2 for wrong arguments or an unknown case.
int RunDriver(int argc, char** argv) {
    // Started by the program's Launch command as the game: leave a note of
    // the current folder and end.
    std::string self = DriverPath();
    // The same program plays several parts and tells them by its own file name; Exe::Runnable
    // makes the RV3.EXE copy. This has to come before the arguments are looked at, as a copy is
    // not started with the driver's. The length test keeps the pointer from starting before the
    // text.
    if (self.size() >= 7 && _stricmp(self.c_str() + self.size() - 7, "RV3.EXE") == 0) {
        char folder[MAX_PATH] = "";
        GetCurrentDirectoryA(sizeof folder, folder);
        WriteAll(std::string(folder) + "\\launched.txt", folder);
        return 0;
    }
    // Started as TRIVIAL.EXE: the plainest window a program can show, the
    // yardstick of the program's start.
    if (self.size() >= 11 && _stricmp(self.c_str() + self.size() - 11, "TRIVIAL.EXE") == 0) return RunTrivialWindow();
    std::vector<CaseList> lists = AllCaseLists();
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const CaseList& list : lists)
            for (std::size_t i = 0; i < list.count; ++i) std::printf("%s\n", list.cases[i].name);
        return 0;
    }
    if (argc != 5) {
        std::fprintf(stderr, "usage: velkora-driver <case> <velkora.exe> <work folder> <screenshot folder>\n");
        return 2;
    }
    g_case = argv[1];
    g_exe = argv[2];
    g_work = argv[3];
    g_shots = argv[4];
    CreateDirectoryA(g_work.c_str(), nullptr);
    CreateDirectoryA(g_shots.c_str(), nullptr);
    for (const CaseList& list : lists) {
        for (std::size_t i = 0; i < list.count; ++i) {
            const Case& c = list.cases[i];
            // Names have to match exactly, and the function returns after the first match, so a
            // second case of the same name would not run.
            if (g_case != c.name) continue;
            try {
                c.run();
            } catch (const Abort&) {
                // Require has already counted the failure, so the result is FAIL without a further
                // check; the picture shows where the case stopped.
                Shot("aborted");
            } catch (...) {
                // Adds a failure of its own, since such an exception has not been counted and the
                // case could otherwise pass.
                Check(false, "unexpected exception in the driver");
            }
            std::printf("%s %s\n", g_failures ? "FAIL" : "PASS", c.name);
            return g_failures ? 1 : 0;
        }
    }
    std::fprintf(stderr, "unknown case %s\n", g_case.c_str());
    return 2;
}

// GetFocus knows just the windows of the calling thread; this asks the thread that owns `window`,
// in whatever process it runs. Null when that thread has no focus or cannot be asked.
HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

bool Focus(HWND dialog, int controlId) {
    HWND control = GetDlgItem(dialog, controlId);
    auto focused = [&] {
        HWND focus = FocusOf(control);
        // The focus of a combo box can lie in the edit inside it, so a child of the control counts
        // too.
        return focus == control || (focus && IsChild(control, focus));
    };
    for (int click = 0; click < 3; ++click) {
        // This is a real click, so a control that reacts to clicks does so as well. A click that
        // has no effect is repeated twice more, with up to 5 seconds of waiting after each.
        MouseClick(control, 4, 4);
        if (WaitFor(focused, 5000)) return true;
    }
    return false;
}

bool ShowsText(HWND dialog, int controlId, const std::string& text) {
    return WaitFor([&] { return TextOf(dialog, controlId) == text; }, 5000);
}

void PageShot(HWND page, const char* label) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(page, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &result);
    // The first message waits until the program is ready, then the whole window with its children
    // is asked to paint, and the second message waits until the program answers again, so the
    // picture does not catch a half-drawn page.
    RedrawWindow(GetAncestor(page, GA_ROOT), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    SendMessageTimeoutA(page, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &result);
    Shot(label);
}

// The key goes to whatever has the focus at that moment, so Focus or BringToFront has to come
// first. With no window to settle on, a fixed pause stands in for it.
void PressKey(WORD key) {
    INPUT keys[2] = {};
    for (int i = 0; i < 2; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = key;
        keys[i].ki.dwFlags = i ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(2, keys, sizeof(INPUT));
    Sleep(120);
}

// Reads the teams with the core's own reader, which gives a case the values that it can expect the
// program to show. If the reading fails, that is reported and the reset car set is returned.
std::unique_ptr<vk::CarSet> DemoTeams(const std::string& game) {
    std::unique_ptr<vk::CarSet> c = vk::AllocateCarSet();
    vk::ResetCarSet(*c);
    vk::GameInstall install = vk::RecogniseGame(game);
    Check(vk::ReadTeamTables(*c, install, vk::kTablesTeamsPage).ok(), "the demo game's tables read");
    return c;
}

namespace {

// A text being replaced can be read half old, half new: a text counts once
// two reads in a row agree.
std::string StableText(HWND control) {
    char text[160] = "", again[160] = "";
    if (!control) return std::string();  // the dialog is still being made
    // GetWindowText does not wait for the other process, so the texts can be read while the
    // program is busy with its work. There are at most five reads: "ab", "abc", "abc" gives "abc"
    // at the third. If no two in a row agree, the result is empty, and Remember passes over it.
    GetWindowTextA(control, text, sizeof text);
    for (int i = 0; i < 4; ++i) {
        GetWindowTextA(control, again, sizeof again);
        if (std::strcmp(text, again) == 0) return std::string(text);
        std::strcpy(text, again);
    }
    return std::string();
}

// Keeps each text once, in the order of first appearance, although the watching reads the same
// text many times over.
void Remember(std::vector<std::string>& seen, const std::string& text) {
    if (!text.empty() && std::find(seen.begin(), seen.end(), text) == seen.end()) seen.push_back(text);
}

DWORD WINAPI ShotThread(LPVOID label) {
    Shot(static_cast<const char*>(label));
    return 0;
}

}  // namespace

// Watches the progress window from before it appears until it is gone, and collects what it
// showed. The work has to be started without waiting for it, by a posted command for example, or
// the window could come and go before the watching begins.
ProgressSeen WatchProgress(HWND main, const char* shot, const std::function<bool(const ProgressSeen&)>& shotWhen,
                           int ms) {
    ProgressSeen seen;
    HANDLE shooter = nullptr;
    const std::string caption = DialogCaption(IDD_PROGRESS);
    // On a busy machine the watching needs the processor more than the program.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
    DWORD until = GetTickCount() + static_cast<DWORD>(ms);
    // There is no sleep in this loop, so that a text shown for a very short time is not missed.
    while (GetTickCount() < until) {
        HWND d = FindWindowA("#32770", caption.c_str());
        if (!d) {
            // Before the window has been seen, its absence means that the work has not begun;
            // afterwards, that it is over.
            if (seen.shown) break;
            continue;
        }
        seen.shown = true;
        Remember(seen.actions, StableText(GetDlgItem(d, IDC_PROGRESS_ACTION)));
        Remember(seen.items, StableText(GetDlgItem(d, IDC_PROGRESS_ITEM)));
        Remember(seen.files, StableText(GetDlgItem(d, IDC_PROGRESS_FILE)));
        if (!IsWindowEnabled(main)) seen.mainDisabled = true;
        if (IsWindowVisible(GetDlgItem(d, IDC_PROGRESS_ABORT_HINT))) seen.hintHidden = false;
        // The picture takes longer than the whole work may: it is taken
        // beside the watching, which goes on meanwhile.
        if (!shooter && shot && shotWhen(seen))
            shooter = CreateThread(nullptr, 0, ShotThread, const_cast<char*>(shot), 0, nullptr);
    }
    // Back to normal before the wait for the picture, so that the rest of the case does not crowd
    // out the program.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
    if (shooter) {
        // The picture is finished here, so that the case's next one does not overlap with it.
        WaitForSingleObject(shooter, 10000);
        CloseHandle(shooter);
    }
    return seen;
}

namespace {
constexpr const char* kStandInProgId = "VelkoraTestPage";
}

// Makes a command line that writes its argument to `record` the handler of .html files, for as
// long as the object lives. A case can then read from that file which page the program opened. The
// former handler is kept for the destructor.
StandInBrowser::StandInBrowser(const std::string& record) {
    char old[512] = "";
    LONG size = sizeof old;
    // Remembers whether there was an entry at all, because an empty old value has to be put back,
    // while a missing one means that the key is deleted.
    hadOld_ = RegQueryValueA(HKEY_CLASSES_ROOT, ".html", old, &size) == ERROR_SUCCESS;
    old_ = old;
    std::string command = "C:\\windows\\system32\\cmd.exe /c echo %1>\"" + record + "\"";
    // True only when both entries were written; if the first fails, the second is not tried.
    ok_ = RegSetValueA(HKEY_CLASSES_ROOT, ".html", REG_SZ, kStandInProgId, 0) == ERROR_SUCCESS &&
          RegSetValueA(HKEY_CLASSES_ROOT, (std::string(kStandInProgId) + "\\shell\\open\\command").c_str(), REG_SZ,
                       command.c_str(), 0) == ERROR_SUCCESS;
}

StandInBrowser::~StandInBrowser() {
    if (hadOld_) RegSetValueA(HKEY_CLASSES_ROOT, ".html", REG_SZ, old_.c_str(), 0);
    else RegDeleteKeyA(HKEY_CLASSES_ROOT, ".html");
    const std::string id = kStandInProgId;
    // The keys go from the innermost outwards, because RegDeleteKey refuses a key that still has
    // subkeys.
    RegDeleteKeyA(HKEY_CLASSES_ROOT, (id + "\\shell\\open\\command").c_str());
    RegDeleteKeyA(HKEY_CLASSES_ROOT, (id + "\\shell\\open").c_str());
    RegDeleteKeyA(HKEY_CLASSES_ROOT, (id + "\\shell").c_str());
    RegDeleteKeyA(HKEY_CLASSES_ROOT, kStandInProgId);
}

}  // namespace kit

int main(int argc, char** argv) { return kit::RunDriver(argc, argv); }
