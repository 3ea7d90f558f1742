// The car set report: one pass over the car set that writes each picture as
// soon as it is loaded (one image in memory at a time) and gathers the page.
#include "review/report.h"

#include <cstdio>
#include <vector>

#include "imaging/image.h"
#include "imaging/png.h"
#include "pages/helmets.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/whole_file.h"
#include "review/carset_items.h"
#include "teamdata/performance_page.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// A string-table text as the page's UTF-8, escaped.
std::string T(int id) { return HtmlEscaped(Cp1252ToUtf8(StringText(id))); }
// A field of the car set (Windows-1252) on the page.
std::string Field(const char* text) { return HtmlEscaped(Cp1252ToUtf8(text)); }

// The string-table text is used as the format and must take exactly one string. The result is cut
// at 511 bytes and is still Windows-1252, so callers convert and escape it after the argument has
// been put in.
std::string Formatted(int id, const std::string& argument) {
    char text[512];
    std::snprintf(text, sizeof text, StringText(id), argument.c_str());
    return text;
}

std::string StateText(ImageSource source) {
    switch (source) {
        case ImageSource::None: return T(str::ReportNotSet);
        case ImageSource::BitmapFile: return T(str::ReportFromBitmap);
        case ImageSource::GameFile: return T(str::ReportFromGame);
        case ImageSource::CarSetFile: return T(str::ReportFromCarSet);
        case ImageSource::Generated: return T(str::ReportGenerated);
    }
    // Reached only by a value outside the enumeration, which is then shown as not set.
    return T(str::ReportNotSet);
}

// The style is put into the page itself, so the page needs no style file beside it, only its
// pictures. It goes in unescaped and must therefore hold nothing that would end the style element.
const char kStyle[] =
    "body{font-family:system-ui,-apple-system,'Segoe UI',sans-serif;margin:0 auto;padding:1rem;max-width:80rem;"
    "line-height:1.4;color:#222;background:#fff}"
    "h1{font-size:1.6rem}h2{font-size:1.3rem;border-bottom:2px solid #ccc;padding-bottom:.2rem;margin-top:2rem}"
    "h2 small{font-weight:normal;color:#555}"
    "nav ol{columns:11rem;column-gap:2rem;padding-left:2rem}"
    "dl{display:grid;grid-template-columns:max-content 1fr;gap:.2rem 1rem}dt{font-weight:bold}dd{margin:0}"
    ".table{overflow-x:auto}table{border-collapse:collapse;margin:.5rem 0}"
    "th,td{border:1px solid #ccc;padding:.2rem .5rem;text-align:left;vertical-align:top}"
    "td.n{text-align:right;font-variant-numeric:tabular-nums}"
    ".pictures{display:grid;grid-template-columns:repeat(auto-fill,minmax(14rem,1fr));gap:1rem;margin:1rem 0}"
    "figure{margin:0}figure img{display:block;max-width:100%;height:auto;image-rendering:pixelated;"
    "border:1px solid #ccc;background:#eee}"
    ".none{display:flex;align-items:center;justify-content:center;max-width:100%;border:1px dashed #999;"
    "color:#666;background:#f6f6f6}"
    "figcaption{font-size:.9rem;color:#444}"
    "pre{white-space:pre-wrap;background:#f6f6f6;padding:.5rem;border:1px solid #ddd}"
    "@media print{nav{display:none}body{max-width:none}section{break-inside:avoid-page}"
    ".pictures{grid-template-columns:repeat(3,1fr)}}";

// Gathers the page and the list of files written, so that a failure can
// take them back.
class Report {
public:
    // The car set is held by reference and must outlive the report; the two names are copied.
    Report(const CarSet& carSet, const std::string& folder, const std::string& pageName)
        : cs_(carSet), folder_(folder), pageName_(pageName) {}

    // The pictures are written while Page gathers the text, and the page file comes last, so that
    // a page is written only when all its pictures were.
    MessageId Write() {
        // Nothing has been written yet at this point, so there is nothing to take back.
        if (!FolderExists(folder_) && !MakeFolder(folder_)) return MessageId(str::ReportCouldntWrite);
        Page();
        if (!ok_) return Undo();
        const std::string page = folder_ + kPathSeparator + pageName_;
        if (!WriteWholeFile(page, html_.data(), html_.size())) return Undo();
        return kNoMessage;
    }

private:
    MessageId Undo() {
        // The list holds only pictures that were saved whole; the one whose save failed was never
        // added.
        for (const std::string& file : written_) DeleteFile(file);
        // Only a failed read of the car set fills failure_. An id of 0 thus means that a write
        // failed, and the general message is used.
        return MessageId(failure_.id ? failure_.id : str::ReportCouldntWrite);
    }

    void Out(const std::string& text) { html_ += text; }

    // The picture as a PNG file beside the page, or a labelled empty box.
    void Picture(const std::string& file, const std::string& caption, ImageSource state, const std::uint8_t* image,
                 int width, int height) {
        // Holds the width, the closing quote and the start of the height attribute, so that it
        // fits between the quotes of a single attribute below.
        const std::string size = std::to_string(width) + "\" height=\"" + std::to_string(height);
        Out("<figure>");
        // After the first failure no more pictures are written. The rest of the page is still
        // gathered, but Write throws it away.
        if (image != nullptr && ok_) {
            const std::string path = folder_ + kPathSeparator + file;
            if (SavePngFile(path, image, width, height).ok()) {
                written_.push_back(path);
            } else {
                ok_ = false;
            }
            // The file name is escaped here, but the caption must arrive escaped, as it goes into
            // both an attribute and the text.
            Out("<img src=\"" + HtmlEscaped(file) + "\" width=\"" + size + "\" alt=\"" + caption + "\">");
        } else {
            // The empty box takes the width and the proportions of the missing picture, so the
            // layout stays the same with and without it.
            Out("<div class=\"none\" style=\"width:" + std::to_string(width) + "px;aspect-ratio:" +
                std::to_string(width) + "/" + std::to_string(height) + "\">" + T(str::ReportNotSet) + "</div>");
        }
        Out("<figcaption>" + caption + " &mdash; " + StateText(state) + "</figcaption></figure>");
    }

    // The name serves twice, to find the item and, with ".png" added, as the file name.
    void Item(const std::string& name, const std::string& caption) {
        // The result is used without a test, so the name must be one that CarSetItems holds; a new
        // kind of item has to be added there first.
        const CarSetItem& item = *FindCarSetItem(name);
        const ImageSource state = CarSetItemState(cs_, item);
        const ItemImageForm f = CarSetItemForm(item);
        const std::uint8_t* pixels = nullptr;
        if (state != ImageSource::None && ok_) {
            if (LoadCarSetItem(cs_, item, image_)) {
                // Points into image_, which the next load overwrites, so the picture has to be
                // written before another item is loaded.
                pixels = image_.data();
            } else {
                ok_ = false;
                failure_ = MessageId(str::FailedToReadCarSet);
            }
        }
        Picture(name + ".png", caption, state, pixels, f.width, f.height);
    }

    // Pads to two digits, 3 to "03", while 12 stays "12". The item names are padded the same way,
    // and the lookup in Item depends on it.
    static std::string Two(int n) {
        char b[16];
        std::snprintf(b, sizeof b, "%.2d", n);
        return b;
    }
    // Gives the endings used in the item names; another spelling here would make the lookup in
    // Item fail.
    static std::string FormName(int form) { return form == kSoftware ? "sw" : "hw"; }
    static std::string FormText(int form) { return T(form == kSoftware ? str::ReportSoftware : str::ReportHardware); }

    // Each driver's place in the lap-time calculator's list, with its gap.
    void Ranks(int mode, std::string (&out)[kTeamCount][2]) {
        const CalculatorResult result = ComputeLapTimes(cs_, mode, kCalculatorDriverNames);
        // Marks the rows already given to a driver. Two drivers with equal scores would otherwise
        // both get the first matching row.
        bool taken[kCalculatorRows] = {};
        int place[kCalculatorRows];
        // A tie uses up the places behind it: when the gaps of four rows are empty, "0.1", empty
        // and "0.3", the places are 1, 2, 2 and 4.
        for (int i = 0, shown = 1; i < kCalculatorRows; ++i) {
            // Below the first row only a row that shares the gap of the row
            // above (shown "= ") has no gap of its own: it shares the place.
            shown = i > 0 && result.rows[i].gap.empty() ? place[i - 1] : i + 1;
            place[i] = shown;
        }
        for (int t = 0; t < kTeamCount; ++t)
            for (int d = 0; d < 2; ++d) {
                const TeamRecord& team = cs_.teams[t];
                const int power = mode == kCalculatorRace ? team.racePower : team.qualPower;
                const int perf = mode == kCalculatorRace ? team.driver[d].racePerformance : team.driver[d].qualPerformance;
                // The score must come out exactly as it stands in the calculator's rows, because
                // the search below compares floats for equality. A driver who matches no row keeps
                // an empty text and gets an empty cell.
                const float score = PerformanceScore(power, perf);
                for (int i = 0; i < kCalculatorRows; ++i) {
                    if (taken[i] || result.rows[i].score != score) continue;
                    taken[i] = true;
                    // A row without a gap of its own borrows the one of the first row with its
                    // place: with places 1, 2, 2, 4 the third row takes the gap of rows[1]. At
                    // place 1 there is no gap to borrow, and the text for the fastest is used
                    // instead.
                    std::string gap = result.rows[i].gap.empty() ? (place[i] == 1 ? StringText(str::ReportFastest)
                                                                                   : result.rows[place[i] - 1].gap)
                                                                 : result.rows[i].gap;
                    char text[96];
                    // The string-table format must take the place as a whole number first and the
                    // gap as a string second.
                    std::snprintf(text, sizeof text, StringText(str::ReportRank), place[i], gap.c_str());
                    out[t][d] = HtmlEscaped(Cp1252ToUtf8(text));
                    break;
                }
            }
    }

    // Expects both rank tables filled for all teams. The section's id counts from 1 and must match
    // the links that Page writes into the navigation.
    void Team(int t, const std::string (&qual)[kTeamCount][2], const std::string (&race)[kTeamCount][2]) {
        const TeamRecord& team = cs_.teams[t];
        Out("<section id=\"team-" + std::to_string(t + 1) + "\"><h2>" + std::to_string(t + 1) + ". " +
            Field(team.teamName) + " <small>" + Field(team.engineName) + "</small></h2><dl>");
        Out("<dt>" + T(str::ReportEngine) + "</dt><dd>" + Field(team.engineName) + "</dd>");
        Out("<dt>" + T(str::ReportCarNumbers) + "</dt><dd>" + std::to_string(team.carNumber[0]) + ", " +
            std::to_string(team.carNumber[1]) + "</dd>");
        Out("<dt>" + T(str::ReportEnginePower) + "</dt><dd>" + T(str::ReportQualifying) + " " +
            std::to_string(team.qualPower) + ", " + T(str::ReportRace) + " " + std::to_string(team.racePower) +
            "</dd>");
        Out("<dt>" + T(str::ReportReliability) + "</dt><dd>" + std::to_string(team.failureProbability) + " (" +
            HtmlEscaped(Cp1252ToUtf8(FailurePercentText(team.failureProbability))) + ")</dd>");
        // A tyre type outside the table falls back to 0, so that the lookup of the name stays
        // inside the array.
        const int tyre = team.tyreType >= 0 && team.tyreType < kTyreCount ? team.tyreType : 0;
        Out("<dt>" + T(str::ReportTyres) + "</dt><dd>" + Field(cs_.tyres[tyre].tyreName) + "</dd>");
        // The position is stored from 0 and shown from 1.
        Out("<dt>" + T(str::ReportPitBoxOrder) + "</dt><dd>" + std::to_string(team.pitBoxPosition + 1) + "</dd></dl>");

        Out("<div class=\"table\"><table><thead><tr><th>" + T(str::ReportDriver) + "</th><th>" + T(str::ReportCar) +
            "</th><th>" + T(str::ReportPerformance) + " (" + T(str::ReportQualifying) + ", " + T(str::ReportRace) +
            ")</th><th>" + T(str::ReportAbilityRange) + " (" + T(str::ReportQualifying) + ", " + T(str::ReportRace) +
            ")</th><th>" + T(str::ReportLapTimeRank) + " " + T(str::ReportQualifying) + "</th><th>" +
            T(str::ReportLapTimeRank) + " " + T(str::ReportRace) + "</th></tr></thead><tbody>");
        for (int d = 0; d < 2; ++d) {
            const DriverRecord& driver = team.driver[d];
            // The two rank texts were escaped by Ranks and go in as they are; a second pass would
            // show the escapes themselves.
            Out("<tr><td>" + Field(driver.name) + (driver.selected ? " (" + T(str::ReportSelected) + ")" : "") +
                "</td><td class=\"n\">" + std::to_string(team.carNumber[d]) + "</td><td class=\"n\">" +
                std::to_string(driver.qualPerformance) + ", " + std::to_string(driver.racePerformance) +
                "</td><td class=\"n\">" + std::to_string(driver.qualAbilityRange) + ", " +
                std::to_string(driver.raceAbilityRange) + "</td><td>" + qual[t][d] + "</td><td>" + race[t][d] +
                "</td></tr>");
        }
        Out("</tbody></table></div><div class=\"pictures\">");
        // File names count teams from 0 while the heading counts from 1: the team with index 3 is
        // headed "4." and has "livery-03-sw.png".
        const std::string n = Two(t);
        for (int form = 0; form < 2; ++form) Item("livery-" + n + "-" + FormName(form), T(str::ReportLivery) + ", " + FormText(form));
        for (int form = 0; form < 2; ++form) Item("cockpit-" + n + "-" + FormName(form), T(str::ReportCockpit) + ", " + FormText(form));
        for (int form = 0; form < 2; ++form) Item("pitcrew-" + n + "-" + FormName(form), T(str::ReportPitCrew) + ", " + FormText(form));
        Item("artwork-" + n, T(str::ReportArtwork));
        for (int d = 0; d < 2; ++d)
            for (int form = 0; form < 2; ++form) {
                // The helmets lie two to a team, so the second driver of the team with index 3 has
                // slot 2 * 3 + 1 = 7 and the file "helmet-07-sw.png".
                const int slot = 2 * t + d;
                const std::string caption =
                    HtmlEscaped(Cp1252ToUtf8(Formatted(str::ReportHelmetOf, team.driver[d].name))) + ", " + FormText(form);
                const bool present = cs_.helmetPresent[form] != 0;
                // The buffer is given the size of one cell in the form's depth before CutHelmet
                // writes into it. It is the buffer Item loads into as well, so each picture must
                // be done with it before the next begins.
                image_.assign(ImageSize(kHelmetCellWidth, kHelmetCellHeight, form == kSoftware ? kDepth8 : kDepth24), 0);
                // Without a sheet nothing is cut, and the null image passed below makes Picture
                // draw the empty box.
                const bool cut = present && CutHelmet(HelmetSheet(cs_, form), form, slot, image_.data());
                Picture("helmet-" + Two(slot) + "-" + FormName(form) + ".png", caption,
                        present ? ImageSource::CarSetFile : ImageSource::None, cut ? image_.data() : nullptr,
                        kHelmetCellWidth, kHelmetCellHeight);
            }
        Out("</div></section>");
    }

    void Misc() {
        const MiscSettings& m = cs_.misc;
        Out("<section id=\"misc\"><h2>" + T(str::ReportMisc) + "</h2><dl>");
        // 0 and 2 have texts of their own; every other value is shown as the spread by levels.
        const int spread = m.oppositionSpread == 0 ? str::ReportSpreadSame
                         : m.oppositionSpread == 2 ? str::ReportSpreadRandom : str::ReportSpreadLevels;
        Out("<dt>" + T(str::ReportSpread) + "</dt><dd>" + T(spread) + "</dd>");
        Out("<dt>" + T(str::ReportPlayerCarPower) + "</dt><dd>" +
            T(m.playerCarPower ? str::ReportPowerByTeam : str::ReportPowerFixed) + "</dd></dl>");
        Out("<h3>" + T(str::ReportPoints) + "</h3><div class=\"table\"><table><tr><th>" + T(str::ReportPosition) + "</th>");
        for (int p = 0; p < kPointsCount; ++p) Out("<td class=\"n\">" + std::to_string(p + 1) + "</td>");
        Out("</tr><tr><th>" + T(str::ReportPointsHeading) + "</th>");
        for (int p = 0; p < kPointsCount; ++p) Out("<td class=\"n\">" + std::to_string(m.points[p]) + "</td>");
        Out("</tr></table></div><h3>" + T(str::ReportLevelNames) + "</h3><dl>");
        // The ids of the level headings must follow one another from ReportEnglish in the order of
        // levelsText, because the id is worked out by adding l.
        for (int l = 0; l < kLevelsTextCount; ++l)
            Out("<dt>" + T(str::ReportEnglish + l) + "</dt><dd>" + Field(m.levelsText[l]) + "</dd>");
        Out("</dl></section>");
    }

    // Gathers the page from top to bottom in html_ and writes the pictures on the way. The ids of
    // the sections must match the links of the navigation, which is written first.
    void Page() {
        std::string name = cs_.fileName[0] ? cs_.fileName : StringText(str::ReportUnsaved);
        // Keeps only what follows the last slash of either kind, so "cars\mine.dat" becomes
        // "mine.dat" and the title does not show the folder.
        const std::size_t slash = name.find_last_of("\\/");
        if (slash != std::string::npos) name = name.substr(slash + 1);
        // Escaping comes after the name has been put in, so that a special character in the file
        // name is covered too.
        const std::string title = HtmlEscaped(Cp1252ToUtf8(Formatted(str::ReportTitle, name)));
        Out("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" + title +
            "</title><style>" + kStyle + "</style></head><body><h1>" + title + "</h1>");
        Out("<nav><h2>" + T(str::ReportTeams) + "</h2><ol>");
        for (int t = 0; t < kTeamCount; ++t)
            Out("<li><a href=\"#team-" + std::to_string(t + 1) + "\">" + Field(cs_.teams[t].teamName) + "</a></li>");
        Out("<li><a href=\"#helmets\">" + T(str::ReportHelmets) + "</a></li><li><a href=\"#pit-boxes\">" +
            T(str::ReportPitBoxes) + "</a></li><li><a href=\"#wheels\">" + T(str::ReportWheels) +
            "</a></li><li><a href=\"#misc\">" + T(str::ReportMisc) + "</a></li><li><a href=\"#information\">" +
            T(str::ReportInformation) + "</a></li></ol></nav>");
        std::string qual[kTeamCount][2], race[kTeamCount][2];
        // Each call ranks the drivers of all teams at once, so both are made once, before the loop
        // over the teams.
        Ranks(kCalculatorQualifying, qual);
        Ranks(kCalculatorRace, race);
        for (int t = 0; t < kTeamCount; ++t) Team(t, qual, race);

        Out("<section id=\"helmets\"><h2>" + T(str::ReportHelmets) + "</h2><div class=\"pictures\">");
        for (int form = 0; form < 2; ++form) Item("helmets-" + FormName(form), T(str::ReportHelmets) + ", " + FormText(form));
        Out("</div></section><section id=\"pit-boxes\"><h2>" + T(str::ReportPitBoxes) + "</h2><div class=\"pictures\">");
        for (int form = 0; form < 2; ++form) Item("pitboxes-" + FormName(form), T(str::ReportPitBoxes) + ", " + FormText(form));
        Out("</div></section><section id=\"wheels\"><h2>" + T(str::ReportWheels) + "</h2>");
        for (int y = 0; y < kTyreCount; ++y) {
            // Escaped once here and then used in the heading and in the captions, which Picture
            // expects escaped.
            const std::string tyre = Field(cs_.tyres[y].tyreName);
            Out("<h3>" + tyre + "</h3><div class=\"pictures\">");
            Item("wheels-" + std::to_string(y) + "-0", T(str::ReportWheel) + ", " + tyre);
            Item("wheels-" + std::to_string(y) + "-1", T(str::ReportInternalWheel) + ", " + tyre);
            Item("tread-" + std::to_string(y), T(str::ReportTread) + ", " + tyre);
            Out("</div>");
        }
        Out("</section>");
        Misc();
        Out("<section id=\"information\"><h2>" + T(str::ReportInformation) + "</h2>");
        // The text goes into a preformatted block so that its line breaks are kept; Field still
        // escapes it.
        if (cs_.info.infoPresent) Out("<pre>" + Field(cs_.info.infoText) + "</pre>");
        else Out("<p>" + T(str::ReportNoInformation) + "</p>");
        Out("</section></body></html>\n");
    }

    const CarSet& cs_;
    const std::string folder_, pageName_;
    std::string html_;
    // Full paths of the pictures saved so far, for Undo.
    std::vector<std::string> written_;
    // Holds one picture at a time, shared by Item and by the helmets in Team.
    std::vector<std::uint8_t> image_;
    // Turns false at the first failure and is never set back, so a Report serves for one Write.
    bool ok_ = true;
    MessageId failure_;
};

}  // namespace

// Works byte by byte, which suits UTF-8: the bytes of a longer character are all above 127 and
// cannot be taken for one of the five escaped here. Both kinds of quote are covered because the
// result also goes into attributes. A text must pass through only once, as a second pass would
// escape the ampersands the first one put in.
std::string HtmlEscaped(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

MessageId WriteCarSetReport(const CarSet& carSet, const std::string& folder, const std::string& pageName) {
    // A new Report for each call, so that the text, the list of files and the failure of one run
    // do not carry over into the next.
    Report report(carSet, folder, pageName);
    return report.Write();
}

}  // namespace vk
