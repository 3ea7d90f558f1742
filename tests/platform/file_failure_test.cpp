// The reasons of failed file operations: the system's codes sorted into the
// four the user is told about, and the texts shown beside the program's
// message.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/file_failure.h"
#include "platform/files.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using R = FileFailureReason;

// A code outside the known ones, a missing file among them (ENOENT and 2), counts as Other, and so
// does 0, when the system has left no error.
TEST(FileFailure, SystemCodesSortIntoTheFourReasons) {
    const std::pair<int, R> errnos[] = {
        {EACCES, R::AccessDenied}, {EPERM, R::AccessDenied}, {EBUSY, R::InUse},   {ENOSPC, R::DiskFull},
        {EROFS, R::ReadOnlyMedium}, {EIO, R::Other},        {ENOENT, R::Other}, {0, R::Other},
    };
    for (const auto& [code, reason] : errnos) EXPECT_EQ(ReasonOfErrno(code), reason) << "errno " << code;
    // The Windows codes are given as plain numbers, so this half of the sorting can be tested on
    // any platform, without the Windows headers.
    const std::pair<unsigned long, R> windows[] = {
        {5, R::AccessDenied}, {32, R::InUse},          {33, R::InUse}, {1224, R::InUse}, {39, R::DiskFull},
        {112, R::DiskFull},   {19, R::ReadOnlyMedium}, {2, R::Other},  {0, R::Other},
    };
    for (const auto& [code, reason] : windows) EXPECT_EQ(ReasonOfWindowsCode(code), reason) << "code " << code;
}

TEST(FileFailure, MessageNamesTheFileAndTheReasonBesideTheProgramsOwn) {
    const std::string own = StringText(str::FailedToPatchGameFiles);
    struct Case {
        FileFailure failure;
        const char* says;
    };
    // For the four known reasons the program's own hint is expected, even where the system has
    // supplied a text, as in the first case. Other has no hint, so it shows the system's text, or
    // says there is no reason if that is empty.
    const Case cases[] = {
        {{"C:\\Games\\Rivora 3\\RV3.EXE", R::InUse, "The process cannot access the file"}, "game may be running"},
        {{"C:\\Program Files\\Rivora 3\\RV3JAMS\\a.JAM", R::AccessDenied, ""}, "administrator rights"},
        {{"D:\\RV3.EXE", R::DiskFull, ""}, "disk is full"},
        {{"E:\\RV3.EXE", R::ReadOnlyMedium, ""}, "read-only medium"},
        {{"C:\\RV3.EXE", R::Other, "Input/output error"}, "Input/output error"},
        {{"C:\\RV3.EXE", R::Other, ""}, "no reason"},
    };
    for (const Case& c : cases) {
        std::string box = FileFailureMessage(own, c.failure);
        // Searching backwards from position 0 can match only at the start, so this checks how the
        // text begins: the program's message, an empty line, then the path.
        EXPECT_EQ(box.rfind(own + "\n\n" + c.failure.path + ":\n", 0), 0u) << box;
        EXPECT_NE(box.find(c.says), std::string::npos) << box;
        std::string line = FileFailureLine(own, c.failure);
        EXPECT_EQ(line.rfind(own + " (" + c.failure.path + ": ", 0), 0u) << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        // The line form is for places with room for one line, so no break may slip in from any of
        // its parts.
        EXPECT_EQ(line.find('\n'), std::string::npos) << "one line: " << line;
        EXPECT_EQ(line.back(), ')');
    }
    // No file known: the program's message as it was.
    EXPECT_EQ(FileFailureMessage(own, FileFailure{}), own);
    EXPECT_EQ(FileFailureLine(own, FileFailure{}), own);
}

TEST(FileFailure, TakenFromTheFailingCall) {
    const std::string missing = ::testing::TempDir() + "no-such-folder/deeper/file.bin";
    // A code left by an earlier call could otherwise be taken for this one's.
    errno = 0;
    // Opening for writing creates a file but not the folders above it, so the call fails whatever
    // the user's rights.
    std::FILE* f = std::fopen(missing.c_str(), "wb");
    ASSERT_EQ(f, nullptr);
    // FailureOf receives just the path and takes the reason from the system's last error, so it
    // has to follow the failed call before another one changes that.
    FileFailure failure = FailureOf(missing);
    EXPECT_EQ(failure.path, missing);
    EXPECT_EQ(failure.reason, R::Other);
    EXPECT_FALSE(failure.systemText.empty()) << "the system's words for a missing folder";
}

}  // namespace
}  // namespace vk
