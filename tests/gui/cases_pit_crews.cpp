// GUI cases: the Pit Crews page: the upgrade of the game's shared pit crew
// files when the page opens (and not again), the area list and the ramp it
// marks in the colour grid, a grid click recolouring the template, "<<<
// Copy", the colours' Export and Import, and a game without its executable.
#include <vector>

#include "game/pit_crew_files.h"
#include "imaging/image.h"
#include "imaging/jam.h"
#include "kit.h"
#include "pages/pit_crew.h"
#include "preview_checks.h"

namespace {

using namespace kit;

constexpr COLORREF kWhite = RGB(255, 255, 255);

long long FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Cuts the checksum trailer off a file, as an old installation has it.
void DropTrailer(const std::string& path) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    LARGE_INTEGER end;
    end.QuadPart = FileSize(path) - 4;
    SetFilePointerEx(h, end, nullptr, FILE_BEGIN);
    SetEndOfFile(h);
    CloseHandle(h);
}

// The top left pixel of a grid cell (its white mark when the cell is in the ramp).
COLORREF CellCorner(HWND page, int cell) {
    RECT grid = PreviewRect(page, IDC_PIT_CREWS_GRID);
    vk::CellRect c = vk::ColourGridCell(grid.left, grid.top, grid.right - grid.left, grid.bottom - grid.top, cell);
    return PixelOf(page, c.left, c.top);
}
POINT CellCentre(HWND page, int cell) {
    RECT grid = PreviewRect(page, IDC_PIT_CREWS_GRID);
    vk::CellRect c = vk::ColourGridCell(grid.left, grid.top, grid.right - grid.left, grid.bottom - grid.top, cell);
    return POINT{(c.left + c.right) / 2, (c.top + c.bottom) / 2};
}

void ChooseArea(HWND page, int area) {
    HWND combo = GetDlgItem(page, IDC_PIT_CREWS_AREAS);
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(area), 0);
    PostMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_PIT_CREWS_AREAS, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// The ramp's white outlines also touch the corners of the cells right and
// below its last ones; the cell before it and one two rows down stay black.
bool RampAt(HWND page, int start) {
    return CellCorner(page, start) == kWhite && CellCorner(page, start + 15) == kWhite &&
           CellCorner(page, start - 1) != kWhite && CellCorner(page, start + 33) != kWhite;
}

// Moves to the next tab with a posted key, not waiting for the program,
// which is busy while the page opens, and watches for the progress dialog
// until the Pit Crews page is open. Its text is read from the window's
// caption, which asks nothing of the busy program.
bool OpenNextTabWatchingProgress(const Program& p, HWND main, std::string& action) {
    PostMessageA(GetDlgItem(main, IDC_MAIN_TABS), WM_KEYDOWN, VK_RIGHT, 0);
    PostMessageA(GetDlgItem(main, IDC_MAIN_TABS), WM_KEYUP, VK_RIGHT, 0);
    auto opened = [&] {
        HWND w = PageOf(main, IDD_PAGE_PIT_CREWS);
        return w && IsWindowVisible(w) && IsWindowEnabled(main);
    };
    bool shown = false;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 10000 && !opened()) {
        HWND progress = FindTop(p, [](HWND w) { return GetDlgItem(w, IDC_PROGRESS_ACTION) != nullptr; });
        if (!progress) continue;
        shown = true;
        char text[200] = "";
        GetWindowTextA(GetDlgItem(progress, IDC_PROGRESS_ACTION), text, sizeof text);
        if (text[0] && action.empty()) {
            action = text;
            Shot("upgrading");
        }
    }
    return shown;
}

void PitCrewsPage() {
    Program p = DemoProgram();
    const std::string game = p.folder + "\\demo";
    HWND main = StartMain(p);
    HWND cockpits = ChooseTab(main, IDD_PAGE_COCKPITS);
    Require(cockpits != nullptr, "the Cockpits page opens");

    // The shared files lose their trailers while the program runs; the page upgrades them as it opens.
    std::vector<long long> sizes;
    for (int i = 0; i < vk::kPitCrewSharedCount; ++i) {
        std::string path = vk::JamPath(game, vk::kPitCrewSharedJam + i, false);
        sizes.push_back(FileSize(path));
        DropTrailer(path);
        Check(FileSize(path) == sizes.back() - 4, "file %d loses its trailer (%lld to %lld bytes)", i, sizes.back(),
              FileSize(path));
    }
    std::string action;
    const bool shown = OpenNextTabWatchingProgress(p, main, action);
    Check(shown, "a progress dialog comes up while the page opens");
    Check(action == kit::DialogText(vk::dlg::ProgressUpgradingPitCrews), "the progress dialog shows '%s'",
          action.c_str());
    HWND page = nullptr;
    Require(WaitFor([&] { return (page = PageOf(main, IDD_PAGE_PIT_CREWS)) != nullptr && IsWindowVisible(page); }),
            "the Pit Crews page opens");
    bool sealed = true;
    for (int i = 0; i < vk::kPitCrewSharedCount; ++i)
        sealed = FileSize(vk::JamPath(game, vk::kPitCrewSharedJam + i, false)) == sizes[i] && sealed;
    Check(sealed, "every shared file has its trailer again");
    Check(!Changed(main), "opening the page leaves the title without the changed mark");
    Check(Visible(page, IDC_PIT_CREWS_NO_HARDWARE), "\"NO HARDWARE PIT CREW BITMAP\" on a new car set");
    Check(!Visible(page, IDC_PIT_CREWS_TEMPLATE_UNABLE) && Painted(page, PreviewRect(page, IDC_PIT_CREWS_TEMPLATE)),
          "the colour template is shown");
    Check(ComboItems(GetDlgItem(page, IDC_PIT_CREWS_AREAS)).size() == 13, "thirteen areas in the list");

    // A second opening finds nothing to upgrade.
    FILETIME before = WriteTime(vk::JamPath(game, vk::kPitCrewSharedJam, false));
    Require(ChooseTab(main, IDD_PAGE_COCKPITS) != nullptr, "back to the Cockpits page");
    std::string second;
    Check(!OpenNextTabWatchingProgress(p, main, second), "the second opening shows no progress dialog");
    FILETIME after = WriteTime(vk::JamPath(game, vk::kPitCrewSharedJam, false));
    Check(CompareFileTime(&before, &after) == 0, "and leaves the shared files alone");
    Require(WaitFor([&] { return (page = PageOf(main, IDD_PAGE_PIT_CREWS)) != nullptr && IsWindowVisible(page); }),
            "the Pit Crews page is open again");

    // "Goggles." gets ramp 40 from a click in the grid; the template changes.
    const RECT templ = PreviewRect(page, IDC_PIT_CREWS_TEMPLATE);
    ChooseArea(page, 1);
    std::vector<COLORREF> plain = Pixels(page, templ);
    POINT at = CellCentre(page, 40);
    MouseClick(page, at.x, at.y);
    Check(WaitFor([&] { return RampAt(page, 40); }, 3000), "a grid click marks the ramp from cell 40");
    Check(WaitFor([&] { return Pixels(page, templ) != plain; }), "the template preview is recoloured");
    Check(Changed(main), "a colour change marks the car set changed");
    // "Head." on ramp 100; choosing "Goggles." again marks its ramp.
    ChooseArea(page, 0);
    at = CellCentre(page, 100);
    MouseClick(page, at.x, at.y);
    Check(WaitFor([&] { return RampAt(page, 100); }), "the second area's ramp from cell 100");
    ChooseArea(page, 1);
    Check(WaitFor([&] { return RampAt(page, 40) && CellCorner(page, 100) != kWhite; }),
          "choosing an area in the list marks its ramp");
    Shot("colours");

    // The colours into the game, a change, and back from the game.
    Click(page, IDC_PIT_CREWS_COLOURS_EXPORT);
    std::string text = Answer(p, IDOK);
    Check(text == Str(vk::str::FilePatchedSuccessfully), "colours Export: '%s'", text.c_str());
    at = CellCentre(page, 60);
    MouseClick(page, at.x, at.y);
    Check(WaitFor([&] { return RampAt(page, 60); }), "a new ramp from cell 60");
    Click(page, IDC_PIT_CREWS_COLOURS_IMPORT);
    Check(WaitFor([&] { return RampAt(page, 40); }), "colours Import reads back the exported ramp");

    // "<<< Copy" paints the pit crew from the template.
    Click(page, IDC_PIT_CREWS_COPY);
    Check(WaitFor([&] { return !Visible(page, IDC_PIT_CREWS_NO_HARDWARE) && Enabled(page, IDC_PIT_CREWS_SAVE_AS); }),
          "\"<<< Copy\" gives the pit crew an image");
    Check(WaitFor([&] { return Painted(page, PreviewRect(page, IDC_PIT_CREWS_PREVIEW)); }),
          "the pit crew preview is filled");
    Click(page, IDC_PIT_CREWS_OPTION_BOTH + 1);
    Shot("copied");

    Check(CloseAfterChange(p, main), "the program ends");
}

void PitCrewsWithoutExecutable() {
    Program p = DemoProgram();
    HWND main = StartWithoutExecutable(p);
    HWND page = ChooseTab(main, IDD_PAGE_PIT_CREWS);
    Require(page != nullptr, "the Pit Crews page opens");
    for (int id : {IDC_PIT_CREWS_IMPORT, IDC_PIT_CREWS_EXPORT, IDC_PIT_CREWS_COLOURS_IMPORT, IDC_PIT_CREWS_COLOURS_EXPORT})
        Check(!Enabled(page, id), "button %d is disabled without the game's executable", id);
    Check(Enabled(page, IDC_PIT_CREWS_LOAD) && Enabled(page, IDC_PIT_CREWS_COPY), "Load and \"<<< Copy\" stay usable");
    Shot("no-executable");
    CloseQuietly(p, main);
}

}  // namespace

kit::CaseList Cases_pit_crews() {
    static const kit::Case kCases[] = {
        {"pit-crews-page", PitCrewsPage},
        {"pit-crews-without-executable", PitCrewsWithoutExecutable},
    };
    return kit::CaseList(kCases);
}
