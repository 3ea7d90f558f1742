// The GUI test kit: drives the real velkora.exe under Wine through its
// windows, as a person would, and reads back what the windows show and the
// files the program leaves.
//
// How to write a case
// -------------------
// 1. One file per window: tests/gui/cases_<window>.cpp (e.g. cases_cars.cpp).
//    It includes "kit.h" first and defines, outside any namespace,
//
//        kit::CaseList Cases_cars() {               // <window> as in the file name
//            static const kit::Case kCases[] = {
//                {"cars-open-bitmap", CarsOpenBitmap},  // names: <window>-<what>
//                {"cars-remove", CarsRemove},
//            };
//            return kit::CaseList(kCases);
//        }
//
//    The build finds every cases_*.cpp and calls its Cases_<window>() (no
//    registration, no global constructors, no list to edit).
// 2. A case is a plain function (put it in an unnamed namespace; `using
//    namespace kit;` is fine there). Start the program once and make every
//    check that does not disturb the others on that one start: each start
//    costs seconds, and the suite must stay short.
//
//        void CarsOpenBitmap() {
//            Program p = DemoProgram();               // folder, settings, demo game
//            std::string bmp = p.folder + "\\livery.bmp";  // fixtures in p.folder
//            HWND main = StartMain(p);                // started, main window found
//            HWND page = ChooseTab(main, IDD_PAGE_CARS);
//            Require(page != nullptr, "the Cars page opens");
//            Click(page, IDC_..._OPEN);               // ids from resources/ids/<page>.h
//            Require(Choose(p, vk::str::OpenSoftwareCarTitle, bmp), "the chooser takes the file");
//            Check(WaitFor([&] { return Enabled(page, IDC_..._REMOVE); }), "Remove is enabled");
//            Shot("opened");                          // at least one per case
//            PostMessageA(main, WM_CLOSE, 0, 0);      // a changed set asks:
//            Answer(p, IDNO);
//            Check(WaitExit(p), "the program ends");
//        }
//
// 3. Find windows by ids and the generated string table (velkora_strings.h):
//    dialogs by template id (WaitDialog(p, IDD_CONFIGURATION)), file choosers
//    by the string id of their title (Choose, CancelChooser), the open page
//    by its template id (Page, PageOf, ChooseTab: the main window's children
//    carry their template ids as window ids), message texts compared with
//    Str(vk::str::...). Controls of a dialog: GetDlgItem(dialog, IDC_...).
// 4. Never Sleep to wait for the program: WaitFor(condition, ms) with a
//    deadline. Click/Command/Key are messages; MouseClick/Drag/AltKey/
//    ClickToolbarButton are the real mouse and keyboard (the window is
//    brought to the front first). Check() records a failure and goes on;
//    Require() ends the case (use it when the next steps need what it checks).
// 5. Run only yours: VELKORA_GUI_CASES='cars-*' bash tests/gui/run.sh
//    (or bash tests/gui/run.sh 'cars-*' cars-remove). The case's output is
//    in build/gui-run/logs/<case>.log; its folder stays in build/gui-run/<case>.
//
// Each case runs in its own program folder (Program::folder, under the work
// folder) and may leave files there; screenshots go to build/gui-screens as
// <case>-NN-<label>.png. Several workers run cases at the same time, each on
// its own display and Wine server: a case must not rely on another case.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "resource_ids.h"
#include "velkora_strings.h"

namespace vk {
struct CarSet;
}

namespace kit {

// --- cases --------------------------------------------------------------------
struct Case {
    const char* name;
    void (*run)();
};
struct CaseList {
    const Case* cases = nullptr;
    std::size_t count = 0;
    CaseList() = default;
    template <std::size_t N>
    explicit CaseList(const Case (&table)[N]) : cases(table), count(N) {}
};

// The running case's name (also the name of its program folder).
const std::string& CaseName();

// --- reporting ----------------------------------------------------------------
// Prints "ok" or "FAIL" with the printf-style text; a failure fails the case.
void Check(bool ok, const char* format, ...);
// As Check, and ends the case when `ok` is false.
void Require(bool ok, const char* format, ...);
// A PNG of the whole screen: <screens>\<case>-NN-<label>.png.
void Shot(const char* label);
// A screenshot once the program has handled what was posted and painted it.
void PageShot(HWND page, const char* label);

// --- waiting --------------------------------------------------------------------
constexpr int kWait = 15000;  // the usual deadline (ms) for the program to react
// Polls `condition` until it holds or `ms` have passed; true when it held.
bool WaitFor(const std::function<bool()>& condition, int ms = kWait);

// --- texts of the string table ---------------------------------------------------
std::string Str(int stringId);              // vk::StringText as a string
std::string DialogCaption(int dialogId);    // caption of a dialog template
std::string DialogText(vk::DialogTextId id);  // hidden text of a template control

// --- files -------------------------------------------------------------------------
bool Exists(const std::string& path);
std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::string& data);
// A file of `size` bytes, zero except for `text` at `offset` (when given).
void WriteSized(const std::string& path, long long size, long long offset = -1, const char* text = nullptr);
void RemoveTree(const std::string& folder);
FILETIME WriteTime(const std::string& path);
// Folders named by eight hexadecimal digits: the program's temporary folders.
std::vector<std::string> TempFolders(const std::string& folder);
// A value of a settings file; "<missing>" when absent.
std::string Profile(const std::string& ini, const char* section, const char* key);

// --- the program ----------------------------------------------------------------------
struct Program {
    std::string folder;  // the program folder (holds velkora.exe and velkora.INI)
    std::string exe;
    std::string ini;
    PROCESS_INFORMATION process{};
    bool running = false;
};

// A fresh program folder <work>\<case><suffix> with a copy of velkora.exe, no settings.
Program NewProgram(const std::string& suffix = "");

// Stand-in game folders (<program folder>\<name>) with a chosen executable and saved state.
enum class Exe { None, V100, V113, Unsupported, TooSmall, Runnable };
enum class Save { None, V100, V113, Corrupt };
std::string MakeGame(const Program& p, const char* name, Exe exe, Save save = Save::None);
// The complete demo installation of the core (MakeDemoGame) in <program folder>\<name>.
std::string MakeDemo(const Program& p, const char* name = "demo");

// Writes the [Setup] values that are given (nullptr / "" leave a value alone).
void WriteIni(const Program& p, const char* disclaimer, const std::string& gameFolder,
              const char* carSetInfo = nullptr);
// A start without any dialog: disclaimer seen, a recognised v1.13 stand-in game.
Program QuietProgram(const std::string& suffix = "");
// As QuietProgram, with the full demo game (for pages that read the game's files).
Program DemoProgram(const std::string& suffix = "");

// The team data of a game folder as the core reads it for the Teams page.
std::unique_ptr<vk::CarSet> DemoTeams(const std::string& game);

// A car set file written by the core itself, optionally with an information
// text, a first team name and a livery bitmap for every team.
void MakeCarSet(const std::string& path, const char* info, const char* firstTeam = nullptr,
                const std::string& livery = "");

// Starts velkora.exe in its folder; `commandTail` follows the quoted program path.
void Start(Program& p, const std::string& commandTail = "");
// Start, then the main window (Require'd).
HWND StartMain(Program& p, const std::string& commandTail = "");
// Waits for the process to end (ends it after `ms`); true when it ended by itself.
bool WaitExit(Program& p, int ms = kWait);
// Closes the main window and checks that the program ends without a question.
void CloseQuietly(Program& p, HWND main);
// The program's working set in bytes (0 when it cannot be read).
std::size_t WorkingSet(const Program& p);

// --- finding windows ----------------------------------------------------------------
std::string Text(HWND window);
std::string ClassOf(HWND window);
std::vector<HWND> TopWindows(const Program& p);  // visible top-level windows
HWND FindTop(const Program& p, const std::function<bool(HWND)>& match);
HWND WaitTop(const Program& p, const std::function<bool(HWND)>& match, int ms = kWait);
HWND WaitMain(const Program& p, int ms = 20000);
// A dialog of the program by its template id (its caption from the string table).
HWND WaitDialog(const Program& p, int dialogId, int ms = kWait);
// A dialog of the program by its caption (file choosers: Str(titleId)).
HWND WaitDialogCaption(const Program& p, const std::string& caption, int ms = kWait);
bool WaitGone(HWND window, int ms = 10000);
// First descendant of the class.
HWND FindDescendant(HWND parent, const char* className);

// The main window's children carry their template ids as window ids.
HWND TeamList(HWND main);
HWND StatusPanel(HWND main);   // nullptr when closed
HWND Page(HWND main);          // the open page (its tab chosen), whichever it is
HWND PageOf(HWND main, int pageDialogId);  // the page when it is the open one (it may be hidden yet)
int TabIndexOf(int pageDialogId);
int TabPageId(int tabIndex);  // the template id of the tab's page
// Moves to the page's tab with the arrow keys, as a person with the focus on
// the tabs would (the pages on the way open and close), and waits for the
// page; returns it (nullptr when it did not open).
HWND ChooseTab(HWND main, int pageDialogId);

// --- working windows -------------------------------------------------------------------
// A button press as the dialog receives it (WM_COMMAND BN_CLICKED, posted).
void Click(HWND dialog, int controlId);
// The menu command as the main window receives it (posted).
void Command(HWND main, int commandId);
// The menu of `menu` (its letter) opened with the keyboard, then `keys`
// (letters as characters, others as virtual keys). A greyed item does not run.
void MenuKeys(HWND main, char menu, const std::vector<WPARAM>& keys);
void CloseMenus(HWND main);
bool PopupMenuShown(HWND main);
// The program's popup menu window while one is open, else nullptr.
HWND ShownPopupMenu(HWND main);
// Alt+letter through the system's input (accelerators read the real key state).
void AltKey(HWND main, WORD letter);
// A key pressed and released through the system's input, to the window in front.
void PressKey(WORD key);
// Ctrl (and Shift) with a letter through the system's input, to the main
// window in front (accelerators read the real key state).
void CtrlKey(HWND main, WORD letter, bool shift = false);
void SetText(HWND window, const std::string& text);
// Types into an edit as a keyboard would, replacing what it holds.
void Type(HWND edit, const std::string& text);
// A key pressed and released in a window (WM_KEYDOWN/WM_KEYUP, each handled
// before this returns).
void Key(HWND window, WPARAM virtualKey);
// Clicks into a control as a person would and waits until the click has
// given it the keyboard focus (a combo box's own edit or list counts); a
// click that a busy machine lost is given again. False when the focus never
// came: what the case types next would go to the box that still has it.
bool Focus(HWND dialog, int controlId);

// The real mouse (the program must be in front; positions in the window's client pixels).
void MoveMouse(HWND window, int x, int y);
void MouseClick(HWND window, int x, int y, bool right = false);
void MouseDoubleClick(HWND window, int x, int y);
void Drag(HWND window, POINT from, POINT to, int steps = 8);
POINT CentreOf(HWND window);  // client centre
// Files dropped on the window at its client point `at`, as the system hands
// them over: WM_DROPFILES, with the file list in the program's memory, to the
// window or its nearest ancestor that accepts files. False when none does.
bool DropFiles(const Program& p, HWND window, const std::vector<std::string>& paths, POINT at);
// A real click on the toolbar's button number `index` (0 = New); only moves
// the mouse there when `click` is false.
void ClickToolbarButton(HWND main, HWND toolbar, int index, bool click = true);
std::string ShownToolTip(const Program& p, int ms);

// --- reading windows -----------------------------------------------------------------------
std::string TextOf(HWND dialog, int controlId);
bool Enabled(HWND dialog, int controlId);
bool Visible(HWND dialog, int controlId);
bool Checked(HWND dialog, int controlId);  // check boxes and radio buttons
// The window that holds the keyboard focus in the program's thread (nullptr when none).
HWND FocusOf(HWND window);
// Waits until the control shows the text; true when it did.
bool ShowsText(HWND dialog, int controlId, const std::string& text);
RECT ScreenRect(HWND window);
// Scroll position of a scroll bar control (SB_CTL), or the first shown line
// of an edit / list box (SB_VERT). Wine reads no other window's own bars.
int ScrollPos(HWND window, int bar = SB_CTL);
std::vector<std::string> ListItems(HWND listBox);
int ListSelection(HWND listBox);  // LB_ERR when none
std::vector<std::string> ComboItems(HWND comboBox);
int ComboSelection(HWND comboBox);  // CB_ERR when none
// The colour on screen at the window's client pixel (x, y).
COLORREF PixelOf(HWND window, int x, int y);
// The colours on screen of a rectangle of the window's client pixels, row by
// row from the top (one copy of the screen, for whole previews).
std::vector<COLORREF> Pixels(HWND window, const RECT& client);

// --- message boxes and file choosers -------------------------------------------------------
bool IsMessageBox(HWND window);
HWND WaitBox(const Program& p, int ms = kWait);
std::string BoxText(HWND box);  // the message
// Answers the next message box with the button; returns its text ("" when none came).
std::string Answer(const Program& p, int button, int ms = kWait);
// Types a name into the file chooser titled Str(titleId) and accepts it.
bool Choose(const Program& p, int titleId, const std::string& name);
bool CancelChooser(const Program& p, int titleId);

// --- helpers of the shell's cases used by other windows' cases too ---------------------------
std::string Title(HWND main);
bool Changed(HWND main);  // the title's change mark
// Marks the car set changed as a person would: an edit in the information editor.
void MakeAChange(const Program& p, HWND main, const char* text = "edited");
// Help menu, "About car set..." (second from the bottom): does the viewer open?
bool AboutCarSetRuns(const Program& p, HWND main);
// File menu, "&Save" of a never-saved set: does the Save-as chooser open?
bool SaveMenuRuns(const Program& p, HWND main);

// What the progress dialog showed while the program worked, read from the
// system's copy of each window's text, which needs no answer from the busy
// program: watched until the dialog has come and gone (or `ms` passed).
// A picture labelled `shot` is taken beside the watching once `shotWhen`
// says so.
struct ProgressSeen {
    bool shown = false;
    std::vector<std::string> actions, items, files;  // each text once, in the order first seen
    bool mainDisabled = false;
    bool hintHidden = true;
};
ProgressSeen WatchProgress(HWND main, const char* shot, const std::function<bool(const ProgressSeen&)>& shotWhen,
                           int ms = 20000);

// The path of the driver itself (it stands in for the game's executable too).
std::string DriverPath();

// The file type .html opens with a stand-in browser for the life of the
// object: a command that writes the path it was given into `record`, so a
// case sees what the program handed to the browser. The old association
// is put back afterwards.
class StandInBrowser {
public:
    explicit StandInBrowser(const std::string& record);
    ~StandInBrowser();
    StandInBrowser(const StandInBrowser&) = delete;
    StandInBrowser& operator=(const StandInBrowser&) = delete;
    bool ok() const { return ok_; }

private:
    bool hadOld_ = false;
    bool ok_ = false;
    std::string old_;
};

}  // namespace kit
