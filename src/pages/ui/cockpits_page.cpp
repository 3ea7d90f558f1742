// The Cockpits page: the cockpit item view, whose software form fills only
// the top quarter of the preview.
#include <windows.h>

#include <new>

#include "pages/cockpit.h"
#include "pages/page_geometry.h"
#include "pages/ui/item_view.h"
#include "pages/ui/pages.h"
#include "resource_ids.h"
#include "velkora_strings.h"
#include "win32/screen.h"

namespace vk {

namespace {

// Shows the current team's cockpit by passing page events straight on to an ItemView, which loads,
// paints and handles the buttons. The table kCockpitView supplies the control ids and two
// callbacks, one for drawing and one for zooming. Both need their own code because the two forms
// differ in height and the software form covers just part of the preview, so they must agree on
// that area.
int CurrentTeam(const CarSet& carSet) { return carSet.currentTeam; }

void PaintCockpit(const ItemView& view, HDC dc, const PixelRect& preview) {
    // The part copied from the bitmap has the height of the shown form, so the whole image is
    // stretched into the chosen rectangle. The view calls this only when it has a bitmap.
    const int height = kCockpitHeight[view.ShownForm()];
    PixelRect r = view.ShownForm() == kSoftware ? CockpitSoftwareRect(preview) : preview;
    DrawImageStretched(dc, r.left, r.top, r.right, r.bottom, view.screen, 0, 0, kCockpitWidth, height);
}

bool ZoomCockpit(const ItemView& view, POINT cursor, const PixelRect& preview, ImageRect& source, PixelPoint& size) {
    const int height = kCockpitHeight[view.ShownForm()];
    // A click below the software image hits the empty part of the preview; false makes the view
    // beep instead of zooming.
    if (view.ShownForm() == kSoftware && cursor.y >= CockpitSoftwareRect(preview).bottom) return false;
    source = {0, 0, kCockpitWidth, height};
    size = CockpitZoomSize(preview.width(), height);
    return true;
}

// Matched to ItemViewInfo by position. The nulls and false flags mean no blinking, no extra
// painting, and no callback after a change or before a command.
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

// The page is its item view.
class CockpitsPage : public Page {
public:
    using Page::Page;

protected:
    void OnOpen() override { ItemViewOpen(view_, kCockpitView, Window(), carSet_.workspace.get(), carSet_, game_); }
    void OnClose() override { ItemViewClose(view_); }
    void OnTeamChanged() override { ItemViewTeamChanged(view_); }
    void OnCarSetReloaded() override { ItemViewReloaded(view_); }
    void OnGameFolderChanged() override { ItemViewGameChanged(view_); }
    bool OnCommand(int id, int code, HWND) override { return ItemViewCommand(view_, id, code); }
    bool OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR&) override {
        return ItemViewMessage(view_, message, wParam, lParam);
    }

private:
    ItemView view_;
};

}  // namespace

// Gives an empty pointer if the allocation fails.
std::unique_ptr<Page> NewCockpitsPage(const PageContext& context) {
    return std::unique_ptr<Page>(new (std::nothrow) CockpitsPage(context));
}

}  // namespace vk
