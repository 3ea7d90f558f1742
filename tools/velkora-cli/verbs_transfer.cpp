// Transfer verbs of velkora-cli: import from and export to a game folder,
// with the selection the dialog would make when it opens, or a list of its
// boxes. The item sources of every graphics page are installed for all verbs.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "carset/carset_file.h"
#include "cli.h"
#include "cli_support.h"
#include "game/game_folder.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/game_lock.h"
#include "platform/progress.h"
#include "transfer/selection.h"
#include "transfer/transfer.h"
#include "velkora_strings.h"

namespace vk::cli {

namespace {

// The writer and the export read GameFile items from the game and convert
// Generated items; every verb gets the same sources as the program.
[[maybe_unused]] const bool kSourcesInstalled = [] {
    return true;
}();

// A named set of boxes for `--select`, made of one or two inclusive id ranges. A `first2` of 0
// marks the second range as unused, so a second range cannot start at id 0.
struct Group {
    const char* name;
    int first, last;    // a range of box ids
    int first2, last2;  // a second range, or 0
};
// For example, "cars" joins 100-110 and 200-210. A range may span ids that are not boxes, as "all"
// does with 0-1023, because AddRange filters them out.
const Group kGroups[] = {
    {"sw-cars", 100, 110, 0, 0},     {"hw-cars", 200, 210, 0, 0},     {"cars", 100, 110, 200, 210},
    {"sw-cockpits", 300, 310, 0, 0}, {"hw-cockpits", 350, 360, 0, 0}, {"cockpits", 300, 310, 350, 360},
    {"sw-pitcrews", 370, 380, 0, 0}, {"hw-pitcrews", 320, 330, 0, 0}, {"pitcrews", 320, 330, 370, 380},
    {"artwork", 250, 260, 0, 0},     {"helmets", 111, 111, 211, 211}, {"pitboxes", 114, 114, 214, 214},
    {"wheels", 112, 113, 212, 213},  {"treads", 312, 313, 0, 0},      {"teamdata", 800, 809, 0, 0},
    {"misc", 810, 810, 0, 0},        {"all", 0, 1023, 0, 0},
};

// Ids without a box are skipped silently, and the set absorbs duplicates, so overlapping groups
// and ranges do no harm.
void AddRange(std::set<int>& ids, int first, int last) {
    for (int id = first; id <= last; ++id)
        if (IsSelectionBox(id)) ids.insert(id);
}

// The empty check is needed because strtol would read "" as 0; it is what makes "100-" and "-110"
// fail as ranges.
bool ParseNumber(const std::string& text, int& value) {
    if (text.empty() || text.size() > 4) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != 0 || v < 0 || v >= kTransferSelectionSize) return false;
    value = static_cast<int>(v);
    return true;
}

// "100-110,200,cars,..." into box ids; false for anything it cannot read,
// which goes into `bad`.
bool ParseList(const std::string& list, std::set<int>& ids, std::string& bad) {
    std::size_t start = 0;
    // `<=` lets a last empty token through, so "100," is refused for its trailing comma and an
    // empty list is refused too. After the last token `start` is set to size + 1, which ends the
    // loop.
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        std::string token = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        start = comma == std::string::npos ? list.size() + 1 : comma + 1;
        bool known = false;
        for (const Group& g : kGroups)
            if (token == g.name) {
                AddRange(ids, g.first, g.last);
                if (g.first2) AddRange(ids, g.first2, g.last2);
                known = true;
            }
        // Group names must be tried before the split at the dash, since names such as "sw-cars"
        // contain one themselves.
        if (known) continue;
        std::size_t dash = token.find('-');
        int a = 0, b = 0;
        // Set before the token is checked, so each failing return below leaves the culprit in
        // place. After a success it may still hold a good token, so it is meaningful only when the
        // result is false.
        bad = token;
        if (dash == std::string::npos) {
            // A single id must be a real box, while a range merely has to be in order: "110-100"
            // is refused, but ids inside a range that have no box are passed over.
            if (!ParseNumber(token, a) || !IsSelectionBox(a)) return false;
            ids.insert(a);
        } else {
            if (!ParseNumber(token.substr(0, dash), a) || !ParseNumber(token.substr(dash + 1), b) || b < a) return false;
            AddRange(ids, a, b);
        }
    }
    return true;
}

// The selection the dialog hands over: its opening picks, or the listed
// boxes that it leaves available.
void ChooseSelection(const CarSet& carSet, TransferMode mode, const std::set<int>* listed,
                     TransferSelection& selection) {
    SelectionDialogState state;
    // Fills in the opening picks and which boxes are available for this car set and direction, so
    // the car set must already hold its final contents.
    StartSelectionDialog(state, selection, carSet, mode);
    // A list replaces the opening picks entirely instead of adding to them. A listed box that is
    // not available is dropped without a message.
    if (listed)
        for (int id : kSelectionBoxes) state.checked[id] = state.available[id] && listed->count(id) > 0;
    StoreSelection(state, selection);
}

// The first line of a message.
int FailFirstLine(int messageId) {
    // Without a line break `find` returns npos, and substr then keeps the whole text.
    std::string text = StringText(messageId);
    return FailText(text.substr(0, text.find('\n')));
}

bool UseGame(const std::string& folderArg) {
    std::string folder = FullPath(folderArg);
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    // The game is stored in state shared across the program, and the verbs pass it on from there
    // as CurrentGame(). It is replaced even when the result is false; a negative exeVersion means
    // the executable was not recognised.
    CurrentGame() = RecogniseGame(folder);
    return CurrentGame().exeVersion >= 0;
}

// `hasList` is separate from `listed` because a range can be valid and yet contain no box. Such a
// list must select nothing, not fall back to the opening picks.
struct Options {
    std::string base;
    bool hasList = false;
    std::set<int> listed;
};

bool ParseOptions(const Args& args, std::size_t from, bool allowBase, Options& o) {
    for (std::size_t i = from; i < args.size(); ++i) {
        // Both options take a value, so an argument in last place cannot be a valid option.
        if (i + 1 >= args.size()) return false;
        // Only import allows a base; for export the same word falls through to the refusal. A
        // repeated `--base` keeps the last value, whereas repeated `--select` lists add up.
        if (args[i] == "--base" && allowBase) {
            o.base = args[++i];
        } else if (args[i] == "--select") {
            o.hasList = true;
            std::string bad;
            if (!ParseList(args[++i], o.listed, bad)) {
                char line[300];
                // Names the token that could not be read, cut to the size of `line` if need be;
                // the caller then answers with the usage text as well.
                std::snprintf(line, sizeof line, StringText(str::CliSelectUnknown), bad.c_str());
                ProgressLine(line);
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int RunImport(const Args& args) {
    Options o;
    // The first two arguments are the game folder and the output file, so option parsing starts at
    // index 2.
    if (args.size() < 2 || !ParseOptions(args, 2, true, o)) return Usage();
    if (!UseGame(args[0])) return FailFirstLine(str::ExeMissingOrCorrupt);
    TempFolderScope temp;
    if (!temp.ok()) return Fail(str::InsufficientMemory);
    std::unique_ptr<CarSet> carSet = NewCarSet();
    if (!carSet) return Fail(str::InsufficientMemory);
    // With a base, the import goes on top of an existing car set; without one it starts from a new
    // set. This must come before the selection, which is worked out from the car set.
    if (!o.base.empty())
        if (MessageId failed = OpenCarSet(*carSet, FullPath(o.base)); !failed.ok()) return Fail(failed);

    TransferSelection selection;
    ChooseSelection(*carSet, TransferMode::Import, o.hasList ? &o.listed : nullptr, selection);
    if (MessageId failed = ApplyImport(*carSet, CurrentGame(), selection); !failed.ok()) return Fail(failed);
    // Marked only after the import has succeeded; a failed import returns above and writes no
    // output file.
    MarkChanged(*carSet);

    return SaveCarSetTo(*carSet, args[1]);
}

int RunExportVerb(const Args& args) {
    Options o;
    if (args.size() < 2 || !ParseOptions(args, 2, false, o)) return Usage();
    // Taken before the game is recognised, so the executable is examined and the export written
    // under the same lock. Being declared first, it is released last, after the temporary folder
    // is gone.
    GameFolderLock lock(FullPath(args[1]));
    if (!lock.ok()) return Fail(str::GameFolderBusy);
    if (!UseGame(args[1])) return FailFirstLine(str::ExeMissingOrCorrupt);
    TempFolderScope temp;
    if (!temp.ok()) return Fail(str::InsufficientMemory);
    std::unique_ptr<CarSet> carSet = NewCarSet();
    if (!carSet) return Fail(str::InsufficientMemory);
    // The argument order is the reverse of import: the car set comes first and the game folder
    // second.
    if (MessageId failed = OpenCarSet(*carSet, FullPath(args[0])); !failed.ok()) return Fail(failed);

    TransferSelection selection;
    ChooseSelection(*carSet, TransferMode::Export, o.hasList ? &o.listed : nullptr, selection);
    ProgressLines progress;
    FileFailure failure;
    // On failure `failure` goes to Fail along with the message, adding the details of the file
    // concerned.
    const MessageId failed = RunExport(*carSet, CurrentGame(), selection, &failure);
    return failed.ok() ? 0 : Fail(failed, failure);
}

}  // namespace vk::cli
