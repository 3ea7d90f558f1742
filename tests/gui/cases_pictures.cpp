// GUI cases: pictures beside BMP files. The program's own PNG reader (the
// system's imaging component under Wine) gives the native table's pixels,
// and a page's Load takes a PNG as it takes the BMP of the same pixels.
#include "kit.h"
#include "preview_checks.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "imaging/image.h"
#include "imaging/png.h"
#include "support/png_table.h"

namespace {

using namespace kit;

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    WriteAll(path, std::string(bytes.begin(), bytes.end()));
}

// Every file of the native tests' table, read here in this process by the
// same core and the Windows codec, to the same pixels or the same refusal;
// then one of them through the Cars page's Load.
void PngTable() {
    Program p = DemoProgram();
    int i = 0;
    const std::vector<vk::testpng::Case> table = vk::testpng::Table();
    for (const vk::testpng::Case& c : table) {
        const std::string path = p.folder + "\\table" + std::to_string(i++) + ".png";
        WriteBytes(path, c.file);
        std::vector<std::uint8_t> image(vk::ImageSize(c.width, c.height, c.depth), 0xA5);
        const bool loaded = vk::LoadBitmapFile(path, image.data(), c.width, c.height, c.depth).ok();
        Check(loaded == c.loads, "%s: %s", c.name.c_str(), loaded ? "loads" : "refused");
        if (loaded && c.loads) Check(image == c.expected, "%s: the table's pixels", c.name.c_str());
        // A write through the program's encoder reads back the same.
        if (loaded && c.loads) {
            std::vector<std::uint8_t> file, back(image.size(), 0);
            Check(vk::EncodePngImage(image.data(), c.width, c.height, file) &&
                      vk::ReadPngImage(file.data(), file.size(), back.data(), c.width, c.height, c.depth) && back == image,
                  "%s: written and read again", c.name.c_str());
        }
    }

    // The Cars page: an interlaced 16-bit PNG shows as the BMP of its pixels.
    vk::testpng::Shape s;
    s.width = 256;
    s.height = 384;
    s.colourType = 2;
    s.bitDepth = 16;
    s.interlaced = true;
    const std::string png = p.folder + "\\livery.png", bmp = p.folder + "\\livery.bmp";
    WriteBytes(png, vk::testpng::BuildPng(s));
    const std::vector<std::uint8_t> expected = vk::testpng::ExpectedImage(s, vk::kDepth24);
    Require(vk::SaveBitmapFile(bmp, expected.data(), 256, 384).ok(), "the same pixels as a BMP");
    HWND main = StartMain(p);
    HWND page = ChooseTab(main, IDD_PAGE_CARS);
    Require(page != nullptr, "the Cars page opens");
    HWND preview = GetDlgItem(page, IDC_CARS_PREVIEW);
    Click(page, IDC_CARS_LOAD);
    Require(Choose(p, vk::str::OpenHardwareCarTitle, bmp), "Load of the BMP");
    Check(WaitFor([&] { return !FrameIsFace(preview); }), "the BMP is shown");
    WaitPainted(main);
    const std::vector<COLORREF> fromBmp = FramePixels(preview);
    Click(page, IDC_CARS_REMOVE);
    Check(Answer(p, IDYES) == Str(vk::str::RemoveBitmapQuestion), "Remove asks");
    Check(WaitFor([&] { return FrameIsFace(preview); }), "the preview is empty again");
    Click(page, IDC_CARS_LOAD);
    Require(Choose(p, vk::str::OpenHardwareCarTitle, png), "Load of the PNG");
    Check(WaitFor([&] { return !FrameIsFace(preview); }), "the PNG is shown");
    WaitPainted(main);
    Check(SamePixels(fromBmp, FramePixels(preview)), "the PNG shows as the BMP of its pixels");
    Check(Changed(main), "the car set is marked changed");
    PaintedShot(main, "loaded-png");

    // Save as with a PNG name writes PNG, which loads back to the same pixels.
    const std::string saved = p.folder + "\\saved.png";
    Click(page, IDC_CARS_SAVE_AS);
    Require(Choose(p, vk::str::SaveHardwareCarTitle, saved), "Save as... takes a PNG name");
    Check(WaitFor([&] { return Exists(saved); }), "the PNG is written");
    const std::string head = ReadAll(saved).substr(0, 8);
    Check(head == std::string("\x89PNG\r\n\x1a\n", 8), "as a PNG file");
    std::vector<std::uint8_t> back(expected.size(), 0);
    Check(vk::LoadBitmapFile(saved, back.data(), 256, 384, vk::kDepth24).ok() && back == expected,
          "holding the loaded pixels");

    // A PNG of the wrong size: the bitmap message, the preview as it was.
    s.height = 383;
    const std::string wrong = p.folder + "\\short.png";
    WriteBytes(wrong, vk::testpng::BuildPng(s));
    Click(page, IDC_CARS_LOAD);
    Require(Choose(p, vk::str::OpenHardwareCarTitle, wrong), "Load of a PNG one row short");
    const std::string text = Answer(p, IDOK);
    Check(text == Str(vk::str::CouldntLoadBitmap), "a wrong size PNG: '%s'", text.c_str());
    Check(SamePixels(fromBmp, FramePixels(preview)), "the shown image stays as it was");
    PaintedShot(main, "refused-png");
    CloseAfterChange(p, main);
}


// The program in front, asked again while it is not (on a busy machine the
// first request can be lost in the program's own activation), and the
// activation handled before any input comes.
void ToFront(HWND main) {
    WaitFor([&] {
        if (GetForegroundWindow() == main) return true;
        SetForegroundWindow(main);
        return WaitFor([&] { return GetForegroundWindow() == main; }, 500);
    }, 5000);
    DWORD_PTR result = 0;
    SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &result);
}

// How long a copy may take: the artwork's 1024 x 650 picture is made into a
// DIB and a PNG, which a busy machine stretches to seconds.
constexpr DWORD kCopyWaitMs = 20000;

// A key with Ctrl held, through the system's input, to the program in front.
void CtrlKey(HWND main, WORD letter) {
    ToFront(main);
    INPUT keys[4] = {};
    const WORD codes[4] = {VK_CONTROL, letter, letter, VK_CONTROL};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = codes[i];
        keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(4, keys, sizeof(INPUT));
}

HWND OpenCarsPage(Program& p, HWND& main) {
    main = StartMain(p);
    HWND page = ChooseTab(main, IDD_PAGE_CARS);
    Require(page != nullptr, "the Cars page opens");
    return page;
}

void ChooseTeam(HWND main, HWND page, int team) {
    Click(TeamList(main), IDC_TEAM_FIRST + team);
    WaitPainted(main);
    (void)page;
}

bool ClipboardHas(UINT format) {
    if (!OpenClipboard(nullptr)) return false;
    const bool has = IsClipboardFormatAvailable(format) != 0;
    CloseClipboard();
    return has;
}

// A 24-bit DIB of width × height on the clipboard, as a paint program puts one there.
bool PutDibOnClipboard(int width, int height) {
    std::vector<std::uint8_t> image(vk::ImageSize(width, height, vk::kDepth24), 0x40);
    vk::InitImageHeader(image.data(), width, height, vk::kDepth24);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, image.size());
    if (!block) return false;
    std::memcpy(GlobalLock(block), image.data(), image.size());
    GlobalUnlock(block);
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    const bool ok = SetClipboardData(CF_DIB, block) != nullptr;
    CloseClipboard();
    return ok;
}

// Shift with a right click on the window's client point: the preview's menu.
void ShiftRightClick(HWND main, HWND window, int x, int y) {
    ToFront(main);
    MoveMouse(window, x, y);
    INPUT in[4] = {};
    in[0].type = in[3].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[3].ki.wVk = VK_SHIFT;
    in[3].ki.dwFlags = KEYEVENTF_KEYUP;
    in[1].type = in[2].type = INPUT_MOUSE;
    in[1].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    in[2].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    SendInput(4, in, sizeof(INPUT));
}

// The preview's menu opened from the keyboard (the menu key) and the item
// with `letter` chosen.
bool MenuChoice(const Program& p, HWND main, WORD letter) {
    ToFront(main);
    PressKey(VK_APPS);
    HWND menu = WaitTop(p, [](HWND w) { return ClassOf(w) == "#32768"; }, 5000);
    if (!menu) return false;
    Shot("menu");
    PressKey(letter);
    return WaitGone(menu, 5000);
}

// Copy on one team, Paste on another: the same preview pixels, the set
// changed; a clipboard bitmap of the wrong size is refused with the
// bitmap message through the preview's menu, the preview as it was.
void Clipboard() {
    Program p = DemoProgram();
    const std::string bmp = PatternBitmap(p, "pattern.bmp", 256, 384, 24);
    HWND main;
    HWND page = OpenCarsPage(p, main);
    HWND preview = GetDlgItem(page, IDC_CARS_PREVIEW);
    Click(page, IDC_CARS_LOAD);
    Require(Choose(p, vk::str::OpenHardwareCarTitle, bmp), "Load of a bitmap on the first team");
    Require(WaitFor([&] { return !FrameIsFace(preview); }), "it is shown");
    WaitPainted(main);
    const std::vector<COLORREF> first = FramePixels(preview);
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    CtrlKey(main, 'C');
    const UINT png = RegisterClipboardFormatA("PNG");
    Check(WaitFor([&] { return ClipboardHas(CF_DIB) && ClipboardHas(png); }, kCopyWaitMs),
          "Ctrl+C puts a DIB and a PNG on the clipboard");

    ChooseTeam(main, page, 2);
    Require(WaitFor([&] { return FrameIsFace(preview); }), "the third team has no livery");
    CtrlKey(main, 'V');
    Check(WaitFor([&] { return !FrameIsFace(preview); }), "Ctrl+V shows the picture");
    WaitPainted(main);
    Check(SamePixels(first, FramePixels(preview)), "the pasted picture has the copied pixels");
    Check(Changed(main), "the car set is marked changed: '%s'", Title(main).c_str());
    PaintedShot(main, "pasted");

    // A clipboard bitmap of the wrong size, pasted through the menu that
    // Shift with the right button opens on the preview.
    Require(PutDibOnClipboard(256, 256), "a 256 x 256 bitmap is on the clipboard");
    const POINT centre = CentreOf(preview);
    ShiftRightClick(main, preview, centre.x, centre.y);
    HWND menu = WaitTop(p, [](HWND w) { return ClassOf(w) == "#32768"; }, 5000);
    Require(menu != nullptr, "Shift and the right button open the preview's menu");
    Check(FindTop(p, [&](HWND w) { return ClassOf(w) == "#32770" && Text(w).empty() && w != main; }) == nullptr,
          "and no zoom");
    Shot("mouse-menu");
    PressKey('P');
    Require(WaitGone(menu, 5000), "the menu's Paste");
    if (WaitBox(p)) Shot("wrong-size-message");
    const std::string text = Answer(p, IDOK);
    Check(text == Str(vk::str::CouldntLoadBitmap), "the wrong size is refused: '%s'", text.c_str());
    WaitPainted(main);
    Check(SamePixels(first, FramePixels(preview)), "the preview stays as it was");
    PaintedShot(main, "wrong-size-refused");
    CloseAfterChange(p, main);
}

// A PNG dropped on the preview loads into it; a car set file dropped on the
// preview is still opened.
void Drop() {
    Program p = DemoProgram();
    vk::testpng::Shape s;
    s.width = 256;
    s.height = 384;
    s.colourType = 6;
    s.bitDepth = 8;
    const std::string png = p.folder + "\\dropped.png", bmp = p.folder + "\\dropped.bmp";
    WriteBytes(png, vk::testpng::BuildPng(s));
    const std::vector<std::uint8_t> expected = vk::testpng::ExpectedImage(s, vk::kDepth24);
    Require(vk::SaveBitmapFile(bmp, expected.data(), 256, 384).ok(), "the same pixels as a BMP");
    const std::string set = p.folder + "\\other.RV3";
    MakeCarSet(set, nullptr, "Verde");
    HWND main;
    HWND page = OpenCarsPage(p, main);
    HWND preview = GetDlgItem(page, IDC_CARS_PREVIEW);
    Click(page, IDC_CARS_LOAD);
    Require(Choose(p, vk::str::OpenHardwareCarTitle, bmp), "Load of the BMP on the first team");
    Require(WaitFor([&] { return !FrameIsFace(preview); }), "it is shown");
    WaitPainted(main);
    const std::vector<COLORREF> fromBmp = FramePixels(preview);

    ChooseTeam(main, page, 1);
    Require(WaitFor([&] { return FrameIsFace(preview); }), "the second team has no livery");
    Require(DropFiles(p, preview, {png}, CentreOf(preview)), "the drop reaches the program");
    Check(WaitFor([&] { return !FrameIsFace(preview); }), "the dropped PNG is shown");
    WaitPainted(main);
    Check(SamePixels(fromBmp, FramePixels(preview)), "as the BMP of its pixels");
    Check(FindTop(p, IsMessageBox) == nullptr, "without a message");
    PaintedShot(main, "dropped-png");

    Require(DropFiles(p, preview, {set}, CentreOf(preview)), "a car set dropped on the preview");
    Answer(p, IDNO);
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ other.RV3 ]"; }), "is opened: '%s'",
          Title(main).c_str());
    Shot("dropped-car-set");
    CloseQuietly(p, main);
}

// The files of the program's temporary folders that match the pattern and
// are not empty (full paths).
std::vector<std::string> TempFiles(const Program& p, const char* pattern) {
    std::vector<std::string> files;
    for (const std::string& name : TempFolders(p.folder)) {
        const std::string folder = p.folder + "\\" + name;
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((folder + "\\" + pattern).c_str(), &found);
        if (find == INVALID_HANDLE_VALUE) continue;
        do {
            if (found.nFileSizeLow > 0) files.push_back(folder + "\\" + found.cFileName);
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    return files;
}

void WriteRegistryText(HKEY root, const std::string& key, const char* name, const std::string& value) {
    HKEY k = nullptr;
    if (RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr) != ERROR_SUCCESS) return;
    RegSetValueExA(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), static_cast<DWORD>(value.size() + 1));
    RegCloseKey(k);
}

// "Edit..." with the tests' paint program registered for PNG files: it
// turns the picture's colours over and saves; the page shows the edited
// picture and the title the changed mark.
void Edit() {
    std::string editor = DriverPath();
    editor = editor.substr(0, editor.find_last_of('\\')) + "\\velkora-test-editor.exe";
    Require(Exists(editor), "the test paint program is built");
    WriteRegistryText(HKEY_CLASSES_ROOT, ".png", nullptr, "VelkoraTestPicture");
    WriteRegistryText(HKEY_CLASSES_ROOT, "VelkoraTestPicture\\shell\\edit\\command", nullptr,
                      "\"" + editor + "\" \"%1\"");
    Program p = DemoProgram();
    const std::string bmp = PatternBitmap(p, "pattern.bmp", 256, 384, 24);
    const std::string set = p.folder + "\\start.RV3";
    MakeCarSet(set, nullptr, nullptr, bmp);
    HWND main = StartMain(p, set);
    HWND page = ChooseTab(main, IDD_PAGE_CARS);
    Require(page != nullptr, "the Cars page opens");
    HWND preview = GetDlgItem(page, IDC_CARS_PREVIEW);
    Require(WaitFor([&] { return !FrameIsFace(preview); }), "the car set's livery is shown");
    WaitPainted(main);
    Check(!Changed(main), "the opened set is unchanged: '%s'", Title(main).c_str());
    const std::vector<COLORREF> before = FramePixels(preview);
    Require(MenuChoice(p, main, 'E'), "the menu's Edit...");
    Check(WaitFor([&] { return Changed(main); }, 20000), "the edited picture marks the set changed: '%s'",
          Title(main).c_str());
    WaitPainted(main);
    const std::vector<COLORREF> after = FramePixels(preview);
    std::vector<COLORREF> inverted(before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        inverted[i] = RGB(255 - GetRValue(before[i]), 255 - GetGValue(before[i]), 255 - GetBValue(before[i]));
    Check(SamePixels(inverted, after), "the preview shows the paint program's picture");
    Check(FindTop(p, IsMessageBox) == nullptr, "without a message");
    PaintedShot(main, "edited");

    // Another team shown: the watch has ended, a further save of the file
    // changes nothing on the page.
    const std::vector<std::string> edits = TempFiles(p, "Edt*.png");
    const std::string edited = edits.empty() ? std::string() : edits.front();
    Require(!edited.empty(), "the edited file lies in the program's temporary folder");
    ChooseTeam(main, page, 1);
    Require(WaitFor([&] { return SamePixels(before, FramePixels(preview)); }), "the second team shows its own livery");
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string command = "\"" + editor + "\" \"" + edited + "\"";
    Require(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi) != 0,
            "the paint program saves the file again");
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    Check(!WaitFor([&] { return !SamePixels(before, FramePixels(preview)) || FindTop(p, IsMessageBox) != nullptr; }, 3000),
          "the page of the other team stays as it was");
    Shot("watch-ended");
    CloseAfterChange(p, main);
}

// Every single-image page: Import, Ctrl+C (a DIB of the form's size on the
// clipboard), Remove, Ctrl+V: the imported pixels again.
struct PageCase {
    int dialog, preview, import, remove;
    int width, height;  // the form shown after Import
};
const PageCase kPageCases[] = {
    {IDD_PAGE_COCKPITS, IDC_COCKPITS_PREVIEW, IDC_COCKPITS_IMPORT, IDC_COCKPITS_REMOVE, 256, 256},
    {IDD_PAGE_PIT_CREWS, IDC_PIT_CREWS_PREVIEW, IDC_PIT_CREWS_IMPORT, IDC_PIT_CREWS_REMOVE, 172, 508},
    {IDD_PAGE_WHEELS, IDC_WHEELS_WHEEL_VIEW, IDC_WHEELS_LEFT_IMPORT, IDC_WHEELS_LEFT_REMOVE, 256, 512},
    {IDD_PAGE_ARTWORK, IDC_ARTWORK_FIRST_DRIVER_VIEW, IDC_ARTWORK_IMPORT, IDC_ARTWORK_REMOVE, 1024, 650},
};

bool ClipboardDibSize(int& width, int& height) {
    if (!OpenClipboard(nullptr)) return false;
    bool ok = false;
    if (HANDLE data = GetClipboardData(CF_DIB)) {
        const auto* h = static_cast<const BITMAPINFOHEADER*>(GlobalLock(data));
        if (h) {
            width = h->biWidth;
            height = h->biHeight;
            ok = true;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return ok;
}

void Pages() {
    Program p = DemoProgram();
    HWND main = StartMain(p);
    for (const PageCase& c : kPageCases) {
        HWND page = ChooseTab(main, c.dialog);
        Require(page != nullptr, "page %d opens", c.dialog);
        HWND preview = GetDlgItem(page, c.preview);
        Click(page, c.import);
        Require(WaitFor([&] { return !FrameIsFace(preview); }, 30000), "page %d: Import shows the game's image", c.dialog);
        WaitPainted(main);
        const std::vector<COLORREF> imported = FramePixels(preview);
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        CtrlKey(main, 'C');
        int w = 0, h = 0;
        Check(WaitFor([&] { return ClipboardDibSize(w, h); }, kCopyWaitMs) && w == c.width && h == c.height,
              "page %d: Ctrl+C puts its %dx%d image on the clipboard (%dx%d)", c.dialog, c.width, c.height, w, h);
        Click(page, c.remove);
        Check(Answer(p, IDYES) == Str(vk::str::RemoveBitmapQuestion), "page %d: Remove asks", c.dialog);
        Require(WaitFor([&] { return FrameIsFace(preview); }), "page %d: the image is removed", c.dialog);
        CtrlKey(main, 'V');
        Check(WaitFor([&] { return !FrameIsFace(preview); }), "page %d: Ctrl+V shows it again", c.dialog);
        WaitPainted(main);
        Check(SamePixels(imported, FramePixels(preview)), "page %d: with the copied pixels", c.dialog);
        Check(FindTop(p, IsMessageBox) == nullptr, "page %d: without a message", c.dialog);
        PaintedShot(main, ("pasted-" + std::to_string(c.dialog)).c_str());
    }
    CloseAfterChange(p, main);
}

// The files that pastes wrote into the program's temporary folders.
int PastedFiles(const Program& p) { return static_cast<int>(TempFiles(p, "Clp*.TMP").size()); }

// Helmets: Copy and Paste act on the selected slot, as its Load and Save as
// do: slot 13's helmet pasted into slot 2 saves as the same file.
void Helmets() {
    Program p = DemoProgram();
    HWND main = StartMain(p);
    HWND page = ChooseTab(main, IDD_PAGE_HELMETS);
    Require(page != nullptr, "the Helmets page opens");
    Click(page, IDC_HELMETS_SOFTWARE);
    const std::string sheet = PatternBitmap(p, "sheet.bmp", 256, 330, 8);
    Click(page, IDC_HELMETS_SHEET_LOAD);
    Require(Choose(p, vk::str::LoadSoftwareHelmetsTitle, sheet), "a whole sheet loads");
    Require(WaitFor([&] { return Enabled(page, IDC_HELMETS_HELMET_SAVE_AS); }), "the sheet is shown");
    auto saveSlot = [&](int slot, const char* name) {
        Click(page, IDC_HELMETS_SLOT_FIRST + slot);
        Require(WaitFor([&] { return Checked(page, IDC_HELMETS_SLOT_FIRST + slot); }), "slot %d selected", slot);
        const std::string path = p.folder + "\\" + name;
        Click(page, IDC_HELMETS_HELMET_SAVE_AS);
        Require(Choose(p, vk::str::SaveSoftwareHelmetTitle, path), "Save as of slot %d", slot);
        Require(WaitFor([&] { return Exists(path); }), "slot %d is saved", slot);
        return ReadAll(path);
    };
    const std::string helmet13 = saveSlot(13, "slot13.bmp");
    Check(saveSlot(2, "slot2-before.bmp") != helmet13, "slots 2 and 13 differ at first");
    Click(page, IDC_HELMETS_SLOT_FIRST + 13);
    Require(WaitFor([&] { return Checked(page, IDC_HELMETS_SLOT_FIRST + 13); }), "slot 13 selected again");
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    CtrlKey(main, 'C');
    int w = 0, h = 0;
    Check(WaitFor([&] { return ClipboardDibSize(w, h); }, kCopyWaitMs) && w == 128 && h == 30,
          "Ctrl+C puts the slot's 128 x 30 helmet on the clipboard");
    Click(page, IDC_HELMETS_SLOT_FIRST + 2);
    Require(WaitFor([&] { return Checked(page, IDC_HELMETS_SLOT_FIRST + 2); }), "slot 2 selected");
    const int pastedBefore = PastedFiles(p);
    CtrlKey(main, 'V');
    // The paste writes the clipboard's picture to a file of its own, then loads it.
    Check(WaitFor([&] { return PastedFiles(p) > pastedBefore; }), "Ctrl+V takes the clipboard's picture");
    Check(FindTop(p, IsMessageBox) == nullptr, "without a message");
    PaintedShot(main, "pasted-helmet");
    Check(saveSlot(2, "slot2-after.bmp") == helmet13, "slot 2 now holds slot 13's helmet");
    CloseAfterChange(p, main);
}

// Pit boxes: the keys act on the team's band, as the band's Load and Save
// as do: the first team's band pasted on the fourth team's shows there.
void PitBoxBands() {
    Program p = DemoProgram();
    HWND main = StartMain(p);
    HWND page = ChooseTab(main, IDD_PAGE_PIT_BOXES);
    Require(page != nullptr, "the Pit Boxes page opens");
    HWND band = GetDlgItem(page, IDC_PITBOX_BAND_PREVIEW);
    Click(page, IDC_PITBOX_IMPORT);
    Require(WaitFor([&] { return !FrameIsFace(band, 0.5, 0.5); }, 30000), "Import shows the team's band");
    WaitPainted(main);
    const std::vector<COLORREF> first = FramePixels(band);
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    CtrlKey(main, 'C');
    int w = 0, h = 0;
    Check(WaitFor([&] { return ClipboardDibSize(w, h); }, kCopyWaitMs) && w == 256 && h == 16,
          "Ctrl+C puts the team's 256 x 16 band on the clipboard");
    ChooseTeam(main, page, 3);
    Require(WaitFor([&] { return !SamePixels(first, FramePixels(band)); }), "the fourth team's band differs");
    CtrlKey(main, 'V');
    Check(WaitFor([&] { return SamePixels(first, FramePixels(band)); }), "Ctrl+V shows the first team's band there");
    Check(FindTop(p, IsMessageBox) == nullptr, "without a message");
    PaintedShot(main, "pasted-band");
    CloseAfterChange(p, main);
}

}  // namespace

kit::CaseList Cases_pictures() {
    static const kit::Case kCases[] = {
        {"pictures-png-table", PngTable},
        {"pictures-clipboard", Clipboard},
        {"pictures-drop", Drop},
        {"pictures-edit", Edit},
        {"pictures-pages", Pages},
        {"pictures-helmets", Helmets},
        {"pictures-pit-box-bands", PitBoxBands},
    };
    return kit::CaseList(kCases);
}
