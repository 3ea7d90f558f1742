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
std::vector<COLORREF> PreviewPixels(HWND page) {
    RECT r;
    GetClientRect(Preview(page), &r);
    // One copy from the screen (another process's window DC shows nothing
    // of it, and pixel by pixel would take longer than a blink).
    POINT origin{0, 0};
    ClientToScreen(Preview(page), &origin);
    const int w = r.right - 4, h = r.bottom - 4;
    std::vector<COLORREF> pixels;
    if (w <= 0 || h <= 0) return pixels;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, origin.x + 2, origin.y + 2, SRCCOPY);
    GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    pixels.assign(p, p + static_cast<std::size_t>(w) * h);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

bool AllNumberFields(HWND page, bool enabled, bool empty) {
    for (int id : kSourceFields)
        if (Enabled(page, id) != enabled || (empty && !TextOf(page, id).empty())) return false;
    for (int id : kDestFields)
        if (Enabled(page, id) != enabled || (empty && !TextOf(page, id).empty())) return false;
    return true;
}


// A bitmap of `width` × `height` in bands of colour, so that the preview
// shows something no other source gives.
std::string PatternBitmap(const Program& p, const char* name, int width, int height, int depth) {
    std::vector<std::uint8_t> image(vk::ImageSize(width, height, depth));
    vk::InitImageHeader(image.data(), width, height, depth);
    std::uint8_t* pixels = image.data() + vk::PixelOffset(depth);
    const int stride = vk::ImageStride(width, depth);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* px = pixels + static_cast<std::size_t>(y) * stride + x * (depth / 8);
            if (depth == 8) {
                px[0] = static_cast<std::uint8_t>(32 + (x / 32) * 16 + (y / 64) % 4);
            } else {
                px[0] = static_cast<std::uint8_t>(x);        // blue
                px[1] = static_cast<std::uint8_t>(y * 2);    // green
                px[2] = static_cast<std::uint8_t>(200 - x / 2);  // red
            }
        }
    std::string path = p.folder + "\\" + name;
    vk::SaveBitmapFile(path, image.data(), width, height);
    return path;
}

// The colours of two moments of the preview agree within `tolerance` per channel.
bool SamePixels(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b, int tolerance = 0) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16}) {
            int d = static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF);
            if (d > tolerance || d < -tolerance) return false;
        }
    return true;
}

// A 32-bit value of a file.
long ValueAt(const std::string& path, long offset) {
    std::string data = ReadAll(path);
    if (offset < 0 || static_cast<std::size_t>(offset) + 4 > data.size()) return -1;
    const auto* b = reinterpret_cast<const unsigned char*>(data.data() + offset);
    return static_cast<long>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<unsigned long>(b[3]) << 24));
}

// A right button held down and let go over a window, through the system's input.
void RightButton(HWND window, int x, int y, bool down) {
    if (down) MoveMouse(window, x, y);  // the release stays where the press was
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
    SendInput(1, &input, sizeof input);
}

// A focus move as a person makes it: a click into the field.
void ClickInto(HWND page, int id) {
    HWND field = GetDlgItem(page, id);
    POINT c = CentreOf(field);
    MouseClick(field, c.x, c.y);
}

HWND OpenCars(Program& p, HWND& main) {
    main = StartMain(p);
    HWND page = ChooseTab(main, IDD_PAGE_CARS);
    Require(page != nullptr, "the Cars page opens");
    return page;
}

// Closes a changed car set without saving it.
void CloseAfterChange(Program& p, HWND main) {
    Command(main, IDM_EXIT);
    Answer(p, IDNO);
    WaitExit(p);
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


// The number fields: limits, the blinking outline, team changes and the
// executable's positions.
void NumberFields() {
    Program p = DemoProgram();
    HWND main;
    HWND page = OpenCars(p, main);
    ImportHardware(p, main, page);
    // Left: source (20, 30) 60 × 40, destination (100, 50).
    const struct {
        int id;
        const char* text;
    } typed[] = {{450, "20"}, {451, "30"}, {452, "60"}, {453, "40"}, {400, "100"}, {401, "50"}};
    for (const auto& t : typed) {
        ClickInto(page, t.id);
        Type(GetDlgItem(page, t.id), t.text);
    }
    ClickInto(page, 454);
    ClickInto(page, 452);
    Type(GetDlgItem(page, 452), "300");
    ClickInto(page, 453);
    Check(WaitFor([&] { return TextOf(page, 452) == "256"; }), "300 in a W field shows %s once left",
          TextOf(page, 452).c_str());
    ClickInto(page, 401);
    Type(GetDlgItem(page, 401), "200");
    ClickInto(page, 450);
    Check(WaitFor([&] { return TextOf(page, 401) == "128"; }), "200 in a destination Y field shows %s",
          TextOf(page, 401).c_str());

    // The focused source field's outline blinks between its source and its destination.
    std::vector<COLORREF> first = PreviewPixels(page);
    PaintedShot(main, "blink-one");
    std::vector<COLORREF> second, third, fourth;
    Check(WaitFor([&] { return !SamePixels(first, second = PreviewPixels(page)); }, 3000),
          "half a blink later the preview differs");
    PaintedShot(main, "blink-other");
    Check(WaitFor([&] { return !SamePixels(second, third = PreviewPixels(page)); }, 3000), "and changes again");
    Check(WaitFor([&] { return !SamePixels(third, fourth = PreviewPixels(page)); }, 3000) && SamePixels(second, fourth),
          "a whole blink later it is as it was");

    // Another team shows its own fields (none: no livery); back, the edits are there.
    HWND list = TeamList(main);
    Click(list, IDC_TEAM_FIRST + 1);
    Check(WaitFor([&] { return AllNumberFields(page, false, true); }), "team 2 without a livery: fields disabled and empty");
    Click(list, IDC_TEAM_FIRST);
    Check(WaitFor([&] { return TextOf(page, 450) == "20" && TextOf(page, 452) == "256" && TextOf(page, 400) == "100"; }),
          "team 1's edits survive the switch: %s %s %s", TextOf(page, 450).c_str(), TextOf(page, 452).c_str(),
          TextOf(page, 400).c_str());

    // Export writes the positions into RV3.EXE (v1.13 offsets), Import reads them back.
    std::string exe = p.folder + "\\demo\\RV3.EXE";
    Click(page, IDC_CARS_NUMBERS_EXPORT);
    std::string text = Answer(p, IDOK);
    Check(text == Str(vk::str::FilePatchedSuccessfully), "Export: '%s'", text.c_str());
    Check(ValueAt(exe, 1583184) == 100 && ValueAt(exe, 1583188) == 128, "team 1's Left destination in RV3.EXE: %ld, %ld",
          ValueAt(exe, 1583184), ValueAt(exe, 1583188));
    Check(ValueAt(exe, 1582128) == 20 && ValueAt(exe, 1582136) == 256, "the first car's Left source: %ld, W %ld",
          ValueAt(exe, 1582128), ValueAt(exe, 1582136));
    ClickInto(page, 400);
    Type(GetDlgItem(page, 400), "7");
    ClickInto(page, 401);
    Click(page, IDC_CARS_NUMBERS_IMPORT);
    Check(WaitFor([&] { return TextOf(page, 400) == "100"; }), "Import reads the exported destination back: %s",
          TextOf(page, 400).c_str());
    PaintedShot(main, "numbers");
    Command(main, IDM_EXIT);
    Answer(p, IDNO);
    WaitExit(p);
}

// The zoom: a right button press on the preview opens it, the release closes it.
void Zoom() {
    Program p = DemoProgram();
    HWND main;
    HWND page = OpenCars(p, main);
    RECT frame;
    GetClientRect(Preview(page), &frame);
    RightButton(Preview(page), frame.right / 2, frame.bottom / 2, true);
    RightButton(Preview(page), frame.right / 2, frame.bottom / 2, false);
    Check(FindTop(p, [](HWND w) { return ClassOf(w) == "#32770" && Text(w).empty(); }) == nullptr,
          "without an image a right click opens no zoom");
    ImportHardware(p, main, page);
    const int previewWidth = frame.right - 4;
    RightButton(Preview(page), frame.right / 2, frame.bottom / 6, true);
    HWND zoom = WaitTop(p, [&](HWND w) { return ClassOf(w) == "#32770" && w != main && Text(w).empty() && GetWindow(w, GW_OWNER) == main; }, 5000);
    Check(zoom != nullptr, "the press opens the zoom window");
    if (zoom) {
        RECT z;
        GetWindowRect(zoom, &z);
        Check(z.right - z.left == previewWidth * 5 / 2 && z.bottom - z.top == previewWidth * 5 / 4,
              "zoom %ldx%ld for a preview %d wide", z.right - z.left, z.bottom - z.top, previewWidth);
        PaintedShot(main, "zoom");
    }
    RightButton(Preview(page), frame.right / 2, frame.bottom / 6, false);
    Check(zoom == nullptr || WaitGone(zoom), "the release closes it");
    CloseAfterChange(p, main);
}

// Bitmap and JAM files: a wrong size is refused, Save as and Load agree, a JAM loads.
void Files() {
    Program p = DemoProgram();
    HWND main;
    HWND page = OpenCars(p, main);
    ImportHardware(p, main, page);
    std::vector<COLORREF> imported = PreviewPixels(page);
    std::string wrong = PatternBitmap(p, "wrong.bmp", 256, 256, 24);
    Click(page, IDC_CARS_LOAD);
    Require(Choose(p, vk::str::OpenHardwareCarTitle, wrong), "the Load chooser takes a file");
    std::string text = Answer(p, IDOK);
    Check(text == Str(vk::str::CouldntLoadBitmap), "a 256 x 256 bitmap: '%s'", text.c_str());
    Check(SamePixels(imported, PreviewPixels(page)), "the shown image stays as it was");

    std::string right = PatternBitmap(p, "pattern.bmp", 256, 384, 24);
    Click(page, IDC_CARS_LOAD);
    Require(Choose(p, vk::str::OpenHardwareCarTitle, right), "Load of a 256 x 384 bitmap");
    Check(WaitFor([&] { return !SamePixels(imported, PreviewPixels(page)); }), "the loaded bitmap is shown");
    Check(Enabled(page, IDC_CARS_IMPORT) && Enabled(page, IDC_CARS_EXPORT), "a BitmapFile form can be imported and exported");
    std::vector<COLORREF> loaded = PreviewPixels(page);
    PaintedShot(main, "loaded-bitmap");

    Click(page, IDC_CARS_SAVE_AS);
    Require(Choose(p, vk::str::SaveHardwareCarTitle, p.folder + "\\saved.bmp"), "Save as... takes a name");
    Check(WaitFor([&] { return Exists(p.folder + "\\saved.bmp"); }), "the bitmap is saved");
    Check(ReadAll(p.folder + "\\saved.bmp") == ReadAll(right), "the saved file holds the loaded pixels");
    Click(page, IDC_CARS_IMPORT);
    WaitFor([&] { return !Enabled(page, IDC_CARS_IMPORT); });
    Click(page, IDC_CARS_LOAD);
    Require(Choose(p, vk::str::OpenHardwareCarTitle, p.folder + "\\saved.bmp"), "Load of the saved file");
    Check(WaitFor([&] { return SamePixels(loaded, PreviewPixels(page)); }), "Save as then Load gives the same pixels");

    // A JAM file of the game, loaded as a user's file.
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((p.folder + "\\demo\\RV3JAMSH\\Liveries\\*.JAM").c_str(), &found);
    Require(find != INVALID_HANDLE_VALUE, "the demo game has hardware livery JAMs");
    FindClose(find);
    std::string jam = p.folder + "\\demo\\RV3JAMSH\\Liveries\\" + found.cFileName;
    Click(page, IDC_CARS_LOAD);
    Require(Choose(p, vk::str::OpenHardwareCarTitle, jam), "Load of a JAM file");
    Check(WaitFor([&] { return !SamePixels(loaded, PreviewPixels(page)) && !PreviewIsEmpty(page); }),
          "the JAM's page is shown");
    Check(FindTop(p, IsMessageBox) == nullptr, "without a message");
    PaintedShot(main, "loaded-jam");
    CloseAfterChange(p, main);
}
}  // namespace

kit::CaseList Cases_cars() {
    static const kit::Case kCases[] = {
        {"cars-new-car-set", NewCarSet},
        {"cars-import-generate-remove", ImportGenerateRemove},
        {"cars-number-fields", NumberFields},
        {"cars-zoom", Zoom},
        {"cars-files", Files},
    };
    return kit::CaseList(kCases);
}
