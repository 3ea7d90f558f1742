// GUI cases: The progress dialog of a long save.
#include "kit.h"

#include <commctrl.h>

#include <cstring>
#include <set>

#include "imaging/image.h"

namespace {

using namespace kit;

// Runs two saves in one program: the first, of a set with images, must show the dialog and disable
// the main window until it ends; the second, of a new set without images, must finish without the
// dialog.
void ProgressDialog() {
    Program p = QuietProgram();
    // Eleven liveries in both forms: a save that compresses 22 images.
    std::string bmp = p.folder + "\\livery.bmp";
    std::vector<std::uint8_t> image(vk::ImageSize(256, 384, vk::kDepth24));
    vk::FillImage(image.data(), 256, 384, 0x0000C0, 0, vk::kDepth24);
    // Breaks up the flat colour. The step of 7 is no multiple of 3, so the changed bytes fall on
    // all three colour channels in turn; the value wraps at 256, so byte 40 gets 520 - 512 = 8 and
    // byte 47 gets 99.
    for (std::size_t i = 40; i < image.size(); i += 7) image[i] = static_cast<std::uint8_t>(i * 13);
    Require(vk::SaveBitmapFile(bmp, image.data(), 256, 384).ok(), "fixture livery bitmap written");
    std::string set = p.folder + "\\liveries.RV3";
    MakeCarSet(set, nullptr, nullptr, bmp);
    Start(p, set);
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window appears");
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ liveries.RV3 ]"; }, 5000), "the set is open");
    MakeAChange(p, main);
    Command(main, IDM_SAVE);
    const std::string hardware = "Compressing hardware car textures.";
    const ProgressSeen watched = WatchProgress(main, "progress", [](const ProgressSeen& s) { return s.items.size() > 2; });
    // Sets keep each text once, so the counts printed below are of distinct texts, however often
    // one was seen.
    const std::set<std::string> actions(watched.actions.begin(), watched.actions.end());
    const std::set<std::string> items(watched.items.begin(), watched.items.end());
    const std::set<std::string> files(watched.files.begin(), watched.files.end());
    Require(watched.shown, "saving a set with images shows the progress dialog");
    Check(files.count("LIVERIES.RV3") == 1, "FILE : the set's name in upper case (%s)",
          files.empty() ? "none seen" : files.begin()->c_str());
    // A save of stored items takes a few milliseconds: the watching may see
    // only some of the texts, so what it sees is checked, not that it saw
    // them all (which texts a save names is checked natively).
    bool actionsKnown = !actions.empty();
    // One unknown text fails the check, and so does having seen no text at all.
    for (const std::string& a : actions)
        if (a != "Compressing software car textures." && a != hardware) actionsKnown = false;
    Check(actionsKnown, "the action line names the group being saved (%d seen)", static_cast<int>(actions.size()));
    bool itemsCounted = false;
    // One match is enough: "004/011" has seven characters with "/011" from index 3.
    for (const std::string& i : items)
        if (i.size() == 7 && i.compare(3, 4, "/011") == 0) itemsCounted = true;
    Check(itemsCounted, "the item counter counts the 11 items (%d values seen)", static_cast<int>(items.size()));
    Check(watched.mainDisabled, "the main window is disabled meanwhile");
    Check(watched.hintHidden, "the abort hint is hidden");
    Check(WaitFor([&] { return IsWindowEnabled(main) != 0; }, 5000), "the main window is enabled again");
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ liveries.RV3 ]"; }, 5000), "saved: '%s'",
          Title(main).c_str());

    // A set without images saves without the dialog.
    Command(main, IDM_NEW);
    // The change below has to land in the new set, so the title must first lose the old file's
    // name.
    WaitFor([&] { return Title(main) == "Velkora v1.13 - [ ..... ]"; }, 5000);
    MakeAChange(p, main);
    Command(main, IDM_SAVE_AS);
    Require(Choose(p, vk::str::SaveCarSetAsTitle, p.folder + "\\plain"), "Save as of a set without images");
    bool seen = false;
    DWORD until = GetTickCount() + 3000;
    // Polls without sleeping, since a dialog could come and go between two looks. The loop ends
    // when the file appears or after three seconds; in the latter case the check below fails on
    // the absent file.
    while (GetTickCount() < until && !Exists(p.folder + "\\plain.RV3"))
        if (FindWindowA("#32770", DialogCaption(IDD_PROGRESS).c_str())) seen = true;
    Check(Exists(p.folder + "\\plain.RV3") && !seen, "no progress dialog without images");
    CloseQuietly(p, main);
}

}  // namespace

kit::CaseList Cases_progress() {
    static const kit::Case kCases[] = {
        {"progress-dialog", ProgressDialog},
    };
    return kit::CaseList(kCases);
}
