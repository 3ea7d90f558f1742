// GUI cases: the Cockpits page. Import and generation between the 256 x 64
// software and the 256 x 256 hardware cockpit, the template file the
// generation rebuilds, and the sizes a loaded bitmap must have.
#include "kit.h"
#include "preview_checks.h"

namespace {

using namespace kit;

HWND Preview(HWND page) { return GetDlgItem(page, IDC_COCKPITS_PREVIEW); }

// One case goes through both directions in turn: hardware from the game makes software, then
// software from the game makes hardware. The zoom and the refused bitmap are tried in between,
// while the smaller software image is on show.
void ImportGenerateAndSizes() {
    Program p = DemoProgram();
    HWND main = StartMain(p);
    HWND page = ChooseTab(main, IDD_PAGE_COCKPITS);
    Require(page != nullptr, "the Cockpits page opens");
    Check(WaitFor([&] { return Visible(page, IDC_COCKPITS_NO_HARDWARE); }), "\"%s\" on a new car set",
          kit::DialogText(vk::dlg::CockpitsNoHardware).c_str());
    Check(!Enabled(page, IDC_COCKPITS_GENERATE_SOFTWARE) && !Enabled(page, IDC_COCKPITS_GENERATE_HARDWARE),
          "both generate buttons are disabled");

    Click(page, IDC_COCKPITS_IMPORT);
    Require(WaitFor([&] { return !Visible(page, IDC_COCKPITS_NO_HARDWARE) && !FrameIsFace(Preview(page)); }),
            "Import shows the hardware cockpit");
    // Looks at a point nine tenths down, which a software cockpit would leave empty, so it tells
    // the two sizes apart.
    Check(WaitFor([&] { return !FrameIsFace(Preview(page), 0.5, 0.9); }), "the hardware cockpit fills the whole preview");
    Click(page, IDC_COCKPITS_GENERATE_SOFTWARE);
    Require(WaitFor([&] { return Checked(page, IDC_COCKPITS_SOFTWARE); }), "Generate Software shows the Software form");
    // The software image is 64 rows against 256, a quarter of the preview. A point at 0.1 is
    // therefore inside it, while 0.4 and 0.9 in the next check lie below.
    Check(WaitFor([&] { return !FrameIsFace(Preview(page), 0.5, 0.1); }), "the top quarter shows the software cockpit");
    Check(WaitFor([&] { return FrameIsFace(Preview(page), 0.5, 0.4) && FrameIsFace(Preview(page), 0.5, 0.9); }),
          "below the top quarter the preview is the face colour");
    PaintedShot(main, "generated-software");

    // The zoom shows the software cockpit; a press below it beeps.
    RECT frame;
    GetClientRect(Preview(page), &frame);
    const int previewWidth = frame.right - 4;
    // Used for both outcomes. When no zoom is expected, the full three seconds pass before the
    // null result counts.
    auto zoomWindow = [&] {
        return WaitTop(p, [&](HWND w) { return ClassOf(w) == "#32770" && Text(w).empty() && GetWindow(w, GW_OWNER) == main; },
                       3000);
    };
    RightButton(Preview(page), frame.right / 2, frame.bottom * 3 / 4, true);
    Check(zoomWindow() == nullptr, "a press below the software cockpit opens no zoom");
    // Ends the first press even though it opened nothing, so that the next one starts afresh.
    RightButton(Preview(page), 0, 0, false);
    RightButton(Preview(page), frame.right / 2, frame.bottom / 10, true);
    HWND zoom = zoomWindow();
    Check(zoom != nullptr, "a press on the software cockpit opens the zoom");
    if (zoom) {
        RECT z;
        GetWindowRect(zoom, &z);
        // Twice the preview's width, with the height in the image's own 64 to 256 proportion: a
        // preview 200 wide gives 400 x 100.
        Check(z.right - z.left == 2 * previewWidth && z.bottom - z.top == 2 * previewWidth * 64 / 256,
              "zoom %ldx%ld for a preview %d wide", z.right - z.left, z.bottom - z.top, previewWidth);
    }
    RightButton(Preview(page), 0, 0, false);
    Check(zoom == nullptr || WaitGone(zoom), "the release closes it");

    // A software BMP of the hardware size is refused and changes nothing.
    WaitPainted(main);
    std::vector<COLORREF> before = FramePixels(Preview(page));
    // The size is right for the hardware form but not for the software form on show, so the
    // refusal depends on the form.
    std::string square = PatternBitmap(p, "square.bmp", 256, 256, 8);
    Click(page, IDC_COCKPITS_LOAD);
    Require(Choose(p, vk::str::OpenSoftwareCockpitTitle, square), "the software Load chooser takes a file");
    std::string text = Answer(p, IDOK);
    Check(text == Str(vk::str::CouldntLoadBitmap), "a 256 x 256 software bitmap: '%s'", text.c_str());
    Check(SamePixels(before, FramePixels(Preview(page))), "the shown cockpit stays");

    // The software form of the game, then hardware made from it: the
    // template beside the program is rebuilt when it is missing.
    std::string templ = p.folder + "\\HCOCKPIT.DAT";
    // Deleted first, since a file left from earlier would satisfy the later check without being
    // rebuilt.
    DeleteFileA(templ.c_str());
    // Replaces the generated software cockpit with the game's own one, and Generate Hardware
    // becomes available only after that.
    Click(page, IDC_COCKPITS_IMPORT);
    Require(WaitFor([&] { return Enabled(page, IDC_COCKPITS_GENERATE_HARDWARE); }),
            "a software cockpit from the game can make the hardware one");
    Click(page, IDC_COCKPITS_GENERATE_HARDWARE);
    Check(WaitFor([&] { return Checked(page, IDC_COCKPITS_HARDWARE); }), "Generate Hardware shows the Hardware form");
    Check(WaitFor([&] { return Exists(templ); }), "HCOCKPIT.DAT is made again");
    // The same low point as before: it is covered only if the result has the full hardware height.
    Check(WaitFor([&] { return !FrameIsFace(Preview(page), 0.5, 0.9); }), "the generated hardware cockpit fills the preview");
    PaintedShot(main, "generated-hardware");
    CloseAfterChange(p, main);
}

}  // namespace

kit::CaseList Cases_cockpits() {
    static const kit::Case kCases[] = {
        {"cockpits-import-generate-sizes", ImportGenerateAndSizes},
    };
    return kit::CaseList(kCases);
}
