// The page buttons of the liveries, cockpits and pit boxes over their
// categories' page actions.
#include "pages/item_press.h"

#include <cstring>

#include "pages/cockpit.h"
#include "pages/livery.h"
#include "imaging/image.h"
#include "pages/pit_boxes.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Turns a page button into the matching livery, cockpit or pit box action, and the action's result
// into what the window does next. PressItem checks the form and the item's source first, then
// calls one helper, and each helper is a switch over the category. The helpers index the two image
// slots by form without checking it again, so they rely on that first test. A result of 0 means
// success and decides whether a repaint or a change of shown form follows. LoadItemForPage is a
// separate entry that fills an image for display.
bool ValidForm(int form) { return form == kSoftware || form == kHardware; }

// Loads go into the scratch image first so that a failed file leaves the
// slot as it was, for the pit box sheet as for the team items.
int ImportInto(ItemCategory category, CarSet& carSet, int index, int form, const PageBlocks& b) {
    switch (category) {
        case ItemCategory::Livery: return ImportLivery(carSet, b.slot[form], b.scratch, index, form);
        case ItemCategory::Cockpit: return ImportCockpit(carSet, b.slot[form], b.scratch, index, form);
        case ItemCategory::PitBox: {
            // The slot is overwritten only after a result of 0. Livery and cockpit receive both
            // slot and scratch instead, so no copy is made here for them.
            int r = ImportPitBoxSheet(carSet, form, b.scratch, b.work);
            if (r == 0) CopyImage(b.slot[form], b.scratch.data, PitBoxImageSize(form));
            return r;
        }
        // An unhandled category yields a failure message, not 0, so PressItem never takes it for a
        // success and repaints.
        default: return str::FailedToImportJam;
    }
}

int ExportFrom(ItemCategory category, int index, int form, const PageBlocks& b) {
    switch (category) {
        case ItemCategory::Livery: return ExportLivery(b.slot[form], index, form);
        case ItemCategory::Cockpit: return ExportCockpit(b.slot[form], index, form);
        // The pit boxes are one sheet for the car set, so no index is passed; the JAM work area is
        // handed over in its place.
        case ItemCategory::PitBox: return ExportPitBoxSheet(b.slot[form], b.work, form);
        default: return str::FailedToPatchJam;
    }
}

int LoadFile(ItemCategory category, CarSet& carSet, int index, int form, const std::string& path,
             const PageBlocks& b) {
    switch (category) {
        case ItemCategory::Livery: return LoadLiveryFile(carSet, b.slot[form], b.scratch, index, form, path);
        case ItemCategory::Cockpit: return LoadCockpitFile(carSet, b.slot[form], b.scratch, index, form, path);
        case ItemCategory::PitBox: {
            int r = LoadPitBoxFile(carSet, form, path, b.scratch, b.work);
            if (r == 0) {
                CopyImage(b.slot[form], b.scratch.data, PitBoxImageSize(form));
                // Marked only after the copy, so a file that failed to load leaves both the slot
                // and the changed state alone.
                MarkChanged(carSet);
            }
            return r;
        }
        default: return str::CouldntLoadBitmap;
    }
}

int SaveFile(ItemCategory category, int form, const std::string& path, const PageBlocks& b) {
    switch (category) {
        case ItemCategory::Livery: return SaveLiveryFile(b.slot[form], form, path);
        case ItemCategory::Cockpit: return SaveCockpitFile(b.slot[form], form, path);
        case ItemCategory::PitBox:
            // SaveBitmapFile answers with a bool, which is turned into the convention used here: 0
            // for success, otherwise a message id. The same width and height serve both forms.
            return SaveBitmapFile(path, b.slot[form].data, kPitBoxWidth, kPitBoxHeight) ? 0 : str::CouldntSaveBitmap;
        default: return str::CouldntSaveBitmap;
    }
}

void Remove(ItemCategory category, CarSet& carSet, int index, int form, const PageBlocks& b) {
    switch (category) {
        case ItemCategory::Livery: RemoveLivery(carSet, b.slot[form], index, form); break;
        case ItemCategory::Cockpit: RemoveCockpit(carSet, b.slot[form], index, form); break;
        case ItemCategory::PitBox:
            RemovePitBoxSheet(carSet, form);
            // The page's own copy is cleared as well as the car set's sheet. The test is needed
            // because memset on a null pointer is undefined.
            if (b.slot[form].data) std::memset(b.slot[form].data, 0, b.slot[form].size);
            break;
        default: break;
    }
}

int Generate(ItemCategory category, CarSet& carSet, int index, int shownForm, const PageBlocks& b) {
    // The block is copied by value but still points at the page's memory, so what is generated
    // into it lands in the slot of the form that is not shown.
    Block other = b.slot[OtherForm(shownForm)];
    switch (category) {
        case ItemCategory::Livery: return GenerateOtherLivery(carSet, b.slot[shownForm], other, index, shownForm);
        case ItemCategory::Cockpit: return GenerateOtherCockpit(carSet, b.slot[shownForm], other, index, shownForm);
        case ItemCategory::PitBox: return GenerateOtherPitBoxes(carSet, b.slot[shownForm], other, shownForm);
        default: return str::FailedToGenerateBitmap;
    }
}

}  // namespace

PressOutcome PressItem(ItemCategory category, CarSet& carSet, int index, int form, PageButton button,
                       const std::string& path, const PageBlocks& blocks) {
    PressOutcome out;
    // Anything but the two known forms would index outside the two slots. The untouched outcome
    // tells the window to do nothing: message 0, showForm -1, no repaint and no reload.
    if (!ValidForm(form)) return out;
    const ImageSource* source = ItemSource(carSet, category, index, form);
    if (source == nullptr) return out;
    // Taken as a value before any action runs, so it describes the item as it was when the button
    // was pressed. Export, Save as and Remove do nothing on an empty item; Import and Load ignore
    // it because they may fill one.
    const bool hasImage = *source != ImageSource::None;
    switch (button) {
        case PageButton::Import:
            out.message = ImportInto(category, carSet, index, form, blocks);
            out.repaint = out.message == 0;
            break;
        case PageButton::Export:
            if (!hasImage) break;
            out.message = ExportFrom(category, index, form, blocks);
            // Success is replaced by an information message, so after an export a nonzero message
            // does not by itself mean failure.
            if (out.message == 0) out.message = str::FilePatchedSuccessfully;
            break;
        case PageButton::Load:
            out.message = LoadFile(category, carSet, index, form, path, blocks);
            out.repaint = out.message == 0;
            break;
        case PageButton::SaveAs:
            if (hasImage) out.message = SaveFile(category, form, path, blocks);
            break;
        case PageButton::Remove:
            if (!hasImage) break;
            Remove(category, carSet, index, form, blocks);
            // Remove gives no result to test. A reload is asked for instead of a repaint, so the
            // preview shows what the item's source now yields and not the old slot.
            out.reload = true;
            break;
        case PageButton::GenerateSoftware:
        case PageButton::GenerateHardware: {
            // Each button points away from the form it starts from.
            int target = button == PageButton::GenerateSoftware ? kSoftware : kHardware;
            // With hardware shown, Generate Hardware has target equal to form and ends here with
            // message 0; converting a form into itself is never tried.
            if (target == form) break;
            out.message = Generate(category, carSet, index, form, blocks);
            if (out.message == 0) {
                // The window has to switch to the new form together with the repaint, because the
                // new image is in the target's slot and not in the one shown so far.
                out.showForm = target;
                out.repaint = true;
            }
            break;
        }
    }
    return out;
}

bool LoadItemForPage(ItemCategory category, CarSet& carSet, Block image, Block work, int index, int form,
                     PageMessages* report) {
    switch (category) {
        case ItemCategory::Livery: return LoadTeamLivery(carSet, image, work, index, form, true, report);
        case ItemCategory::Cockpit: return LoadTeamCockpit(carSet, image, work, index, form, true, report);
        // No index here either, as there is a single sheet. The default case returns false without
        // touching the image or the report.
        case ItemCategory::PitBox: return LoadPitBoxes(carSet, image, work, form, true, report);
        default: return false;
    }
}

}  // namespace vk
