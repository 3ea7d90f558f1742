// The Pit Crews tab: the pit crew image as an item view (forms, generation,
// Remove, labels, zoom) whose Import, Export, Load and Save as... work on
// the chosen Bitmap Option (both halves or one), the blinking outline of a
// chosen half, "<<< Copy", and the colour scheme: the coloured template,
// the area list and the colour grid with the ramp marked. Opening the page
// first upgrades the game's shared pit crew files when they need it.
// Decisions are in pages/pit_crew.h.
#include <windows.h>

#include <vector>

#include "game/game_folder.h"
#include "carset/history.h"
#include "game/graphics_tables.h"
#include "game/pit_crew_files.h"
#include "imaging/image.h"
#include "imaging/ui/screen.h"
#include "pages/pit_crew.h"
#include "pages/preview_geometry.h"
#include "pages/ui/item_view.h"
#include "pages/ui/page_controls.h"
#include "pages/ui/pit_crews_page.h"
#include "resource_ids.h"
#include "shell/shell.h"
#include "velkora_strings.h"

namespace vk {
namespace {

// The selected area (its colour entry) lasts for the program's run.
int g_entry = kPitCrewAreas[0].entry;

struct PitCrewsPage {
    ItemView view;
    int option = 0;
    std::vector<std::uint8_t> templ;     // PITCOLOR.DAT as loaded (empty when it could not be)
    std::vector<std::uint8_t> coloured;  // painted with the team's colours
    HBITMAP templateBitmap = nullptr;
    HBITMAP gridBitmap = nullptr;
};
PitCrewsPage g_pit;

int CurrentTeam(const CarSet& carSet) { return carSet.currentTeam; }
TeamRecord& Team() { return TheCarSet().teams[TheCarSet().currentTeam]; }

PixelRect TemplatePreview(HWND page) { return PreviewOf(page, IDC_PIT_CREWS_TEMPLATE); }
PixelRect GridPreview(HWND page) { return PreviewOf(page, IDC_PIT_CREWS_GRID); }


// --- the colour scheme ---------------------------------------------------------------

void LoadTemplate() {
    g_pit.templ.assign(ImageSize(kPitColourWidth, kPitColourHeight, kDepth8), 0);
    if (!LoadPitColourTemplate(g_pit.templ.data())) g_pit.templ.clear();
}

// The template painted with the team's colours and made into its bitmap.
void PaintTemplate(HWND page) {
    if (g_pit.templ.empty()) {
        DropBitmap(g_pit.templateBitmap);
    } else {
        g_pit.coloured = g_pit.templ;
        PaintPitCrewTemplate(g_pit.coloured.data(), kPitColourWidth, kPitColourHeight, Team().pitCrewColours);
        if (!MakeScreenBitmap(g_pit.coloured.data(), &g_pit.templateBitmap)) DropBitmap(g_pit.templateBitmap);
    }
    ShowControl(page, IDC_PIT_CREWS_TEMPLATE_UNABLE, g_pit.templateBitmap == nullptr);
    InvalidatePreview(page, TemplatePreview(page));
}

// Black, every cell filled in its palette colour one pixel in at the top left.
void BuildGrid(HWND page) {
    const PixelRect grid = GridPreview(page);
    const int w = grid.width(), h = grid.height();
    HDC screen = GetDC(page);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = memory ? CreateCompatibleBitmap(screen, w, h) : nullptr;
    if (bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        RECT all{0, 0, w, h};
        FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        const std::uint8_t* palette = GamePalette();
        for (int cell = 0; cell < 16 * 13; ++cell) {
            CellRect c = ColourGridCell(0, 0, w, h, cell);
            const std::uint8_t* bgr = palette + 4 * cell;
            HBRUSH brush = CreateSolidBrush(RGB(bgr[2], bgr[1], bgr[0]));
            RECT r{c.left + 1, c.top + 1, c.right, c.bottom};
            FillRect(memory, &r, brush);
            DeleteObject(brush);
        }
        SelectObject(memory, old);
    }
    if (memory) DeleteDC(memory);
    ReleaseDC(page, screen);
    DropBitmap(g_pit.gridBitmap);
    g_pit.gridBitmap = bitmap;
    ShowControl(page, IDC_PIT_CREWS_GRID_UNABLE, bitmap == nullptr);
}

void PaintGrid(HDC dc, HWND page) {
    const PixelRect grid = GridPreview(page);
    const int w = grid.width(), h = grid.height();
    RECT target{grid.left, grid.top, grid.right, grid.bottom};
    if (!g_pit.gridBitmap) {
        FillRect(dc, &target, GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
    HDC canvas = CreateCompatibleDC(dc);
    HBITMAP picture = canvas ? CreateCompatibleBitmap(dc, w, h) : nullptr;
    HDC source = CreateCompatibleDC(dc);
    if (!canvas || !picture || !source) {
        if (picture) DeleteObject(picture);
        if (canvas) DeleteDC(canvas);
        if (source) DeleteDC(source);
        return;
    }
    HGDIOBJ oldCanvas = SelectObject(canvas, picture);
    HGDIOBJ oldSource = SelectObject(source, g_pit.gridBitmap);
    BitBlt(canvas, 0, 0, w, h, source, 0, 0, SRCCOPY);
    // The selected area's ramp, each cell outlined in white.
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    const int start = Team().pitCrewColours[g_entry];
    for (int cell = start; cell < start + 16; ++cell) {
        if (!ColourGridMarked(start, cell)) continue;
        CellRect c = ColourGridCell(0, 0, w, h, cell);
        RECT r{c.left, c.top, c.right + 1, c.bottom + 1};
        FrameRect(canvas, &r, white);
    }
    BitBlt(dc, grid.left, grid.top, w, h, canvas, 0, 0, SRCCOPY);
    SelectObject(source, oldSource);
    SelectObject(canvas, oldCanvas);
    DeleteObject(picture);
    DeleteDC(source);
    DeleteDC(canvas);
}

void FillAreas(HWND page) {
    HWND combo = GetDlgItem(page, IDC_PIT_CREWS_AREAS);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    int selected = 0;
    for (int area = 0; area < kPitCrewAreaCount; ++area) {
        LRESULT item = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(PitCrewAreaText(area)));
        SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(item), kPitCrewAreas[area].entry);
        if (kPitCrewAreas[area].entry == g_entry) selected = area;
    }
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void SelectEntry(HWND page, int entry) {
    g_entry = entry;
    for (int area = 0; area < kPitCrewAreaCount; ++area)
        if (kPitCrewAreas[area].entry == entry)
            SendDlgItemMessageA(page, IDC_PIT_CREWS_AREAS, CB_SETCURSEL, static_cast<WPARAM>(area), 0);
    InvalidatePreview(page, GridPreview(page));
}

// A colour changed: the car set, the template and the grid.
void ColoursChanged(HWND page) {
    MarkChanged(TheCarSet(), PlainStepName(str::StepPitCrewColours, EditPage::PitCrews));
    PaintTemplate(page);
    InvalidatePreview(page, GridPreview(page));
}

void TemplateClicked(HWND page, POINT at, bool right, bool doubleClick) {
    const PixelRect preview = TemplatePreview(page);
    const int clicked = g_pit.templ.empty() ? -1
                                            : TemplateAreaAt(g_pit.templ.data(), at.x - preview.left, at.y - preview.top,
                                                             preview.width(), preview.height());
    int entry = g_entry;
    switch (ClickPitCrewTemplate(Team().pitCrewColours, entry, clicked, right, doubleClick)) {
    case TemplateClick::Changed:
        ColoursChanged(page);
        break;
    case TemplateClick::Selected:
        SelectEntry(page, entry);
        break;
    case TemplateClick::Beep:
        MessageBeep(0xFFFFFFFF);
        break;
    case TemplateClick::Zoom:
        if (g_pit.templateBitmap) {
            POINT centre = ScreenPoint(page, at);
            ZoomWindow(page, g_pit.templateBitmap, 0, 0, kPitColourWidth, kPitColourHeight, centre.x, centre.y,
                       preview.width() * 19 / 10, preview.height() * 19 / 10);
        }
        break;
    case TemplateClick::Nothing:
        break;
    }
}

void GridClicked(HWND page, POINT at) {
    const PixelRect grid = GridPreview(page);
    const int cell = ColourGridCellAt(grid.left, grid.top, grid.width(), grid.height(), at.x, at.y);
    if (ClickColourGrid(Team().pitCrewColours, g_entry, cell))
        ColoursChanged(page);
    else
        MessageBeep(0xFFFFFFFF);
}

// True when the mouse message was for the template or the grid.
bool Mouse(HWND page, UINT message, LPARAM lParam) {
    const POINT at = MousePoint(lParam);
    const bool right = message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK;
    const bool doubleClick = message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
    if (InRect(TemplatePreview(page), at.x, at.y)) {
        TemplateClicked(page, at, right, doubleClick);
        return true;
    }
    if (InRect(GridPreview(page), at.x, at.y)) {
        GridClicked(page, at);
        return true;
    }
    return false;
}

// --- the pit crew image ------------------------------------------------------------------

Block SlotOf(const ItemView& view) { return {view.Slot(view.ShownForm()), view.SlotSize(view.ShownForm())}; }
Block ScratchOf(const ItemView& view) { return {view.store + kPitCrewStore.scratch, kPitCrewStore.imageSize[1]}; }

void Outcome(ItemView& view, MessageId result, int successId = 0) {
    ReportResult(view.page, result, successId);
    if (result.ok() && successId == 0) ItemViewImageChanged(view);
}

// The buttons whose work depends on the Bitmap Option.
bool PitCrewCommand(ItemView& view, int id, int code) {
    HWND page = view.page;
    CarSet& carSet = TheCarSet();
    const int team = view.Index();
    const int form = view.ShownForm();
    const bool hasImage = view.ShownSource() != ImageSource::None;
    std::string path;
    if (id >= IDC_PIT_CREWS_OPTION_BOTH && id <= IDC_PIT_CREWS_OPTION_BOTTOM) {
        if (code == BN_CLICKED) {
            g_pit.option = id - IDC_PIT_CREWS_OPTION_BOTH;
            CheckOnly(page, IDC_PIT_CREWS_OPTION_BOTH, IDC_PIT_CREWS_OPTION_BOTTOM, id);
            ItemViewInvalidate(view);
        }
        return true;
    }
    if (id == IDC_PIT_CREWS_AREAS) {
        if (code == CBN_SELCHANGE) {
            LRESULT item = SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0);
            if (item != CB_ERR) SelectEntry(page, static_cast<int>(SendDlgItemMessageA(page, id, CB_GETITEMDATA, item, 0)));
        }
        return true;
    }
    if (code != BN_CLICKED) return false;
    switch (id) {
    case IDC_PIT_CREWS_IMPORT:
        Outcome(view, ImportPitCrew(carSet, SlotOf(view), ScratchOf(view), team, form, g_pit.option));
        return true;
    case IDC_PIT_CREWS_EXPORT:
        if (hasImage) Outcome(view, ExportPitCrew(SlotOf(view), team, form, g_pit.option), str::FilePatchedSuccessfully);
        return true;
    case IDC_PIT_CREWS_LOAD:
        if (ChooseFileToOpen(page, form == kSoftware ? str::OpenSoftwarePitCrewTitle : str::OpenHardwarePitCrewTitle,
                             str::GraphicsFilesFilter, path))
            Outcome(view, LoadPitCrewFile(carSet, SlotOf(view), ScratchOf(view), team, form, g_pit.option, path));
        return true;
    case IDC_PIT_CREWS_SAVE_AS:
        if (hasImage &&
            ChooseFileToSave(page, form == kSoftware ? str::SaveSoftwarePitCrewTitle : str::SaveHardwarePitCrewTitle, path))
            ReportResult(page, SavePitCrewFile(SlotOf(view), team, form, g_pit.option, path));
        return true;
    case IDC_PIT_CREWS_COPY:
        Outcome(view, CopyPitCrewTemplate(carSet, SlotOf(view), team, form));
        return true;
    case IDC_PIT_CREWS_COLOURS_IMPORT: {
        MessageId result = ReadPitCrewColours(carSet, CurrentGame(), team);
        ReportResult(page, result);
        if (result.ok()) ColoursChanged(page);
        return true;
    }
    case IDC_PIT_CREWS_COLOURS_EXPORT:
        ReportResult(page, WritePitCrewColours(carSet, CurrentGame(), team), str::FilePatchedSuccessfully);
        return true;
    default:
        return false;
    }
}

// After every change of the image or the team: the page's own controls.
void AfterChange(ItemView& view) {
    HWND page = view.page;
    PitCrewEnabling e = PitCrewEnablingFor(Team(), view.ShownForm(), CurrentGame().exeVersion, view.screen != nullptr);
    EnableControl(page, IDC_PIT_CREWS_COLOURS_IMPORT, e.colourImportExport);
    EnableControl(page, IDC_PIT_CREWS_COLOURS_EXPORT, e.colourImportExport);
    EnableControl(page, IDC_PIT_CREWS_COPY, e.copyButton);
    PaintTemplate(page);
    InvalidatePreview(page, GridPreview(page));
}

void PaintHalfOutline(const ItemView& view, HDC dc, const PixelRect& preview) {
    if (g_pit.option == 0 || !view.blinkOn) return;
    DrawDoubleFocusRect(dc, PartOutline(PitCrewHalfOutline(g_pit.option), kPitCrewWidth, kPitCrewHeight, preview));
}

bool HalfChosen(const ItemView&) { return g_pit.option != 0; }

bool ZoomPitCrew(const ItemView&, POINT, const PixelRect& preview, ImageRect& source, PixelPoint& size) {
    source = {0, 0, kPitCrewWidth, kPitCrewHeight};
    size = {preview.width() * 21 / 10, preview.height() * 21 / 10};
    return true;
}

const ItemViewInfo kPitCrewView = {
    ItemCategory::PitCrew,
    IDC_PIT_CREWS_PREVIEW,
    {IDC_PIT_CREWS_NO_SOFTWARE, IDC_PIT_CREWS_NO_HARDWARE},
    IDC_PIT_CREWS_UNABLE,
    {IDC_PIT_CREWS_SOFTWARE, IDC_PIT_CREWS_HARDWARE},
    {IDC_PIT_CREWS_GENERATE_SOFTWARE, IDC_PIT_CREWS_GENERATE_HARDWARE},
    IDC_PIT_CREWS_IMPORT,
    IDC_PIT_CREWS_EXPORT,
    IDC_PIT_CREWS_LOAD,
    IDC_PIT_CREWS_SAVE_AS,
    IDC_PIT_CREWS_REMOVE,
    {str::OpenSoftwarePitCrewTitle, str::OpenHardwarePitCrewTitle},
    str::GraphicsFilesFilter,
    {str::SaveSoftwarePitCrewTitle, str::SaveHardwarePitCrewTitle},
    str::BitmapFilesFilter,
    str::ExtBmp,
    CurrentTeam,
    kPitCrewStore,
    true,
    HalfChosen,
    nullptr,
    PaintHalfOutline,
    true,
    ZoomPitCrew,
    AfterChange,
    PitCrewCommand,
};

void Paint(HWND page) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(page, &ps);
    ItemViewPaint(g_pit.view, dc);
    PreviewPicture picture;
    picture.bitmap = g_pit.templateBitmap;
    picture.source = {0, 0, kPitColourWidth, kPitColourHeight};
    PaintPreview(dc, TemplatePreview(page), picture);
    PaintGrid(dc, page);
    EndPaint(page, &ps);
}

}  // namespace

INT_PTR PitCrewsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    PitCrewsPage& p = g_pit;
    switch (message) {
    case WM_INITDIALOG:
        MovePageToOrigin(page, static_cast<int>(lParam));
        // The game's shared files first, so that the templates come from the upgraded ones.
        UpgradePitCrewFiles();
        p.option = 0;
        BuildGrid(page);
        LoadTemplate();
        FillAreas(page);
        CheckOnly(page, IDC_PIT_CREWS_OPTION_BOTH, IDC_PIT_CREWS_OPTION_BOTTOM, IDC_PIT_CREWS_OPTION_BOTH);
        p.view = ItemView{};
        ItemViewOpen(p.view, kPitCrewView, page, TheCarSet().workspace.get());
        AfterChange(p.view);
        return FALSE;
    case WM_PAINT:
        Paint(page);
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        return Mouse(page, message, lParam) ? TRUE : FALSE;
    case WM_RBUTTONDOWN:
        if (ItemViewMessage(p.view, message, wParam, lParam)) return TRUE;
        return Mouse(page, message, lParam) ? TRUE : FALSE;
    case kCarSetReloaded:
        LoadTemplate();
        return ItemViewMessage(p.view, message, wParam, lParam) ? TRUE : FALSE;
    case WM_DESTROY:
        ItemViewMessage(p.view, message, wParam, lParam);
        DropBitmap(p.templateBitmap);
        DropBitmap(p.gridBitmap);
        p.templ.clear();
        p.templ.shrink_to_fit();
        p.coloured.clear();
        p.coloured.shrink_to_fit();
        p.view = ItemView{};
        return TRUE;
    default:
        return ItemViewMessage(p.view, message, wParam, lParam) ? TRUE : FALSE;
    }
}

}  // namespace vk
