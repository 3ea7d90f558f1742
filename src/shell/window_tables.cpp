// The program's windows bound in one place: the procedure of each tab's page
// and the handlers of the menu commands that open the other windows. A page
// or command joins the program by taking its line here.
#include <windows.h>

#include "game/ui/misc_page.h"
#include "game/ui/tool_editors.h"
#include "pages/ui/pages.h"
#include "pages/ui/artwork_page.h"
#include "pages/ui/helmets_page.h"
#include "pages/ui/pit_crews_page.h"
#include "pages/ui/wheels_page.h"
#include "shell/shell.h"
#include "shell/startup.h"
#include "teamdata/ui/performance_page.h"
#include "teamdata/ui/teams_page.h"
#include "transfer/ui/selection_dialog.h"
#include "velkora_strings.h"

namespace vk {

PageProcedure PageProcedureFor(int tabIndex) {
    static const PageProcedure kPages[kTabCount] = {
        Guarded<TeamsPageProc>,        // Teams
        Guarded<PerformancePageProc>,  // Performance
        Guarded<CarsPageProc>,         // Cars
        Guarded<HelmetsPageProc>,      // Helmets
        Guarded<ArtworkPageProc>,      // Artwork
        Guarded<CockpitsPageProc>,     // Cockpits
        Guarded<PitCrewsPageProc>,     // Pit Crews
        Guarded<PitBoxesPageProc>,     // Pit Boxes
        Guarded<WheelsPageProc>,       // Wheels
        Guarded<MiscPageProc>,         // Miscellaneous
    };
    if (tabIndex < 0 || tabIndex >= kTabCount) tabIndex = 0;
    return kPages[tabIndex];
}

void ImportFromGameCommand(HWND mainWindow) { ImportFromGame(mainWindow); }
void ExportToGameCommand(HWND mainWindow) { ExportToGame(mainWindow); }

// The tool editors of the Tools menu: modal dialogs over the main window.
void DamageEditorCommand(HWND mainWindow) {
    if (!ShowDamageEditor(mainWindow)) ErrorBox(mainWindow, str::InsufficientMemory);
}
void AidsEditorCommand(HWND mainWindow) {
    if (!ShowAidsEditor(mainWindow)) ErrorBox(mainWindow, str::InsufficientMemory);
}
void CameraEditorCommand(HWND mainWindow) {
    if (!ShowCameraEditor(mainWindow)) ErrorBox(mainWindow, str::InsufficientMemory);
}

}  // namespace vk
