// File > Save Report...: the report of the open car set written where the
// user chose and handed to the browser.
#include "kit.h"

namespace {

using namespace kit;

void SaveReportWritesThePageAndOpensIt() {
    Program p = QuietProgram();
    const std::string record = p.folder + "\\browser.txt";
    StandInBrowser browser(record);
    Require(browser.ok(), "the stand-in browser is registered");
    HWND main = StartMain(p);

    MenuKeys(main, 'f', {});
    Check(WaitFor([&] { return PopupMenuShown(main); }), "the File menu opens");
    Shot("file-menu");
    CloseMenus(main);

    const std::string folder = p.folder + "\\report";
    Require(CreateDirectoryA(folder.c_str(), nullptr) != 0, "a folder for the report");
    MenuKeys(main, 'f', {'r'});
    Require(Choose(p, vk::str::SaveReportTitle, folder + "\\mine"), "the chooser takes the page's name");
    const std::string page = folder + "\\mine.html";
    Check(WaitFor([&] { return Exists(record) && ReadAll(record).find("mine.html") != std::string::npos; }, 15000),
          "the page goes to the browser: '%s'", Exists(record) ? ReadAll(record).c_str() : "(nothing)");
    Require(Exists(page), "the page was written with the default extension: %s", page.c_str());
    const std::string html = ReadAll(page);
    Check(html.find("Team Name") != std::string::npos, "the page names the teams");
    // A new car set has no pictures: labelled boxes, no picture files.
    Check(html.find("class=\"none\"") != std::string::npos && html.find("<img") == std::string::npos,
          "pictures that are not set are labelled boxes");
    Shot("written");
    CloseQuietly(p, main);
}

}  // namespace

kit::CaseList Cases_report() {
    static const kit::Case kCases[] = {
        {"report-save-report", SaveReportWritesThePageAndOpensIt},
    };
    return kit::CaseList(kCases);
}
