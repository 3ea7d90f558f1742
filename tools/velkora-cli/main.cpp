// Entry point of velkora-cli: finds the verb and runs it.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli.h"
#include "cli_support.h"
#include "platform/files.h"
#include "velkora_strings.h"

namespace vk::cli {

namespace {

std::vector<CliVerb>& Verbs() {
    static std::vector<CliVerb> verbs;
    return verbs;
}

const CliVerb* g_current = nullptr;

void PrintUsage() {
    std::fprintf(stderr, "usage:\n");
    for (const CliVerb& v : Verbs()) std::fprintf(stderr, "  velkora-cli %s %s\n", v.name, v.usage);
}

}  // namespace

CliVerbRegistrar::CliVerbRegistrar(const CliVerb& verb) { Verbs().push_back(verb); }

int Fail(int messageId) { return FailText(StringText(messageId)); }

// The program's own text, then on the same line the system's reason when a
// file operation failed ("No space left on device", "Permission denied").
int FailText(const std::string& text) {
    std::string reason = LastSystemErrorText();
    std::string line = Cp1252ToUtf8(text);
    if (!reason.empty()) line += " (" + reason + ")";
    std::fprintf(stderr, "%s\n", line.c_str());
    return 1;
}

bool g_force = false;
bool ForceGiven() { return g_force; }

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
    for (const CliVerb& v : Verbs()) {
        if (std::strcmp(v.name, argv[1]) == 0) {
            g_current = &v;
            // "--force", anywhere after the verb: overwrite read-only files.
            Args args;
            for (int i = 2; i < argc; ++i) {
                if (std::strcmp(argv[i], "--force") == 0) g_force = true;
                else args.push_back(argv[i]);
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
