// The item view: moves a graphics item between its controls and the core's
// page actions, and paints its preview without flicker (one screen bitmap
// built when the image changes, an off-screen copy per paint).
#include "pages/ui/item_view.h"

#include "game/game_folder.h"
#include "pages/preview_geometry.h"
#include "pages/ui/page_controls.h"
#include "velkora_strings.h"
#include "win32/boxes.h"

namespace vk {

namespace {

// Drives one graphics item from an ItemViewInfo table of control ids, store offsets and optional
// callbacks. ItemViewOpen has to come first, as it binds the view to its page, store and car set.
// ItemViewShow loads the current image through the scratch block into the form's slot and builds
// view.screen from it; painting and zooming read that bitmap. A click goes to the page's command
// callback, then to PressButton, which lets Press do the work and refreshes the view according to
// the outcome.
constexpr UINT_PTR kBlinkTimer = 0x4C56;  // one per page; pages with two views blink together

// The blocks made here and below point into view.store and own nothing, so they are valid only as
// long as the store is.
Block SlotBlock(const ItemView& view, int form) { return {view.Slot(form), view.SlotSize(form)}; }
// Sized for the hardware image whichever form is being loaded.
Block ScratchBlock(const ItemView& view) {
    return {view.store + view.info->store.scratch, view.info->store.imageSize[kHardware]};
}
Block WorkAreaBlock(const ItemView& view) { return {view.store + view.info->store.work, view.info->store.workSize}; }

// A new screen bitmap from the shown form's slot; none when it cannot be made.
void RebuildScreen(ItemView& view) {
    // A failed conversion drops the old bitmap too, so the preview does not go on showing an image
    // that has been replaced.
    if (!MakeScreenBitmap(view.Slot(view.ShownForm()), &view.screen)) DropBitmap(view.screen);
}

void DropScreen(ItemView& view) { DropBitmap(view.screen); }

// A press through the core: the window only asks what Press wants asked
// and shows what it answers.
void PressButton(ItemView& view, PageButton button) {
    const ItemViewInfo& info = *view.info;
    CarSet& carSet = *view.carSet;
    // Refreshed before each press, because the current team may have changed since the last one.
    view.graphics.index = view.Index();
    // Taken before Press, so the dialog titles below match the form that was shown when the button
    // was pressed.
    const int form = view.ShownForm();
    // The first call carries no path. It either finishes the job or says what has to be asked, in
    // which case the same button is pressed again with the answer.
    PressOutcome outcome = Press(view.graphics, carSet, button, "");
    std::string path;
    switch (outcome.ask) {
        case PageQuestion::None:
            break;
        case PageQuestion::OpenFile:
            // A cancelled dialog ends the press here: no message, no repaint and no callback.
            if (!OpenFileChooser(view.page, info.openTitleId[form], info.openFilterId, path)) return;
            outcome = Press(view.graphics, carSet, button, path);
            break;
        case PageQuestion::SaveFile:
            if (!SaveFileChooserReplacing(view.page, info.saveTitleId[form], info.saveFilterId, info.saveExtensionId,
                                          path))
                return;
            outcome = Press(view.graphics, carSet, button, path);
            break;
        case PageQuestion::ConfirmRemove:
            if (YesNoQuestion(view.page, str::RemoveBitmapQuestion) != IDYES) return;
            // The final true tells Press that the user has confirmed the removal.
            outcome = Press(view.graphics, carSet, button, "", true);
            break;
    }
    // The success message for a patched file is the one success that gets a box; other successes
    // are silent, and failures go to ReportResult.
    if (outcome.message == MessageId(str::FilePatchedSuccessfully))
        InfoBox(view.page, outcome.message);
    else if (!outcome.message.ok())
        ReportResult(view.page, outcome.message, outcome.failure);
    // A form switch loads the image through ItemViewShow. The other buttons need just a new bitmap
    // from the slot, which ItemViewImageChanged builds. The callback runs here even without a
    // repaint.
    if (button == PageButton::ShowSoftware || button == PageButton::ShowHardware) {
        if (outcome.repaint) ItemViewShow(view);
        if (info.afterChange) info.afterChange(view);
        return;
    }
    if (outcome.repaint) ItemViewImageChanged(view);
}

bool Command(ItemView& view, int id, int code) {
    const ItemViewInfo& info = *view.info;
    if (code != BN_CLICKED) return false;
    // A view without form buttons has 0 in these entries, so a command with id 0 must not match
    // them.
    if (id != 0 && id == info.formButtonId[kSoftware]) PressButton(view, PageButton::ShowSoftware);
    else if (id != 0 && id == info.formButtonId[kHardware]) PressButton(view, PageButton::ShowHardware);
    else if (id == info.importId) PressButton(view, PageButton::Import);
    else if (id == info.exportId) PressButton(view, PageButton::Export);
    else if (id == info.loadId) PressButton(view, PageButton::Load);
    else if (id == info.saveAsId) PressButton(view, PageButton::SaveAs);
    else if (id == info.removeId) PressButton(view, PageButton::Remove);
    else if (id == info.generateButtonId[kSoftware]) PressButton(view, PageButton::GenerateSoftware);
    else if (id == info.generateButtonId[kHardware]) PressButton(view, PageButton::GenerateHardware);
    else return false;
    return true;
}

void Zoom(ItemView& view, POINT cursor) {
    const ItemViewInfo& info = *view.info;
    PixelRect preview = view.Preview();
    if (!InRect(preview, cursor.x, cursor.y)) return;
    ImageRect source;
    PixelPoint size;
    bool ok = view.screen != nullptr;
    if (ok && info.zoomAt) {
        // The callback may refuse the point by returning false, which leads to the beep below.
        ok = info.zoomAt(view, cursor, preview, source, size);
    } else if (ok) {
        ItemImageForm f = ItemForm(info.category, view.ShownForm());
        source = {0, 0, f.width, f.height};
        // Twice the preview's width, with the height following the image's proportions. For a
        // preview 200 wide and a 320 by 200 image this gives 400 by 250. Multiplying before
        // dividing matters, as 200 / 320 alone would be 0 in integers.
        size = {2 * preview.width(), 2 * preview.width() * f.height / f.width};
    }
    if (!ok) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    ShowZoom(view.page, view.screen, ZoomView{source, size}, cursor);
}

}  // namespace

// A form other than kHardware counts as software; SlotSize follows the same rule, so address and
// size agree.
std::uint8_t* ItemView::Slot(int form) const {
    return store + (form == kHardware ? info->store.hardware : info->store.software);
}

std::size_t ItemView::SlotSize(int form) const { return info->store.imageSize[form == kHardware ? 1 : 0]; }

// Asked anew at each call, so a change of team is noticed. Without an indexOf callback the index
// is 0.
int ItemView::Index() const { return info->indexOf ? info->indexOf(*carSet) : 0; }

// Read from the car set at each call and not cached, so it reflects a load or removal at once. A
// missing entry counts as no image.
ImageSource ItemView::ShownSource() const {
    const ImageSource* source = ItemSource(*carSet, info->category, Index(), graphics.shownForm);
    return source ? *source : ImageSource::None;
}

PixelRect ItemView::Preview() const { return PreviewOf(page, info->previewId); }

void ItemViewOpen(ItemView& view, const ItemViewInfo& info, HWND page, std::uint8_t* store, CarSet& carSet,
                  const GameInstall& game) {
    // The address is kept, so the table has to outlive the view. These members are set first
    // because Index and the block helpers below read them.
    view.info = &info;
    view.page = page;
    view.store = store;
    view.carSet = &carSet;
    view.game = &game;
    view.blinkOn = false;
    const GraphicsItem& item = ItemOf(info.category);
    view.graphics = OpenGraphicsPage(item, view.Index(), carSet, SlotBlock(view, kSoftware), SlotBlock(view, kHardware));
    // Set after OpenGraphicsPage, whose result replaces the whole graphics member.
    view.graphics.scratch = ScratchBlock(view);
    for (int id : {info.noImageLabelId[kSoftware], info.noImageLabelId[kHardware], info.unableLabelId})
        PlaceInPreview(page, id, info.previewId);
    ItemViewShow(view);
    // A table that does not blink leaves timer untouched, and ItemViewClose kills a timer only
    // when one is recorded.
    if (info.blinks) view.timer = SetTimer(page, kBlinkTimer, GetCaretBlinkTime(), nullptr);
}

void ItemViewShow(ItemView& view) {
    CarSet& carSet = *view.carSet;
    view.graphics.index = view.Index();
    const int form = view.ShownForm();
    bool loaded = false;
    // Without an image or a store there is nothing to load, and the code goes on to drop the
    // bitmap.
    if (view.ShownSource() != ImageSource::None && view.store) {
        PageMessages messages;
        Block scratch = ScratchBlock(view);
        // Loads into scratch and not into the slot, so the slot is overwritten only after a
        // successful load.
        loaded = LoadWithFallback(carSet, *view.graphics.item, scratch, WorkAreaBlock(view), view.graphics.index, form,
                                  true, &messages);
        // The source is read again because the load works on the car set itself and may have
        // changed it.
        if (loaded && view.ShownSource() != ImageSource::None) {
            CopyImage(SlotBlock(view, form), scratch.data, view.SlotSize(form));
            RebuildScreen(view);
        }
        // Shown after success as well, since a load that needed a fallback may still have
        // something to say.
        ShowLoadMessages(view.page, messages);
    }
    if (!loaded || view.ShownSource() == ImageSource::None) DropScreen(view);
    // Comes after the bitmap is built or dropped, because the enabling depends on whether there is
    // one.
    ItemViewUpdateControls(view);
    ItemViewInvalidate(view);
}

// For an image already in its slot: rebuilds the bitmap without loading anything. The callback
// follows the controls and precedes the repaint, so the page can update what it draws on top.
void ItemViewImageChanged(ItemView& view) {
    if (view.ShownSource() == ImageSource::None)
        DropScreen(view);
    else
        RebuildScreen(view);
    ItemViewUpdateControls(view);
    if (view.info->afterChange) view.info->afterChange(view);
    ItemViewInvalidate(view);
}

// Ignores values other than the two forms, which keeps shownForm usable as an array index.
void ItemViewShowForm(ItemView& view, int form) {
    if (form != kSoftware && form != kHardware) return;
    view.graphics.shownForm = form;
    ItemViewShow(view);
    if (view.info->afterChange) view.info->afterChange(view);
}

// Shared by item views and pages that keep their own controls, which is why it takes plain ids and
// no view.
void ApplyEnabling(HWND page, const EnablingControls& c, const PageEnabling& e, int shownForm) {
    auto show = [&](int firstId, bool shown) {
        if (firstId == 0) return;
        // A label may consist of several controls with consecutive ids: with labels at 2 and a
        // first id of 100, both 100 and 101 are shown or hidden.
        for (int id = firstId; id < firstId + c.labels; ++id) ShowControl(page, id, shown);
    };
    // The label of the form not shown is hidden in every case, so the two are never visible
    // together.
    for (int form = 0; form < 2; ++form) show(c.noImageLabelId[form], e.noImageLabel && form == shownForm);
    show(c.unableLabelId, e.unableLabel);
    EnableControl(page, c.importId, e.importButton);
    EnableControl(page, c.exportId, e.exportButton);
    EnableControl(page, c.loadId, e.loadButton);
    EnableControl(page, c.saveAsId, e.saveAsButton);
    EnableControl(page, c.removeId, e.removeButton);
    EnableControl(page, c.generateButtonId[kSoftware], e.generateSoftware);
    EnableControl(page, c.generateButtonId[kHardware], e.generateHardware);
}

void ItemViewUpdateControls(ItemView& view) {
    const ItemViewInfo& info = *view.info;
    HWND page = view.page;
    const EnablingControls controls = {
        {info.noImageLabelId[kSoftware], info.noImageLabelId[kHardware]},
        info.unableLabelId,
        1,
        info.importId,
        info.exportId,
        info.loadId,
        info.saveAsId,
        info.removeId,
        {info.generateButtonId[kSoftware], info.generateButtonId[kHardware]},
    };
    ApplyEnabling(page, controls,
                  EnablingFor(view.ShownSource(), view.ShownForm(), view.game->exeVersion, view.screen != nullptr),
                  view.ShownForm());
    for (int form = 0; form < 2; ++form)
        if (info.formButtonId[form])
            CheckButton(page, info.formButtonId[form], form == view.ShownForm());
}

void ItemViewInvalidate(const ItemView& view) {
    // Does nothing for a view that has not been opened, since Preview needs both members.
    if (view.page && view.info) InvalidatePreview(view.page, view.Preview());
}

void ItemViewPaint(const ItemView& view, HDC dc) {
    const ItemViewInfo& info = *view.info;
    PreviewCanvas canvas(dc, view.Preview());
    // Without an off-screen canvas this paint is skipped.
    if (!canvas.Ready()) return;
    // The off-screen canvas has the preview's origin at (0, 0).
    const PixelRect local = canvas.Local();
    FillEmptyPreview(canvas.Dc(), ToRect(local));
    if (view.screen && view.ShownSource() != ImageSource::None) {
        // paintImage replaces the standard stretch over the whole preview, while paintExtra below
        // draws on top of either. Both run only when there is a bitmap and a source.
        if (info.paintImage) {
            info.paintImage(view, canvas.Dc(), local);
        } else {
            ItemImageForm f = ItemForm(info.category, view.ShownForm());
            DrawImageStretched(canvas.Dc(), 0, 0, local.right, local.bottom, view.screen, 0, 0, f.width, f.height);
        }
        if (info.paintExtra) info.paintExtra(view, canvas.Dc(), local);
    }
    // Puts the finished canvas on the page in one step; everything before this went off screen.
    canvas.Show();
}

bool ItemViewCommand(ItemView& view, int id, int code) {
    if (!view.info) return false;
    // The page gets the first say. Returning true keeps the command from the view, while false
    // lets the page prepare something and still have the standard action follow.
    if (view.info->command && view.info->command(view, id, code)) return true;
    return Command(view, id, code);
}

bool ItemViewMessage(ItemView& view, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!view.info) return false;
    switch (message) {
        case WM_COMMAND:
            return ItemViewCommand(view, LOWORD(wParam), HIWORD(wParam));
        case WM_PAINT: {
            // A page that does its own painting gets the message back as unhandled.
            if (view.info->pagePaints) return false;
            PaintDc paint(view.page, wParam);
            ItemViewPaint(view, paint.Dc());
            return true;
        }
        case WM_TIMER:
            // Other timers of the page are left to it.
            if (wParam != kBlinkTimer) return false;
            view.blinkOn = !view.blinkOn;
            // Without a blinkWanted callback each tick repaints. The phase flips either way, so it
            // keeps time while nothing is shown.
            if (view.screen && (!view.info->blinkWanted || view.info->blinkWanted(view))) ItemViewInvalidate(view);
            return true;
        case WM_RBUTTONDOWN: {
            POINT cursor = MousePoint(lParam);
            // A press outside the preview is left to the page, so two views on one page can each
            // be offered it.
            if (!InRect(view.Preview(), cursor.x, cursor.y)) return false;
            Zoom(view, cursor);
            return true;
        }
        default:
            return false;
    }
}

void ItemViewClose(ItemView& view) {
    if (view.timer) KillTimer(view.page, kBlinkTimer);
    // Cleared so that closing twice does not kill the timer again.
    view.timer = 0;
    DropScreen(view);
}

void ItemViewTeamChanged(ItemView& view) {
    if (!view.info) return;
    // The image comes first, so that the callback sees the new team's form and bitmap.
    ItemViewShow(view);
    if (view.info->afterChange) view.info->afterChange(view);
}

void ItemViewReloaded(ItemView& view) {
    if (!view.info) return;
    view.graphics.index = view.Index();
    // The slots already in use are handed over again, while the rest of the page state is built
    // afresh from the reloaded car set. That drops the scratch block, which is why it is set again
    // below.
    view.graphics = OpenGraphicsPage(*view.graphics.item, view.graphics.index, *view.carSet, view.graphics.images[0],
                                     view.graphics.images[1]);
    view.graphics.scratch = ScratchBlock(view);
    ItemViewShow(view);
    if (view.info->afterChange) view.info->afterChange(view);
}

void ItemViewGameChanged(ItemView& view) {
    if (!view.info) return;
    // view.game is a pointer, so the new version is seen here without being passed in. The image
    // does not depend on the game folder and is not loaded again.
    ItemViewUpdateControls(view);
    if (view.info->afterChange) view.info->afterChange(view);
}

}  // namespace vk
