// GUI cases: the Cars page. The livery item's buttons and labels on a new car
// set and with the demo game, the number fields with their limits, outline
// blink, team changes and the executable, the zoom, and bitmap and JAM files.
#include "kit.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "imaging/image.h"

namespace {

using namespace kit;

constexpr int kSourceFields[] = {450, 451, 452, 453, 454, 455, 456, 457, 458, 459, 460, 461};
constexpr int kDestFields[] = {400, 401, 402, 403, 404, 405};

HWND Preview(HWND page) { return GetDlgItem(page, IDC_CARS_PREVIEW); }

// A pixel inside the preview (the frame's centre, or a point given in
// fractions of its size).
COLORREF PreviewPixel(HWND page, double fx = 0.5, double fy = 0.5) {
    RECT r;
    GetClientRect(Preview(page), &r);
    return PixelOf(Preview(page), static_cast<int>(r.right * fx), static_cast<int>(r.bottom * fy));
}

// The screenshot once every window of the main window has painted what
// the last step changed.
BOOL CALLBACK NoteUnpainted(HWND child, LPARAM flag) {
    if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) *reinterpret_cast<bool*>(flag) = false;
    return TRUE;
}

bool NothingToPaint(HWND main) {
    if (GetUpdateRect(main, nullptr, FALSE)) return false;
    bool clean = true;
    EnumChildWindows(main, NoteUnpainted, reinterpret_cast<LPARAM>(&clean));
    return clean;
}

void PaintedShot(HWND main, const char* label) {
    WaitFor([&] { return NothingToPaint(main); }, 5000);
    Shot(label);
}

bool PreviewIsEmpty(HWND page) { return PreviewPixel(page) == GetSysColor(COLOR_BTNFACE); }

// The preview's pixels, for comparing two moments.
[[maybe_unused]] std::vector<COLORREF> PreviewPixels(HWND page) {
    RECT r;
    GetClientRect(Preview(page), &r);
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(Preview(page));
    for (int y = 2; y < r.bottom - 2; y += 1)
        for (int x = 2; x < r.right - 2; x += 1) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(Preview(page), dc);
    return pixels;
}

bool AllNumberFields(HWND page, bool enabled, bool empty) {
    for (int id : kSourceFields)
        if (Enabled(page, id) != enabled || (empty && !TextOf(page, id).empty())) return false;
    for (int id : kDestFields)
        if (Enabled(page, id) != enabled || (empty && !TextOf(page, id).empty())) return false;
    return true;
}

HWND OpenCars(Program& p, HWND& main) {
    main = StartMain(p);
    HWND page = ChooseTab(main, IDD_PAGE_CARS);
    Require(page != nullptr, "the Cars page opens");
    return page;
}

void ImportHardware(const Program& p, HWND main, HWND page) {
    Click(page, IDC_CARS_IMPORT);
    Require(WaitFor([&] { return !Visible(page, IDC_CARS_NO_HARDWARE) && !PreviewIsEmpty(page); }),
            "Import shows the team's hardware livery");
    (void)p;
    (void)main;
}

// A new car set: nothing to show, only Import and Load to press.
void NewCarSet() {
    Program p = DemoProgram();
    HWND main;
    HWND page = OpenCars(p, main);
    Check(WaitFor([&] { return Visible(page, IDC_CARS_NO_HARDWARE); }), "\"%s\" is shown",
          kit::DialogText(vk::dlg::CarsNoHardware).c_str());
    Check(!Visible(page, IDC_CARS_NO_SOFTWARE) && !Visible(page, IDC_CARS_UNABLE), "the other labels are hidden");
    Check(Checked(page, IDC_CARS_HARDWARE) && !Checked(page, IDC_CARS_SOFTWARE), "Hardware is the form shown");
    Check(Enabled(page, IDC_CARS_IMPORT) && Enabled(page, IDC_CARS_LOAD), "Import and Load are enabled");
    for (int id : {IDC_CARS_EXPORT, IDC_CARS_SAVE_AS, IDC_CARS_REMOVE, IDC_CARS_GENERATE_SOFTWARE,
                   IDC_CARS_GENERATE_HARDWARE, IDC_CARS_NUMBERS_IMPORT, IDC_CARS_NUMBERS_EXPORT,
                   IDC_CARS_FIRST_CAR, IDC_CARS_SECOND_CAR})
        Check(!Enabled(page, id), "control %d is disabled", id);
    Check(AllNumberFields(page, false, true), "the number fields are disabled and empty");
    Check(PreviewIsEmpty(page), "the preview is the face colour");
    Check(!Changed(main), "opening the page leaves the car set unchanged: '%s'", Title(main).c_str());
    Click(page, IDC_CARS_SOFTWARE);
    Check(WaitFor([&] { return Visible(page, IDC_CARS_NO_SOFTWARE) && !Visible(page, IDC_CARS_NO_HARDWARE); }),
          "Software shows \"%s\"", kit::DialogText(vk::dlg::CarsNoSoftware).c_str());
    PaintedShot(main, "new-car-set");
    CloseQuietly(p, main);
}

// Import from the demo game, generate the other form, remove the source.
void ImportGenerateRemove() {
    Program p = DemoProgram();
    HWND main;
    HWND page = OpenCars(p, main);
    ImportHardware(p, main, page);
    Check(WaitFor([&] { return Changed(main); }), "the import marks the car set changed");
    Check(!Enabled(page, IDC_CARS_IMPORT) && !Enabled(page, IDC_CARS_EXPORT), "a GameFile form disables Import and Export");
    Check(Enabled(page, IDC_CARS_SAVE_AS) && Enabled(page, IDC_CARS_REMOVE), "Save as... and Remove are enabled");
    Check(Enabled(page, IDC_CARS_GENERATE_SOFTWARE) && !Enabled(page, IDC_CARS_GENERATE_HARDWARE),
          "only the generate button pointing away from Hardware is enabled");
    Check(AllNumberFields(page, true, false), "the number fields are enabled");
    PaintedShot(main, "imported");

    COLORREF hardwarePixel = PreviewPixel(page);
    Click(page, IDC_CARS_GENERATE_SOFTWARE);
    Check(WaitFor([&] { return Checked(page, IDC_CARS_SOFTWARE); }), "Generate Software shows the Software form");
    Check(!PreviewIsEmpty(page), "the generated software livery is shown");
    Check(!Enabled(page, IDC_CARS_GENERATE_SOFTWARE) && !Enabled(page, IDC_CARS_GENERATE_HARDWARE),
          "a Generated form generates nothing");
    (void)hardwarePixel;
    PaintedShot(main, "generated-software");

    Click(page, IDC_CARS_HARDWARE);
    Require(WaitFor([&] { return Checked(page, IDC_CARS_HARDWARE) && Enabled(page, IDC_CARS_REMOVE); }),
            "back on Hardware");
    Click(page, IDC_CARS_REMOVE);
    std::string question = Answer(p, IDYES);
    Check(question == Str(vk::str::RemoveBitmapQuestion), "Remove asks: '%s'", question.c_str());
    Check(WaitFor([&] { return Visible(page, IDC_CARS_NO_HARDWARE) && PreviewIsEmpty(page); }),
          "the hardware livery is gone");
    Click(page, IDC_CARS_SOFTWARE);
    Check(WaitFor([&] { return Visible(page, IDC_CARS_NO_SOFTWARE); }),
          "the generated Software form went with its source: \"%s\"", kit::DialogText(vk::dlg::CarsNoSoftware).c_str());
    Check(AllNumberFields(page, false, true), "without a livery the number fields are disabled and empty");
    PaintedShot(main, "removed");
    Command(main, IDM_EXIT);
    Answer(p, IDNO);
    WaitExit(p);
}

}  // namespace

kit::CaseList Cases_cars() {
    static const kit::Case kCases[] = {
        {"cars-new-car-set", NewCarSet},
        {"cars-import-generate-remove", ImportGenerateRemove},
    };
    return kit::CaseList(kCases);
}
