// The program's windows bound in one place: the procedure of each tab's page
// and the handlers of the menu commands that open the other windows. A page
// or command joins the program by taking its line here.
#include <windows.h>

#include "game/ui/misc_page.h"
#include "shell/shell.h"
#include "shell/startup.h"
#include "teamdata/ui/performance_page.h"

namespace vk {
namespace {

// A page that has no window of its own yet: its empty template, moved to the
// origin its tab needs.
INT_PTR EmptyPageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        MovePageToOrigin(page, static_cast<int>(lParam));
        return FALSE;
    case WM_DESTROY:
        FreePageStore();
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

PageProcedure PageProcedureFor(int tabIndex) {
    static const PageProcedure kPages[kTabCount] = {
        Guarded<EmptyPageProc>,  // Teams
        Guarded<PerformancePageProc>,  // Performance
        Guarded<EmptyPageProc>,  // Cars
        Guarded<EmptyPageProc>,  // Helmets
        Guarded<EmptyPageProc>,  // Artwork
        Guarded<EmptyPageProc>,  // Cockpits
        Guarded<EmptyPageProc>,  // Pit Crews
        Guarded<EmptyPageProc>,  // Pit Boxes
        Guarded<EmptyPageProc>,  // Wheels
        Guarded<MiscPageProc>,  // Miscellaneous
    };
    if (tabIndex < 0 || tabIndex >= kTabCount) tabIndex = 0;
    return kPages[tabIndex];
}

// Menu commands whose windows are not part of the program yet do nothing.
void ImportFromGameCommand(HWND) {}
void ExportToGameCommand(HWND) {}
void DamageEditorCommand(HWND) {}
void AidsEditorCommand(HWND) {}
void CameraEditorCommand(HWND) {}

}  // namespace vk
