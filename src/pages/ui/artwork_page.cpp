// The Artwork tab: the current team's menu artwork shown as the game's menus
// use it. The team logo turns on a 55 ms timer, each driver view moves
// through its frames on a 55 ms timer of its own after a click on its box,
// and the badge and four car menu pictures are regions of the display
// composite. The two composites and the menu art buffers live in the
// page's store (ArtworkPageStore). Decisions are in pages/artwork.h.
#include <windows.h>

#include <cstring>
#include <new>
#include <string>

#include "game/game_folder.h"
#include "imaging/menu_art.h"
#include "pages/artwork.h"
#include "pages/preview_geometry.h"
#include "pages/ui/item_view.h"
#include "pages/ui/page_controls.h"
#include "pages/ui/pages.h"
#include "resource_ids.h"
#include "velkora_strings.h"
#include "win32/boxes.h"

namespace vk {
namespace {

constexpr UINT_PTR kLogoTimer = 1;
constexpr UINT_PTR kDriverTimer[2] = {2, 3};
constexpr UINT kAnimationMs = 55;
// Both arrays, and the timer ids above, are indexed by the driver view v: 0 is the first driver, 1
// the second.
const int kDriverBox[2] = {IDC_ARTWORK_FIRST_DRIVER, IDC_ARTWORK_SECOND_DRIVER};
const int kDriverViewId[2] = {IDC_ARTWORK_FIRST_DRIVER_VIEW, IDC_ARTWORK_SECOND_DRIVER_VIEW};
// The item's labels stand in each of its five pictures.
const EnablingControls kArtworkControls = {
    {IDC_ARTWORK_NONE_FIRST, 0},
    IDC_ARTWORK_UNABLE_FIRST,
    IDC_ARTWORK_NONE_LAST - IDC_ARTWORK_NONE_FIRST + 1,
    IDC_ARTWORK_IMPORT,
    IDC_ARTWORK_EXPORT,
    IDC_ARTWORK_LOAD,
    IDC_ARTWORK_SAVE_AS,
    IDC_ARTWORK_REMOVE,
    {0, 0},
};
// The enabling table holds one count for both label ranges, taken from the no-artwork ids, so the
// unable ids must span just as many.
static_assert(IDC_ARTWORK_UNABLE_LAST - IDC_ARTWORK_UNABLE_FIRST == IDC_ARTWORK_NONE_LAST - IDC_ARTWORK_NONE_FIRST,
              "a no-artwork text and an unable text in each picture");
const int kScreenLabels[4] = {IDC_ARTWORK_GRID_LABEL, IDC_ARTWORK_START_GRID_LABEL, IDC_ARTWORK_CAR_SETUP_LABEL,
                              IDC_ARTWORK_ADVANCED_SETUP_LABEL};

// Three stages hold the picture. The clean composite is the reference that export and save read.
// The display composite is overwritten freely and made again from the clean one with the system
// colours applied. The bitmap screen_ is built from the display composite and is what painting and
// zooming use. After a change to the clean composite, RebuildDisplay must run before
// UpdateControls and the repaint, since both depend on screen_.
class ArtworkPage : public Page {
public:
    explicit ArtworkPage(const PageContext& context) : Page(context, kArtworkPageStoreSize) {}
    ~ArtworkPage() override { DropBitmap(screen_); }

protected:
    void OnOpen() override {
        HWND page = Window();
        // A close can stop a driver view in the middle of its move, so opening puts the counters
        // back to rest before anything is drawn.
        logoFrame_ = 0;
        for (int v = 0; v < 2; ++v) {
            driverCounter_[v] = kDriverRest;
            driverMoving_[v] = false;
        }
        // This has to come before the clicks below: it sets team_ and enables or disables the
        // driver boxes that they test.
        LoadPage(page);
        SetTimer(page, kLogoTimer, kAnimationMs, nullptr);
        // Only opening the page sets the driver views from the selected marks.
        const TeamRecord& team = carSet_.teams[team_];
        for (int v = 0; v < 2; ++v) {
            HWND box = GetDlgItem(page, kDriverBox[v]);
            // BM_CLICK makes the box change its own state and send BN_CLICKED, which reaches
            // Command and starts the move just as a user's click does.
            if (team.driver[v].selected == 1 && IsWindowEnabled(box)) SendMessageA(box, BM_CLICK, 0, 0);
        }
    }
    void OnClose() override {
        KillTimer(Window(), kLogoTimer);
        // A driver timer may already have ended by itself in Tick; KillTimer on a timer that is
        // not running only returns FALSE.
        for (UINT_PTR timer : kDriverTimer) KillTimer(Window(), timer);
        DropBitmap(screen_);
    }
    void OnTeamChanged() override { LoadPage(Window()); }
    void OnCarSetReloaded() override { LoadPage(Window()); }
    // The artwork itself is not read again here; only the enabling is worked out anew, because it
    // takes the game's executable version.
    void OnGameFolderChanged() override { UpdateControls(Window()); }
    bool OnCommand(int id, int code, HWND) override {
        Command(Window(), id, code);
        return true;
    }
    bool OnPageMessage(UINT message, WPARAM, LPARAM, INT_PTR&) override {
        // The button face colour is worked into the display composite and the driver background,
        // so a new colour scheme needs a rebuild as well as a repaint. Other messages return false
        // as not handled.
        if (message != WM_SYSCOLORCHANGE) return false;
        RebuildDisplay();
        InvalidateViews(Window());
        return true;
    }
    void OnPaint(HDC dc, const RECT& area) override { Paint(dc, area); }
    void OnTimer(UINT_PTR timer) override { Tick(Window(), timer); }
    void OnLeftPress(POINT at) override { Click(Window(), at); }
    void OnRightPress(POINT at) override { Zoom(Window(), at); }

private:
    // This and the next three accessors are offsets into one store, so they are null together or
    // not at all. Testing Clean() alone is therefore enough before using any of the four.
    std::uint8_t* Clean() { return Store() ? Store() + kArtworkStoreClean : nullptr; }
    std::uint8_t* Display() { return Store() ? Store() + kArtworkStoreDisplay : nullptr; }
    std::uint8_t* ByteBuffer() { return Store() ? Store() + kArtworkStoreBytes : nullptr; }
    std::uint16_t* PixelBuffer() {
        return Store() ? reinterpret_cast<std::uint16_t*>(Store() + kArtworkStorePixels) : nullptr;
    }

    ImageSource Source() { return carSet_.teams[team_].artworkSource; }
    // Painting and zooming need both conditions: a team can have artwork while its screen bitmap
    // could not be made, and then the views are drawn empty.
    bool Shown() { return Source() != ImageSource::None && screen_ != nullptr; }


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
        // ApplyDisplayChanges works in place on the display composite, so each rebuild starts from
        // a fresh copy. The clean composite never receives the system colours, which would
        // otherwise end up in exported and saved artwork.
        std::memcpy(Display(), Clean(), kCompositeSize);
        ApplyDisplayChanges(Display(), r, g, b);
        // With no artwork the first test is already true and no bitmap is made. That case and a
        // failed creation both drop the old bitmap, so an outdated picture cannot stay on view.
        if (Source() == ImageSource::None || !MakeScreenBitmap(Display(), &screen_)) DropBitmap(screen_);
    }

    void SetDriverTexts(HWND page, bool enabled) {
        char format[64] = "";
        // The label's format text is kept in a dialog control; at most 63 characters of it fit
        // here beside the terminating null.
        GetDlgItemTextA(page, IDC_ARTWORK_DRIVER_FORMAT, format, sizeof format);
        for (int v = 0; v < 2; ++v)
            SetDlgItemTextA(page, kDriverBox[v],
                            enabled ? ArtworkDriverLabel(format, carSet_, team_, v).c_str() : "");
    }

    void UpdateControls(HWND page) {
        // The result depends on whether screen_ exists, so callers that rebuild or drop the bitmap
        // do so before calling this.
        ArtworkControls c = ArtworkControlsFor(Source(), game_.exeVersion, screen_ != nullptr);
        ApplyEnabling(page, kArtworkControls, c.page, kSoftware);
        for (int id : kScreenLabels) ShowControl(page, id, c.screenLabels);
        for (int id : kDriverBox) EnableControl(page, id, c.driverButtons);
        SetDriverTexts(page, c.driverButtons);
    }

    void InvalidateViews(HWND page) {
        // The loop relies on the eight view ids being consecutive, from the logo to the start
        // grid; Paint and ViewAt rely on it too.
        for (int id = IDC_ARTWORK_LOGO_VIEW; id <= IDC_ARTWORK_START_GRID_VIEW; ++id)
            InvalidatePreview(page, PreviewOf(page, id));
    }

    // Opening, a team change and a reload: the team's artwork by its state.
    void LoadPage(HWND page) {
        CarSet& carSet = carSet_;
        // Source() looks the team up through team_, so this assignment must precede every test
        // below.
        team_ = carSet.currentTeam;
        if (Source() != ImageSource::None && Clean()) {
            PageMessages messages;
            // The load goes into the display composite, not the clean one, so a load that fails
            // halfway cannot damage the clean copy. Only a success is copied across, and that has
            // to happen before RebuildDisplay overwrites the display composite.
            bool ok = LoadArtwork(carSet, Display(), team_, true, &messages);
            ShowLoadMessages(page, messages);
            // A failed load leaves the last good artwork: the display comes back from the clean one.
            if (ok && Source() != ImageSource::None) std::memcpy(Clean(), Display(), kCompositeSize);
            RebuildDisplay();
        }
        // This also covers a team without artwork, for which the block above is skipped and the
        // previous team's bitmap would otherwise remain.
        if (Source() == ImageSource::None) DropBitmap(screen_);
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
        // The vk:: is needed: inside the class the plain name finds this two-argument method and
        // hides the namespace function that works on the counter. When that function declines, no
        // timer is set and the view stays as it is.
        if (!vk::StartDriverMove(driverCounter_[v])) return;
        driverMoving_[v] = true;
        SetTimer(page, kDriverTimer[v], kAnimationMs, nullptr);
        InvalidatePreview(page, PreviewOf(page, kDriverViewId[v]));
    }

    void Command(HWND page, int id, int code) {
        CarSet& carSet = carSet_;
        const int team = team_;
        std::string path;
        switch (id) {
        case IDC_ARTWORK_FIRST_DRIVER:
        case IDC_ARTWORK_SECOND_DRIVER:
            // A button can send other notifications with the same id, so only BN_CLICKED starts a
            // move.
            if (code == BN_CLICKED) StartDriverMove(page, id == IDC_ARTWORK_FIRST_DRIVER ? 0 : 1);
            return;
        case IDC_ARTWORK_IMPORT:
            // The display composite and the two buffers are passed along as working memory, which
            // is why AfterChange rebuilds the display even when the import fails.
            if (Clean()) AfterChange(page, ImportArtwork(carSet, team, Clean(), Display(), ByteBuffer(), PixelBuffer()));
            return;
        case IDC_ARTWORK_EXPORT:
            if (Clean()) ReportPatch(page, game_.folder, [&] { return ExportArtwork(Clean(), ByteBuffer(), PixelBuffer(), team); });
            return;
        case IDC_ARTWORK_LOAD:
            // The tests run from left to right, so no file dialog opens when the page has no
            // store, and cancelling the dialog changes nothing.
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
                // Reloading reads the team's artwork source again, so the bitmap, buttons and
                // views follow the state that the removal left behind.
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
            // The bitmap is made compatible with the reference context, not with the new memory
            // context: a fresh memory context holds a 1 × 1 monochrome bitmap, and a bitmap
            // compatible with it would lose all colour.
            bitmap = dc ? CreateCompatibleBitmap(reference, width, height) : nullptr;
            if (bitmap) old = SelectObject(dc, bitmap);
        }
        ~Canvas() {
            // The order matters: GDI does not delete a bitmap that is still selected into a
            // context, so the old one goes back first. Each step is guarded because the
            // constructor may have stopped partway.
            if (old) SelectObject(dc, old);
            if (bitmap) DeleteObject(bitmap);
            if (dc) DeleteDC(dc);
        }
        // A bitmap is only requested once the context exists, so this one test covers both.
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
        // Both edges are scaled from the square's origin instead of scaling the width, so
        // neighbouring regions meet without a gap or overlap. With square 100 and scaleX 150, a
        // region at x 10 of width 5 covers 15 to 22, and one starting at x 15 begins at 22. When
        // the scale equals the square, coordinates pass through unchanged.
        DrawImageStretched(dc, offsetX + x * scaleX / square, offsetY + y * scaleY / square,
                           offsetX + (x + source.width) * scaleX / square, offsetY + (y + source.height) * scaleY / square,
                           screen_, source.x, source.y, source.width, source.height);
    }

    void DrawLogoSquare(HDC dc, int offsetX, int offsetY, int scaleX, int scaleY) {
        int x, y;
        LogoFramePlace(logoFrame_, x, y);
        CopyRegion(dc, LogoFrameSource(logoFrame_), x, y, offsetX, offsetY, scaleX, scaleY, kLogoSquare);
    }

    void DrawDriverSquare(HDC dc, int v, int offsetX, int offsetY, int scaleX, int scaleY) {
        const DriverViewLayout layout = DriverView(v, DriverFrame(driverCounter_[v]));
        auto at = [&](int px, int py) {
            return POINT{offsetX + px * scaleX / kDriverSquare, offsetY + py * scaleY / kDriverSquare};
        };
        CopyRegion(dc, layout.picture.source, 0, 0, offsetX, offsetY, scaleX, scaleY, kDriverSquare);
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        // The two lines run along the picture's bottom edge and then up its right edge. LineTo
        // leaves out its end point, so on the off-screen square the second line aims at row -1 to
        // have row 0 drawn too.
        POINT a = at(0, kDriverPicture), b = at(kDriverPicture, kDriverPicture), c = at(kDriverPicture, -1);
        MoveToEx(dc, a.x, a.y, nullptr);
        LineTo(dc, b.x, b.y);
        LineTo(dc, c.x, c.y);
        // The pen has to leave the context before it can be deleted.
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        // These two copies come last, so they cover the picture and the separating lines wherever
        // they overlap them.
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
        // Without the canvas each region is scaled by itself, directly in the view. The background
        // and the parts then appear one after another, which may flicker, but the content is the
        // same. A negative driver stands for the logo.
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
        // The default stretch mode combines dropped pixels with the kept ones when shrinking,
        // which spoils colour pictures; COLORONCOLOR simply drops them. The old mode is restored
        // because the context belongs to the caller.
        int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, view.left, view.top, view.width(), view.height(), canvas.dc, 0, 0, square, square, SRCCOPY);
        SetStretchBltMode(dc, oldMode);
    }

    void Paint(HDC dc, const RECT& area) {
        HWND page = Window();
        const bool shown = Shown();
        for (int id = IDC_ARTWORK_LOGO_VIEW; id <= IDC_ARTWORK_START_GRID_VIEW; ++id) {
            const PixelRect view = PreviewOf(page, id);
            RECT r{view.left, view.top, view.right, view.bottom}, clip{};
            // Views outside the area to be painted are skipped, so an animation tick that
            // invalidates one view does not redraw the other seven.
            if (!IntersectRect(&clip, &r, &area)) continue;
            if (!shown) {
                FillEmptyPreview(dc, r);
            } else if (id == IDC_ARTWORK_LOGO_VIEW) {
                PaintSquare(dc, view, kLogoSquare, GetSysColor(COLOR_BTNFACE), -1);
            } else if (id == IDC_ARTWORK_FIRST_DRIVER_VIEW || id == IDC_ARTWORK_SECOND_DRIVER_VIEW) {
                PaintSquare(dc, view, kDriverSquare, DriverBackground(), id - IDC_ARTWORK_FIRST_DRIVER_VIEW);
            } else {
                // The enum follows the order of the control ids, so the distance from the logo's
                // id is the view: id 603 less 600 gives 3, the badge.
                ImageRect s = ArtworkViewRegion(static_cast<ArtworkView>(id - IDC_ARTWORK_LOGO_VIEW));
                DrawImageStretched(dc, view.left, view.top, view.right, view.bottom, screen_, s.x, s.y, s.w,
                                   s.h);
            }
        }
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
        // ArtworkZoomAt expects a point relative to the view, so the view's corner is subtracted;
        // the page point `at` is still what ShowZoom receives.
        ZoomView zoom = ArtworkZoomAt(static_cast<ArtworkView>(id - IDC_ARTWORK_LOGO_VIEW), at.x - view.left,
                                      at.y - view.top, view.width(), view.height());
        ShowZoom(page, screen_, zoom, at);
    }

    // A left click into a driver view flips its box as a click on the box would.
    void Click(HWND page, POINT at) {
        const int id = ViewAt(page, at);
        if (id != IDC_ARTWORK_FIRST_DRIVER_VIEW && id != IDC_ARTWORK_SECOND_DRIVER_VIEW) return;
        // The click goes through the box instead of calling StartDriverMove, so the box's state
        // and the view change together. A disabled box blocks the view as well.
        HWND box = GetDlgItem(page, kDriverBox[id - IDC_ARTWORK_FIRST_DRIVER_VIEW]);
        if (IsWindowEnabled(box)) SendMessageA(box, BM_CLICK, 0, 0);
    }

    void Tick(HWND page, UINT_PTR timer) {
        if (timer == kLogoTimer) {
            // The logo's frame advances even while nothing is shown, as its timer runs from
            // opening to closing; only the repaint depends on Shown().
            logoFrame_ = NextLogoFrame(logoFrame_);
            if (Shown()) InvalidatePreview(page, PreviewOf(page, IDC_ARTWORK_LOGO_VIEW));
            return;
        }
        for (int v = 0; v < 2; ++v) {
            if (timer != kDriverTimer[v]) continue;
            // A false result means the move has ended, so the timer stops itself. The repaint
            // below still runs on that last tick, otherwise the view would keep showing the frame
            // before it.
            if (!TickDriverMove(driverCounter_[v])) {
                KillTimer(page, kDriverTimer[v]);
                driverMoving_[v] = false;
            }
            InvalidatePreview(page, PreviewOf(page, kDriverViewId[v]));
        }
    }


    int team_ = 0;
    int logoFrame_ = 0;
    int driverCounter_[2] = {kDriverRest, kDriverRest};
    bool driverMoving_[2] = {};
    // Owned by the page: replaced in RebuildDisplay and released on closing and in the destructor.
    HBITMAP screen_ = nullptr;
};

}  // namespace

std::unique_ptr<Page> NewArtworkPage(const PageContext& context) {
    // The non-throwing new yields an empty pointer when there is no memory for the page object, so
    // the caller has to test the result.
    return std::unique_ptr<Page>(new (std::nothrow) ArtworkPage(context));
}

}  // namespace vk
