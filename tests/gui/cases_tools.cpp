// GUI cases: the three editors of the Tools menu (car damage, driver aids,
// onboard cameras) opened from the menu, edited, exported into the game's
// executable and imported back; and what they do with an executable that is
// not recognised or cannot be written.
#include "kit.h"
#include "preview_checks.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "game/tool_editors.h"
#include "game/tool_tables.h"
#include "imaging/image.h"

namespace {

using namespace kit;

// --- helpers --------------------------------------------------------------------------

void Settle(HWND window) {
    // A sent message returns once the window's thread has handled it, so this waits until that
    // thread is answering, for 3 seconds at most. The outcome is ignored, and a sent message can
    // overtake posted ones, so a case that needs a certain state still waits for that state with
    // WaitFor.
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &result);
}

// A button pressed as the mouse presses it: radio and check buttons change
// their state themselves, then tell the dialog.
void Press(HWND dialog, int controlId) {
    // Posted, not sent: a click whose handler opens a message box would otherwise hold the test
    // inside the call until the box closed, and nobody would be left to answer it. The refused
    // pitch in Cameras depends on this.
    PostMessageA(GetDlgItem(dialog, controlId), BM_CLICK, 0, 0);
    Settle(dialog);
}

// Types into a box and waits until it shows the text (the characters are
// posted, so they may still be on their way when Type returns).
void TypeIn(HWND dialog, int controlId, const std::string& text) {
    Type(GetDlgItem(dialog, controlId), text);
    // The result is dropped on purpose of brevity: text that never arrives shows up in the
    // caller's next check of the box or the file.
    WaitFor([&] { return TextOf(dialog, controlId) == text; }, 3000);
}

// Moves the focus into an edit with a real click, as a person would (again
// when a busy display let the first click go astray).
bool ClickInto(HWND dialog, int controlId) {
    HWND edit = GetDlgItem(dialog, controlId);
    // Each try waits up to 2 seconds for the focus, so a false result takes about 6 seconds.
    // Callers that only want to leave the previous box ignore the result.
    for (int attempt = 0; attempt < 3; ++attempt) {
        MouseClick(edit, 4, 4);
        if (WaitFor([&] { return FocusOf(dialog) == edit; }, 2000)) return true;
    }
    return false;
}

// Returns exactly count bytes in every case. A file that can't be opened, a failed seek and a
// short read all give zeros, so callers may index the result without checking its size, but a 0
// alone doesn't prove that anything was read.
std::vector<std::uint8_t> FileBytes(const std::string& path, long long offset, std::size_t count) {
    std::vector<std::uint8_t> bytes(count, 0);
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        // The read is tried only after a successful seek, and a partial read is wiped so that half
        // a value is never taken for a whole one.
        if (std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 && std::fread(bytes.data(), 1, count, f) != count)
            bytes.assign(count, 0);
        std::fclose(f);
    }
    return bytes;
}

// Reads two bytes, low byte first. The sign matters from 32768 up: the bytes 00 C0 are 49152
// unsigned and -16384 signed, so angles, coordinates and aids words are read as signed, the damage
// values as unsigned.
int Word(const std::string& path, long long offset, bool isSigned = false) {
    std::vector<std::uint8_t> b = FileBytes(path, offset, 2);
    int v = b[0] | (b[1] << 8);
    return isSigned ? static_cast<std::int16_t>(v) : v;
}

bool Painted(HWND window) {
    Settle(window);
    return AllPainted(window);
}

// A screenshot once the editor (and a message box over it) and everything
// in them has been painted.
void PaintedShot(HWND editor, const char* label, HWND box = nullptr) {
    // A timeout doesn't fail the case; the shot is then taken as the window stands after 5
    // seconds. Without a box only the editor has to be painted.
    WaitFor([&] { return Painted(editor) && (!box || Painted(box)); }, 5000);
    Shot(label);
}

std::string ExeOf(const std::string& gameFolder) { return gameFolder + "\\RV3.EXE"; }

// Chooses the menu command in the main window, then waits for the dialog by its resource id. A
// null result means that it didn't appear, and callers test for that before they touch any
// control.
HWND OpenEditor(const Program& p, HWND main, int command, int dialogId) {
    Command(main, command);
    return WaitDialog(p, dialogId);
}

// Waits until the window is really gone, so that the next OpenEditor can't pick up the dialog that
// is just closing.
void CloseEditor(HWND editor) {
    Click(editor, IDCANCEL);
    Check(WaitGone(editor), "Close closes the editor");
}

// --- car damage --------------------------------------------------------------------------

// The damage picture as the program carries it (read from its resources),
// and, per region, one pixel deep enough inside it that a stretched copy
// still shows the region's colour there.
struct PictureProbe {
    // True only when the resource was found with exactly the expected size; the other members mean
    // nothing without it.
    bool ok = false;
    std::vector<std::uint8_t> pixels;  // rows bottom-up
    // Picture coordinates counted from the top, unlike the stored rows. An entry is set only where
    // found is true for the same region; the rest are left uninitialised.
    POINT inside[vk::kDamageRegionCount];
    bool found[vk::kDamageRegionCount] = {};
    // x == 0 stands for "not found yet". No real hit can have it, since the search starts at the
    // margin.
    POINT background{};
};

// Copies the picture out of the program's resources, then scans it from the top for the first
// pixel of each region, and of the background, that is surrounded by its own value. Regions too
// thin for that stay unfound and are left out of the colour counts.
PictureProbe ProbePicture(const std::string& exe) {
    PictureProbe probe;
    // Mapped as data only: the resources can be read, but none of the program's code runs in the
    // test process.
    HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return probe;
    // Resource type 10 is RT_RCDATA, raw bytes without a bitmap header, which is why width and
    // height have to come from the constants.
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(IDR_DAMAGE_PICTURE), MAKEINTRESOURCEA(10));
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const auto* bytes = loaded ? static_cast<const std::uint8_t*>(LockResource(loaded)) : nullptr;
    // The size must match exactly, because the lookup below indexes by width and height without
    // any bounds check.
    if (bytes && SizeofResource(module, found) == vk::kDamagePicturePixels) {
        probe.pixels.assign(bytes, bytes + vk::kDamagePicturePixels);
        probe.ok = true;
    }
    // The locked pointer is valid only while the module is loaded, so the pixels had to be copied
    // before this.
    FreeLibrary(module);
    if (!probe.ok) return probe;
    const int w = vk::kDamagePictureWidth, h = vk::kDamagePictureHeight;
    // Turns a y counted from the top into the bottom-up storage: y = 0 reads the last stored row,
    // h - 1.
    auto at = [&](int x, int y) { return probe.pixels[static_cast<std::size_t>(h - 1 - y) * w + x]; };
    // A pixel qualifies when the 7 by 7 block around it has a single value. Both loops keep this
    // distance from the edges, so the block never reaches outside the picture.
    const int margin = 3;
    for (int y = margin; y < h - margin; ++y)
        for (int x = margin; x < w - margin; ++x) {
            int value = at(x, y);
            // Region values follow one another from the first one, so the difference is the
            // region's index. Values that are neither a region nor the background are skipped.
            int region = value - vk::kDamageFirstRegionValue;
            bool background = value == vk::kDamageBackground;
            if (!background && (region < 0 || region >= vk::kDamageRegionCount)) continue;
            // The first fit is kept; skipping regions already found also saves testing the block
            // for each of their remaining pixels.
            if (!background && probe.found[region]) continue;
            bool solid = true;
            for (int dy = -margin; dy <= margin && solid; ++dy)
                for (int dx = -margin; dx <= margin && solid; ++dx) solid = at(x + dx, y + dy) == value;
            if (!solid) continue;
            if (background) {
                if (probe.background.x == 0) probe.background = {x, y};
            } else {
                probe.found[region] = true;
                probe.inside[region] = {x, y};
            }
        }
    return probe;
}

// The screen colour of picture pixel (x, y) inside the picture frame.
COLORREF PictureColour(HWND frame, POINT at) {
    RECT client;
    GetClientRect(frame, &client);
    // Aims at the middle of the stretched pixel, not its edge, where rounding could land on a
    // neighbour. If a picture 100 wide were shown 200 wide, pixel 10 would cover 20 and 21, and (2
    // * 10 + 1) * 200 / 200 gives 21.
    int x = (2 * at.x + 1) * (client.right - client.left) / (2 * vk::kDamagePictureWidth);
    int y = (2 * at.y + 1) * (client.bottom - client.top) / (2 * vk::kDamagePictureHeight);
    return PixelOf(frame, x, y);
}

COLORREF PaletteColour(int index) {
    // Palette entries take four bytes each, in the order blue, green, red, whereas RGB wants red
    // first.
    const std::uint8_t* entry = vk::GamePalette() + 4 * index;
    return RGB(entry[2], entry[1], entry[0]);
}

// Every region with a solid inside shows the colour the selection gives it.
int RegionsMatching(HWND frame, const PictureProbe& probe, vk::DamageSelection selection, int& measured) {
    // Asks the program's own table for the colours of the selection and compares them with the
    // pixels on screen. Regions without a probe point count in neither number, so full agreement
    // is matching == measured. That also holds when nothing was measured, so one check in Damage
    // asks for at least 10 regions. measured depends on the probe alone and is the same for every
    // selection.
    std::uint8_t colours[vk::kDamageRegionCount];
    vk::DamageRegionColours(selection, colours);
    int matching = 0;
    measured = 0;
    for (int r = 0; r < vk::kDamageRegionCount; ++r) {
        if (!probe.found[r]) continue;
        ++measured;
        if (PictureColour(frame, probe.inside[r]) == PaletteColour(colours[r])) ++matching;
    }
    return matching;
}

// The steps build on each other: the clamped values typed under Wings and the two typed after the
// picture checks are what Export writes, and the file is then read directly before Import reads
// it. Changing one of these values means changing the later checks too.
void Damage() {
    Program p = DemoProgram();
    HWND main = StartMain(p);
    HWND editor = OpenEditor(p, main, IDM_DAMAGE_EDITOR, IDD_DAMAGE_EDITOR);
    Require(editor != nullptr, "Tools, Car Damage Editor opens the editor");
    Check(Text(editor) == "Car Damage Editor", "caption: '%s'", Text(editor).c_str());
    HWND frame = GetDlgItem(editor, IDC_DAMAGE_PICTURE);

    // Defaults, Chassis chosen, Chassis boxes shown.
    Check(TextOf(editor, 1000) == "2", "box 1000 reads the default 2: '%s'", TextOf(editor, 1000).c_str());
    Check(TextOf(editor, 6000) == "7424" && TextOf(editor, 6003) == "32", "collision defaults");
    Check(Checked(editor, IDC_DAMAGE_CHASSIS), "the area Chassis is chosen");
    Check(Visible(editor, 1000) && Visible(editor, 1009) && !Visible(editor, 1001) && !Visible(editor, 1006),
          "only the Chassis boxes are shown");
    Check(Visible(editor, 6000) && Visible(editor, 6003), "the collision boxes are shown");
    Check(Enabled(editor, IDC_DAMAGE_IMPORT) && Enabled(editor, IDC_DAMAGE_EXPORT), "Import and Export enabled");

    PictureProbe probe = ProbePicture(p.exe);
    Require(probe.ok, "the damage picture is a resource of the program");
    int measured = 0;
    // The selection is the one an area button gives. Focusing a part's box and focusing a
    // collision box give two other kinds of selection, tested further down.
    int matching = RegionsMatching(frame, probe, vk::DamageAreaSelection(vk::DamageArea::Chassis), measured);
    Check(measured >= 10 && matching == measured, "the picture is coloured for Chassis: %d of %d regions", matching,
          measured);
    Check(PictureColour(frame, probe.background) == PaletteColour(vk::kDamageBackground), "the background is black");
    PaintedShot(editor, "defaults");

    // Wings: its boxes and labels only, the picture coloured for the area.
    Press(editor, IDC_DAMAGE_WINGS);
    Check(WaitFor([&] { return Visible(editor, 1001) && Visible(editor, 2019) && !Visible(editor, 2021); }, 3000),
          "Wings shows its boxes and labels");
    Check(Visible(editor, 1016) && Visible(editor, 2016) && !Visible(editor, 1000) && !Visible(editor, 2000) &&
              !Visible(editor, 1005),
          "Wings hides the Chassis and Wheels boxes and labels");
    Check(Visible(editor, 6000), "the collision boxes stay");
    // Repainting may lag behind the button, so this waits for the full match; the count is then
    // taken again so that a failure can report how many regions were right.
    WaitFor([&] { return RegionsMatching(frame, probe, vk::DamageAreaSelection(vk::DamageArea::Wings), measured) == measured; }, 3000);
    matching = RegionsMatching(frame, probe, vk::DamageAreaSelection(vk::DamageArea::Wings), measured);
    Check(matching == measured, "the picture is coloured for Wings: %d of %d", matching, measured);

    // Clamped on leaving the box.
    Check(ClickInto(editor, 1001), "a click puts the focus into box 1001");
    TypeIn(editor, 1001, "70000");
    ClickInto(editor, 1002);
    // 65535 is the largest value of an unsigned 16-bit word, the size in which the coefficient is
    // later read from the file.
    Check(WaitFor([&] { return TextOf(editor, 1001) == "65535"; }, 3000), "70000 shows 65535 on leaving the box: '%s'",
          TextOf(editor, 1001).c_str());
    Check(ClickInto(editor, 6001), "a click puts the focus into box 6001");
    TypeIn(editor, 6001, "300");
    ClickInto(editor, 6002);
    Check(WaitFor([&] { return TextOf(editor, 6001) == "255"; }, 3000), "a bounce of 300 shows 255: '%s'",
          TextOf(editor, 6001).c_str());
    PaintedShot(editor, "wings-clamped");

    // Focusing a part's box lights that part; the rest follows the table.
    Press(editor, IDC_DAMAGE_CHASSIS);
    // The box has to be visible again before it can be clicked, and the Chassis colours have to be
    // on screen before the two colours below are taken for comparison.
    WaitFor([&] { return Visible(editor, 1009); }, 3000);
    WaitFor([&] { return RegionsMatching(frame, probe, vk::DamageAreaSelection(vk::DamageArea::Chassis), measured) == measured; }, 3000);
    // One number serves for box 1009, for the region in the picture and for the entry in the
    // distance table.
    const int pod = 9;
    COLORREF podBefore = PictureColour(frame, probe.inside[pod]);
    COLORREF bodyBefore = PictureColour(frame, probe.inside[vk::kDamageBodyRegion]);
    Check(ClickInto(editor, 1009), "a click puts the focus into box 1009");
    Check(WaitFor([&] { return PictureColour(frame, probe.inside[pod]) == PaletteColour(78); }, 3000),
          "focusing Right Side Pod lights its region");
    Check(PictureColour(frame, probe.inside[pod]) != podBefore, "pixels inside the region change colour");
    // Guards against a repaint that simply recolours everything: only what the selection changes
    // may differ from the earlier picture.
    Check(PictureColour(frame, probe.inside[vk::kDamageBodyRegion]) == bodyBefore &&
              PictureColour(frame, probe.background) == PaletteColour(vk::kDamageBackground),
          "outside it the body (a neighbour in both colourings) and the background keep theirs");
    matching = RegionsMatching(frame, probe, vk::DamagePartSelection(pod), measured);
    Check(matching == measured, "every region is coloured for the part: %d of %d", matching, measured);
    PaintedShot(editor, "side-pod-focused");
    // A collision box belongs to no region, so focusing it has to take the highlight off the side
    // pod again.
    Check(ClickInto(editor, 6002), "a click puts the focus into box 6002");
    WaitFor([&] { return RegionsMatching(frame, probe, vk::kDamagePlainSelection, measured) == measured; }, 3000);
    matching = RegionsMatching(frame, probe, vk::kDamagePlainSelection, measured);
    Check(matching == measured, "a collision box shows the car plain: %d of %d", matching, measured);

    // Export, Defaults, Import.
    TypeIn(editor, 1009, "1234");
    TypeIn(editor, 6002, "99");
    const std::string exe = ExeOf(p.folder + "\\demo");
    std::vector<std::string> exported;
    // Every box is read, the hidden ones of the other areas included, since Export and Import
    // cover all values and not just the area on display.
    for (int i = 0; i < vk::kDamageValueCount; ++i) exported.push_back(TextOf(editor, vk::DamageBoxId(i)));
    Click(editor, IDC_DAMAGE_EXPORT);
    std::string text = Answer(p, IDOK);
    Check(text == "File Patched Successfully!", "Export reports: '%s'", text.c_str());
    // Read straight from the file and not through Import; an equal mistake in both directions
    // would otherwise cancel out. An address is the base plus the coefficient's own distance, and
    // index 1 picks the offsets that fit the demo's executable.
    Check(Word(exe, vk::kDamageBaseOffset[1] + vk::kDamageCoefficientDistance[pod]) == 1234,
          "the coefficient is at its place in the executable");
    Check(Word(exe, vk::kDamageBaseOffset[1] + vk::kDamageCoefficientDistance[1]) == 65535, "the clamped wing value");
    Check(Word(exe, vk::kCollisionOffset[1][1]) == 255 && Word(exe, vk::kCollisionOffset[1][2]) == 99,
          "the collision words");
    // Puts different values into the boxes first, so that 1234 can come back only from the file.
    Click(editor, IDC_DAMAGE_DEFAULTS);
    Check(WaitFor([&] { return TextOf(editor, 1009) == "8" && TextOf(editor, 1001) == "130"; }, 3000),
          "Defaults restores the values");
    Click(editor, IDC_DAMAGE_IMPORT);
    WaitFor([&] { return TextOf(editor, 1009) == "1234"; }, 3000);
    int same = 0;
    for (int i = 0; i < vk::kDamageValueCount; ++i) same += TextOf(editor, vk::DamageBoxId(i)) == exported[i];
    Check(same == vk::kDamageValueCount, "Import gives back the 26 exported values (%d same)", same);
    PaintedShot(editor, "imported");
    CloseEditor(editor);

    // Every opening starts from the defaults.
    editor = OpenEditor(p, main, IDM_DAMAGE_EDITOR, IDD_DAMAGE_EDITOR);
    Require(editor != nullptr, "the editor opens again");
    // The box held 1234 when the editor closed and the executable still holds it, so 8 shows that
    // neither the last session nor the file is used on opening.
    Check(TextOf(editor, 1009) == "8" && Checked(editor, IDC_DAMAGE_CHASSIS), "a second opening shows the defaults");
    CloseEditor(editor);
    CloseQuietly(p, main);
}

// --- driver aids ---------------------------------------------------------------------------

bool Pressed(HWND editor, int level, int aid) { return Checked(editor, vk::AidsButtonId(level, aid)); }

// A pressed button means that the aid is taken away from that level, a raised one that it is
// available. All counts in this case follow from that: the file keeps a bit for each available
// aid, so pressing a button removes its bit.
void Aids() {
    Program p = DemoProgram();
    HWND main = StartMain(p);
    HWND editor = OpenEditor(p, main, IDM_AIDS_EDITOR, IDD_AIDS_EDITOR);
    Require(editor != nullptr, "Tools, Driver Aids Editor opens the editor");
    Check(Text(editor) == "Driver Aids Editor", "caption: '%s'", Text(editor).c_str());
    Check(TextOf(editor, 501) == "Rookie" && TextOf(editor, 505) == "Ace", "row labels");
    Check(TextOf(editor, 700) == "Auto Brakes (F1)" && TextOf(editor, 707) == "Steering Help (F8)", "legend labels");

    int rookieFree = 0;
    for (int c = 0; c < vk::kAidCount; ++c) rookieFree += !Pressed(editor, 0, c);
    Check(rookieFree == 8, "Rookie: every aid available (%d)", rookieFree);
    // One entry per aid in the order of the legend, true for pressed. The three false entries are
    // the aids Ace keeps.
    const bool acePressed[vk::kAidCount] = {true, false, true, true, true, true, false, false};
    int aceRight = 0;
    for (int c = 0; c < vk::kAidCount; ++c) aceRight += Pressed(editor, 4, c) == acePressed[c];
    Check(aceRight == 8, "Ace: only Auto Gears, Throttle Help and Steering Help (%d of 8 right)", aceRight);
    PaintedShot(editor, "defaults");

    // Toggle a few, export, read the words at their offset.
    Press(editor, vk::AidsButtonId(0, 0));  // Rookie loses Auto Brakes
    Press(editor, vk::AidsButtonId(4, 7));  // Ace loses Steering Help
    Press(editor, vk::AidsButtonId(4, 4));  // Ace gains Show Best Line
    for (int c = 0; c < vk::kAidCount; ++c) Press(editor, vk::AidsButtonId(3, c));  // Pro: the opposite of its default
    Check(WaitFor([&] { return Pressed(editor, 0, 0) && Pressed(editor, 4, 7) && !Pressed(editor, 4, 4); }, 3000),
          "the buttons toggle");
    PaintedShot(editor, "toggled");
    Click(editor, IDC_AIDS_EXPORT);
    std::string text = Answer(p, IDOK);
    Check(text == "File Patched Successfully!", "Export reports: '%s'", text.c_str());
    const std::string exe = ExeOf(p.folder + "\\demo");
    // All eight aid bits add up to 831. Rookie loses bit 1 and gets 830. The next two levels are
    // untouched. Pro is inverted from its default 562, leaving 831 - 562 = 269. Ace starts at 50,
    // loses 32 and gains 256, which makes 274.
    const int expected[vk::kAidsLevelCount] = {830, 830, 574, 831 - 562, 50 - 32 + 256};
    for (int l = 0; l < vk::kAidsLevelCount; ++l) {
        // The levels are consecutive 16-bit words. Each is stored 64 higher than the sum of its
        // aids, a bit that none of the eight aids uses: Rookie's 830 is written as 894.
        int word = Word(exe, vk::kAidsOffset[1] + 2 * l, true);
        Check(word == expected[l] + 64, "level %d written as %d (+64): %d", l, expected[l], word);
    }
    Click(editor, IDC_AIDS_DEFAULTS);
    Check(WaitFor([&] { return !Pressed(editor, 0, 0) && Pressed(editor, 4, 4); }, 3000), "Defaults resets the grid");
    Click(editor, IDC_AIDS_IMPORT);
    Check(WaitFor([&] { return Pressed(editor, 0, 0) && Pressed(editor, 4, 7) && !Pressed(editor, 4, 4); }, 3000),
          "Import reads the grid back");
    int proRight = 0;
    for (int c = 0; c < vk::kAidCount; ++c) {
        // The exported row is the opposite of the default, so an aid whose bit is in 562 must now
        // be pressed and any other one raised.
        bool defaultFree = (562 & vk::kAidBit[c]) != 0;
        proRight += Pressed(editor, 3, c) == defaultFree;
    }
    Check(proRight == 8, "the Pro row comes back as exported (%d of 8)", proRight);
    PaintedShot(editor, "imported");
    CloseEditor(editor);
    CloseQuietly(p, main);
}

// --- onboard cameras -------------------------------------------------------------------------

HWND Scroller(HWND editor, int value) { return GetDlgItem(editor, vk::kCameraFirstScrollBar + value); }

// A real click on the up (or down) arrow of a value's scroll bar.
void Arrow(HWND editor, int value, bool up) {
    HWND bar = Scroller(editor, value);
    RECT r;
    GetClientRect(bar, &r);
    // Clicks in the middle of the bar's width, 2 pixels from the top or 3 from the bottom, which
    // lies within the arrow and clear of the track between them.
    MouseClick(bar, r.right / 2, up ? 2 : r.bottom - 3);
    Settle(editor);
}

// All cameras share one set of boxes, 200 to 206, which show the chosen camera. Switching cameras
// therefore has to store what was typed and load the other values, and much of this case checks
// that round trip.
void Cameras() {
    Program p = DemoProgram();
    HWND main = StartMain(p);
    HWND editor = OpenEditor(p, main, IDM_CAMERA_EDITOR, IDD_CAMERA_EDITOR);
    Require(editor != nullptr, "Tools, Onboard Camera Editor opens the editor");
    Check(Text(editor) == "Onboard Camera Editor", "caption: '%s'", Text(editor).c_str());
    int captions = 0;
    for (int k = 0; k < vk::kCameraCount; ++k) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "Camera [%02d]", k + 1);
        captions += TextOf(editor, vk::kCameraFirstButton + k) == expected;
    }
    Check(captions == 9, "the buttons read Camera [01] to Camera [09] (%d)", captions);
    Check(Checked(editor, 800), "camera 1 is chosen");
    Check(TextOf(editor, 202) == "192" && TextOf(editor, 203) == "-180" && TextOf(editor, 206) == "-32768",
          "camera 1's defaults");
    Check(FocusOf(editor) == GetDlgItem(editor, IDCANCEL), "the focus is on Close");
    PaintedShot(editor, "defaults");

    // A pitch out of range keeps camera 1, with the focus in the pitch box.
    TypeIn(editor, 204, "200");
    Press(editor, 801);
    HWND box = WaitBox(p);
    Check(box != nullptr, "a message box comes");
    PaintedShot(editor, "pitch-refused", box);
    std::string text = Answer(p, IDOK);
    Check(text == "Angle: -180 to 180.", "the range message: '%s'", text.c_str());
    // The click itself marks button 801, so the editor has to move the mark back to 800; the wait
    // allows for the moment between the two.
    Check(WaitFor([&] { return Checked(editor, 800) && !Checked(editor, 801); }, 3000), "camera 1 stays chosen");
    Check(FocusOf(editor) == GetDlgItem(editor, 204), "the focus is in the pitch box");
    Check(TextOf(editor, 202) == "192", "camera 1's values stay shown");

    // The scroll bars step by one and stop at the range.
    TypeIn(editor, 204, "10");
    Arrow(editor, 4, true);
    Check(WaitFor([&] { return TextOf(editor, 204) == "11"; }, 3000), "up adds 1: '%s'", TextOf(editor, 204).c_str());
    Arrow(editor, 4, false);
    Arrow(editor, 4, false);
    Check(WaitFor([&] { return TextOf(editor, 204) == "9"; }, 3000), "down subtracts 1: '%s'", TextOf(editor, 204).c_str());
    // At the end of the range the arrow keeps the value: one step back then
    // shows one away from the end.
    TypeIn(editor, 205, "180");
    // Waiting for 180 directly would succeed before the click was even handled. With the step back
    // the outcomes differ: a value held at 180 goes to 179, while one that had run on to 181 would
    // show 180.
    Arrow(editor, 5, true);
    Arrow(editor, 5, false);
    Check(WaitFor([&] { return TextOf(editor, 205) == "179"; }, 3000), "the roll stays 180 at the top: '%s' after a step back",
          TextOf(editor, 205).c_str());
    TypeIn(editor, 200, "-32768");
    Arrow(editor, 0, false);
    Arrow(editor, 0, true);
    Check(WaitFor([&] { return TextOf(editor, 200) == "-32767"; }, 3000),
          "a coordinate stays -32768 at the bottom: '%s' after a step back", TextOf(editor, 200).c_str());
    PaintedShot(editor, "scrolled");

    // Export, Defaults, Import: the values come back, angles through the unit.
    TypeIn(editor, 200, "12");
    TypeIn(editor, 204, "45");
    TypeIn(editor, 205, "-90");
    TypeIn(editor, 201, "");  // an empty box is taken as 0
    Press(editor, 802);
    // Waits for camera 3's own value as well as the mark; otherwise the 90 typed next could still
    // land among camera 1's values.
    Check(WaitFor([&] { return Checked(editor, 802) && TextOf(editor, 202) == "-456"; }, 3000), "camera 3 is shown");
    TypeIn(editor, 203, "90");
    Click(editor, IDC_CAMERA_EXPORT);
    text = Answer(p, IDOK);
    Check(text == "File Patched Successfully!", "Export reports: '%s'", text.c_str());
    const std::string exe = ExeOf(p.folder + "\\demo");
    const long long base = vk::kCameraOffset[1];
    Check(Word(exe, base + 0, true) == 12 && Word(exe, base + 2, true) == 0, "camera 1's coordinates written");
    // A full turn is 65536 units, so 45 degrees are 45 * 65536 / 360 = 8192 and -90 degrees are
    // -16384. Bytes 8 and 10 are the fifth and sixth words, pitch and roll.
    Check(Word(exe, base + 8, true) == 8192 && Word(exe, base + 10, true) == -16384, "45 and -90 degrees in the unit");
    // Each camera takes ten words: camera 3 has index 2 and its direction is value 3, so the word
    // is number 23, at byte 46 from the base.
    Check(Word(exe, base + 2 * (2 * 10 + 3), true) == 16384, "camera 3's direction of 90 degrees is 16384");
    Click(editor, IDC_CAMERA_DEFAULTS);
    Check(WaitFor([&] { return TextOf(editor, 203) == "0"; }, 3000), "Defaults shows camera 3's default direction");
    Click(editor, IDC_CAMERA_IMPORT);
    Check(WaitFor([&] { return TextOf(editor, 203) == "90"; }, 3000), "Import gives back 90: '%s'", TextOf(editor, 203).c_str());
    // Camera 3 was on display during the Import, so going back to camera 1 shows that the cameras
    // not on display were filled too.
    Press(editor, 800);
    Check(WaitFor([&] { return Checked(editor, 800) && TextOf(editor, 204) == "45"; }, 3000),
          "camera 1's pitch comes back as 45: '%s'", TextOf(editor, 204).c_str());
    Check(TextOf(editor, 205) == "-90" && TextOf(editor, 200) == "12" && TextOf(editor, 201) == "0",
          "and the other values: %s %s %s", TextOf(editor, 205).c_str(), TextOf(editor, 200).c_str(),
          TextOf(editor, 201).c_str());
    PaintedShot(editor, "imported");
    CloseEditor(editor);
    CloseQuietly(p, main);
}

// A v1.00 executable puts cameras 3 and 6 further back.
void CamerasV100() {
    // The defaults have to follow the executable in the game folder: camera 3 starts at -464 here
    // and at -456 in the Cameras case. Camera 2 is the control, with a value that both builds
    // share.
    Program p = NewProgram();
    WriteIni(p, "113", MakeGame(p, "game", Exe::V100, Save::V100));
    HWND main = StartMain(p);
    HWND editor = OpenEditor(p, main, IDM_CAMERA_EDITOR, IDD_CAMERA_EDITOR);
    Require(editor != nullptr, "the camera editor opens");
    Press(editor, 802);
    Check(WaitFor([&] { return TextOf(editor, 202) == "-464"; }, 3000), "camera 3's Y coordinate is -464: '%s'",
          TextOf(editor, 202).c_str());
    Press(editor, 805);
    Check(WaitFor([&] { return TextOf(editor, 202) == "-464"; }, 3000), "camera 6's too");
    Press(editor, 801);
    Check(WaitFor([&] { return TextOf(editor, 202) == "-184"; }, 3000), "camera 2 as on v1.13");
    PaintedShot(editor, "v100-camera-2");
    CloseEditor(editor);
    CloseQuietly(p, main);
}

// --- all three --------------------------------------------------------------------------------

struct Editor {
    // The ids a case needs to drive any of the three editors through the same steps. The rows
    // below are filled by position, so a new member has to be added at the same place in each row.
    int command, dialog, import, exportId, defaults;
};
const Editor kEditors[] = {
    {IDM_DAMAGE_EDITOR, IDD_DAMAGE_EDITOR, IDC_DAMAGE_IMPORT, IDC_DAMAGE_EXPORT, IDC_DAMAGE_DEFAULTS},
    {IDM_AIDS_EDITOR, IDD_AIDS_EDITOR, IDC_AIDS_IMPORT, IDC_AIDS_EXPORT, IDC_AIDS_DEFAULTS},
    {IDM_CAMERA_EDITOR, IDD_CAMERA_EDITOR, IDC_CAMERA_IMPORT, IDC_CAMERA_EXPORT, IDC_CAMERA_DEFAULTS},
};

// An executable that is not recognised: Import and Export disabled, the
// editors still edit and Defaults still works.
void Unrecognised() {
    Program p = NewProgram();
    WriteIni(p, "113", MakeGame(p, "game", Exe::Unsupported, Save::V113));
    // Started step by step instead of with StartMain, because a configuration dialog may come up
    // over the main window and has to be dismissed before the menu can be used. If none comes
    // within 5 seconds, the case goes on.
    Start(p);
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window appears");
    // The start asks for a usable game folder; the user declines.
    if (HWND config = WaitDialog(p, IDD_CONFIGURATION, 5000)) {
        Click(config, IDCANCEL);
        WaitGone(config);
    }
    for (const Editor& e : kEditors) {
        HWND editor = OpenEditor(p, main, e.command, e.dialog);
        Check(editor != nullptr, "editor %d opens", e.dialog);
        // Check lets the case run on, so a missing editor is skipped here and the remaining ones
        // are still tested.
        if (!editor) continue;
        Check(!Enabled(editor, e.import) && !Enabled(editor, e.exportId), "editor %d: Import and Export disabled",
              e.dialog);
        Check(Enabled(editor, e.defaults), "editor %d: Defaults enabled", e.dialog);
        if (e.dialog == IDD_DAMAGE_EDITOR) {
            // The typed value differs from the default 2, so the default can come back only
            // through the button.
            TypeIn(editor, 1000, "77");
            Click(editor, e.defaults);
            Check(WaitFor([&] { return TextOf(editor, 1000) == "2"; }, 3000), "damage: Defaults after an edit");
        } else if (e.dialog == IDD_AIDS_EDITOR) {
            Press(editor, vk::AidsButtonId(0, 0));
            Check(WaitFor([&] { return Pressed(editor, 0, 0); }, 3000), "aids: the grid toggles");
            Click(editor, e.defaults);
            Check(WaitFor([&] { return !Pressed(editor, 0, 0); }, 3000), "aids: Defaults after a toggle");
        } else {
            TypeIn(editor, 200, "5");
            Click(editor, e.defaults);
            Check(WaitFor([&] { return TextOf(editor, 200) == "0"; }, 3000), "cameras: Defaults after an edit");
            // With no build known, the cameras take the v1.13 defaults.
            Press(editor, 802);
            Check(WaitFor([&] { return TextOf(editor, 202) == "-456"; }, 3000), "cameras: camera 3 at -456");
        }
        char label[32];
        // The dialog id in the label keeps the shots of the three editors apart.
        std::snprintf(label, sizeof label, "unrecognised-%d", e.dialog);
        PaintedShot(editor, label);
        CloseEditor(editor);
    }
    CloseQuietly(p, main);
}

// Export into an executable that cannot be opened for writing reports the
// failure and leaves the file as it was. The read-only attribute alone is
// no obstacle: Export clears it, as every patch of a game file does.
void LockedExe() {
    Program p = QuietProgram();
    const std::string exe = ExeOf(p.folder + "\\game");
    HWND main = StartMain(p);
    // Taken before any Export, as the reference for the byte-by-byte comparison after the
    // failures.
    const std::string before = ReadAll(exe);

    // Held open by another program without write sharing.
    HANDLE lock = CreateFileA(exe.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    Require(lock != INVALID_HANDLE_VALUE, "the executable is held open");
    // Set on top of the lock, so that Export meets both obstacles: clearing the attribute must not
    // be enough to make it succeed.
    SetFileAttributesA(exe.c_str(), FILE_ATTRIBUTE_READONLY);
    for (const Editor& e : kEditors) {
        HWND editor = OpenEditor(p, main, e.command, e.dialog);
        Check(editor != nullptr, "editor %d opens", e.dialog);
        if (!editor) continue;
        Click(editor, e.exportId);
        std::string text = Answer(p, IDOK);
        Check(text == "Failed to patch Rivora 3 files!", "editor %d: Export reports '%s'", e.dialog, text.c_str());
        if (e.dialog == IDD_DAMAGE_EDITOR) {
            // The first message box was closed when its text was read, so a second Export brings
            // up another one for the screenshot.
            Click(editor, e.exportId);
            PaintedShot(editor, "export-failed", WaitBox(p));
            Answer(p, IDOK);
        }
        CloseEditor(editor);
    }
    // Has to come before the last part, where Export is expected to succeed; with the handle still
    // open it would fail again.
    CloseHandle(lock);
    Check(ReadAll(exe) == before, "the executable is unchanged");

    // Only read-only: Export patches it.
    Require((GetFileAttributesA(exe.c_str()) & FILE_ATTRIBUTE_READONLY) != 0 ||
                SetFileAttributesA(exe.c_str(), FILE_ATTRIBUTE_READONLY),
            "the executable is read-only");
    HWND editor = OpenEditor(p, main, IDM_AIDS_EDITOR, IDD_AIDS_EDITOR);
    Require(editor != nullptr, "the aids editor opens");
    Click(editor, IDC_AIDS_EXPORT);
    std::string text = Answer(p, IDOK);
    Check(text == "File Patched Successfully!", "a read-only executable is patched: '%s'", text.c_str());
    // Nothing was edited, so Rookie is written with all eight aids available: 831 + 64 = 895.
    Check(Word(exe, vk::kAidsOffset[1], true) == 831 + 64, "the Rookie word is written");
    CloseEditor(editor);
    CloseQuietly(p, main);
}

}  // namespace

// The case functions are local to this source, so this table is the only way for the runner to
// reach them, and a new case needs a row here. The table is static and so outlives the call,
// whatever the returned list keeps of it.
kit::CaseList Cases_tools() {
    static const kit::Case kCases[] = {
        {"tools-damage", Damage},
        {"tools-aids", Aids},
        {"tools-cameras", Cameras},
        {"tools-cameras-v100", CamerasV100},
        {"tools-unrecognised", Unrecognised},
        {"tools-locked-exe", LockedExe},
    };
    return kit::CaseList(kCases);
}
