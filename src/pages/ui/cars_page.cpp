// The Cars page: the livery item view plus the car number fields, their
// blinking outline on the preview and the zoom of one band.
#include <windows.h>

#include <cstdio>
#include <new>
#include <string>

#include "carset/history.h"
#include "game/game_folder.h"
#include "game/graphics_tables.h"
#include "pages/livery.h"
#include "pages/page_geometry.h"
#include "pages/ui/item_view.h"
#include "pages/ui/page_controls.h"
#include "pages/ui/pages.h"
#include "resource_ids.h"
#include "velkora_strings.h"
#include "win32/boxes.h"

namespace vk {

namespace {

// Runs the livery preview through an ItemView and adds the number fields of two cars to it. The
// view finds its way back to the page through its extra pointer, offers commands to NumberCommand
// first and handles those that it declines. Typed values go from the edit boxes to the team record
// through StoreFields and come back through LoadFields. Storing targets shownTeam_ and
// selectedCar_, while loading moves shownTeam_ to the current team, so edits have to be stored
// before the team or car changes. Fields share one numbering, source fields first and destination
// fields after them.
int FieldOfControl(int id) {
    if (id >= IDC_CARS_SOURCE_FIRST && id <= IDC_CARS_SOURCE_LAST) return id - IDC_CARS_SOURCE_FIRST;
    if (id >= IDC_CARS_DEST_FIRST && id <= IDC_CARS_DEST_LAST) return kNumberSourceFields + id - IDC_CARS_DEST_FIRST;
    return kNoNumberField;
}

// The inverse of FieldOfControl. It has no range check, so the caller passes a real field number,
// not kNoNumberField. Field kNumberSourceFields, the first past the source fields, gives
// IDC_CARS_DEST_FIRST.
int ControlOfField(int field) {
    return IsSourceField(field) ? IDC_CARS_SOURCE_FIRST + field : IDC_CARS_DEST_FIRST + field - kNumberSourceFields;
}

int CurrentTeam(const CarSet& carSet) { return carSet.currentTeam; }

class CarsPage : public Page {
public:
    using Page::Page;

protected:
    void OnSetup() override {
        // Set before the view is opened, because the callbacks in kView receive just the ItemView
        // and cast this pointer back to the page. ItemViewOpen leaves it alone, so setting it once
        // is enough.
        view_.extra = this;
        for (int field = 0; field < kNumberFieldCount; ++field) LimitText(Window(), ControlOfField(field), 3);
    }
    void OnOpen() override {
        shownTeam_ = 0;
        filling_ = false;
        // StoreFields does nothing while this is false, so whatever the boxes hold before the
        // first LoadFields cannot reach team 0.
        fieldsEnabled_ = false;
        outline_ = Outline{};
        ItemViewOpen(view_, kView, Window(), carSet_.workspace.get(), carSet_, game_);
        // ItemViewOpen does not call the afterChange callback, so the first fill is done here. It
        // has to follow the opening, since the enabling depends on the view's form and image.
        LoadFields();
    }
    void OnClose() override {
        StoreFields();
        outline_ = Outline{};
        ItemViewClose(view_);
    }
    void OnTeamChanged() override {
        StoreFields();  // the team shown until now keeps its edits
        // Ends in AfterChange and so in LoadFields, which moves shownTeam_ to the new team. That
        // is why the store comes first.
        ItemViewTeamChanged(view_);
    }
    // Nothing is stored here: the boxes still show values from before the reload and would
    // overwrite the ones just read. AfterChange refills them.
    void OnCarSetReloaded() override { ItemViewReloaded(view_); }
    void OnGameFolderChanged() override { ItemViewGameChanged(view_); }
    // The outline of the field last left stays shown while a team button
    // has the focus.
    void OnTeamButtonFocus(bool focused) override {
        if (outline_.field != kNoNumberField) outline_.shown = focused;
    }
    bool OnCommand(int id, int code, HWND) override { return ItemViewCommand(view_, id, code); }
    bool OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR&) override {
        return ItemViewMessage(view_, message, wParam, lParam);
    }

private:
    // The field whose outline is shown, or none.
    int OutlinedField() const { return outline_.shown ? outline_.field : kNoNumberField; }

    // The fields, as typed, back into the team shown; only while they are
    // enabled, so that the empty fields of a team without a livery never
    // overwrite its positions.
    void StoreFields() {
        if (!fieldsEnabled_) return;
        NumberFields fields{};
        for (int field = 0; field < kNumberFieldCount; ++field) {
            // With no success flag asked for, an empty box reads as 0.
            unsigned value = GetDlgItemInt(Window(), ControlOfField(field), nullptr, FALSE);
            // Source values lie four to a row and destination values two to a row. Source field 5
            // goes to source[1][1], and the destination field 3 places after the first goes to
            // dest[1][1].
            if (IsSourceField(field))
                fields.source[field / 4][field % 4] = value;
            else
                fields.dest[(field - kNumberSourceFields) / 2][(field - kNumberSourceFields) % 2] = value;
        }
        // Uses shownTeam_, not carSet_.currentTeam: on a team change the current team has already
        // moved on, and the typed values belong to the previous one.
        StoreNumberFields(carSet_.teams[shownTeam_], selectedCar_, fields);
    }

    // Takes two flags because LiveryEnablingFor decides separately about editing the numbers and
    // about importing or exporting them.
    void EnableNumberControls(bool fields, bool importExport) {
        HWND page = Window();
        for (int field = 0; field < kNumberFieldCount; ++field) EnableControl(page, ControlOfField(field), fields);
        for (int id = IDC_CARS_SOURCE_LABEL_FIRST; id < IDC_CARS_SOURCE_LABEL_FIRST + 6; ++id)
            EnableControl(page, id, fields);
        for (int id = IDC_CARS_HEADING_FIRST; id <= IDC_CARS_HEADING_LAST; ++id) EnableControl(page, id, fields);
        EnableControls(page, {IDC_CARS_FIRST_CAR, IDC_CARS_SECOND_CAR}, fields);
        EnableControls(page, {IDC_CARS_NUMBERS_IMPORT, IDC_CARS_NUMBERS_EXPORT}, importExport);
    }

    void CaptionCarButtons(const TeamRecord& team) {
        std::string format = ControlText(Window(), IDC_CARS_CAR_FORMAT);  // the template's hidden "[%.2d]"
        char text[32];
        // The cast supplies the int that the format's %d expects. With the template's format, car
        // number 7 becomes "[07]".
        std::snprintf(text, sizeof text, format.c_str(), static_cast<int>(team.carNumber[0]));
        ShowText(Window(), IDC_CARS_FIRST_CAR, text);
        std::snprintf(text, sizeof text, format.c_str(), static_cast<int>(team.carNumber[1]));
        ShowText(Window(), IDC_CARS_SECOND_CAR, text);
    }

    // Fills the fields from the current team. Filling is not an edit: the
    // EN_CHANGE notifications it causes are ignored.
    void LoadFields() {
        HWND page = Window();
        // From here on StoreFields writes to this team, so text typed for another team and not yet
        // stored is lost.
        shownTeam_ = carSet_.currentTeam;
        const TeamRecord& team = carSet_.teams[shownTeam_];
        LiveryEnabling e = LiveryEnablingFor(team, view_.ShownForm(), game_.exeVersion, view_.HasImage());
        {
            // EN_CHANGE is sent while ShowText is still running, so a guard for this block covers
            // it. Without it, the first box filled would trigger a store that mixes new values
            // with the old contents of the remaining boxes.
            FillGuard guard(filling_);
            CaptionCarButtons(team);
            CheckRadio(page, IDC_CARS_FIRST_CAR, IDC_CARS_SECOND_CAR, IDC_CARS_FIRST_CAR + selectedCar_);
            NumberFields fields = LoadNumberFields(team, selectedCar_);
            for (int field = 0; field < kNumberFieldCount; ++field) {
                int id = ControlOfField(field);
                if (!e.numberFields) {
                    // Blank boxes would read back as zeros, which is why fieldsEnabled_ has to be
                    // false for such a team.
                    ShowText(page, id, "");
                    continue;
                }
                unsigned value = IsSourceField(field)
                                     ? fields.source[field / 4][field % 4]
                                     : fields.dest[(field - kNumberSourceFields) / 2][(field - kNumberSourceFields) % 2];
                ShowText(page, id, std::to_string(value));
            }
        }
        fieldsEnabled_ = e.numberFields;
        EnableNumberControls(e.numberFields, e.numberImportExport);
        // The outline follows the selected car and the stored positions, so the preview is
        // repainted even when the image is the same.
        ItemViewInvalidate(view_);
    }

    // Valid after OnSetup has set extra. A const view still yields a page that can be changed,
    // which the callbacks taking a const view should keep in mind.
    static CarsPage& Of(const ItemView& view) { return *static_cast<CarsPage*>(view.extra); }

    // Called by the view after a change of form, image or team, or a reload. It does not store, so
    // edits that must survive are stored before the view is told to act.
    static void AfterChange(ItemView& view) { Of(view).LoadFields(); }

    // The view calls this after drawing the image, with a rectangle whose origin is (0, 0) on the
    // off-screen canvas, not the preview's place on the page. LiveryOutline gets the blink phase
    // and answers whether there is anything to draw.
    static void PaintOutline(const ItemView& view, HDC dc, const PixelRect& preview) {
        const CarsPage& self = Of(view);
        int field = self.OutlinedField();
        if (field == kNoNumberField || !self.fieldsEnabled_) return;
        PixelRect outline;
        if (LiveryOutline(self.carSet_.teams[self.shownTeam_], self.selectedCar_, field, view.blinkOn, preview, outline))
            DrawDoubleFocusRect(dc, outline);
    }

    // Asked on each blink tick; without an outlined field the preview is not repainted for
    // nothing.
    static bool BlinkWanted(const ItemView& view) { return Of(view).OutlinedField() != kNoNumberField; }

    // Shows the whole band under the cursor at full image width: band 2 starts at row 2 *
    // kLiveryBandHeight. It need not refuse a point, because the view has already checked that the
    // cursor is in the preview and that a bitmap exists.
    static bool ZoomBand(const ItemView&, POINT cursor, const PixelRect& preview, ImageRect& source, PixelPoint& size) {
        int band = LiveryZoomBand(cursor.y, preview.top, preview.height());
        source = {0, band * kLiveryBandHeight, kLiveryWidth, kLiveryBandHeight};
        size = LiveryZoomSize(preview.width());
        return true;
    }

    static bool NumberCommand(ItemView& view, int id, int code) { return Of(view).Number(id, code); }

    bool Number(int id, int code) {
        if (FieldOfControl(id) != kNoNumberField) {
            switch (code) {
            case EN_SETFOCUS:
                outline_ = {FieldOfControl(id), true};
                // Starts in the visible phase, so the outline appears as soon as the field gets
                // the focus and not at some later tick.
                view_.blinkOn = true;
                ItemViewInvalidate(view_);
                return true;
            case EN_KILLFOCUS:
                // Hidden, but remembered while a team button takes the focus.
                outline_.shown = false;
                // Stored and loaded again so that the box shows the value the team holds and not
                // the raw text; an emptied box, for example, was read as 0.
                StoreFields();
                LoadFields();
                return true;
            case EN_CHANGE:
                if (filling_ || !fieldsEnabled_) return true;
                StoreFields();
                // The last argument gives each field a number of its own. Since id % 1024 stays
                // within 0 to 1023, steps built on different string ids cannot collide. The import
                // below passes no such number.
                MarkChanged(carSet_, PlainStepName(str::StepNumberPositions, EditPage::Cars,
                                                   str::StepNumberPositions * 1024 + id % 1024));
                ItemViewInvalidate(view_);
                return true;
            default:
                return true;
            }
        }
        if (code != BN_CLICKED) return false;
        switch (id) {
        case IDC_CARS_FIRST_CAR:
        case IDC_CARS_SECOND_CAR: {
            int car = id - IDC_CARS_FIRST_CAR;
            if (car == selectedCar_) return true;
            // Has to run while selectedCar_ still names the old car, or its typed values would be
            // written to the other one.
            StoreFields();
            selectedCar_ = car;
            LoadFields();
            return true;
        }
        case IDC_CARS_NUMBERS_IMPORT: {
            MessageId message = ReadNumberPositions(carSet_, game_, carSet_.currentTeam);
            ReportResult(Window(), message);
            // The fields are reloaded without being stored, because storing would put the old
            // typed values over the imported ones. A failed import leaves the boxes as they are.
            if (message.ok()) {
                MarkChanged(carSet_, PlainStepName(str::StepNumberPositions, EditPage::Cars));
                LoadFields();
            }
            return true;
        }
        case IDC_CARS_NUMBERS_EXPORT:
            // WriteNumberPositions works from the car set and not from the boxes, so the typed
            // values have to be there first.
            StoreFields();
            ReportPatch(Window(), game_.folder,
                        [this] { return WriteNumberPositions(carSet_, game_, carSet_.currentTeam); });
            return true;
        case IDC_CARS_SOFTWARE:
        case IDC_CARS_HARDWARE:
            // The fields are the team's, whichever form is shown; they are
            // stored before the view switches and reloaded after.
            StoreFields();
            return false;
        default:
            return false;
        }
    }

    static const ItemViewInfo kView;

    // The number field whose outline the preview shows: the one with the
    // focus, or the one last left while a team button has the focus.
    struct Outline {
        int field = kNoNumberField;
        bool shown = false;
    };

    ItemView view_;
    Outline outline_;
    int shownTeam_ = 0;  // whose fields are shown; lags behind until stored
    bool filling_ = false;
    // True while the boxes hold a team's real values. Storing, recording an edit and drawing the
    // outline all depend on it.
    bool fieldsEnabled_ = false;
    int selectedCar_ = 0;  // kept while the program runs, as the page is
};

// The values are matched to ItemViewInfo by position, and a swapped pair of the same type would
// still compile. Pairs are indexed by form, software first. After the store come the blink flag
// and its test, a null for the standard image drawing, the extra painting, the page-paints flag,
// and the zoom, change and command callbacks.
const ItemViewInfo CarsPage::kView = {
    ItemCategory::Livery,
    IDC_CARS_PREVIEW,
    {IDC_CARS_NO_SOFTWARE, IDC_CARS_NO_HARDWARE},
    IDC_CARS_UNABLE,
    {IDC_CARS_SOFTWARE, IDC_CARS_HARDWARE},
    {IDC_CARS_GENERATE_SOFTWARE, IDC_CARS_GENERATE_HARDWARE},
    IDC_CARS_IMPORT,
    IDC_CARS_EXPORT,
    IDC_CARS_LOAD,
    IDC_CARS_SAVE_AS,
    IDC_CARS_REMOVE,
    {str::OpenSoftwareCarTitle, str::OpenHardwareCarTitle},
    str::GraphicsFilesFilter,
    {str::SaveSoftwareCarTitle, str::SaveHardwareCarTitle},
    str::BitmapFilesFilter,
    str::ExtBmp,
    CurrentTeam,
    kLiveryStore,
    true,
    BlinkWanted,
    nullptr,
    PaintOutline,
    false,
    ZoomBand,
    AfterChange,
    NumberCommand,
};

}  // namespace

// Returns an empty pointer when the memory cannot be had, so the caller has to test the result.
std::unique_ptr<Page> NewCarsPage(const PageContext& context) {
    return std::unique_ptr<Page>(new (std::nothrow) CarsPage(context));
}

}  // namespace vk
