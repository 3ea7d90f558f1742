// GUI cases: the Cockpits page. Import and generation between the 256 x 64
// software and the 256 x 256 hardware cockpit, the template file the
// generation rebuilds, and the sizes a loaded bitmap must have.
#include "kit.h"
#include "preview_checks.h"

namespace {

using namespace kit;

HWND Preview(HWND page) { return GetDlgItem(page, IDC_COCKPITS_PREVIEW); }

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
    Check(WaitFor([&] { return !FrameIsFace(Preview(page), 0.5, 0.9); }), "the hardware cockpit fills the whole preview");
    Click(page, IDC_COCKPITS_GENERATE_SOFTWARE);
    Require(WaitFor([&] { return Checked(page, IDC_COCKPITS_SOFTWARE); }), "Generate Software shows the Software form");
    Check(WaitFor([&] { return !FrameIsFace(Preview(page), 0.5, 0.1); }), "the top quarter shows the software cockpit");
    Check(WaitFor([&] { return FrameIsFace(Preview(page), 0.5, 0.4) && FrameIsFace(Preview(page), 0.5, 0.9); }),
          "below the top quarter the preview is the face colour");
    PaintedShot(main, "generated-software");

    // A software BMP of the hardware size is refused and changes nothing.
    WaitPainted(main);
    std::vector<COLORREF> before = FramePixels(Preview(page));
    std::string square = PatternBitmap(p, "square.bmp", 256, 256, 8);
    Click(page, IDC_COCKPITS_LOAD);
    Require(Choose(p, vk::str::OpenSoftwareCockpitTitle, square), "the software Load chooser takes a file");
    std::string text = Answer(p, IDOK);
    Check(text == Str(vk::str::CouldntLoadBitmap), "a 256 x 256 software bitmap: '%s'", text.c_str());
    Check(SamePixels(before, FramePixels(Preview(page))), "the shown cockpit stays");

    // The software form of the game, then hardware made from it: the
    // template beside the program is rebuilt when it is missing.
    std::string templ = p.folder + "\\HCOCKPIT.DAT";
    DeleteFileA(templ.c_str());
    Click(page, IDC_COCKPITS_IMPORT);
    Require(WaitFor([&] { return Enabled(page, IDC_COCKPITS_GENERATE_HARDWARE); }),
            "a software cockpit from the game can make the hardware one");
    Click(page, IDC_COCKPITS_GENERATE_HARDWARE);
    Check(WaitFor([&] { return Checked(page, IDC_COCKPITS_HARDWARE); }), "Generate Hardware shows the Hardware form");
    Check(WaitFor([&] { return Exists(templ); }), "HCOCKPIT.DAT is made again");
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
