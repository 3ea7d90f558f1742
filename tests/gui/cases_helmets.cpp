// GUI cases: the Helmets page: the wide page with its 22 slot buttons beside
// the sheet, a click in the preview choosing a slot, Import of the sheet,
// the selected helmet's Export changing only its cell in the game's JAM
// file, a wrong-sized bitmap refused, and a game without its executable.
#include <cstring>
#include <vector>

#include "imaging/image.h"
#include "imaging/jam.h"
#include "kit.h"
#include "preview_checks.h"

namespace {

using namespace kit;

// Drives the Helmets page with a game present and without its executable, and checks the game's
// own file as well as the controls. The first case imports a sheet, selects slots by mouse and
// button, then loads one helmet and exports it. To prove that the export touched one cell, it
// decodes the helmet file before and after and compares the two pages cell by cell. The second
// case loads a sheet from a bitmap and checks which buttons remain usable.
constexpr int kSlot13 = IDC_HELMETS_SLOT_FIRST + 13;

// The decoded software page of HELMETSE.JAM (256 × 150, ten cells).
std::vector<std::uint8_t> HelmetsEPage(const std::string& path) {
    // The ten cells are 128 x 30 pixels each, two columns by five rows: 2 x 128 = 256 wide and 5 x
    // 30 = 150 high.
    std::vector<std::uint8_t> page(vk::ImageSize(256, 150, vk::kDepth8));
    std::vector<std::uint8_t> scratch(vk::SoftwareJamWorkSize(150, 10));
    bool ok = vk::ImportSoftwareJamFile(path, page.data(), scratch.data(), scratch.size(), "", 150, 10, false);
    // A failed read gives an empty vector, which the caller tells from a real page with empty().
    return ok ? page : std::vector<std::uint8_t>();
}

// Cells of the page that differ, as slot numbers (12-21).
std::vector<int> ChangedSlots(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    std::vector<int> slots;
    // The comparison begins at the pixels, so a difference in the bytes before them doesn't count
    // as a changed cell.
    const int offset = vk::PixelOffset(vk::kDepth8);
    for (int slot = 12; slot < 22; ++slot) {
        // Slot 12 is even, so slot % 2 gives the column directly. Slot 13 is row 0, column 1, the
        // top right cell; slot 21 is row 4, column 1, the bottom right one.
        const int row = (slot - 12) / 2, column = slot % 2;
        bool same = true;
        for (int y = 0; y < 30 && same; ++y) {
            // Line y of a cell is counted from the top while the image stores its bottom line
            // first. The top line of slot 13 is file row 149, and the last line of slot 21 is 149
            // - (30 * 4 + 29) = 0.
            const int fileRow = 149 - (30 * row + y);  // bottom-up
            same = std::memcmp(a.data() + offset + 256 * fileRow + 128 * column,
                               b.data() + offset + 256 * fileRow + 128 * column, 128) == 0;
        }
        if (!same) slots.push_back(slot);
    }
    return slots;
}

void HelmetsPage() {
    Program p = DemoProgram();
    const std::string jamE = vk::JamPath(p.folder + "\\demo", 12, false);
    HWND main = StartMain(p);
    HWND page = ChooseTab(main, IDD_PAGE_HELMETS);
    Require(page != nullptr, "the Helmets page opens");
    Check(!IsWindowVisible(TeamList(main)), "the team list is hidden behind the wide page");
    Check(!Changed(main), "opening the page leaves the title without the changed mark");
    Check(Visible(page, IDC_HELMETS_NO_HARDWARE), "\"NO HARDWARE HELMETS IMAGE\" shows on a new car set");
    Check(Enabled(page, IDC_HELMETS_SHEET_IMPORT) && !Enabled(page, IDC_HELMETS_SHEET_EXPORT) &&
              !Enabled(page, IDC_HELMETS_SHEET_REMOVE) && !Enabled(page, IDC_HELMETS_HELMET_SAVE_AS),
          "without a sheet only Import and Load work");
    Check(TextOf(page, IDC_HELMETS_SLOT_FIRST) == "Drivers Name >" && TextOf(page, IDC_HELMETS_SLOT_FIRST + 1) == "< Drivers Name",
          "slot captions from the team data: '%s' '%s'", TextOf(page, IDC_HELMETS_SLOT_FIRST).c_str(),
          TextOf(page, IDC_HELMETS_SLOT_FIRST + 1).c_str());
    const RECT preview = PreviewRect(page, IDC_HELMETS_PREVIEW);
    const RECT left = ClientRectOf(page, IDC_HELMETS_SLOT_FIRST + 4), right = ClientRectOf(page, IDC_HELMETS_SLOT_FIRST + 5);
    Check(left.right == preview.left - 3 && right.left == preview.right + 3 && left.top == right.top,
          "slots 4 and 5 sit 3 pixels beside the preview on the same row (%ld %ld / %ld %ld)", left.right, preview.left,
          right.left, preview.right);
    Shot("new");

    // The software sheet from the game.
    Click(page, IDC_HELMETS_SOFTWARE);
    Click(page, IDC_HELMETS_SHEET_IMPORT);
    Check(WaitFor([&] { return !Visible(page, IDC_HELMETS_NO_SOFTWARE) && Enabled(page, IDC_HELMETS_SHEET_EXPORT); }),
          "Import shows the sheet and enables Export");
    Check(Changed(main), "Import marks the car set changed");
    Check(WaitFor([&] { return Painted(page, preview); }), "the preview shows the helmets");

    // A click in the right half of the third row chooses slot 5.
    MouseClick(page, preview.left + (preview.right - preview.left) * 3 / 4,
               preview.top + (preview.bottom - preview.top) * 5 / 22);
    Check(WaitFor([&] { return Checked(page, IDC_HELMETS_SLOT_FIRST + 5); }), "a click in the preview selects slot 5");
    Check(!Checked(page, IDC_HELMETS_SLOT_FIRST), "slot 0 is no longer selected");
    Click(page, IDC_HELMETS_OPTION_E);
    Shot("imported");

    // A right button press opens the zoom of the cell under it; the release closes it.
    HWND frame = GetDlgItem(page, IDC_HELMETS_PREVIEW);
    RECT inner;
    GetClientRect(frame, &inner);
    const int previewWidth = inner.right - 4;
    // The zoom is expected at twice the preview's width with the proportions of a 128 x 30 cell: 2
    // * width * 30 / 128, written as width * 60 / 128. A preview 256 wide gives 512 x 120.
    CheckZoom(p, main, frame, inner.right / 4, inner.bottom / 2, 2 * previewWidth, previewWidth * 60 / 128, "sheet");

    // Slot 13 gets a helmet of one colour and is exported alone.
    std::vector<std::uint8_t> before = HelmetsEPage(jamE);
    Require(!before.empty(), "the game's HELMETSE.JAM reads");
    Require(WriteFilledBitmap(p.folder + "\\helmet.bmp", 128, 30, vk::kDepth8, 77), "a 128 x 30 helmet bitmap");
    Click(page, kSlot13);
    // Load and Export of a helmet work on the selected slot, so the selection has to be in place
    // before either button is pressed.
    Check(WaitFor([&] { return Checked(page, kSlot13); }), "slot 13 selected");
    Click(page, IDC_HELMETS_HELMET_LOAD);
    Require(Choose(p, vk::str::LoadSoftwareHelmetTitle, p.folder + "\\helmet.bmp"), "the helmet chooser takes the file");
    Click(page, IDC_HELMETS_HELMET_EXPORT);
    std::string text = Answer(p, IDOK);
    Check(text == Str(vk::str::FilePatchedSuccessfully), "Export of the helmet: '%s'", text.c_str());
    // The file is read again only after the success box was answered, when the patching is over.
    std::vector<std::uint8_t> after = HelmetsEPage(jamE);
    std::vector<int> changed = ChangedSlots(before, after);
    // The size is tested first, so changed[0] isn't touched when no cell differs.
    Check(changed.size() == 1 && changed[0] == 13, "only slot 13's cell changed in HELMETSE.JAM (%d cells)",
          static_cast<int>(changed.size()));

    // A sheet bitmap of a size that fits no part is refused.
    Require(WriteFilledBitmap(p.folder + "\\wrong.bmp", 256, 200, vk::kDepth8, 5), "a 256 x 200 bitmap");
    Click(page, IDC_HELMETS_SHEET_LOAD);
    Require(Choose(p, vk::str::LoadSoftwareHelmetsTitle, p.folder + "\\wrong.bmp"), "the sheet chooser takes the file");
    text = Answer(p, IDOK);
    Check(text == Str(vk::str::CouldntLoadBitmap), "a 256 x 200 sheet: '%s'", text.c_str());
    Shot("exported");

    Click(page, IDC_HELMETS_OPTION_SHEET);
    Command(main, IDM_NEW);
    // The import and the loaded helmet left the set changed, so New asks first; No lets it go on
    // without saving.
    Answer(p, IDNO);
    // The hardware and software sheets each have their own empty label. Either one counts here,
    // whichever kind the page shows after New.
    Check(WaitFor([&] { return Visible(page, IDC_HELMETS_NO_HARDWARE) || Visible(page, IDC_HELMETS_NO_SOFTWARE); }),
          "New empties the sheets");
    // The page stays open while New empties it, so this shows that refilling its controls doesn't
    // count as an edit.
    Check(!Changed(main), "a new car set shows no change mark on this page");
    CloseQuietly(p, main);
}

void HelmetsWithoutExecutable() {
    Program p = DemoProgram();
    HWND main = StartWithoutExecutable(p);
    HWND page = ChooseTab(main, IDD_PAGE_HELMETS);
    Require(page != nullptr, "the Helmets page opens");
    Click(page, IDC_HELMETS_SOFTWARE);
    // 256 x 330 is the complete sheet: 11 rows of two 128 x 30 cells, 22 slots.
    Require(WriteFilledBitmap(p.folder + "\\sheet.bmp", 256, 330, vk::kDepth8, 40), "a whole sheet bitmap");
    Click(page, IDC_HELMETS_SHEET_LOAD);
    Require(Choose(p, vk::str::LoadSoftwareHelmetsTitle, p.folder + "\\sheet.bmp"), "the sheet chooser takes the file");
    // This wait gives the next checks their meaning. Export is disabled on an empty page too, so a
    // sheet must be present before a disabled button can be put down to the lacking executable.
    Check(WaitFor([&] { return Enabled(page, IDC_HELMETS_SHEET_SAVE_AS); }), "the loaded sheet is shown");
    for (int id : {IDC_HELMETS_HELMET_IMPORT, IDC_HELMETS_HELMET_EXPORT, IDC_HELMETS_SHEET_IMPORT, IDC_HELMETS_SHEET_EXPORT})
        Check(!Enabled(page, id), "button %d is disabled without the game's executable", id);
    Check(Enabled(page, IDC_HELMETS_SHEET_LOAD) && Enabled(page, IDC_HELMETS_SHEET_REMOVE), "Load and Remove stay usable");
    Shot("no-executable");
    // Loading the sheet changed the car set, so the close has to deal with the save question.
    CloseAfterChange(p, main);
}

}  // namespace

kit::CaseList Cases_helmets() {
    static const kit::Case kCases[] = {
        {"helmets-page", HelmetsPage},
        {"helmets-without-executable", HelmetsWithoutExecutable},
    };
    return kit::CaseList(kCases);
}
