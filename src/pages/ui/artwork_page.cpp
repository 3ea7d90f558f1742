// The Artwork tab: the current team's menu artwork shown as the game's menus
// use it. The team logo turns on a 55 ms timer, each driver view moves
// through its frames on a 55 ms timer of its own after a click on its box,
// and the badge and four car menu pictures are regions of the display
// composite. The two composites and the menu art buffers live in the
// ArtworkPageStore that the main window allocates before the page is made;
// the page frees it when it goes. Decisions are in pages/artwork.h.
#include <windows.h>

#include <cstring>

#include "game/game_folder.h"
#include "imaging/menu_art.h"
#include "imaging/ui/screen.h"
#include "pages/artwork.h"
#include "pages/preview_geometry.h"
#include "pages/ui/artwork_page.h"
#include "pages/ui/page_controls.h"
#include "resource_ids.h"
#include "shell/shell.h"
#include "velkora_strings.h"

namespace vk {
namespace {

constexpr UINT_PTR kLogoTimer = 1;
constexpr UINT_PTR kDriverTimer[2] = {2, 3};
constexpr UINT kAnimationMs = 55;
const int kDriverBox[2] = {IDC_ARTWORK_FIRST_DRIVER, IDC_ARTWORK_SECOND_DRIVER};
const int kDriverViewId[2] = {IDC_ARTWORK_FIRST_DRIVER_VIEW, IDC_ARTWORK_SECOND_DRIVER_VIEW};
const int kScreenLabels[4] = {IDC_ARTWORK_GRID_LABEL, IDC_ARTWORK_START_GRID_LABEL, IDC_ARTWORK_CAR_SETUP_LABEL,
                              IDC_ARTWORK_ADVANCED_SETUP_LABEL};

struct ArtworkPage {
    int team = 0;
    int logoFrame = 0;
    int driverCounter[2] = {kDriverRest, kDriverRest};
    bool driverMoving[2] = {};
    HBITMAP screen = nullptr;
};
ArtworkPage g_artwork;

std::uint8_t* Clean() { return PageStore() ? PageStore() + kArtworkStoreClean : nullptr; }
std::uint8_t* Display() { return PageStore() ? PageStore() + kArtworkStoreDisplay : nullptr; }
std::uint8_t* ByteBuffer() { return PageStore() ? PageStore() + kArtworkStoreBytes : nullptr; }
std::uint16_t* PixelBuffer() {
    return PageStore() ? reinterpret_cast<std::uint16_t*>(PageStore() + kArtworkStorePixels) : nullptr;
}

ImageSource Source() { return TheCarSet().teams[g_artwork.team].artworkSource; }
bool Shown() { return Source() != ImageSource::None && g_artwork.screen != nullptr; }


void FaceColour(int& red, int& green, int& blue) {
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    red = GetRValue(face);
    green = GetGValue(face);
    blue = GetBValue(face);
}

// The display composite from the clean one with today's colours, and its bitmap.
void RebuildDisplay() {
    if (!Clean()) return;
    int r, g, b;
    FaceColour(r, g, b);
    std::memcpy(Display(), Clean(), kCompositeSize);
    ApplyDisplayChanges(Display(), r, g, b);
    if (Source() == ImageSource::None || !MakeScreenBitmap(Display(), &g_artwork.screen)) DropBitmap(g_artwork.screen);
}

void SetDriverTexts(HWND page, bool enabled) {
    char format[64] = "";
    GetDlgItemTextA(page, IDC_ARTWORK_DRIVER_FORMAT, format, sizeof format);
    for (int v = 0; v < 2; ++v)
        SetDlgItemTextA(page, kDriverBox[v],
                        enabled ? ArtworkDriverLabel(format, TheCarSet(), g_artwork.team, v).c_str() : "");
}

void UpdateControls(HWND page) {
    ArtworkControls c = ArtworkControlsFor(Source(), CurrentGame().exeVersion, g_artwork.screen != nullptr);
    for (int id = IDC_ARTWORK_NONE_FIRST; id <= IDC_ARTWORK_NONE_LAST; ++id) ShowControl(page, id, c.noArtworkTexts);
    for (int id = IDC_ARTWORK_UNABLE_FIRST; id <= IDC_ARTWORK_UNABLE_LAST; ++id) ShowControl(page, id, c.unableTexts);
    for (int id : kScreenLabels) ShowControl(page, id, c.screenLabels);
    EnableControl(page, IDC_ARTWORK_IMPORT, c.importButton);
    EnableControl(page, IDC_ARTWORK_EXPORT, c.exportButton);
    EnableControl(page, IDC_ARTWORK_LOAD, c.loadButton);
    EnableControl(page, IDC_ARTWORK_SAVE_AS, c.saveAsButton);
    EnableControl(page, IDC_ARTWORK_REMOVE, c.removeButton);
    for (int id : kDriverBox) EnableControl(page, id, c.driverButtons);
    SetDriverTexts(page, c.driverButtons);
}

void InvalidateViews(HWND page) {
    for (int id = IDC_ARTWORK_LOGO_VIEW; id <= IDC_ARTWORK_START_GRID_VIEW; ++id)
        InvalidatePreview(page, PreviewOf(page, id));
}

// Opening, a team change and a reload: the team's artwork by its state.
void LoadPage(HWND page) {
    CarSet& carSet = TheCarSet();
    g_artwork.team = carSet.currentTeam;
    if (Source() != ImageSource::None && Clean()) {
        PageMessages messages;
        bool ok = LoadArtwork(carSet, Display(), g_artwork.team, true, &messages);
        ShowLoadMessages(page, messages);
        // A failed load leaves the last good artwork: the display comes back from the clean one.
        if (ok && Source() != ImageSource::None) std::memcpy(Clean(), Display(), kCompositeSize);
        RebuildDisplay();
    }
    if (Source() == ImageSource::None) DropBitmap(g_artwork.screen);
    UpdateControls(page);
    InvalidateViews(page);
}

// After a button changed the clean composite.
void AfterChange(HWND page, MessageId result) {
    if (result.ok()) {
        RebuildDisplay();
        UpdateControls(page);
        InvalidateViews(page);
    } else {
        RebuildDisplay();  // the display composite comes back from the clean one
        ErrorBox(page, result);
    }
}

void StartDriverMove(HWND page, int v) {
    if (!vk::StartDriverMove(g_artwork.driverCounter[v])) return;
    g_artwork.driverMoving[v] = true;
    SetTimer(page, kDriverTimer[v], kAnimationMs, nullptr);
    InvalidatePreview(page, PreviewOf(page, kDriverViewId[v]));
}

void OnCommand(HWND page, int id, int code) {
    CarSet& carSet = TheCarSet();
    const int team = g_artwork.team;
    std::string path;
    switch (id) {
    case IDC_ARTWORK_FIRST_DRIVER:
    case IDC_ARTWORK_SECOND_DRIVER:
        if (code == BN_CLICKED) StartDriverMove(page, id == IDC_ARTWORK_FIRST_DRIVER ? 0 : 1);
        return;
    case IDC_ARTWORK_IMPORT:
        if (Clean()) AfterChange(page, ImportArtwork(carSet, team, Clean(), Display(), ByteBuffer(), PixelBuffer()));
        return;
    case IDC_ARTWORK_EXPORT:
        if (Clean()) ReportResult(page, ExportArtwork(Clean(), ByteBuffer(), PixelBuffer(), team), str::FilePatchedSuccessfully);
        return;
    case IDC_ARTWORK_LOAD:
        if (Clean() && ChooseFileToOpen(page, str::OpenMenuArtTitle, str::BitmapFilesFilter, path))
            AfterChange(page, LoadArtworkFile(carSet, team, path, Clean(), Display()));
        return;
    case IDC_ARTWORK_SAVE_AS:
        if (Clean() && Source() != ImageSource::None && ChooseFileToSave(page, str::SaveMenuArtTitle, path))
            ReportResult(page, SaveArtworkFile(Clean(), path));
        return;
    case IDC_ARTWORK_REMOVE:
        if (Source() != ImageSource::None && YesNoQuestion(page, str::RemoveBitmapQuestion) == IDYES) {
            RemoveArtwork(carSet, team, Clean(), Display());
            LoadPage(page);
        }
        return;
    default:
        return;
    }
}

// --- drawing ----------------------------------------------------------------------

struct Canvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    Canvas(HDC reference, int width, int height) {
        dc = CreateCompatibleDC(reference);
        bitmap = dc ? CreateCompatibleBitmap(reference, width, height) : nullptr;
        if (bitmap) old = SelectObject(dc, bitmap);
    }
    ~Canvas() {
        if (old) SelectObject(dc, old);
        if (bitmap) DeleteObject(bitmap);
        if (dc) DeleteDC(dc);
    }
    bool ok() const { return bitmap != nullptr; }
};

void FillColour(HDC dc, RECT r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// Copies a composite region 1:1 to (x, y) of a device context scaled by
// scale / square (1 on an off-screen square).
void CopyRegion(HDC dc, ArtRect source, int x, int y, int offsetX, int offsetY, int scaleX, int scaleY, int square) {
    DrawImageStretched(dc, offsetX + x * scaleX / square, offsetY + y * scaleY / square,
                       offsetX + (x + source.width) * scaleX / square, offsetY + (y + source.height) * scaleY / square,
                       g_artwork.screen, source.x, source.y, source.width, source.height);
}

void DrawLogoSquare(HDC dc, int offsetX, int offsetY, int scaleX, int scaleY) {
    int x, y;
    LogoFramePlace(g_artwork.logoFrame, x, y);
    CopyRegion(dc, LogoFrameSource(g_artwork.logoFrame), x, y, offsetX, offsetY, scaleX, scaleY, kLogoSquare);
}

void DrawDriverSquare(HDC dc, int v, int offsetX, int offsetY, int scaleX, int scaleY) {
    const DriverViewLayout layout = DriverView(v, DriverFrame(g_artwork.driverCounter[v]));
    auto at = [&](int px, int py) {
        return POINT{offsetX + px * scaleX / kDriverSquare, offsetY + py * scaleY / kDriverSquare};
    };
    CopyRegion(dc, layout.picture.source, 0, 0, offsetX, offsetY, scaleX, scaleY, kDriverSquare);
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    POINT a = at(0, kDriverPicture), b = at(kDriverPicture, kDriverPicture), c = at(kDriverPicture, -1);
    MoveToEx(dc, a.x, a.y, nullptr);
    LineTo(dc, b.x, b.y);
    LineTo(dc, c.x, c.y);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    for (const ArtCopy* copy : {&layout.small, &layout.tile})
        CopyRegion(dc, copy->source, copy->destinationX, copy->destinationY, offsetX, offsetY, scaleX, scaleY,
                   kDriverSquare);
}

COLORREF DriverBackground() {
    int r, g, b, br, bg, bb;
    FaceColour(r, g, b);
    DriverViewBackground(r, g, b, br, bg, bb);
    return RGB(br, bg, bb);
}

// The logo or a driver view: drawn on its square off screen, then stretched
// into the view in one copy; without an off-screen bitmap straight into the view.
void PaintSquare(HDC dc, PixelRect view, int square, COLORREF background, int driver) {
    RECT viewRect{view.left, view.top, view.right, view.bottom};
    Canvas canvas(dc, square, square);
    if (!canvas.ok()) {
        FillColour(dc, viewRect, background);
        if (driver < 0)
            DrawLogoSquare(dc, view.left, view.top, view.width(), view.height());
        else
            DrawDriverSquare(dc, driver, view.left, view.top, view.width(), view.height());
        return;
    }
    FillColour(canvas.dc, RECT{0, 0, square, square}, background);
    if (driver < 0)
        DrawLogoSquare(canvas.dc, 0, 0, square, square);
    else
        DrawDriverSquare(canvas.dc, driver, 0, 0, square, square);
    int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, view.left, view.top, view.width(), view.height(), canvas.dc, 0, 0, square, square, SRCCOPY);
    SetStretchBltMode(dc, oldMode);
}

void Paint(HWND page) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(page, &ps);
    const bool shown = Shown();
    for (int id = IDC_ARTWORK_LOGO_VIEW; id <= IDC_ARTWORK_START_GRID_VIEW; ++id) {
        const PixelRect view = PreviewOf(page, id);
        RECT r{view.left, view.top, view.right, view.bottom}, clip{};
        if (!IntersectRect(&clip, &r, &ps.rcPaint)) continue;
        if (!shown) {
            FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        } else if (id == IDC_ARTWORK_LOGO_VIEW) {
            PaintSquare(dc, view, kLogoSquare, GetSysColor(COLOR_BTNFACE), -1);
        } else if (id == IDC_ARTWORK_FIRST_DRIVER_VIEW || id == IDC_ARTWORK_SECOND_DRIVER_VIEW) {
            PaintSquare(dc, view, kDriverSquare, DriverBackground(), id - IDC_ARTWORK_FIRST_DRIVER_VIEW);
        } else {
            ImageRect s = ArtworkViewRegion(static_cast<ArtworkView>(id - IDC_ARTWORK_LOGO_VIEW));
            DrawImageStretched(dc, view.left, view.top, view.right, view.bottom, g_artwork.screen, s.x, s.y, s.w,
                               s.h);
        }
    }
    EndPaint(page, &ps);
}

// The view under a point, or -1.
int ViewAt(HWND page, POINT at) {
    for (int id = IDC_ARTWORK_LOGO_VIEW; id <= IDC_ARTWORK_START_GRID_VIEW; ++id)
        if (InRect(PreviewOf(page, id), at.x, at.y)) return id;
    return -1;
}

void Zoom(HWND page, POINT at) {
    const int id = ViewAt(page, at);
    if (id < 0) return;
    if (!Shown()) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    const PixelRect view = PreviewOf(page, id);
    ZoomView zoom = ArtworkZoomAt(static_cast<ArtworkView>(id - IDC_ARTWORK_LOGO_VIEW), at.x - view.left,
                                  at.y - view.top, view.width(), view.height());
    ShowZoom(page, g_artwork.screen, zoom, at);
}

// A left click into a driver view flips its box as a click on the box would.
void Click(HWND page, POINT at) {
    const int id = ViewAt(page, at);
    if (id != IDC_ARTWORK_FIRST_DRIVER_VIEW && id != IDC_ARTWORK_SECOND_DRIVER_VIEW) return;
    HWND box = GetDlgItem(page, kDriverBox[id - IDC_ARTWORK_FIRST_DRIVER_VIEW]);
    if (IsWindowEnabled(box)) SendMessageA(box, BM_CLICK, 0, 0);
}

void Tick(HWND page, UINT_PTR timer) {
    ArtworkPage& p = g_artwork;
    if (timer == kLogoTimer) {
        p.logoFrame = NextLogoFrame(p.logoFrame);
        if (Shown()) InvalidatePreview(page, PreviewOf(page, IDC_ARTWORK_LOGO_VIEW));
        return;
    }
    for (int v = 0; v < 2; ++v) {
        if (timer != kDriverTimer[v]) continue;
        if (!TickDriverMove(p.driverCounter[v])) {
            KillTimer(page, kDriverTimer[v]);
            p.driverMoving[v] = false;
        }
        InvalidatePreview(page, PreviewOf(page, kDriverViewId[v]));
    }
}

}  // namespace

INT_PTR ArtworkPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    ArtworkPage& p = g_artwork;
    switch (message) {
    case WM_INITDIALOG: {
        MovePageToOrigin(page, static_cast<int>(lParam));
        p = ArtworkPage{};
        LoadPage(page);
        SetTimer(page, kLogoTimer, kAnimationMs, nullptr);
        // Only opening the page sets the driver views from the selected marks.
        const TeamRecord& team = TheCarSet().teams[p.team];
        for (int v = 0; v < 2; ++v) {
            HWND box = GetDlgItem(page, kDriverBox[v]);
            if (team.driver[v].selected == 1 && IsWindowEnabled(box)) SendMessageA(box, BM_CLICK, 0, 0);
        }
        return FALSE;
    }
    case WM_PAINT:
        Paint(page);
        return TRUE;
    case WM_TIMER:
        Tick(page, wParam);
        return TRUE;
    case WM_LBUTTONDOWN:
        Click(page, MousePoint(lParam));
        return TRUE;
    case WM_RBUTTONDOWN:
        Zoom(page, MousePoint(lParam));
        return TRUE;
    case WM_COMMAND:
        OnCommand(page, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_SYSCOLORCHANGE:
        RebuildDisplay();
        InvalidateViews(page);
        return TRUE;
    case kCurrentTeamChanged:
    case kCarSetReloaded:
        LoadPage(page);
        return TRUE;
    case kGameFolderChanged:
        UpdateControls(page);
        return TRUE;
    case WM_DESTROY:
        KillTimer(page, kLogoTimer);
        for (UINT_PTR timer : kDriverTimer) KillTimer(page, timer);
        DropBitmap(g_artwork.screen);
        FreePageStore();
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace vk
