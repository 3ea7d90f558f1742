// GUI cases: the windows as one family. The pages' shared edges (their
// right edge, the button column, the form row, the groups at the margins)
// read from the control rectangles on the screen and compared in a table
// of expected equalities; on every window the program shows, no shown
// control covering another, and every text of a static, radio button,
// check box, group box and button measured with the dialog font against
// the width of its control.
#include "kit.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "transfer/selection.h"

namespace {

using namespace kit;

// --- the dialog font ------------------------------------------------------------------
// The templates' font ("MS Sans Serif", 8 points), made as the dialog
// manager makes it, and its dialog base units.
struct DialogFont {
    HDC dc = nullptr;
    HFONT font = nullptr;
    HGDIOBJ old = nullptr;
    int baseX = 0, baseY = 0, lineHeight = 0;

    DialogFont() {
        dc = CreateCompatibleDC(nullptr);
        LOGFONTA lf{};
        lf.lfHeight = -MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72);
        lf.lfCharSet = DEFAULT_CHARSET;
        lstrcpynA(lf.lfFaceName, "MS Sans Serif", LF_FACESIZE);
        font = CreateFontIndirectA(&lf);
        old = SelectObject(dc, font);
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        SIZE size{};
        const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        GetTextExtentPoint32A(dc, letters, 52, &size);
        baseX = (size.cx / 26 + 1) / 2;
        baseY = tm.tmHeight;
        lineHeight = tm.tmHeight;
    }
    ~DialogFont() {
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteDC(dc);
    }
    int X(int units) const { return MulDiv(units, baseX, 4); }
    int Y(int units) const { return MulDiv(units, baseY, 8); }
    // The text's size as a control draws it on one line (mnemonic '&' hidden).
    SIZE Line(const std::string& text, bool prefix) const {
        RECT r{0, 0, 0, 0};
        DrawTextA(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE | (prefix ? 0 : DT_NOPREFIX));
        return SIZE{r.right - r.left, r.bottom - r.top};
    }
    // The height the text takes wrapped into `width` pixels, and the widest line.
    SIZE Wrapped(const std::string& text, int width, bool prefix) const {
        RECT r{0, 0, width, 0};
        DrawTextA(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | (prefix ? 0 : DT_NOPREFIX));
        return SIZE{r.right - r.left, r.bottom - r.top};
    }
};

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) children.push_back(child);
    return children;
}

// A text that does not fit is a failure; the ones that fit are only counted.
void Fits(bool fits, const char* format, ...) {
    if (fits) return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Check(false, "%s", text);
}

// Measures the texts of one window's controls; returns how many it measured.
int CheckTexts(const DialogFont& font, HWND window, const char* name) {
    int measured = 0;
    for (HWND control : Children(window)) {
        RECT r = ScreenRect(control);
        const int width = r.right - r.left, height = r.bottom - r.top;
        if (width == 0 && height == 0) continue;  // hidden format texts
        const std::string text = Text(control);
        if (text.empty()) continue;
        const std::string cls = ClassOf(control);
        const LONG style = GetWindowLongA(control, GWL_STYLE);
        const int id = GetDlgCtrlID(control);
        if (cls == "Button") {
            const LONG type = style & BS_TYPEMASK;
            if (type == BS_OWNERDRAW || (style & (BS_BITMAP | BS_ICON))) continue;
            const SIZE t = font.Line(text, true);
            int room = width;
            const char* kind = "button";
            if (type == BS_GROUPBOX) {
                room = width - 2 * font.X(4);
                kind = "group";
            } else if ((style & BS_PUSHLIKE) || type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
                room = width - 6;  // the raised edges and the focus frame
            } else {
                room = width - font.X(12);  // the box and its gap
                kind = "box";
            }
            Fits(t.cx <= room, "%s %d, %s \"%s\": text %ld px in %d px", name, id, kind, text.c_str(), t.cx, room);
            ++measured;
        } else if (cls == "Static") {
            const LONG type = style & SS_TYPEMASK;
            const bool prefix = (style & SS_NOPREFIX) == 0;
            if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) {
                if (height < 2 * font.lineHeight) {
                    const SIZE t = font.Line(text, prefix);
                    Fits(t.cx <= width, "%s %d, text \"%s\": %ld px in %d px", name, id, text.c_str(), t.cx, width);
                } else {
                    const SIZE t = font.Wrapped(text, width, prefix);
                    Fits(t.cx <= width && t.cy <= height, "%s %d, text \"%s\": %ld x %ld px in %d x %d px", name, id,
                          text.c_str(), t.cx, t.cy, width, height);
                }
                ++measured;
            } else if (type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE) {
                const SIZE t = font.Line(text, prefix);
                Fits(t.cx <= width, "%s %d, text \"%s\": %ld px in %d px", name, id, text.c_str(), t.cx, width);
                ++measured;
            }
        }
    }
    return measured;
}

// Shown controls that cover each other: any two of the window's shown
// controls whose rectangles meet, leaving out the group boxes and frames
// that hold others. Returns how many controls it compared.
int CheckNoOverlaps(HWND window, const char* name) {
    struct Shown {
        HWND window;
        RECT rect;
    };
    std::vector<Shown> shown;
    for (HWND control : Children(window)) {
        if (!IsWindowVisible(control)) continue;
        const std::string cls = ClassOf(control);
        const LONG style = GetWindowLongA(control, GWL_STYLE);
        if (cls == "Button" && (style & BS_TYPEMASK) == BS_GROUPBOX) continue;
        if (cls == "Static") {
            const LONG type = style & SS_TYPEMASK;
            if (type == SS_ETCHEDFRAME || type == SS_BLACKRECT || type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT ||
                type == SS_BLACKFRAME || type == SS_GRAYFRAME || type == SS_WHITEFRAME)
                continue;
        }
        RECT r = ScreenRect(control);
        if (r.right > r.left && r.bottom > r.top) shown.push_back({control, r});
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            RECT both{};
            if (IntersectRect(&both, &shown[i].rect, &shown[j].rect))
                Check(false, "%s: controls %d and %d cover each other (%ld x %ld px)", name, GetDlgCtrlID(shown[i].window),
                      GetDlgCtrlID(shown[j].window), both.right - both.left, both.bottom - both.top);
        }
    return static_cast<int>(shown.size());
}

// --- the pages' shared edges -----------------------------------------------------------
// A rectangle in the main window's client pixels.
RECT InMain(HWND main, HWND window) {
    RECT r = ScreenRect(window);
    MapWindowPoints(HWND_DESKTOP, main, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

struct Edge {
    int page;     // template id, or 1007 for the team list
    int control;  // 0: the page (or list) window itself
    char side;    // 'l', 't', 'r', 'b'
};
// Each row: edges that must fall on the same pixel.
struct Equal {
    const char* what;
    std::vector<Edge> edges;
};

void LayoutPages() {
    Program p = DemoProgram();
    HWND main = StartMain(p);
    DialogFont font;
    std::printf("  dialog base units %d x %d\n", font.baseX, font.baseY);

    // Every page once: its rectangles, and its texts measured.
    std::map<int, std::map<int, RECT>> rects;  // page -> control -> rect
    int measured = 0, compared = 0;
    HWND list = TeamList(main);
    Require(list != nullptr, "the team list is there");
    for (int tab = 0; tab < 10; ++tab) {
        const int id = TabPageId(tab);
        HWND page = ChooseTab(main, id);
        Require(page != nullptr, "page %d opens", id);
        if (tab == 0) {
            // The page was made from the template in this font: its size in
            // pixels is the template's in these base units.
            RECT r = ScreenRect(page);
            Require(r.right - r.left == font.X(337) && r.bottom - r.top == font.Y(259),
                    "the Teams page is 337 x 259 units in the measuring font: %ld x %ld px", r.right - r.left,
                    r.bottom - r.top);
            rects[1007][0] = InMain(main, list);
            for (HWND c : Children(list)) rects[1007][GetDlgCtrlID(c)] = InMain(main, c);
            measured += CheckTexts(font, list, "team list");
            compared += CheckNoOverlaps(list, "team list");
        }
        rects[id][0] = InMain(main, page);
        for (HWND c : Children(page)) rects[id][GetDlgCtrlID(c)] = InMain(main, c);
        char name[32];
        std::snprintf(name, sizeof name, "page %d", id);
        measured += CheckTexts(font, page, name);
        compared += CheckNoOverlaps(page, name);
        char label[32];
        std::snprintf(label, sizeof label, "page-%d", id);
        PageShot(page, label);
    }
    Check(measured > 200, "texts measured on the pages: %d", measured);
    Check(compared > 200, "shown controls compared for overlaps: %d", compared);

    // Narrow pages: Teams 1013, Cars 1014, Artwork 1028, Cockpits 1015, Pit
    // Crews 1011, Pit Boxes 1037; wide: Performance 1040, Helmets 1010,
    // Wheels 1016, Miscellaneous 1029.
    const Equal table[] = {
        {"every page's right edge",
         {{1013, 0, 'r'}, {1014, 0, 'r'}, {1028, 0, 'r'}, {1015, 0, 'r'}, {1011, 0, 'r'}, {1037, 0, 'r'},
          {1040, 0, 'r'}, {1010, 0, 'r'}, {1016, 0, 'r'}, {1029, 0, 'r'}}},
        {"every page's top and the team list's", {{1007, 0, 't'}, {1013, 0, 't'}, {1014, 0, 't'}, {1040, 0, 't'}, {1010, 0, 't'}}},
        {"the wide pages' left edge is the team list's", {{1007, 0, 'l'}, {1040, 0, 'l'}, {1010, 0, 'l'}, {1016, 0, 'l'}, {1029, 0, 'l'}}},
        {"the first group's left edge on wide pages and the team list",
         {{1007, 500, 'l'}, {1040, 7000, 'l'}, {1016, 599, 'l'}, {1029, 7000, 'l'}}},
        {"the button column's left edge",
         {{1013, 900, 'l'}, {1014, 103, 'l'}, {1028, 200, 'l'}, {1015, 100, 'l'}, {1011, 100, 'l'}, {1037, 200, 'l'},
          {1010, 600, 'l'}, {1040, 2502, 'l'}}},
        {"the button column's right edge",
         {{1013, 900, 'r'}, {1014, 103, 'r'}, {1028, 200, 'r'}, {1015, 100, 'r'}, {1011, 100, 'r'}, {1037, 200, 'r'},
          {1010, 600, 'r'}, {1040, 2502, 'r'}}},
        {"the button column's first button's top",
         {{1013, 900, 't'}, {1014, 103, 't'}, {1028, 200, 't'}, {1015, 100, 't'}, {1011, 100, 't'}, {1037, 200, 't'},
          {1010, 600, 't'}, {1040, 2502, 't'}}},
        {"the button column's fifth button's top",
         {{1014, 107, 't'}, {1028, 204, 't'}, {1015, 104, 't'}, {1011, 104, 't'}, {1037, 205, 't'}}},
        {"the right edge of the groups at the right margin",
         {{1013, 1809, 'r'}, {1028, 107, 'r'}, {1010, 500, 'r'}, {1040, 7002, 'r'}, {1029, 7004, 'r'}, {1016, 1550, 'r'}}},
        {"the top of the groups at the top margin",
         {{1007, 500, 't'}, {1013, 1800, 't'}, {1014, 470, 't'}, {1028, 501, 't'}, {1015, 605, 't'}, {1011, 500, 't'},
          {1010, 500, 't'}, {1040, 7000, 't'}, {1016, 599, 't'}, {1029, 7000, 't'}}},
        {"the bottom of the groups at the bottom margin",
         {{1007, 500, 'b'}, {1013, 1807, 'b'}, {1028, 504, 'b'}, {1040, 7002, 'b'}, {1016, 1500, 'b'}, {1029, 7004, 'b'}}},
        {"the form row's Software radio", {{1014, 100, 'l'}, {1015, 700, 'l'}, {1011, 700, 'l'}, {1037, 7000, 'l'}}},
        {"the form row's generate buttons' top",
         {{1014, 800, 't'}, {1015, 702, 't'}, {1011, 702, 't'}, {1037, 7002, 't'}, {1010, 705, 't'}}},
        {"the form row's Hardware radio's right edge", {{1014, 101, 'r'}, {1015, 701, 'r'}, {1011, 701, 'r'}, {1037, 7001, 'r'}}},
        {"the preview's left edge on the narrow graphics pages", {{1014, 600, 'l'}, {1037, 601, 'l'}}},
    };
    for (const Equal& row : table) {
        std::string values;
        int first = 0;
        bool same = true;
        for (std::size_t i = 0; i < row.edges.size(); ++i) {
            const Edge& e = row.edges[i];
            auto page = rects.find(e.page);
            int v = -1;
            if (page != rects.end()) {
                auto c = page->second.find(e.control);
                if (c != page->second.end())
                    v = e.side == 'l' ? c->second.left : e.side == 't' ? c->second.top : e.side == 'r' ? c->second.right : c->second.bottom;
            }
            if (i == 0) first = v;
            same = same && v == first && v >= 0;
            char one[40];
            std::snprintf(one, sizeof one, "%s%d/%d %d", i ? ", " : "", e.page, e.control, v);
            values += one;
        }
        Check(same, "%s: %s", row.what, values.c_str());
    }
    CloseQuietly(p, main);
}

// --- every other window's texts ---------------------------------------------------------
HWND Opened(const Program& p, HWND main, int command, int dialogId) {
    Command(main, command);
    HWND dialog = WaitDialog(p, dialogId);
    Require(dialog != nullptr, "dialog %d opens", dialogId);
    return dialog;
}

void LayoutDialogTexts() {
    Program p = DemoProgram();
    HWND main = StartMain(p);
    DialogFont font;
    HWND panel = StatusPanel(main);
    Check(panel != nullptr && CheckTexts(font, panel, "status panel") > 0, "the status panel's texts measured");
    struct Window {
        int command, dialog, close;
        const char* name;
    };
    const Window windows[] = {
        {IDM_ABOUT, IDD_ABOUT, IDCANCEL, "about"},
        {IDM_DISCLAIMER, IDD_DISCLAIMER, IDOK, "disclaimer"},
        {IDM_CONFIGURATION, IDD_CONFIGURATION, IDCANCEL, "configuration"},
        {IDM_DAMAGE_EDITOR, IDD_DAMAGE_EDITOR, IDCANCEL, "damage-editor"},
        {IDM_AIDS_EDITOR, IDD_AIDS_EDITOR, IDCANCEL, "aids-editor"},
        {IDM_CAMERA_EDITOR, IDD_CAMERA_EDITOR, IDCANCEL, "camera-editor"},
    };
    for (const Window& w : windows) {
        HWND dialog = Opened(p, main, w.command, w.dialog);
        Check(CheckTexts(font, dialog, w.name) > 0, "%s: texts measured", w.name);
        CheckNoOverlaps(dialog, w.name);
        Shot(w.name);
        Click(dialog, w.close);
        Check(WaitGone(dialog), "%s closes", w.name);
    }
    // The information editor, then the viewer of the text it keeps.
    HWND editor = Opened(p, main, IDM_EDIT_INFO, IDD_INFO_EDITOR);
    Check(CheckTexts(font, editor, "information editor") > 0, "information editor: texts measured");
    CheckNoOverlaps(editor, "information editor");
    Shot("information-editor");
    SetText(GetDlgItem(editor, IDC_INFO_EDIT), "A car set of the layout case.");
    Click(editor, IDOK);
    Check(WaitGone(editor), "the editor closes");
    HWND viewer = Opened(p, main, IDM_ABOUT_CAR_SET, IDD_INFO_VIEWER);
    Check(CheckTexts(font, viewer, "information viewer") > 0, "information viewer: texts measured");
    Click(viewer, IDCANCEL);
    Check(WaitGone(viewer), "the viewer closes");
    // The selection dialog of Import from game.
    Command(main, IDM_IMPORT);
    HWND selection = WaitDialogCaption(p, vk::SelectionTitle(vk::TransferMode::Import));
    Require(selection != nullptr, "the selection dialog of Import from game opens");
    Check(CheckTexts(font, selection, "selection") > 0, "selection: texts measured");
    CheckNoOverlaps(selection, "selection");
    Shot("selection");
    Click(selection, IDCANCEL);
    Check(WaitGone(selection), "the selection dialog closes");
    PostMessageA(main, WM_CLOSE, 0, 0);
    Answer(p, IDNO);
    Check(WaitExit(p), "the program ends");
}

}  // namespace

kit::CaseList Cases_layout() {
    static const kit::Case kCases[] = {
        {"layout-pages", LayoutPages},
        {"layout-dialog-texts", LayoutDialogTexts},
    };
    return kit::CaseList(kCases);
}
