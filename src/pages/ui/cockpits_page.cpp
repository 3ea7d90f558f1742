// The Cockpits page: the cockpit item view, whose software form fills only
// the top quarter of the preview.
#include <windows.h>

#include "pages/cockpit.h"
#include "pages/page_geometry.h"
#include "pages/ui/item_view.h"
#include "pages/ui/pages.h"
#include "imaging/ui/screen.h"
#include "resource_ids.h"
#include "shell/shell.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Plugs a cockpit description and its hooks into the shared item view and forwards the dialog's
// messages to it. g_cockpit holds the page's state: WM_INITDIALOG resets and opens it, and later
// messages pass through ItemViewMessage. The view calls back into PaintCockpit and ZoomCockpit,
// which both pick the image height and the covered area from the shown form.
ItemView g_cockpit;

int CurrentTeam(const CarSet& carSet) { return carSet.currentTeam; }

// The view passes its off-screen canvas, whose preview starts at (0, 0), so the full preview's
// right and bottom are also its width and height.
void PaintCockpit(const ItemView& view, HDC dc, const PixelRect& preview) {
    const int height = kCockpitHeight[view.ShownForm()];
    PixelRect r = view.ShownForm() == kSoftware ? CockpitSoftwareRect(preview) : preview;
    DrawImageStretched(dc, r.left, r.top, r.right, r.bottom, view.screen, 0, 0, kCockpitWidth, height);
}

bool ZoomCockpit(const ItemView& view, POINT cursor, const PixelRect& preview, ImageRect& source, PixelPoint& size) {
    const int height = kCockpitHeight[view.ShownForm()];
    // Returning false makes the view beep instead of zooming; it has already checked that the
    // cursor is inside the preview.
    if (view.ShownForm() == kSoftware && cursor.y >= CockpitSoftwareRect(preview).bottom) return false;
    source = {0, 0, kCockpitWidth, height};
    size = CockpitZoomSize(preview.width(), height);
    return true;
}

// The entries are positional, and swapping two control ids would still compile.
const ItemViewInfo kCockpitView = {
    ItemCategory::Cockpit,
    IDC_COCKPITS_PREVIEW,
    {IDC_COCKPITS_NO_SOFTWARE, IDC_COCKPITS_NO_HARDWARE},
    IDC_COCKPITS_UNABLE,
    {IDC_COCKPITS_SOFTWARE, IDC_COCKPITS_HARDWARE},
    {IDC_COCKPITS_GENERATE_SOFTWARE, IDC_COCKPITS_GENERATE_HARDWARE},
    IDC_COCKPITS_IMPORT,
    IDC_COCKPITS_EXPORT,
    IDC_COCKPITS_LOAD,
    IDC_COCKPITS_SAVE_AS,
    IDC_COCKPITS_REMOVE,
    {str::OpenSoftwareCockpitTitle, str::OpenHardwareCockpitTitle},
    str::GraphicsFilesFilter,
    {str::SaveSoftwareCockpitTitle, str::SaveHardwareCockpitTitle},
    str::BitmapFilesFilter,
    str::ExtBmp,
    CurrentTeam,
    kCockpitStore,
    false,
    nullptr,
    PaintCockpit,
    nullptr,
    false,
    ZoomCockpit,
    nullptr,
    nullptr,
};

}  // namespace

INT_PTR CockpitsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        MovePageToOrigin(page, static_cast<int>(lParam));
        g_cockpit = ItemView{};
        ItemViewOpen(g_cockpit, kCockpitView, page, TheCarSet().workspace.get());
        return FALSE;
    }
    bool handled = ItemViewMessage(g_cockpit, message, wParam, lParam);
    // The view has just dropped its bitmap through the handle kept here, so clearing the state
    // must come second.
    if (message == WM_DESTROY) {
        g_cockpit = ItemView{};
        return TRUE;
    }
    return handled ? TRUE : FALSE;
}

}  // namespace vk
