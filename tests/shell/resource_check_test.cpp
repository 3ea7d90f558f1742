// A mechanical check of the resource script: unique dialog and control ids,
// controls inside their dialog, the page sizes, hidden texts placed on the
// control their id names, and unique menu commands and mnemonics.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shellrules/rules.h"
#include "velkora_strings.h"

namespace vk {
namespace {

// Reads the resource script as plain text and checks its dialogs and its main menu. SetUp fills
// the symbol table first, then loads the script with its includes expanded, and Parse turns the
// DIALOGEX blocks into Dialog and Control records, looking up ids in that table. The dialog tests
// walk these records; the menu test goes over the raw lines again, because Parse keeps nothing of
// menus. The resources folder is derived from this source's own path, so moving the file out of
// tests/shell/ breaks the lookup.
std::string ResourcesFolder() {
    std::string here = __FILE__;
    std::size_t cut = here.rfind("tests/shell/");
    return here.substr(0, cut) + "resources/";
}

// Reads a resource file with its quoted includes of the resources folder
// expanded in place, as the resource compiler sees it.
std::vector<std::string> ReadLines(const std::string& path) {
    // A path that cannot be opened gives an empty list and no error; SetUp checks for that after
    // loading the script.
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        const std::string include = "#include \"";
        if (line.rfind(include, 0) == 0) {
            std::string name = line.substr(include.size());
            name = name.substr(0, name.find('"'));
            // An include not found in the resources folder, such as a system header, stays in the
            // list as an ordinary line.
            std::ifstream probe(ResourcesFolder() + name);
            if (probe) {
                for (const std::string& inner : ReadLines(ResourcesFolder() + name)) lines.push_back(inner);
                continue;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

std::string Trim(const std::string& s) {
    // The \r is trimmed as well, so a file with CRLF line ends reads the same. A blank string has
    // no first character to keep and returns early, as substr would throw on npos.
    std::size_t a = s.find_first_not_of(" \t\r");
    std::size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Splits at commas outside quotes and leaves the quotes in the parts: "A, B", 5 gives "A, B" and
// 5. A doubled quote inside a text flips the state twice and so changes nothing. Empty input gives
// one empty part.
std::vector<std::string> SplitCommas(const std::string& s) {
    std::vector<std::string> parts;
    std::string part;
    bool quoted = false;
    for (char c : s) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            parts.push_back(Trim(part));
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(Trim(part));
    return parts;
}

// The text keeps its quotes, so a bare DLGTEXT_ token can be told from a quoted caption; for an
// EDITTEXT it stays empty. The line serves the failure messages.
struct Control {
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
    void SetUp() override {
        // Only resource_ids.h is read for symbols, so the ids that come from elsewhere are entered
        // by hand.
        symbols_ = {{"IDOK", 1}, {"IDCANCEL", 2}, {"IDC_STATIC", -1}};
        for (const std::string& line : ReadLines(ResourcesFolder() + "resource_ids.h")) {
            std::istringstream in(line);
            std::string hash, name;
            long value;
            // A #define without a number, such as an include guard, fails the extraction and is
            // skipped.
            if (in >> hash >> name >> value && hash == "#define") symbols_[name] = value;
        }
        lines_ = ReadLines(ResourcesFolder() + "velkora.rc");
        ASSERT_FALSE(lines_.empty());
        Parse();
    }

    // Symbols come first, then whole decimal numbers: IDOK gives 1 and 1013 gives 1013. Anything
    // else gives -9999, which Parse reports as an unknown id, so no real id may have that value.
    long Id(const std::string& token) const {
        auto it = symbols_.find(token);
        if (it != symbols_.end()) return it->second;
        char* end = nullptr;
        long v = std::strtol(token.c_str(), &end, 10);
        return (end && *end == '\0' && !token.empty()) ? v : -9999;
    }

    // Walks the lines with two states: current is null outside a dialog, which skips menus and
    // other resources, and inBody is false between the DIALOGEX line and BEGIN, which skips lines
    // such as STYLE and FONT. Each control is expected on one line.
    void Parse() {
        Dialog* current = nullptr;
        bool inBody = false;
        for (std::size_t n = 0; n < lines_.size(); ++n) {
            std::string line = Trim(lines_[n]);
            std::istringstream in(line);
            std::string first, second;
            in >> first >> second;
            if (second == "DIALOGEX") {
                // The 8 is the length of DIALOGEX. In "DIALOGEX 0, 0, 337, 259" parts 2 and 3 are
                // the width and height.
                std::vector<std::string> p = SplitCommas(line.substr(line.find("DIALOGEX") + 8));
                dialogs_.push_back({Id(first), std::atoi(p[2].c_str()), std::atoi(p[3].c_str()), {}});
                // Taken anew after each push_back, since growing the vector may move the dialogs.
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
                current = nullptr;
                continue;
            }
            if (!inBody) continue;
            std::string rest = Trim(line.substr(first.size()));
            std::vector<std::string> p = SplitCommas(rest);
            Control c{};
            // Counts from 1 in the expanded list, so below an include it is larger than the line
            // number in velkora.rc.
            c.line = static_cast<int>(n + 1);
            std::size_t at = 0;
            if (first == "CONTROL") {
                c.text = p[0];
                c.id = Id(p[1]);
                // The rectangle follows text, id, class and style here, only the id in an
                // EDITTEXT, and text and id in the other kinds.
                at = 4;
            } else if (first == "EDITTEXT") {
                c.id = Id(p[0]);
                at = 1;
            } else {
                c.text = p[0];
                c.id = Id(p[1]);
                at = 2;
            }
            ASSERT_GE(p.size(), at + 4) << "line " << c.line;
            c.x = std::atoi(p[at].c_str());
            c.y = std::atoi(p[at + 1].c_str());
            c.w = std::atoi(p[at + 2].c_str());
            c.h = std::atoi(p[at + 3].c_str());
            // A failed ASSERT leaves only Parse, but gtest then skips the test body because SetUp
            // has failed.
            ASSERT_NE(c.id, -9999) << "unknown id on line " << c.line << ": " << line;
            current->controls.push_back(c);
        }
    }

    const Dialog* Find(long id) const {
        for (const Dialog& d : dialogs_)
            if (d.id == id) return &d;
        return nullptr;
    }

    std::map<std::string, long> symbols_;
    std::vector<std::string> lines_;
    std::vector<Dialog> dialogs_;
};

TEST_F(ResourceScript, DialogAndControlIdsAreUniqueAndControlsFit) {
    std::set<long> dialogIds;
    for (const Dialog& d : dialogs_) {
        EXPECT_TRUE(dialogIds.insert(d.id).second) << "dialog " << d.id << " twice";
        std::set<long> ids;
        for (const Control& c : d.controls) {
            // Static controls share the id -1, so it may repeat.
            if (c.id != -1) {
                EXPECT_TRUE(ids.insert(c.id).second) << "dialog " << d.id << " control " << c.id;
            }
            EXPECT_GE(c.x, 0) << "line " << c.line;
            EXPECT_GE(c.y, 0) << "line " << c.line;
            // Touching the edge is allowed: x 300 with width 37 just fits a page 337 wide.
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
    for (long id = 150; id <= 160; ++id) EXPECT_TRUE(ids.count(id)) << id;
}

TEST_F(ResourceScript, HiddenTextsSitOnTheControlTheyName) {
    for (const Dialog& d : dialogs_) {
        for (const Control& c : d.controls) {
            if (c.text.rfind("DLGTEXT_", 0) != 0) continue;
            int dialog = 0, control = 0;
            // DLGTEXT_1007_150 has to sit in dialog 1007 on control 150.
            ASSERT_EQ(std::sscanf(c.text.c_str(), "DLGTEXT_%d_%d", &dialog, &control), 2) << c.text;
            EXPECT_EQ(dialog, d.id) << "line " << c.line;
            EXPECT_EQ(control, c.id) << "line " << c.line;
            EXPECT_STRNE(DialogText(dialog, control), "") << c.text;
        }
    }
}

TEST_F(ResourceScript, MenuCommandsAndMnemonicsAreUnique) {
    std::set<long> commands;
    std::set<char> mnemonics;
    int depth = 0;
    bool inMenu = false;
    for (const std::string& raw : lines_) {
        std::string line = Trim(raw);
        if (line.find(" MENU") != std::string::npos && line.rfind("IDR_MAIN_MENU", 0) == 0) inMenu = true;
        if (!inMenu) continue;
        if (line == "BEGIN") ++depth;
        // Only the END that matches the menu's outermost BEGIN stops the loop; those of the popups
        // just lower the depth.
        if (line == "END" && --depth == 0) break;
        // Mnemonics need to differ only within one popup, while command ids are collected over the
        // whole menu.
        if (line.rfind("POPUP", 0) == 0) mnemonics.clear();
        if (line.rfind("MENUITEM DLGTEXT_", 0) != 0) continue;
        // Skips the nine characters of "MENUITEM ", leaving the text token and the command id.
        std::vector<std::string> p = SplitCommas(line.substr(9));
        ASSERT_EQ(p.size(), 2u) << line;
        long command = Id(p[1]);
        EXPECT_TRUE(commands.insert(command).second) << "command " << command << " twice";
        int dialog = 0, control = 0;
        ASSERT_EQ(std::sscanf(p[0].c_str(), "DLGTEXT_%d_%d", &dialog, &control), 2);
        EXPECT_EQ(control, command) << line;
        std::string text = DialogText(dialog, control);
        std::size_t amp = text.find('&');
        if (amp != std::string::npos && amp + 1 < text.size()) {
            char m = static_cast<char>(std::toupper(static_cast<unsigned char>(text[amp + 1])));
            EXPECT_TRUE(mnemonics.insert(m).second) << "mnemonic " << m << " twice: " << text;
        }
    }
    // The total catches an item that was dropped, or one written so that the prefix test above
    // passes over it.
    EXPECT_EQ(commands.size(), 17u);
}

}  // namespace
}  // namespace vk
