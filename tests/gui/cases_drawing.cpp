// GUI cases: how the windows are drawn. A tab change shows the new tab
// selected and the new page whole in its first frame, with nothing of the
// old page left; a zoom window lies inside the screen, moved rather than cut,
// with its thin border; the start to the main window and the tab changes
// timed (figures only).
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "kit.h"

#include <commctrl.h>

#include "preview_checks.h"
#include "shellrules/rules.h"

namespace {

using namespace kit;

// Where the new page is not drawn yet in the first frame, a line of the new
// page may meet a line of the same grey of the old one; on a loaded machine
// Wine may also put the frame on the screen a moment before the last label
// of the new page is drawn over the old one's (174 pixels of one word were
// seen once in two full runs). A control of the old page left whole (a
// group's frame, a preview, a column of buttons) is thousands of pixels.
constexpr std::size_t kStrayPixels = 400;

// The tab control and everything on it, in the main window's client pixels.
RECT TabArea(HWND main) {
    RECT r = ScreenRect(GetDlgItem(main, IDC_MAIN_TABS));
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The bottom of the tab row, in the main window's client pixels.
int RowBottom(HWND main) {
    HWND tabs = GetDlgItem(main, IDC_MAIN_TABS);
    RECT r;
    GetClientRect(tabs, &r);
    SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    POINT top{0, r.top};
    MapWindowPoints(tabs, main, &top, 1);
    return top.y;
}

int SelectedTab(HWND main) {
    return static_cast<int>(SendMessageA(GetDlgItem(main, IDC_MAIN_TABS), TCM_GETCURSEL, 0, 0));
}

// Every tab in turn, each change a key at the tabs: in the first frame after
// the key the new tab is selected and nothing of the old page is left (the
// page whole there too, but for what Wine puts on the screen in a second
// copy when the drawing takes it longer than it waits: reported as a note);
// the new page is shown and the old one hidden. The changes go from narrow
// pages to wide ones and back.
void TabChangesAtOnce() {
    Program p = DemoProgram();
    HWND main = StartMain(p);
    HWND tabs = GetDlgItem(main, IDC_MAIN_TABS);
    HWND panel = nullptr;
    WaitFor([&] { return (panel = StatusPanel(main)) != nullptr; }, 5000);
    if (panel) {
        PostMessageA(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
        WaitGone(panel, 5000);
    }
    Require(ChooseTab(main, TabPageId(0)) != nullptr, "the Teams page is open");
    // Every page is made once the first screen is up: the first changes are
    // then as quick as the later ones.
    Require(WaitFor([&] {
                for (int i = 0; i < vk::kTabCount; ++i)
                    if (!GetDlgItem(main, TabPageId(i))) return false;
                return true;
            }),
            "every page is made");
    SetFocus(tabs);
    WaitPainted(main);
    const RECT area = TabArea(main);
    for (int to = 1; to < vk::kTabCount; ++to) {
        const int from = to - 1;
        HWND old = GetDlgItem(main, TabPageId(from));
        const std::vector<COLORREF> before = Pixels(main, area);
        // The key is posted and the screen watched meanwhile. The first frame
        // is the first picture after the change that holds for two copies in
        // a row: one picture being put on the display may be caught half
        // copied by the display server, which no program can help.
        PostMessageA(tabs, WM_KEYDOWN, VK_RIGHT, 0);
        PostMessageA(tabs, WM_KEYUP, VK_RIGHT, 0);
        std::vector<COLORREF> first, next;
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < 5000 && (first = Pixels(main, area)) == before) {
        }
        while (GetTickCount() - start < 5000 && (next = Pixels(main, area)) != first) first = next;
        char label[64];
        std::snprintf(label, sizeof label, "tab-%d-first", to);
        Shot(label);
        HWND page = GetDlgItem(main, TabPageId(to));
        Check(SelectedTab(main) == to, "tab %d: selected (%d)", to, SelectedTab(main));
        Check(page && IsWindowVisible(page), "tab %d: its page is shown", to);
        Check(old && !IsWindowVisible(old), "tab %d: the page of tab %d is hidden", to, from);
        // Settled: everything drawn again from scratch.
        WaitPainted(main);
        RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        WaitPainted(main);
        std::vector<COLORREF> settled = Pixels(main, area);
        std::snprintf(label, sizeof label, "tab-%d-settled", to);
        Shot(label);
        // The first frame against the settled one: the tab row is the same
        // (the new tab selected), and no pixel still shows a drawing of the
        // old page where the new one differs from it (the plain face that
        // both share tells nothing).
        const int rowBottom = RowBottom(main) - area.top;
        const int width = area.right - area.left;
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        std::size_t rowDiffers = 0, stale = 0, later = 0;
        RECT staleBox{width, 1 << 20, 0, 0};
        for (std::size_t i = 0; i < first.size() && i < settled.size(); ++i) {
            if (first[i] == settled[i]) continue;
            if (static_cast<int>(i) / width < rowBottom)
                ++rowDiffers;
            else if (first[i] == before[i] && before[i] != face) {
                ++stale;
                const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
                staleBox.left = std::min<LONG>(staleBox.left, x);
                staleBox.top = std::min<LONG>(staleBox.top, y);
                staleBox.right = std::max<LONG>(staleBox.right, x + 1);
                staleBox.bottom = std::max<LONG>(staleBox.bottom, y + 1);
            }
            else
                ++later;
        }
        Check(rowDiffers == 0, "tab %d: the first frame shows the new tab selected (%zu pixels of the row differ)", to,
              rowDiffers);
        Check(stale < kStrayPixels, "tab %d: the first frame shows nothing of the old page (%zu pixels, within (%ld, %ld)-(%ld, %ld) of the tab control)",
              to, stale, staleBox.left, staleBox.top, staleBox.right, staleBox.bottom);
        if (later) std::printf("NOTE tab %d: %zu pixels of the page reached the screen after the first frame\n", to, later);
    }
    CloseQuietly(p, main);
}

// How whole each dialog of the menus appears: the pixels of its first
// stable copy on the screen that differ from the settled one. Figures only:
// under Wine a dialog whose drawing takes longer than Wine waits reaches the
// screen in more than one copy.
void DialogFirstFrames() {
    Program p = DemoProgram();
    HWND main = StartMain(p);
    Require(WaitFor([&] { return IsWindowEnabled(main) != 0; }, 30000), "the main window is ready");
    struct Opened {
        int command, dialog;
    } const dialogs[] = {
        {IDM_CONFIGURATION, IDD_CONFIGURATION}, {IDM_ABOUT, IDD_ABOUT},           {IDM_DISCLAIMER, IDD_DISCLAIMER},
        {IDM_EDIT_INFO, IDD_INFO_EDITOR},       {IDM_DAMAGE_EDITOR, IDD_DAMAGE_EDITOR},
        {IDM_AIDS_EDITOR, IDD_AIDS_EDITOR},     {IDM_CAMERA_EDITOR, IDD_CAMERA_EDITOR},
    };
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    for (const Opened& d : dialogs) {
        const std::vector<COLORREF> beforeScreen = Pixels(GetDesktopWindow(), screen);
        Command(main, d.command);
        HWND dialog = nullptr;
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < 10000 && !(dialog = FindTop(p, [&](HWND w) {
                   return w != main && ClassOf(w) == "#32770" && GetWindow(w, GW_OWNER) == main;
               }))) {
        }
        Require(dialog != nullptr, "dialog %d opens", d.dialog);
        RECT client;
        GetClientRect(dialog, &client);
        // The dialog is on the screen once its active caption is: before, the
        // main window under it shows there (and changes as it is deactivated).
        // The first frame is then the first stable picture of its client area.
        const RECT outline = ScreenRect(dialog);
        const RECT caption{outline.left + 8, outline.top + 4, outline.right - 8,
                           outline.top + GetSystemMetrics(SM_CYCAPTION)};
        auto screenPart = [&](const std::vector<COLORREF>& whole, const RECT& r) {
            std::vector<COLORREF> part;
            for (LONG y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, screen.bottom); ++y)
                for (LONG x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, screen.right); ++x)
                    part.push_back(whole[static_cast<std::size_t>(y) * screen.right + x]);
            return part;
        };
        const std::vector<COLORREF> captionBefore = screenPart(beforeScreen, caption);
        const COLORREF active[2] = {GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_GRADIENTACTIVECAPTION)};
        auto captionShown = [&] {
            const std::vector<COLORREF> now = Pixels(GetDesktopWindow(), caption);
            if (now == captionBefore) return false;
            for (COLORREF c : now)
                if (c == active[0] || c == active[1]) return true;
            return false;
        };
        while (GetTickCount() - start < 10000 && !captionShown()) {
        }
        std::vector<COLORREF> first = Pixels(dialog, client), next;
        const DWORD shownAfter = GetTickCount() - start;
        while (GetTickCount() - start < 10000 && (next = Pixels(dialog, client)) != first) first = next;
        char label[32];
        std::snprintf(label, sizeof label, "dialog-%d-first", d.dialog);
        Shot(label);
        DWORD_PTR result = 0;
        SendMessageTimeoutA(dialog, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &result);
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        SendMessageTimeoutA(dialog, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &result);
        std::vector<COLORREF> settled = Pixels(dialog, client);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < first.size() && i < settled.size(); ++i) differing += first[i] != settled[i];
        std::printf("TIME dialog %d: %zu of %zu pixels drawn after its first frame (on the screen %lu ms after the command)\n",
                    d.dialog, differing, settled.size(), shownAfter);
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        Check(WaitGone(dialog), "dialog %d closes", d.dialog);
    }
    CloseAfterChange(p, main);
}

// The zoom of a preview near the screen's corner is moved inside the screen
// at its full size, and a thin border surrounds the picture.
void ZoomInsideScreen() {
    Program p = DemoProgram();
    HWND main = StartMain(p);
    HWND page = ChooseTab(main, IDD_PAGE_COCKPITS);
    Require(page != nullptr, "the Cockpits page opens");
    Click(page, IDC_COCKPITS_IMPORT);
    HWND preview = GetDlgItem(page, IDC_COCKPITS_PREVIEW);
    Require(WaitFor([&] { return !Visible(page, IDC_COCKPITS_NO_HARDWARE) && !FrameIsFace(preview); }),
            "Import shows the hardware cockpit");
    auto zoomAt = [&](int x, int y, RECT& z) {
        RightButton(preview, x, y, true);
        HWND zoom = WaitTop(p, [&](HWND w) {
            return ClassOf(w) == "#32770" && w != main && Text(w).empty() && GetWindow(w, GW_OWNER) == main;
        }, 5000);
        if (zoom) {
            GetWindowRect(zoom, &z);
            WaitFor([&] { return PixelOf(zoom, 0, 0) == GetSysColor(COLOR_WINDOWFRAME); }, 2000);
        }
        return zoom;
    };
    RECT frame;
    GetClientRect(preview, &frame);
    RECT centred{};
    HWND zoom = zoomAt(frame.right / 2, frame.bottom / 2, centred);
    Require(zoom != nullptr, "the zoom opens");
    RECT zc;
    GetClientRect(zoom, &zc);
    Check(PixelOf(zoom, 0, 0) == GetSysColor(COLOR_WINDOWFRAME) &&
              PixelOf(zoom, zc.right - 1, zc.bottom - 1) == GetSysColor(COLOR_WINDOWFRAME),
          "the zoom has a thin border");
    PaintedShot(main, "zoom-centred");
    RightButton(preview, frame.right / 2, frame.bottom / 2, false);
    Check(WaitGone(zoom), "the release closes it");

    // The main window moved so that the preview's corner nears the screen's.
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT mainRect = ScreenRect(main), previewRect = ScreenRect(preview);
    SetWindowPos(main, nullptr, mainRect.left + screenWidth - 4 - previewRect.right,
                 mainRect.top + screenHeight - 4 - previewRect.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    WaitFor([&] { return ScreenRect(preview).right == screenWidth - 4; }, 5000);
    WaitPainted(main);
    for (POINT at : {POINT{frame.right - 3, frame.bottom - 3}, POINT{3, frame.bottom - 3}}) {
        RECT z{};
        zoom = zoomAt(at.x, at.y, z);
        Check(zoom != nullptr, "the zoom at (%ld, %ld) opens", at.x, at.y);
        if (!zoom) continue;
        Check(z.left >= 0 && z.top >= 0 && z.right <= screenWidth && z.bottom <= screenHeight,
              "the zoom (%ld, %ld)-(%ld, %ld) lies inside the screen", z.left, z.top, z.right, z.bottom);
        Check(z.right - z.left == centred.right - centred.left && z.bottom - z.top == centred.bottom - centred.top,
              "at its whole size: %ldx%ld", z.right - z.left, z.bottom - z.top);
        PaintedShot(main, "zoom-corner");
        RightButton(preview, at.x, at.y, false);
        Check(WaitGone(zoom), "the release closes it");
    }
    CloseAfterChange(p, main);
}

// Milliseconds from the process's creation until `shown` holds, polled
// tightly; -1 when it never did.
double StartTime(Program& p, const std::function<bool()>& shown) {
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    Start(p);
    for (DWORD begun = GetTickCount(); GetTickCount() - begun < 20000; Sleep(1)) {
        if (!shown()) continue;
        QueryPerformanceCounter(&now);
        return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
    }
    return -1;
}

// A top window's caption read without a message to its program (which is
// busy with the rest of its start while its window is already up).
bool CaptionStarts(HWND window, const wchar_t* start) {
    wchar_t caption[128] = L"";
    InternalGetWindowText(window, caption, 128);
    return std::wcsncmp(caption, start, std::wcslen(start)) == 0;
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The start to the main window drawn whole, beside the start of the
// plainest window in the same prefix (the driver started as TRIVIAL.EXE).
// Figures only; nothing is asserted on them.
void StartTimes() {
    std::vector<double> program, visible, trivial, look;
    for (int round = 0; round < 5; ++round) {
        Program p = DemoProgram("-" + std::to_string(round));
        HWND main = nullptr;
        double shownAt = -1;
        LARGE_INTEGER frequency, origin;
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&origin);
        double t = StartTime(p, [&] {
            if (shownAt < 0 && FindTop(p, [](HWND w) { return ClassOf(w) == "#32770" && CaptionStarts(w, L"Velkora v"); })) {
                LARGE_INTEGER now;
                QueryPerformanceCounter(&now);
                shownAt = 1000.0 * static_cast<double>(now.QuadPart - origin.QuadPart) / static_cast<double>(frequency.QuadPart);
            }
            main = FindTop(p, [](HWND w) { return ClassOf(w) == "#32770" && CaptionStarts(w, L"Velkora v"); });
            return main && AllPainted(main);
        });
        Require(t >= 0, "the main window is drawn");
        program.push_back(t);
        visible.push_back(shownAt);
        // The start's own work after the first screen (the menu art) ends before the next round.
        WaitFor([&] { return IsWindowEnabled(main) != 0; }, 30000);
        // What one look at every shown window (the end of the "drawn whole"
        // figure) costs by itself, the window settled.
        LARGE_INTEGER lookStart, lookEnd;
        QueryPerformanceCounter(&lookStart);
        AllPainted(main);
        QueryPerformanceCounter(&lookEnd);
        look.push_back(1000.0 * static_cast<double>(lookEnd.QuadPart - lookStart.QuadPart) /
                       static_cast<double>(frequency.QuadPart));
        CloseQuietly(p, main);

        Program q = NewProgram("-trivial-" + std::to_string(round));
        q.exe = q.folder + "\\TRIVIAL.EXE";
        Require(CopyFileA(DriverPath().c_str(), q.exe.c_str(), FALSE) != 0, "the trivial program is in place");
        HWND window = nullptr;
        t = StartTime(q, [&] {
            window = FindTop(q, [](HWND w) { return CaptionStarts(w, L"Trivial"); });
            return window && !GetUpdateRect(window, nullptr, FALSE);
        });
        Require(t >= 0, "the trivial window is drawn");
        trivial.push_back(t);
        PostMessageA(window, WM_CLOSE, 0, 0);
        WaitExit(q);
    }
    std::printf("TIME start to the main window shown: median %.0f ms; drawn whole: median %.0f ms (fastest %.0f); a trivial "
                "window: median %.0f ms; ratios %.2f and %.2f (the case's look at every shown window alone: median %.0f ms)\n",
                Median(visible), Median(program), *std::min_element(program.begin(), program.end()), Median(trivial),
                Median(visible) / Median(trivial), Median(program) / Median(trivial), Median(look));
    Shot("last-start");
}

}  // namespace

kit::CaseList Cases_drawing() {
    static const kit::Case kCases[] = {
        {"drawing-tab-changes-at-once", TabChangesAtOnce},
        {"drawing-zoom-inside-screen", ZoomInsideScreen},
        {"drawing-start-times", StartTimes},
        {"drawing-dialog-first-frames", DialogFirstFrames},
    };
    return kit::CaseList(kCases);
}
