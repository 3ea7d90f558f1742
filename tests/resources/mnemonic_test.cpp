// Keyboard mnemonics of the dialog templates: within what one Alt+letter can
// reach, no letter twice, and no label whose letter leads to no control.
// A page and the team list live inside the main window, so their letters
// share the main window's scope with the menu bar's (a page's Alt+F would
// take the keystroke from the File menu).
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "support/resource_script.h"
#include "velkora_strings.h"

namespace vk {
namespace {

// The mnemonic letter of a text in upper case, 0 for none; "&&" is a plain "&".
char Mnemonic(const std::string& text) {
    // Stopping one character early keeps text[i + 1] inside the string, so an empty text and a
    // trailing "&" both give 0. In "Tom && &Jerry" the first "&" sees its twin and both are
    // stepped over, then the single "&" gives 'J'.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        // The cast keeps characters above 127 from reaching toupper as negative values, which it
        // does not accept.
        return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

// Whether a style names a flag as a whole word ("WS_CHILD", not "WS_CHILDWINDOW").
bool Has(const std::string& style, const std::string& flag) {
    auto wordChar = [&](std::size_t i) { return std::isalnum(static_cast<unsigned char>(style[i])) || style[i] == '_'; };
    // The search goes on one character after a rejected hit, so a longer word does not hide the
    // flag further on: in "WS_CHILDWINDOW | WS_CHILD" the first hit fails on the following 'W' and
    // the second one counts.
    for (std::size_t at = style.find(flag); at != std::string::npos; at = style.find(flag, at + 1)) {
        std::size_t end = at + flag.size();
        if ((at == 0 || !wordChar(at - 1)) && (end == style.size() || !wordChar(end))) return true;
    }
    return false;
}

// This is a plain text match: NOT and WS_VISIBLE have to stand in the style with exactly one blank
// between them.
bool Hidden(const rc::Control& c) { return c.style.find("NOT WS_VISIBLE") != std::string::npos; }

// A label passes its letter on to the next control; it takes no focus itself.
bool IsLabel(const rc::Control& c) {
    if (c.keyword == "LTEXT" || c.keyword == "RTEXT" || c.keyword == "CTEXT" || c.keyword == "GROUPBOX") return true;
    if (c.keyword != "CONTROL") return false;
    // Class names are compared together with their quotes. A CONTROL of class Button is a label
    // only as a group box; with other styles it is taken for a real button.
    return c.className == "\"Static\"" || (c.className == "\"Button\"" && Has(c.style, "BS_GROUPBOX"));
}

// Works by exclusion: whatever is not hidden, a label, an icon or a progress bar counts as able to
// take the focus. A new passive control class has to be added here, or a label in front of it will
// pass.
bool TakesFocus(const rc::Control& c) {
    if (Hidden(c) || IsLabel(c) || c.keyword == "ICON") return false;
    return c.className != "\"msctls_progress32\"";
}

char LetterOf(const rc::Control& c) {
    // A static with SS_NOPREFIX draws its "&" as it stands, so it claims no letter; neither does a
    // hidden control.
    if (Hidden(c) || Has(c.style, "SS_NOPREFIX")) return 0;
    return Mnemonic(rc::ShownText(c));
}

// Where one letter is looked up: the dialog's controls, and for a child
// dialog of the main window also the main window, the team list and the
// menu bar.
struct Owner {
    std::string where;
    char letter;
};

// Returns one line of text per problem, and an empty list when there is none. Each dialog is
// judged on its own, so two dialogs that are not open within each other may use the same letter.
std::vector<std::string> MnemonicProblems(const std::vector<rc::Dialog>& dialogs,
                                          const std::vector<std::string>& menuBar) {
    std::vector<std::string> problems;
    const rc::Dialog* main = nullptr;
    const rc::Dialog* teamList = nullptr;
    // The two surrounding dialogs are found in a pass of their own because a page may stand before
    // them in the script. The pointers lead into the caller's vector and stay null when a script
    // has no such dialog.
    for (const rc::Dialog& d : dialogs) {
        if (d.name == "IDD_MAIN_WINDOW") main = &d;
        if (d.name == "IDD_TEAM_LIST") teamList = &d;
    }
    for (const rc::Dialog& d : dialogs) {
        // Letters reachable from the dialog: unique, and each label's leads on.
        std::map<char, std::string> seen;
        // emplace keeps the first holder of a letter, so a third use is again reported against the
        // first. Letter 0 means no mnemonic and must be dropped, or all texts without one would
        // clash.
        auto add = [&](char letter, const std::string& where) {
            if (!letter) return;
            auto [it, fresh] = seen.emplace(letter, where);
            if (!fresh) problems.push_back(d.name + ": '" + letter + "' on " + it->second + " and on " + where);
        };
        // Letters from around a child dialog go in before its own, so a clash names the outer
        // place first. The main window is left out here, since it would otherwise be compared with
        // itself; a clash between it and the menu bar shows up under the child dialogs instead.
        if (Has(d.style, "DS_CONTROL") && Has(d.style, "WS_CHILD") && &d != main) {
            for (const std::string& popup : menuBar) add(Mnemonic(popup), "the menu bar's \"" + popup + "\"");
            for (const rc::Dialog* around : {main, teamList}) {
                // Skips a surrounding dialog that the script lacks, and keeps the team list from
                // meeting its own letters twice.
                if (!around || around == &d) continue;
                for (const rc::Control& c : around->controls)
                    add(LetterOf(c), around->name + " control " + std::to_string(c.id) + " \"" + rc::ShownText(c) + "\"");
            }
        }
        for (std::size_t i = 0; i < d.controls.size(); ++i) {
            const rc::Control& c = d.controls[i];
            char letter = LetterOf(c);
            if (!letter) continue;
            std::string where = "control " + std::to_string(c.id) + " \"" + rc::ShownText(c) + "\"";
            add(letter, where);
            // Other controls answer to their letter themselves; only a label depends on what
            // follows it.
            if (!IsLabel(c)) continue;
            // Hidden controls are passed over in the search. For "&Size", "cm" and an edit, the
            // next visible control is the label "cm", so the letter S is reported although an edit
            // comes later.
            std::size_t next = i + 1;
            while (next < d.controls.size() && Hidden(d.controls[next])) ++next;
            if (next == d.controls.size() || !TakesFocus(d.controls[next]))
                problems.push_back(d.name + ": '" + letter + "' of " + where + " leads to no control");
        }
    }
    return problems;
}

// The texts of the main menu's top-level popups.
std::vector<std::string> MenuBar(const std::vector<std::string>& lines) {
    // Follows BEGIN and END from the line that opens IDR_MAIN_MENU. An empty result means that no
    // menu or no popup was recognised.
    std::vector<std::string> popups;
    int depth = 0;
    bool inMenu = false;
    for (const std::string& raw : lines) {
        std::string line = rc::Trim(raw);
        if (line.rfind("IDR_MAIN_MENU", 0) == 0 && line.find(" MENU") != std::string::npos) inMenu = true;
        if (!inMenu) continue;
        if (line == "BEGIN") ++depth;
        // The depth goes down only on an END line, as the left side is tested first. Leaving at
        // depth 0 keeps later blocks of the script out of the count.
        if (line == "END" && --depth == 0) break;
        int dialog = 0, control = 0;
        // Depth 1 is directly inside the menu's own BEGIN; submenus lie deeper and are no part of
        // the bar.
        if (depth == 1 && std::sscanf(line.c_str(), "POPUP DLGTEXT_%d_%d", &dialog, &control) == 2)
            popups.push_back(DialogText(dialog, control));
    }
    return popups;
}

// An empty list gives "", so comparing the result with "" checks that there are no entries and
// prints all of them when there are.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

TEST(Mnemonics, EveryDialogReachesEachLetterOnce) {
    std::vector<std::string> lines = rc::ReadLines(rc::ResourcesFolder() + "velkora.rc");
    ASSERT_FALSE(lines.empty());
    std::vector<std::string> errors;
    std::vector<rc::Dialog> dialogs = rc::ReadDialogs(lines, rc::ReadSymbols(), &errors);
    EXPECT_EQ(Joined(errors), "");
    // The lower bounds here and on the menu bar keep the test from passing on nothing: a reader
    // that finds no dialogs would also find no problems.
    ASSERT_GT(dialogs.size(), 20u);
    std::vector<std::string> bar = MenuBar(lines);
    ASSERT_GE(bar.size(), 4u) << "the menu bar was not found";
    EXPECT_EQ(Joined(MnemonicProblems(dialogs, bar)), "");
}

// Small templates with the faults the check is there to find.
TEST(Mnemonics, FindsClashesAndLettersThatLeadNowhere) {
    // DS_CONTROL with WS_CHILD makes this a page, whose letters are held against the menu bar; the
    // box below lacks both and is a scope of its own.
    const std::string page = "IDD_PAGE DIALOGEX 0, 0, 100, 100\nSTYLE DS_SETFONT | DS_CONTROL | WS_CHILD\nBEGIN\n";
    const std::string box = "IDD_BOX DIALOGEX 0, 0, 100, 100\nSTYLE DS_MODALFRAME | WS_POPUP\nBEGIN\n";
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> menuBar;
        const char* expected;  // a piece of the one problem, or "" for none
    };
    const Case cases[] = {
        {"two buttons, one letter in two cases", box + "PUSHBUTTON \"&Load\", 10, 0, 0, 9, 9\n"
                                                       "PUSHBUTTON \"&load all\", 11, 0, 0, 9, 9\nEND\n",
         {}, "IDD_BOX: 'L' on control 10 \"&Load\" and on control 11 \"&load all\""},
        {"a label and a button", box + "LTEXT \"&Name\", 10, 0, 0, 9, 9\nEDITTEXT 11, 0, 0, 9, 9\n"
                                         "PUSHBUTTON \"&New\", 12, 0, 0, 9, 9\nEND\n",
         {}, "'N' on control 10"},
        {"a label before another label", box + "LTEXT \"&Size\", 10, 0, 0, 9, 9\nLTEXT \"cm\", 11, 0, 0, 9, 9\n"
                                                 "EDITTEXT 12, 0, 0, 9, 9\nEND\n",
         {}, "'S' of control 10 \"&Size\" leads to no control"},
        {"a group box last", box + "GROUPBOX \"&Options\", 10, 0, 0, 9, 9\nEND\n", {}, "leads to no control"},
        {"a label before a hidden edit only", box + "LTEXT \"&Size\", 10, 0, 0, 9, 9\n"
                                                      "EDITTEXT 12, 0, 0, 9, 9, NOT WS_VISIBLE\nEND\n",
         {}, "leads to no control"},
        {"a page letter that the menu bar has", page + "PUSHBUTTON \"&File...\", 10, 0, 0, 9, 9\nEND\n",
         {"&File", "&Help"}, "'F' on the menu bar's \"&File\" and on control 10"},
        {"the same letter in two dialogs", box + "PUSHBUTTON \"&Load\", 10, 0, 0, 9, 9\nEND\n" + box +
                                                    "PUSHBUTTON \"&Load\", 10, 0, 0, 9, 9\nEND\n",
         {}, ""},
        {"a label before its edit, && and hidden texts", box + "LTEXT \"&Size\", 10, 0, 0, 9, 9\n"
                                                              "EDITTEXT 11, 0, 0, 9, 9\n"
                                                              "PUSHBUTTON \"Save && &Close\", 12, 0, 0, 9, 9\n"
                                                              "LTEXT \"&Save %s\", 13, 0, 0, 0, 0, NOT WS_VISIBLE\n"
                                                              "CONTROL \"&Sum\", 14, \"Static\", SS_NOPREFIX, 0, 0, 9, 9\n"
                                                              "END\n",
         {}, ""},
        {"a box's letter that the menu bar has", box + "PUSHBUTTON \"&File...\", 10, 0, 0, 9, 9\nEND\n",
         {"&File"}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        std::string line;
        for (char ch : c.script) {
            if (ch != '\n') {
                line += ch;
                continue;
            }
            // A line is stored only at its line break, so each script must end with one or its
            // last line is lost.
            lines.push_back(line);
            line.clear();
        }
        std::vector<std::string> errors;
        std::vector<rc::Dialog> dialogs = rc::ReadDialogs(lines, {}, &errors);
        // A script that was not read properly must not pass for one without faults.
        ASSERT_EQ(Joined(errors), "") << c.what;
        std::vector<std::string> problems = MnemonicProblems(dialogs, c.menuBar);
        // Needs a branch of its own, because a search for "" succeeds in any text and would prove
        // nothing.
        if (std::string(c.expected).empty()) {
            EXPECT_EQ(Joined(problems), "") << c.what;
        } else {
            // Exactly one problem is wanted, so a case also fails when the check reports something
            // besides the intended fault.
            ASSERT_EQ(problems.size(), 1u) << c.what << ":\n" << Joined(problems);
            EXPECT_NE(problems[0].find(c.expected), std::string::npos) << c.what << ": " << problems[0];
        }
    }
}

TEST(Mnemonics, LetterIsTheOneAfterASingleAmpersand) {
    const std::pair<const char*, char> cases[] = {
        {"&Open", 'O'}, {"Save &as...", 'A'}, {"E&xit", 'X'}, {"Launch Rivora &3", '3'},
        {"Tom && Jerry", 0}, {"Tom && &Jerry", 'J'}, {"No letter", 0}, {"Trailing &", 0},
    };
    for (const auto& [text, letter] : cases) EXPECT_EQ(Mnemonic(text), letter) << text;
}

}  // namespace
}  // namespace vk
