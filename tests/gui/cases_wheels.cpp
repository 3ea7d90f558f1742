// GUI cases: the Wheels page: the tyre type it opens on, the names on the
// tyre type buttons, the swap of the right-hand view and its caption, a
// half Import, a tread Export into the game, and Save as then Load of a
// wheel bitmap.
#include <memory>
#include <vector>

#include "carset/carset.h"
#include "carset/carset_file.h"
#include "imaging/image.h"
#include "kit.h"
#include "platform/filehelpers.h"
#include "preview_checks.h"

namespace {

using namespace kit;

// A car set whose tyre type 1 holds wheel graphics and tyre type 0 nothing
// but treads: the page opens on tyre type 1.
void MakeTyreCarSet(const Program& p, const std::string& path) {
    std::string temp = p.folder + "-scratch";
    CreateDirectoryA(temp.c_str(), nullptr);
    vk::SetTempFolder(temp);
    const std::string wheel = p.folder + "\\wheel1.bmp", tread = p.folder + "\\tread0.bmp";
    Require(WriteFilledBitmap(wheel, 256, 512, vk::kDepth8, 120), "a 256 x 512 wheel bitmap");
    Require(WriteFilledBitmap(tread, 256, 400, vk::kDepth24, RGB(10, 200, 30)), "a 256 x 400 tread bitmap");
    std::unique_ptr<vk::CarSet> carSet = vk::AllocateCarSet();
    vk::ResetCarSet(*carSet);
    vk::CopyField(carSet->tyres[1].wheelPath[0], wheel.c_str());
    carSet->tyres[1].wheelSource[0] = vk::ImageSource::BitmapFile;
    vk::CopyField(carSet->tyres[0].treadPath, tread.c_str());
    carSet->tyres[0].treadSource = vk::ImageSource::BitmapFile;
    Require(vk::SaveCarSet(*carSet, path).ok(), "the car set is written");
}

// The 256 × 512 8-bit wheel image of a bitmap file, or empty.
std::vector<std::uint8_t> WheelImage(const std::string& path) {
    std::vector<std::uint8_t> image(vk::ImageSize(256, 512, vk::kDepth8));
    return vk::LoadBitmapFile(path, image.data(), 256, 512, vk::kDepth8).ok() ? image : std::vector<std::uint8_t>();
}

// Whether every pixel of a half (1 top, 2 bottom) is `index`.
bool HalfIs(const std::vector<std::uint8_t>& image, int half, std::uint8_t index) {
    const std::uint8_t* pixels = image.data() + vk::PixelOffset(vk::kDepth8);
    // Rows are stored bottom-up: the bottom half comes first.
    const std::uint8_t* first = pixels + (half == 2 ? 0 : 256 * 256);
    for (int i = 0; i < 256 * 256; ++i)
        if (first[i] != index) return false;
    return true;
}

void WheelsPage() {
    Program p = DemoProgram();
    const std::string set = p.folder + "\\tyres.RV3";
    MakeTyreCarSet(p, set);
    HWND main = StartMain(p, set);
    HWND page = ChooseTab(main, IDD_PAGE_WHEELS);
    Require(page != nullptr, "the Wheels page opens");
    Check(!IsWindowVisible(TeamList(main)), "the team list is hidden behind the wide page");
    Check(Checked(page, IDC_WHEELS_TYRE_SECOND), "the page opens on tyre type 1 (only it has wheel graphics)");
    Check(!Changed(main), "opening the page leaves the title without the changed mark");
    Check(TextOf(page, IDC_WHEELS_TYRE_FIRST) == "Tyre 1" && TextOf(page, IDC_WHEELS_NAME) == "Tyre 2",
          "buttons and edit show the names: '%s' '%s'", TextOf(page, IDC_WHEELS_TYRE_FIRST).c_str(),
          TextOf(page, IDC_WHEELS_NAME).c_str());
    Check(WaitFor([&] { return Painted(page, PreviewRect(page, IDC_WHEELS_WHEEL_VIEW)); }), "tyre type 1's wheel graphics are shown");
    Check(TextOf(page, IDC_WHEELS_RIGHT_GROUP) == kit::DialogText(vk::dlg::WheelsInternalGroup),
          "the right group starts as the internal wheels: '%s'", TextOf(page, IDC_WHEELS_RIGHT_GROUP).c_str());
    Shot("opened");

    // Typing a name recaptions its button and marks the change.
    Type(GetDlgItem(page, IDC_WHEELS_NAME), "Wet Weather");
    Check(WaitFor([&] { return TextOf(page, IDC_WHEELS_TYRE_SECOND) == "Wet Weather"; }),
          "the typed name recaptions the button: '%s'", TextOf(page, IDC_WHEELS_TYRE_SECOND).c_str());
    Check(Changed(main), "a new name marks the car set changed");

    // Tyre type 0: the treads swap the right-hand view and the caption.
    Click(page, IDC_WHEELS_TYRE_FIRST);
    Check(WaitFor([&] { return TextOf(page, IDC_WHEELS_NAME) == "Tyre 1"; }), "tyre type 0 shows its name");
    Check(Visible(page, IDC_WHEELS_LEFT_NO_BITMAP), "tyre type 0 has no wheel graphics");
    Click(page, IDC_WHEELS_RIGHT_FIRST + 4);  // "TREADX1.BMP"
    Check(WaitFor([&] { return Visible(page, IDC_WHEELS_TREAD_VIEW) && !Visible(page, IDC_WHEELS_INTERNAL_VIEW); }),
          "a tread selector shows the tread view instead of the internal wheels");
    Check(TextOf(page, IDC_WHEELS_RIGHT_GROUP) == kit::DialogText(vk::dlg::WheelsTreadGroup), "the caption follows: '%s'",
          TextOf(page, IDC_WHEELS_RIGHT_GROUP).c_str());
    Check(WaitFor([&] { return Painted(page, PreviewRect(page, IDC_WHEELS_TREAD_VIEW)); }), "the treads of tyre type 0 are shown");

    // Export of tread half 1: its game bitmap and its four strip files.
    const std::string techJam = p.folder + "\\demo\\RV3JAMSH\\TechJam\\";
    std::vector<std::string> written = {techJam + "treadgy1_art.bmp"};
    for (int s = 0; s < 4; ++s) written.push_back(techJam + "tread0" + std::to_string(s) + ".bin");
    for (const std::string& f : written) DeleteFileA(f.c_str());
    Click(page, IDC_WHEELS_RIGHT_EXPORT);
    std::string text = Answer(p, IDOK);
    Check(text == Str(vk::str::FilePatchedSuccessfully), "tread Export: '%s'", text.c_str());
    Check(ReadAll(written[0]).size() == 54 + 960 * 200, "a 320 x 200 tread bitmap is written (%d bytes)",
          static_cast<int>(ReadAll(written[0]).size()));
    for (int s = 1; s <= 4; ++s)
        Check(ReadAll(written[s]).size() == 12800, "strip file %d has 12,800 bytes", s - 1);

    // Import of half 1 only: half 2 stays the empty index 254.
    Click(page, IDC_WHEELS_LEFT_WHOLE + 1);  // "WHXX0.JAM"
    Click(page, IDC_WHEELS_LEFT_IMPORT);
    Check(WaitFor([&] { return Enabled(page, IDC_WHEELS_LEFT_SAVE_AS); }), "the half Import shows the wheel graphics");
    Click(page, IDC_WHEELS_LEFT_WHOLE);
    Click(page, IDC_WHEELS_LEFT_SAVE_AS);
    Require(Choose(p, vk::str::SaveSoftwareTyreTitle, p.folder + "\\half.bmp"), "Save as takes a name");
    Check(WaitFor([&] { return Exists(p.folder + "\\half.bmp"); }), "the wheel bitmap is saved");
    std::vector<std::uint8_t> half = WheelImage(p.folder + "\\half.bmp");
    Require(!half.empty(), "the saved wheel bitmap reads as 256 x 512");
    Check(!HalfIs(half, 1, 254) && HalfIs(half, 2, 254), "only half 1 came from the game");
    Shot("half-import");
    {
        HWND view = GetDlgItem(page, IDC_WHEELS_WHEEL_VIEW);
        RECT inner;
        GetClientRect(view, &inner);
        const int w = inner.right - 4;
        CheckZoom(p, main, view, inner.right / 2, inner.bottom / 4, w * 22 / 10, w * 22 / 10, "wheel view");
    }

    // Load of the saved bitmap, Save as again: the same pixels.
    Click(page, IDC_WHEELS_LEFT_LOAD);
    Require(Choose(p, vk::str::OpenSoftwareTyreTitle, p.folder + "\\half.bmp"), "Load takes the saved bitmap");
    Click(page, IDC_WHEELS_LEFT_SAVE_AS);
    Require(Choose(p, vk::str::SaveSoftwareTyreTitle, p.folder + "\\again.bmp"), "Save as takes a second name");
    Check(WaitFor([&] { return Exists(p.folder + "\\again.bmp"); }), "the second bitmap is saved");
    Check(WheelImage(p.folder + "\\again.bmp") == half, "Save as then Load keeps the pixels");
    Shot("saved-and-loaded");

    Check(CloseAfterChange(p, main), "the program ends");
}

void WheelsWithoutExecutable() {
    Program p = DemoProgram();
    HWND main = StartWithoutExecutable(p);
    HWND page = ChooseTab(main, IDD_PAGE_WHEELS);
    Require(page != nullptr, "the Wheels page opens");
    for (int id : {IDC_WHEELS_LEFT_IMPORT, IDC_WHEELS_LEFT_EXPORT, IDC_WHEELS_RIGHT_IMPORT, IDC_WHEELS_RIGHT_EXPORT})
        Check(!Enabled(page, id), "button %d is disabled without the game's executable", id);
    Check(Enabled(page, IDC_WHEELS_LEFT_LOAD) && Enabled(page, IDC_WHEELS_RIGHT_LOAD), "Load stays usable");
    Shot("no-executable");
    CloseQuietly(p, main);
}

}  // namespace

kit::CaseList Cases_wheels() {
    static const kit::Case kCases[] = {
        {"wheels-page", WheelsPage},
        {"wheels-without-executable", WheelsWithoutExecutable},
    };
    return kit::CaseList(kCases);
}
