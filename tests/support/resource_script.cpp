// Reading the resource script for the template checks; see resource_script.h.
#include "support/resource_script.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "velkora_strings.h"

namespace vk::rc {

// Works from the path this file was compiled under: /src/tests/support/resource_script.cpp gives
// /src/resources/. It needs forward slashes and the file to stay in tests/support.
std::string ResourcesFolder() {
    std::string here = __FILE__;
    std::size_t cut = here.rfind("tests/support/");
    return here.substr(0, cut) + "resources/";
}

// Includes are expanded in place and recursively; included names are looked up in the resources
// folder, not beside the including file. A path that cannot be opened gives no lines.
std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        const std::string include = "#include \"";
        if (line.rfind(include, 0) == 0) {
            std::string name = line.substr(include.size());
            name = name.substr(0, name.find('"'));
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
    std::size_t a = s.find_first_not_of(" \t\r");
    std::size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Commas inside quotes do not split, and the quotes stay in the parts because ShownText looks for
// them. A doubled quote toggles twice, so "a ""b"", c", 5 gives two parts. Empty input gives one
// empty part.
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

std::map<std::string, long> ReadSymbols() {
    std::map<std::string, long> symbols = {{"IDOK", 1}, {"IDCANCEL", 2}, {"IDC_STATIC", -1}};
    for (const std::string& line : ReadLines(ResourcesFolder() + "resource_ids.h")) {
        std::istringstream in(line);
        std::string hash, name;
        long value;
        // A #define with no number, such as an include guard, fails the read and is skipped.
        if (in >> hash >> name >> value && hash == "#define") symbols[name] = value;
    }
    return symbols;
}

// A known name wins, then a token that is a decimal number to its last character. Anything else
// gives -9999, since -1 already belongs to IDC_STATIC.
long IdOf(const std::map<std::string, long>& symbols, const std::string& token) {
    auto it = symbols.find(token);
    if (it != symbols.end()) return it->second;
    char* end = nullptr;
    long v = std::strtol(token.c_str(), &end, 10);
    return (end && *end == '\0' && !token.empty()) ? v : -9999;
}

// Follows the script as a small state machine: DIALOGEX opens a dialog, BEGIN starts its controls,
// END closes it, and lines outside a dialog are passed over. The errors pointer must not be null
// if a line can fail.
std::vector<Dialog> ReadDialogs(const std::vector<std::string>& lines, const std::map<std::string, long>& symbols,
                                std::vector<std::string>* errors) {
    std::vector<Dialog> dialogs;
    bool open = false;
    bool inBody = false;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::string line = Trim(lines[n]);
        std::istringstream in(line);
        std::string first, second;
        in >> first >> second;
        if (second == "DIALOGEX") {
            std::vector<std::string> p = SplitCommas(line.substr(line.find("DIALOGEX") + 8));
            Dialog d;
            d.name = first;
            d.id = IdOf(symbols, first);
            // The size comes after x and y: 0, 0, 200, 100 gives a width of 200 and a height of
            // 100.
            d.w = p.size() > 2 ? std::atoi(p[2].c_str()) : 0;
            d.h = p.size() > 3 ? std::atoi(p[3].c_str()) : 0;
            dialogs.push_back(d);
            open = true;
            inBody = false;
            continue;
        }
        if (!open) continue;
        if (first == "STYLE" && !inBody) {
            dialogs.back().style = line.substr(5);
            continue;
        }
        if (first == "BEGIN") {
            inBody = true;
            continue;
        }
        if (first == "END") {
            open = false;
            continue;
        }
        if (!inBody || line.empty()) continue;
        std::vector<std::string> p = SplitCommas(Trim(line.substr(first.size())));
        Control c;
        c.keyword = first;
        c.line = static_cast<int>(n + 1);
        // Index of x in the parts; it stays 0 if no layout fits. CONTROL has text, id, class and
        // style before it, EDITTEXT only the id, other keywords text and id.
        std::size_t at = 0;
        if (first == "CONTROL" && p.size() >= 4) {
            c.text = p[0];
            c.id = IdOf(symbols, p[1]);
            c.className = p[2];
            c.style = p[3];
            at = 4;
        } else if (first == "EDITTEXT" && !p.empty()) {
            c.id = IdOf(symbols, p[0]);
            at = 1;
        } else if (p.size() >= 2) {
            c.text = p[0];
            c.id = IdOf(symbols, p[1]);
            at = 2;
        }
        // Checked before the four reads below, which would otherwise run past the end.
        if (p.size() < at + 4 || at == 0) {
            errors->push_back("line " + std::to_string(c.line) + " cannot be read: " + line);
            continue;
        }
        c.x = std::atoi(p[at].c_str());
        c.y = std::atoi(p[at + 1].c_str());
        c.w = std::atoi(p[at + 2].c_str());
        c.h = std::atoi(p[at + 3].c_str());
        // CONTROL has given its style already; elsewhere it is an optional part after the size.
        if (first != "CONTROL" && p.size() > at + 4) c.style = p[at + 4];
        // An unknown id is reported, yet the control is kept with -9999.
        if (c.id == -9999) errors->push_back("unknown id on line " + std::to_string(c.line) + ": " + line);
        dialogs.back().controls.push_back(c);
    }
    return dialogs;
}

std::string ShownText(const Control& control) {
    int dialog = 0, control_ = 0;
    // DLGTEXT_3_12 becomes DialogText(3, 12); both numbers must be read for this to apply.
    if (std::sscanf(control.text.c_str(), "DLGTEXT_%d_%d", &dialog, &control_) == 2) return DialogText(dialog, control_);
    if (control.text.size() >= 2 && control.text.front() == '"' && control.text.back() == '"') {
        std::string inner = control.text.substr(1, control.text.size() - 2), out;
        for (std::size_t i = 0; i < inner.size(); ++i) {
            out += inner[i];
            if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;  // "" is one quotation mark
        }
        return out;
    }
    return "";
}

}  // namespace vk::rc
