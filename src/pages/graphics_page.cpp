// The graphics page record and its buttons over the shared page actions.
#include "pages/graphics_page.h"

#include "game/game_folder.h"
#include "game/patch_run.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Turns button presses on a graphics page into actions on the item's image for the shown form.
// Press reads the form's source from the car set, decides whether the button applies, and returns
// a PressOutcome telling the caller what to show, ask or repaint. An action that needs a file or a
// confirmation first returns a question; the caller presses again with the answer. The page holds
// no source state of its own, so the shown form has to be chosen again when loading alters the car
// set.
bool TwoForms(const GraphicsPage& page) { return page.item->formCount == 2; }

// An item without a source entry for this form counts as having no image.
ImageSource StateOf(const GraphicsPage& page, const CarSet& carSet, int form) {
    const ImageSource* source = ItemSource(carSet, page.item->category, page.index, form);
    return source != nullptr ? *source : ImageSource::None;
}

// A finished action: its message, and on success the repaint and the change.
PressOutcome Done(const GraphicsPage& page, MessageId message) {
    PressOutcome o;
    o.shownForm = page.shownForm;
    o.message = message;
    o.repaint = message.ok();
    o.changed = message.ok();
    return o;
}

// Nothing has been done yet: repaint and change are left unset, and only the question goes back.
PressOutcome Asking(const GraphicsPage& page, PageQuestion question) {
    PressOutcome o;
    o.shownForm = page.shownForm;
    o.ask = question;
    return o;
}

PressOutcome Show(GraphicsPage& page, int form) {
    PressOutcome o;
    // A one-form item ignores the requested form, so the page can't end up on an image it doesn't
    // have.
    if (!TwoForms(page)) form = page.shownForm;
    o.repaint = form != page.shownForm;
    page.shownForm = form;
    o.shownForm = form;
    return o;
}

// Converts the shown form into `target`. Does nothing for one-form items, when the target is
// already shown, or when the shown form holds no image of its own.
PressOutcome Generate(GraphicsPage& page, CarSet& carSet, int target) {
    const int shown = page.shownForm;
    PressOutcome nothing;
    nothing.shownForm = shown;
    if (!TwoForms(page) || shown == target || !HoldsOwnImage(StateOf(page, carSet, shown))) return nothing;
    const MessageId message =
        GenerateOtherForm(carSet, *page.item, page.images[shown], page.images[target], page.index, shown);
    // Switched before Done copies shownForm into the outcome; on failure the page stays on the
    // form it showed.
    if (message.ok()) page.shownForm = target;
    return Done(page, message);
}

}  // namespace

GraphicsPage OpenGraphicsPage(const GraphicsItem& item, int index, const CarSet& carSet, Block software,
                              Block hardware) {
    GraphicsPage page;
    page.item = &item;
    page.index = index;
    page.images[kSoftware] = software;
    page.images[kHardware] = hardware;
    // StateOf reads page.item and page.index, so both must be set by now.
    page.shownForm = item.formCount == 2 ? ChooseShownForm(StateOf(page, carSet, kSoftware),
                                                           StateOf(page, carSet, kHardware))
                                         : kSoftware;
    return page;
}

ImageSource PageShows(const GraphicsPage& page, const CarSet& carSet) {
    return StateOf(page, carSet, page.shownForm);
}

bool LoadPage(GraphicsPage& page, CarSet& carSet, PageMessages* report) {
    bool ok = true;
    // Goes on after a failure, so one bad form doesn't keep the other from loading; the result is
    // true only when all succeeded.
    for (int form = 0; form < page.item->formCount; ++form)
        if (!LoadWithFallback(carSet, *page.item, page.images[form], {}, page.index, form, true, report)) ok = false;
    // The fallback may have replaced a form's source, which can make the earlier choice wrong.
    if (TwoForms(page))
        page.shownForm = ChooseShownForm(StateOf(page, carSet, kSoftware), StateOf(page, carSet, kHardware));
    return ok;
}

// Called once for buttons that act at once, and twice for those that ask: first with an empty path
// or `confirmed` false, then with the answer. A button that doesn't apply returns an outcome
// without message, question or repaint.
PressOutcome Press(GraphicsPage& page, CarSet& carSet, PageButton button, const std::string& path, bool confirmed) {
    const int form = page.shownForm;
    const ImageSource shown = StateOf(page, carSet, form);
    const bool none = shown == ImageSource::None;
    const GraphicsItem& item = *page.item;
    PressOutcome nothing;
    nothing.shownForm = form;
    switch (button) {
        case PageButton::ShowSoftware: return Show(page, kSoftware);
        case PageButton::ShowHardware: return Show(page, kHardware);
        case PageButton::Import:
            // The form already shows the game's own image, so there is nothing to fetch.
            if (shown == ImageSource::GameFile) return nothing;
            return Done(page, ImportItem(carSet, item, page.images[form], page.scratch, page.index, form));
        case PageButton::Export: {
            if (none || shown == ImageSource::GameFile) return nothing;
            // Doesn't go through Done: exporting leaves the car set and the picture as they are,
            // and its success has a message too, which Done would take for a failure.
            PressOutcome o = nothing;
            // `o.failure` is handed over to be filled in, so the outcome must exist before the
            // patch runs.
            const MessageId failed = PatchNamingFile(GameFolder(), str::FailedToPatchGameFiles, o.failure,
                                                     [&] { return ExportItem(item, page.images[form], page.index, form); });
            o.message = failed.ok() ? MessageId(str::FilePatchedSuccessfully) : failed;
            return o;
        }
        case PageButton::Load:
            if (path.empty()) return Asking(page, PageQuestion::OpenFile);
            return Done(page, LoadItemFile(carSet, item, page.images[form], page.scratch, page.index, form, path));
        case PageButton::SaveAs: {
            if (none) return nothing;
            if (path.empty()) return Asking(page, PageQuestion::SaveFile);
            // Saving changes neither the page nor the car set, so only the message is set.
            PressOutcome o = nothing;
            o.message = SaveItemFile(item, page.images[form], form, path);
            return o;
        }
        case PageButton::Remove:
            if (none) return nothing;
            if (!confirmed) return Asking(page, PageQuestion::ConfirmRemove);
            return Done(page, RemoveItem(carSet, item, page.images[form], page.index, form));
        case PageButton::GenerateSoftware: return Generate(page, carSet, kSoftware);
        case PageButton::GenerateHardware: return Generate(page, carSet, kHardware);
    }
    // Reached only by a button value outside the enumeration's cases.
    return nothing;
}

}  // namespace vk
