// The Cars page: the livery item view plus the car number fields, their
// blinking outline on the preview and the zoom of one band.
#include <windows.h>

#include <cstdio>

#include "game/game_folder.h"
#include "carset/history.h"
#include "game/graphics_tables.h"
#include "pages/livery.h"
#include "pages/page_geometry.h"
#include "pages/ui/item_view.h"
#include "pages/ui/page_controls.h"
#include "pages/ui/pages.h"
#include "resource_ids.h"
#include "shell/shell.h"
#include "velkora_strings.h"

namespace vk {

namespace {

constexpr int kNoOutline = 2001;  // NumberOutlineField: no field

struct CarsState {
    ItemView view;
    int shownTeam = 0;   // whose fields are shown; lags behind until stored
    bool filling = false;
    bool fieldsEnabled = false;
};

CarsState g_cars;
int g_selectedCar = 0;  // kept for the program's lifetime

int FieldOfControl(int id) {
    if (id >= IDC_CARS_SOURCE_FIRST && id <= IDC_CARS_SOURCE_LAST) return id - IDC_CARS_SOURCE_FIRST;
    if (id >= IDC_CARS_DEST_FIRST && id <= IDC_CARS_DEST_LAST) return kNumberSourceFields + id - IDC_CARS_DEST_FIRST;
    return kNoNumberField;
}

int ControlOfField(int field) {
    return IsSourceField(field) ? IDC_CARS_SOURCE_FIRST + field : IDC_CARS_DEST_FIRST + field - kNumberSourceFields;
}

// The field whose outline is shown, or none.
int OutlinedField() {
    int id = NumberOutlineField();
    return id < 1000 ? FieldOfControl(id) : kNoNumberField;
}

int CurrentTeam(const CarSet& carSet) { return carSet.currentTeam; }

// The fields, as typed, back into the team shown; only while they are
// enabled, so that the empty fields of a team without a livery never
// overwrite its positions.
void StoreFields(HWND page) {
    if (!g_cars.fieldsEnabled) return;
    NumberFields fields{};
    for (int field = 0; field < kNumberFieldCount; ++field) {
        unsigned value = GetDlgItemInt(page, ControlOfField(field), nullptr, FALSE);
        if (IsSourceField(field))
            fields.source[field / 4][field % 4] = value;
        else
            fields.dest[(field - kNumberSourceFields) / 2][(field - kNumberSourceFields) % 2] = value;
    }
    StoreNumberFields(TheCarSet().teams[g_cars.shownTeam], g_selectedCar, fields);
}

void EnableNumberControls(HWND page, bool fields, bool importExport) {
    for (int field = 0; field < kNumberFieldCount; ++field) EnableControl(page, ControlOfField(field), fields);
    for (int id = IDC_CARS_SOURCE_LABEL_FIRST; id < IDC_CARS_SOURCE_LABEL_FIRST + 6; ++id) EnableControl(page, id, fields);
    for (int id = IDC_CARS_HEADING_FIRST; id <= IDC_CARS_HEADING_LAST; ++id) EnableControl(page, id, fields);
    EnableControl(page, IDC_CARS_FIRST_CAR, fields);
    EnableControl(page, IDC_CARS_SECOND_CAR, fields);
    EnableControl(page, IDC_CARS_NUMBERS_IMPORT, importExport);
    EnableControl(page, IDC_CARS_NUMBERS_EXPORT, importExport);
}

void CaptionCarButtons(HWND page, const TeamRecord& team) {
    char format[16] = "";
    GetDlgItemTextA(page, IDC_CARS_CAR_FORMAT, format, sizeof format);  // the template's hidden "[%.2d]"
    char text[32];
    std::snprintf(text, sizeof text, format, static_cast<int>(team.carNumber[0]));
    SetDlgItemTextA(page, IDC_CARS_FIRST_CAR, text);
    std::snprintf(text, sizeof text, format, static_cast<int>(team.carNumber[1]));
    SetDlgItemTextA(page, IDC_CARS_SECOND_CAR, text);
}

// Fills the fields from the current team. Filling is not an edit: the
// EN_CHANGE notifications it causes are ignored.
void LoadFields(HWND page) {
    CarSet& carSet = TheCarSet();
    g_cars.shownTeam = carSet.currentTeam;
    const TeamRecord& team = carSet.teams[g_cars.shownTeam];
    LiveryEnabling e = LiveryEnablingFor(team, g_cars.view.ShownForm(), CurrentGame().exeVersion, g_cars.view.HasImage());
    g_cars.filling = true;
    CaptionCarButtons(page, team);
    CheckRadioButton(page, IDC_CARS_FIRST_CAR, IDC_CARS_SECOND_CAR, IDC_CARS_FIRST_CAR + g_selectedCar);
    NumberFields fields = LoadNumberFields(team, g_selectedCar);
    for (int field = 0; field < kNumberFieldCount; ++field) {
        int id = ControlOfField(field);
        if (!e.numberFields) {
            SetDlgItemTextA(page, id, "");
            continue;
        }
        unsigned value = IsSourceField(field)
                             ? fields.source[field / 4][field % 4]
                             : fields.dest[(field - kNumberSourceFields) / 2][(field - kNumberSourceFields) % 2];
        SetDlgItemInt(page, id, value, FALSE);
    }
    g_cars.filling = false;
    g_cars.fieldsEnabled = e.numberFields;
    EnableNumberControls(page, e.numberFields, e.numberImportExport);
    ItemViewInvalidate(g_cars.view);
}

void AfterChange(ItemView& view) { LoadFields(view.page); }

void PaintOutline(const ItemView&, HDC dc, const PixelRect& preview) {
    int field = OutlinedField();
    if (field == kNoNumberField || !g_cars.fieldsEnabled) return;
    PixelRect outline;
    if (LiveryOutline(TheCarSet().teams[g_cars.shownTeam], g_selectedCar, field, g_cars.view.blinkOn, preview, outline))
        DrawDoubleFocusRect(dc, outline);
}

bool BlinkWanted(const ItemView&) { return OutlinedField() != kNoNumberField; }

bool ZoomBand(const ItemView&, POINT cursor, const PixelRect& preview, ImageRect& source, PixelPoint& size) {
    int band = LiveryZoomBand(cursor.y, preview.top, preview.height());
    source = {0, band * kLiveryBandHeight, kLiveryWidth, kLiveryBandHeight};
    size = LiveryZoomSize(preview.width());
    return true;
}

bool NumberCommand(ItemView& view, int id, int code) {
    HWND page = view.page;
    CarSet& carSet = TheCarSet();
    if (FieldOfControl(id) != kNoNumberField) {
        switch (code) {
            case EN_SETFOCUS:
                NumberOutlineField() = id;
                view.blinkOn = true;
                ItemViewInvalidate(view);
                return true;
            case EN_KILLFOCUS:
                // Hidden, but remembered while a team button takes the focus.
                NumberOutlineField() = id + 1000;
                StoreFields(page);
                LoadFields(page);
                return true;
            case EN_CHANGE:
                if (g_cars.filling || !g_cars.fieldsEnabled) return true;
                StoreFields(page);
                MarkChanged(carSet, PlainStepName(str::StepNumberPositions, EditPage::Cars,
                                                  str::StepNumberPositions * 1024 + id % 1024));
                ItemViewInvalidate(view);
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
            if (car == g_selectedCar) return true;
            StoreFields(page);
            g_selectedCar = car;
            LoadFields(page);
            return true;
        }
        case IDC_CARS_NUMBERS_IMPORT: {
            MessageId message = ReadNumberPositions(carSet, CurrentGame(), carSet.currentTeam);
            ReportResult(page, message);
            if (message.ok()) {
                MarkChanged(carSet, PlainStepName(str::StepNumberPositions, EditPage::Cars));
                LoadFields(page);
            }
            return true;
        }
        case IDC_CARS_NUMBERS_EXPORT: {
            StoreFields(page);
            ReportResult(page, WriteNumberPositions(carSet, CurrentGame(), carSet.currentTeam), str::FilePatchedSuccessfully);
            return true;
        }
        case IDC_CARS_SOFTWARE:
        case IDC_CARS_HARDWARE:
            // The fields are the team's, whichever form is shown; they are
            // stored before the view switches and reloaded after.
            StoreFields(page);
            return false;
        default:
            return false;
    }
}

const ItemViewInfo kCarsView = {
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

INT_PTR CarsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            MovePageToOrigin(page, static_cast<int>(lParam));
            g_cars = CarsState{};
            NumberOutlineField() = kNoOutline;
            for (int field = 0; field < kNumberFieldCount; ++field)
                SendDlgItemMessageA(page, ControlOfField(field), EM_LIMITTEXT, 3, 0);
            ItemViewOpen(g_cars.view, kCarsView, page, TheCarSet().workspace.get());
            LoadFields(page);
            return FALSE;  // the focus stays where the tab change left it
        case kCurrentTeamChanged:
            StoreFields(page);  // the team shown until now keeps its edits
            break;
        case WM_DESTROY:
            StoreFields(page);
            NumberOutlineField() = kNoOutline;
            ItemViewMessage(g_cars.view, message, wParam, lParam);
            g_cars = CarsState{};
            return TRUE;
        default:
            break;
    }
    return ItemViewMessage(g_cars.view, message, wParam, lParam) ? TRUE : FALSE;
}

}  // namespace vk
