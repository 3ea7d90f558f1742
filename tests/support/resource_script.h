// Reads the program's resource script as the resource compiler sees it
// (quoted includes of the resources folder expanded) into its dialog
// templates and their controls, for the checks of the templates.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace vk::rc {

struct Control {
    std::string keyword;    // LTEXT, PUSHBUTTON, CONTROL, ...
    std::string className;  // for CONTROL lines: "Button", "Static", ...
    std::string text;       // the text token as written: DLGTEXT_1013_900, "", ...
    std::string style;      // the style part as written
    long id = 0;            // -9999 when the token names no known id
    int x = 0, y = 0, w = 0, h = 0;
    int line = 0;           // line number in the expanded script
};

struct Dialog {
    std::string name;   // the template's symbol, e.g. IDD_PAGE_TEAMS
    long id = 0;
    int w = 0, h = 0;
    std::string style;  // the STYLE line
    std::vector<Control> controls;
};

std::string ResourcesFolder();
// The script's lines with quoted includes of the resources folder in place.
std::vector<std::string> ReadLines(const std::string& path);
std::string Trim(const std::string& s);
// Splits at commas outside quotation marks, trimming each part.
std::vector<std::string> SplitCommas(const std::string& s);
// #define NAME value lines of resource_ids.h and the headers it includes,
// with IDOK, IDCANCEL and IDC_STATIC.
std::map<std::string, long> ReadSymbols();
// The id a token names, a number or a symbol; -9999 when neither.
long IdOf(const std::map<std::string, long>& symbols, const std::string& token);
// The dialog templates of the lines; a control line that cannot be read
// is reported in errors with its line number.
std::vector<Dialog> ReadDialogs(const std::vector<std::string>& lines, const std::map<std::string, long>& symbols,
                                std::vector<std::string>* errors);
// The text a control shows as the template gives it: a hidden-text macro's
// text from the string table, a quoted literal's text, "" otherwise.
std::string ShownText(const Control& control);

}  // namespace vk::rc
