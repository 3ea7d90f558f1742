// The about box, the disclaimer and the status panel, which share the
// banner bitmap and the dark red colour scheme.
#include <windows.h>

#include "game/game_folder.h"
#include "resource_ids.h"
#include "shell/shell.h"
#include "win32/controls.h"
#include "win32/dialog.h"
#include "win32/screen.h"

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

// The resources a presentation dialog holds while it is open.
struct Look {
    HBITMAP banner = nullptr;
    HFONT bold = nullptr;
    HBRUSH brush = nullptr;
    Look() = default;
    Look(const Look&) = delete;
    Look& operator=(const Look&) = delete;
    ~Look() { Free(); }
    void Free() {
        if (banner) DeleteObject(banner);
        if (bold) DeleteObject(bold);
        if (brush) DeleteObject(brush);
        banner = nullptr;
        bold = nullptr;
        brush = nullptr;
    }
};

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

// A frame in the dialog's client coordinates, shrunk by 2 pixels on every side.
RECT Frame(HWND dialog, int id) { return ToRect(ShrunkControlRect(ControlRect(dialog, id))); }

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

// A presentation dialog: drawn whole by its own Paint, its statics in one
// colour on the brush of its look.
class BannerDialog : public Dialog {
public:
    BannerDialog(COLORREF text, COLORREF back) : text_(text), back_(back) {}

protected:
    virtual void Paint(HDC dc) = 0;
    virtual bool OnBannerMessage(UINT message) {
        (void)message;
        return false;
    }
    bool OnMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR& result) final {
        switch (message) {
        case WM_ERASEBKGND:
            return true;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(Window(), &ps);
            Paint(dc);
            EndPaint(Window(), &ps);
            return true;
        }
        case WM_CTLCOLORSTATIC:
            SetTextColor(reinterpret_cast<HDC>(wParam), text_);
            SetBkColor(reinterpret_cast<HDC>(wParam), back_);
            result = reinterpret_cast<INT_PTR>(look_.brush);
            return true;
        default:
            return OnBannerMessage(message);
        }
    }

    Look look_;

private:
    COLORREF text_, back_;
};

// --- status panel ---------------------------------------------------------------

void SetRow(HWND panel, int versionId, int statusId, const StatusRow& row) {
    if (row.version) SetDlgItemTextA(panel, versionId, row.version);
    if (row.status) SetDlgItemTextA(panel, statusId, row.status);
}

constexpr UINT_PTR kStatusTimer = 1;

// Covers the team list and the page at start until it is clicked or its time is up.
class StatusPanel : public BannerDialog {
public:
    StatusPanel() : BannerDialog(RGB(255, 255, 255), RGB(0, 0, 0)) {}

protected:
    bool OnInit() override {
        SetWindowPos(Window(), HWND_TOP, TeamListOrigin().x, PageOrigin().y, 0, 0, SWP_NOSIZE);
        ShowPageAndTeamList(false);
        look_.banner = LoadBitmapA(ProgramInstance(), MAKEINTRESOURCEA(IDB_BANNER));
        look_.brush = CreateSolidBrush(RGB(0, 0, 0));
        look_.bold = BoldCopy(Window());
        for (int id : {IDC_STATUS_EXE_LABEL, IDC_STATUS_EXE_VERSION, IDC_STATUS_EXE_STATE, IDC_STATUS_SAVE_LABEL,
                       IDC_STATUS_SAVE_VERSION, IDC_STATUS_SAVE_STATE, IDC_STATUS_VERSION})
            SetBold(Window(), id, look_.bold);
        SetDlgItemTextA(Window(), IDC_STATUS_VERSION, VersionLabelText().c_str());
        SetRow(Window(), IDC_STATUS_EXE_VERSION, IDC_STATUS_EXE_STATE, ExeStatusRow(CurrentGame().exeVersion));
        SetRow(Window(), IDC_STATUS_SAVE_VERSION, IDC_STATUS_SAVE_STATE, SaveStatusRow(CurrentGame().saveVersion));
        SetTimer(Window(), kStatusTimer, 8000, nullptr);
        SetFocus(GetDlgItem(MainWindow(), IDC_MAIN_TABS));
        return false;
    }
    bool OnBannerMessage(UINT message) override {
        if (message != WM_TIMER && message != WM_LBUTTONDOWN && message != WM_RBUTTONDOWN) return false;
        DestroyWindow(Window());
        return true;
    }
    void OnDestroy() override {
        KillTimer(Window(), kStatusTimer);
        look_.Free();
        ShowPageAndTeamList(true);
    }

    void Paint(HDC dc) override {
        HWND panel = Window();
        RECT all;
        GetClientRect(panel, &all);
        FillFrame(dc, all, kDarkRed);
        HBITMAP banner = look_.banner;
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
    }
};

StatusPanel g_statusPanel;

// --- about box ---------------------------------------------------------------------

class AboutBox : public BannerDialog {
public:
    AboutBox() : BannerDialog(RGB(0, 0, 0), RGB(255, 255, 255)) {}

protected:
    bool OnInit() override {
        SendMessageA(Window(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon()));
        CentreWindow(MainWindow(), Window(), false);
        SetFocus(Item(IDCANCEL));
        SetDlgItemTextA(Window(), IDC_ABOUT_TEXT, AboutText().c_str());
        look_.bold = BoldCopy(Window());
        SetBold(Window(), IDC_ABOUT_TEXT, look_.bold);
        look_.brush = CreateSolidBrush(RGB(255, 255, 255));
        look_.banner = LoadBitmapA(ProgramInstance(), MAKEINTRESOURCEA(IDB_BANNER));
        return false;
    }
    bool OnCommand(int id, int, HWND) override {
        if (id == IDCANCEL || id == IDOK) End(1);
        return true;
    }
    void Paint(HDC dc) override {
        HWND dialog = Window();
        RECT all;
        GetClientRect(dialog, &all);
        FillFrame(dc, all, kDarkRed);
        FillFrame(dc, Frame(dialog, IDC_ABOUT_WHITE_FRAME), RGB(255, 255, 255));
        if (HBITMAP banner = look_.banner) {
            DrawAtTop(dc, Frame(dialog, IDC_ABOUT_TOP_FRAME), banner, kAboutTop, 0);
            DrawAtBottom(dc, Frame(dialog, IDC_ABOUT_BOTTOM_FRAME), banner, kBottomPicture);
            DrawAtTop(dc, Frame(dialog, IDC_ABOUT_STRIP_FRAME), banner, kStrip, 1);
        }
    }
};

// --- disclaimer --------------------------------------------------------------------

class Disclaimer : public Dialog {
protected:
    bool OnInit() override {
        CentreWindow(MainWindow(), Window(), false);
        SendMessageA(Window(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon()));
        SetDlgItemTextA(Window(), IDC_DISCLAIMER_HEADING, DisclaimerHeading().c_str());
        look_.bold = BoldCopy(Window());
        SetBold(Window(), IDC_DISCLAIMER_HEADING, look_.bold);
        SetFocus(Item(IDOK));
        return false;
    }
    bool OnCommand(int id, int, HWND) override {
        if (id == IDOK) End(1);
        if (id == IDCANCEL) End(0);
        return true;
    }

private:
    Look look_;
};

}  // namespace

void ShowAbout(HWND owner) {
    AboutBox about;
    about.RunModal(owner, IDD_ABOUT);
}

void ShowDisclaimer(HWND owner) {
    Disclaimer disclaimer;
    disclaimer.RunModal(owner, IDD_DISCLAIMER);
}

HWND CreateStatusPanel(HWND mainWindow) {
    if (!g_statusPanel.CreateHidden(mainWindow, IDD_STATUS_PANEL)) return nullptr;
    ShowWindow(g_statusPanel.Window(), SW_SHOWNA);
    return g_statusPanel.Window();
}

void CloseStatusPanel() {
    if (g_statusPanel.Window()) DestroyWindow(g_statusPanel.Window());
}

HWND StatusPanelWindow() { return g_statusPanel.Window(); }

}  // namespace vk
