// GUI cases: the Performance page (dialog 1040), its views, edits, Quick
// Edit buttons and the relative lap times read from the window.
#include "kit.h"

#include <string>

namespace {

using namespace kit;

// Types into a box and leaves it by clicking into `next`.
void Enter(HWND page, int id, const std::string& text, int next) {
    // The order matters: a box corrects and stores its text when it loses the focus. `next` must
    // therefore be another box, and one that is visible in the current view.
    Focus(page, id);
    Type(GetDlgItem(page, id), text);
    Focus(page, next);
}

// One expected calculator row as the window prints it. A tied row has the position "= " and an
// empty gap, and the leader's gap is empty too.
struct Row {
    const char* position;
    const char* name;
    const char* gap;
};

// Compares the 22 calculator rows of the window with the expected ones.
void CheckRows(HWND page, const Row (&rows)[22], const char* what) {
    // Waits for the leader's name only, and the other rows are read straight after. A timeout is
    // not reported here, since the comparison below then fails with the texts found.
    WaitFor([&] { return TextOf(page, IDC_PERF_CALC_NAME_FIRST) == rows[0].name; }, 5000);
    int wrong = 0;
    for (int i = 0; i < 22; ++i) {
        std::string position = TextOf(page, IDC_PERF_CALC_POSITION_FIRST + i);
        std::string name = TextOf(page, IDC_PERF_CALC_NAME_FIRST + i);
        // The leader's gap is not read from the window but taken as empty, so rows[0].gap has to
        // be "" in each table.
        std::string gap = i ? TextOf(page, IDC_PERF_CALC_GAP_FIRST + i) : "";
        if (position != rows[i].position || name != rows[i].name || gap != rows[i].gap) {
            // Reports each differing row by itself, so one run shows the whole extent of a
            // mismatch. The check after the loop adds a single verdict for the table.
            Check(false, "%s: row %d shows '%s' '%s' '%s', expected '%s' '%s' '%s'", what, i + 1, position.c_str(),
                  name.c_str(), gap.c_str(), rows[i].position, rows[i].name, rows[i].gap);
            ++wrong;
        }
    }
    Check(wrong == 0, "%s: all 22 rows as the core computes them natively", what);
}

// Checks what the page shows before anything is edited, then that view and kind outlive a tab
// switch. No step here changes a value, so the title must stay without the changed mark to the
// end.
void PerformanceFirstOpening() {
    Program p = QuietProgram();
    std::string set = p.folder + "\\opened.RV3";
    MakeCarSet(set, nullptr);
    HWND main = StartMain(p, set);
    Require(Title(main).find("OPENED.RV3") != std::string::npos || Title(main).find("opened.RV3") != std::string::npos,
            "the car set file is open: '%s'", Title(main).c_str());
    HWND page = ChooseTab(main, IDD_PAGE_PERFORMANCE);
    Require(page != nullptr, "the Performance page opens");
    Check(Checked(page, IDC_PERF_VIEW_QUALIFICATION), "the first opening shows view 2 (Qualification)");
    Check(TextOf(page, IDC_PERF_HEADER_FIRST) == "Driver Qualifying Performance", "header 1100: '%s'",
          TextOf(page, IDC_PERF_HEADER_FIRST).c_str());
    Check(TextOf(page, IDC_PERF_HEADER_FIRST + 2) == "Range", "header 1102 reads Range");
    Check(Visible(page, IDC_PERF_LEFT_EDIT_FIRST + 1) && Visible(page, IDC_PERF_RIGHT_EDIT_FIRST + 21),
          "both drivers' boxes are shown");
    Check(TextOf(page, IDC_PERF_LEFT_EDIT_FIRST) == "16100" && TextOf(page, IDC_PERF_RIGHT_EDIT_FIRST) == "128",
          "the first driver's qualifying performance and range");
    Check(Checked(page, IDC_PERF_CALC_QUALIFICATION), "the calculator lists qualifying");
    Check(TextOf(page, IDC_PERF_CALC_NAMES) == "Teams", "the names toggle offers Teams");
    // All drivers of a new set have the same score, so only the first row gets a number and the
    // other 21 are ties.
    bool allEqual = TextOf(page, IDC_PERF_CALC_POSITION_FIRST) == "1.";
    for (int i = 1; i < 22; ++i)
        allEqual = allEqual && TextOf(page, IDC_PERF_CALC_POSITION_FIRST + i) == "= " &&
                   TextOf(page, IDC_PERF_CALC_GAP_FIRST + i).empty();
    Check(allEqual, "a new car set: \"1.\" then 21 rows \"= \" with empty gaps");
    Check(TextOf(page, IDC_PERF_KIND_FIRST) == "Performance" && TextOf(page, IDC_PERF_KIND_SECOND) == "Ability Range",
          "the Quick Edit kinds of view 2");
    Check(TextOf(page, IDC_PERF_STEP_FIRST) == "100", "step size 100 for the qualifying performance");
    Check(!Changed(main), "filling the page is no change: '%s'", Title(main).c_str());
    PageShot(page, "first-opening");

    Click(page, IDC_PERF_VIEW_RACE);
    Check(ShowsText(page, IDC_PERF_HEADER_FIRST, "Driver Race Performance"), "view 3 shows the race header");
    // The step size belongs to the chosen kind: 100 for the performance, 16 for the range. The
    // second step box is read, the one for Average.
    Click(page, IDC_PERF_KIND_SECOND);
    Check(ShowsText(page, IDC_PERF_STEP_FIRST + 1, "16"), "Ability Range steps by 16");
    Require(ChooseTab(main, IDD_PAGE_TEAMS) != nullptr, "the Teams tab opens");
    // The handle is fetched again after the switch, because the page may be a new window and the
    // old handle no longer valid.
    page = ChooseTab(main, IDD_PAGE_PERFORMANCE);
    Require(page != nullptr, "the Performance page opens again");
    Check(Checked(page, IDC_PERF_VIEW_RACE), "the chosen view survives a tab switch");
    Check(Checked(page, IDC_PERF_KIND_SECOND), "so does the chosen kind");
    Check(Checked(page, IDC_PERF_CALC_RACE), "the calculator lists race in view 3");
    // 16000 is the race value and 16100 the qualifying one, so the text also proves that the boxes
    // were filled for view 3 and not merely that its button is checked.
    Check(TextOf(page, IDC_PERF_LEFT_EDIT_FIRST) == "16000", "race performance shown: '%s'",
          TextOf(page, IDC_PERF_LEFT_EDIT_FIRST).c_str());
    Check(!Changed(main), "still no change");
    PageShot(page, "view-kept");
    CloseQuietly(p, main);
}

// One long run in which later tables depend on earlier edits: the powers left by Minimum + decide
// the last four rows of the first lap time table. From the loop over the edits onwards, New gives
// each part a fresh set.
void PerformanceEdits() {
    Program p = QuietProgram();
    HWND main = StartMain(p);
    HWND page = ChooseTab(main, IDD_PAGE_PERFORMANCE);
    Require(page != nullptr, "the Performance page opens");
    Click(page, IDC_PERF_VIEW_ENGINE);
    Require(ShowsText(page, IDC_PERF_HEADER_FIRST, "Qualifying Engine BHP"), "view 0 shows the power header");
    // View 0 has one row for each team and uses every second left box, so box 1 is hidden and the
    // next team's box is the first id plus 2.
    Check(!Visible(page, IDC_PERF_LEFT_EDIT_FIRST + 1), "view 0 hides the right half");
    Check(TextOf(page, IDC_PERF_LABEL_FIRST) == " Team Name - Engine", "rows carry the team list caption: '%s'",
          TextOf(page, IDC_PERF_LABEL_FIRST).c_str());

    // Leaves towards box 2, as box 1 is hidden in this view.
    Enter(page, IDC_PERF_LEFT_EDIT_FIRST, "2000", IDC_PERF_LEFT_EDIT_FIRST + 2);
    Check(ShowsText(page, IDC_PERF_LEFT_EDIT_FIRST, "1598"), "2000 typed into a qualifying power shows 1598 on leaving: '%s'",
          TextOf(page, IDC_PERF_LEFT_EDIT_FIRST).c_str());
    Check(Changed(main), "typing a value sets the changed mark");
    PageShot(page, "power-clamped");

    // 700, 750 and 800 everywhere else; Minimum + with step 10.
    Enter(page, IDC_PERF_LEFT_EDIT_FIRST, "700", IDC_PERF_LEFT_EDIT_FIRST + 2);
    Enter(page, IDC_PERF_LEFT_EDIT_FIRST + 2, "750", IDC_PERF_LEFT_EDIT_FIRST + 4);
    // t runs from 2 to 10 and fills boxes 4 to 20. With boxes 0 and 2 from the lines above, all
    // eleven teams have a known power.
    for (int t = 2; t < 11; ++t) Enter(page, IDC_PERF_LEFT_EDIT_FIRST + 2 * t, "800", IDC_PERF_RIGHT_EDIT_FIRST);
    Check(TextOf(page, IDC_PERF_STEP_FIRST) == "10", "step size 10 for the qualifying power");
    Click(page, IDC_PERF_UP_FIRST);
    // The lowest value rises by the full step, the highest stays, and those between rise by their
    // share of the distance: 750 lies halfway between 700 and 800, so it gains 5 of the 10.
    Check(ShowsText(page, IDC_PERF_LEFT_EDIT_FIRST, "710") && ShowsText(page, IDC_PERF_LEFT_EDIT_FIRST + 2, "755") &&
              ShowsText(page, IDC_PERF_LEFT_EDIT_FIRST + 4, "800"),
          "Minimum + on 700/750/800 gives 710/755/800: %s/%s/%s", TextOf(page, IDC_PERF_LEFT_EDIT_FIRST).c_str(),
          TextOf(page, IDC_PERF_LEFT_EDIT_FIRST + 2).c_str(), TextOf(page, IDC_PERF_LEFT_EDIT_FIRST + 4).c_str());
    PageShot(page, "minimum-plus");

    // A step box takes four characters; on leaving, the step is capped at 1000.
    const std::string maximumStep = TextOf(page, IDC_PERF_STEP_FIRST + 2);
    Focus(page, IDC_PERF_STEP_FIRST + 2);
    Type(GetDlgItem(page, IDC_PERF_STEP_FIRST + 2), "12345");
    // Still inside the box only the length limit has acted, so 1234 stands although it is above
    // the cap. The value is cut to 1000 when the focus leaves.
    Check(ShowsText(page, IDC_PERF_STEP_FIRST + 2, "1234"), "the Maximum step box keeps four of five digits: '%s'",
          TextOf(page, IDC_PERF_STEP_FIRST + 2).c_str());
    Focus(page, IDC_PERF_STEP_FIRST + 1);
    Check(ShowsText(page, IDC_PERF_STEP_FIRST + 2, "1000"), "on leaving it shows the cap 1000: '%s'",
          TextOf(page, IDC_PERF_STEP_FIRST + 2).c_str());
    Focus(page, IDC_PERF_STEP_FIRST + 2);
    // Puts back the step saved before the test, so that this box has no effect on the edits that
    // follow.
    Type(GetDlgItem(page, IDC_PERF_STEP_FIRST + 2), maximumStep);
    Focus(page, IDC_PERF_STEP_FIRST + 1);
    Check(ShowsText(page, IDC_PERF_STEP_FIRST + 2, maximumStep), "the Maximum step is %s again", maximumStep.c_str());

    // Two drivers faster in qualifying; rows by team names.
    Click(page, IDC_PERF_CALC_NAMES);
    // The caption names the list a click would switch to, not the one shown.
    Check(ShowsText(page, IDC_PERF_CALC_NAMES, "Drivers"), "the toggle offers Drivers while team names are listed");
    Click(page, IDC_PERF_VIEW_QUALIFICATION);
    Require(ShowsText(page, IDC_PERF_HEADER_FIRST, "Driver Qualifying Performance"), "back in view 2");
    // In this view each driver has a box of its own. Car number 13 is not used, so box 8 belongs
    // to [09], but box 19 belongs to [21].
    Enter(page, IDC_PERF_LEFT_EDIT_FIRST + 8, "16300", IDC_PERF_LEFT_EDIT_FIRST);
    Enter(page, IDC_PERF_LEFT_EDIT_FIRST + 19, "16151", IDC_PERF_LEFT_EDIT_FIRST);
    // The numbers follow from the ties: 16 rows share place 3, so the next place is 3 + 16 = 19,
    // and its pair pushes the last one to 21. Cars [01] and [02] have the 710 of the first team
    // and [03] and [04] the 755 of the second; the other teams have 800.
    static const Row kRows[22] = {
        {"1.", "[09] - Team Name", ""},        {"2.", "[21] - Team Name", "+0.35%"},
        {"3.", "[05] - Team Name", "+0.47%"},  {"= ", "[06] - Team Name", ""},
        {"= ", "[07] - Team Name", ""},        {"= ", "[08] - Team Name", ""},
        {"= ", "[10] - Team Name", ""},        {"= ", "[11] - Team Name", ""},
        {"= ", "[12] - Team Name", ""},        {"= ", "[14] - Team Name", ""},
        {"= ", "[15] - Team Name", ""},        {"= ", "[16] - Team Name", ""},
        {"= ", "[17] - Team Name", ""},        {"= ", "[18] - Team Name", ""},
        {"= ", "[19] - Team Name", ""},        {"= ", "[20] - Team Name", ""},
        {"= ", "[22] - Team Name", ""},        {"= ", "[23] - Team Name", ""},
        {"19.", "[03] - Team Name", "+1.55%"}, {"= ", "[04] - Team Name", ""},
        {"21.", "[01] - Team Name", "+2.64%"}, {"= ", "[02] - Team Name", ""},
    };
    CheckRows(page, kRows, "after the edits");
    PageShot(page, "lap-times");

    Click(page, IDC_PERF_VIEW_RELIABILITY);
    Require(WaitFor([&] { return Visible(page, IDC_PERF_FAILURE_HEADER); }, 5000), "view 1 shows its header");
    // The doubled percent signs belong to the format string of the message only. The compared text
    // has a single one.
    Check(TextOf(page, IDC_PERF_PERCENT_FIRST) == "~ 9%", "failure probability 4000 shows '~ 9%%': '%s'",
          TextOf(page, IDC_PERF_PERCENT_FIRST).c_str());
    Check(!Visible(page, IDC_PERF_KIND_SECOND) && !Visible(page, IDC_PERF_QUAL_FROM_RACE),
          "view 1 hides the second kind and the copy buttons");
    Check(Checked(page, IDC_PERF_CALC_RACE), "view 1 lists race times");
    // 32767 is the largest signed 16-bit value. Box 2 is the second team's, and its percentage has
    // index 1 because those labels are numbered by team.
    Enter(page, IDC_PERF_LEFT_EDIT_FIRST + 2, "32767", IDC_PERF_LEFT_EDIT_FIRST);
    Check(ShowsText(page, IDC_PERF_PERCENT_FIRST + 1, "~ 80%"), "32767 shows '~ 80%%': '%s'",
          TextOf(page, IDC_PERF_PERCENT_FIRST + 1).c_str());
    PageShot(page, "reliability");

    // Each kind of edit marks a freshly reloaded set changed.
    struct Edit {
        const char* what;
        // Both are control ids: the view button clicked first and then the button under test.
        int view, button;
        int box;
        const char* shows;
    };
    // With equal values Minimum + has nothing to raise, so 4000 stays and only the changed mark
    // shows that the click counted. Race = Qual. turns the default race value 16000 into the
    // qualifying 16100.
    const Edit edits[] = {
        {"Minimum + on equal values (beeps)", IDC_PERF_VIEW_RELIABILITY, IDC_PERF_UP_FIRST, IDC_PERF_LEFT_EDIT_FIRST, "4000"},
        {"Average +", IDC_PERF_VIEW_ENGINE, IDC_PERF_UP_FIRST + 1, IDC_PERF_LEFT_EDIT_FIRST, "780"},
        {"Qual. = Race", IDC_PERF_VIEW_ENGINE, IDC_PERF_QUAL_FROM_RACE, IDC_PERF_LEFT_EDIT_FIRST, "760"},
        {"Race = Qual.", IDC_PERF_VIEW_RACE, IDC_PERF_RACE_FROM_QUAL, IDC_PERF_LEFT_EDIT_FIRST, "16100"},
    };
    for (const Edit& e : edits) {
        // The set has changes each time round, from the edits above or from the previous entry, so
        // New asks about saving, and No discards them.
        Command(main, IDM_NEW);
        Answer(p, IDNO);
        Require(WaitFor([&] { return !Changed(main); }, 5000), "New clears the changed mark");
        Click(page, e.view);
        WaitFor([&] { return Checked(page, e.view); }, 5000);
        // Checked after both refills and before the button is clicked. Otherwise a mark set by the
        // filling would make the next check pass without the edit.
        Check(!Changed(main), "%s: refilling after New and a view change is no change", e.what);
        Click(page, e.button);
        Check(WaitFor([&] { return Changed(main); }, 5000), "%s sets the changed mark", e.what);
        Check(ShowsText(page, e.box, e.shows), "%s shows %s: '%s'", e.what, e.shows, TextOf(page, e.box).c_str());
    }

    // Two rows whose scores tie only when the products are formed in
    // extended precision: the 32-bit program lists them as the native core.
    Command(main, IDM_NEW);
    Answer(p, IDNO);
    Require(WaitFor([&] { return !Changed(main); }, 5000), "New clears the changed mark");
    Click(page, IDC_PERF_VIEW_ENGINE);
    WaitFor([&] { return Checked(page, IDC_PERF_VIEW_ENGINE); }, 5000);
    // The first team gets 762 and the second 703, which applies to cars [01], [02] and [03], [04].
    // The other teams keep the default power.
    Enter(page, IDC_PERF_LEFT_EDIT_FIRST, "762", IDC_PERF_LEFT_EDIT_FIRST + 2);
    Enter(page, IDC_PERF_LEFT_EDIT_FIRST + 2, "703", IDC_PERF_LEFT_EDIT_FIRST);
    Click(page, IDC_PERF_VIEW_QUALIFICATION);
    WaitFor([&] { return Checked(page, IDC_PERF_VIEW_QUALIFICATION); }, 5000);
    // Box 0 is car [01] and box 2 is car [03]. The lower driver value goes with the higher power,
    // 762 with 15000 and 703 with 15610, which brings the two scores together.
    Enter(page, IDC_PERF_LEFT_EDIT_FIRST, "15000", IDC_PERF_LEFT_EDIT_FIRST + 2);
    Enter(page, IDC_PERF_LEFT_EDIT_FIRST + 2, "15610", IDC_PERF_LEFT_EDIT_FIRST);
    // The 18 cars of the untouched teams share first place, so the next place is 19. The last row
    // must read "= " with an empty gap; a rounding difference between [01] and [03] would give it
    // a place of its own.
    static const Row kTie[22] = {
        {"1.", "[05] - Team Name", ""},         {"= ", "[06] - Team Name", ""},
        {"= ", "[07] - Team Name", ""},         {"= ", "[08] - Team Name", ""},
        {"= ", "[09] - Team Name", ""},         {"= ", "[10] - Team Name", ""},
        {"= ", "[11] - Team Name", ""},         {"= ", "[12] - Team Name", ""},
        {"= ", "[14] - Team Name", ""},         {"= ", "[15] - Team Name", ""},
        {"= ", "[16] - Team Name", ""},         {"= ", "[17] - Team Name", ""},
        {"= ", "[18] - Team Name", ""},         {"= ", "[19] - Team Name", ""},
        {"= ", "[20] - Team Name", ""},         {"= ", "[21] - Team Name", ""},
        {"= ", "[22] - Team Name", ""},         {"= ", "[23] - Team Name", ""},
        {"19.", "[02] - Team Name", "+0.19%"},  {"20.", "[04] - Team Name", "+1.62%"},
        {"21.", "[01] - Team Name", "+2.76%"},  {"= ", "[03] - Team Name", ""},
    };
    CheckRows(page, kTie, "the extended-precision tie");
    PageShot(page, "precision-tie");
    PostMessageA(main, WM_CLOSE, 0, 0);
    Answer(p, IDNO);
    Check(WaitExit(p), "the program ends");
}

// New while a value box holds the focus: the box shows the new set's value,
// and the new set keeps it (the box stores its text when it loses the
// focus, so nothing may take the focus from it before it shows the new set).
void PerformanceNewWithFocus() {
    Program p = QuietProgram();
    const std::string set = p.folder + "\\opened.RV3";
    // Starting from a file gives the later Save something to write to.
    MakeCarSet(set, nullptr);
    HWND main = StartMain(p, set);
    HWND page = ChooseTab(main, IDD_PAGE_PERFORMANCE);
    Require(page != nullptr, "the Performance page opens");
    Require(TextOf(page, IDC_PERF_LEFT_EDIT_FIRST) == "16100", "the first box shows the default 16100");
    Enter(page, IDC_PERF_LEFT_EDIT_FIRST, "15000", IDC_PERF_LEFT_EDIT_FIRST + 1);
    // Saving first means New has no changes to ask about. A question box would take the focus from
    // the value box, and the situation under test would not arise.
    Command(main, IDM_SAVE);
    Require(WaitFor([&] { return !Changed(main); }), "Save keeps 15000 in the file: '%s'", Title(main).c_str());
    // Back in the box, which still shows 15000 from the saved set when New arrives.
    Focus(page, IDC_PERF_LEFT_EDIT_FIRST);
    Command(main, IDM_NEW);
    Check(ShowsText(page, IDC_PERF_LEFT_EDIT_FIRST, "16100"), "New shows the new set's 16100: '%s'",
          TextOf(page, IDC_PERF_LEFT_EDIT_FIRST).c_str());
    // Leaving makes the box store its text. A 15000 still held there would now be written into the
    // new set and show up in this check and in the changed mark below.
    Focus(page, IDC_PERF_LEFT_EDIT_FIRST + 1);
    Check(ShowsText(page, IDC_PERF_LEFT_EDIT_FIRST, "16100"), "and keeps it once the box is left: '%s'",
          TextOf(page, IDC_PERF_LEFT_EDIT_FIRST).c_str());
    // Storing 16100 over 16100 must not count as an edit.
    Check(!Changed(main), "the new set is unchanged: '%s'", Title(main).c_str());
    PageShot(page, "new");
    CloseQuietly(p, main);
}

}  // namespace

kit::CaseList Cases_performance() {
    // The name is the text that identifies a case, and the function beside it runs it from
    // starting the program to closing it.
    static const kit::Case kCases[] = {
        {"performance-first-opening", PerformanceFirstOpening},
        {"performance-edits", PerformanceEdits},
        {"performance-new-with-focus", PerformanceNewWithFocus},
    };
    return kit::CaseList(kCases);
}
