// velkora-cli: a command-line front end to the portable core. Each verbs_*.cpp
// registers its verbs with a `CliVerbRegistrar`; main() only dispatches.
// Exit status: 0 success, 1 failure with the program's own message on
// standard error, 2 a wrong call (usage text on standard error).
#pragma once

#include <string>
#include <vector>

namespace vk::cli {

using Args = std::vector<std::string>;  // the arguments after the verb

struct CliVerb {
    const char* name;
    const char* usage;  // arguments, as printed in the usage text
    int (*run)(const Args& args);
};

struct CliVerbRegistrar {
    explicit CliVerbRegistrar(const CliVerb& verb);
};

// True when "--force" was given: read-only files the user names may be
// overwritten.
bool ForceGiven();

// Prints the string-table text of `messageId` (converted to UTF-8) on
// standard error, with the system's reason of a failed file operation in
// parentheses on the same line, and returns 1.
int Fail(int messageId);
// Prints a free text (Windows-1252) on standard error and returns 1.
int FailText(const std::string& text);
// Prints the usage of the verb being run and returns 2.
int Usage();

// A small progress line on standard error for long work.
void ProgressLine(const std::string& text);

}  // namespace vk::cli
