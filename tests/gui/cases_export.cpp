// GUI cases: what an export shows and what it leaves in the game: the
// progress dialog of an export of liveries only names car textures, and the
// Miscellaneous page's Export follows the one rule for the language files
// (the same outcome as the export pipeline and misc-to-game, which the
// native and command-line tests check).
#include "kit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "game/game_folder.h"
#include "game/language_files.h"
#include "imaging/image.h"
#include "transfer/selection.h"

namespace {

using namespace kit;

// The dialog's text is itself the printf format, and the item's name fills its placeholder.
// Building the expected line from the same two dialog texts keeps the comparison exact without
// repeating any wording here. A line longer than 255 characters would be cut.
std::string Exporting(vk::DialogTextId item) {
    char line[256];
    std::snprintf(line, sizeof line, kit::DialogText(vk::dlg::ProgressExporting).c_str(), kit::DialogText(item).c_str());
    return line;
}

// Drives one export with nothing but the liveries ticked and judges it by what the progress dialog
// showed meanwhile: each action line must be one of two known texts, each file line a .JAM name.
void ExportOfLiveriesNamesOnlyCarTextures() {
    Program p = DemoProgram();
    std::string bmp = p.folder + "\\livery.bmp";
    std::vector<std::uint8_t> image(vk::ImageSize(256, 384, vk::kDepth24));
    vk::FillImage(image.data(), 256, 384, 0x3060C0, 0, vk::kDepth24);
    // Breaks up the plain fill: every fifth byte becomes i * 11 modulo 256, so byte 40 gets 440 -
    // 256 = 184. Five is no multiple of the three bytes of a pixel, so the changed byte moves
    // through the colour channels.
    for (std::size_t i = 40; i < image.size(); i += 5) image[i] = static_cast<std::uint8_t>(i * 11);
    Require(vk::SaveBitmapFile(bmp, image.data(), 256, 384).ok(), "fixture livery bitmap written");
    std::string set = p.folder + "\\liveries.RV3";
    MakeCarSet(set, nullptr, "Livery Team", bmp);
    HWND main = StartMain(p, set);
    // Both conditions are needed: a disabled window would not take Alt+E, and a progress dialog
    // left from the start has the caption that the export's own dialog is known by.
    Require(WaitFor([&] { return IsWindowEnabled(main) != 0 && !FindTop(p, [](HWND w) {
                                     return Text(w) == DialogCaption(IDD_PROGRESS);
                                 }); }, 30000),
            "the main window is ready");
    AltKey(main, 'E');
    HWND d = WaitDialogCaption(p, vk::SelectionTitle(vk::TransferMode::Export));
    Require(d != nullptr, "Alt+E opens the export dialog");
    // Only the liveries: every other ticked box unticked.
    for (int id : vk::kSelectionBoxes) {
        // Eleven ids in each range, 100-110 and 200-210, make the 22 liveries required below.
        bool livery = (id >= 100 && id <= 110) || (id >= 200 && id <= 210);
        // A click toggles, so only a ticked box is clicked; clicking an unticked one would add it
        // to the export.
        if (!livery && Checked(d, id)) Click(d, id);
    }
    // Compares both ways: a livery that is not ticked fails as much as another box that still is.
    // The loop above never ticks anything, so the liveries must come ticked with the dialog.
    bool onlyLiveries = WaitFor([&] {
        for (int id : vk::kSelectionBoxes) {
            bool livery = (id >= 100 && id <= 110) || (id >= 200 && id <= 210);
            if (Checked(d, id) != livery) return false;
        }
        return true;
    }, 5000);
    Require(onlyLiveries, "only the 22 liveries are ticked");
    Click(d, IDOK);

    const ProgressSeen seen =
        WatchProgress(main, "export-progress", [](const ProgressSeen& s) { return !s.files.empty(); }, 30000);
    const std::vector<std::string>& actions = seen.actions;
    const std::vector<std::string>& files = seen.files;
    Require(seen.shown, "the export shows its progress dialog");
    const std::set<std::string> carTexts = {Exporting(vk::dlg::SectionSoftwareCars),
                                            Exporting(vk::dlg::SectionHardwareCars)};
    // Starts false when no action line was seen, so an export that showed nothing cannot pass as
    // one that showed only cars.
    bool onlyCars = !actions.empty();
    for (const std::string& a : actions) {
        if (!carTexts.count(a)) {
            onlyCars = false;
            Check(false, "an action line of other work: '%s'", a.c_str());
        }
    }
    Check(onlyCars, "the action line names only car textures (%d texts seen)", static_cast<int>(actions.size()));
    bool onlyJams = true;
    for (const std::string& f : files) {
        // The length is tested first because size() - 4 is unsigned and would wrap on a shorter
        // name. For "a.jam" the comparison starts at offset 1 and ignores case.
        bool jam = f.size() > 4 && _stricmp(f.c_str() + f.size() - 4, ".JAM") == 0;
        if (!jam) Check(false, "a file line of other work: '%s'", f.c_str());
        onlyJams = onlyJams && jam;
    }
    Check(onlyJams && std::find(files.begin(), files.end(), kit::DialogText(vk::dlg::ProgressArtFileName)) == files.end(),
          "the file line names only texture files, never RV3ART5.BIN (%d names seen)",
          static_cast<int>(files.size()));
    Check(WaitFor([&] { return IsWindowEnabled(main) != 0; }, 10000), "the main window is enabled again");
    // Looked for only after the main window is enabled again, when the export is over. Passing
    // means waiting out the half second.
    Check(!WaitBox(p, 500), "a successful export shows no message");
    CloseQuietly(p, main);
}

std::string LevelsText(const std::string& game, int language) {
    char text[vk::kLanguageTextCapacity] = "";
    if (!vk::ReadLanguageText(text, game, language, vk::kLevelsTextNumber)) return "<none>";
    return text;
}

// The five states of the language folder through the page's Export: the
// outcome, and what the game holds afterwards.
void MiscellaneousLanguageFolders() {
    Program p = DemoProgram();
    const std::string game = p.folder + "\\demo";
    const std::string save = game + "\\F1GSTATE.SAV";
    const std::string ldata = game + "\\LDATA";
    const std::string polish = vk::LanguageFilePath(game, 6);
    std::string pristine[vk::kLanguageCount];
    // Read before the program starts, so these copies are the files as the fixture made them; each
    // round below is reset from them.
    for (int l = 0; l < vk::kLanguageCount; ++l) pristine[l] = ReadAll(vk::LanguageFilePath(game, l));
    const std::string pristineSave = ReadAll(save);
    HWND main = StartMain(p);
    HWND page = ChooseTab(main, IDD_PAGE_MISCELLANEOUS);
    Require(page != nullptr, "the Miscellaneous page opens");
    Focus(page, IDC_MISC_NAME_FIRST);
    Type(GetDlgItem(page, IDC_MISC_NAME_FIRST), "Table Levels");
    // Moves the focus on so that the typed box is left before the first Export.
    Focus(page, IDC_MISC_NAME_FIRST + 1);

    enum class Spoil { None, Missing, Texts260, HeldOpen, NoFolder };
    struct Case {
        const char* what;
        Spoil spoil;
        int message;
    };
    const Case cases[] = {
        {"all eight files", Spoil::None, vk::str::FilePatchedSuccessfully},
        {"one missing", Spoil::Missing, vk::str::FilePatchedSuccessfully},
        {"one with 260 texts", Spoil::Texts260, vk::str::FilePatchedSuccessfully},
        {"one held open without sharing", Spoil::HeldOpen, vk::str::FailedToPatchGameFiles},
        {"no LDATA folder", Spoil::NoFolder, vk::str::LanguageFolderMissing},
    };
    for (const Case& c : cases) {
        // The game's language folder as it came, without backups.
        if (!Exists(ldata + "\\english.str")) MoveFileA((game + "\\LDATA.away").c_str(), ldata.c_str());
        // One program runs through all the rounds, so the files are reset each time. The write
        // also brings back a Polish file deleted or cut by an earlier round, and a leftover .old
        // would be taken for a backup made by this one.
        for (int l = 0; l < vk::kLanguageCount; ++l) {
            std::string path = vk::LanguageFilePath(game, l);
            WriteAll(path, pristine[l]);
            DeleteFileA((path + ".old").c_str());
        }
        WriteAll(save, pristineSave);
        HANDLE held = INVALID_HANDLE_VALUE;
        switch (c.spoil) {
        case Spoil::None: break;
        case Spoil::Missing: DeleteFileA(polish.c_str()); break;
        case Spoil::Texts260: {
            // Cut behind the terminator of text 259: the file holds texts 0-259.
            std::string data = pristine[6];
            // Counts terminators from offset 4. The loop steps past the last one before it stops,
            // so the cut keeps it: were the limit 2, the bytes 'a' 0 'b' 0 at offsets 4-7 would
            // end with at = 8. The levels text, whose number is the limit, is then the first one
            // lost.
            std::size_t at = 4;
            for (int t = 0; t < vk::kLevelsTextNumber && at < data.size(); ++at)
                if (data[at] == 0) ++t;
            WriteAll(polish, data.substr(0, at));
            break;
        }
        case Spoil::HeldOpen:
            // Share mode 0 makes every other open of the file fail until the handle is closed,
            // this test's own reads included.
            held = CreateFileA(polish.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            Require(held != INVALID_HANDLE_VALUE, "the Polish file is held open without sharing");
            break;
        case Spoil::NoFolder:
            Require(MoveFileA(ldata.c_str(), (game + "\\LDATA.away").c_str()) != 0, "LDATA moved away");
            break;
        }
        // Taken after the spoiling, so "as it was" means the spoilt state: a missing file has to
        // stay missing.
        std::string before[vk::kLanguageCount];
        for (int l = 0; l < vk::kLanguageCount; ++l) before[l] = ReadAll(vk::LanguageFilePath(game, l));
        // The held file cannot be read at this point, so its expected content is the pristine text
        // written at the start of the round.
        const std::string polishBefore = c.spoil == Spoil::HeldOpen ? pristine[6] : before[6];
        Click(page, IDC_MISC_SPREAD_EXPORT);
        HWND box = WaitBox(p);
        Require(box != nullptr, "%s: the Export answers", c.what);
        const std::string message = BoxText(box);
        if (c.spoil == Spoil::HeldOpen) {
            // The program's message, and beside it the file and why.
            Check(message.rfind(Str(c.message), 0) == 0 && message.find(polish + ":") != std::string::npos &&
                      message.find(Str(vk::str::ReasonInUse)) != std::string::npos,
                  "%s: '%s'", c.what, message.c_str());
        } else {
            Check(message == Str(c.message), "%s: '%s'", c.what, message.c_str());
        }
        // Taken before the answer, while the message is still up.
        if (c.spoil == Spoil::HeldOpen || c.spoil == Spoil::NoFolder)
            PageShot(page, c.spoil == Spoil::HeldOpen ? "language-file-held" : "no-language-folder");
        Answer(p, IDOK);
        // Closed before the comparisons below, which read the Polish file, and before the next
        // round writes it.
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        if (c.message != vk::str::FilePatchedSuccessfully) {
            // A refused export must be all or nothing: one bad language file may leave neither the
            // saved state nor the other seven files changed. Without LDATA, both reads of each
            // language file find nothing, so the saved state is the content really compared.
            bool same = ReadAll(save) == pristineSave;
            bool backups = false;
            for (int l = 0; l < vk::kLanguageCount; ++l) {
                std::string path = vk::LanguageFilePath(game, l);
                same = same && ReadAll(path) == (l == 6 ? polishBefore : before[l]);
                backups = backups || Exists(path + ".old");
            }
            Check(same && !backups, "%s: every game file is as it was, no backup made", c.what);
            continue;
        }
        for (int l = 0; l < vk::kLanguageCount; ++l) {
            std::string path = vk::LanguageFilePath(game, l);
            // Reached only by rounds that succeed, so this is the missing or the cut file: the
            // export skips it without a backup, and the other seven languages still get their
            // names.
            if (l == 6 && c.spoil != Spoil::None) {
                Check(ReadAll(path) == before[6] && !Exists(path + ".old"), "%s: the Polish file is left alone",
                      c.what);
                continue;
            }
            // Box l on the page belongs to language l, so the text read back from the game is
            // compared with what the page shows, both for the typed name and for the untouched
            // ones.
            Check(LevelsText(game, l) == TextOf(page, IDC_MISC_NAME_FIRST + l) && Exists(path + ".old"),
                  "%s: language %d holds its name '%s' and a backup", c.what, l, LevelsText(game, l).c_str());
        }
    }
    // Posted, not sent, so the test is free to answer the question that closing brings up; IDNO
    // leaves the typed name unsaved.
    PostMessageA(main, WM_CLOSE, 0, 0);
    Answer(p, IDNO);
    Check(WaitExit(p), "the program ends");
}

}  // namespace

kit::CaseList Cases_export() {
    // Static, so the array outlives the call even if the returned list only refers to it.
    static const kit::Case kCases[] = {
        {"export-liveries-progress", ExportOfLiveriesNamesOnlyCarTextures},
        {"export-language-folders", MiscellaneousLanguageFolders},
    };
    return kit::CaseList(kCases);
}
