// The recent car sets in the File menu (Win32 side): the list is kept by
// shellrules/recent_files; this puts it into the menu and answers its
// commands.
#pragma once

#include <windows.h>

#include <string>

namespace vk {

// A car set was opened or saved under `path`: it goes first in the list, in
// the settings file and in the main window's File menu.
void NoteRecentCarSet(const std::string& path);
// Puts the list into the File menu of `mainWindow` (between "Save as..." and
// "Exit"), replacing what an earlier call put there.
void ShowRecentInMenu(HWND mainWindow);
bool IsRecentCommand(int commandId);
// The path of the entry behind `commandId`. A file that no longer exists is
// reported to the user and taken off the list; then false.
bool TakeRecentCarSet(HWND owner, int commandId, std::string& path);

}  // namespace vk
