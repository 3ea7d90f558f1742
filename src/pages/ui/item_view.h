// One graphics item on a page window: its preview, its buttons (Import,
// Export, Load, Save as..., Remove, the generate buttons, the form radio
// buttons) and the labels for a missing or undisplayable image. The view
// owns the shown form, the screen bitmap and the blink timer; the core
// decides what a button does (Press) and what is enabled (EnablingFor); a
// page is one or more views plus its own extras, which it adds through the
// hooks of the view's description.
//
// A page keeps an ItemView among its members and hands every message to
// ItemViewMessage first; what the view does not handle goes on to the page.
// The page's notices (team change, reload, game folder) and its closing
// reach the view through the ItemView* functions below. Several views may
// share one page (one per preview).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "carset/carset.h"
#include "carset/item_sources.h"
#include "pages/graphics_page.h"
#include "pages/page_geometry.h"

namespace vk {

struct GameInstall;
struct ItemView;

// What a view needs to know about one page's item. Control ids of 0 mean
// the page has no such control.
struct ItemViewInfo {
    ItemCategory category;

    // Controls.
    int previewId;              // the frame the image is drawn in (shrunk by 2 pixels)
    int noImageLabelId[2];      // "NO SOFTWARE ... IMAGE", "NO HARDWARE ... IMAGE"
    int unableLabelId;          // "UNABLE TO DISPLAY IMAGE"
    int formButtonId[2];        // "Software", "Hardware" radio buttons
    int generateButtonId[2];    // "<<<< Generate Software", "Generate Hardware >>>>"
    int importId, exportId, loadId, saveAsId, removeId;

    // Choosers: titles per form (string ids), filters, default extension.
    int openTitleId[2];
    int openFilterId;           // "Graphics files (*.BMP,*.JAM)" or "Bitmap files (*.BMP)"
    int saveTitleId[2];
    int saveFilterId;
    int saveExtensionId;

    // Where the item's index comes from: the current team, a tyre type, or
    // always 0 for the one pit box sheet.
    int (*indexOf)(const CarSet& carSet);

    // Where the page keeps its images in the Workspace (or page store).
    PageStoreLayout store;

    // Whether the blink timer runs (at the caret blink rate) and, when it
    // does, which part of the page a tick invalidates (nullptr: the preview).
    bool blinks;
    bool (*blinkWanted)(const ItemView& view);  // nullptr: always while an image is shown

    // Painting. `paintImage` draws the screen bitmap into the preview
    // (nullptr: the whole image stretched over it); `paintExtra` draws on
    // top (outlines) into the same off-screen bitmap.
    void (*paintImage)(const ItemView& view, HDC dc, const PixelRect& preview);
    void (*paintExtra)(const ItemView& view, HDC dc, const PixelRect& preview);
    // The page answers WM_PAINT itself (several previews) and calls
    // ItemViewPaint for this view's.
    bool pagePaints;

    // The zoom on a right button press at `cursor` (client coordinates of
    // the page) inside `preview`: fills the source rectangle and the window
    // size, or returns false to beep. nullptr: the whole image at twice the
    // preview width.
    bool (*zoomAt)(const ItemView& view, POINT cursor, const PixelRect& preview, ImageRect& source,
                   PixelPoint& windowSize);

    // After the view changed the item (any button that succeeded, a team
    // change, a reload): the page refreshes its own controls. May be nullptr.
    void (*afterChange)(ItemView& view);
    // The page's own commands; true when handled. May be nullptr.
    bool (*command)(ItemView& view, int id, int code);
};

// The view's state, kept by its page.
struct ItemView {
    const ItemViewInfo* info = nullptr;
    HWND page = nullptr;
    CarSet* carSet = nullptr;
    const GameInstall* game = nullptr;
    GraphicsPage graphics;       // the item, its index and the shown form
    HBITMAP screen = nullptr;    // the shown image as a screen bitmap
    UINT_PTR timer = 0;
    bool blinkOn = false;
    std::uint8_t* store = nullptr;  // the Workspace or the page store
    void* extra = nullptr;          // the page's own state

    std::uint8_t* Slot(int form) const;  // the form's image in the store
    std::size_t SlotSize(int form) const;
    bool HasImage() const { return screen != nullptr; }
    int ShownForm() const { return graphics.shownForm; }
    int Index() const;
    ImageSource ShownSource() const;
    PixelRect Preview() const;  // the frame shrunk by 2 pixels, page client coordinates
};

// Starts the view on a page being opened: chooses the form, loads the
// image, sets the controls and starts the blink timer.
void ItemViewOpen(ItemView& view, const ItemViewInfo& info, HWND page, std::uint8_t* store, CarSet& carSet,
                  const GameInstall& game);
// The page is hidden: the timer stops and the screen bitmap goes.
void ItemViewClose(ItemView& view);

// The messages a view handles: WM_COMMAND of its buttons, WM_PAINT of its
// preview, WM_TIMER of its timer and WM_RBUTTONDOWN on its preview. Returns
// true when the message was handled (the dialog result is then TRUE).
bool ItemViewMessage(ItemView& view, UINT message, WPARAM wParam, LPARAM lParam);
// A command of the page: the page's own hook first, then the view's buttons.
bool ItemViewCommand(ItemView& view, int id, int code);
// The page's notices: the current team changed, the car set was reloaded
// (the form is chosen again, as on opening), the game folder changed.
void ItemViewTeamChanged(ItemView& view);
void ItemViewReloaded(ItemView& view);
void ItemViewGameChanged(ItemView& view);

// Loads the shown form again (with fallback and its messages), rebuilds the
// screen bitmap, updates the labels and buttons and repaints.
void ItemViewShow(ItemView& view);
// After the page itself changed the shown form's slot (the pit box drag,
// a band exchange): rebuilds the screen bitmap, updates and repaints.
void ItemViewImageChanged(ItemView& view);
// Switches the shown form (and shows it).
void ItemViewShowForm(ItemView& view, int form);
// Labels and enabled states from EnablingFor.
void ItemViewUpdateControls(ItemView& view);

// The controls of one item that the page pattern's enabling sets, for the
// pages that show an item their own way (several pictures of one item, two
// items side by side). Ids of 0 mean the page has no such control; each
// label id starts a run of `labels` consecutive ids shown together (a label
// in each of the item's previews).
struct EnablingControls {
    int noImageLabelId[2];  // per form; a one-form item names its label once
    int unableLabelId;
    int labels;
    int importId, exportId, loadId, saveAsId, removeId;
    int generateButtonId[2];
};
// Shows the labels and enables the buttons as `e` says for the form shown:
// the one place a page applies what the core enables.
void ApplyEnabling(HWND page, const EnablingControls& controls, const PageEnabling& e, int shownForm);
// Paints the preview through an off-screen bitmap: the face colour, the
// image (paintImage), then the outlines (paintExtra). `preview` in the hooks
// is the canvas, with the preview's top left at (0, 0).
void ItemViewPaint(const ItemView& view, HDC dc);
// Invalidates the preview only.
void ItemViewInvalidate(const ItemView& view);

}  // namespace vk
