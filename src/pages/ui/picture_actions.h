// Pictures in and out of the graphics pages other ways than the choosers:
// Copy and Paste (Ctrl+C, Ctrl+V and the preview's menu), a BMP or PNG file
// dropped on a preview, and "Edit..." in the user's paint program with the
// edited file read again on each save. Each goes through the page's own
// Load or Save as button with a file the program chose (ChosenFile), so it
// makes every check, shows every message and marks the car set changed
// exactly as they do. The main window and the message loop call in here
// with the open page (nullptr when none).
#pragma once

#include <windows.h>
#include <shellapi.h>

namespace vk {

struct CarSet;

// Ctrl+C / Ctrl+V on an open graphics page (not while an edit field has the
// keyboard), and Shift with the right button on a preview for its menu;
// true when the message was taken.
bool PictureKey(const MSG& message, HWND main, HWND page, const CarSet& carSet);
// A drop on the main window: a BMP or PNG file dropped on a preview is
// loaded into it (the drop is then finished and true returned); anything
// else is left to the main window.
bool DropPictureOnPreview(HWND main, HWND page, HDROP drop);
// WM_CONTEXTMENU that reached the main window from the keyboard (the menu
// key, Shift+F10) on a graphics page: the menu of the place the keys act on.
bool PictureContextMenu(HWND main, HWND page, const CarSet& carSet, LPARAM point);
// Ends the watch of an edited picture (a new, opened or saved car set).
void EndPictureEdit();

}  // namespace vk
