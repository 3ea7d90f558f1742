// The Pit Boxes page: the sheet's item view, the current team's band, the
// band exchange by double click, and the pit lane order in a list whose left
// button drags an item to a new place (with capture, a timer that scrolls
// and an insertion line drawn beside the list).
#include <windows.h>

#include <string>

#include "game/game_folder.h"
#include "game/graphics_tables.h"
#include "imaging/ui/screen.h"
#include "pages/page_geometry.h"
#include "pages/pit_boxes.h"
#include "pages/preview_geometry.h"
#include "pages/ui/item_view.h"
#include "pages/ui/page_controls.h"
#include "pages/ui/pages.h"
#include "resource_ids.h"
#include "shell/shell.h"
#include "velkora_strings.h"

namespace vk {

namespace {

constexpr UINT_PTR kScrollTimer = 0x5042;
constexpr UINT kScrollInterval = 100;

struct PitBoxesState {
    ItemView view;
    WNDPROC listProc = nullptr;  // the list's own procedure
    int teams[kTeamCount] = {};  // list index = pit box position
};

PitBoxesState g_pit;

int SheetIndex(const CarSet&) { return 0; }

int Team() { return TheCarSet().currentTeam; }

PixelRect RectOf(HWND page, int id) { return PreviewOf(page, id); }

// The shown form's sheet in the page's memory, or nullptr when it has none.
std::uint8_t* ShownSheet() {
    return g_pit.view.ShownSource() != ImageSource::None ? g_pit.view.Slot(g_pit.view.ShownForm()) : nullptr;
}

void FillList(HWND page, int select) {
    HWND list = GetDlgItem(page, IDC_PITBOX_LIST);
    const CarSet& carSet = TheCarSet();
    TeamsInPitOrder(carSet, g_pit.teams);
    int top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < kTeamCount; ++i) {
        int team = g_pit.teams[i];
        int item = static_cast<int>(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(carSet.teams[team].teamName)));
        SendMessageA(list, LB_SETITEMDATA, item, team);
        if (select < 0 && team == carSet.currentTeam) select = i;
    }
    SendMessageA(list, LB_SETCURSEL, select, 0);
    SendMessageA(list, LB_SETTOPINDEX, top, 0);
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void ShowTeamName(HWND page) {
    std::string name;
    if (HWND list = TeamListWindow()) name = WindowText(GetDlgItem(list, IDC_TEAM_FIRST + Team()));
    if (name.empty()) name = TheCarSet().teams[Team()].teamName;
    SetDlgItemTextA(page, IDC_PITBOX_TEAM_NAME, name.c_str());
}

void InvalidateBand(HWND page) { InvalidatePreview(page, RectOf(page, IDC_PITBOX_BAND_PREVIEW)); }

// The band preview's labels and the page's own buttons follow the sheet's.
void AfterChange(ItemView& view) {
    HWND page = view.page;
    PitBoxEnabling e = PitBoxEnablingFor(TheCarSet(), view.ShownForm(), CurrentGame().exeVersion, view.HasImage());
    const bool software = view.ShownForm() == kSoftware;
    ShowControl(page, IDC_PITBOX_BAND_NO_SOFTWARE, e.page.noImageLabel && software);
    ShowControl(page, IDC_PITBOX_BAND_NO_HARDWARE, e.page.noImageLabel && !software);
    ShowControl(page, IDC_PITBOX_BAND_UNABLE, e.page.unableLabel);
    EnableControl(page, IDC_PITBOX_BAND_LOAD, e.bandLoad);
    EnableControl(page, IDC_PITBOX_BAND_SAVE_AS, e.bandSaveAs);
    EnableControl(page, IDC_PITBOX_ORDER_IMPORT, e.orderImportExport);
    EnableControl(page, IDC_PITBOX_ORDER_EXPORT, e.orderImportExport);
    InvalidateBand(page);
}

void PaintBandOutline(const ItemView& view, HDC dc, const PixelRect& preview) {
    if (!view.blinkOn) return;
    BandOutline o = PitBoxBandOutline(preview, TeamBand(TheCarSet(), Team()));
    RECT outer{o.outer.left, o.outer.top, o.outer.right, o.outer.bottom};
    RECT inner{o.inner.left, o.inner.top, o.inner.right, o.inner.bottom};
    DrawFocusRect(dc, &outer);
    DrawFocusRect(dc, &inner);
}

// The current team's band, stretched over its own preview.
void PaintBand(HWND page, HDC dc) {
    PreviewPicture band;
    if (g_pit.view.ShownSource() != ImageSource::None) band.bitmap = g_pit.view.screen;
    band.source = {0, TeamBand(TheCarSet(), Team()) * kPitBoxBandRows, kPitBoxWidth, kPitBoxBandRows};
    PaintPreview(dc, RectOf(page, IDC_PITBOX_BAND_PREVIEW), band);
}

bool ZoomSheet(const ItemView&, POINT, const PixelRect& preview, ImageRect& source, PixelPoint& size) {
    source = {0, 0, kPitBoxWidth, kPitBoxHeight};
    size = PitBoxSheetZoomSize(preview.width());
    return true;
}

bool BlinkWanted(const ItemView& view) { return view.HasImage(); }

// --- the drag in the list -------------------------------------------------------------

void DrawMarks(HWND page, const PixelRect& list, int lineY, bool erase) {
    InsertionMarks m = InsertionTriangles(list, lineY);
    HDC dc = GetDC(page);
    if (erase) {
        for (const PixelRect& b : m.bounds) {
            RECT r{b.left, b.top, b.right, b.bottom};
            FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        }
    } else {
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

bool IsDragInput(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           message == WM_TIMER;
}

// The new order after a drag: stored with the bands of every sheet, or the
// list refilled from the old order when that fails.
void ApplyDrag(HWND page, int pressed, int target) {
    int order[kTeamCount];
    for (int i = 0; i < kTeamCount; ++i) order[i] = g_pit.teams[i];
    int at = DragReorder(order, kTeamCount, pressed, target);
    std::int16_t positions[kTeamCount];
    bool moved = false;
    CarSet& carSet = TheCarSet();
    for (int i = 0; i < kTeamCount; ++i) {
        positions[order[i]] = static_cast<std::int16_t>(i);
        if (carSet.teams[order[i]].pitBoxPosition != i) moved = true;
    }
    if (!moved) return;
    if (ApplyPitBoxOrder(carSet, g_pit.view.ShownForm(), ShownSheet(), positions)) {
        FillList(page, at);
        ItemViewImageChanged(g_pit.view);
    } else {
        FillList(page, pressed);
    }
}

void Drag(HWND list, LPARAM pressAt) {
    HWND page = GetParent(list);
    CallWindowProcA(g_pit.listProc, list, WM_LBUTTONDOWN, MK_LBUTTON, pressAt);
    CallWindowProcA(g_pit.listProc, list, WM_LBUTTONUP, 0, pressAt);
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    if (count <= 0) return;
    const int pressed = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
    const int itemHeight = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    RECT client;
    GetClientRect(list, &client);
    const int visible = itemHeight > 0 ? client.bottom / itemHeight : 0;
    RECT window;
    GetWindowRect(list, &window);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&window), 2);
    const PixelRect listRect{window.left, window.top, window.right, window.bottom};
    POINT clientOrigin{0, 0};
    MapWindowPoints(list, page, &clientOrigin, 1);
    const int pressY = static_cast<short>(HIWORD(pressAt));

    SetTimer(list, kScrollTimer, kScrollInterval, nullptr);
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
    while (!released && GetCapture() == list && GetMessageA(&msg, nullptr, 0, 0)) {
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
                if (!dragging) dragging = DragHasStarted(pressY, cursor.y, itemHeight);
                if (dragging && cursor.y >= 0 && cursor.y < client.bottom)
                    showLine(InsertionLine(cursor.y, itemHeight, visible, count - top));
                break;
            case WM_TIMER: {
                if (!dragging) break;
                int step = DragScrollStep(cursor.y, client.bottom, top, visible, count);
                if (step != 0) {
                    SendMessageA(list, LB_SETTOPINDEX, top + step, 0);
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
    const int top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
    const int shown = line;
    showLine(-1);
    KillTimer(list, kScrollTimer);
    if (GetCapture() == list) ReleaseCapture();
    if (dragging && shown >= 0) {
        int target = top + shown;
        if (target != pressed) ApplyDrag(page, pressed, target);
    }
}

LRESULT DragListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) {
        Drag(list, lParam);
        return 0;
    }
    return CallWindowProcA(g_pit.listProc, list, message, wParam, lParam);
}

// A hidden text of the template, whatever its length (the explanation is
// longer than a path).
std::string HiddenText(HWND page, int id) {
    HWND control = GetDlgItem(page, id);
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(control, &text[0], static_cast<int>(text.size()))));
    return text;
}

// --- the page's own commands -----------------------------------------------------------

bool PitBoxCommand(ItemView& view, int id, int code) {
    if (code != BN_CLICKED) return false;
    HWND page = view.page;
    CarSet& carSet = TheCarSet();
    const int form = view.ShownForm();
    switch (id) {
        case IDC_PITBOX_BAND_LOAD: {
            std::string path;
            if (!OpenFileChooser(page, form == kSoftware ? str::LoadSoftwarePitBoxTitle : str::LoadHardwarePitBoxTitle,
                                 str::BitmapFilesFilter, path))
                return true;
            const MessageId message = LoadBandFile(carSet, form, view.Slot(form), Team(), path);
            if (!message.ok())
                ErrorBox(page, message);
            else
                ItemViewImageChanged(view);
            return true;
        }
        case IDC_PITBOX_BAND_SAVE_AS: {
            if (view.ShownSource() == ImageSource::None) return true;
            std::string path;
            if (!SaveFileChooser(page, form == kSoftware ? str::SaveSoftwarePitBoxTitle : str::SaveHardwarePitBoxTitle,
                                 str::BitmapFilesFilter, str::ExtBmp, path) ||
                ReplaceQuestion(page, path) != IDYES)
                return true;
            ReportResult(page, SaveBandFile(view.Slot(form), form, TeamBand(carSet, Team()), path));
            return true;
        }
        case IDC_PITBOX_SORT: {
            std::string text = HiddenText(page, IDC_PITBOX_ORDER_TEXT);
            std::string title = HiddenText(page, IDC_PITBOX_ORDER_TITLE);
            MessageBoxA(page, text.c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION);
            return true;
        }
        case IDC_PITBOX_ORDER_IMPORT: {
            bool changed = false;
            const MessageId message = ImportPitBoxOrder(carSet, CurrentGame(), form, ShownSheet(), changed);
            if (!message.ok()) {
                ErrorBox(page, message);
            } else if (changed) {
                FillList(page, -1);
                ItemViewImageChanged(view);
            }
            return true;
        }
        case IDC_PITBOX_ORDER_EXPORT: {
            ReportResult(page, WritePitBoxOrder(carSet, CurrentGame()), str::FilePatchedSuccessfully);
            return true;
        }
        default:
            return false;
    }
}

const ItemViewInfo kPitBoxView = {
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
    PaintBandOutline,
    true,
    ZoomSheet,
    AfterChange,
    PitBoxCommand,
};

void DoubleClick(HWND page, POINT at) {
    PixelRect sheet = g_pit.view.Preview();
    if (!InRect(sheet, at.x, at.y)) return;
    std::uint8_t* shown = ShownSheet();
    int band = BandAtY(at.y, sheet.top, sheet.height());
    if (!g_pit.view.HasImage() || !shown ||
        !ExchangeBands(TheCarSet(), g_pit.view.ShownForm(), shown, Team(), band)) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    ItemViewImageChanged(g_pit.view);
    (void)page;
}

bool ZoomBand(HWND page, POINT at) {
    PixelRect band = RectOf(page, IDC_PITBOX_BAND_PREVIEW);
    if (!InRect(band, at.x, at.y)) return false;
    if (!g_pit.view.HasImage()) {
        MessageBeep(0xFFFFFFFF);
        return true;
    }
    PixelPoint size = PitBoxBandZoomSize(band.width());
    POINT centre = ScreenPoint(page, at);
    ZoomWindow(page, g_pit.view.screen, 0, TeamBand(TheCarSet(), Team()) * kPitBoxBandRows, kPitBoxWidth,
               kPitBoxBandRows, centre.x, centre.y, size.x, size.y);
    return true;
}

}  // namespace

INT_PTR PitBoxesPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            MovePageToOrigin(page, static_cast<int>(lParam));
            g_pit = PitBoxesState{};
            HWND list = GetDlgItem(page, IDC_PITBOX_LIST);
            FillList(page, -1);
            g_pit.listProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
                list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GuardedWindow<DragListProc>)));
            ShowTeamName(page);
            ItemViewOpen(g_pit.view, kPitBoxView, page, TheCarSet().workspace.get());
            AfterChange(g_pit.view);
            return FALSE;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(page, &ps);
            ItemViewPaint(g_pit.view, dc);
            PaintBand(page, dc);
            EndPaint(page, &ps);
            return TRUE;
        }
        case WM_TIMER:
            if (ItemViewMessage(g_pit.view, message, wParam, lParam)) {
                if (g_pit.view.HasImage()) InvalidateBand(page);
                return TRUE;
            }
            return FALSE;
        case WM_LBUTTONDBLCLK:
            DoubleClick(page, MousePoint(lParam));
            return TRUE;
        case WM_RBUTTONDOWN:
            if (ZoomBand(page, MousePoint(lParam))) return TRUE;
            break;
        case kCurrentTeamChanged:
            // One sheet for every team: only the name, the list and the outline change.
            ShowTeamName(page);
            FillList(page, -1);
            ItemViewInvalidate(g_pit.view);
            InvalidateBand(page);
            return TRUE;
        case kCarSetReloaded:
            ShowTeamName(page);
            FillList(page, -1);
            break;
        case WM_DESTROY: {
            HWND list = GetDlgItem(page, IDC_PITBOX_LIST);
            if (g_pit.listProc) SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pit.listProc));
            ItemViewMessage(g_pit.view, message, wParam, lParam);
            g_pit = PitBoxesState{};
            return TRUE;
        }
        default:
            break;
    }
    return ItemViewMessage(g_pit.view, message, wParam, lParam) ? TRUE : FALSE;
}

}  // namespace vk
