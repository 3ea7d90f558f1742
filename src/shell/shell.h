// The Windows program's own state and windows: the document and settings,
// the main window with its toolbar, tabs and pages, the team list, the
// status panel, the presentation and progress dialogs. Only src/shell
// includes this; the windows below get what they work on as arguments.
#pragma once

#include <windows.h>
#undef DeleteFile  // keeps vk::DeleteFile of platform/files.h callable here

#include <memory>
#include <string>

#include "carset/carset.h"
#include "platform/message_id.h"
#include "platform/settings.h"
#include "shellrules/rules.h"

namespace vk {

struct GameInstall;

// --- program state (start-up to exit, winmain.cpp) ----------------------------
CarSet& TheCarSet();
Settings& ProgramSettings();
const std::string& SettingsFile();
HICON CarSetIcon();  // resource 1008

// --- main window (main_window.cpp) ---------------------------------------------
HWND CreateMainWindow();
HWND MainWindow();
HWND TeamListWindow();
HWND OpenPageWindow();  // the open page, or nullptr
PixelPoint TeamListOrigin();
PixelPoint PageOrigin();
bool OpenPageIsWide();
void RefreshTitle();
// The car set was replaced or its whole data changed: the team list and the
// open page fill themselves again (now, or with `later` once the current
// message is done), the title follows.
void ReloadAll(bool later = false);
// The open page's tab, and the tab shown as a click on it would show it.
int OpenPageIndex();
void ShowTab(int index);
void NotifyGameFolderChanged();
// A notice (kCurrentTeamChanged, kTeamButtonFocus) sent to the open page.
void TellOpenPage(UINT message, WPARAM wParam = 0);
// The team list and the open page hidden under the status panel, or shown
// (the open page made and filled first when it is not yet).
void ShowPageAndTeamList(bool show);
// The pages the first screen does not show are made after it is up, one at
// a time between the user's input.
void BuildPagesLater();
// Repaints the main window, the open page and the team list.
void RepaintProgramWindows();

// --- Edit menu (edit_menu.cpp) -----------------------------------------------------
// Its captions and greying from the history, its two commands, and the
// message loop's focus watch and Ctrl+Z rule.
void RefreshEditMenu();
void EditMenuCommand(int id);
bool EditBoxKeepsKey(const MSG& msg);
void WatchFocus();

// --- team list (team_list.cpp) ---------------------------------------------------
// Made inside the main window; its buttons choose `currentTeam` and tell the
// open page through `teamChanged`.
HWND CreateTeamList(HWND mainWindow);
void RefreshTeamList();

// --- presentation dialogs (presentation.cpp) -------------------------------------
void ShowAbout(HWND owner);
void ShowDisclaimer(HWND owner);
HWND CreateStatusPanel(HWND mainWindow);
void CloseStatusPanel();
HWND StatusPanelWindow();

// --- progress dialog (progress_dialog.cpp): the program-wide sink of the core --
void InstallProgressDialog();

// --- the windows of the other folders, bound in window_tables.cpp -----------------
class Page;
struct PageContext;
std::unique_ptr<Page> MakePage(int tabIndex, const PageContext& context);  // nullptr without memory
void ImportFromGameCommand(HWND mainWindow);
void ExportToGameCommand(HWND mainWindow);
void DamageEditorCommand(HWND mainWindow);
void AidsEditorCommand(HWND mainWindow);
void CameraEditorCommand(HWND mainWindow);
void ConfigurationCommand(HWND mainWindow);
void InfoTextCommand(HWND mainWindow, bool automatic);
void EditInfoCommand(HWND mainWindow);

// Runs when the main window is destroyed: settings, temporary folder, stores.
void RunShutdown();

}  // namespace vk
