#pragma once

#include <windows.h>

namespace vk {

// The handlers of the menu commands that open other windows (window_tables.cpp).
void ImportFromGameCommand(HWND mainWindow);
void ExportToGameCommand(HWND mainWindow);
void DamageEditorCommand(HWND mainWindow);
void AidsEditorCommand(HWND mainWindow);
void CameraEditorCommand(HWND mainWindow);

// Runs when the main window is destroyed: settings, temporary folder, stores.
void RunShutdown();

}  // namespace vk
