// GUI cases: the Artwork page: Import with the logo animation (and nothing
// else moving), a driver box's move that comes to rest, Save as of the
// 1024 x 650 bitmap, a wrong-sized bitmap refused with the artwork kept,
// Export then Import into a new car set, a game without its executable,
// and many rounds through every tab with the memory staying flat.
#include <algorithm>
#include <vector>

#include "imaging/image.h"
#include "kit.h"
#include "preview_checks.h"

namespace {

using namespace kit;

RECT PageClient(HWND page) {
    RECT r{};
    GetClientRect(page, &r);
    return r;
}

bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Pixels of the page that differ between two pictures of it, counted inside
// and outside the given views.
struct Difference {
    int inside = 0;
    int outside = 0;
    RECT outsideBox{1 << 20, 1 << 20, -1, -1};  // bounds of the changes outside
};
Difference Compare(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b, int width,
                   const std::vector<RECT>& views) {
    Difference d;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
        bool in = false;
        for (const RECT& v : views) in = in || Inside(v, x, y);
        ++(in ? d.inside : d.outside);
        if (!in) {
            d.outsideBox.left = std::min<LONG>(d.outsideBox.left, x);
            d.outsideBox.top = std::min<LONG>(d.outsideBox.top, y);
            d.outsideBox.right = std::max<LONG>(d.outsideBox.right, x + 1);
            d.outsideBox.bottom = std::max<LONG>(d.outsideBox.bottom, y + 1);
        }
    }
    return d;
}

void ArtworkPage() {
    Program p = DemoProgram();
    HWND main = StartMain(p);
    HWND page = ChooseTab(main, IDD_PAGE_ARTWORK);
    Require(page != nullptr, "the Artwork page opens");
    Check(IsWindowVisible(TeamList(main)) != 0, "the team list stays beside the page");
    Check(!Changed(main), "opening the page leaves the title without the changed mark");
    Check(Visible(page, IDC_ARTWORK_NONE_FIRST) && !Visible(page, IDC_ARTWORK_GRID_LABEL),
          "\"NO MENU ARTWORK BITMAP\" shows instead of the screen labels");
    Check(!Enabled(page, IDC_ARTWORK_SAVE_AS) && !Enabled(page, IDC_ARTWORK_FIRST_DRIVER) &&
              TextOf(page, IDC_ARTWORK_FIRST_DRIVER).empty(),
          "without artwork Save as and the driver boxes are off");
    Shot("new");

    Click(page, IDC_ARTWORK_IMPORT);
    Check(WaitFor([&] { return Visible(page, IDC_ARTWORK_GRID_LABEL) && !Visible(page, IDC_ARTWORK_NONE_FIRST); }),
          "Import shows the artwork and its labels");
    Check(Changed(main), "Import marks the car set changed");
    Check(!Enabled(page, IDC_ARTWORK_IMPORT) && !Enabled(page, IDC_ARTWORK_EXPORT), "GameFile artwork: Import and Export off");
    Check(TextOf(page, IDC_ARTWORK_FIRST_DRIVER) == "[01] Drivers Name", "driver box text: '%s'",
          TextOf(page, IDC_ARTWORK_FIRST_DRIVER).c_str());

    // The logo turns; nothing outside the animated views changes.
    const RECT all = PageClient(page);
    const int width = all.right - all.left;
    const RECT logo = PreviewRect(page, IDC_ARTWORK_LOGO_VIEW);
    const std::vector<RECT> animated = {logo, PreviewRect(page, IDC_ARTWORK_FIRST_DRIVER_VIEW),
                                        PreviewRect(page, IDC_ARTWORK_SECOND_DRIVER_VIEW)};
    // Once every view is painted.
    WaitFor([&] { return Painted(page, PreviewRect(page, IDC_ARTWORK_BADGE_VIEW)); });
    Shot("logo-1");
    std::vector<COLORREF> first = Pixels(page, all), second;
    Check(WaitFor([&] {
              second = Pixels(page, all);
              return Compare(first, second, width, {logo}).inside > 0;
          }, 2000),
          "the logo view animates");
    Shot("logo-2");
    Difference d = Compare(first, second, width, animated);
    Check(d.outside == 0, "nothing outside the animated views changed (%d pixels in %ld,%ld-%ld,%ld)", d.outside,
          d.outsideBox.left, d.outsideBox.top, d.outsideBox.right, d.outsideBox.bottom);

    // A driver box starts a move of its view that comes to rest.
    const RECT driver = PreviewRect(page, IDC_ARTWORK_FIRST_DRIVER_VIEW);
    std::vector<COLORREF> rest = Pixels(page, driver);
    Click(page, IDC_ARTWORK_FIRST_DRIVER);
    Check(WaitFor([&] { return Pixels(page, driver) != rest; }, 2000), "a click on the driver box moves the view");
    Sleep(400);  // three 55 ms frames end the move; then the view must hold still
    std::vector<COLORREF> stopped = Pixels(page, driver);
    Sleep(300);
    Check(Pixels(page, driver) == stopped, "the driver view stays still after its move");
    Shot("driver-moved");

    {
        HWND view = GetDlgItem(page, IDC_ARTWORK_BADGE_VIEW);
        RECT inner;
        GetClientRect(view, &inner);
        const int w = inner.right - 4;
        CheckZoom(p, main, view, inner.right / 2, inner.bottom / 2, 3 * w, w * 168 / 115, "badge");
    }

    // Save as: the 1024 x 650 artwork bitmap.
    Click(page, IDC_ARTWORK_SAVE_AS);
    Require(Choose(p, vk::str::SaveMenuArtTitle, p.folder + "\\art.bmp"), "Save as takes a name");
    Check(WaitFor([&] { return ReadAll(p.folder + "\\art.bmp").size() == 54u + 3072u * 650u; }),
          "a 1024 x 650 24-bit bitmap is written");

    // A 1024 x 651 bitmap is refused and the artwork stays on screen.
    const RECT badge = PreviewRect(page, IDC_ARTWORK_BADGE_VIEW);
    std::vector<COLORREF> shown = Pixels(page, badge);
    Require(WriteFilledBitmap(p.folder + "\\tall.bmp", 1024, 651, vk::kDepth24, RGB(200, 0, 0)), "a 1024 x 651 bitmap");
    Click(page, IDC_ARTWORK_LOAD);
    Require(Choose(p, vk::str::OpenMenuArtTitle, p.folder + "\\tall.bmp"), "Load takes the file");
    std::string text = Answer(p, IDOK);
    Check(text == Str(vk::str::CouldntLoadBitmap), "a 1024 x 651 bitmap: '%s'", text.c_str());
    Check(WaitFor([&] { return Pixels(page, badge) == shown; }), "the shown artwork is kept");

    // Team 1 takes team 0's artwork from the file and exports it; a new car
    // set imports it back.
    Click(TeamList(main), IDC_TEAM_FIRST + 1);
    Check(WaitFor([&] { return Visible(page, IDC_ARTWORK_NONE_FIRST); }), "team 1 has no artwork yet");
    Click(page, IDC_ARTWORK_LOAD);
    Require(Choose(p, vk::str::OpenMenuArtTitle, p.folder + "\\art.bmp"), "Load takes the saved bitmap");
    Check(WaitFor([&] { return Enabled(page, IDC_ARTWORK_EXPORT); }), "a loaded bitmap can be exported");
    Check(TextOf(page, IDC_ARTWORK_SECOND_DRIVER) == "[04] Drivers Name", "team 1's second driver box: '%s'",
          TextOf(page, IDC_ARTWORK_SECOND_DRIVER).c_str());
    Click(page, IDC_ARTWORK_EXPORT);
    text = Answer(p, IDOK);
    Check(text == Str(vk::str::FilePatchedSuccessfully), "Export: '%s'", text.c_str());
    Command(main, IDM_NEW);
    Answer(p, IDNO);
    Check(WaitFor([&] { return Visible(page, IDC_ARTWORK_NONE_FIRST); }), "New shows no artwork");
    Check(!Changed(main), "a new car set has no change mark");
    Click(page, IDC_ARTWORK_IMPORT);
    Check(WaitFor([&] { return Enabled(page, IDC_ARTWORK_SAVE_AS); }), "team 1's artwork is imported");
    Click(page, IDC_ARTWORK_SAVE_AS);
    Require(Choose(p, vk::str::SaveMenuArtTitle, p.folder + "\\back.bmp"), "Save as takes a second name");
    Check(WaitFor([&] { return Exists(p.folder + "\\back.bmp"); }), "the imported artwork is saved");
    Check(ReadAll(p.folder + "\\back.bmp") == ReadAll(p.folder + "\\art.bmp"),
          "Export then Import gives back the same team images");
    Shot("round-trip");

    // Remove empties the views.
    Click(page, IDC_ARTWORK_REMOVE);
    Answer(p, IDYES);
    Check(WaitFor([&] { return Visible(page, IDC_ARTWORK_NONE_FIRST) && !Enabled(page, IDC_ARTWORK_REMOVE); }),
          "Remove shows \"NO MENU ARTWORK BITMAP\" again");
    Check(WaitFor([&] { return !Painted(page, PreviewRect(page, IDC_ARTWORK_GRID_VIEW)); }), "the grid screen view is empty");
    Check(CloseAfterChange(p, main), "the program ends");
}

void ArtworkWithoutExecutable() {
    Program p = DemoProgram();
    HWND main = StartWithoutExecutable(p);
    HWND page = ChooseTab(main, IDD_PAGE_ARTWORK);
    Require(page != nullptr, "the Artwork page opens");
    Check(!Enabled(page, IDC_ARTWORK_IMPORT) && !Enabled(page, IDC_ARTWORK_EXPORT),
          "Import and Export are disabled without the game's executable");
    Check(Enabled(page, IDC_ARTWORK_LOAD), "Load stays usable");
    Shot("no-executable");
    CloseQuietly(p, main);
}

// Every tab, forwards and back, many times: the pages keep opening and the
// program's memory does not grow with the rounds.
void TabRounds() {
    Program p = DemoProgram();
    HWND main = StartMain(p);
    // Images on the pages that hold the most: the helmets, the artwork, the wheels.
    HWND page = ChooseTab(main, IDD_PAGE_HELMETS);
    Require(page != nullptr, "the Helmets page opens");
    Click(page, IDC_HELMETS_SHEET_IMPORT);
    Require(WaitFor([&] { return Enabled(page, IDC_HELMETS_SHEET_EXPORT); }), "the helmets are imported");
    page = ChooseTab(main, IDD_PAGE_ARTWORK);
    Require(page != nullptr, "the Artwork page opens");
    Click(page, IDC_ARTWORK_IMPORT);
    Require(WaitFor([&] { return Enabled(page, IDC_ARTWORK_SAVE_AS); }), "the artwork is imported");
    page = ChooseTab(main, IDD_PAGE_WHEELS);
    Require(page != nullptr, "the Wheels page opens");
    Click(page, IDC_WHEELS_LEFT_IMPORT);
    Require(WaitFor([&] { return Enabled(page, IDC_WHEELS_LEFT_SAVE_AS); }), "the wheels are imported");

    std::size_t early = 0;
    bool allOpened = true;
    for (int round = 1; round <= 50; ++round) {
        allOpened = ChooseTab(main, IDD_PAGE_MISCELLANEOUS) && allOpened;
        allOpened = ChooseTab(main, IDD_PAGE_TEAMS) && allOpened;
        if (round == 5) early = WorkingSet(p);
    }
    const std::size_t late = WorkingSet(p);
    Check(allOpened, "every round reached the last and the first tab");
    Check(early > 0 && late < early + 8u * 1024 * 1024, "the working set stays flat: %u KB after 5 rounds, %u KB after 50",
          static_cast<unsigned>(early / 1024), static_cast<unsigned>(late / 1024));
    page = ChooseTab(main, IDD_PAGE_ARTWORK);
    Check(page != nullptr && Visible(page, IDC_ARTWORK_GRID_LABEL), "the artwork still shows after the rounds");
    Shot("after-rounds");
    Check(CloseAfterChange(p, main), "the program ends");
}

}  // namespace

kit::CaseList Cases_artwork() {
    static const kit::Case kCases[] = {
        {"artwork-page", ArtworkPage},
        {"artwork-without-executable", ArtworkWithoutExecutable},
        {"artwork-tab-rounds", TabRounds},
    };
    return kit::CaseList(kCases);
}
