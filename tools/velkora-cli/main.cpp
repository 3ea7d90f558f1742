// Entry point of velkora-cli: finds the verb and runs it.
#include <cstdio>
#include <cstring>
#include <string>

#include "cli.h"
#include "cli_support.h"
#include "platform/files.h"
#include "velkora_strings.h"

namespace vk::cli {

namespace {

// Every verb, in the order the usage text lists them.
const CliVerb kVerbs[] = {
    {"new", "OUT.RV3", RunNew},
    {"info", "CARSET.RV3", RunInfo},
    {"extract", "CARSET.RV3 OUTDIR [--png]", RunExtract},
    {"pack", "OUT.RV3 [--base CARSET.RV3] [--info TEXT.TXT] [NAME=FILE.(BMP|PNG) ...] [--generated NAME ...]", RunPack},
    {"recognise", "GAMEDIR", RunRecognise},
    {"teams-from-game", "GAMEDIR OUT.RV3 [--base CARSET.RV3] [--mask HEX]", RunTeamsFromGame},
    {"teams-to-game", "CARSET.RV3 GAMEDIR [--mask HEX]", RunTeamsToGame},
    {"teams-to-text", "CARSET.RV3 OUT.TXT", RunTeamsToText},
    {"teams-from-file", "CARSET.RV3 IN.(TXT|PER|RV2) OUT.RV3", RunTeamsFromFile},
    {"misc-from-game", "GAMEDIR OUT.RV3 [--base CARSET.RV3]", RunMiscFromGame},
    {"misc-to-game", "CARSET.RV3 GAMEDIR", RunMiscToGame},
    {"make-demo-game", "DIR", RunMakeDemoGame},
    {"jam-to-bmp", "FILE.JAM OUT.(BMP|PNG) --height H", RunJamToBmp},
    {"bmp-to-jam", "IN.(BMP|PNG) FILE.JAM", RunBmpToJam},
    {"art-to-bmp", "GAMEDIR TEAM OUT.(BMP|PNG)", RunArtToBmp},
    {"bmp-to-art", "IN.(BMP|PNG) GAMEDIR TEAM", RunBmpToArt},
    {"lap-times", "CARSET.RV3 [--race] [--team-names]", RunLapTimes},
    {"quick-edit", "CARSET.RV3 OUT.RV3 --group 0-6 --button (minimum|average|maximum)(-|+) --step 0-1000",
     RunQuickEdit},
    {"tool-settings", "GAMEDIR [--set SETTINGS.json] | --defaults", RunToolSettings},
    {"import", "GAMEDIR OUT.RV3 [--base CARSET.RV3] [--select LIST]", RunImport},
    {"export", "CARSET.RV3 GAMEDIR [--select LIST]", RunExportVerb},
    {"diff", "A.RV3 B.RV3 [--json]", RunDiff},
    {"report", "CARSET.RV3 OUTDIR", RunReport},
};

// The verb being run, for Usage. It stays null until main finds a match and then points into
// kVerbs, which lasts for the whole run.
const CliVerb* g_current = nullptr;

int RefuseName(const std::string& arg) {
    const std::string text = vk::Cp1252ToUtf8(vk::StringText(vk::str::NameNotRepresentable));
    const std::size_t at = text.find("%s");
    std::fprintf(stderr, "%s%s%s\n", text.substr(0, at).c_str(), vk::ShownUtf8(arg).c_str(), text.substr(at + 2).c_str());
    return 1;
}

// Usage goes to standard error, which leaves standard output to the results of the verbs.
void PrintUsage() {
    std::fprintf(stderr, "usage:\n");
    for (const CliVerb& v : kVerbs) std::fprintf(stderr, "  velkora-cli %s %s\n", v.name, v.usage);
    std::fprintf(stderr, "after any verb: --force overwrites a car set, bitmap or text file marked read-only\n");
}

}  // namespace

int Fail(MessageId message) { return FailText(StringText(message.id)); }

// The program's own text, then on the same line the system's reason when a
// file operation failed ("No space left on device", "Permission denied").
int FailText(const std::string& text) {
    std::string reason = LastSystemErrorText();
    // Only the program's text is converted from code page 1252; the system's reason is appended as
    // it comes.
    std::string line = Cp1252ToUtf8(text);
    if (!reason.empty()) line += " (" + reason + ")";
    std::fprintf(stderr, "%s\n", line.c_str());
    return 1;
}

int Fail(MessageId message, const FileFailure& failure) {
    if (!failure.known()) return Fail(message);
    std::fprintf(stderr, "%s\n", Cp1252ToUtf8(FileFailureLine(StringText(message.id), failure)).c_str());
    return 1;
}

// Set by main while it collects the arguments, before the verb runs, and not changed after that.
bool g_force = false;
bool ForceGiven() { return g_force; }

// Returns 2 for a wrong command line, as against the 1 of an operation that failed. Once a verb is
// known, just its own line is shown.
int Usage() {
    if (g_current)
        std::fprintf(stderr, "usage: velkora-cli %s %s\n", g_current->name, g_current->usage);
    else
        PrintUsage();
    return 2;
}

void ProgressLine(const std::string& text) {
    std::fprintf(stderr, "%s\n", Cp1252ToUtf8(text).c_str());
}

}  // namespace vk::cli

int main(int argc, char** argv) {
    using namespace vk::cli;
    vk::SetProgramPath(argv[0]);
    if (argc < 2) {
        PrintUsage();
        return 2;
    }
    for (const CliVerb& v : kVerbs) {
        if (std::strcmp(v.name, argv[1]) == 0) {
            g_current = &v;
            // "--force", anywhere after the verb: overwrite read-only files.
            Args args;
            for (int i = 2; i < argc; ++i) {
                if (std::strcmp(argv[i], "--force") == 0) g_force = true;
                else args.push_back(argv[i]);
            }
            // The arguments are the file system's own names (UTF-8), taken
            // exactly: one that the program's names cannot hold is refused,
            // never replaced by another name, and none is matched to a name
            // that differs from it in letter case.
            for (const std::string& arg : args) {
                std::string name;
                if (!vk::Utf8ToCp1252Exact(arg, name)) return RefuseName(arg);
                vk::KeepNamesExact(name);
            }
            // Every verb has a temporary folder of its own: parallel runs
            // never share one.
            TempFolderScope temp;
            if (!temp.ok()) return Fail(vk::str::InsufficientMemory);
            vk::ClearSystemError();
            try {
                return v.run(args);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
                return 1;
            }
        }
    }
    PrintUsage();
    return 2;
}
