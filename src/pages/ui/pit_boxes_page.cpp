// The Pit Boxes page: the sheet's item view, the current team's band, the
// band exchange by double click, and the pit lane order in a list whose left
// button drags an item to a new place (with capture, a timer that scrolls
// and an insertion line drawn beside the list).
#include <windows.h>

#include <new>
#include <string>

#include "game/game_folder.h"
#include "game/graphics_tables.h"
#include "pages/page_geometry.h"
#include "pages/pit_boxes.h"
#include "pages/preview_geometry.h"
#include "pages/ui/item_view.h"
#include "pages/ui/page_controls.h"
#include "pages/ui/pages.h"
#include "resource_ids.h"
#include "shellrules/rules.h"
#include "velkora_strings.h"
#include "win32/boxes.h"

namespace vk {

namespace {

// Timer id of a drag's ticks. The loop in Drag compares it with wParam to tell these ticks from
// those of other timers, such as the blink, so it must differ from any timer id the page or its
// item view uses.
constexpr UINT_PTR kScrollTimer = 0x5042;
// Milliseconds between ticks: a cursor held beyond the list's edge gives about ten chances a
// second to scroll, even when the mouse sends no moves.
constexpr UINT kScrollInterval = 100;

// All teams share one sheet, so the item view's index stays 0 whichever team is current. This is
// why a team change repaints the view here instead of switching its image.
int SheetIndex(const CarSet&) { return 0; }

PixelRect RectOf(HWND page, int id) { return PreviewOf(page, id); }

// Zoom hook of kView. It shows the whole sheet wherever the click fell, so the point is ignored,
// and the zoomed size follows from the preview's width alone.
bool ZoomSheet(const ItemView&, POINT, const PixelRect& preview, ImageRect& source, PixelPoint& size) {
    source = {0, 0, kPitBoxWidth, kPitBoxHeight};
    size = PitBoxSheetZoomSize(preview.width());
    return true;
}

// Draws or wipes the two triangles directly on the page, outside WM_PAINT. Nothing remembers them
// here, so to erase a mark the caller has to pass the same lineY it was drawn with; Drag's
// showLine keeps that value.
void DrawMarks(HWND page, const PixelRect& list, int lineY, bool erase) {
    InsertionMarks m = InsertionTriangles(list, lineY);
    HDC dc = GetDC(page);
    if (erase) {
        // Wiping fills the triangles' bounding boxes with the dialog's background colour, which
        // works because the marks stand beside the list and not on its rows.
        for (const PixelRect& b : m.bounds) {
            RECT r{b.left, b.top, b.right, b.bottom};
            FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        }
    } else {
        // System colour brushes and stock pens belong to Windows and are not deleted. The null pen
        // gives the triangles no border, and the old objects go back into the DC before it is
        // released.
        HBRUSH brush = GetSysColorBrush(COLOR_HIGHLIGHT);
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        POINT left[3], right[3];
        for (int i = 0; i < 3; ++i) {
            left[i] = {m.left[i].x, m.left[i].y};
            right[i] = {m.right[i].x, m.right[i].y};
        }
        Polygon(dc, left, 3);
        Polygon(dc, right, 3);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
    }
    ReleaseDC(page, dc);
}

// Tells Drag which messages it handles itself. Those outside these ranges, painting above all, are
// dispatched as usual, so the windows stay alive during a drag.
bool IsDragInput(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           message == WM_TIMER;
}

// A hidden text of the template, whatever its length (the explanation is
// longer than a path).
std::string HiddenText(HWND page, int id) {
    // The buffer has one character more than the text for the closing null, then shrinks to what
    // was copied: a text of 300 characters takes 301 and ends at 300. An empty control gives an
    // empty string.
    HWND control = GetDlgItem(page, id);
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(control, &text[0], static_cast<int>(text.size()))));
    return text;
}

// Blink hook of kView: the outline marks a band of the sheet, so without an image there is nothing
// to blink over.
bool BlinkWanted(const ItemView& view) { return view.HasImage(); }

// Most messages and commands go to view_, which comes back to the page through the hooks in kView
// for the band and order buttons, the outline and the state of the controls. teams_ ties the list
// to the car set: FillList fills it from the stored positions and ApplyDrag starts from it to work
// out a new order, so the two must be refreshed together.
class PitBoxesPage : public Page {
public:
    using Page::Page;
    // Gives the list its own procedure back, since DragListProc would otherwise reach this object
    // through the window's user data after it is gone. listProc_ is null if OnSetup never ran, and
    // then there is nothing to undo.
    ~PitBoxesPage() override {
        if (listProc_ && Window())
            SetWindowLongPtrA(Item(IDC_PITBOX_LIST), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listProc_));
    }

protected:
    void OnSetup() override {
        // Must be set before a hook can run: Of casts this pointer back to the page without a
        // check.
        view_.extra = this;
        for (int id : {IDC_PITBOX_BAND_NO_SOFTWARE, IDC_PITBOX_BAND_NO_HARDWARE, IDC_PITBOX_BAND_UNABLE})
            PlaceInPreview(Window(), id, IDC_PITBOX_BAND_PREVIEW);
        HWND list = Item(IDC_PITBOX_LIST);
        // The page pointer is stored before the procedure is exchanged, because DragListProc finds
        // the page, and through it the original procedure, from this value.
        SetWindowLongPtrA(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // The call returns the previous procedure, which is kept both for passing messages on and
        // for restoring it in the destructor.
        listProc_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GuardedWindow<DragListProc>)));
    }
    void OnOpen() override {
        // -1 asks for the current team's row to be selected. AfterChange runs last because it
        // reads the view's form and image to set the page's buttons.
        FillList(Window(), -1);
        ShowTeamName(Window());
        ItemViewOpen(view_, kView, Window(), carSet_.workspace.get(), carSet_, game_);
        AfterChange();
    }
    void OnClose() override { ItemViewClose(view_); }
    void OnTeamChanged() override {
        // One sheet for every team: only the name, the list and the outline change.
        ShowTeamName(Window());
        // The list is filled again so that the new team's row becomes selected. The band preview
        // is a separate area that shows the current team's band, so it needs its own repaint.
        FillList(Window(), -1);
        ItemViewInvalidate(view_);
        InvalidateBand(Window());
    }
    void OnCarSetReloaded() override {
        ShowTeamName(Window());
        FillList(Window(), -1);
        ItemViewReloaded(view_);
    }
    void OnGameFolderChanged() override { ItemViewGameChanged(view_); }
    bool OnCommand(int id, int code, HWND) override { return ItemViewCommand(view_, id, code); }
    bool OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR&) override {
        HWND page = Window();
        switch (message) {
        case WM_TIMER:
            // The view sees every tick first, and one it does not take is reported as unhandled.
            // The band preview is repainted along with the view's own ticks while there is an
            // image.
            if (!ItemViewMessage(view_, message, wParam, lParam)) return false;
            if (view_.HasImage()) InvalidateBand(page);
            return true;
        // Double clicks are taken for the whole page, even outside the sheet, so the item view
        // never receives them.
        case WM_LBUTTONDBLCLK:
            DoubleClick(page, MousePoint(lParam));
            return true;
        case WM_RBUTTONDOWN:
            // The band preview is not known to the item view, so it is tested first; a right press
            // elsewhere gets the view's usual handling.
            if (ZoomBand(page, MousePoint(lParam))) return true;
            return ItemViewMessage(view_, message, wParam, lParam);
        default:
            return ItemViewMessage(view_, message, wParam, lParam);
        }
    }
    void OnPaint(HDC dc, const RECT&) override {
        ItemViewPaint(view_, dc);
        PaintBand(Window(), dc);
    }

private:
    // The hooks are plain static functions that receive just the view, and this leads them back to
    // the page that owns it.
    static PitBoxesPage& Of(const ItemView& view) { return *static_cast<PitBoxesPage*>(view.extra); }
    static void AfterChangeHook(ItemView& view) { Of(view).AfterChange(); }
    static void PaintBandOutlineHook(const ItemView& view, HDC dc, const PixelRect& preview) {
        Of(view).PaintBandOutline(dc, preview);
    }
    static bool PitBoxCommandHook(ItemView& view, int id, int code) { return Of(view).PitBoxCommand(id, code); }
    static LRESULT DragListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<PitBoxesPage*>(GetWindowLongPtrA(list, GWLP_USERDATA));
        if (!self) return DefWindowProcA(list, message, wParam, lParam);
        // The press is not forwarded afterwards, because Drag has already given the list a press
        // and a release. Drag returns when the whole gesture is over, so this call lasts as long
        // as the drag.
        if (message == WM_LBUTTONDOWN) {
            self->Drag(list, lParam);
            return 0;
        }
        return CallWindowProcA(self->listProc_, list, message, wParam, lParam);
    }

    int Team() const { return carSet_.currentTeam; }

    // The shown form's sheet in the page's memory, or nullptr when it has none.
    std::uint8_t* ShownSheet() {
        // The slot exists as memory even when it holds no image, hence the test of the source. The
        // pointer leads into the view's store and must not be freed or kept over a change of form.
        return view_.ShownSource() != ImageSource::None ? view_.Slot(view_.ShownForm()) : nullptr;
    }

    // Rebuilds teams_ and the list from the stored positions. A negative select picks the current
    // team's row; otherwise it is the row to select, which lets ApplyDrag keep the dragged item
    // selected.
    void FillList(HWND page, int select) {
        HWND list = GetDlgItem(page, IDC_PITBOX_LIST);
        const CarSet& carSet = carSet_;
        TeamsInPitOrder(carSet, teams_);
        // Read before the reset, which loses the scroll position, and put back after the
        // selection, since selecting a row can itself scroll the list.
        int top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
        SendMessageA(list, WM_SETREDRAW, FALSE, 0);
        SendMessageA(list, LB_RESETCONTENT, 0, 0);
        for (int i = 0; i < kTeamCount; ++i) {
            int team = teams_[i];
            int item = static_cast<int>(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(carSet.teams[team].teamName)));
            SendMessageA(list, LB_SETITEMDATA, item, team);
            // Once a row is found select is no longer negative, so this acts once: with the
            // current team at teams_[7], row 7 is selected.
            if (select < 0 && team == carSet.currentTeam) select = i;
        }
        SendMessageA(list, LB_SETCURSEL, select, 0);
        SendMessageA(list, LB_SETTOPINDEX, top, 0);
        SendMessageA(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, TRUE);
    }

    void ShowTeamName(HWND page) {
        std::string name;
        const TeamRecord& team = carSet_.teams[Team()];
        name = TeamButtonText(team.teamName, team.engineName);
        SetDlgItemTextA(page, IDC_PITBOX_TEAM_NAME, name.c_str());
    }

    void InvalidateBand(HWND page) { InvalidatePreview(page, RectOf(page, IDC_PITBOX_BAND_PREVIEW)); }

    // The band preview's labels and the page's own buttons follow the sheet's.
    void AfterChange() {
        HWND page = Window();
        // One set of decisions drives all these controls. The "no image" label is split by form,
        // so at most one of its two versions shows, and the band is repainted because the sheet it
        // is cut from may have changed.
        PitBoxEnabling e = PitBoxEnablingFor(carSet_, view_.ShownForm(), game_.exeVersion, view_.HasImage());
        const bool software = view_.ShownForm() == kSoftware;
        ShowControl(page, IDC_PITBOX_BAND_NO_SOFTWARE, e.page.noImageLabel && software);
        ShowControl(page, IDC_PITBOX_BAND_NO_HARDWARE, e.page.noImageLabel && !software);
        ShowControl(page, IDC_PITBOX_BAND_UNABLE, e.page.unableLabel);
        EnableControl(page, IDC_PITBOX_BAND_LOAD, e.bandLoad);
        EnableControl(page, IDC_PITBOX_BAND_SAVE_AS, e.bandSaveAs);
        EnableControl(page, IDC_PITBOX_ORDER_IMPORT, e.orderImportExport);
        EnableControl(page, IDC_PITBOX_ORDER_EXPORT, e.orderImportExport);
        InvalidateBand(page);
    }

    void PaintBandOutline(HDC dc, const PixelRect& preview) const {
        // Nothing is drawn in the dark phase of the blink. DrawFocusRect inverts pixels, so the
        // outline relies on the sheet having just been painted beneath it: drawn twice on the same
        // pixels it would vanish.
        if (!view_.blinkOn) return;
        BandOutline o = PitBoxBandOutline(preview, TeamBand(carSet_, Team()));
        RECT outer{o.outer.left, o.outer.top, o.outer.right, o.outer.bottom};
        RECT inner{o.inner.left, o.inner.top, o.inner.right, o.inner.bottom};
        DrawFocusRect(dc, &outer);
        DrawFocusRect(dc, &inner);
    }

    // The current team's band, stretched over its own preview.
    void PaintBand(HWND page, HDC dc) {
        PreviewPicture band;
        if (view_.ShownSource() != ImageSource::None) band.bitmap = view_.screen;
        // The band is cut from the same screen bitmap as the sheet, so no second bitmap has to be
        // kept in step. Band 3 starts at row 3 * kPitBoxBandRows. Without a shown image the bitmap
        // stays at its default.
        band.source = {0, TeamBand(carSet_, Team()) * kPitBoxBandRows, kPitBoxWidth, kPitBoxBandRows};
        PaintPreview(dc, RectOf(page, IDC_PITBOX_BAND_PREVIEW), band);
    }

    // The new order after a drag: stored with the bands of every sheet, or the
    // list refilled from the old order when that fails.
    void ApplyDrag(HWND page, int pressed, int target) {
        int order[kTeamCount];
        for (int i = 0; i < kTeamCount; ++i) order[i] = teams_[i];
        // The reordering is done on a copy, so the car set is untouched until ApplyPitBoxOrder.
        // The result is the dragged item's new row, used below as the selection.
        int at = DragReorder(order, kTeamCount, pressed, target);
        std::int16_t positions[kTeamCount];
        bool moved = false;
        CarSet& carSet = carSet_;
        for (int i = 0; i < kTeamCount; ++i) {
            // Turns the list round from row -> team to team -> row: if order starts 3, 0, then
            // positions[3] is 0 and positions[0] is 1.
            positions[order[i]] = static_cast<std::int16_t>(i);
            if (carSet.teams[order[i]].pitBoxPosition != i) moved = true;
        }
        // A drop that leaves every team at its stored position ends here, so no change is stored
        // and the list, still correct, is not refilled.
        if (!moved) return;
        if (ApplyPitBoxOrder(carSet, view_.ShownForm(), ShownSheet(), positions)) {
            FillList(page, at);
            ItemViewImageChanged(view_);
        } else {
            FillList(page, pressed);
        }
    }

    void Drag(HWND list, LPARAM pressAt) {
        HWND page = GetParent(list);
        // The list gets a complete click at once: it selects the pressed item and ends its own
        // mouse tracking before this function takes the capture. Without the release it would
        // still be tracking when the loop starts.
        CallWindowProcA(listProc_, list, WM_LBUTTONDOWN, MK_LBUTTON, pressAt);
        CallWindowProcA(listProc_, list, WM_LBUTTONUP, 0, pressAt);
        const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
        // Covers both an empty list and the negative error value, so the row numbers below refer
        // to real items.
        if (count <= 0) return;
        const int pressed = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
        const int itemHeight = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
        RECT client;
        GetClientRect(list, &client);
        // Whole rows that fit: a client height of 130 with rows of 16 gives 8. The test also keeps
        // a failed height query from causing a division by zero.
        const int visible = itemHeight > 0 ? client.bottom / itemHeight : 0;
        RECT window;
        GetWindowRect(list, &window);
        // The marks are drawn in the page's DC, so the list's screen rectangle is converted to
        // page coordinates, both corners in one call.
        MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&window), 2);
        const PixelRect listRect{window.left, window.top, window.right, window.bottom};
        // Rows begin at the client area, which lies inside the list's border, so lines are
        // measured from this origin and not from listRect.
        POINT clientOrigin{0, 0};
        MapWindowPoints(list, page, &clientOrigin, 1);
        const int pressY = static_cast<short>(HIWORD(pressAt));

        SetTimer(list, kScrollTimer, kScrollInterval, nullptr);
        // The capture keeps moves and the release coming while the cursor is outside the list. The
        // loop also uses it as a sign of life and stops if another window takes it.
        SetCapture(list);
        bool dragging = false;
        int line = -1;  // insertion line shown (item number from the top index), -1 none
        auto showLine = [&](int next) {
            if (next == line) return;
            if (line >= 0) DrawMarks(page, listRect, clientOrigin.y + line * itemHeight, true);
            line = next;
            if (line >= 0) DrawMarks(page, listRect, clientOrigin.y + line * itemHeight, false);
        };
        MSG msg;
        bool released = false;
        // The capture is tested before GetMessageA is called, so the loop does not sit waiting for
        // input once the capture has gone.
        while (!released && GetCapture() == list && GetMessageA(&msg, nullptr, 0, 0)) {
            // Painting and other ordinary messages are dispatched, for all windows of the thread.
            // Input is kept back, so keys and clicks cannot start another command in the middle of
            // a drag.
            if (!IsDragInput(msg.message)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
                continue;
            }
            if (msg.message == WM_TIMER && msg.wParam != kScrollTimer) {
                DispatchMessageA(&msg);  // other timers (the blink) go on
                continue;
            }
            // Where the message happened (a tick: where the cursor is now), in
            // the list's client coordinates.
            POINT cursor = msg.pt;
            if (msg.message == WM_TIMER) GetCursorPos(&cursor);
            ScreenToClient(list, &cursor);
            const int top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
            switch (msg.message) {
                case WM_MOUSEMOVE:
                    // Once begun, a drag stays begun even if the cursor returns to its starting
                    // height. A press that never moves far enough remains a plain selection.
                    if (!dragging) dragging = DragHasStarted(pressY, cursor.y, itemHeight);
                    // Above or below the rows the line stays where it was and scrolling takes
                    // over. count - top is the number of items from the top row on: with 11 items
                    // and top row 3 it is 8.
                    if (dragging && cursor.y >= 0 && cursor.y < client.bottom)
                        showLine(InsertionLine(cursor.y, itemHeight, visible, count - top));
                    break;
                case WM_TIMER: {
                    if (!dragging) break;
                    int step = DragScrollStep(cursor.y, client.bottom, top, visible, count);
                    if (step != 0) {
                        SendMessageA(list, LB_SETTOPINDEX, top + step, 0);
                        // top was read before the scroll, so the step is subtracted too: 20 items,
                        // old top 5 and step 1 leave 14. Scrolling up puts the line above the
                        // first visible row. If its number is unchanged nothing is redrawn, yet
                        // the target moves on, because it is worked out from the final top row.
                        showLine(step < 0 ? 0 : InsertionLine(client.bottom, itemHeight, visible, count - top - step));
                    }
                    break;
                }
                case WM_LBUTTONUP:
                    // The item goes where the button is let go, whatever moves
                    // were still on their way.
                    if (dragging && cursor.y >= 0 && cursor.y < client.bottom)
                        showLine(InsertionLine(cursor.y, itemHeight, visible, count - top));
                    released = true;
                    break;
                case WM_CANCELMODE:
                    released = true;
                    break;
                default:
                    break;  // keys and other buttons do nothing while dragging
            }
        }
        // Lines are counted from the top row, which scrolling may have moved since the press, so
        // it is read again here.
        const int top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
        // Saved before the marks are wiped, because showLine(-1) resets line.
        const int shown = line;
        showLine(-1);
        KillTimer(list, kScrollTimer);
        // If the loop ended because another window took the capture, that window keeps it.
        if (GetCapture() == list) ReleaseCapture();
        if (dragging && shown >= 0) {
            int target = top + shown;
            if (target != pressed) ApplyDrag(page, pressed, target);
        }
    }

    // Handles the buttons the item view does not know. A known button returns true even after a
    // cancelled chooser or an error, and false leaves the command to the view.
    bool PitBoxCommand(int id, int code) {
        if (code != BN_CLICKED) return false;
        HWND page = Window();
        CarSet& carSet = carSet_;
        const int form = view_.ShownForm();
        switch (id) {
            case IDC_PITBOX_BAND_LOAD: {
                std::string path;
                if (!OpenFileChooser(page, form == kSoftware ? str::LoadSoftwarePitBoxTitle : str::LoadHardwarePitBoxTitle,
                                     str::BitmapFilesFilter, path))
                    return true;
                // The slot is passed even when it holds no image yet, unlike ShownSheet. The view
                // is rebuilt on success alone; on failure just the error is shown.
                const MessageId message = LoadBandFile(carSet, form, view_.Slot(form), Team(), path);
                if (!message.ok())
                    ErrorBox(page, message);
                else
                    ItemViewImageChanged(view_);
                return true;
            }
            case IDC_PITBOX_BAND_SAVE_AS: {
                // Without an image the slot has nothing worth saving, so the command ends before a
                // file name is asked for.
                if (view_.ShownSource() == ImageSource::None) return true;
                std::string path;
                if (!SaveFileChooserReplacing(page,
                                              form == kSoftware ? str::SaveSoftwarePitBoxTitle : str::SaveHardwarePitBoxTitle,
                                              str::BitmapFilesFilter, str::ExtBmp, path))
                    return true;
                // Saving needs the band's number in the sheet, whereas loading is given the team.
                ReportResult(page, SaveBandFile(view_.Slot(form), form, TeamBand(carSet, Team()), path));
                return true;
            }
            case IDC_PITBOX_SORT: {
                // This button merely explains: it shows two hidden texts of the dialog template
                // and leaves the order to be changed by dragging.
                std::string text = HiddenText(page, IDC_PITBOX_ORDER_TEXT);
                std::string title = HiddenText(page, IDC_PITBOX_ORDER_TITLE);
                MessageBoxA(page, text.c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION);
                return true;
            }
            case IDC_PITBOX_ORDER_IMPORT: {
                bool changed = false;
                // Success and change are separate answers. An import that succeeds without
                // changing anything leaves the list, its selection and the sheet as they are.
                const MessageId message = ImportPitBoxOrder(carSet, game_, form, ShownSheet(), changed);
                if (!message.ok()) {
                    ErrorBox(page, message);
                } else if (changed) {
                    FillList(page, -1);
                    ItemViewImageChanged(view_);
                }
                return true;
            }
            case IDC_PITBOX_ORDER_EXPORT: {
                ReportPatch(page, game_.folder, [&] { return WritePitBoxOrder(carSet, game_); });
                return true;
            }
            default:
                return false;
        }
    }

    void DoubleClick(HWND page, POINT at) {
        PixelRect sheet = view_.Preview();
        if (!InRect(sheet, at.x, at.y)) return;
        std::uint8_t* shown = ShownSheet();
        // The height of the click alone decides the band. The exchange comes last in the test
        // below, so it is never tried without an image or with a null sheet; either case, or a
        // refused exchange, gives a beep.
        int band = BandAtY(at.y, sheet.top, sheet.height());
        if (!view_.HasImage() || !shown ||
            !ExchangeBands(carSet_, view_.ShownForm(), shown, Team(), band)) {
            MessageBeep(0xFFFFFFFF);
            return;
        }
        ItemViewImageChanged(view_);
        (void)page;
    }

    bool ZoomBand(HWND page, POINT at) {
        PixelRect band = RectOf(page, IDC_PITBOX_BAND_PREVIEW);
        // True is returned for any press inside the band preview, even one answered by a beep, so
        // that the item view does not handle the same press as well.
        if (!InRect(band, at.x, at.y)) return false;
        if (!view_.HasImage()) {
            MessageBeep(0xFFFFFFFF);
            return true;
        }
        PixelPoint size = PitBoxBandZoomSize(band.width());
        ShowZoom(page, view_.screen, ZoomView{{0, TeamBand(carSet_, Team()) * kPitBoxBandRows, kPitBoxWidth, kPitBoxBandRows}, size},
                 at);
        return true;
    }

    static const ItemViewInfo kView;

    ItemView view_;
    WNDPROC listProc_ = nullptr;  // the list's own procedure
    int teams_[kTeamCount] = {};  // list index = pit box position
};

// The entries are matched by position, so their order must follow ItemViewInfo. In the pairs the
// software form comes first and the hardware form second. The table is a member of the class
// because its hooks are private.
const ItemViewInfo PitBoxesPage::kView = {
    ItemCategory::PitBox,
    IDC_PITBOX_SHEET_PREVIEW,
    {IDC_PITBOX_SHEET_NO_SOFTWARE, IDC_PITBOX_SHEET_NO_HARDWARE},
    IDC_PITBOX_SHEET_UNABLE,
    {IDC_PITBOX_SOFTWARE, IDC_PITBOX_HARDWARE},
    {IDC_PITBOX_GENERATE_SOFTWARE, IDC_PITBOX_GENERATE_HARDWARE},
    IDC_PITBOX_IMPORT,
    IDC_PITBOX_EXPORT,
    IDC_PITBOX_LOAD,
    IDC_PITBOX_SAVE_AS,
    IDC_PITBOX_REMOVE,
    {str::LoadSoftwarePitBoxesTitle, str::LoadHardwarePitBoxesTitle},
    str::GraphicsFilesFilter,
    {str::SaveSoftwarePitBoxesTitle, str::SaveHardwarePitBoxesTitle},
    str::BitmapFilesFilter,
    str::ExtBmp,
    SheetIndex,
    kPitBoxStore,
    true,
    BlinkWanted,
    nullptr,
    PaintBandOutlineHook,
    true,
    ZoomSheet,
    AfterChangeHook,
    PitBoxCommandHook,
};

}  // namespace

// With no memory left the result is an empty pointer and no exception is thrown by the allocation,
// so the caller has to test it.
std::unique_ptr<Page> NewPitBoxesPage(const PageContext& context) {
    return std::unique_ptr<Page>(new (std::nothrow) PitBoxesPage(context));
}

}  // namespace vk
