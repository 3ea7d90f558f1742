// The program's windows bound in one place: the page of each tab and the
// handlers of the menu commands that open the other windows. A page or
// command joins the program by taking its line here.
#include <windows.h>

#include "carset/ui/info_text_dialogs.h"
#include "game/game_folder.h"
#include "game/ui/configuration_dialog.h"
#include "game/ui/misc_page.h"
#include "game/ui/tool_editors.h"
#include "pages/ui/pages.h"
#include "shell/shell.h"
#include "teamdata/ui/performance_page.h"
#include "teamdata/ui/teams_page.h"
#include "transfer/ui/selection_dialog.h"
#include "win32/page.h"

namespace vk {

std::unique_ptr<Page> MakePage(int tabIndex, const PageContext& context) {
    using Maker = std::unique_ptr<Page> (*)(const PageContext&);
    static const Maker kPages[kTabCount] = {
        NewTeamsPage,        // Teams
        NewPerformancePage,  // Performance
        NewCarsPage,         // Cars
        NewHelmetsPage,      // Helmets
        NewArtworkPage,      // Artwork
        NewCockpitsPage,     // Cockpits
        NewPitCrewsPage,     // Pit Crews
        NewPitBoxesPage,     // Pit Boxes
        NewWheelsPage,       // Wheels
        NewMiscPage,         // Miscellaneous
    };
    if (tabIndex < 0 || tabIndex >= kTabCount) tabIndex = 0;
    return kPages[tabIndex](context);
}

void ImportFromGameCommand(HWND mainWindow) {
    if (ImportFromGame(mainWindow, TheCarSet(), CurrentGame())) {
        ReloadAll(true);
        MarkChanged(TheCarSet());
    }
}

void ExportToGameCommand(HWND mainWindow) { ExportToGame(mainWindow, TheCarSet(), CurrentGame()); }

// The tool editors of the Tools menu: modal dialogs over the main window.
void DamageEditorCommand(HWND mainWindow) { ShowDamageEditor(mainWindow, CurrentGame()); }
void AidsEditorCommand(HWND mainWindow) { ShowAidsEditor(mainWindow, CurrentGame()); }
void CameraEditorCommand(HWND mainWindow) { ShowCameraEditor(mainWindow, CurrentGame()); }

void ConfigurationCommand(HWND mainWindow) {
    if (ConfigurationDialog(mainWindow, CurrentGame(), SettingsFile())) NotifyGameFolderChanged();
}

void InfoTextCommand(HWND mainWindow, bool automatic) {
    ShowInfoText(mainWindow, TheCarSet(), automatic ? InfoViewerMode::Automatic : InfoViewerMode::Menu);
}

void EditInfoCommand(HWND mainWindow) { EditInfoText(mainWindow, TheCarSet()); }

}  // namespace vk
