// The review verbs of velkora-cli: diff (what differs between two car sets)
// and report (a car set as a web page with its pictures).
#include <cstdio>
#include <string>

#include "carset/carset_file.h"
#include "cli.h"
#include "cli_support.h"
#include "json.h"
#include "review/carset_diff.h"
#include "review/report.h"
#include "velkora_strings.h"

namespace vk::cli {

namespace {

// Turns the comparison into one object in which null means "nothing to show", so a reader can tell
// an absent value from a zero.
Json DiffJson(const CarSetDiff& diff) {
    Json fields = Json::array(), items = Json::array();
    for (const FieldDifference& f : diff.fields) {
        // Both sides of a difference are held as strings, and `f.text` says whether they are
        // really text. Otherwise they must be decimal integers, since stoll throws on anything
        // else: "12" becomes the number 12.
        Json a = f.text ? Json(f.a) : Json(std::stoll(f.a));
        Json b = f.text ? Json(f.b) : Json(std::stoll(f.b));
        fields.push_back({{"where", f.where}, {"field", f.field}, {"a", a}, {"b", b}});
    }
    for (const ItemDifference& d : diff.items) {
        Json item = {{"item", d.item}, {"state", {ImageSourceName(d.stateA), ImageSourceName(d.stateB)}}};
        // Null says the pictures were not compared, while 0 says they were and no pixel differed.
        // The rectangle needs both a comparison and at least one differing pixel; otherwise its
        // corners would mean nothing.
        item["pixels"] = d.compared ? Json(d.pixels) : Json(nullptr);
        item["rect"] = d.compared && d.pixels > 0 ? Json::array({d.left, d.top, d.right, d.bottom}) : Json(nullptr);
        items.push_back(item);
    }
    Json order = nullptr;
    // A pair with the first car set's order before the second's; it stays null when the orders
    // agree.
    if (diff.pitBoxOrderDiffers) order = {Json(diff.pitBoxOrderA), Json(diff.pitBoxOrderB)};
    return {{"same", diff.same()}, {"fields", fields}, {"pitBoxOrder", order}, {"items", items}};
}

}  // namespace

// Exit 0 when the two are the same, 1 when they differ, 2 on an error.
int RunDiff(const Args& args) {
    bool json = false;
    Args files;
    for (const std::string& a : args) {
        if (a == "--json") json = true;
        else if (a.rfind("--", 0) == 0) return Usage();
        else files.push_back(a);
    }
    if (files.size() != 2) return Usage();
    auto a = NewCarSet();
    auto b = NewCarSet();
    // Fail gives 1, which here already means "they differ", so one is added to make errors exit
    // with 2. Each error path below needs the same addition.
    if (!a || !b) return Fail(str::InsufficientMemory) + 1;
    // Side 0 fills `a` and side 1 fills `b`, so the order of the arguments decides which is which
    // in the output.
    for (int side = 0; side < 2; ++side)
        if (MessageId failed = OpenCarSet(side == 0 ? *a : *b, FullPath(files[side])); !failed.ok()) return Fail(failed) + 1;
    CarSetDiff diff;
    if (MessageId failed = CompareCarSets(*a, *b, diff); !failed.ok()) return Fail(failed) + 1;
    if (json) {
        PrintJson(DiffJson(diff));
    } else {
        for (const std::string& line : DiffLines(diff)) std::printf("%s\n", line.c_str());
    }
    // The exit code follows the comparison in both output forms, so a script can test it without
    // reading the text.
    return diff.same() ? 0 : 1;
}

int RunReport(const Args& args) {
    // This verb has no options, so an argument starting with "--" in either place is taken as a
    // mistake, not as a path.
    if (args.size() != 2 || args[0].rfind("--", 0) == 0 || args[1].rfind("--", 0) == 0) return Usage();
    auto carSet = NewCarSet();
    if (!carSet) return Fail(str::InsufficientMemory);
    if (MessageId failed = OpenCarSet(*carSet, FullPath(args[0])); !failed.ok()) return Fail(failed);
    // The report is written only after the car set has opened, so an unreadable input creates no
    // page.
    if (MessageId failed = WriteCarSetReport(*carSet, FullPath(args[1])); !failed.ok()) return Fail(failed);
    return 0;
}

}  // namespace vk::cli
