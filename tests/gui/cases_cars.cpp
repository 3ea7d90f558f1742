// GUI cases: the Cars page. The livery item's buttons and labels on a new car
// set and with the demo game, the number fields with their limits, outline
// blink, team changes and the executable, the zoom, and bitmap and JAM files.
#include "kit.h"
#include "preview_checks.h"

#include <algorithm>


#include <string>
#include <vector>

namespace {

using namespace kit;

// The cases run the real program and work it through its windows: each starts its own copy on a
// demo game folder, chooses a tab, clicks and types, then checks control states, preview pixels
// and the files written. Since the program answers in its own time, most checks poll with WaitFor,
// and pixels are captured once painting has settled. The small helpers up front cover the Cars
// page; a table of control ids lets two later cases treat Cars, Cockpits and Pit Boxes alike.
// Cases share no changing state and are handed out as a list at the end.
constexpr int kSourceFields[] = {450, 451, 452, 453, 454, 455, 456, 457, 458, 459, 460, 461};
// Destinations are X, Y pairs: 400 and 401 belong to the source at 450. Sources are groups of X,
// Y, W, H, so 450 to 453 form the first and 454 starts the second.
constexpr int kDestFields[] = {400, 401, 402, 403, 404, 405};

HWND Preview(HWND page) { return GetDlgItem(page, IDC_CARS_PREVIEW); }

// Judged by what is on screen: a frame showing nothing but the face colour counts as having no
// image. The screen follows a click with a delay, so poll this after an action.
bool PreviewIsEmpty(HWND page) { return FrameIsFace(Preview(page)); }
std::vector<COLORREF> PreviewPixels(HWND page) { return FramePixels(Preview(page)); }

// True when all eighteen fields are in the given state. Passing false for empty means the text is
// not looked at; it does not demand that the fields hold something.
bool AllNumberFields(HWND page, bool enabled, bool empty) {
    for (int id : kSourceFields)
        if (Enabled(page, id) != enabled || (empty && !TextOf(page, id).empty())) return false;
    for (int id : kDestFields)
        if (Enabled(page, id) != enabled || (empty && !TextOf(page, id).empty())) return false;
    return true;
}


// A focus move as a person makes it: a click into the field, done once the
// field has the focus (the click travels through the system's input).
void ClickInto(HWND page, int id) {
    // Moving the focus also finishes the edit in the field being left: NumberFields sees 300 turn
    // into 256 only after the next ClickInto. A typed value therefore needs a further ClickInto
    // before it can be relied on.
    HWND field = GetDlgItem(page, id);
    POINT c = CentreOf(field);
    MouseClick(field, c.x, c.y);
    Check(WaitFor([&] { return FocusOf(field) == field; }, 5000), "field %d takes the focus", id);
}

// Hands back two windows: the page as the result and the main window through the reference, which
// the caller needs for the team list, the title and closing.
HWND OpenCars(Program& p, HWND& main) {
    main = StartMain(p);
    HWND page = ChooseTab(main, IDD_PAGE_CARS);
    Require(page != nullptr, "the Cars page opens");
    return page;
}


void ImportHardware(const Program& p, HWND main, HWND page) {
    Click(page, IDC_CARS_IMPORT);
    // The label must go and the image must appear; either alone could be seen halfway through the
    // update. The page has to be on its Hardware form, as it is on a new car set.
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
    // These controls need a livery to act on, or, for Import and Export of the numbers, positions
    // to go with one. Import and Load are left out because they are how a livery gets in.
    for (int id : {IDC_CARS_EXPORT, IDC_CARS_SAVE_AS, IDC_CARS_REMOVE, IDC_CARS_GENERATE_SOFTWARE,
                   IDC_CARS_GENERATE_HARDWARE, IDC_CARS_NUMBERS_IMPORT, IDC_CARS_NUMBERS_EXPORT,
                   IDC_CARS_FIRST_CAR, IDC_CARS_SECOND_CAR})
        Check(!Enabled(page, id), "control %d is disabled", id);
    Check(AllNumberFields(page, false, true), "the number fields are disabled and empty");
    Check(PreviewIsEmpty(page), "the preview is the face colour");
    // Filling the controls when the page opens must not count as an edit, so the title is checked
    // before anything is pressed.
    Check(!Changed(main), "opening the page leaves the car set unchanged: '%s'", Title(main).c_str());
    // Choosing the other form swaps the label: each form has its own text for having no livery.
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
    // What was just read from the game has nothing to import or export. A livery loaded from a
    // bitmap file has both buttons enabled, as the Files case checks.
    Check(!Enabled(page, IDC_CARS_IMPORT) && !Enabled(page, IDC_CARS_EXPORT), "a GameFile form disables Import and Export");
    Check(Enabled(page, IDC_CARS_SAVE_AS) && Enabled(page, IDC_CARS_REMOVE), "Save as... and Remove are enabled");
    // Generating goes from the form shown to the other one, so with Hardware shown only Generate
    // Software makes sense.
    Check(Enabled(page, IDC_CARS_GENERATE_SOFTWARE) && !Enabled(page, IDC_CARS_GENERATE_HARDWARE),
          "only the generate button pointing away from Hardware is enabled");
    Check(AllNumberFields(page, true, false), "the number fields are enabled");
    PaintedShot(main, "imported");

    Click(page, IDC_CARS_GENERATE_SOFTWARE);
    Check(WaitFor([&] { return Checked(page, IDC_CARS_SOFTWARE); }), "Generate Software shows the Software form");
    Check(!PreviewIsEmpty(page), "the generated software livery is shown");
    // A generated form cannot serve as a source in turn, so both buttons go off while it is shown.
    Check(!Enabled(page, IDC_CARS_GENERATE_SOFTWARE) && !Enabled(page, IDC_CARS_GENERATE_HARDWARE),
          "a Generated form generates nothing");
    PaintedShot(main, "generated-software");

    // Remove acts on the form shown. The case returns to Hardware first so that the source is
    // removed, not the software livery made from it.
    Click(page, IDC_CARS_HARDWARE);
    Require(WaitFor([&] { return Checked(page, IDC_CARS_HARDWARE) && Enabled(page, IDC_CARS_REMOVE); }),
            "back on Hardware");
    Click(page, IDC_CARS_REMOVE);
    // Answer returns the text of the message it closes, so the question is checked after Yes has
    // been pressed.
    std::string question = Answer(p, IDYES);
    Check(question == Str(vk::str::RemoveBitmapQuestion), "Remove asks: '%s'", question.c_str());
    Check(WaitFor([&] { return Visible(page, IDC_CARS_NO_HARDWARE) && PreviewIsEmpty(page); }),
          "the hardware livery is gone");
    // The software form was not removed itself. Its label shows that a generated livery does not
    // outlive its source.
    Click(page, IDC_CARS_SOFTWARE);
    Check(WaitFor([&] { return Visible(page, IDC_CARS_NO_SOFTWARE); }),
          "the generated Software form went with its source: \"%s\"", kit::DialogText(vk::dlg::CarsNoSoftware).c_str());
    Check(AllNumberFields(page, false, true), "without a livery the number fields are disabled and empty");
    PaintedShot(main, "removed");
    CloseAfterChange(p, main);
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
    // Leaves field 401 so that its 50 is taken. Going back to 452 then replaces the 60 typed there
    // with a width beyond the limit.
    ClickInto(page, 454);
    ClickInto(page, 452);
    Type(GetDlgItem(page, 452), "300");
    ClickInto(page, 453);
    {
        // The limit is applied when the field is left, not while typing. W is limited by itself: X
        // stays 20 although 20 + 256 passes 256, as the team switch below confirms.
        bool ok = WaitFor([&] { return TextOf(page, 452) == "256"; });
        Check(ok, "300 in a W field shows %s once left",
              TextOf(page, 452).c_str());
    }
    ClickInto(page, 401);
    Type(GetDlgItem(page, 401), "200");
    // Leaving 401 brings its 200 down to 128. It also puts the focus on a source field, which the
    // blink checks below depend on.
    ClickInto(page, 450);
    {
        bool ok = WaitFor([&] { return TextOf(page, 401) == "128"; });
        Check(ok, "200 in a destination Y field shows %s",
              TextOf(page, 401).c_str());
    }

    // The focused source field's outline blinks between its source and its destination.
    std::vector<COLORREF> first = PreviewPixels(page);
    PaintedShot(main, "blink-one");
    std::vector<COLORREF> second, third, fourth;
    // The lambda stores each picture as it polls, so second ends up as the first one that
    // differed. The next wait compares against exactly that picture.
    Check(WaitFor([&] { return !SamePixels(first, second = PreviewPixels(page)); }, 3000),
          "half a blink later the preview differs");
    PaintedShot(main, "blink-other");
    Check(WaitFor([&] { return !SamePixels(second, third = PreviewPixels(page)); }, 3000), "and changes again");
    // The blink has two phases, so the pictures run A, B, A, B. The second and fourth are compared
    // because both were caught right after a change.
    Check(WaitFor([&] { return !SamePixels(third, fourth = PreviewPixels(page)); }, 3000) && SamePixels(second, fourth),
          "a whole blink later it is as it was");

    // Another team shows its own fields (none: no livery); back, the edits are there.
    HWND list = TeamList(main);
    // Team buttons have consecutive ids: IDC_TEAM_FIRST is team 1 and the next id is team 2.
    Click(list, IDC_TEAM_FIRST + 1);
    Check(WaitFor([&] { return AllNumberFields(page, false, true); }), "team 2 without a livery: fields disabled and empty");
    Click(list, IDC_TEAM_FIRST);
    {
        // The width comes back as 256, so the limited value was stored for the team, not the 300
        // that was typed.
        bool ok = WaitFor([&] { return TextOf(page, 450) == "20" && TextOf(page, 452) == "256" && TextOf(page, 400) == "100"; });
        Check(ok,
              "team 1's edits survive the switch: %s %s %s", TextOf(page, 450).c_str(), TextOf(page, 452).c_str(),
              TextOf(page, 400).c_str());
    }

    // The second car has sources of its own; the destinations are the team's.
    Click(page, IDC_CARS_SECOND_CAR);
    Check(WaitFor([&] { return Checked(page, IDC_CARS_SECOND_CAR) && TextOf(page, 450) != "20"; }),
          "the second car shows its own sources");
    Check(TextOf(page, 400) == "100", "and the same destinations");
    ClickInto(page, 450);
    Type(GetDlgItem(page, 450), "55");
    // Leaves the field so that 55 is taken before the car changes.
    ClickInto(page, 451);
    Click(page, IDC_CARS_FIRST_CAR);
    Check(WaitFor([&] { return Checked(page, IDC_CARS_FIRST_CAR) && TextOf(page, 450) == "20"; }),
          "back on the first car, its own X");
    Click(page, IDC_CARS_SECOND_CAR);
    Check(WaitFor([&] { return TextOf(page, 450) == "55"; }), "the second car kept its X");
    Click(page, IDC_CARS_FIRST_CAR);
    // Nothing is reported here; it only lets the first car's fields settle before the export.
    WaitFor([&] { return TextOf(page, 450) == "20"; });

    // Export writes the positions into RV3.EXE (v1.13 offsets), Import reads them back.
    std::string exe = p.folder + "\\demo\\RV3.EXE";
    Click(page, IDC_CARS_NUMBERS_EXPORT);
    std::string text = Answer(p, IDOK);
    Check(text == Str(vk::str::FilePatchedSuccessfully), "Export: '%s'", text.c_str());
    // Positions are stored as consecutive four-byte values: the Y of this pair lies 4 bytes after
    // its X. The 128 is the limited form of the 200 typed earlier.
    Check(ValueAt(exe, 1583184) == 100 && ValueAt(exe, 1583188) == 128, "team 1's Left destination in RV3.EXE: %ld, %ld",
          ValueAt(exe, 1583184), ValueAt(exe, 1583188));
    // W is the third value of its group, after X and Y, hence 8 bytes on: 1582128 + 8 = 1582136.
    Check(ValueAt(exe, 1582128) == 20 && ValueAt(exe, 1582136) == 256, "the first car's Left source: %ld, W %ld",
          ValueAt(exe, 1582128), ValueAt(exe, 1582136));
    // One car has twelve source values of four bytes, so the second car's block starts 12 * 4 = 48
    // bytes later. The export covers both cars although the first is the one shown.
    Check(ValueAt(exe, 1582128 + 48) == 55, "the second car's Left source X: %ld", ValueAt(exe, 1582128 + 48));
    ClickInto(page, 400);
    // The field is changed to 7 first. Without that, an import that did nothing would still show
    // 100.
    Type(GetDlgItem(page, 400), "7");
    ClickInto(page, 401);
    Click(page, IDC_CARS_NUMBERS_IMPORT);
    {
        bool ok = WaitFor([&] { return TextOf(page, 400) == "100"; });
        Check(ok, "Import reads the exported destination back: %s",
              TextOf(page, 400).c_str());
    }
    PaintedShot(main, "numbers");
    CloseAfterChange(p, main);
}

// The zoom: a right button press on the preview opens it, the release closes it.
void Zoom() {
    Program p = DemoProgram();
    HWND main;
    HWND page = OpenCars(p, main);
    // Taken once and reused: the same frame places the clicks and gives the width that the zoom's
    // size is worked out from.
    RECT frame;
    GetClientRect(Preview(page), &frame);
    RightButton(Preview(page), frame.right / 2, frame.bottom / 2, true);
    RightButton(Preview(page), frame.right / 2, frame.bottom / 2, false);
    // The zoom is a dialog without a title, so class and empty text identify it. None may be open
    // after a press and release on an empty preview.
    Check(FindTop(p, [](HWND w) { return ClassOf(w) == "#32770" && Text(w).empty(); }) == nullptr,
          "without an image a right click opens no zoom");
    ImportHardware(p, main, page);
    WaitPainted(main);
    // Four pixels of the frame do not belong to the image and are left out of the zoom's measure.
    const int previewWidth = frame.right - 4;
    RightButton(Preview(page), frame.right / 2, frame.bottom / 6, true);
    // The owner is compared as well, so that another untitled dialog is not taken for the zoom.
    HWND zoom = WaitTop(p, [&](HWND w) { return ClassOf(w) == "#32770" && w != main && Text(w).empty() && GetWindow(w, GW_OWNER) == main; }, 5000);
    Check(zoom != nullptr, "the press opens the zoom window");
    if (zoom) {
        RECT z;
        GetWindowRect(zoom, &z);
        // The window is two and a half times the image width across and half of that high: a width
        // of 256 gives 640 by 320. The divisions are in whole numbers, as here.
        Check(z.right - z.left == previewWidth * 5 / 2 && z.bottom - z.top == previewWidth * 5 / 4,
              "zoom %ldx%ld for a preview %d wide", z.right - z.left, z.bottom - z.top, previewWidth);
        PaintedShot(main, "zoom");
    }
    RightButton(Preview(page), frame.right / 2, frame.bottom / 6, false);
    // If no zoom opened, the check above has already reported it, so this one passes instead of
    // failing a second time.
    Check(zoom == nullptr || WaitGone(zoom), "the release closes it");
    CloseAfterChange(p, main);
}

// Bitmap and JAM files: a wrong size is refused, Save as and Load agree, a JAM loads.
void Files() {
    Program p = DemoProgram();
    HWND main;
    HWND page = OpenCars(p, main);
    ImportHardware(p, main, page);
    WaitPainted(main);
    std::vector<COLORREF> imported = PreviewPixels(page);
    // Only the height is wrong: a hardware livery is 256 x 384, the size loaded next.
    std::string wrong = PatternBitmap(p, "wrong.bmp", 256, 256, 24);
    Click(page, IDC_CARS_LOAD);
    Require(Choose(p, vk::str::OpenHardwareCarTitle, wrong), "the Load chooser takes a file");
    std::string text = Answer(p, IDOK);
    Check(text == Str(vk::str::CouldntLoadBitmap), "a 256 x 256 bitmap: '%s'", text.c_str());
    // A refused file must leave the old livery in place, not an empty preview.
    Check(SamePixels(imported, PreviewPixels(page)), "the shown image stays as it was");

    std::string right = PatternBitmap(p, "pattern.bmp", 256, 384, 24);
    Click(page, IDC_CARS_LOAD);
    Require(Choose(p, vk::str::OpenHardwareCarTitle, right), "Load of a 256 x 384 bitmap");
    Check(WaitFor([&] { return !SamePixels(imported, PreviewPixels(page)); }), "the loaded bitmap is shown");
    Check(Enabled(page, IDC_CARS_IMPORT) && Enabled(page, IDC_CARS_EXPORT), "a BitmapFile form can be imported and exported");
    // The picture taken next is the reference for two later comparisons, so it must not be caught
    // half painted.
    WaitPainted(main);
    std::vector<COLORREF> loaded = PreviewPixels(page);
    PaintedShot(main, "loaded-bitmap");

    Click(page, IDC_CARS_SAVE_AS);
    Require(Choose(p, vk::str::SaveHardwareCarTitle, p.folder + "\\saved.bmp"), "Save as... takes a name");
    Check(WaitFor([&] { return Exists(p.folder + "\\saved.bmp"); }), "the bitmap is saved");
    // Whole files are compared, headers included, so the program has to write the same 24-bit
    // layout as the pattern file.
    Check(ReadAll(p.folder + "\\saved.bmp") == ReadAll(right), "the saved file holds the loaded pixels");
    // Puts the game's livery back in between. Otherwise the preview would show the pattern
    // already, and the load of the saved file would prove nothing.
    Click(page, IDC_CARS_IMPORT);
    WaitFor([&] { return !Enabled(page, IDC_CARS_IMPORT); });
    Click(page, IDC_CARS_LOAD);
    Require(Choose(p, vk::str::OpenHardwareCarTitle, p.folder + "\\saved.bmp"), "Load of the saved file");
    Check(WaitFor([&] { return SamePixels(loaded, PreviewPixels(page)); }), "Save as then Load gives the same pixels");

    // A JAM file of the game, loaded as a user's file.
    WIN32_FIND_DATAA found;
    // Any livery of the demo game will do, so the first match is taken. The name stays in the
    // structure after the search handle is closed.
    HANDLE find = FindFirstFileA((p.folder + "\\demo\\RV3JAMSH\\Liveries\\*.JAM").c_str(), &found);
    Require(find != INVALID_HANDLE_VALUE, "the demo game has hardware livery JAMs");
    FindClose(find);
    std::string jam = p.folder + "\\demo\\RV3JAMSH\\Liveries\\" + found.cFileName;
    Click(page, IDC_CARS_LOAD);
    Require(Choose(p, vk::str::OpenHardwareCarTitle, jam), "Load of a JAM file");
    // The preview must differ from the pattern and not be empty; a failed load that cleared the
    // image would pass the first test alone.
    Check(WaitFor([&] { return !SamePixels(loaded, PreviewPixels(page)) && !PreviewIsEmpty(page); }),
          "the JAM's page is shown");
    Check(FindTop(p, IsMessageBox) == nullptr, "without a message");
    PaintedShot(main, "loaded-jam");
    CloseAfterChange(p, main);
}

// The item buttons of the three pages, for the cases that treat them alike.
struct GraphicsPageIds {
    // The first id names the page for ChooseTab; the others are controls on that page. The odd one
    // out, exportId, is spelled so because export is a C++ keyword.
    int dialog, preview, import, exportId, load, saveAs, remove;
    int loadTitle;  // the hardware form's Load chooser
    // Used to make a bitmap that Load accepts for this page, since a wrong size is refused.
    int width, height;  // the hardware image
    int gameOnly[2];    // the page's own buttons that need the game (0: none)
};
// ExportImportRoundTrip walks this table by index with a fixed count of three, so a new row needs
// that count and its picture array changed too.
const GraphicsPageIds kGraphicsPages[] = {
    {IDD_PAGE_CARS, IDC_CARS_PREVIEW, IDC_CARS_IMPORT, IDC_CARS_EXPORT, IDC_CARS_LOAD, IDC_CARS_SAVE_AS, IDC_CARS_REMOVE,
     vk::str::OpenHardwareCarTitle, 256, 384, {IDC_CARS_NUMBERS_IMPORT, IDC_CARS_NUMBERS_EXPORT}},
    {IDD_PAGE_COCKPITS, IDC_COCKPITS_PREVIEW, IDC_COCKPITS_IMPORT, IDC_COCKPITS_EXPORT, IDC_COCKPITS_LOAD,
     IDC_COCKPITS_SAVE_AS, IDC_COCKPITS_REMOVE, vk::str::OpenHardwareCockpitTitle, 256, 256, {0, 0}},
    {IDD_PAGE_PIT_BOXES, IDC_PITBOX_SHEET_PREVIEW, IDC_PITBOX_IMPORT, IDC_PITBOX_EXPORT, IDC_PITBOX_LOAD,
     IDC_PITBOX_SAVE_AS, IDC_PITBOX_REMOVE, vk::str::LoadHardwarePitBoxesTitle, 256, 176,
     {IDC_PITBOX_ORDER_IMPORT, IDC_PITBOX_ORDER_EXPORT}},
};

// A game folder without its executable: the game's buttons are disabled on
// the three pages, the file buttons stay usable.
void WithoutExecutable() {
    Program p = DemoProgram();
    HWND main = StartWithoutExecutable(p);
    for (const GraphicsPageIds& c : kGraphicsPages) {
        HWND page = ChooseTab(main, c.dialog);
        Require(page != nullptr, "page %d opens", c.dialog);
        // The page id goes into the file name, so each page loads a bitmap of its own.
        std::string bitmap = PatternBitmap(p, ("own" + std::to_string(c.dialog) + ".bmp").c_str(), c.width, c.height, 24);
        // Load needs no game, so it is the way to get an image here. Save as and Remove can then
        // be checked as enabled, which they would not be on an empty page.
        Click(page, c.load);
        Require(Choose(p, c.loadTitle, bitmap), "page %d: Load takes a bitmap", c.dialog);
        Check(WaitFor([&] { return Enabled(page, c.saveAs) && Enabled(page, c.remove); }),
              "page %d: Save as... and Remove are usable", c.dialog);
        Check(Enabled(page, c.load), "page %d: Load is usable", c.dialog);
        // With an image loaded, the missing executable is what keeps these two off: in the Files
        // case a loaded bitmap enables them both.
        Check(!Enabled(page, c.import) && !Enabled(page, c.exportId), "page %d: Import and Export are disabled", c.dialog);
        for (int id : c.gameOnly)
            if (id != 0) Check(!Enabled(page, id), "page %d: control %d needs the game", c.dialog, id);
        PaintedShot(main, ("no-exe-" + std::to_string(c.dialog)).c_str());
    }
    CloseAfterChange(p, main);
}

// Each page's item exported into the demo game and imported into a new car
// set comes back (hardware at the 5-6-5 precision of the game's files).
void ExportImportRoundTrip() {
    Program p = DemoProgram();
    HWND main = StartMain(p);
    // One picture for each page, kept across the New command so that the second loop can compare
    // against it.
    std::vector<COLORREF> shown[3];
    for (int i = 0; i < 3; ++i) {
        const GraphicsPageIds& c = kGraphicsPages[i];
        HWND page = ChooseTab(main, c.dialog);
        Require(page != nullptr, "page %d opens", c.dialog);
        std::string bitmap = PatternBitmap(p, ("trip" + std::to_string(c.dialog) + ".bmp").c_str(), c.width, c.height, 24);
        Click(page, c.load);
        Require(Choose(p, c.loadTitle, bitmap), "page %d: Load", c.dialog);
        Require(WaitFor([&] { return Enabled(page, c.exportId) && !FrameIsFace(GetDlgItem(page, c.preview)); }),
                "page %d: the loaded bitmap is shown and can be exported", c.dialog);
        // The picture is taken before the export, when the loaded bitmap has finished painting.
        WaitPainted(main);
        shown[i] = FramePixels(GetDlgItem(page, c.preview));
        Click(page, c.exportId);
        std::string text = Answer(p, IDOK);
        Check(text == Str(vk::str::FilePatchedSuccessfully), "page %d: Export: '%s'", c.dialog, text.c_str());
    }
    Command(main, IDM_NEW);
    // Declining here and starting afresh leaves the game's files as the one place the images can
    // come back from.
    Answer(p, IDNO);
    for (int i = 0; i < 3; ++i) {
        const GraphicsPageIds& c = kGraphicsPages[i];
        HWND page = ChooseTab(main, c.dialog);
        Require(page != nullptr, "page %d opens again", c.dialog);
        // The preview has to be empty first; a leftover image would match without any import.
        Check(WaitFor([&] { return FrameIsFace(GetDlgItem(page, c.preview)); }), "page %d: the new car set has no image", c.dialog);
        Click(page, c.import);
        // The tolerance of 8 a channel covers the 5-6-5 rounding. Five bits step by 8 in the range
        // of 0 to 255: 15 cut down to 8 is off by 7.
        bool same = WaitFor([&] { return SamePixels(shown[i], FramePixels(GetDlgItem(page, c.preview)), 8); });
        Check(same, "page %d: the imported image is the exported one (largest difference %d)", c.dialog,
              LargestDifference(shown[i], FramePixels(GetDlgItem(page, c.preview))));
        PaintedShot(main, ("round-trip-" + std::to_string(c.dialog)).c_str());
    }
    CloseAfterChange(p, main);
}

// Showing a page's own fields is no edit: a car set just opened keeps its
// title without the change mark while the Cars page opens, changes team and
// closes. And the empty fields of a team without a livery are never stored:
// positions typed while it had one come back with its next livery.
void FillingIsNoEditAndDisabledFieldsAreNotStored() {
    Program p = DemoProgram();
    const std::string path = p.folder + "\\opened.RV3";
    // The set is made as a file with a livery already in it, so the fields are enabled without an
    // import, which would mark the set changed.
    MakeCarSet(path, nullptr, nullptr, PatternBitmap(p, "livery.bmp", 256, 384, 24));
    HWND main = StartMain(p, path);
    HWND page = ChooseTab(main, IDD_PAGE_CARS);
    Require(page != nullptr, "the Cars page opens");
    Check(WaitFor([&] { return AllNumberFields(page, true, false); }), "the opened set's livery enables the fields");
    Click(TeamList(main), IDC_TEAM_FIRST + 1);
    Click(TeamList(main), IDC_TEAM_FIRST);
    // Going to another tab closes the Cars page, and coming back fills its fields again. Neither
    // step may count as an edit.
    ChooseTab(main, IDD_PAGE_COCKPITS);
    page = ChooseTab(main, IDD_PAGE_CARS);
    Require(page != nullptr, "the Cars page opens again");
    Check(Title(main) == "Velkora v1.13 - [ opened.RV3 ]", "opening, team changes and closing are no edits: '%s'",
          Title(main).c_str());
    PaintedShot(main, "opened-unchanged");

    ClickInto(page, 454);
    Type(GetDlgItem(page, 454), "77");
    ClickInto(page, 402);
    Type(GetDlgItem(page, 402), "99");
    // Leaves field 402 so that its 99 is taken before the livery is removed.
    ClickInto(page, 455);
    // Both forms removed: the fields are disabled and empty.
    for (int form : {IDC_CARS_HARDWARE, IDC_CARS_SOFTWARE}) {
        Click(page, form);
        // Remove has to be enabled on Software even after Hardware has gone, so the set must hold
        // a software form that does not depend on the hardware one.
        Require(WaitFor([&] { return Checked(page, form) && Enabled(page, IDC_CARS_REMOVE); }), "form %d shown", form);
        Click(page, IDC_CARS_REMOVE);
        Answer(p, IDYES);
    }
    Check(WaitFor([&] { return AllNumberFields(page, false, true); }), "without a livery the fields are disabled and empty");
    // A team change and a page change are the moments when a page could store what its fields
    // show. Both happen while the fields are empty, which must not overwrite 77 and 99.
    Click(TeamList(main), IDC_TEAM_FIRST + 1);
    Click(TeamList(main), IDC_TEAM_FIRST);
    ChooseTab(main, IDD_PAGE_COCKPITS);
    page = ChooseTab(main, IDD_PAGE_CARS);
    Require(page != nullptr, "the Cars page opens once more");
    // This button brings in a livery, not positions; those have an import button of their own. The
    // numbers shown next are therefore the ones kept from before.
    Click(page, IDC_CARS_IMPORT);
    {
        bool ok = WaitFor([&] { return TextOf(page, 454) == "77" && TextOf(page, 402) == "99"; });
        Check(ok,
              "a new livery shows the positions typed before: %s %s", TextOf(page, 454).c_str(), TextOf(page, 402).c_str());
    }
    CloseAfterChange(p, main);
}


// How long a tab change takes until the new page is painted: to the three
// graphics pages (their image loaded and its screen bitmap built) beside a
// change to a page without images. Figures only; nothing is asserted on them.
void TabSwitchTimes() {
    Program p = DemoProgram();
    const std::string path = p.folder + "\\timed.RV3";
    MakeCarSet(path, nullptr, nullptr, PatternBitmap(p, "livery.bmp", 256, 384, 24));
    HWND main = StartMain(p, path);
    HWND tabs = GetDlgItem(main, IDC_MAIN_TABS);
    // The cockpit and the sheet from the game, as after an Import.
    for (int dialog : {IDD_PAGE_COCKPITS, IDD_PAGE_PIT_BOXES}) {
        HWND page = ChooseTab(main, dialog);
        Require(page != nullptr, "page %d opens", dialog);
        Click(page, dialog == IDD_PAGE_COCKPITS ? IDC_COCKPITS_IMPORT : IDC_PITBOX_IMPORT);
        // Import going off marks the end of the import, since an image taken from the game cannot
        // be imported again.
        Require(WaitFor([&] { return !Enabled(page, dialog == IDD_PAGE_COCKPITS ? IDC_COCKPITS_IMPORT : IDC_PITBOX_IMPORT); }),
                "page %d: imported", dialog);
    }
    struct Switch {
        const char* what;
        // The change is made with a single press of the right arrow, so from and to must be
        // neighbouring tabs in that order.
        int from, to, preview;  // preview 0: a page without images
    } switches[] = {
        {"Teams -> Performance (no images)", IDD_PAGE_TEAMS, IDD_PAGE_PERFORMANCE, 0},
        {"Cockpits -> Pit Crews (no images, no controls yet)", IDD_PAGE_COCKPITS, IDD_PAGE_PIT_CREWS, 0},
        {"Performance -> Cars", IDD_PAGE_PERFORMANCE, IDD_PAGE_CARS, IDC_CARS_PREVIEW},
        {"Artwork -> Cockpits", IDD_PAGE_ARTWORK, IDD_PAGE_COCKPITS, IDC_COCKPITS_PREVIEW},
        {"Pit Crews -> Pit Boxes", IDD_PAGE_PIT_CREWS, IDD_PAGE_PIT_BOXES, IDC_PITBOX_SHEET_PREVIEW},
    };
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    for (const Switch& s : switches) {
        std::vector<double> times;
        for (int round = 0; round < 7; ++round) {
            Require(ChooseTab(main, s.from) != nullptr, "%s: the first page", s.what);
            // Lets the first page finish painting, so that its leftover work is not counted in the
            // figure.
            WaitPainted(main);
            LARGE_INTEGER start, end;
            QueryPerformanceCounter(&start);
            Key(tabs, VK_RIGHT);
            // Polled tightly: the usual wait's steps would be coarser than the figures.
            auto ready = [&] {
                // The page may not exist yet or may still be hidden, so both are checked before
                // its preview is looked at.
                HWND page = PageOf(main, s.to);
                if (!page || !IsWindowVisible(page)) return false;
                // An image page counts as ready only once its preview shows something other than
                // the face colour, so loading and drawing the image are part of the time.
                if (s.preview && FrameIsFace(GetDlgItem(page, s.preview))) return false;
                return AllPainted(main);
            };
            bool shown = false;
            // The loop stores the result in shown as it tests it. The unsigned subtraction stays
            // right when the tick count wraps, and a page that never gets ready ends the wait
            // after 10 seconds.
            for (DWORD begun = GetTickCount(); !(shown = ready()) && GetTickCount() - begun < 10000;) Sleep(1);
            QueryPerformanceCounter(&end);
            Require(shown, "%s: the page is shown", s.what);
            // Counter ticks become milliseconds: at 10,000,000 ticks a second, 250,000 ticks are
            // 25 ms.
            times.push_back(1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
        }
        // Sorting puts the fastest first and the slowest last. With seven rounds, index 7 / 2 = 3
        // is the true middle value.
        std::sort(times.begin(), times.end());
        // What one look at every shown window (the end of each figure) costs
        // by itself, the new page settled.
        LARGE_INTEGER lookStart, lookEnd;
        QueryPerformanceCounter(&lookStart);
        // The result is dropped; the call is made for its duration, so a reader can tell how much
        // of each figure is the measuring itself.
        AllPainted(main);
        QueryPerformanceCounter(&lookEnd);
        // Passing true makes this a line of figures in the report and never a failure.
        Check(true, "tab change %s: median %.1f ms, fastest %.1f ms, slowest %.1f ms (7 changes; the case's look at every shown window alone %.1f ms)",
              s.what, times[times.size() / 2], times.front(), times.back(),
              1000.0 * static_cast<double>(lookEnd.QuadPart - lookStart.QuadPart) / static_cast<double>(frequency.QuadPart));
    }
    CloseAfterChange(p, main);
}
}  // namespace

// The name beside each function identifies the case; names starting with cars-cockpits-pit-boxes
// mark those that work all three pages. A new case function has to be entered here to be part of
// the list.
kit::CaseList Cases_cars() {
    // Static, so the array still exists after the function returns, whatever the list keeps of it.
    static const kit::Case kCases[] = {
        {"cars-new-car-set", NewCarSet},
        {"cars-import-generate-remove", ImportGenerateRemove},
        {"cars-number-fields", NumberFields},
        {"cars-zoom", Zoom},
        {"cars-files", Files},
        {"cars-filling-is-no-edit", FillingIsNoEditAndDisabledFieldsAreNotStored},
        {"cars-cockpits-pit-boxes-tab-times", TabSwitchTimes},
        {"cars-cockpits-pit-boxes-without-executable", WithoutExecutable},
        {"cars-cockpits-pit-boxes-export-import", ExportImportRoundTrip},
    };
    return kit::CaseList(kCases);
}
