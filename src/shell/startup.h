// Hooks by which later Parts join the program without editing the shell:
// start-up preparation steps (run in registration order after the first-use
// dialogs), and the handlers of menu commands that belong to other Parts
// (import and export, the tool editors).
#pragma once

#include <windows.h>

namespace vk {

struct StartupStepRegistrar {
    using Step = void (*)(HWND mainWindow);
    explicit StartupStepRegistrar(Step step);
};

struct CommandRegistrar {
    using Handler = void (*)(HWND mainWindow);
    CommandRegistrar(int commandId, Handler handler);
};
// The handler registered for a command, or nullptr.
CommandRegistrar::Handler RegisteredCommand(int commandId);

// Runs when the main window is destroyed: settings, temporary folder, stores.
void RunShutdown();

}  // namespace vk
