// GUI cases: pictures beside BMP files. The program's own PNG reader (the
// system's imaging component under Wine) gives the native table's pixels,
// and a page's Load takes a PNG as it takes the BMP of the same pixels.
#include "kit.h"
#include "preview_checks.h"

#include <cstdio>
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
        const bool loaded = vk::LoadBitmapFile(path, image.data(), c.width, c.height, c.depth);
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
    Require(vk::SaveBitmapFile(bmp, expected.data(), 256, 384), "the same pixels as a BMP");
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

}  // namespace

kit::CaseList Cases_pictures() {
    static const kit::Case kCases[] = {
        {"pictures-png-table", PngTable},
    };
    return kit::CaseList(kCases);
}
