// GUI cases: the Teams page: filling is not an edit, names, the driver
// exchange across the grid, car numbers, scroll bars, tyres, the "S" marks,
// values kept over team changes, Save and Open, the team data files and the
// Import and Export buttons.
#include "kit.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "carset/carset.h"
#include "game/game_folder.h"
#include "game/team_tables.h"
#include "shellrules/rules.h"
#include "teamdata/teams_page.h"

namespace {

using namespace kit;

// A demo program started and ready, the status panel closed, the Teams page open.
HWND StartTeamsPage(Program& p, HWND& main) {
    main = StartMain(p);
    // Both conditions have to hold at the same moment. A modal dialog disables its owner, so an
    // enabled main window without a progress window means the start has finished. Reading the demo
    // game may take a while, hence 30 seconds.
    Require(WaitFor([&] { return IsWindowEnabled(main) != 0 &&
                                 !FindTop(p, [](HWND w) { return Text(w) == DialogCaption(IDD_PROGRESS); }); },
                    30000),
            "the main window is ready");
    HWND panel = nullptr;
    // A panel that does not come within 5 seconds is no failure here; the click is then left out.
    // The page check below decides whether the case can go on.
    WaitFor([&] { return (panel = StatusPanel(main)) != nullptr; }, 5000);
    if (panel) {
        PostMessageA(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
        WaitGone(panel, 5000);
    }
    HWND page = nullptr;
    // Visible as well as present: the page exists while the status panel still covers it, and real
    // mouse clicks would then miss its controls.
    Require(WaitFor([&] { return (page = PageOf(main, IDD_PAGE_TEAMS)) != nullptr && IsWindowVisible(page); }, 5000),
            "the Teams page is open");
    return page;
}

// The team counts from 0 and is added to the id of the first team button. The wait ends when the
// name box shows the expected name, so the caller has to pass the name as it stands now, "Rapid"
// for team 3 once it is renamed. A wrong name is reported, but the case continues.
void ChooseTeam(HWND main, HWND page, int team, const char* teamName) {
    Click(TeamList(main), IDC_TEAM_FIRST + team);
    Check(WaitFor([&] { return TextOf(page, IDC_TEAMS_TEAM_NAME) == teamName; }, 5000), "team %d shown ('%s')", team,
          TextOf(page, IDC_TEAMS_TEAM_NAME).c_str());
}

// Clears the changed mark, so that the next check for it proves the next edit and not an earlier
// one. It opens no file chooser of its own, so the set needs a file name first, which the case
// gives it through Save as.
void SaveNow(HWND main) {
    Command(main, IDM_SAVE);
    Check(WaitFor([&] { return !Changed(main); }, 5000), "saved");
}

// A choice in a drop-down list as a person makes it: a click drops it down,
// the arrow keys move `steps` entries on, Enter takes the entry.
void ChooseInList(HWND page, int id, int steps) {
    HWND list = GetDlgItem(page, id);
    RECT r;
    GetClientRect(list, &r);
    MouseClick(list, r.right / 2, r.bottom / 2);
    // The keys may go out only once the list is down. On a closed list the arrow keys are expected
    // to do nothing, so keys sent too early would be lost.
    WaitFor([&] { return SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0) != 0; }, 3000);
    for (int i = 0; i < steps; ++i) PressKey(steps > 0 ? VK_DOWN : VK_UP);
    PressKey(VK_RETURN);
    // Waits for the list to close again, so that the caller's checks do not run while the choice
    // is still being made.
    WaitFor([&] { return SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0) == 0; }, 3000);
}

// The label beside a bar has the bar's id plus 1000: bar 700 shows its value in control 1700.
std::string Label(HWND page, int barId) { return TextOf(page, barId + 1000); }

// Sends the page the message a scroll bar sends its parent, with the bar's handle to tell which
// one moved. The position has only 16 bits: -100 travels as 65436, and the page gets -100 back
// only if it reads the word as signed. The message is posted, so callers have to wait for the
// label.
void Scroll(HWND page, int barId, int code, int position = 0) {
    PostMessageA(page, WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)),
                 reinterpret_cast<LPARAM>(GetDlgItem(page, barId)));
}

void ClickControl(HWND page, int id) {
    HWND control = GetDlgItem(page, id);
    POINT c = CentreOf(control);
    MouseClick(control, c.x, c.y);
}

// One long case whose steps build on each other. Team 3 is renamed, gets another driver, a new car
// number, new bar positions, a tyre and an S mark, and the end checks that all of this survives
// together. A step moved or left out changes what the later ones expect.
void EditsDriversAndBars() {
    Program p = DemoProgram();
    HWND main = nullptr;
    HWND page = StartTeamsPage(p, main);
    // The expected values come from two car sets the case holds itself: demo has the game's own
    // teams, fresh the defaults a new set starts with. Edits in the program do not touch either,
    // so demo still tells the original drivers after the exchange.
    const std::unique_ptr<vk::CarSet> demo = DemoTeams(p.folder + "\\demo");
    std::unique_ptr<vk::CarSet> fresh = vk::AllocateCarSet();
    vk::ResetCarSet(*fresh);

    // Opening the page and a team change fill it without an edit.
    Check(!Changed(main), "opening the Teams page leaves the title unmarked ('%s')", Title(main).c_str());
    ChooseTeam(main, page, 3, fresh->teams[3].teamName);
    Check(!Changed(main), "a team change leaves the title unmarked");
    Check(Label(page, 700) == vk::TeamsScrollLabel(*vk::TeamsScrollBarOf(700), fresh->teams[3].qualPower),
          "the power label: '%s'", Label(page, 700).c_str());

    // The page's Import takes the whole team data of the game.
    Click(page, IDC_TEAMS_IMPORT);
    // Team 3 was chosen before the import and has to stay chosen, now with the game's name in
    // place of the default one.
    Check(WaitFor([&] { return TextOf(page, IDC_TEAMS_TEAM_NAME) == demo->teams[3].teamName; }, 5000),
          "Import shows the game's team: '%s'", TextOf(page, IDC_TEAMS_TEAM_NAME).c_str());
    Check(Changed(main), "Import marks the set changed");
    Command(main, IDM_SAVE_AS);
    // The name is given without an extension. The program adds .RV3, and the file is opened under
    // that full name near the end.
    Require(Choose(p, vk::str::SaveCarSetAsTitle, p.folder + "\\teams"), "the set is saved as teams.RV3");
    Check(WaitFor([&] { return !Changed(main); }, 5000), "saved: '%s'", Title(main).c_str());

    // A team name edit shows on its team button at once.
    Type(GetDlgItem(page, IDC_TEAMS_TEAM_NAME), "Rapid");
    std::string button = vk::TeamButtonText("Rapid", demo->teams[3].engineName);
    Check(WaitFor([&] { return TextOf(TeamList(main), IDC_TEAM_FIRST + 3) == button; }, 5000),
          "the team button reads '%s'", TextOf(TeamList(main), IDC_TEAM_FIRST + 3).c_str());
    Check(Changed(main), "a name edit marks the set changed");
    SaveNow(main);

    // The first driver list: the second driver of team 7 comes here whole,
    // the car numbers stay with their places.
    const vk::DriverRecord here = demo->teams[3].driver[0];
    const vk::DriverRecord there = demo->teams[7].driver[1];
    // The list holds the places of the whole grid in order and stands on this place, so the
    // distance between the two places is the number of arrow presses.
    ChooseInList(page, IDC_TEAMS_DRIVER_LIST_1, vk::DriverPlace(7, 1) - vk::DriverPlace(3, 0));
    Check(WaitFor([&] { return TextOf(page, IDC_TEAMS_DRIVER_NAME_1) == there.name; }, 5000),
          "the chosen driver sits here: '%s'", TextOf(page, IDC_TEAMS_DRIVER_NAME_1).c_str());
    // Bars 703 and 704 are the first driver's qualifying and race performance, 709 and 710 his two
    // ability ranges. All four have to come over with the name.
    Check(Label(page, 703) == std::to_string(there.qualPerformance) &&
              Label(page, 704) == std::to_string(there.racePerformance) &&
              Label(page, 709) == std::to_string(there.qualAbilityRange) &&
              Label(page, 710) == std::to_string(there.raceAbilityRange),
          "with his performances and ranges (%s %s %s %s)", Label(page, 703).c_str(), Label(page, 704).c_str(),
          Label(page, 709).c_str(), Label(page, 710).c_str());
    Check(Checked(page, IDC_TEAMS_SELECTED_1) == (there.selected != 0), "and his S mark");
    HWND numbers = GetDlgItem(page, IDC_TEAMS_NUMBER_LIST_1);
    // The selected index is compared with the car number directly, so the list's entries count
    // from number 0 without an offset.
    Check(ComboSelection(numbers) == demo->teams[3].carNumber[0], "the car number stays with the place (%d)",
          ComboSelection(numbers));
    HWND drivers = GetDlgItem(page, IDC_TEAMS_DRIVER_LIST_1);
    // The entry chosen was team 7's place, but the list stands for the place being edited. After
    // the exchange it has to return to team 3's first place, or it would point at the driver who
    // left.
    Check(ComboSelection(drivers) == vk::DriverPlace(3, 0), "the list shows this place");
    Check(Changed(main), "the exchange marks the set changed");
    Shot("driver-exchanged");
    // Arrow keys on the closed list move nothing.
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    Check(WaitFor([&] { return ComboSelection(drivers) == vk::DriverPlace(3, 0); }, 3000) &&
              TextOf(page, IDC_TEAMS_DRIVER_NAME_1) == there.name,
          "arrow keys on the closed list exchange nobody ('%s')", TextOf(page, IDC_TEAMS_DRIVER_NAME_1).c_str());
    ChooseTeam(main, page, 7, demo->teams[7].teamName);
    // The other half of the exchange: the driver who sat in team 3 is now in team 7's second place
    // with his own performance. Without this check, a plain copy would pass as an exchange.
    Check(TextOf(page, IDC_TEAMS_DRIVER_NAME_2) == here.name && Label(page, 705) == std::to_string(here.qualPerformance),
          "team 7's second place holds the driver from team 3: '%s'", TextOf(page, IDC_TEAMS_DRIVER_NAME_2).c_str());
    Check(ComboSelection(GetDlgItem(page, IDC_TEAMS_NUMBER_LIST_2)) == demo->teams[7].carNumber[1],
          "with team 7's car number");
    ChooseTeam(main, page, 3, "Rapid");
    SaveNow(main);

    // A car number choice rebuilds the driver lists.
    int number = demo->teams[3].carNumber[0] + 1;
    ChooseInList(page, IDC_TEAMS_NUMBER_LIST_1, 1);
    Check(WaitFor([&] { return ComboSelection(numbers) == number; }, 3000), "the car number is %d", number);
    std::string entry = vk::CarNumberEntry(number) + " " + there.name;
    Check(WaitFor([&] {
              std::vector<std::string> items = ComboItems(drivers);
              // The size is tested first so that the index is valid. The search from position 0
              // makes this a test of how the entry begins, since more text, such as the S mark,
              // may follow the name.
              return items.size() == 22 && items[vk::DriverPlace(3, 0)].rfind(entry, 0) == 0;
          }, 3000),
          "the driver list's entry begins '%s'", entry.c_str());
    Check(Changed(main), "a number choice marks the set changed");
    SaveNow(main);

    // The arrow of a power bar at its maximum keeps the maximum and still marks the set.
    Scroll(page, IDC_TEAMS_QUAL_POWER, SB_RIGHT);
    Check(WaitFor([&] { return Label(page, 700) == "1598 BHP"; }, 3000), "the bar's rightmost: '%s'",
          Label(page, 700).c_str());
    SaveNow(main);
    HWND power = GetDlgItem(page, IDC_TEAMS_QUAL_POWER);
    RECT r;
    GetClientRect(power, &r);
    // Four pixels in from the right edge, at half height, lies on the bar's right arrow.
    MouseClick(power, r.right - 4, r.bottom / 2);
    Check(WaitFor([&] { return Changed(main); }, 3000), "the arrow at the maximum marks the set changed");
    Check(Label(page, 700) == "1598 BHP" && ScrollPos(power) == 1598, "and keeps 1598 BHP ('%s', %d)",
          Label(page, 700).c_str(), ScrollPos(power));
    SaveNow(main);

    // Ability ranges go below zero: the thumb's position is signed.
    Scroll(page, 709, SB_THUMBPOSITION, -100);
    Check(WaitFor([&] { return Label(page, 709) == "-100"; }, 3000), "the range's label shows -100 ('%s')",
          Label(page, 709).c_str());
    Check(ScrollPos(GetDlgItem(page, 709)) == -100, "the bar sits at -100");
    Check(Changed(main), "a bar's move marks the set changed");
    // The far left of a range bar is -32767, the mirror of the largest signed 16-bit value and not
    // -32768.
    Scroll(page, 707, SB_LEFT);
    Check(WaitFor([&] { return Label(page, 707) == "-32767"; }, 3000), "the leftmost range: '%s'",
          Label(page, 707).c_str());
    SaveNow(main);

    // The tyre buttons and the "S" marks.
    int tyre = Checked(page, IDC_TEAMS_TYRE_2) ? IDC_TEAMS_TYRE_1 : IDC_TEAMS_TYRE_2;
    Check(TextOf(page, IDC_TEAMS_TYRE_1) == fresh->tyres[0].tyreName, "the tyre buttons carry the tyre names ('%s')",
          TextOf(page, IDC_TEAMS_TYRE_1).c_str());
    ClickControl(page, tyre);
    Check(WaitFor([&] { return Checked(page, tyre) && Changed(main); }, 3000), "a tyre button marks the set changed");
    SaveNow(main);
    bool selected = Checked(page, IDC_TEAMS_SELECTED_2);
    ClickControl(page, IDC_TEAMS_SELECTED_2);
    Check(WaitFor([&] { return Checked(page, IDC_TEAMS_SELECTED_2) != selected && Changed(main); }, 3000),
          "the S box marks the set changed");
    const std::string mark = " (S)";
    Check(WaitFor([&] {
              std::vector<std::string> items = ComboItems(drivers);
              // A list that does not have its 22 entries is not indexed; the mark stands in for
              // the entry, and the size test in the return value makes this round fail.
              const std::string& e = items.size() == 22 ? items[vk::DriverPlace(3, 1)] : mark;
              // The length is compared first, because for an entry shorter than the mark the
              // subtraction would wrap round to a huge position.
              bool marked = e.size() >= mark.size() && e.compare(e.size() - mark.size(), mark.size(), mark) == 0;
              // Here selected is still the state before the click. If the box was off, the entry
              // now has to end in " (S)"; if it was on, the ending has to be gone.
              return items.size() == 22 && marked != selected;
          }, 3000),
          "the driver list's entry follows the S mark");
    Shot("edited");

    // Everything stays over a team change, and over Save, New and Open.
    auto same = [&] {
        return TextOf(page, IDC_TEAMS_TEAM_NAME) == "Rapid" && TextOf(page, IDC_TEAMS_DRIVER_NAME_1) == there.name &&
               Label(page, 700) == "1598 BHP" && Label(page, 709) == "-100" && Label(page, 707) == "-32767" &&
               Checked(page, tyre) && Checked(page, IDC_TEAMS_SELECTED_2) != selected &&
               ComboSelection(numbers) == number;
    };
    ChooseTeam(main, page, 5, demo->teams[5].teamName);
    ChooseTeam(main, page, 3, "Rapid");
    Check(same(), "the values survive a team change");
    SaveNow(main);
    Command(main, IDM_NEW);
    // The default name has to be seen before the file is opened. Otherwise the old values might
    // still be on the page, and the check after Open would pass without any loading.
    Check(WaitFor([&] { return TextOf(page, IDC_TEAMS_TEAM_NAME) == fresh->teams[3].teamName; }, 5000),
          "New shows the default team");
    Command(main, IDM_OPEN);
    Require(Choose(p, vk::str::OpenCarSetTitle, p.folder + "\\teams.RV3"), "teams.RV3 is opened");
    Check(WaitFor(same, 5000), "the values come back from the file ('%s', %s)",
          TextOf(page, IDC_TEAMS_TEAM_NAME).c_str(), Label(page, 709).c_str());
    Check(!Changed(main), "an opened set is unmarked");
    Shot("reopened");
    CloseQuietly(p, main);
}

// --- team data files ---------------------------------------------------------------

using Bytes = std::vector<std::uint8_t>;

// Makes room for the text and one zero byte after it, but copies only the text. Where the buffer
// is already long enough, the end of the text relies on the zeros that resize filled in.
void PutText(Bytes& b, std::size_t at, const std::string& text) {
    if (b.size() < at + text.size() + 1) b.resize(at + text.size() + 1);
    std::memcpy(b.data() + at, text.data(), text.size());
}

// Writes the lowest byte first: 160 in two bytes becomes A0 00. The buffer grows when the value
// would reach past its end, which is also how the trailer gets appended.
void PutWord(Bytes& b, std::size_t at, unsigned value, int bytes) {
    if (b.size() < at + bytes) b.resize(at + bytes);
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A previous-game team file of `version` whose first team is named `name`
// and whose car numbers are all given, sealed with the game's trailer.
Bytes PreviousGameFile(int version, const std::string& name) {
    Bytes b;
    std::size_t block = 0;
    // From version 160 on, the file starts with a signature of seven characters, directly followed
    // by the version number. The team block begins at byte 200, but at 201 in version 160,
    // although all three write the same 200 at byte 85.
    if (version >= 160) {
        PutText(b, 0, "MORVANE");
        PutWord(b, 7, static_cast<unsigned>(version), 2);
        PutWord(b, 85, 200, 4);
        block = version == 160 ? 201 : 200;
    } else {
        // The older two differ in their first text and in byte 4, which is 1 for version 100 only.
        // Their team block lies far into the file, so most of it is zeros.
        PutText(b, 0, version == 120 ? "120" : "set");
        PutWord(b, 4, version == 100 ? 1 : 0, 1);  // no car-number-zero flag
        block = 650076;
    }
    // Gives the file its full length before the loop fills it, so the writes below land inside and
    // everything not written stays zero. Version 180 gets 200 + 2421 = 2621 bytes, and 2625 with
    // the trailer.
    b.resize(block + 2420 + 1, 0);
    for (int t = 0; t < vk::kTeamCount; ++t) {
        // Names stand in rows of 13 bytes, so one may have at most 12 characters and its closing
        // zero. The engine names follow at 260, which is 20 such rows further on.
        PutText(b, block + 13 * t, t == 0 ? name : "Old Team");
        PutText(b, block + 260 + 13 * t, "Old Engine");
        for (int d = 0; d < 2; ++d) {
            // Numbers run from 1 through the grid without a gap or a zero: team 0 gets 1 and 2,
            // team 3 gets 7 and 8. Version 100 stores them in two bytes, the others in one. The
            // second driver of team 3 is at 800 + 40 + 6 = 846 in version 100 and at 1060 + 20 + 3
            // = 1083 in the others.
            unsigned numberValue = static_cast<unsigned>(2 * t + d + 1);
            if (version == 100)
                PutWord(b, block + 800 + 40 * d + 2 * t, numberValue, 2);
            else
                PutWord(b, block + 1060 + 20 * d + t, numberValue, 1);
        }
    }
    // Taken over the whole file before the trailer is added, as the trailer is not part of its own
    // sum. The end is noted first because each PutWord makes the buffer longer: the sum goes to
    // the old end, the rotation two bytes after it.
    vk::GameChecksum sum = vk::GameFileChecksum(b.data(), b.size());
    std::size_t end = b.size();
    PutWord(b, end, sum.sum, 2);
    PutWord(b, end + 2, sum.rotation, 2);
    return b;
}

// Checks only that the chooser accepts the path. What the load leads to, new values or an error
// message, is for the caller to wait for.
void Load(const Program& p, HWND page, const std::string& path) {
    Click(page, IDC_TEAMS_LOAD);
    Check(Choose(p, vk::str::LoadTeamDataTitle, path), "the Load chooser takes %s", path.c_str());
}

// Works on team 0, the one shown at the start. Each load is preceded by values that differ from
// those in the file, so a load that did nothing would be noticed.
void TeamDataFiles() {
    Program p = DemoProgram();
    HWND main = nullptr;
    HWND page = StartTeamsPage(p, main);
    const std::unique_ptr<vk::CarSet> demo = DemoTeams(p.folder + "\\demo");
    Click(page, IDC_TEAMS_IMPORT);
    Check(WaitFor([&] { return TextOf(page, IDC_TEAMS_TEAM_NAME) == demo->teams[0].teamName; }, 5000),
          "the game's team data is imported");
    // Taken from the page after the import, to be compared with what the same labels show once the
    // file is read back.
    const std::string power = Label(page, 701);
    const std::string range = Label(page, 710);

    // Save as writes a performance text file that Load reads back.
    Click(page, IDC_TEAMS_SAVE_AS);
    Require(Choose(p, vk::str::SaveTeamDataAsTitle, p.folder + "\\perf"), "the Save-as chooser takes perf");
    Check(WaitFor([&] { return Exists(p.folder + "\\perf.TXT"); }, 5000), "perf.TXT is written");
    Type(GetDlgItem(page, IDC_TEAMS_TEAM_NAME), "Changed");
    Type(GetDlgItem(page, IDC_TEAMS_DRIVER_NAME_1), "Someone");
    Scroll(page, 710, SB_LEFT);
    // The bar's move was only posted. It has to be done before the load, or it could overwrite the
    // loaded range afterwards.
    WaitFor([&] { return Label(page, 710) == "-32767"; }, 3000);
    Load(p, page, p.folder + "\\perf.TXT");
    Check(WaitFor([&] { return TextOf(page, IDC_TEAMS_TEAM_NAME) == demo->teams[0].teamName; }, 5000) &&
              TextOf(page, IDC_TEAMS_DRIVER_NAME_1) == demo->teams[0].driver[0].name && Label(page, 701) == power &&
              Label(page, 710) == range,
          "Load reads the same values back ('%s', %s, %s)", TextOf(page, IDC_TEAMS_TEAM_NAME).c_str(),
          Label(page, 701).c_str(), Label(page, 710).c_str());
    Check(Changed(main), "a load marks the set changed");

    // A .PER file with only team names.
    WriteAll(p.folder + "\\names.PER", "[TNAME]\r\n0=Per Team\r\n");
    Load(p, page, p.folder + "\\names.PER");
    Check(WaitFor([&] { return TextOf(page, IDC_TEAMS_TEAM_NAME) == "Per Team"; }, 5000), ".PER: '%s'",
          TextOf(page, IDC_TEAMS_TEAM_NAME).c_str());
    Check(TextOf(page, IDC_TEAMS_DRIVER_NAME_1) == vk::StringText(vk::str::DefaultDriverName),
          ".PER: a missing driver name takes its default");

    // Each version of the previous game's files.
    for (int version : {100, 120, 160, 170, 180}) {
        // The version is part of the name, so the wait below cannot be met by the team that the
        // previous round left on the page.
        std::string name = "RV2 v" + std::to_string(version);
        std::string path = p.folder + "\\v" + std::to_string(version) + ".RV2";
        Bytes data = PreviousGameFile(version, name);
        // Built from the byte range, not from a C string, so the many zero bytes inside the file
        // are written too.
        WriteAll(path, std::string(data.begin(), data.end()));
        Load(p, page, path);
        Check(WaitFor([&] { return TextOf(page, IDC_TEAMS_TEAM_NAME) == name; }, 5000), "version %d: '%s'", version,
              TextOf(page, IDC_TEAMS_TEAM_NAME).c_str());
    }
    Shot("loaded-rv2");

    // Any other file: "Couldn't Load File!" and nothing changes.
    WriteAll(p.folder + "\\picture.bmp", "BM not team data");
    Load(p, page, p.folder + "\\picture.bmp");
    Check(Answer(p, IDOK) == Str(vk::str::CouldntLoadFile), "a BMP shows \"Couldn't Load File!\"");
    // The name from the last round of the loop above, version 180, has to be still there.
    Check(TextOf(page, IDC_TEAMS_TEAM_NAME) == "RV2 v180", "and changes nothing");

    // Export and Import on the page round-trip through the game.
    Type(GetDlgItem(page, IDC_TEAMS_TEAM_NAME), "Roundtrip");
    Click(page, IDC_TEAMS_EXPORT);
    Check(Answer(p, IDOK) == Str(vk::str::FilePatchedSuccessfully), "Export: \"File Patched Successfully!\"");
    // Overwrites the exported name, so that "Roundtrip" can come back only from the game's file.
    Type(GetDlgItem(page, IDC_TEAMS_TEAM_NAME), "Other");
    Click(page, IDC_TEAMS_IMPORT);
    Check(WaitFor([&] { return TextOf(page, IDC_TEAMS_TEAM_NAME) == "Roundtrip"; }, 5000), "Import brings it back: '%s'",
          TextOf(page, IDC_TEAMS_TEAM_NAME).c_str());
    Shot("round-trip");
    // The set still has unsaved changes, so the close brings up a question. It is answered with
    // No, and then the program can end.
    PostMessageA(main, WM_CLOSE, 0, 0);
    Answer(p, IDNO);
    WaitExit(p);
}

// Without a usable game the page's Import and Export are disabled; Load and Save as are not.
void GameButtons() {
    Program p = NewProgram();
    // A game folder is given, but with an executable the program does not support. Cancelling the
    // configuration dialog below leaves it that way.
    WriteIni(p, "113", MakeGame(p, "game", Exe::Unsupported));
    Start(p);
    HWND main = WaitMain(p);
    Require(main != nullptr, "the main window appears");
    HWND config = WaitDialog(p, IDD_CONFIGURATION, 10000);
    if (config) {
        Click(config, IDCANCEL);
        WaitGone(config);
    }
    HWND page = nullptr;
    // Only the page's existence is asked for. The status panel is not closed in this case, so the
    // page may still be covered, but a control's enabled state can be read while it is hidden.
    Require(WaitFor([&] { return (page = PageOf(main, IDD_PAGE_TEAMS)) != nullptr; }, 5000), "the Teams page exists");
    Check(!Enabled(page, IDC_TEAMS_IMPORT) && !Enabled(page, IDC_TEAMS_EXPORT), "Import and Export are disabled");
    Check(Enabled(page, IDC_TEAMS_LOAD) && Enabled(page, IDC_TEAMS_SAVE_AS), "Load and Save as are enabled");
    Shot("no-game");
    CloseQuietly(p, main);
}

}  // namespace

kit::CaseList Cases_teams() {
    static const kit::Case kCases[] = {
        {"teams-edit", EditsDriversAndBars},
        {"teams-files", TeamDataFiles},
        {"teams-game-buttons", GameButtons},
    };
    return kit::CaseList(kCases);
}
