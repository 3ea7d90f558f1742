// velkora-cli: a command-line front end to the portable core. Each verbs_*.cpp
// defines the Run functions of its verbs; main.cpp lists them in one table
// and dispatches.
// Exit status: 0 success, 1 failure with the program's own message on
// standard error, 2 a wrong call (usage text on standard error).
#pragma once

#include <string>
#include <vector>

#include "platform/file_failure.h"
#include "platform/message_id.h"

namespace vk::cli {

using Args = std::vector<std::string>;  // the arguments after the verb

struct CliVerb {
    const char* name;
    const char* usage;  // arguments, as printed in the usage text
    int (*run)(const Args& args);
};

// The verbs, by the file that defines them.
// verbs_carset.cpp
int RunNew(const Args& args);
int RunInfo(const Args& args);
int RunExtract(const Args& args);
int RunPack(const Args& args);
// verbs_game.cpp
int RunRecognise(const Args& args);
int RunTeamsFromGame(const Args& args);
int RunTeamsToGame(const Args& args);
int RunTeamsToText(const Args& args);
int RunTeamsFromFile(const Args& args);
int RunMiscFromGame(const Args& args);
int RunMiscToGame(const Args& args);
// verbs_graphics.cpp
int RunMakeDemoGame(const Args& args);
int RunJamToBmp(const Args& args);
int RunBmpToJam(const Args& args);
int RunArtToBmp(const Args& args);
int RunBmpToArt(const Args& args);
// verbs_performance.cpp
int RunLapTimes(const Args& args);
int RunQuickEdit(const Args& args);
// verbs_tools.cpp
int RunToolSettings(const Args& args);
// verbs_transfer.cpp
int RunImport(const Args& args);
int RunExportVerb(const Args& args);
// verbs_review.cpp
int RunDiff(const Args& args);
int RunReport(const Args& args);

// True when "--force" was given: read-only files the user names may be
// overwritten.
bool ForceGiven();

// Prints the string-table text of `message` (converted to UTF-8) on
// standard error, with the system's reason of a failed file operation in
// parentheses on the same line, and returns 1.
int Fail(MessageId message);
// The same for a text named by its string-table constant.
inline int Fail(int stringId) { return Fail(MessageId(stringId)); }
// Prints a free text (Windows-1252) on standard error and returns 1.
int FailText(const std::string& text);
// The message with the game file that stopped the operation and why, when
// known; otherwise as Fail.
int Fail(MessageId message, const FileFailure& failure);
// Prints the usage of the verb being run and returns 2.
int Usage();

// A small progress line on standard error for long work.
void ProgressLine(const std::string& text);

}  // namespace vk::cli
