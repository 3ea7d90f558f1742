// The test driver of the Windows program: runs one named case, which starts
// velkora.exe in a fresh folder, works its windows as a person would
// (menu commands, buttons, typed text, message boxes, file choosers, tabs)
// and reads back titles, texts, enabled states and the files it leaves.
// Runs under the same Wine server as the program; prints one line per check
// and "PASS <case>" or "FAIL <case>" last.
//
//   velkora-driver.exe <case> <velkora.exe> <work folder> <screenshot folder>
//   velkora-driver.exe --list
#include <windows.h>
#include <commctrl.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "carset/carset.h"
#include "carset/carset_file.h"
#include "game/game_folder.h"
#include "imaging/image.h"
#include "platform/filehelpers.h"
#include "resource_ids.h"

namespace {

// --- reporting ------------------------------------------------------------------

std::string g_case;
// Folder that receives the screenshots. main fills it from its fourth argument before a case runs,
// and Shot builds its file names from it and g_case.
std::string g_shots;
// Count of failed checks in this run. Check raises it, and main turns it into the PASS or FAIL
// line and the exit code, so a failed check does not stop a case by itself.
int g_failures = 0;
// Raised before it is used, so the first picture of a case is numbered 01 and the names sort in
// the order they were taken.
int g_shotCount = 0;

// Formats the message, prints it with its result and goes on. The buffer takes 1023 characters and
// longer text is cut, which matters where a check quotes a long window text.
void Check(bool ok, const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // Message texts read from windows may hold line breaks. They become blanks so that a check
    // stays on one output line.
    for (char* c = text; *c; ++c)
        if (*c == '\n' || *c == '\r') *c = ' ';
    std::printf("  %s %s\n", ok ? "ok  " : "FAIL", text);
    // Flushed at once, so the lines printed so far are not lost in a buffer if the driver is
    // stopped in the middle of a case.
    std::fflush(stdout);
    if (!ok) ++g_failures;
}

// Thrown by Require and caught in main. It carries no text because Check has already printed and
// counted the failure by then.
struct Abort {};
// For conditions without which the rest of a case makes no sense, such as a window whose handle
// the next steps use. It reports like Check, then leaves the case by exception.
void Require(bool ok, const char* what) {
    Check(ok, "%s", what);
    if (!ok) throw Abort{};
}

// A picture of the whole screen as a BMP (the runner turns it into PNG).
void Shot(const char* label) {
    // Copies the screen into a DIB section, whose pixels can be read directly through bits, and
    // writes them behind the two BMP headers.
    HDC screen = GetDC(nullptr);
    int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    // The positive height makes the rows run bottom-up, which is also the row order of a BMP file,
    // so the pixels can be written in one piece without turning them over.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, 0, 0, SRCCOPY);
    // GDI may still hold the copy in its batch. It has to be finished before bits is read
    // directly, or the file could miss the picture.
    GdiFlush();
    // BMP rows are padded to a multiple of four bytes: a width of 1366 gives 4098 bytes, which
    // becomes (4098 + 3) & ~3 = 4100.
    int stride = (w * 3 + 3) & ~3;
    char name[MAX_PATH];
    std::snprintf(name, sizeof name, "%s\\%s-%02d-%s.bmp", g_shots.c_str(), g_case.c_str(), ++g_shotCount, label);
    if (FILE* f = std::fopen(name, "wb")) {
        // 0x4D42 is stored as the letters "BM". The pixels start at 54, which is the 14 bytes of
        // this header plus the 40 of the information header.
        BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(54 + stride * h), 0, 0, 54};
        std::fwrite(&file, sizeof file, 1, f);
        std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, f);
        std::fwrite(bits, static_cast<size_t>(stride) * h, 1, f);
        std::fclose(f);
    }
    // The bitmap has to be out of the device context before it can be deleted, so the old one is
    // selected back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// --- waiting ----------------------------------------------------------------------

bool WaitFor(const std::function<bool()>& condition, int ms) {
    // The condition is tested before the first sleep and once more at the limit: with ms = 100 it
    // runs at 0, 50 and 100, and with ms = 0 exactly once. Only the sleeps are counted, so a
    // condition that itself waits, as Text can, makes the real time longer than ms.
    for (int waited = 0;; waited += 50) {
        if (condition()) return true;
        if (waited >= ms) return false;
        Sleep(50);
    }
}

// --- files -------------------------------------------------------------------------

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Reads in binary, so line ends and zero bytes come back as stored. A file that cannot be opened
// gives the same empty string as an empty file; use Exists where the difference matters.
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

void WriteAll(const std::string& path, const std::string& data) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data.data(), 1, data.size(), f);
        std::fclose(f);
    }
}

// A file of `size` bytes, zero except for `text` at `offset` (when given).
void WriteSized(const std::string& path, long long size, long long offset = -1, const char* text = nullptr) {
    // Moving the file pointer to size and setting the end there gives the file its length without
    // writing the bytes one by one. The text goes in afterwards and leaves the length alone as
    // long as it ends before size.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    LARGE_INTEGER end;
    end.QuadPart = size;
    SetFilePointerEx(h, end, nullptr, FILE_BEGIN);
    SetEndOfFile(h);
    if (text && offset >= 0) {
        LARGE_INTEGER at;
        at.QuadPart = offset;
        SetFilePointerEx(h, at, nullptr, FILE_BEGIN);
        DWORD written = 0;
        // strlen leaves out the terminating zero, so just the characters of the text are written:
        // "\x01" at size - 1 changes the last byte and nothing else.
        WriteFile(h, text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
    }
    CloseHandle(h);
}

// Works depth first, because RemoveDirectory refuses a folder that still holds something. A folder
// that does not exist passes through without effect, so callers need not test for it.
void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            // In a do-while loop, continue goes to the FindNextFile condition, so the two entries
            // are skipped and the search moves on. Following ".." would climb out of the folder.
            if (name == "." || name == "..") continue;
            std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                // DeleteFile refuses read-only files, and some cases set that attribute and may
                // end before they take it off again.
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(find, &found));
        // The search handle is closed before the folder is removed, since an open search can keep
        // the folder in use.
        FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
}

// Folders named by eight hexadecimal digits: the program's temporary folders.
std::vector<std::string> TempFolders(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        std::string name = found.cFileName;
        // A name counts if it is a folder of exactly eight characters, all from 0-9 and a-f.
        // Upper-case digits do not match, so "0012abcd" is listed and "0012ABCD" is not.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name.size() != 8) continue;
        if (name.find_first_not_of("0123456789abcdef") == std::string::npos) names.push_back(name);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    return names;
}

std::string Profile(const std::string& ini, const char* section, const char* key) {
    char value[MAX_PATH] = "";
    // The default text "<missing>" lets a check tell a key that is not there from a key with an
    // empty value.
    GetPrivateProfileStringA(section, key, "<missing>", value, sizeof value, ini.c_str());
    return value;
}

// --- the program's windows ---------------------------------------------------------

struct Program {
    // Fresh folder of this program run, made by NewProgram. The program's copy and its settings
    // file lie in it, and it is also the current folder Start gives the process.
    std::string folder;
    std::string exe;
    std::string ini;
    // The two handles are valid between Start and WaitExit, which closes them. The process id in
    // it is what the window searches compare with.
    PROCESS_INFORMATION process{};
    // Set by Start and cleared by WaitExit. It keeps WaitExit from waiting on handles that are
    // already closed.
    bool running = false;
};

// Sends WM_GETTEXT instead of calling GetWindowText, which does not fetch the text of a control in
// another process. A window that does not answer within 3 seconds gives an empty string, so an
// empty result is not proof of an empty window.
std::string Text(HWND window) {
    // Large enough for the information text with its limit of 20,000 characters, the longest text
    // the cases read back.
    char buffer[21000] = "";
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 3000,
                        &result);
    return buffer;
}

std::string ClassOf(HWND window) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

// Passed through the LPARAM of EnumWindows: pid goes in, found comes out.
struct WindowSearch {
    DWORD pid;
    std::vector<HWND> found;
};

// Returns TRUE for every window so that the enumeration runs to its end. Hidden windows are left
// out, so a dialog that exists but is not yet shown is not found.
BOOL CALLBACK CollectWindow(HWND w, LPARAM l) {
    auto* s = reinterpret_cast<WindowSearch*>(l);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == s->pid && IsWindowVisible(w)) s->found.push_back(w);
    return TRUE;
}

// Dialogs and message boxes are top-level windows of their own, so they turn up here beside the
// main window. Pages and panels are children of the main window and have to be looked up with
// ChildDialog or OpenPage.
std::vector<HWND> TopWindows(const Program& p) {
    WindowSearch search{p.process.dwProcessId, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindTop(const Program& p, const std::function<bool(HWND)>& match) {
    for (HWND w : TopWindows(p))
        if (match(w)) return w;
    return nullptr;
}

// Repeats FindTop until a window matches and returns nullptr when ms has run out. Cases also use
// it the other way round: a short ms and an expected nullptr show that a window does not come, and
// such a check always costs the full time.
HWND WaitTop(const Program& p, const std::function<bool(HWND)>& match, int ms = 15000) {
    HWND found = nullptr;
    WaitFor([&] { return (found = FindTop(p, match)) != nullptr; }, ms);
    return found;
}

// rfind with position 0 can match only at the start, so this tests the prefix. "Velkora
// Configuration" and a message box titled "Velkora" do not have it.
bool IsMain(HWND w) { return Text(w).rfind("Velkora v", 0) == 0; }

HWND WaitMain(const Program& p, int ms = 20000) { return WaitTop(p, IsMain, ms); }

// "#32770" is the window class Windows gives to dialogs. The caption has to match in full.
HWND WaitDialog(const Program& p, const std::string& caption, int ms = 15000) {
    return WaitTop(p, [&](HWND w) { return ClassOf(w) == "#32770" && Text(w) == caption; }, ms);
}

// Message boxes share their class with the other dialogs, so the caption decides. A box with any
// other caption would not be seen by WaitBox or Answer.
bool IsMessageBox(HWND w) {
    std::string caption = Text(w);
    return ClassOf(w) == "#32770" && (caption == "Error" || caption == "Velkora");
}

HWND WaitBox(const Program& p, int ms = 15000) { return WaitTop(p, IsMessageBox, ms); }

// The message text: the longest static text of the box.
std::string BoxText(HWND box) {
    // The icon of a message box is a Static control as well, which is why the first one found is
    // not simply taken.
    std::string best;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) != "Static") continue;
        std::string t = Text(child);
        if (t.size() > best.size()) best = t;
    }
    return best;
}

// A hidden window counts as gone, just like a destroyed one, so the handle may still be valid
// after this returns true.
bool WaitGone(HWND w, int ms = 10000) {
    return WaitFor([&] { return !IsWindow(w) || !IsWindowVisible(w); }, ms);
}

// Posts to the dialog the notification its button would send. Posting returns at once, where
// sending would block for as long as a dialog opened by the button stays up. The button itself is
// not asked, so this does not show that it is enabled.
void Press(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Answers the next message box; returns its text ("" when none came).
std::string Answer(const Program& p, int button, int ms = 15000) {
    HWND box = WaitBox(p, ms);
    if (!box) return "";
    // The text has to be read before the button is pressed, as the box is gone afterwards. Waiting
    // for it to go also keeps the next Answer from finding the same box again.
    std::string text = BoxText(box);
    Press(box, button);
    WaitGone(box);
    return text;
}

// Posts the command straight to the main window and does not pass through the menu, so it also
// reaches the program while the menu item is greyed. AboutCarSetRuns and SaveMenuRuns are there to
// test the menu item itself.
void Command(HWND main, int id) { PostMessageA(main, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

void SetText(HWND window, const std::string& text) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 3000, &result);
}

// Alt with a letter through the system's input, to the program in front;
// accelerators read the real key state, which posted messages do not set.
void AltKey(HWND main, WORD letter) {
    SetForegroundWindow(main);
    Sleep(200);
    INPUT keys[4] = {};
    // The letter must be a capital: the virtual-key code of a letter equals its upper-case
    // character, while 'i' (0x69) would be a key of the number pad. The order is Alt down, letter
    // down, letter up, Alt up, hence key-up from index 2 on.
    const WORD codes[4] = {VK_MENU, letter, letter, VK_MENU};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = codes[i];
        keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(4, keys, sizeof(INPUT));
    Sleep(200);
}

// A real mouse click on the toolbar's button number `index` (0 = New),
// placed from the toolbar's first button and the button size it reports.
void ClickToolbarButton(HWND main, HWND toolbar, int index, bool click = true) {
    SetForegroundWindow(main);
    Sleep(200);
    RECT r;
    GetWindowRect(toolbar, &r);
    // This message packs width and height into its result and needs no pointer, so it works on a
    // toolbar of another process.
    LRESULT size = SendMessageA(toolbar, TB_GETBUTTONSIZE, 0, 0);
    // Middle of the chosen button: with a reported width of 23, index 2 gives 2 * 23 + 11 = 57
    // pixels from the left edge.
    int x = r.left + index * LOWORD(size) + LOWORD(size) / 2;
    int y = r.top + HIWORD(size) / 2;
    // The plain toolbar shows its two leading separators (8 pixels each).
    if (ClassOf(GetParent(toolbar)) != "ReBarWindow32") x += 16;
    INPUT input[3] = {};
    for (INPUT& in : input) in.type = INPUT_MOUSE;
    // Absolute mouse input runs from 0 to 65535 over the whole screen. On a screen 1024 wide, x =
    // 512 becomes 512 * 65535 / 1023 = 32799.
    input[0].mi.dx = x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input[0].mi.dy = y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // The move is sent alone and followed by a pause, so the toolbar sees the pointer over the
    // button before the press comes.
    SendInput(1, &input[0], sizeof(INPUT));
    Sleep(150);
    // Without a click the pointer just rests on the button, which is how a tool tip is brought up.
    if (!click) return;
    SendInput(2, &input[1], sizeof(INPUT));
    Sleep(200);
}

// The text of the program's tool tip once one is shown.
std::string ShownToolTip(const Program& p, int ms) {
    // The text is taken over inside the condition, so a tip that is visible but still without text
    // is passed over. Returns an empty string if none shows in time.
    std::string text;
    WaitFor([&] {
        for (HWND w : TopWindows(p))
            if (ClassOf(w) == "tooltips_class32" && !(text = Text(w)).empty()) return true;
        return false;
    }, ms);
    return text;
}

// Types into an edit as a keyboard would, replacing what it holds.
void Type(HWND edit, const std::string& text) {
    // Selects everything and clears it, so the typed characters replace the old content. They are
    // posted one by one and the pause at the end gives the edit time to work them off.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, WM_CLEAR, 0, 0);
    for (char c : text) {
        if (c == '\n') continue;  // Enter gives the line break
        // Through unsigned char, since a plain char above 127 would be sign-extended into a wrong
        // character code.
        PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
    }
    Sleep(300);
}

// A child dialog of the main window that has the control `id`.
HWND ChildDialog(HWND main, int id) {
    // Looks at direct children and does not ask whether they are visible. Cases rely on that to
    // get hold of the team list while it is hidden.
    for (HWND child = GetWindow(main, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (ClassOf(child) == "#32770" && GetDlgItem(child, id)) return child;
    return nullptr;
}

// The open page: the child dialog that is neither the team list nor the status panel.
HWND OpenPage(HWND main) {
    for (HWND child = GetWindow(main, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) != "#32770") continue;
        // These two dialogs are told apart by a control they contain, because all child dialogs
        // share one class and have no distinguishing caption here.
        if (GetDlgItem(child, IDC_TEAM_FIRST) || GetDlgItem(child, IDC_STATUS_EXE_STATE)) continue;
        return child;
    }
    return nullptr;
}

// The pair carries the wanted class name in and the window out. Returning FALSE ends the
// enumeration at the first match.
BOOL CALLBACK MatchClass(HWND w, LPARAM l) {
    auto* want = reinterpret_cast<std::pair<const char*, HWND>*>(l);
    if (ClassOf(w) == want->first) {
        want->second = w;
        return FALSE;
    }
    return TRUE;
}

// Searches all levels below parent, unlike ChildDialog, so a control is also found when it sits
// inside another container. Returns nullptr if there is none.
HWND FindDescendant(HWND parent, const char* className) {
    std::pair<const char*, HWND> want{className, nullptr};
    EnumChildWindows(parent, MatchClass, reinterpret_cast<LPARAM>(&want));
    return want.second;
}

// Types a name into a file chooser and accepts it.
bool Choose(const Program& p, const std::string& title, const std::string& name) {
    HWND chooser = WaitDialog(p, title);
    if (!chooser) return false;
    Sleep(300);
    // The file name box: a combo box with an edit (cmb13), or a plain edit (edt1).
    HWND edit = nullptr;
    // Tried first, and taken only when visible. If it gives no edit, the plain edit control is
    // looked up instead.
    HWND combo = GetDlgItem(chooser, 0x47c);
    if (combo && IsWindowVisible(combo)) edit = FindDescendant(combo, "Edit");
    if (!edit) edit = GetDlgItem(chooser, 0x480);
    if (!edit) return false;
    SetText(edit, name);
    Press(chooser, IDOK);
    // False when the chooser is still open after the wait, for example because it did not accept
    // the name. Once this is true, a question that follows the chooser can be answered with
    // Answer.
    return WaitGone(chooser);
}

bool CancelChooser(const Program& p, const std::string& title) {
    HWND chooser = WaitDialog(p, title);
    if (!chooser) return false;
    Sleep(200);
    Press(chooser, IDCANCEL);
    return WaitGone(chooser);
}

// commandTail is added exactly as given, without quotes. CommandLine depends on this to compare a
// bare path holding a blank with a quoted one. The program's own path is quoted because it may
// hold blanks.
void Start(Program& p, const std::string& commandTail = "") {
    std::string line = "\"" + p.exe + "\"" + (commandTail.empty() ? "" : " " + commandTail);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // CreateProcess asks for a writable command line, so it gets the string's own buffer and not a
    // constant.
    Require(CreateProcessA(p.exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, p.folder.c_str(), &startup,
                           &p.process) != 0,
            "velkora.exe starts");
    p.running = true;
}

// Returns whether the program ended by itself. If it did not, it is killed and the result is
// false, so that a hanging program does not keep its files in use for the steps that follow.
bool WaitExit(Program& p, int ms = 15000) {
    if (!p.running) return true;
    bool ended = WaitForSingleObject(p.process.hProcess, ms) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(p.process.hProcess, 99);
    // TerminateProcess does not wait for the end, so a second wait follows before the handles are
    // closed.
    WaitForSingleObject(p.process.hProcess, 5000);
    CloseHandle(p.process.hProcess);
    CloseHandle(p.process.hThread);
    p.running = false;
    return ended;
}

// Closes the main window and expects the program to end without a question.
void CloseQuietly(Program& p, HWND main) {
    // An unexpected question keeps the program open, so WaitExit runs into its limit, kills it and
    // the check fails.
    PostMessageA(main, WM_CLOSE, 0, 0);
    Check(WaitExit(p), "the program ends when its window is closed");
}

// --- fixtures ----------------------------------------------------------------------

std::string g_exe, g_work;

// Makes a clean folder named after the case plus name. A case that needs several programs must
// give different names, since the same name would wipe the folder of the one before.
Program NewProgram(const std::string& name = "") {
    Program p;
    p.folder = g_work + "\\" + g_case + name;
    RemoveTree(p.folder);
    CreateDirectoryA(p.folder.c_str(), nullptr);
    p.exe = p.folder + "\\velkora.exe";
    p.ini = p.folder + "\\velkora.INI";
    // The program runs from a copy in its own folder, which is where the cases then look for its
    // settings file and its temporary folder.
    CopyFileA(g_exe.c_str(), p.exe.c_str(), FALSE);
    return p;
}

// Kinds of RV3.EXE that MakeGame can lay down. None leaves the file out, and Runnable is a real
// program that also carries the signature.
enum class Exe { None, V100, V113, Unsupported, TooSmall, Runnable };

// This driver's own file: as RV3.EXE it stands in for the game (see main).
std::string DriverPath() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    return path;
}
// Kinds of F1GSTATE.SAV. The file versions differ in length, and Corrupt has the length of V113
// with its last byte changed.
enum class Save { None, V100, V113, Corrupt };

// Creates the folder name below the program's folder with the chosen pair of files and returns its
// path, ready to be used as the game folder setting.
std::string MakeGame(const Program& p, const char* name, Exe exe, Save save = Save::None) {
    std::string folder = p.folder + "\\" + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string path = folder + "\\RV3.EXE";
    switch (exe) {
    case Exe::V100:
        // The file ends 4096 bytes behind the start of the signature, so the text lies well inside
        // it. The rest is zero, which makes it recognisable but not a program that can start.
        WriteSized(path, vk::kSignatureOffset[0] + 4096, vk::kSignatureOffset[0], vk::kSignatureText);
        break;
    case Exe::V113:
        WriteSized(path, vk::kSignatureOffset[1] + 4096, vk::kSignatureOffset[1], vk::kSignatureText);
        break;
    case Exe::Unsupported:
        WriteSized(path, vk::kUnsupportedExeMinSize);
        break;
    case Exe::TooSmall:
        // Without a signature, like Unsupported, but of another size: Configuration expects a
        // different message for each of the two.
        WriteSized(path, 500000);
        break;
    case Exe::Runnable: {
        // A real program that also carries the signature: the loader ignores
        // what lies behind its image.
        CopyFileA(DriverPath().c_str(), path.c_str(), FALSE);
        // OPEN_EXISTING keeps the copied program's content. CREATE_ALWAYS, as WriteSized uses it,
        // would empty the file.
        HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            LARGE_INTEGER at;
            at.QuadPart = vk::kSignatureOffset[1];
            SetFilePointerEx(h, at, nullptr, FILE_BEGIN);
            DWORD written = 0;
            WriteFile(h, vk::kSignatureText, vk::kSignatureLength, &written, nullptr);
            // The end is set at the same distance behind the signature as in the V113 file.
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

// Null or empty arguments leave their key as it is, so a later call can add one setting to an
// existing file.
void WriteIni(const Program& p, const char* disclaimer, const std::string& gameFolder, const char* carSetInfo = nullptr) {
    if (disclaimer) WritePrivateProfileStringA("Setup", "Disclaimer", disclaimer, p.ini.c_str());
    if (!gameFolder.empty()) WritePrivateProfileStringA("Setup", "RV3Dir", gameFolder.c_str(), p.ini.c_str());
    if (carSetInfo) WritePrivateProfileStringA("Setup", "CarSetInfo", carSetInfo, p.ini.c_str());
    // With section, key and value all null, this call asks Windows to flush its cached copy, so
    // that the program started next reads what was just written.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, p.ini.c_str());
}

// A program folder whose start shows no dialog: disclaimer seen, game recognised.
Program QuietProgram(const std::string& name = "") {
    Program p = NewProgram(name);
    WriteIni(p, "113", MakeGame(p, "game", Exe::V113, Save::V113));
    return p;
}

// A car set file written by the core itself, optionally with an information text.
void MakeCarSet(const std::string& path, const char* info, const char* firstTeam = nullptr,
                const std::string& livery = "") {
    // Scratch folder for the core's own temporary files. It lies beside the program folder and not
    // in it, so it cannot disturb what TempFolders counts there. It is static, which is fine
    // because g_case is set once, before any case runs.
    static std::string temp = g_work + "\\" + g_case + "-scratch";
    CreateDirectoryA(temp.c_str(), nullptr);
    vk::SetTempFolder(temp);
    std::unique_ptr<vk::CarSet> carSet = vk::AllocateCarSet();
    vk::ResetCarSet(*carSet);
    if (firstTeam) vk::CopyField(carSet->teams[0].teamName, firstTeam);
    if (!livery.empty()) {
        // Every team gets the same bitmap in both forms, so one file is enough to make a save with
        // many images.
        for (int team = 0; team < vk::kTeamCount; ++team) {
            for (int form : {vk::kSoftware, vk::kHardware}) {
                vk::CopyField(carSet->teams[team].liveryPath[form], livery.c_str());
                carSet->teams[team].liverySource[form] = vk::ImageSource::BitmapFile;
            }
        }
    }
    if (info) {
        // The text alone is not enough: infoPresent has to be set with it. Without info both stay
        // as ResetCarSet left them.
        vk::CopyField(carSet->info.infoText, info);
        carSet->info.infoPresent = 1;
    }
    int result = vk::SaveCarSet(*carSet, path);
    Check(result == 0, "fixture car set written (%d)", result);
}

std::string Title(HWND main) { return Text(main); }
// The mark is a '*' at the very end of the title. The test for an empty title is needed because
// Text gives "" when the window does not answer, and back() on an empty string is undefined.
bool Changed(HWND main) {
    std::string t = Title(main);
    return !t.empty() && t.back() == '*';
}

// Marks the car set changed the way a person would: an edit in the information editor.
void MakeAChange(const Program& p, HWND main, const char* text = "edited") {
    // Goes through the information editor, so the set has an information text afterwards. That
    // also enables "About car set" and puts the text into files saved later. The mark is waited
    // for but not checked here.
    Command(main, IDM_EDIT_INFO);
    HWND editor = WaitDialog(p, "Car Set Information Editor");
    Require(editor != nullptr, "the information editor opens");
    SetText(GetDlgItem(editor, IDC_INFO_EDIT), text);
    Press(editor, IDOK);
    WaitGone(editor);
    WaitFor([&] { return Changed(main); }, 5000);
}

// Menus are worked with the keyboard, as a person would: the menu of a
// letter opens, then keys move and choose. A greyed item does not run.
bool PopupMenuShown(HWND main) {
    // The class "#32768" belongs to the popup menus of all programs, so the owner's process id is
    // compared as well.
    DWORD pid = 0;
    GetWindowThreadProcessId(main, &pid);
    for (HWND w = FindWindowExA(nullptr, nullptr, "#32768", nullptr); w; w = FindWindowExA(nullptr, w, "#32768", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == pid && IsWindowVisible(w)) return true;
    }
    return false;
}

void MenuKeys(HWND main, char menu, const std::vector<WPARAM>& keys) {
    // SC_KEYMENU with a letter is what Alt and that letter would cause. Keys sent before the popup
    // is up would miss it, hence the wait.
    PostMessageA(main, WM_SYSCOMMAND, SC_KEYMENU, menu);
    WaitFor([&] { return PopupMenuShown(main); }, 3000);
    Sleep(100);
    for (WPARAM key : keys) {
        // Lower-case letters go as characters and pick an item by its mnemonic. Everything else is
        // taken as a virtual-key code, such as VK_UP or VK_RETURN, which lie below this range.
        if (key >= 'a' && key <= 'z') {
            PostMessageA(main, WM_CHAR, key, 0);
        } else {
            PostMessageA(main, WM_KEYDOWN, key, 0);
            PostMessageA(main, WM_KEYUP, key, 0);
        }
        Sleep(150);
    }
}

void CloseMenus(HWND main) {
    // Two Escapes: one for the popup and one for the menu bar, which stays active after the popup
    // closes. While a menu is active it would take the keys meant for later steps.
    for (int i = 0; i < 2; ++i) {
        PostMessageA(main, WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageA(main, WM_KEYUP, VK_ESCAPE, 0);
        Sleep(150);
    }
    WaitFor([&] { return !PopupMenuShown(main); }, 3000);
}

// Help menu, "About car set..." (second from the bottom): does the viewer open?
bool AboutCarSetRuns(const Program& p, HWND main) {
    // The first Up wraps round to the last item and the second goes to the one above it. For a
    // greyed item Return runs nothing, so a false result takes the full 3 seconds.
    MenuKeys(main, 'h', {VK_UP, VK_UP, VK_RETURN});
    HWND viewer = WaitDialog(p, "About Car Set...", 3000);
    if (!viewer) {
        CloseMenus(main);
        return false;
    }
    Press(viewer, IDCANCEL);
    WaitGone(viewer);
    return true;
}

// File menu, "&Save" of a never-saved set: does the Save-as chooser open?
bool SaveMenuRuns(const Program& p, HWND main) {
    // Meaningful only for a set that was never saved. A named set is saved in place without a
    // chooser, which would read as false here and write the file as well.
    MenuKeys(main, 'f', {'s'});
    HWND chooser = WaitDialog(p, "Save Car Set As...", 3000);
    if (!chooser) {
        CloseMenus(main);
        return false;
    }
    Press(chooser, IDCANCEL);
    WaitGone(chooser);
    return true;
}

// A file that cannot be read gives an all-zero time, which differs from the time of any real save.
FILETIME WriteTime(const std::string& path) {
    FILETIME t{};
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) t = data.ftLastWriteTime;
    return t;
}

// --- cases ---------------------------------------------------------------------------

void StartupWithoutSettings() {
    // First start with nothing but the program in its folder. The main window, the disclaimer and
    // the configuration dialog are expected in this order, and then a second start in the same
    // folder, so that the settings written by the first are read back.
    Program p = NewProgram();
    Start(p);
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window appears");
    Check(Title(main) == "Velkora v1.13 - [ ..... ]", "title of a new car set: '%s'", Title(main).c_str());
    HWND panel = ChildDialog(main, IDC_STATUS_EXE_STATE);
    Check(panel != nullptr, "the status panel covers the team list and the page");
    if (panel) {
        Check(Text(GetDlgItem(panel, IDC_STATUS_EXE_VERSION)) == "????", "no game: executable version ????");
        Check(Text(GetDlgItem(panel, IDC_STATUS_EXE_STATE)) == "MISSING!!", "no game: executable MISSING!!");
        Check(Text(GetDlgItem(panel, IDC_STATUS_SAVE_VERSION)) == "????", "no game: saved state ????");
        Check(Text(GetDlgItem(panel, IDC_STATUS_SAVE_STATE)) == "MISSING!!", "no game: saved state MISSING!!");
    }
    HWND disclaimer = WaitDialog(p, "Disclaimer");
    Require(disclaimer != nullptr, "the disclaimer is shown at the first start");
    Check(Text(GetDlgItem(disclaimer, IDC_DISCLAIMER_HEADING)).find("v1.13") != std::string::npos,
          "the disclaimer heading carries the version");
    Shot("disclaimer");
    // Counted while the program runs. The same search after the exit has to come back empty.
    std::vector<std::string> temps = TempFolders(p.folder);
    Check(temps.size() == 1, "one temporary folder beside the program (%d)", static_cast<int>(temps.size()));
    Press(disclaimer, IDOK);
    WaitGone(disclaimer);
    HWND config = WaitDialog(p, "Velkora Configuration");
    Check(config != nullptr, "no game folder: the configuration dialog opens by itself");
    if (config) {
        Shot("configuration");
        Press(config, IDCANCEL);
        WaitGone(config);
    }
    Check(Profile(p.ini, "Setup", "RV3Dir") == "<missing>", "cancel stores no game folder");
    CloseQuietly(p, main);
    // Read after CloseQuietly, since the counter is expected to be written at exit.
    Check(Profile(p.ini, "Setup", "Disclaimer") == "113", "counter 113 written at exit: %s",
          Profile(p.ini, "Setup", "Disclaimer").c_str());
    Check(TempFolders(p.folder).empty(), "the temporary folder is removed at exit");

    // Second start: the disclaimer stays away.
    Start(p);
    main = WaitMain(p);
    Require(main != nullptr, "second start: the main window appears");
    config = WaitDialog(p, "Velkora Configuration");
    Check(config != nullptr, "second start: the configuration dialog again (still no game)");
    // A single look without waiting is enough: at the first start the disclaimer came before the
    // configuration dialog, and that dialog has just been waited for.
    Check(FindTop(p, [](HWND w) { return Text(w) == "Disclaimer"; }) == nullptr,
          "second start: no disclaimer with counter 113");
    if (config) {
        Press(config, IDCANCEL);
        WaitGone(config);
    }
    CloseQuietly(p, main);
    Check(Profile(p.ini, "Setup", "Disclaimer") == "113", "counter stays 113");
}

void StartupWithLowCounter() {
    Program p = NewProgram();
    // A recognised executable keeps the configuration dialog away, so the disclaimer is the one
    // dialog this start should bring.
    WriteIni(p, "5", MakeGame(p, "game", Exe::V113));
    Start(p);
    Require(WaitMain(p) != nullptr, "the main window appears");
    HWND disclaimer = WaitDialog(p, "Disclaimer");
    Require(disclaimer != nullptr, "counter 5 is taken as 114: the disclaimer is shown");
    Shot("disclaimer-again");
    Press(disclaimer, IDCANCEL);  // Escape ends it as well
    Check(WaitGone(disclaimer), "Escape closes the disclaimer");
    HWND main = WaitMain(p);
    CloseQuietly(p, main);
    Check(Profile(p.ini, "Setup", "Disclaimer") == "113", "113 written at exit: %s",
          Profile(p.ini, "Setup", "Disclaimer").c_str());
}

void StatusPanelRow(const char* label, Exe exe, Save save, const char* exeVersion, const char* exeState,
                    const char* saveVersion, const char* saveState, bool configurationExpected) {
    // The label names the program folder, the checks and the screenshot, so the rows stay apart
    // and must each have a label of their own.
    Program p = NewProgram(std::string("-") + label);
    WriteIni(p, "113", MakeGame(p, "game", exe, save));
    Start(p);
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window appears");
    HWND panel = nullptr;
    WaitFor([&] { return (panel = ChildDialog(main, IDC_STATUS_EXE_STATE)) != nullptr; }, 5000);
    Require(panel != nullptr, "the status panel is shown");
    std::string ev = Text(GetDlgItem(panel, IDC_STATUS_EXE_VERSION)), es = Text(GetDlgItem(panel, IDC_STATUS_EXE_STATE));
    std::string sv = Text(GetDlgItem(panel, IDC_STATUS_SAVE_VERSION)), ss = Text(GetDlgItem(panel, IDC_STATUS_SAVE_STATE));
    Check(ev == exeVersion && es == exeState, "%s: RV3.EXE row '%s' '%s'", label, ev.c_str(), es.c_str());
    Check(sv == saveVersion && ss == saveState, "%s: F1GSTATE.SAV row '%s' '%s'", label, sv.c_str(), ss.c_str());
    Check(Text(GetDlgItem(panel, IDC_STATUS_VERSION)).find("18/11/2000") != std::string::npos,
          "the version label carries the release date");
    Shot(label);
    // A dialog that should come gets up to 10 seconds. For one that should not, 1.5 seconds
    // without it are taken as proof.
    HWND config = WaitDialog(p, "Velkora Configuration", configurationExpected ? 10000 : 1500);
    Check((config != nullptr) == configurationExpected, "%s: configuration dialog at start %s", label,
          configurationExpected ? "expected" : "not expected");
    if (config) {
        Press(config, IDCANCEL);
        WaitGone(config);
    }
    CloseQuietly(p, main);
}

void StatusPanel() {
    // The last argument follows the executable alone: a corrupt saved state next to a good
    // executable brings no configuration dialog, but an unknown executable does, even with a good
    // saved state.
    StatusPanelRow("v113-corrupt", Exe::V113, Save::Corrupt, "v1.13", "OK", "????", "CORRUPT!!", false);
    StatusPanelRow("v100-v100", Exe::V100, Save::V100, "v1.00", "OK", "v1.00", "OK", false);
    StatusPanelRow("small-v113", Exe::TooSmall, Save::V113, "????", "UNKNOWN VERSION!!", "v1.13", "OK", true);
    StatusPanelRow("unsupported", Exe::Unsupported, Save::None, "????", "UNKNOWN VERSION!!", "????", "MISSING!!", true);

    // A click on the panel closes it and shows the team list again.
    Program p = QuietProgram("-click");
    Start(p);
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window appears");
    HWND panel = nullptr;
    WaitFor([&] { return (panel = ChildDialog(main, IDC_STATUS_EXE_STATE)) != nullptr; }, 5000);
    Require(panel != nullptr, "the status panel is shown");
    HWND list = ChildDialog(main, IDC_TEAM_FIRST);
    // The list exists while the panel is up and is only hidden, so its handle can be fetched now
    // and tested again after the click.
    Check(list && !IsWindowVisible(list), "the team list is hidden under the panel");
    // Posted to the panel itself, so neither the real pointer nor the window order matters.
    PostMessageA(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    Check(WaitGone(panel, 5000), "a click closes the status panel");
    Check(list && WaitFor([&] { return IsWindowVisible(list) != 0; }, 3000), "the team list is shown again");
    CloseQuietly(p, main);
}

void Configuration() {
    Program p = NewProgram();
    WriteIni(p, "113", "");
    // Five game folders, one for each answer the dialog can give: refused, accepted with one of
    // two warnings, accepted but not startable, and accepted and startable.
    std::string missing = MakeGame(p, "missing", Exe::None);
    std::string small = MakeGame(p, "small", Exe::TooSmall);
    std::string unsupported = MakeGame(p, "unsupported", Exe::Unsupported, Save::V100);
    std::string good = MakeGame(p, "good", Exe::V113, Save::V113);
    std::string runnable = MakeGame(p, "runnable", Exe::Runnable, Save::V113);
    Start(p);
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window appears");
    HWND config = WaitDialog(p, "Velkora Configuration");
    Require(config != nullptr, "the configuration dialog opens at start");
    HWND edit = GetDlgItem(config, IDC_CONFIG_FOLDER);

    // Browse opens the folder browser with its title; cancelling changes nothing.
    SetText(edit, small);
    Press(config, IDC_CONFIG_BROWSE);
    // The browser is recognised by the text of one of its children, as its prompt is a control
    // inside the window and not the caption. The configuration dialog has the same class and is
    // excluded by its handle.
    HWND browser = WaitTop(p, [&](HWND w) {
        if (w == config || ClassOf(w) != "#32770") return false;
        for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            if (Text(c) == "Locate 'Rivora 3' directory...") return true;
        return false;
    });
    Check(browser != nullptr, "Browse shows the folder browser titled \"Locate 'Rivora 3' directory...\"");
    if (browser) {
        Shot("folder-browser");
        Press(browser, IDCANCEL);
        WaitGone(browser);
    }
    Check(Text(edit) == small, "cancelling the browser leaves the folder text");

    SetText(edit, missing);
    Press(config, IDOK);
    std::string text = Answer(p, IDOK);
    Check(text.find("RV3.EXE is missing or corrupt!") == 0, "missing executable: '%s'", text.c_str());
    Check(IsWindow(config) && IsWindowVisible(config), "the dialog stays open");
    LRESULT selection = SendMessageA(edit, EM_GETSEL, 0, 0);
    // EM_GETSEL packs the start of the selection into the low word and the end into the high word.
    // For a path of 40 characters that is 0 and 40 when all of it is selected.
    Check(LOWORD(selection) == 0 && HIWORD(selection) == missing.size(), "the whole folder text is selected");
    Check(Profile(p.ini, "Setup", "RV3Dir") == "<missing>", "nothing stored");

    SetText(edit, small);
    Press(config, IDOK);
    text = Answer(p, IDOK);
    Check(text.find("Unsupported (possibly compressed) RV3.EXE.") == 0, "too small: '%s'", text.c_str());
    Check(WaitGone(config), "the dialog closes: the folder is accepted");
    // A warning is not a refusal: this folder is stored although its executable cannot be used,
    // while the missing one above was not.
    Check(Profile(p.ini, "Setup", "RV3Dir") == small, "RV3Dir stored: %s", Profile(p.ini, "Setup", "RV3Dir").c_str());

    // Import and Export without a usable executable open the configuration.
    for (int command : {IDM_IMPORT, IDM_EXPORT}) {
        // Import comes first and stores another folder, then Export finds that folder and cancels.
        // The second round therefore depends on the first.
        Command(main, command);
        config = WaitDialog(p, "Velkora Configuration", 5000);
        Check(config != nullptr, "%s opens the configuration dialog", command == IDM_IMPORT ? "Import" : "Export");
        if (!config) continue;
        Check(Text(GetDlgItem(config, IDC_CONFIG_FOLDER)) == small, "it shows the stored folder");
        if (command == IDM_IMPORT) {
            SetText(GetDlgItem(config, IDC_CONFIG_FOLDER), unsupported);
            Press(config, IDOK);
            text = Answer(p, IDOK);
            Check(text.find("Unsupported RV3.EXE version detected!") == 0, "unsupported: '%s'", text.c_str());
            Check(WaitGone(config), "the dialog closes");
            Check(Profile(p.ini, "Setup", "RV3Dir") == unsupported, "RV3Dir stored");
            // From here on small means the folder now stored, because the next round compares the
            // dialog's text with it.
            small = unsupported;
        } else {
            Shot("configuration");
            Press(config, IDCANCEL);
            WaitGone(config);
            Check(Profile(p.ini, "Setup", "RV3Dir") == unsupported, "cancel leaves the folder");
        }
    }
    // Alt+I is the accelerator of Import: the same gate.
    AltKey(main, 'I');
    config = WaitDialog(p, "Velkora Configuration", 5000);
    Check(config != nullptr, "Alt+I opens the configuration dialog too");
    if (config) {
        Press(config, IDCANCEL);
        WaitGone(config);
    }
    // Launch does nothing at all without a usable executable.
    Command(main, IDM_LAUNCH);
    // Looks for any dialog besides the main window, so neither a message box nor the configuration
    // dialog would slip through.
    Check(WaitTop(p, [&](HWND w) { return w != main && ClassOf(w) == "#32770"; }, 1500) == nullptr,
          "Launch with no usable executable does nothing");

    // A recognised executable: accepted without a box; Launch of a file that
    // is no program fails with its message.
    Command(main, IDM_CONFIGURATION);
    config = WaitDialog(p, "Velkora Configuration");
    Require(config != nullptr, "the Configuration command opens the dialog");
    SetText(GetDlgItem(config, IDC_CONFIG_FOLDER), good);
    Press(config, IDOK);
    Check(WaitGone(config), "a recognised executable is accepted");
    Check(WaitBox(p, 1000) == nullptr, "without a message");
    Command(main, IDM_LAUNCH);
    text = Answer(p, IDOK, 8000);
    // The file holds the signature in the right place but is otherwise zero: it passes recognition
    // and then fails to start.
    Check(text == "Failed to launch Rivora 3!", "Launch runs and reports the failed start: '%s'", text.c_str());

    // A game executable that runs: started in the game folder, no message.
    Command(main, IDM_CONFIGURATION);
    config = WaitDialog(p, "Velkora Configuration");
    Require(config != nullptr, "the configuration dialog opens");
    SetText(GetDlgItem(config, IDC_CONFIG_FOLDER), runnable);
    Press(config, IDOK);
    Check(WaitGone(config), "the runnable executable is recognised");
    Command(main, IDM_LAUNCH);
    // Written by this driver itself when it runs under the name RV3.EXE. Its content is the folder
    // it was started in, which the check after next compares with the game folder.
    std::string marker = runnable + "\\launched.txt";
    Check(WaitFor([&] { return Exists(marker); }, 10000), "Launch starts the game's executable");
    Check(ReadAll(marker) == runnable, "in the game folder as current folder: '%s'", ReadAll(marker).c_str());
    Check(WaitBox(p, 1000) == nullptr, "without a message");
    CloseQuietly(p, main);

    // The stored folder survives a restart: recognised, no dialog at start.
    Start(p);
    // Relies on the runnable folder stored just before, which the new process has to read from the
    // settings file.
    main = WaitMain(p);
    Require(main != nullptr, "restart");
    Check(WaitDialog(p, "Velkora Configuration", 1500) == nullptr, "restart with a recognised game: no configuration");
    CloseQuietly(p, main);
}

void TitleSaveAndChoosers() {
    Program p = QuietProgram();
    std::string sub = p.folder + "\\sets";
    CreateDirectoryA(sub.c_str(), nullptr);
    Start(p);
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window appears");
    // The toolbar: twelve entries, every button enabled; its Save button
    // runs Save as for a never-saved set although the menu item is greyed.
    HWND toolbar = FindDescendant(main, "ToolbarWindow32");
    Require(toolbar != nullptr, "the toolbar exists");
    // This count includes separators, which is why it is larger than the number of commands tested
    // below.
    Check(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0) == 12, "twelve toolbar entries");
    for (int id : {IDM_NEW, IDM_OPEN, IDM_SAVE, IDM_IMPORT, IDM_EXPORT, IDM_LAUNCH, IDM_HELP_TOPICS, IDM_EXIT})
        Check((SendMessageA(toolbar, TB_GETSTATE, id, 0) & TBSTATE_ENABLED) != 0, "toolbar button %d enabled", id);
    // The pointer goes to the entry before Save first and then on to Save, both times without a
    // click. The tip expected afterwards is the one of the second stop.
    ClickToolbarButton(main, toolbar, 1, false);
    ClickToolbarButton(main, toolbar, 2, false);
    std::string tip = ShownToolTip(p, 5000);
    Check(tip == "Save car set", "the Save button's tool tip: '%s'", tip.c_str());
    Shot("tool-tip");
    ClickToolbarButton(main, toolbar, 2);
    Check(CancelChooser(p, "Save Car Set As..."), "the toolbar's Save button opens the Save-as chooser");

    // Alt+S runs Save although its menu item is greyed, which for a never-saved set is Save as.
    AltKey(main, 'S');
    Check(CancelChooser(p, "Save Car Set As..."), "Alt+S opens the Save-as chooser of a never-saved set");
    Check(!SaveMenuRuns(p, main), "the Save menu item is greyed before a first save");
    Check(!AboutCarSetRuns(p, main), "About car set is greyed without text");
    MakeAChange(p, main);
    Check(Title(main) == "Velkora v1.13 - [ ..... ]*", "an edit adds the mark: '%s'", Title(main).c_str());
    Check(AboutCarSetRuns(p, main), "About car set is enabled with text");
    Check(!SaveMenuRuns(p, main), "the Save menu item stays greyed while never saved");

    // Save of a never-saved set goes to Save as; first use: the program folder.
    Command(main, IDM_SAVE);
    Require(Choose(p, "Save Car Set As...", "first.TXT"), "the Save-as chooser takes a name");
    Check(WaitFor([&] { return Exists(p.folder + "\\first.RV3"); }, 5000), "TXT is replaced by RV3, saved in the program folder");
    Check(!Exists(p.folder + "\\first.TXT"), "no .TXT file");
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ first.RV3 ]"; }, 5000), "title after saving: '%s'",
          Title(main).c_str());
    FILETIME savedAt = WriteTime(p.folder + "\\first.RV3");
    FILETIME now{};
    // Puts more than a second between the two saves, so their write times differ even where file
    // times are coarse.
    Sleep(1100);
    MenuKeys(main, 'f', {'s'});
    Check(WaitFor([&] { return CompareFileTime(&savedAt, &(now = WriteTime(p.folder + "\\first.RV3"))) != 0; }, 5000),
          "the Save menu item saves the named set in place");
    // The section has one key for each chooser, named by its title, and the folder is stored with
    // a backslash at its end.
    Check(Profile(p.ini, "Directorys", "Save Car Set As...") == p.folder + "\\", "remembered: %s",
          Profile(p.ini, "Directorys", "Save Car Set As...").c_str());
    Shot("saved");

    // A name without extension gets ".RV3"; its folder is remembered.
    Command(main, IDM_SAVE_AS);
    Require(Choose(p, "Save Car Set As...", sub + "\\second"), "Save as into a subfolder");
    Check(WaitFor([&] { return Exists(sub + "\\second.RV3"); }, 5000), "no extension: .RV3 appended");
    Check(Profile(p.ini, "Directorys", "Save Car Set As...") == sub + "\\", "remembered: %s",
          Profile(p.ini, "Directorys", "Save Car Set As...").c_str());

    // The remembered folder is where a bare name lands; RV3 in other case is kept.
    Command(main, IDM_SAVE_AS);
    Require(Choose(p, "Save Car Set As...", "third.rv3"), "Save as with a bare name");
    Check(WaitFor([&] { return Exists(sub + "\\third.rv3"); }, 5000), "saved in the remembered folder, as typed");
    // The title is what proves that the typed case was kept. Exists cannot show it, because file
    // names are looked up without regard to case.
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ third.rv3 ]"; }, 5000), "title: '%s'", Title(main).c_str());

    // Replacing an existing file asks; No leaves it alone.
    std::string before = ReadAll(sub + "\\second.RV3");
    // The new text makes the next save differ from second.RV3 as it is on disk. Without it the
    // check that Yes replaces the file could not see a change.
    MakeAChange(p, main, "changed again");
    Command(main, IDM_SAVE_AS);
    Require(Choose(p, "Save Car Set As...", sub + "\\second.RV3"), "Save as onto an existing file");
    std::string text = Answer(p, IDNO);
    Check(text == "Replace Existing File?", "the replace question: '%s'", text.c_str());
    Check(ReadAll(sub + "\\second.RV3") == before, "No leaves the file as it was");
    Check(Changed(main), "and the car set still changed");
    Command(main, IDM_SAVE_AS);
    Require(Choose(p, "Save Car Set As...", sub + "\\second.RV3"), "Save as onto an existing file again");
    text = Answer(p, IDYES);
    Check(WaitFor([&] { return ReadAll(sub + "\\second.RV3") != before; }, 5000), "Yes replaces it");
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ second.RV3 ]"; }, 5000), "title: '%s'", Title(main).c_str());

    // The open chooser has its own remembered folder: first use, program folder.
    Command(main, IDM_OPEN);
    // The set was saved a moment ago and is unchanged, so Open goes to its chooser without asking
    // first.
    Require(Choose(p, "Open Car Set", "first.RV3"), "the Open chooser takes a bare name");
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ first.RV3 ]"; }, 5000),
          "opened from the program folder: '%s'", Title(main).c_str());
    Check(Profile(p.ini, "Directorys", "Open Car Set") == p.folder + "\\", "open chooser remembered: %s",
          Profile(p.ini, "Directorys", "Open Car Set").c_str());
    Command(main, IDM_OPEN);
    Require(Choose(p, "Open Car Set", sub + "\\third.rv3"), "Open from the subfolder");
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ third.rv3 ]"; }, 5000), "opened: '%s'",
          Title(main).c_str());
    CloseQuietly(p, main);

    // Remembered folders survive a restart.
    Start(p);
    main = WaitMain(p);
    Require(main != nullptr, "restart");
    Command(main, IDM_OPEN);
    // The last Open came from the subfolder, so second.RV3 without a path can be found only if
    // that folder was remembered over the restart.
    Require(Choose(p, "Open Car Set", "second.RV3"), "a bare name in the Open chooser after restart");
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ second.RV3 ]"; }, 5000),
          "the chooser opened in its remembered folder: '%s'", Title(main).c_str());
    Command(main, IDM_SAVE_AS);
    Require(Choose(p, "Save Car Set As...", "fourth"), "a bare name in the Save-as chooser after restart");
    Check(WaitFor([&] { return Exists(sub + "\\fourth.RV3"); }, 5000), "saved in its remembered folder");
    CloseQuietly(p, main);
}

void SaveChangesQuestion() {
    Program p = QuietProgram();
    std::string set = p.folder + "\\kept.RV3";
    // Made without an information text, so no viewer opens over the main window at any start that
    // loads it unchanged.
    MakeCarSet(set, nullptr);
    Start(p);
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window appears");

    // New: Cancel keeps the changes, No drops them.
    MakeAChange(p, main);
    Command(main, IDM_NEW);
    std::string text = Answer(p, IDCANCEL);
    Check(text == "Save Changes to Car Set?", "New asks: '%s'", text.c_str());
    Check(Changed(main), "Cancel keeps the changed set");
    Command(main, IDM_NEW);
    Answer(p, IDNO);
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ ..... ]"; }, 5000), "No: a new car set '%s'",
          Title(main).c_str());
    Check(!AboutCarSetRuns(p, main), "its information text is gone");

    // Open: Yes runs Save; a cancelled Save-as keeps the edits and stops.
    MakeAChange(p, main);
    Command(main, IDM_OPEN);
    Answer(p, IDYES);
    // The set has no file yet, so Yes cannot save in place and has to ask for a name.
    Require(CancelChooser(p, "Save Car Set As..."), "Yes leads to the Save-as chooser; cancelled");
    Check(WaitDialog(p, "Open Car Set", 1500) == nullptr, "a Save that did not happen stops Open");
    Check(Changed(main), "the edits are still there");

    // Open: No goes on to the chooser and opens.
    Command(main, IDM_OPEN);
    Answer(p, IDNO);
    Require(Choose(p, "Open Car Set", set), "No goes on to the Open chooser");
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ kept.RV3 ]"; }, 5000), "opened: '%s'", Title(main).c_str());

    // Close of a changed, named set: the question names it; Cancel keeps the window.
    MakeAChange(p, main, "to be saved on close");
    PostMessageA(main, WM_CLOSE, 0, 0);
    HWND box = WaitBox(p);
    Require(box != nullptr, "closing a changed set asks");
    Check(BoxText(box) == "Save Changes to KEPT.RV3?", "the question names the file: '%s'", BoxText(box).c_str());
    Shot("close-question");
    Press(box, IDCANCEL);
    WaitGone(box);
    // The wait must time out: the process handle is signalled only once the program has ended.
    Check(WaitForSingleObject(p.process.hProcess, 1000) == WAIT_TIMEOUT && IsWindow(main), "Cancel keeps the program open");

    // Yes saves and closes.
    std::string before = ReadAll(set);
    PostMessageA(main, WM_CLOSE, 0, 0);
    Answer(p, IDYES);
    Check(WaitExit(p), "Yes saves and the program ends");
    // The edit is searched for as plain characters, so this check relies on the information text
    // being stored uncompressed.
    Check(ReadAll(set) != before && ReadAll(set).find("to be saved on close") != std::string::npos,
          "the file holds the edit");

    // No closes without saving.
    Start(p, set);
    main = WaitMain(p);
    Require(main != nullptr, "restart with the set");
    MakeAChange(p, main, "dropped");
    before = ReadAll(set);
    PostMessageA(main, WM_CLOSE, 0, 0);
    Answer(p, IDNO);
    Check(WaitExit(p), "No ends the program");
    Check(ReadAll(set) == before, "the file is unchanged");

    // A Save that fails keeps the program open and the set changed.
    Start(p, set);
    main = WaitMain(p);
    Require(main != nullptr, "restart with the set");
    MakeAChange(p, main, "cannot be saved");
    SetFileAttributesA(set.c_str(), FILE_ATTRIBUTE_READONLY);
    // Opened with share mode 0, so no other process can open the file while this handle lives.
    // Together with the read-only attribute it makes the save fail. It has to come after the
    // program has loaded the set, or the loading would fail instead.
    HANDLE lock = CreateFileA(set.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    PostMessageA(main, WM_CLOSE, 0, 0);
    Answer(p, IDYES);
    // The first Answer dealt with the save question and waited until it was gone, so the box found
    // now is the error message.
    text = Answer(p, IDOK);
    Check(text == "Couldn't Save Car Set!", "the failed save reports: '%s'", text.c_str());
    Check(WaitForSingleObject(p.process.hProcess, 1500) == WAIT_TIMEOUT, "the program stays open after a failed save");
    Check(IsWindow(main) && Changed(main), "and the car set is still marked changed");
    if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
    // Lock and attribute are taken off again before the program is closed with No, which needs no
    // writing.
    SetFileAttributesA(set.c_str(), FILE_ATTRIBUTE_NORMAL);
    PostMessageA(main, WM_CLOSE, 0, 0);
    Answer(p, IDNO);
    Check(WaitExit(p), "No ends it");
}

void CommandLine() {
    Program p = QuietProgram();
    std::string set = p.folder + "\\Line Set.RV3";
    MakeCarSet(set, nullptr, "Rosso");
    // The path holds a blank and is passed without quotes. That it opens, and the quoted one below
    // does not, shows that the rest of the command line is taken literally as the path.
    Start(p, set);
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window appears");
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ Line Set.RV3 ]"; }, 5000),
          "the command-line car set is open: '%s'", Title(main).c_str());
    Shot("opened");
    HWND list = ChildDialog(main, IDC_TEAM_FIRST);
    Check(list && Text(GetDlgItem(list, IDC_TEAM_FIRST)) == " Rosso - Engine", "the team list shows its names: '%s'",
          list ? Text(GetDlgItem(list, IDC_TEAM_FIRST)).c_str() : "");
    CloseQuietly(p, main);

    Start(p, "\"" + set + "\"");
    // The message is expected at start, so it is answered before the main window is looked for.
    HWND box = WaitBox(p, 20000);
    if (box) Shot("quoted-path");
    std::string text = box ? BoxText(box) : "";
    if (box) {
        Press(box, IDOK);
        WaitGone(box);
    }
    Check(text == "Couldn't Open Car Set!", "a quoted path fails: '%s'", text.c_str());
    main = WaitMain(p);
    Check(main != nullptr, "the program still starts");
    if (main) {
        Check(Title(main) == "Velkora v1.13 - [ ..... ]", "with a new car set: '%s'", Title(main).c_str());
        CloseQuietly(p, main);
    }
}

void InformationText() {
    Program p = QuietProgram();
    std::string big = p.folder + "\\big.txt";
    // Half as long again as the 20,000 characters the editor holds, so loading it has to cut the
    // text.
    WriteAll(big, std::string(30000, 'x'));
    Start(p);
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window appears");

    Command(main, IDM_EDIT_INFO);
    HWND editor = WaitDialog(p, "Car Set Information Editor");
    Require(editor != nullptr, "the editor opens");
    Check(Text(GetDlgItem(editor, IDC_INFO_COUNTER)) == "[00000/20000 chars]", "empty counter: '%s'",
          Text(GetDlgItem(editor, IDC_INFO_COUNTER)).c_str());
    Press(editor, IDC_INFO_SAVE_AS);
    Check(WaitDialog(p, "Save Text As...", 1000) == nullptr, "Save As with an empty edit only beeps");
    Press(editor, IDC_INFO_LOAD);
    Require(Choose(p, "Load Text", big), "Load takes a text file");
    Check(WaitFor([&] { return Text(GetDlgItem(editor, IDC_INFO_COUNTER)) == "[20000/20000 chars]"; }, 5000),
          "a 30,000-byte file loads 20,000: '%s'", Text(GetDlgItem(editor, IDC_INFO_COUNTER)).c_str());
    // The line break is typed as Enter and the edit makes two characters of it: 22 + 2 + 12 = 36,
    // the value the counter has to reach.
    Type(GetDlgItem(editor, IDC_INFO_EDIT), "A car set for testing.\r\nSecond line.");
    WaitFor([&] { return Text(GetDlgItem(editor, IDC_INFO_COUNTER)) == "[00036/20000 chars]"; }, 3000);
    Check(Text(GetDlgItem(editor, IDC_INFO_COUNTER)) == "[00036/20000 chars]", "the counter follows the edit: '%s'",
          Text(GetDlgItem(editor, IDC_INFO_COUNTER)).c_str());
    Press(editor, IDC_INFO_SAVE_AS);
    Require(Choose(p, "Save Text As...", p.folder + "\\about"), "Save As takes a name");
    std::string saved = ReadAll(p.folder + "\\about.TXT");
    // The 36 characters and one zero byte make 37 bytes. The name was given without an extension,
    // and the file is looked for with .TXT.
    Check(saved == std::string("A car set for testing.\r\nSecond line.") + '\0', "the text file ends with one zero byte (%d bytes)",
          static_cast<int>(saved.size()));
    Shot("editor");
    Press(editor, IDCANCEL);
    WaitGone(editor);
    Check(Title(main) == "Velkora v1.13 - [ ..... ]", "Cancel stores nothing");
    Check(!AboutCarSetRuns(p, main), "About car set still greyed");

    // The same editor closed with OK this time, in contrast to the Cancel above, which left the
    // title and the menu item as they were.
    MakeAChange(p, main, "Shown in the viewer.");
    Check(AboutCarSetRuns(p, main), "OK with text enables About car set");
    Command(main, IDM_ABOUT_CAR_SET);
    HWND viewer = WaitDialog(p, "About Car Set...");
    Require(viewer != nullptr, "the viewer opens from the menu");
    HWND text = GetDlgItem(viewer, IDC_INFO_EDIT);
    Check(Text(text) == "Shown in the viewer.", "it shows the text: '%s'", Text(text).c_str());
    PostMessageA(text, WM_CHAR, 'Z', 0);
    PostMessageA(text, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PostMessageA(text, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    // A closing viewer would need a moment to go, so the check waits before it takes the window as
    // still open.
    Sleep(700);
    Check(IsWindow(viewer) && IsWindowVisible(viewer), "menu mode: a click does not close it");
    Check(Text(text) == "Shown in the viewer.", "typing changes nothing");
    Shot("viewer");
    Press(viewer, IDCANCEL);
    Check(WaitGone(viewer), "Close closes it");

    // OK with an empty edit removes the text.
    Command(main, IDM_EDIT_INFO);
    editor = WaitDialog(p, "Car Set Information Editor");
    Require(editor != nullptr, "the editor opens again");
    Check(Text(GetDlgItem(editor, IDC_INFO_EDIT)) == "Shown in the viewer.", "it starts with the stored text");
    SetText(GetDlgItem(editor, IDC_INFO_EDIT), "");
    Press(editor, IDOK);
    WaitGone(editor);
    Check(!AboutCarSetRuns(p, main), "an empty text greys About car set");
    Check(Changed(main), "storing the text marks the set changed");
    // Storing the empty text was a change too, so closing asks and No has to be answered.
    PostMessageA(main, WM_CLOSE, 0, 0);
    Answer(p, IDNO);
    Check(WaitExit(p), "the program ends");
}

void InformationViewerAfterOpen() {
    Program p = QuietProgram();
    std::string set = p.folder + "\\info.RV3";
    MakeCarSet(set, "Welcome to this car set.");
    Start(p, set);
    HWND viewer = WaitDialog(p, "About Car Set...");
    Require(viewer != nullptr, "a car set with text shows the viewer after start");
    Check(Text(GetDlgItem(viewer, IDC_INFO_EDIT)) == "Welcome to this car set.", "with its text");
    Shot("viewer-auto");
    HWND edit = GetDlgItem(viewer, IDC_INFO_EDIT);
    // The same click that leaves the viewer open when it was called from the menu has to close it
    // here, where it opened by itself.
    PostMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    Check(WaitGone(viewer, 5000), "automatic mode: a click into the text closes it");
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window is there");
    Check(AboutCarSetRuns(p, main), "About car set is enabled");
    CloseQuietly(p, main);

    // Null and empty arguments keep the disclaimer counter and the game folder, so CarSetInfo is
    // the one difference from the first start.
    WriteIni(p, nullptr, "", "0");
    Start(p, set);
    main = WaitMain(p);
    Require(main != nullptr, "restart with CarSetInfo=0");
    Check(WaitDialog(p, "About Car Set...", 2000) == nullptr, "CarSetInfo=0: no viewer");
    CloseQuietly(p, main);
}

void TabsAndTeamList() {
    Program p = QuietProgram();
    Start(p);
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window appears");
    HWND tabs = GetDlgItem(main, IDC_MAIN_TABS);
    HWND list = ChildDialog(main, IDC_TEAM_FIRST);
    Require(tabs && list, "tab control and team list exist");
    Check(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0) == 10, "ten tabs");
    Check(Text(GetDlgItem(list, IDC_TEAM_FIRST + 3)) == " Team Name - Engine", "team button text: '%s'",
          Text(GetDlgItem(list, IDC_TEAM_FIRST + 3)).c_str());
    Check(SendMessageA(GetDlgItem(list, IDC_TEAM_FIRST), BM_GETCHECK, 0, 0) == BST_CHECKED, "team 0 is current");
    Shot("status-panel");
    RECT listRect{};
    GetWindowRect(list, &listRect);
    // Tabs 1, 3, 8 and 9 have wide pages, which take the place of the team list. The others leave
    // the list visible and stand beside it.
    const bool wide[10] = {false, true, false, true, false, false, false, false, true, true};
    SetFocus(tabs);
    // Starts at 1 because tab 0 is open already. Each posted Right key moves on by one tab, and
    // the wait keeps the keys from running ahead of the program.
    for (int i = 1; i < 10; ++i) {
        PostMessageA(tabs, WM_KEYDOWN, VK_RIGHT, 0);
        PostMessageA(tabs, WM_KEYUP, VK_RIGHT, 0);
        WaitFor([&] { return SendMessageA(tabs, TCM_GETCURSEL, 0, 0) == i; }, 3000);
        Sleep(150);
        HWND page = OpenPage(main);
        RECT r{};
        if (page) GetWindowRect(page, &r);
        Check(SendMessageA(tabs, TCM_GETCURSEL, 0, 0) == i && page, "tab %d chosen, its page open", i);
        Check((IsWindowVisible(list) == 0) == wide[i], "tab %d: team list %s", i, wide[i] ? "hidden" : "shown");
        if (page) {
            // A wide page has to start exactly at the list's left edge, a narrow one somewhere to
            // the right of its right edge. The rectangle was taken beforehand and is valid for a
            // hidden list as well.
            int expectedLeft = wide[i] ? listRect.left : listRect.right;
            Check(wide[i] ? r.left == expectedLeft : r.left > expectedLeft, "tab %d: page placed %s", i,
                  wide[i] ? "at the team list" : "beside the team list");
        }
        if (i == 1) {
            Check(ChildDialog(main, IDC_STATUS_EXE_STATE) == nullptr, "choosing a tab closes the status panel");
            Shot("wide-page");
        }
    }
    // Back to a narrow page; a team button click changes the current team.
    for (int i = 0; i < 9; ++i) {
        PostMessageA(tabs, WM_KEYDOWN, VK_LEFT, 0);
        PostMessageA(tabs, WM_KEYUP, VK_LEFT, 0);
    }
    WaitFor([&] { return SendMessageA(tabs, TCM_GETCURSEL, 0, 0) == 0; }, 3000);
    Check(WaitFor([&] { return IsWindowVisible(list) != 0; }, 3000), "Teams: the team list is shown again");
    HWND button = GetDlgItem(list, IDC_TEAM_FIRST + 4);
    // Sent and not posted, so the click has been handled by the button when the call returns.
    // Index 4 is the button called team 5 in the checks, as they count from 1.
    SendMessageA(button, BM_CLICK, 0, 0);
    Check(WaitFor([&] { return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 3000),
          "a click on team 5 makes it current");
    Check(SendMessageA(GetDlgItem(list, IDC_TEAM_FIRST), BM_GETCHECK, 0, 0) != BST_CHECKED, "team 1 is no longer checked");
    Shot("teams");

    // About box and disclaimer from the Help menu.
    Command(main, IDM_ABOUT);
    HWND about = WaitDialog(p, "About Velkora...");
    Require(about != nullptr, "the about box opens");
    Check(Text(GetDlgItem(about, IDC_ABOUT_TEXT)).find("v1.13") != std::string::npos &&
              Text(GetDlgItem(about, IDC_ABOUT_TEXT)).find("18/11/2000") != std::string::npos,
          "about text: '%s'", Text(GetDlgItem(about, IDC_ABOUT_TEXT)).c_str());
    Shot("about");
    Press(about, IDCANCEL);
    Check(WaitGone(about), "Close ends the about box");
    Command(main, IDM_DISCLAIMER);
    HWND disclaimer = WaitDialog(p, "Disclaimer");
    Check(disclaimer != nullptr, "the Disclaimer command shows it");
    if (disclaimer) {
        Press(disclaimer, IDOK);
        WaitGone(disclaimer);
    }
    // Exit from the menu ends the program of an unchanged set.
    Command(main, IDM_EXIT);
    Check(WaitExit(p), "Exit ends the program");
    // The command showed the disclaimer without counting, so the value is still the one
    // QuietProgram wrote.
    Check(Profile(p.ini, "Setup", "Disclaimer") == "113", "the Disclaimer command does not change the counter");
}

void UnwritableSettings() {
    Program p = QuietProgram();
    // Set after QuietProgram has written the settings, so the program can read them but not store
    // anything at exit.
    SetFileAttributesA(p.ini.c_str(), FILE_ATTRIBUTE_READONLY);
    Start(p);
    HWND main = WaitMain(p);
    Require(main != nullptr, "a read-only settings file: the program starts");
    Shot("started");
    PostMessageA(main, WM_CLOSE, 0, 0);
    Check(WaitExit(p), "and ends normally");
    Check(TempFolders(p.folder).empty(), "the temporary folder is removed");
    SetFileAttributesA(p.ini.c_str(), FILE_ATTRIBUTE_NORMAL);
}

void ProgressDialog() {
    Program p = QuietProgram();
    // Eleven liveries in both forms: a save that compresses 22 images.
    std::string bmp = p.folder + "\\livery.bmp";
    std::vector<std::uint8_t> image(vk::ImageSize(256, 384, vk::kDepth24));
    vk::FillImage(image.data(), 256, 384, 0x0000C0, 0, vk::kDepth24);
    // Changes every seventh byte, for example 40 * 13 = 520, stored as 8, and 47 * 13 = 611,
    // stored as 99. The picture is then not one flat colour, which would compress too easily to be
    // watched.
    for (std::size_t i = 40; i < image.size(); i += 7) image[i] = static_cast<std::uint8_t>(i * 13);
    Require(vk::SaveBitmapFile(bmp, image.data(), 256, 384), "fixture livery bitmap written");
    std::string set = p.folder + "\\liveries.RV3";
    MakeCarSet(set, nullptr, nullptr, bmp);
    Start(p, set);
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window appears");
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ liveries.RV3 ]"; }, 5000), "the set is open");
    MakeAChange(p, main);
    Command(main, IDM_SAVE);
    // The program is busy while the dialog is up; its texts are read from
    // the system's copy of each window's text, which needs no reply.
    HWND dialog = nullptr;
    std::set<std::string> actions, items, files;
    bool mainDisabled = false, hintHidden = true, shot = false;
    // The loop runs without a sleep, because the texts it collects may stand for a very short
    // time. It ends when the dialog has been seen and is gone again, or after 20 seconds.
    DWORD until = GetTickCount() + 20000;
    while (GetTickCount() < until) {
        HWND d = FindWindowA("#32770", "Please wait...");
        if (!d) {
            if (dialog) break;
            continue;
        }
        dialog = d;
        char text[128] = "";
        GetWindowTextA(GetDlgItem(d, IDC_PROGRESS_ACTION), text, sizeof text);
        if (text[0]) actions.insert(text);
        GetWindowTextA(GetDlgItem(d, IDC_PROGRESS_ITEM), text, sizeof text);
        // A set, so a value read many times counts once. Its size tells how many different counter
        // values were caught.
        items.insert(text);
        GetWindowTextA(GetDlgItem(d, IDC_PROGRESS_FILE), text, sizeof text);
        if (text[0]) files.insert(text);
        if (!IsWindowEnabled(main)) mainDisabled = true;
        if (IsWindowVisible(GetDlgItem(d, IDC_PROGRESS_ABORT_HINT))) hintHidden = false;
        // With a third different value the work is clearly under way, so the picture shows the
        // dialog in the middle of a save.
        if (!shot && items.size() > 2) {
            Shot("progress");
            shot = true;
        }
    }
    Require(dialog != nullptr, "saving a set with images shows the progress dialog");
    Check(files.count("LIVERIES.RV3") == 1, "FILE : the set's name in upper case (%s)",
          files.empty() ? "none seen" : files.begin()->c_str());
    Check(actions.count("Compressing software car textures.") == 1 && actions.count("Compressing hardware car textures.") == 1,
          "the action line names each group (%d seen)", static_cast<int>(actions.size()));
    // The counter runs to eleven, one for each team, within a group. The software and hardware
    // groups together make up the 22 images.
    Check(items.count("011/011") == 1, "the item counter reaches 011/011 (%d values seen)", static_cast<int>(items.size()));
    Check(mainDisabled, "the main window is disabled meanwhile");
    Check(hintHidden, "the abort hint is hidden");
    Check(WaitFor([&] { return IsWindowEnabled(main) != 0; }, 5000), "the main window is enabled again");
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ liveries.RV3 ]"; }, 5000), "saved: '%s'",
          Title(main).c_str());

    // A set without images saves without the dialog.
    Command(main, IDM_NEW);
    WaitFor([&] { return Title(main) == "Velkora v1.13 - [ ..... ]"; }, 5000);
    MakeAChange(p, main);
    Command(main, IDM_SAVE_AS);
    Require(Choose(p, "Save Car Set As...", p.folder + "\\plain"), "Save as of a set without images");
    bool seen = false;
    until = GetTickCount() + 3000;
    // Watches for the dialog until the file appears or 3 seconds are over, again without a sleep
    // so that a brief dialog is not missed.
    while (GetTickCount() < until && !Exists(p.folder + "\\plain.RV3"))
        if (FindWindowA("#32770", "Please wait...")) seen = true;
    Check(Exists(p.folder + "\\plain.RV3") && !seen, "no progress dialog without images");
    CloseQuietly(p, main);
}

// One entry of the table: the name given on the command line and the function that runs it.
// Results go through Check and Require, so the function returns nothing.
struct Case {
    const char* name;
    void (*run)();
};
// Both --list and the lookup in main read this table, so a new case can be run once it has a line
// here.
const Case kCases[] = {
    {"startup-without-settings", StartupWithoutSettings},
    {"startup-low-counter", StartupWithLowCounter},
    {"status-panel", StatusPanel},
    {"configuration", Configuration},
    {"title-save-choosers", TitleSaveAndChoosers},
    {"save-changes", SaveChangesQuestion},
    {"command-line", CommandLine},
    {"information-text", InformationText},
    {"information-after-open", InformationViewerAfterOpen},
    {"tabs-team-list", TabsAndTeamList},
    {"unwritable-settings", UnwritableSettings},
    {"progress-dialog", ProgressDialog},
};

}  // namespace

int main(int argc, char** argv) {
    // Started by the program's Launch command as the game: leave a note of
    // the current folder and end.
    std::string self = DriverPath();
    // Has to come before the arguments are looked at, since a start as the game does not bring the
    // four arguments and would end with the usage text. The length test keeps the pointer inside
    // the string, and the comparison ignores case.
    if (self.size() >= 7 && _stricmp(self.c_str() + self.size() - 7, "RV3.EXE") == 0) {
        char folder[MAX_PATH] = "";
        GetCurrentDirectoryA(sizeof folder, folder);
        // The folder is both the place and the content of the note, so Configuration can check
        // where the game was started as well as that it was.
        WriteAll(std::string(folder) + "\\launched.txt", folder);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const Case& c : kCases) std::printf("%s\n", c.name);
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
    // Creates just the last folder of the path, so its parent must exist. A folder that is already
    // there is kept.
    CreateDirectoryA(g_work.c_str(), nullptr);
    CreateDirectoryA(g_shots.c_str(), nullptr);
    for (const Case& c : kCases) {
        if (g_case != c.name) continue;
        try {
            c.run();
        } catch (const Abort&) {
            // Require has printed and counted the failure already, so what is left to do is to
            // keep a picture of the screen at that moment.
            Shot("aborted");
        } catch (...) {
            // Counted as a failed check, so that an exception of another kind also ends in FAIL
            // and a non-zero exit code.
            Check(false, "unexpected exception in the driver");
        }
        std::printf("%s %s\n", g_failures ? "FAIL" : "PASS", c.name);
        // Exit codes: 0 for a passed case, 1 for a failed one, and 2 when the arguments are wrong
        // or the case is unknown and nothing was run.
        return g_failures ? 1 : 0;
    }
    std::fprintf(stderr, "unknown case %s\n", g_case.c_str());
    return 2;
}
