// GUI cases: the Pit Boxes page. The pit lane order in its list between the
// two captions, the drag of a row with the real mouse and the bands that
// follow it, the order's Export and Import, the band exchange by double
// click, and "Sort".
#include "kit.h"
#include "preview_checks.h"

#include <vector>

namespace {

using namespace kit;

// The team numbers the list's items carry, top to bottom.
std::vector<int> ListTeams(HWND list) {
    // Reads the number stored with each item instead of its text, so the result does not depend on
    // how teams are named or drawn. An empty list gives an empty vector.
    std::vector<int> teams;
    int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) teams.push_back(static_cast<int>(SendMessageA(list, LB_GETITEMDATA, i, 0)));
    return teams;
}

// Each number is followed by a blank, the last one too, which is why the expected strings in this
// file end with one.
std::string Joined(const std::vector<int>& teams) {
    std::string s;
    for (int t : teams) s += std::to_string(t) + " ";
    return s;
}

// Client point of the middle of list row `row`.
POINT RowCentre(HWND list, int row) {
    // Counts rows from the top edge of the list, so it holds only while the list is not scrolled
    // and its rows are equally high. With rows 16 pixels high, row 3 has its middle at 3 * 16 + 8
    // = 56.
    int height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    RECT r;
    GetClientRect(list, &r);
    return POINT{r.right / 2, row * height + height / 2};
}

// Follows one order through the page: dragged, exported, disturbed, imported. The order left by
// the first drag, 3 0 1 2 and so on, is also what the double click at the end relies on to find
// the team's own band.
void OrderDragAndBands() {
    Program p = DemoProgram();
    HWND main = StartMain(p);
    HWND page = ChooseTab(main, IDD_PAGE_PIT_BOXES);
    Require(page != nullptr, "the Pit Boxes page opens");
    HWND list = GetDlgItem(page, IDC_PITBOX_LIST);
    HWND sheet = GetDlgItem(page, IDC_PITBOX_SHEET_PREVIEW);
    HWND band = GetDlgItem(page, IDC_PITBOX_BAND_PREVIEW);
    Check(Joined(ListTeams(list)) == "0 1 2 3 4 5 6 7 8 9 10 ", "a new car set lists the teams in pit lane order: %s",
          Joined(ListTeams(list)).c_str());
    // All three rectangles are in screen coordinates, so windows with different client areas can
    // be compared directly.
    RECT entrance = ScreenRect(GetDlgItem(page, IDC_PITBOX_ENTRANCE)), exit = ScreenRect(GetDlgItem(page, IDC_PITBOX_EXIT));
    RECT box = ScreenRect(list);
    Check(entrance.bottom <= box.top && exit.top >= box.bottom, "between \"%s\" and \"%s\"",
          TextOf(page, IDC_PITBOX_ENTRANCE).c_str(), TextOf(page, IDC_PITBOX_EXIT).c_str());
    Check(ListSelection(list) == 0, "the current team's item is selected");
    Check(Visible(page, IDC_PITBOX_SHEET_NO_HARDWARE) && Visible(page, IDC_PITBOX_BAND_NO_HARDWARE),
          "no sheet yet: both labels show");

    Click(page, IDC_PITBOX_IMPORT);
    Require(WaitFor([&] { return !FrameIsFace(sheet) && !FrameIsFace(band); }), "Import shows the sheet and the team's band");
    WaitPainted(main);
    // Taken only after painting has finished, because the checks after the drag compare these
    // pixels one by one.
    std::vector<COLORREF> sheetBefore = FramePixels(sheet), bandBefore = FramePixels(band);
    PaintedShot(main, "imported");

    // Row 3 dragged to the top: teams 0-2 move down one place, and their bands with them.
    Drag(list, RowCentre(list, 3), POINT{RowCentre(list, 0).x, 1}, 10);
    {
        // The wait stands on its own line so that the list is read for the message only
        // afterwards. As arguments of one call the two could be evaluated in either order, and the
        // message might show the list before the drag.
        bool ok = WaitFor([&] { return Joined(ListTeams(list)) == "3 0 1 2 4 5 6 7 8 9 10 "; });
        Check(ok, "the drag reorders the list: %s",
              Joined(ListTeams(list)).c_str());
    }
    Check(ListSelection(list) == 0, "the moved item is selected");
    Check(WaitFor([&] { return !SamePixels(sheetBefore, FramePixels(sheet)); }), "the bands of the sheet moved");
    // The sheet must change and this preview must not: team 0 has gone from position 0 to position
    // 1 and taken its band along, so the same picture is now drawn from another place.
    Check(SamePixels(bandBefore, FramePixels(band)), "the team's band preview shows the band that moved with it");
    Check(Changed(main), "the new order marks the car set changed");
    PaintedShot(main, "dragged");

    // Export, another drag, Import: the exported order comes back.
    Click(page, IDC_PITBOX_ORDER_EXPORT);
    std::string text = Answer(p, IDOK);
    Check(text == Str(vk::str::FilePatchedSuccessfully), "order Export: '%s'", text.c_str());
    Drag(list, RowCentre(list, 5), RowCentre(list, 8), 10);
    {
        // Only a difference from the exported order is needed here. It gives the Import something
        // to undo; without it, the comparison below would pass even if the Import did nothing.
        bool ok = WaitFor([&] { return Joined(ListTeams(list)) != "3 0 1 2 4 5 6 7 8 9 10 "; });
        Check(ok, "a second drag: %s",
              Joined(ListTeams(list)).c_str());
    }
    Click(page, IDC_PITBOX_ORDER_IMPORT);
    {
        bool ok = WaitFor([&] { return Joined(ListTeams(list)) == "3 0 1 2 4 5 6 7 8 9 10 "; });
        Check(ok,
              "order Import gives the exported list back: %s", Joined(ListTeams(list)).c_str());
    }

    // A double click on the team's own band beeps and changes nothing. The
    // band's outline blinks, so the sheet has two looks: both are taken
    // first, and afterwards the sheet must show one of them.
    WaitPainted(main);
    // The distinct pictures of the sheet seen so far; a frame is added only if it matches none of
    // them.
    std::vector<std::vector<COLORREF>> looks;
    auto knownLook = [&](const std::vector<COLORREF>& now) {
        for (const std::vector<COLORREF>& look : looks)
            if (SamePixels(look, now)) return true;
        return false;
    };
    // Polls until both looks are found or about three blink intervals have passed. The result is
    // not checked: without blinking, the single look is enough. In that case GetCaretBlinkTime
    // gives INFINITE, which becomes -1 as an int, and the wait is 3 * -1 + 500 = 497 ms.
    WaitFor([&] {
        std::vector<COLORREF> now = FramePixels(sheet);
        if (!knownLook(now)) looks.push_back(now);
        return looks.size() >= 2;
    }, 3 * static_cast<int>(GetCaretBlinkTime()) + 500);
    RECT r;
    GetClientRect(sheet, &r);
    const int ownBand = 2;  // team 0 now stands at position 1, which uses band 2
    // The frame has a border of 2 pixels on each side and eleven bands between. Counted in half
    // bands, the middle of band b lies at (2b + 1) / 22 of the inner height. With a height of 180
    // and band 2 that is 2 + 176 * 5 / 22 = 42.
    const int rowY = 2 + ((r.bottom - 4) * (2 * ownBand + 1)) / 22;
    MouseDoubleClick(sheet, r.right / 2, rowY);
    WaitPainted(main);
    Check(knownLook(FramePixels(sheet)), "a double click on the team's own band changes nothing");
    Check(FindTop(p, IsMessageBox) == nullptr, "and shows no message");

    // "Sort" explains the order of the file.
    Click(page, IDC_PITBOX_SORT);
    HWND sortBox = WaitDialogCaption(p, kit::DialogText(vk::dlg::PitBoxOrderTitle));
    Check(sortBox != nullptr, "\"Sort\" shows its box");
    // If the box is missing, the check above has already failed; skipping this part still lets the
    // program be closed in an orderly way.
    if (sortBox) {
        Check(BoxText(sortBox) == kit::DialogText(vk::dlg::PitBoxOrderExplanation), "with the explanation: %s",
              BoxText(sortBox).c_str());
        PaintedShot(main, "sort");
        Click(sortBox, IDOK);
        WaitGone(sortBox);
    }
    CloseAfterChange(p, main);
}


// The zoom has no caption to search for. Its class is the one of every standard dialog, message
// boxes included, so the empty text and the main window as owner are needed to tell it apart.
HWND WaitZoom(const Program& p, HWND main) {
    return WaitTop(p, [&](HWND w) { return ClassOf(w) == "#32770" && Text(w).empty() && GetWindow(w, GW_OWNER) == main; },
                   5000);
}

// The band buttons on a form without a sheet, and the two previews' zooms.
void BandButtonsAndZooms() {
    Program p = DemoProgram();
    HWND main = StartMain(p);
    HWND page = ChooseTab(main, IDD_PAGE_PIT_BOXES);
    Require(page != nullptr, "the Pit Boxes page opens");
    HWND sheet = GetDlgItem(page, IDC_PITBOX_SHEET_PREVIEW);
    HWND band = GetDlgItem(page, IDC_PITBOX_BAND_PREVIEW);
    // Loading must work before there is a sheet, since loading a band is one way to make one;
    // saving has nothing to write yet.
    Check(Enabled(page, IDC_PITBOX_BAND_LOAD) && !Enabled(page, IDC_PITBOX_BAND_SAVE_AS),
          "without a sheet the band can be loaded, not saved");
    std::string bandFile = PatternBitmap(p, "band.bmp", 256, 16, 24);
    Click(page, IDC_PITBOX_BAND_LOAD);
    Require(Choose(p, vk::str::LoadHardwarePitBoxTitle, bandFile), "the band Load chooser takes a file");
    Check(WaitFor([&] { return !FrameIsFace(band, 0.5, 0.5) && Enabled(page, IDC_PITBOX_REMOVE); }),
          "the band makes a sheet and shows in the band preview");
    Check(Enabled(page, IDC_PITBOX_BAND_SAVE_AS), "now the band can be saved");
    Click(page, IDC_PITBOX_BAND_SAVE_AS);
    Require(Choose(p, vk::str::SaveHardwarePitBoxTitle, p.folder + "\\saved-band.bmp"), "band Save as...");
    // Compares whole files, so header and pixels must both survive the way through the sheet. It
    // waits because the chooser may be gone before the file is completely written.
    Check(WaitFor([&] { return ReadAll(p.folder + "\\saved-band.bmp") == ReadAll(bandFile); }),
          "the saved band is the loaded one");
    WaitPainted(main);
    PaintedShot(main, "band-loaded");

    RECT r;
    GetClientRect(sheet, &r);
    // Takes off the 2 pixel border on both sides; the zoom is measured from the picture, not from
    // the frame.
    const int sheetWidth = r.right - 4;
    // Only presses the button. The zoom lives as long as it is held, so everything about it has to
    // be checked before the release further down.
    RightButton(sheet, r.right / 2, r.bottom / 2, true);
    HWND zoom = WaitZoom(p, main);
    Check(zoom != nullptr, "a right press on the sheet opens the zoom");
    if (zoom) {
        RECT z;
        GetWindowRect(zoom, &z);
        const int w = static_cast<int>(sheetWidth * 2.2);
        // Height follows from the unrounded width, and both are cut to whole pixels only at the
        // end. A preview 256 wide gives 563 by 387, from 563.2 and 387.2.
        Check(z.right - z.left == w && z.bottom - z.top == static_cast<int>(sheetWidth * 2.2 * 176 / 256),
              "sheet zoom %ldx%ld for a preview %d wide", z.right - z.left, z.bottom - z.top, sheetWidth);
    }
    RightButton(sheet, 0, 0, false);
    // A zoom that never opened has already failed its own check and is not reported a second time
    // here.
    Check(zoom == nullptr || WaitGone(zoom), "the release closes it");
    GetClientRect(band, &r);
    const int bandWidth = r.right - 4;
    RightButton(band, r.right / 2, r.bottom / 2, true);
    zoom = WaitZoom(p, main);
    Check(zoom != nullptr, "a right press on the band opens the zoom");
    if (zoom) {
        RECT z;
        GetWindowRect(zoom, &z);
        // Pure integer arithmetic, so the multiplication has to come before the division: 16 / 256
        // alone would be 0. A preview 256 wide gives 512 by 32.
        Check(z.right - z.left == 2 * bandWidth && z.bottom - z.top == 2 * bandWidth * 16 / 256,
              "band zoom %ldx%ld for a preview %d wide", z.right - z.left, z.bottom - z.top, bandWidth);
        PaintedShot(main, "band-zoom");
    }
    RightButton(band, 0, 0, false);
    Check(zoom == nullptr || WaitGone(zoom), "the release closes it");
    CloseAfterChange(p, main);
}
}  // namespace

kit::CaseList Cases_pit_boxes() {
    // Each entry pairs the name of a case with its function; the table is static so that it
    // remains valid after the return.
    static const kit::Case kCases[] = {
        {"pit-boxes-order-drag-bands", OrderDragAndBands},
        {"pit-boxes-band-buttons-zooms", BandButtonsAndZooms},
    };
    return kit::CaseList(kCases);
}
