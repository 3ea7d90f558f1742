// A mechanical check of the resource script: unique dialog and control ids,
// controls inside their dialog, the page sizes, hidden texts placed on the
// control their id names, and unique menu commands and mnemonics.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shellrules/rules.h"
#include "support/resource_script.h"
#include "velkora_strings.h"

namespace vk {
namespace {

// Reading the script as the resource compiler sees it is shared with the
// other template checks.
using rc::ReadLines;
using rc::ResourcesFolder;
using rc::SplitCommas;
using rc::Trim;

// The templates place their controls with the macros of dialogs/layout.h
// (and a few of their own): object-like and function-like #defines whose
// bodies are arithmetic. Expands them and evaluates + - * / and brackets
// with C's integer rules, as the resource compiler does.
struct Macro {
    // Empty for an object-like macro; Expand uses that to decide whether to look for arguments.
    std::vector<std::string> params;
    std::string body;
};

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Copies the text from left to right and replaces each known macro name by its expanded body in
// brackets. Unknown names stay in the result, where Arithmetic later refuses them.
std::string Expand(const std::string& text, const std::map<std::string, Macro>& macros, int depth = 0) {
    // Ends the recursion of a macro that leads back to itself. The name left in the text then
    // makes the evaluation fail instead of running on.
    if (depth > 20) return text;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (!IsNameChar(text[i]) || std::isdigit(static_cast<unsigned char>(text[i]))) {
            // A number stays whole (its digits are no name).
            std::size_t j = i;
            if (std::isdigit(static_cast<unsigned char>(text[i])))
                while (j < text.size() && IsNameChar(text[j])) ++j;
            else
                ++j;
            out += text.substr(i, j - i);
            i = j;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && IsNameChar(text[j])) ++j;
        std::string name = text.substr(i, j - i);
        auto it = macros.find(name);
        if (it == macros.end()) {
            out += name;
            i = j;
            continue;
        }
        std::string body = it->second.body;
        if (!it->second.params.empty()) {
            std::size_t k = j;
            while (k < text.size() && text[k] == ' ') ++k;
            // As in C, the name of a function-like macro without a bracket after it is an ordinary
            // word.
            if (k >= text.size() || text[k] != '(') {
                out += name;
                i = j;
                continue;
            }
            // Starts with one argument, and each comma at level 0 opens another. For "(ROW(1, 2),
            // 3)" the inner comma is at level 1, so the arguments are "ROW(1, 2)" and " 3".
            std::vector<std::string> args(1);
            int level = 0;
            for (++k; k < text.size(); ++k) {
                char c = text[k];
                if (c == '(') ++level;
                // The level is compared before it is lowered: a ')' at level 0 closes the call and
                // ends the loop, while a deeper one only closes its own bracket and is kept in the
                // argument.
                if (c == ')' && level-- == 0) break;
                if (c == ',' && level == 0) args.emplace_back();
                else args.back() += c;
            }
            j = k + 1;
            std::string substituted;
            // Replaces whole words only, so a parameter x leaves a name such as MAX_x alone. With
            // fewer arguments than parameters, the remaining parameter names stay as they are.
            for (std::size_t b = 0; b < body.size();) {
                std::size_t e = b;
                while (e < body.size() && IsNameChar(body[e])) ++e;
                if (e == b) {
                    substituted += body[b++];
                    continue;
                }
                std::string word = body.substr(b, e - b);
                bool replaced = false;
                for (std::size_t a = 0; a < it->second.params.size() && a < args.size(); ++a)
                    if (word == it->second.params[a]) {
                        // The brackets keep an argument together: a body "x * 2" with the argument
                        // "1 + 3" becomes "(1 + 3) * 2", which is 8; without them it would be 7.
                        substituted += "(" + args[a] + ")";
                        replaced = true;
                    }
                if (!replaced) substituted += word;
                b = e;
            }
            body = substituted;
        }
        // The second pass over the body also expands macros that came in through the arguments,
        // since they were put in unexpanded.
        out += "(" + Expand(body, macros, depth + 1) + ")";
        i = j;
    }
    return out;
}

// Integer arithmetic over an expanded expression; false when it is not one.
class Arithmetic {
public:
    explicit Arithmetic(const std::string& text) : s_(text) {}
    // Good for one call per object, as the position is not set back. The value counts only when
    // the result is true: "12 13" reads 12 but leaves text over and is refused, and an empty text
    // fails for want of a number.
    bool Evaluate(long& value) {
        value = Sum();
        Skip();
        return ok_ && at_ == s_.size();
    }

private:
    void Skip() {
        while (at_ < s_.size() && s_[at_] == ' ') ++at_;
    }
    // Precedence comes from the nesting: Sum joins products, and Product joins unary terms. The
    // loop works from left to right, so 10 - 4 - 3 is 3 and not 9.
    long Sum() {
        long v = Product();
        for (Skip(); at_ < s_.size() && (s_[at_] == '+' || s_[at_] == '-'); Skip()) {
            char op = s_[at_++];
            long r = Product();
            v = op == '+' ? v + r : v - r;
        }
        return v;
    }
    long Product() {
        long v = Unary();
        for (Skip(); at_ < s_.size() && (s_[at_] == '*' || s_[at_] == '/'); Skip()) {
            char op = s_[at_++];
            long r = Unary();
            // Caught before the division, which would be undefined; the whole expression then
            // counts as not evaluable.
            if (op == '/' && r == 0) {
                ok_ = false;
                return 0;
            }
            // Integer division cuts off at once, in reading order: 7 / 2 * 2 is 3 * 2 = 6.
            v = op == '*' ? v * r : v / r;
        }
        return v;
    }
    long Unary() {
        Skip();
        if (at_ < s_.size() && s_[at_] == '-') {
            ++at_;
            // Calls itself, so a sign may stand before a bracket, a number or another sign.
            return -Unary();
        }
        if (at_ < s_.size() && s_[at_] == '(') {
            ++at_;
            long v = Sum();
            Skip();
            if (at_ < s_.size() && s_[at_] == ')') ++at_;
            else ok_ = false;
            return v;
        }
        std::size_t start = at_;
        while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) ++at_;
        // No digit where a number has to be: a leftover name, a missing operand or the end of the
        // text.
        if (at_ == start) {
            ok_ = false;
            return 0;
        }
        return std::stol(s_.substr(start, at_ - start));
    }

    std::string s_;
    std::size_t at_ = 0;
    // Once false it stays false; parsing may run on after an error, but Evaluate still reports it.
    bool ok_ = true;
};

struct Control {
    // The text as the script writes it, such as a DLGTEXT_ name, not the words shown on screen. It
    // stays empty for the control kinds that carry no text.
    std::string text;
    long id;
    int x, y, w, h;
    int line;
};
struct Dialog {
    long id;
    int w, h;
    std::vector<Control> controls;
};

class ResourceScript : public ::testing::Test {
protected:
    // Runs anew before each test. The order matters: Parse turns names into numbers with symbols_
    // and coordinates with macros_, so both must be filled first.
    void SetUp() override {
        symbols_ = {{"IDOK", 1}, {"IDCANCEL", 2}, {"IDC_STATIC", -1}};
        for (const std::string& line : ReadLines(ResourcesFolder() + "resource_ids.h")) {
            std::istringstream in(line);
            std::string hash, name;
            long value;
            // Lines without a number in third place, such as an include guard, fail the read and
            // are passed over.
            if (in >> hash >> name >> value && hash == "#define") symbols_[name] = value;
        }
        lines_ = ReadLines(ResourcesFolder() + "velkora.rc");
        ASSERT_FALSE(lines_.empty());
        // All macros are collected before any dialog is read, so a name defined twice has its last
        // value throughout the script.
        for (const std::string& raw : lines_) {
            std::string line = Trim(raw);
            if (line.rfind("#define ", 0) != 0) continue;
            std::size_t start = 8, end = start;
            while (end < line.size() && IsNameChar(line[end])) ++end;
            Macro macro;
            std::size_t bodyAt = end;
            // Only a bracket directly after the name starts a parameter list. In "#define GAP (3 +
            // 4)" the blank makes "(3 + 4)" the body.
            if (end < line.size() && line[end] == '(') {
                std::size_t close = line.find(')', end);
                std::string list = line.substr(end + 1, close - end - 1);
                for (std::string& p : SplitCommas(list)) macro.params.push_back(p);
                bodyAt = close + 1;
            }
            macro.body = Trim(line.substr(bodyAt));
            // A comment behind the body would end up in the expression and make it impossible to
            // evaluate.
            std::size_t comment = macro.body.find("/*");
            if (comment != std::string::npos) macro.body = Trim(macro.body.substr(0, comment));
            macros_[line.substr(start, end - start)] = macro;
        }
        Parse();
    }

    // A coordinate or size of the templates: a number or an expression of the
    // layout macros; -9999 when it cannot be evaluated.
    int Coordinate(const std::string& token) const {
        long value = 0;
        // -9999 is no usable coordinate: as a size it stops Parse, and as a position it fails the
        // check that controls lie inside their dialog.
        if (!Arithmetic(Expand(token, macros_)).Evaluate(value)) return -9999;
        return static_cast<int>(value);
    }

    long Id(const std::string& token) const {
        auto it = symbols_.find(token);
        if (it != symbols_.end()) return it->second;
        char* end = nullptr;
        long v = std::strtol(token.c_str(), &end, 10);
        // The whole token must be a number, so "12x" is refused. The test for an empty token is
        // needed because strtol also stops at the terminating zero there.
        return (end && *end == '\0' && !token.empty()) ? v : -9999;
    }

    // Goes through the lines with two states: current is the open dialog, or null between dialogs,
    // and inBody is true after its BEGIN. It returns void because the ASSERT macros need that; a
    // fatal failure here also keeps the test body from running.
    void Parse() {
        Dialog* current = nullptr;
        bool inBody = false;
        for (std::size_t n = 0; n < lines_.size(); ++n) {
            std::string line = Trim(lines_[n]);
            std::istringstream in(line);
            std::string first, second;
            in >> first >> second;
            if (second == "DIALOGEX") {
                std::vector<std::string> p = SplitCommas(line.substr(line.find("DIALOGEX") + 8));
                // The list behind DIALOGEX is x, y, width, height; only the size is kept, as the
                // controls are measured from the dialog's own corner.
                dialogs_.push_back({Id(first), Coordinate(p[2]), Coordinate(p[3]), {}});
                ASSERT_GT(dialogs_.back().w, 0) << line;
                ASSERT_GT(dialogs_.back().h, 0) << line;
                // push_back may move the dialogs already stored, so the pointer is taken again
                // after each one and is not used past the next.
                current = &dialogs_.back();
                inBody = false;
                continue;
            }
            if (!current) continue;
            if (first == "BEGIN") {
                inBody = true;
                continue;
            }
            if (first == "END") {
                // Without this, the lines of a menu or table after the dialog would be read as its
                // controls.
                current = nullptr;
                continue;
            }
            // Skips what stands between the header and BEGIN, such as the STYLE line.
            if (!inBody) continue;
            std::string rest = Trim(line.substr(first.size()));
            std::vector<std::string> p = SplitCommas(rest);
            // The braces set all fields to zero or empty, which the branches below rely on when
            // they leave the text out.
            Control c{};
            c.line = static_cast<int>(n + 1);
            std::size_t at = 0;
            if (first == "CONTROL") {
                c.text = p[0];
                c.id = Id(p[1]);
                // CONTROL has text, id, class and style before its coordinates, so in CONTROL
                // "&Sum", 14, "Static", SS_NOPREFIX, 0, 0, 9, 9 the x is p[4]. The other kinds
                // begin at p[1] without a text and at p[2] with one.
                at = 4;
            } else if (first == "EDITTEXT" || first == "COMBOBOX" || first == "LISTBOX" || first == "SCROLLBAR") {
                c.id = Id(p[0]);
                at = 1;
            } else {
                c.text = p[0];
                c.id = Id(p[1]);
                at = 2;
            }
            ASSERT_GE(p.size(), at + 4) << "line " << c.line;
            c.x = Coordinate(p[at]);
            c.y = Coordinate(p[at + 1]);
            c.w = Coordinate(p[at + 2]);
            c.h = Coordinate(p[at + 3]);
            // Zero is allowed, because hidden format texts have no size; a failed evaluation is
            // negative and ends here.
            ASSERT_GE(c.w, 0) << "size on line " << c.line << ": " << line;
            ASSERT_GE(c.h, 0) << "size on line " << c.line << ": " << line;
            ASSERT_NE(c.id, -9999) << "unknown id on line " << c.line << ": " << line;
            current->controls.push_back(c);
        }
    }

    // Gives null for an unknown id, so callers assert before they use the result. The pointer
    // stays valid during a test, as dialogs_ does not change after Parse.
    const Dialog* Find(long id) const {
        for (const Dialog& d : dialogs_)
            if (d.id == id) return &d;
        return nullptr;
    }

    std::map<std::string, long> symbols_;
    std::map<std::string, Macro> macros_;
    std::vector<std::string> lines_;
    std::vector<Dialog> dialogs_;
};

TEST_F(ResourceScript, DialogAndControlIdsAreUniqueAndControlsFit) {
    std::set<long> dialogIds;
    for (const Dialog& d : dialogs_) {
        EXPECT_TRUE(dialogIds.insert(d.id).second) << "dialog " << d.id << " twice";
        std::set<long> ids;
        for (const Control& c : d.controls) {
            // -1 is IDC_STATIC, which any number of controls in a dialog may share.
            if (c.id != -1) {
                EXPECT_TRUE(ids.insert(c.id).second) << "dialog " << d.id << " control " << c.id;
            }
            EXPECT_GE(c.x, 0) << "line " << c.line;
            EXPECT_GE(c.y, 0) << "line " << c.line;
            // A control may end exactly on the dialog's edge, hence less or equal.
            EXPECT_LE(c.x + c.w, d.w) << "line " << c.line;
            EXPECT_LE(c.y + c.h, d.h) << "line " << c.line;
        }
    }
    for (long id : {1003, 1004, 1007, 1009, 1017, 1021, 1026, 1027, 1031, 1032})
        EXPECT_NE(Find(id), nullptr) << "dialog " << id << " missing";
}

TEST_F(ResourceScript, PagesAndProgressDialogHaveTheirSizes) {
    for (int i = 0; i < kTabCount; ++i) {
        const Dialog* page = Find(TabPageAt(i).dialogId);
        // Fatal, because the page is dereferenced in the next lines.
        ASSERT_NE(page, nullptr) << TabPageAt(i).dialogId;
        EXPECT_EQ(page->w, TabPageAt(i).wide ? 453 : 337) << page->id;
        EXPECT_EQ(page->h, 259) << page->id;
    }
    const Dialog* progress = Find(1031);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->w, 206);
    EXPECT_EQ(progress->h, 62);
    // The team list's buttons 150-160.
    const Dialog* list = Find(1007);
    ASSERT_NE(list, nullptr);
    std::set<long> ids;
    for (const Control& c : list->controls) ids.insert(c.id);
    // Both ends are included, so eleven ids must be present; further controls in the list are
    // allowed.
    for (long id = 150; id <= 160; ++id) EXPECT_TRUE(ids.count(id)) << id;
}

// The pages and tool dialogs keep the margin on every side: the first
// thing to go when a template is laid out by hand. The team list's group
// reaches its right edge: the page beside it keeps the margin between them.
TEST_F(ResourceScript, ControlsKeepTheMargin) {
    // Each pair is a dialog and the margin it owes on its right side; the other three sides always
    // owe 7.
    std::vector<std::pair<long, int>> dialogs = {{1007, 0}, {1019, 7}, {1025, 7}, {1027, 7}, {1038, 7}};
    for (int i = 0; i < kTabCount; ++i) dialogs.push_back({TabPageAt(i).dialogId, 7});
    for (auto [id, right] : dialogs) {
        const Dialog* d = Find(id);
        ASSERT_NE(d, nullptr) << id;
        for (const Control& c : d->controls) {
            if (c.w == 0 && c.h == 0) continue;  // hidden format texts
            EXPECT_GE(c.x, 7) << "dialog " << id << " line " << c.line;
            EXPECT_GE(c.y, 7) << "dialog " << id << " line " << c.line;
            // On a narrow page, 337 wide, a control may reach 330; the button column ends at 273 +
            // 50 = 323.
            EXPECT_LE(c.x + c.w, d->w - right) << "dialog " << id << " line " << c.line;
            EXPECT_LE(c.y + c.h, d->h - 7) << "dialog " << id << " line " << c.line;
        }
    }
}

// The place of the shared parts of the pages, by control: the button
// column's first button, the form row's generate buttons, the tool
// dialogs' Close button at the bottom right.
TEST_F(ResourceScript, SharedPartsStandInTheirPlace) {
    struct Place {
        long dialog, control;
        int x, y, w, h;
    };
    // The numbers follow from the page sizes: the form row ends at 238 + 14 = 252, which is the
    // page height 259 less the margin 7. Its parts of height 10 start at 240, so that their
    // middle, 245, is that of the buttons.
    const Place places[] = {
        // The button column (narrow pages x 273, wide x 389, first at y 18).
        {1014, 103, 273, 18, 50, 14}, {1015, 100, 273, 18, 50, 14}, {1011, 100, 273, 18, 50, 14},
        {1037, 200, 273, 18, 50, 14}, {1028, 200, 273, 18, 50, 14}, {1013, 900, 273, 18, 50, 14},
        {1010, 600, 389, 18, 50, 14}, {1040, 2502, 389, 18, 50, 14},
        // The form row along the bottom margin.
        {1014, 800, 59, 238, 96, 14}, {1015, 702, 59, 238, 96, 14}, {1011, 702, 59, 238, 96, 14},
        {1037, 7002, 59, 238, 96, 14}, {1014, 101, 259, 240, 48, 10}, {1037, 7001, 259, 240, 48, 10},
        // Tool dialogs: Import at the left margin, Close at the right, one row.
        {1038, 7500, 7, 194, 50, 14}, {1038, 2, 273, 194, 50, 14},
        {1019, 900, 7, 211, 50, 14}, {1019, 2, 205, 211, 50, 14},
        {1025, 101, 7, 156, 50, 14}, {1025, 2, 243, 156, 50, 14},
        {1027, 104, 101, 199, 50, 14}, {1027, 1, 263, 199, 50, 14},
    };
    for (const Place& p : places) {
        const Dialog* d = Find(p.dialog);
        ASSERT_NE(d, nullptr) << p.dialog;
        const Control* found = nullptr;
        for (const Control& c : d->controls)
            if (c.id == p.control) found = &c;
        // Fatal, since the comparisons below read through the pointer.
        ASSERT_NE(found, nullptr) << p.dialog << " control " << p.control;
        EXPECT_EQ(found->x, p.x) << p.dialog << " control " << p.control;
        EXPECT_EQ(found->y, p.y) << p.dialog << " control " << p.control;
        EXPECT_EQ(found->w, p.w) << p.dialog << " control " << p.control;
        EXPECT_EQ(found->h, p.h) << p.dialog << " control " << p.control;
    }
}

TEST_F(ResourceScript, HiddenTextsSitOnTheControlTheyName) {
    for (const Dialog& d : dialogs_) {
        for (const Control& c : d.controls) {
            // Covers each control whose text is a DLGTEXT_ name, visible or not; quoted texts are
            // left alone.
            if (c.text.rfind("DLGTEXT_", 0) != 0) continue;
            int dialog = 0, control = 0;
            ASSERT_EQ(std::sscanf(c.text.c_str(), "DLGTEXT_%d_%d", &dialog, &control), 2) << c.text;
            // The two numbers in the name must be the place where it is used: DLGTEXT_1014_800
            // belongs on control 800 of dialog 1014. A line copied to another control without
            // changing its name fails here.
            EXPECT_EQ(dialog, d.id) << "line " << c.line;
            EXPECT_EQ(control, c.id) << "line " << c.line;
            EXPECT_STRNE(DialogText(dialog, control), "") << c.text;
        }
    }
}

TEST_F(ResourceScript, MenuCommandsAndMnemonicsAreUnique) {
    // Commands are collected over the whole menu, but letters only since the last POPUP line, so
    // items of two neighbouring popups may share a letter.
    std::set<long> commands;
    std::set<char> mnemonics;
    int depth = 0;
    bool inMenu = false;
    for (const std::string& raw : lines_) {
        std::string line = Trim(raw);
        if (line.find(" MENU") != std::string::npos && line.rfind("IDR_MAIN_MENU", 0) == 0) inMenu = true;
        if (!inMenu) continue;
        if (line == "BEGIN") ++depth;
        // Ends at the END that closes the main menu, so that the rest of the script is not read as
        // menu items.
        if (line == "END" && --depth == 0) break;
        if (line.rfind("POPUP", 0) == 0) mnemonics.clear();
        // Also passes over separators, which have neither a text nor a command.
        if (line.rfind("MENUITEM DLGTEXT_", 0) != 0) continue;
        std::vector<std::string> p = SplitCommas(line.substr(9));
        ASSERT_EQ(p.size(), 2u) << line;
        long command = Id(p[1]);
        EXPECT_TRUE(commands.insert(command).second) << "command " << command << " twice";
        int dialog = 0, control = 0;
        ASSERT_EQ(std::sscanf(p[0].c_str(), "DLGTEXT_%d_%d", &dialog, &control), 2);
        // The second number in the text's name must be the command's id, which ties the wording to
        // the command it starts.
        EXPECT_EQ(control, command) << line;
        std::string text = DialogText(dialog, control);
        std::size_t amp = text.find('&');
        if (amp != std::string::npos && amp + 1 < text.size()) {
            char m = static_cast<char>(std::toupper(static_cast<unsigned char>(text[amp + 1])));
            EXPECT_TRUE(mnemonics.insert(m).second) << "mnemonic " << m << " twice: " << text;
        }
    }
    // An exact count, to be changed along with the menu. It also fails when the menu was not
    // found, as no command is collected then.
    EXPECT_EQ(commands.size(), 20u);  // with Edit: Undo, Redo; File: Save Report
}

}  // namespace
}  // namespace vk
