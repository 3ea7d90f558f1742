// The about box, the disclaimer and the status panel, which share the
// banner bitmap and the dark red colour scheme.
#include <windows.h>

#include "game/game_folder.h"
#include "imaging/ui/screen.h"
#include "resource_ids.h"
#include "shell/shell.h"

namespace vk {

namespace {

// Runs two modal dialogs, the about box and the disclaimer, and a modeless child panel that hides
// the team list and the open page until it is clicked or its timer fires. Each procedure makes its
// GDI objects in WM_INITDIALOG and deletes them in WM_DESTROY. The about box and the panel keep
// theirs in a global Look, which their painting and colour messages read in between. The painters
// fill the whole client area first, then place fills and banner parts by the rectangles of
// template controls, so the dialog template decides the layout.
const COLORREF kDarkRed = RGB(176, 0, 0);

// Parts of the banner bitmap (x, y, width, height).
struct BannerPart {
    int x, y, w, h;
};
// Both top parts start at the bitmap's corner and differ in height, 87 against 112 rows. The
// bottom picture begins at row 112 and ends at 112 + 100 = 212, where the strip begins, so the
// bitmap must measure at least 680 by 232 pixels.
const BannerPart kAboutTop{0, 0, 504, 87};
const BannerPart kStatusTop{0, 0, 504, 112};
const BannerPart kBottomPicture{0, 112, 680, 100};
const BannerPart kStrip{0, 212, 655, 20};
const BannerPart kSmallLogo{505, 0, 175, 39};

HWND g_statusPanel = nullptr;

// The resources a presentation dialog holds while it is open.
struct Look {
    HBITMAP banner = nullptr;
    HFONT bold = nullptr;
    HBRUSH brush = nullptr;
};
Look g_statusLook;
Look g_aboutLook;

// Accepts a partly filled Look, since each object can fail to be made on its own. Resetting the
// handles to null keeps a second call from deleting them again.
void FreeLook(Look& look) {
    if (look.banner) DeleteObject(look.banner);
    if (look.bold) DeleteObject(look.bold);
    if (look.brush) DeleteObject(look.brush);
    look = Look{};
}

// Returns null when the dialog uses the system font, for which WM_GETFONT gives null, or when the
// font cannot be described. The caller owns the new font and must delete it.
HFONT BoldCopy(HWND dialog) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    LOGFONTA lf{};
    if (!font || !GetObjectA(font, sizeof lf, &lf)) return nullptr;
    lf.lfWeight = FW_BOLD;
    return CreateFontIndirectA(&lf);
}

// Without a font the control keeps the one it has, so a failed BoldCopy costs only the bold face.
void SetBold(HWND dialog, int id, HFONT font) {
    if (font) SendMessageA(GetDlgItem(dialog, id), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

// A frame in the dialog's client coordinates, shrunk as ControlRect does.
RECT Frame(HWND dialog, int id) {
    RECT r = ControlRect(dialog, id);
    RECT window;
    GetWindowRect(dialog, &window);
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    // Moves the origin from the window's corner to the client area's corner. With the window at
    // (100, 100) and its client area at (103, 125), the shift is (-3, -25).
    OffsetRect(&r, window.left - origin.x, window.top - origin.y);
    return r;
}

void FillFrame(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// Uses the frame's left, top and right edges only; the height follows from its width through
// BannerHeight, and `extra` adds pixels to that.
void DrawAtTop(HDC dc, const RECT& r, HBITMAP banner, const BannerPart& part, int extra) {
    int height = BannerHeight(r.right - r.left, part.w, part.h) + extra;
    DrawImageStretched(dc, r.left, r.top, r.right, r.top + height, banner, part.x, part.y, part.w, part.h);
}

// The counterpart of DrawAtTop: the picture stands on the frame's bottom edge and grows upwards,
// so the frame's top is not used.
void DrawAtBottom(HDC dc, const RECT& r, HBITMAP banner, const BannerPart& part) {
    int height = BannerHeight(r.right - r.left, part.w, part.h);
    DrawImageStretched(dc, r.left, r.bottom - height, r.right, r.bottom, banner, part.x, part.y, part.w, part.h);
}

// --- status panel ---------------------------------------------------------------

void ShowCoveredWindows(bool show) {
    int mode = show ? SW_SHOW : SW_HIDE;
    if (HWND list = TeamListWindow()) {
        // Hiding is unconditional, but the list comes back only beside a normal page, because a
        // wide page occupies the list's place.
        if (!show || !TabPageAt(OpenPageIndex()).wide) ShowWindow(list, mode);
    }
    if (HWND page = PageWindow()) ShowWindow(page, mode);
}

// A null text leaves what the control already shows.
void SetRow(HWND panel, int versionId, int statusId, const StatusRow& row) {
    if (row.version) SetDlgItemTextA(panel, versionId, row.version);
    if (row.status) SetDlgItemTextA(panel, statusId, row.status);
}

void PaintStatusPanel(HWND panel) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(panel, &ps);
    RECT all;
    GetClientRect(panel, &all);
    // The background must come first, as everything after it is painted over it. If the banner
    // failed to load, the plain fills still appear.
    FillFrame(dc, all, kDarkRed);
    HBITMAP banner = g_statusLook.banner;
    if (banner) {
        DrawAtTop(dc, Frame(panel, IDC_STATUS_TOP_FRAME), banner, kStatusTop, 0);
        DrawAtBottom(dc, Frame(panel, IDC_STATUS_BOTTOM_FRAME), banner, kBottomPicture);
    }
    FillFrame(dc, Frame(panel, IDC_STATUS_WHITE_FRAME), RGB(255, 255, 255));
    FillFrame(dc, Frame(panel, IDC_STATUS_BLACK_FRAME), RGB(0, 0, 0));
    if (banner) {
        DrawAtTop(dc, Frame(panel, IDC_STATUS_STRIP_FRAME), banner, kStrip, 0);
        RECT logo = Frame(panel, IDC_STATUS_LOGO_FRAME);
        DrawImageStretched(dc, logo.left, logo.top, logo.right, logo.bottom, banner, kSmallLogo.x, kSmallLogo.y,
                           kSmallLogo.w, kSmallLogo.h);
    }
    EndPaint(panel, &ps);
}

constexpr UINT_PTR kStatusTimer = 1;

INT_PTR StatusPanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        g_statusPanel = panel;
        PixelPoint list = TeamListOrigin();
        // The panel starts at the team list's left edge and the page's top edge. SWP_NOSIZE makes
        // the two zero sizes ignored.
        SetWindowPos(panel, HWND_TOP, list.x, PageOrigin().y, 0, 0, SWP_NOSIZE);
        ShowCoveredWindows(false);
        g_statusLook.banner = LoadBitmapA(ProgramInstance(), MAKEINTRESOURCEA(IDB_BANNER));
        g_statusLook.brush = CreateSolidBrush(RGB(0, 0, 0));
        g_statusLook.bold = BoldCopy(panel);
        for (int id : {IDC_STATUS_EXE_LABEL, IDC_STATUS_EXE_VERSION, IDC_STATUS_EXE_STATE, IDC_STATUS_SAVE_LABEL,
                       IDC_STATUS_SAVE_VERSION, IDC_STATUS_SAVE_STATE, IDC_STATUS_VERSION})
            SetBold(panel, id, g_statusLook.bold);
        SetDlgItemTextA(panel, IDC_STATUS_VERSION, VersionLabelText().c_str());
        SetRow(panel, IDC_STATUS_EXE_VERSION, IDC_STATUS_EXE_STATE, ExeStatusRow(CurrentGame().exeVersion));
        SetRow(panel, IDC_STATUS_SAVE_VERSION, IDC_STATUS_SAVE_STATE, SaveStatusRow(CurrentGame().saveVersion));
        // With no callback given, the timer arrives as WM_TIMER after 8000 ms, that is 8 seconds,
        // and closes the panel.
        SetTimer(panel, kStatusTimer, 8000, nullptr);
        // The focus goes to the main window's tabs; returning FALSE keeps the dialog manager from
        // setting its own default focus.
        SetFocus(GetDlgItem(MainWindow(), IDC_MAIN_TABS));
        return FALSE;
    }
    case WM_ERASEBKGND:
        // Claims the erasing as done, since WM_PAINT covers the whole client area and a separate
        // erase would only flicker.
        return TRUE;
    case WM_PAINT:
        PaintStatusPanel(panel);
        return TRUE;
    case WM_CTLCOLORSTATIC:
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
        // The brush fills the control around its text and so matches the text background set
        // above. It stays owned by the Look; a null brush equals FALSE, which means default
        // colours.
        return reinterpret_cast<INT_PTR>(g_statusLook.brush);
    case WM_TIMER:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        DestroyWindow(panel);
        return TRUE;
    // Every way of closing ends here, so the clean-up and the return of the hidden windows belong
    // in this case and not beside the DestroyWindow calls.
    case WM_DESTROY:
        KillTimer(panel, kStatusTimer);
        FreeLook(g_statusLook);
        g_statusPanel = nullptr;
        ShowCoveredWindows(true);
        return TRUE;
    default:
        (void)lParam;
        return FALSE;
    }
}

// --- about box ---------------------------------------------------------------------

void PaintAbout(HWND dialog) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    RECT all;
    GetClientRect(dialog, &all);
    FillFrame(dc, all, kDarkRed);
    FillFrame(dc, Frame(dialog, IDC_ABOUT_WHITE_FRAME), RGB(255, 255, 255));
    if (HBITMAP banner = g_aboutLook.banner) {
        DrawAtTop(dc, Frame(dialog, IDC_ABOUT_TOP_FRAME), banner, kAboutTop, 0);
        DrawAtBottom(dc, Frame(dialog, IDC_ABOUT_BOTTOM_FRAME), banner, kBottomPicture);
        // The strip is drawn one pixel taller here than its computed height.
        DrawAtTop(dc, Frame(dialog, IDC_ABOUT_STRIP_FRAME), banner, kStrip, 1);
    }
    EndPaint(dialog, &ps);
}

INT_PTR AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon()));
        CentreWindow(MainWindow(), dialog, false);
        SetFocus(GetDlgItem(dialog, IDCANCEL));
        SetDlgItemTextA(dialog, IDC_ABOUT_TEXT, AboutText().c_str());
        g_aboutLook.bold = BoldCopy(dialog);
        SetBold(dialog, IDC_ABOUT_TEXT, g_aboutLook.bold);
        g_aboutLook.brush = CreateSolidBrush(RGB(255, 255, 255));
        g_aboutLook.banner = LoadBitmapA(ProgramInstance(), MAKEINTRESOURCEA(IDB_BANNER));
        return FALSE;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        PaintAbout(dialog);
        return TRUE;
    case WM_CTLCOLORSTATIC:
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
        return reinterpret_cast<INT_PTR>(g_aboutLook.brush);
    case WM_COMMAND:
        // Enter and Escape arrive as IDOK and IDCANCEL, so either key closes the box. EndDialog
        // only marks the dialog for closing; WM_DESTROY follows later.
        if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) EndDialog(dialog, 1);
        return TRUE;
    case WM_DESTROY:
        FreeLook(g_aboutLook);
        return TRUE;
    default:
        return FALSE;
    }
}

// --- disclaimer --------------------------------------------------------------------

INT_PTR DisclaimerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    // Static because it must last from WM_INITDIALOG to WM_DESTROY, which are separate calls.
    static HFONT bold = nullptr;
    switch (message) {
    case WM_INITDIALOG:
        CentreWindow(MainWindow(), dialog, false);
        SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon()));
        SetDlgItemTextA(dialog, IDC_DISCLAIMER_HEADING, DisclaimerHeading().c_str());
        bold = BoldCopy(dialog);
        SetBold(dialog, IDC_DISCLAIMER_HEADING, bold);
        SetFocus(GetDlgItem(dialog, IDOK));
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) EndDialog(dialog, 1);
        if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 0);
        return TRUE;
    case WM_DESTROY:
        if (bold) DeleteObject(bold);
        bold = nullptr;
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

// Returns after the box is closed. DialogBoxParamA gives -1 when the dialog cannot be made, so
// false means it was not shown.
bool ShowAbout(HWND owner) {
    return DialogBoxParamA(ProgramInstance(), MAKEINTRESOURCEA(IDD_ABOUT), owner, Guarded<AboutProc>, 0) != -1;
}

bool ShowDisclaimer(HWND owner) {
    return DialogBoxParamA(ProgramInstance(), MAKEINTRESOURCEA(IDD_DISCLAIMER), owner, Guarded<DisclaimerProc>, 0) !=
           -1;
}

HWND CreateStatusPanel(HWND mainWindow) {
    return CreateChildDialog(IDD_STATUS_PANEL, mainWindow, Guarded<StatusPanelProc>, 0);
}

void CloseStatusPanel() {
    // DestroyWindow runs the WM_DESTROY case before it returns, so by then g_statusPanel is null
    // and a repeated call does nothing.
    if (g_statusPanel) DestroyWindow(g_statusPanel);
}

HWND StatusPanelWindow() { return g_statusPanel; }

}  // namespace vk
