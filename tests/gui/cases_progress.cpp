// GUI cases: The progress dialog of a long save.
#include "kit.h"

#include <commctrl.h>

#include <cstring>
#include <set>

#include "imaging/image.h"

namespace {

using namespace kit;

DWORD WINAPI ShotOfProgress(LPVOID) {
    Shot("progress");
    return 0;
}

void ProgressDialog() {
    Program p = QuietProgram();
    // Eleven liveries in both forms: a save that compresses 22 images.
    std::string bmp = p.folder + "\\livery.bmp";
    std::vector<std::uint8_t> image(vk::ImageSize(256, 384, vk::kDepth24));
    vk::FillImage(image.data(), 256, 384, 0x0000C0, 0, vk::kDepth24);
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
    // The program is busy while the dialog is up; its texts are read from
    // the system's copy of each window's text, which needs no reply.
    HWND dialog = nullptr;
    std::set<std::string> actions, items, files;
    bool mainDisabled = false, hintHidden = true;
    HANDLE shot = nullptr;
    // A text being replaced can be read half old, half new: a text counts
    // once two reads in a row agree.
    auto stableText = [](HWND control) {
        char text[128] = "", again[128] = "";
        if (!control) return std::string();  // the dialog is still being made
        GetWindowTextA(control, text, sizeof text);
        for (int i = 0; i < 4; ++i) {
            GetWindowTextA(control, again, sizeof again);
            if (std::strcmp(text, again) == 0) return std::string(text);
            std::strcpy(text, again);
        }
        return std::string();
    };
    const std::string caption = DialogCaption(IDD_PROGRESS);
    const std::string hardware = "Compressing hardware car textures.";
    // On a busy machine the watching needs the processor more than the program.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
    DWORD until = GetTickCount() + 20000;
    while (GetTickCount() < until) {
        HWND d = FindWindowA("#32770", caption.c_str());
        if (!d) {
            if (dialog) break;
            continue;
        }
        dialog = d;
        std::string text = stableText(GetDlgItem(d, IDC_PROGRESS_ACTION));
        if (!text.empty()) actions.insert(text);
        items.insert(stableText(GetDlgItem(d, IDC_PROGRESS_ITEM)));
        text = stableText(GetDlgItem(d, IDC_PROGRESS_FILE));
        if (!text.empty()) files.insert(text);
        if (!IsWindowEnabled(main)) mainDisabled = true;
        if (IsWindowVisible(GetDlgItem(d, IDC_PROGRESS_ABORT_HINT))) hintHidden = false;
        // The picture takes longer than the whole save may: it is taken
        // beside the watching, which goes on meanwhile.
        if (!shot && items.size() > 2) {
            shot = CreateThread(nullptr, 0, ShotOfProgress, nullptr, 0, nullptr);
        }
    }
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
    if (shot) {
        WaitForSingleObject(shot, 10000);
        CloseHandle(shot);
    }
    Require(dialog != nullptr, "saving a set with images shows the progress dialog");
    Check(files.count("LIVERIES.RV3") == 1, "FILE : the set's name in upper case (%s)",
          files.empty() ? "none seen" : files.begin()->c_str());
    // A save of stored items takes a few milliseconds: the watching may see
    // only some of the texts, so what it sees is checked, not that it saw
    // them all (which texts a save names is checked natively).
    bool actionsKnown = !actions.empty();
    for (const std::string& a : actions)
        if (a != "Compressing software car textures." && a != hardware) actionsKnown = false;
    Check(actionsKnown, "the action line names the group being saved (%d seen)", static_cast<int>(actions.size()));
    bool itemsCounted = false;
    for (const std::string& i : items)
        if (i.size() == 7 && i.compare(3, 4, "/011") == 0) itemsCounted = true;
    Check(itemsCounted, "the item counter counts the 11 items (%d values seen)", static_cast<int>(items.size()));
    Check(mainDisabled, "the main window is disabled meanwhile");
    Check(hintHidden, "the abort hint is hidden");
    Check(WaitFor([&] { return IsWindowEnabled(main) != 0; }, 5000), "the main window is enabled again");
    Check(WaitFor([&] { return Title(main) == "Velkora v1.13 - [ liveries.RV3 ]"; }, 5000), "saved: '%s'",
          Title(main).c_str());

    // A set without images saves without the dialog.
    Command(main, IDM_NEW);
    WaitFor([&] { return Title(main) == "Velkora v1.13 - [ ..... ]"; }, 5000);
    MakeAChange(p, main);
    Command(main, IDM_SAVE_AS);
    Require(Choose(p, vk::str::SaveCarSetAsTitle, p.folder + "\\plain"), "Save as of a set without images");
    bool seen = false;
    until = GetTickCount() + 3000;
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
