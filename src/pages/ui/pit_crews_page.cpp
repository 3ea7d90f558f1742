// The Pit Crews tab: the pit crew image as an item view (forms, generation,
// Remove, labels, zoom) whose Import, Export, Load and Save as... work on
// the chosen Bitmap Option (both halves or one), the blinking outline of a
// chosen half, "<<< Copy", and the colour scheme: the coloured template,
// the area list and the colour grid with the ramp marked. Opening the page
// first upgrades the game's shared pit crew files when they need it.
// Decisions are in pages/pit_crew.h.
#include <windows.h>

#include <new>
#include <string>
#include <vector>

#include "carset/history.h"
#include "game/game_folder.h"
#include "game/graphics_tables.h"
#include "game/pit_crew_files.h"
#include "imaging/image.h"
#include "pages/pit_crew.h"
#include "pages/preview_geometry.h"
#include "pages/ui/item_view.h"
#include "pages/ui/page_controls.h"
#include "pages/ui/pages.h"
#include "resource_ids.h"
#include "velkora_strings.h"
#include "win32/boxes.h"

namespace vk {
namespace {

// Gives the item view its index: each team has its own pit crew image, so the view follows the
// current team. PitCrewCommand takes its team number from the same index.
int CurrentTeam(const CarSet& carSet) { return carSet.currentTeam; }

// Two pieces of state link the controls. entry_ is the chosen colour area, shared by the area
// list, clicks on the template and the ramp marked in the grid; option_ is the Bitmap Option, read
// by the commands and the blinking outline. The template passes through three stages, templ_ as
// loaded, coloured_ with the team's colours and templateBitmap_ for the screen, and a colour
// change starts again from the first.
class PitCrewsPage : public Page {
public:
    using Page::Page;
    // Both bitmaps belong to the page. The template's is normally dropped on closing already,
    // while the grid's lasts from OnSetup until here.
    ~PitCrewsPage() override {
        DropBitmap(templateBitmap_);
        DropBitmap(gridBitmap_);
    }

protected:
    void OnSetup() override {
        view_.extra = this;
        // Built once, since the grid shows the game palette and not the team's colours. What
        // depends on the team, the marked ramp, is added at each paint.
        BuildGrid(Window());
        PlaceInPreview(Window(), IDC_PIT_CREWS_TEMPLATE_UNABLE, IDC_PIT_CREWS_TEMPLATE);
        PlaceInPreview(Window(), IDC_PIT_CREWS_GRID_UNABLE, IDC_PIT_CREWS_GRID);
    }
    void OnOpen() override {
        HWND page = Window();
        // The game's shared files first, so that the templates come from the upgraded ones.
        UpgradePitCrewFiles();
        // Each opening starts with both halves, in step with the radio button checked below,
        // whereas entry_ keeps its value. It is set before the view opens because the HalfChosen
        // hook reads it.
        option_ = 0;
        LoadTemplate();
        FillAreas(page);
        CheckRadio(page, IDC_PIT_CREWS_OPTION_BOTH, IDC_PIT_CREWS_OPTION_BOTTOM, IDC_PIT_CREWS_OPTION_BOTH);
        ItemViewOpen(view_, kView, page, carSet_.workspace.get(), carSet_, game_);
        // Colours the template loaded above and sets the page's own buttons, now that the view can
        // tell its form and image.
        AfterChange(view_);
    }
    void OnClose() override {
        ItemViewClose(view_);
        DropBitmap(templateBitmap_);
        // clear alone would keep the memory, so shrink_to_fit asks for it to be given back while
        // the page is closed; OnOpen loads the template again. The grid bitmap stays, as OnOpen
        // does not rebuild it.
        templ_.clear();
        templ_.shrink_to_fit();
        coloured_.clear();
        coloured_.shrink_to_fit();
    }
    void OnTeamChanged() override { ItemViewTeamChanged(view_); }
    void OnCarSetReloaded() override {
        // Comes before the view's reload, because the hook that follows a change paints from
        // templ_.
        LoadTemplate();
        ItemViewReloaded(view_);
    }
    void OnGameFolderChanged() override { ItemViewGameChanged(view_); }
    bool OnCommand(int id, int code, HWND) override { return ItemViewCommand(view_, id, code); }
    bool OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR&) override {
        HWND page = Window();
        // Left presses and double clicks go straight to the template and the grid. A right press
        // is offered to the item view first, for its own preview, and reaches Mouse when the view
        // does not take it.
        switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
            return Mouse(page, message, lParam);
        case WM_RBUTTONDOWN:
            if (ItemViewMessage(view_, message, wParam, lParam)) return true;
            return Mouse(page, message, lParam);
        default:
            return ItemViewMessage(view_, message, wParam, lParam);
        }
    }
    void OnPaint(HDC dc, const RECT&) override {
        ItemViewPaint(view_, dc);
        PreviewPicture picture;
        picture.bitmap = templateBitmap_;
        picture.source = {0, 0, kPitColourWidth, kPitColourHeight};
        PaintPreview(dc, TemplatePreview(Window()), picture);
        PaintGrid(dc, Window());
    }

private:
    static PitCrewsPage& Of(const ItemView& view) { return *static_cast<PitCrewsPage*>(view.extra); }
    static void AfterChangeHook(ItemView& view) { Of(view).AfterChange(view); }
    static bool PitCrewCommandHook(ItemView& view, int id, int code) { return Of(view).PitCrewCommand(view, id, code); }

    // Looked up at each call, so it follows the current team. The reference leads into the car set
    // itself: code that changes colours through it has to call ColoursChanged afterwards, or the
    // change is neither marked nor shown.
    TeamRecord& Team() const { return carSet_.teams[carSet_.currentTeam]; }

    static PixelRect TemplatePreview(HWND page) { return PreviewOf(page, IDC_PIT_CREWS_TEMPLATE); }
    static PixelRect GridPreview(HWND page) { return PreviewOf(page, IDC_PIT_CREWS_GRID); }


    // --- the colour scheme ---------------------------------------------------------------

    void LoadTemplate() {
        // The buffer must have its full size before the loader writes into it. On failure it is
        // emptied again, and an empty templ_ is the sign PaintTemplate and TemplateClicked test
        // for.
        templ_.assign(ImageSize(kPitColourWidth, kPitColourHeight, kDepth8), 0);
        if (!LoadPitColourTemplate(templ_.data())) templ_.clear();
    }

    // The template painted with the team's colours and made into its bitmap.
    void PaintTemplate(HWND page) {
        if (templ_.empty()) {
            DropBitmap(templateBitmap_);
        } else {
            // Painting starts from a fresh copy each time. templ_ has to keep its original values,
            // because they tell which area a pixel belongs to, both for the next painting and for
            // TemplateAreaAt.
            coloured_ = templ_;
            PaintPitCrewTemplate(coloured_.data(), kPitColourWidth, kPitColourHeight, Team().pitCrewColours);
            // If the bitmap cannot be made the old one is dropped too, so colours that no longer
            // apply are not left on show.
            if (!MakeScreenBitmap(coloured_.data(), &templateBitmap_)) DropBitmap(templateBitmap_);
        }
        // One test covers both failures, a template that did not load and a bitmap that could not
        // be made.
        ShowControl(page, IDC_PIT_CREWS_TEMPLATE_UNABLE, templateBitmap_ == nullptr);
        InvalidatePreview(page, TemplatePreview(page));
    }

    // Black, every cell filled in its palette colour one pixel in at the top left.
    void BuildGrid(HWND page) {
        const PixelRect grid = GridPreview(page);
        const int w = grid.width(), h = grid.height();
        HDC screen = GetDC(page);
        HDC memory = CreateCompatibleDC(screen);
        // Made compatible with the page's DC and not with the memory DC, which starts with a
        // monochrome bitmap and would give a grid without colours.
        HBITMAP bitmap = memory ? CreateCompatibleBitmap(screen, w, h) : nullptr;
        if (bitmap) {
            HGDIOBJ old = SelectObject(memory, bitmap);
            RECT all{0, 0, w, h};
            FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            const std::uint8_t* palette = GamePalette();
            // Cells 0 to 207, numbered as the palette entries they show; entries from 208 up have
            // no cell.
            for (int cell = 0; cell < 16 * 13; ++cell) {
                CellRect c = ColourGridCell(0, 0, w, h, cell);
                // The palette has four bytes an entry, blue first: cell 10 starts at byte 40. RGB
                // wants red first, hence the reversed indices.
                const std::uint8_t* bgr = palette + 4 * cell;
                HBRUSH brush = CreateSolidBrush(RGB(bgr[2], bgr[1], bgr[0]));
                RECT r{c.left + 1, c.top + 1, c.right, c.bottom};
                FillRect(memory, &r, brush);
                DeleteObject(brush);
            }
            // A bitmap can be selected into one DC at a time, so it is released here before
            // PaintGrid selects it into another.
            SelectObject(memory, old);
        }
        if (memory) DeleteDC(memory);
        ReleaseDC(page, screen);
        // The old bitmap is dropped even when no new one could be made; the handle is then null,
        // the label shows and PaintGrid fills the preview as empty.
        DropBitmap(gridBitmap_);
        gridBitmap_ = bitmap;
        ShowControl(page, IDC_PIT_CREWS_GRID_UNABLE, bitmap == nullptr);
    }

    void PaintGrid(HDC dc, HWND page) {
        const PixelRect grid = GridPreview(page);
        const int w = grid.width(), h = grid.height();
        RECT target{grid.left, grid.top, grid.right, grid.bottom};
        if (!gridBitmap_) {
            FillEmptyPreview(dc, target);
            return;
        }
        // The marks are drawn on a canvas in memory and copied over in one go, which avoids
        // flicker and leaves gridBitmap_ unmarked for the next selection.
        HDC canvas = CreateCompatibleDC(dc);
        HBITMAP picture = canvas ? CreateCompatibleBitmap(dc, w, h) : nullptr;
        HDC source = CreateCompatibleDC(dc);
        // If one of the three could not be made, the others are freed and this paint leaves the
        // grid as it is.
        if (!canvas || !picture || !source) {
            if (picture) DeleteObject(picture);
            if (canvas) DeleteDC(canvas);
            if (source) DeleteDC(source);
            return;
        }
        HGDIOBJ oldCanvas = SelectObject(canvas, picture);
        HGDIOBJ oldSource = SelectObject(source, gridBitmap_);
        BitBlt(canvas, 0, 0, w, h, source, 0, 0, SRCCOPY);
        // The selected area's ramp, each cell outlined in white.
        HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        // The team's colour for the area is the number of its ramp's first cell. From 32, the
        // cells 32 to 47 are tried and ColourGridMarked decides which of them get an outline.
        const int start = Team().pitCrewColours[entry_];
        for (int cell = start; cell < start + 16; ++cell) {
            if (!ColourGridMarked(start, cell)) continue;
            CellRect c = ColourGridCell(0, 0, w, h, cell);
            // FrameRect leaves out the right and bottom edges, so one is added to each. For a cell
            // from 10 to 20 the colour fills columns 11 to 19 and the frame lies on 10 and 20,
            // covering none of it.
            RECT r{c.left, c.top, c.right + 1, c.bottom + 1};
            FrameRect(canvas, &r, white);
        }
        BitBlt(dc, grid.left, grid.top, w, h, canvas, 0, 0, SRCCOPY);
        // The old objects go back first, because a bitmap still selected in a DC cannot be
        // deleted.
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
            // Each row carries its colour entry, which differs in meaning from the row number;
            // PitCrewCommand reads it back when the user picks an area.
            SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(item), kPitCrewAreas[area].entry);
            // Finds the row of the area chosen earlier, so the choice survives a reopening of the
            // page. Without a match the first row is selected.
            if (kPitCrewAreas[area].entry == entry_) selected = area;
        }
        SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    }

    // The one way to change entry_, used by the area list and by clicks on the template, so that
    // list and grid stay together. CB_SETCURSEL sends no selection message, so this does not call
    // itself again.
    void SelectEntry(HWND page, int entry) {
        entry_ = entry;
        for (int area = 0; area < kPitCrewAreaCount; ++area)
            if (kPitCrewAreas[area].entry == entry)
                SendDlgItemMessageA(page, IDC_PIT_CREWS_AREAS, CB_SETCURSEL, static_cast<WPARAM>(area), 0);
        InvalidatePreview(page, GridPreview(page));
    }

    // A colour changed: the car set, the template and the grid.
    void ColoursChanged(HWND page) {
        // Called when the new colours are already in the team's record. The pit crew image is not
        // touched here; it takes on the template through the Copy button.
        MarkChanged(carSet_, PlainStepName(str::StepPitCrewColours, EditPage::PitCrews));
        PaintTemplate(page);
        InvalidatePreview(page, GridPreview(page));
    }

    void TemplateClicked(HWND page, POINT at, bool right, bool doubleClick) {
        const PixelRect preview = TemplatePreview(page);
        // The click is made relative to the preview, and the preview's size goes along so that the
        // point can be scaled to the template. Without a template the area is -1.
        const int clicked = templ_.empty() ? -1
                                                : TemplateAreaAt(templ_.data(), at.x - preview.left, at.y - preview.top,
                                                                 preview.width(), preview.height());
        // A copy, so a click that selects another area does not change entry_ behind the list's
        // back; SelectEntry then sets everything together.
        int entry = entry_;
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
            // The zoom is 1.9 times the preview in whole numbers, multiplied before the division:
            // a width of 205 gives 3895 / 10 = 389.
            if (templateBitmap_)
                ShowZoom(page, templateBitmap_,
                         ZoomView{{0, 0, kPitColourWidth, kPitColourHeight},
                                  {preview.width() * 19 / 10, preview.height() * 19 / 10}},
                         at);
            break;
        case TemplateClick::Nothing:
            break;
        }
    }

    void GridClicked(HWND page, POINT at) {
        const PixelRect grid = GridPreview(page);
        const int cell = ColourGridCellAt(grid.left, grid.top, grid.width(), grid.height(), at.x, at.y);
        // Changes the colour of the selected area directly in the team's record. A click that
        // changes nothing, for whatever reason, is answered by a beep.
        if (ClickColourGrid(Team().pitCrewColours, entry_, cell))
            ColoursChanged(page);
        else
            MessageBeep(0xFFFFFFFF);
    }

    // True when the mouse message was for the template or the grid.
    bool Mouse(HWND page, UINT message, LPARAM lParam) {
        const POINT at = MousePoint(lParam);
        // Both kinds of right click count as right and both kinds of double click as double, so a
        // right double click is both at once.
        const bool right = message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK;
        const bool doubleClick = message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
        if (InRect(TemplatePreview(page), at.x, at.y)) {
            TemplateClicked(page, at, right, doubleClick);
            return true;
        }
        if (InRect(GridPreview(page), at.x, at.y)) {
            // In the grid the button and a double click make no difference: each of these messages
            // acts as one click on the cell.
            GridClicked(page, at);
            return true;
        }
        return false;
    }

    // --- the pit crew image ------------------------------------------------------------------

    static Block SlotOf(const ItemView& view) { return {view.Slot(view.ShownForm()), view.SlotSize(view.ShownForm())}; }
    // Working memory that lies in the view's own store, so importing and loading need no
    // allocation of their own. It is valid as long as the view's store is.
    static Block ScratchOf(const ItemView& view) { return {view.store + kPitCrewStore.scratch, kPitCrewStore.imageSize[1]}; }

    // Common end of the actions that replace the image: the result is reported either way, and the
    // view is refreshed and the car set's picture redrawn on success alone.
    void Outcome(ItemView& view, MessageId result) {
        ReportResult(view.page, result);
        if (result.ok()) ItemViewImageChanged(view);
    }

    // The buttons whose work depends on the Bitmap Option.
    bool PitCrewCommand(ItemView& view, int id, int code) {
        HWND page = view.page;
        CarSet& carSet = carSet_;
        const int team = view.Index();
        const int form = view.ShownForm();
        const bool hasImage = view.ShownSource() != ImageSource::None;
        std::string path;
        // The option is the distance from the first radio button, so the ids must follow one
        // another: the button after "both" gives 1. Other notifications of these buttons are
        // claimed but do nothing.
        if (id >= IDC_PIT_CREWS_OPTION_BOTH && id <= IDC_PIT_CREWS_OPTION_BOTTOM) {
            if (code == BN_CLICKED) {
                option_ = id - IDC_PIT_CREWS_OPTION_BOTH;
                CheckRadio(page, IDC_PIT_CREWS_OPTION_BOTH, IDC_PIT_CREWS_OPTION_BOTTOM, id);
                ItemViewInvalidate(view);
            }
            return true;
        }
        if (id == IDC_PIT_CREWS_AREAS) {
            if (code == CBN_SELCHANGE) {
                LRESULT item = SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0);
                // CB_ERR means that no row is selected, and the area then stays as it was.
                if (item != CB_ERR) SelectEntry(page, static_cast<int>(SendDlgItemMessageA(page, id, CB_GETITEMDATA, item, 0)));
            }
            return true;
        }
        // Stands below the area list because that control reports with CBN_SELCHANGE, which this
        // test would turn away.
        if (code != BN_CLICKED) return false;
        switch (id) {
        case IDC_PIT_CREWS_IMPORT:
            // Import and Load need no image beforehand, since they bring one; Export and Save as
            // do nothing without it.
            Outcome(view, ImportPitCrew(carSet, SlotOf(view), ScratchOf(view), team, form, option_));
            return true;
        case IDC_PIT_CREWS_EXPORT:
            if (hasImage) ReportPatch(page, game_.folder, [&] { return ExportPitCrew(SlotOf(view), team, form, option_); });
            return true;
        case IDC_PIT_CREWS_LOAD:
            if (ChooseFileToOpen(page, form == kSoftware ? str::OpenSoftwarePitCrewTitle : str::OpenHardwarePitCrewTitle,
                                 str::GraphicsFilesFilter, path))
                Outcome(view, LoadPitCrewFile(carSet, SlotOf(view), ScratchOf(view), team, form, option_, path));
            return true;
        case IDC_PIT_CREWS_SAVE_AS:
            if (hasImage &&
                ChooseFileToSave(page, form == kSoftware ? str::SaveSoftwarePitCrewTitle : str::SaveHardwarePitCrewTitle, path))
                ReportResult(page, SavePitCrewFile(SlotOf(view), team, form, option_, path));
            return true;
        case IDC_PIT_CREWS_COPY:
            // The Bitmap Option is not passed here, so it has no influence on what is copied.
            Outcome(view, CopyPitCrewTemplate(carSet, SlotOf(view), team, form));
            return true;
        case IDC_PIT_CREWS_COLOURS_IMPORT: {
            MessageId result = ReadPitCrewColours(carSet, game_, team);
            ReportResult(page, result);
            // The colours are in the car set by now, but the image has not changed, so this
            // refreshes the template and the grid instead of going through Outcome.
            if (result.ok()) ColoursChanged(page);
            return true;
        }
        case IDC_PIT_CREWS_COLOURS_EXPORT:
            ReportPatch(page, game_.folder, [&] { return WritePitCrewColours(carSet, game_, team); });
            return true;
        default:
            return false;
        }
    }

    // After every change of the image or the team: the page's own controls.
    void AfterChange(ItemView& view) {
        HWND page = view.page;
        PitCrewEnabling e = PitCrewEnablingFor(Team(), view.ShownForm(), game_.exeVersion, view.screen != nullptr);
        EnableControl(page, IDC_PIT_CREWS_COLOURS_IMPORT, e.colourImportExport);
        EnableControl(page, IDC_PIT_CREWS_COLOURS_EXPORT, e.colourImportExport);
        EnableControl(page, IDC_PIT_CREWS_COPY, e.copyButton);
        // Runs after a team change as well, when both the template's colours and the marked ramp
        // may be different.
        PaintTemplate(page);
        InvalidatePreview(page, GridPreview(page));
    }

    static void PaintHalfOutline(const ItemView& view, HDC dc, const PixelRect& preview) {
        // With both halves chosen there is no part to outline, and in the dark phase of the blink
        // nothing is drawn. The half's rectangle is given in image pixels and scaled to the
        // preview.
        if (Of(view).option_ == 0 || !view.blinkOn) return;
        DrawDoubleFocusRect(dc, PartOutline(PitCrewHalfOutline(Of(view).option_), kPitCrewWidth, kPitCrewHeight, preview));
    }

    // Blink hook of kView: the outline needs to blink just while one half is chosen, which matches
    // the first test in PaintHalfOutline.
    static bool HalfChosen(const ItemView& view) { return Of(view).option_ != 0; }

    // Shows the whole image wherever the click fell, at 2.1 times the preview in whole numbers: a
    // width of 205 gives 4305 / 10 = 430.
    static bool ZoomPitCrew(const ItemView&, POINT, const PixelRect& preview, ImageRect& source, PixelPoint& size) {
        source = {0, 0, kPitCrewWidth, kPitCrewHeight};
        size = {preview.width() * 21 / 10, preview.height() * 21 / 10};
        return true;
    }




    static const ItemViewInfo kView;

    ItemView view_;
    // The selected area (its colour entry) lasts for the program's run.
    int entry_ = kPitCrewAreas[0].entry;
    // 0 for both halves, otherwise the chosen half, counted as the radio buttons are.
    int option_ = 0;
    std::vector<std::uint8_t> templ_;     // PITCOLOR.DAT as loaded (empty when it could not be)
    std::vector<std::uint8_t> coloured_;  // painted with the team's colours
    // Null whenever the template cannot be shown; the label, the zoom and the painting go by this.
    HBITMAP templateBitmap_ = nullptr;
    HBITMAP gridBitmap_ = nullptr;
};

// Matched by position with ItemViewInfo, so the order counts, with software before hardware in the
// pairs. The index, blink and outline hooks are what make the view follow the team and the Bitmap
// Option.
const ItemViewInfo PitCrewsPage::kView = {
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
    AfterChangeHook,
    PitCrewCommandHook,
};

}  // namespace

// Returns an empty pointer when the allocation fails, which the caller has to check; otherwise the
// caller owns the page.
std::unique_ptr<Page> NewPitCrewsPage(const PageContext& context) {
    return std::unique_ptr<Page>(new (std::nothrow) PitCrewsPage(context));
}

}  // namespace vk
