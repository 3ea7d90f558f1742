// The whole-or-absent writer, the tests' write faults, and the temporary
// folders: unique, held while their run lives, swept when it died.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/whole_file.h"
#include "platform/write_faults.h"
#include "support/test_files.h"

namespace vk {
namespace {

using test::ReadAll;
using test::ScratchFolder;
using test::WriteAll;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// A process id that runs no process: a child that has been waited for.
unsigned DeadProcessId() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return static_cast<unsigned>(child);
}

TEST(WholeFileWriter, CommitReplacesAbandonKeepsAndNeitherLeavesATemporaryFile) {
    ScratchFolder dir;
    const std::string path = dir.File("a.bin");
    WriteAll(path, {1, 2, 3});
    {
        WholeFileWriter w;
        ASSERT_TRUE(w.Begin(path));
        std::fputs("new", w.file());
        EXPECT_EQ(ReadAll(path), (Bytes{1, 2, 3}));  // nothing in place before the commit
    }  // dropped
    EXPECT_EQ(ReadAll(path), (Bytes{1, 2, 3}));
    EXPECT_EQ(ListFiles(dir.path()).size(), 1u);
    WholeFileWriter w;
    ASSERT_TRUE(w.BeginFromCopy(path));
    ASSERT_EQ(std::fseek(w.file(), 1, SEEK_SET), 0);
    std::fputc(9, w.file());
    ASSERT_TRUE(w.Commit());
    EXPECT_EQ(ReadAll(path), (Bytes{1, 9, 3}));
    EXPECT_EQ(ListFiles(dir.path()).size(), 1u);
    EXPECT_FALSE(w.Begin(dir.File("missing/x.bin")));
}

TEST(WholeFileWriter, AFailedWriteOrReplaceLeavesTheOldFileAndSaysWhy) {
    ScratchFolder dir;
    const std::string path = dir.File("a.bin");
    const Bytes old(3000, 7), fresh(5000, 8);
    struct Case {
        const char* name;
        long failAt;
        std::int64_t diskFullAfter;
        const char* reason;
    } cases[] = {
        {"first write", 1, -1, "Input/output error"},
        {"second write", 2, -1, "Input/output error"},
        {"the replace", 3, -1, "Input/output error"},
        {"disk full at once", 0, 0, "No space left on device"},
        {"disk full partway", 0, 4000, "No space left on device"},
    };
    for (const Case& c : cases) {
        WriteAll(path, old);
        ClearSystemError();
        ArmWriteFaults(c.failAt, c.diskFullAfter);
        EXPECT_FALSE(WriteWholeFile(path, fresh.data(), 2500, fresh.data() + 2500, 2500)) << c.name;
        EXPECT_TRUE(WriteFaultFired()) << c.name;
        DisarmWriteFaults();
        EXPECT_EQ(ReadAll(path), old) << c.name;
        EXPECT_EQ(ListFiles(dir.path()).size(), 1u) << c.name;
        EXPECT_EQ(LastSystemErrorText(), c.reason) << c.name;
    }
    ArmWriteFaults(0);
    ASSERT_TRUE(WriteWholeFile(path, fresh.data(), fresh.size()));
    EXPECT_EQ(CountedWrites(), 2);  // one write and the replace
    DisarmWriteFaults();
    EXPECT_EQ(ReadAll(path), fresh);
}

// A file reached through a link, and a name that is no file: the link is
// not replaced by a copy, and a pipe (like a terminal a user sends a text
// file to) stays a pipe that got the bytes.
TEST(WholeFileWriter, ALinkStaysALinkAndAPipeIsWrittenTo) {
    ScratchFolder dir;
    const std::string real = dir.File("real.txt");
    const std::string link = dir.File("link.txt");
    WriteAll(real, {1, 2, 3});
    fs::create_symlink(real, link);
    const std::uint8_t fresh[] = {7, 8};
    ASSERT_TRUE(WriteWholeFile(link, fresh, sizeof fresh));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadAll(real), (Bytes{7, 8}));
    EXPECT_EQ(ListFiles(dir.path()).size(), 2u);  // no temporary file left

    const std::string dangling = dir.File("dangling.txt");
    fs::create_symlink(dir.File("made.txt"), dangling);
    ASSERT_TRUE(WriteWholeFile(dangling, fresh, sizeof fresh));
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(ReadAll(dir.File("made.txt")), (Bytes{7, 8}));

    const std::string pipe = dir.File("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    Bytes received;
    pid_t reader = ::fork();
    if (reader == 0) {
        // The child drains the pipe and reports what came through its exit code.
        std::FILE* in = std::fopen(pipe.c_str(), "rb");
        int total = 0, c;
        while (in && (c = std::fgetc(in)) != EOF) total += c;
        ::_exit(total);
    }
    const std::uint8_t text[] = {10, 20, 30};
    EXPECT_TRUE(WriteWholeFile(pipe, text, sizeof text));
    int status = 0;
    ::waitpid(reader, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 60);
    EXPECT_TRUE(fs::is_fifo(pipe));
}

// The new version keeps who may read, write and run the old one: its bits
// (also a read-only 0444 and a 0755), and its owner and group where this
// process may give a file away (as root; otherwise the bits still hold).
TEST(WholeFileWriter, TheNewFileKeepsTheOldOnesModeAndOwner) {
    ScratchFolder dir;
    const std::string path = dir.File("kept.bin");
    const std::uint8_t fresh[] = {4, 5, 6};
    for (mode_t mode : {0444u, 0755u, 0600u, 0640u}) {
        WriteAll(path, {1});
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        const bool root = ::geteuid() == 0;
        if (root) {
            ASSERT_EQ(::chown(path.c_str(), 12345, 23456), 0);
        }
        ASSERT_TRUE(WriteWholeFile(path, fresh, sizeof fresh)) << std::oct << mode;
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode) << std::oct << mode;
        if (root) {
            EXPECT_EQ(st.st_uid, 12345u);
            EXPECT_EQ(st.st_gid, 23456u);
        }
        EXPECT_EQ(ReadAll(path), (Bytes{4, 5, 6}));
        ::chmod(path.c_str(), 0644);
    }
}

TEST(WholeFileWriter, RemovesTemporaryFilesOfDeadRunsOnly) {
    ScratchFolder dir;
    char dead[32], alive[32], foreign[] = "~vkzzzzzzzz0001.tmp";
    std::snprintf(dead, sizeof dead, "~vk%08x0001.tmp", DeadProcessId());
    std::snprintf(alive, sizeof alive, "~vk%08x0001.tmp", static_cast<unsigned>(::getppid()));
    for (const char* name : {static_cast<const char*>(dead), static_cast<const char*>(alive),
                             static_cast<const char*>(foreign), "user.tmp"})
        WriteAll(dir.File(name), {1});
    SweepLeftTempFiles(dir.path());
    EXPECT_FALSE(FileExists(dir.File(dead)));
    EXPECT_TRUE(FileExists(dir.File(alive)));    // its process still runs
    EXPECT_TRUE(FileExists(dir.File(foreign)));  // not of the pattern
    EXPECT_TRUE(FileExists(dir.File("user.tmp")));
}

TEST(ProfileFile, ASettingsFileThatCannotBeRewrittenKeepsItsOldContents) {
    ScratchFolder dir;
    const std::string path = dir.File("VELKORA.INI");
    std::string text = "[Setup]\r\nRV3Dir=C:\\Games\\Rivora3\r\n";
    text += "[Directorys]\r\n" + std::string(2000, 'x') + "=y\r\n";
    WriteAll(path, Bytes(text.begin(), text.end()));
    ProfileFile profile;
    ASSERT_TRUE(profile.Load(path));
    profile.Set("Setup", "Disclaimer", "113");
    for (std::int64_t full : {std::int64_t{0}, std::int64_t{1024}}) {
        ArmWriteFaults(0, full);
        EXPECT_FALSE(profile.Save(path)) << full;
        DisarmWriteFaults();
        EXPECT_EQ(ReadAll(path), Bytes(text.begin(), text.end())) << full;
    }
    ASSERT_TRUE(profile.Save(path));
    ProfileFile back;
    ASSERT_TRUE(back.Load(path));
    EXPECT_EQ(back.Get("Setup", "Disclaimer", ""), "113");
    EXPECT_EQ(ListFiles(dir.path()).size(), 1u);
}

TEST(ProfileFile, AFileLargerThanAnyProfileIsRefusedUnread) {
    ScratchFolder dir;
    const std::string path = dir.File("huge.TXT");
    WriteAll(path, {'[', 'a', ']'});
    fs::resize_file(path, 3ull << 30);  // sparse: 3 GB on paper
    ProfileFile profile;
    EXPECT_FALSE(profile.Load(path));
    EXPECT_FALSE(profile.Has("a", "b"));
}

TEST(ReplaceFile, NeverLeavesTheTargetMissingOrPartlyWritten) {
    ScratchFolder dir;
    WriteAll(dir.File("new"), {4, 5});
    WriteAll(dir.File("target"), {1, 2, 3});
    ArmWriteFaults(1);  // the move, then the copy's writes: all fail
    EXPECT_FALSE(ReplaceFile(dir.File("new"), dir.File("target")));
    DisarmWriteFaults();
    EXPECT_EQ(ReadAll(dir.File("target")), (Bytes{1, 2, 3}));
    EXPECT_EQ(ReadAll(dir.File("new")), (Bytes{4, 5}));
    EXPECT_TRUE(ReplaceFile(dir.File("new"), dir.File("target")));
    EXPECT_EQ(ReadAll(dir.File("target")), (Bytes{4, 5}));
    EXPECT_FALSE(FileExists(dir.File("new")));
}

TEST(TempFolders, AnExistingFolderIsNeverTakenAndEachRunHoldsItsOwn) {
    ScratchFolder base;
    const std::string first = base.path() + "/0000abcd";
    ASSERT_TRUE(CreateNewFolder(first));  // someone else's, made a moment ago
    WriteAll(first + "/theirs.tmp", {1});
    std::string mine = CreateTempFolder(first);
    ASSERT_FALSE(mine.empty());
    EXPECT_NE(mine, first);
    EXPECT_TRUE(IsTempFolderName(fs::path(mine).filename().string()));
    EXPECT_TRUE(FolderExists(mine));
    // Held while this process runs: a sweep leaves it (and the foreign one,
    // which has no hold file) alone.
    SweepLeftTempFolders(base.path());
    EXPECT_TRUE(FolderExists(mine));
    EXPECT_TRUE(FileExists(first + "/theirs.tmp"));
    EXPECT_FALSE(CreateNewFolder(mine));
    EXPECT_TRUE(MakeFolder(mine));  // the lenient form still says it is there
    ReleaseTempFolder();
    // Released (as when its run was killed): swept at the next start.
    WriteAll(mine + "/left.TMP", {1});
    SweepLeftTempFolders(base.path());
    EXPECT_FALSE(FolderExists(mine));
    EXPECT_TRUE(FolderExists(first));
}

TEST(TempFolders, OnlyFoldersMarkedAsTheProgramsAreSwept) {
    ScratchFolder base;
    const std::string making = base.path() + "/0badf00d";
    ASSERT_TRUE(CreateNewFolder(making));
    WriteAll(making + "/~vkhold.lck." + std::to_string(DeadProcessId()), {});
    const std::string young = base.path() + "/00c0ffee";  // empty: perhaps being made right now
    ASSERT_TRUE(CreateNewFolder(young));
    const std::string user = base.path() + "/deadbeef";  // a folder of the user's with files
    ASSERT_TRUE(CreateNewFolder(user));
    WriteAll(user + "/notes.txt", {1});
    SweepLeftTempFolders(base.path());
    EXPECT_FALSE(FolderExists(making));
    EXPECT_TRUE(FolderExists(young));
    EXPECT_TRUE(FolderExists(user));
    // An empty folder of the pattern is no mark of ours, however old: it
    // may be another program's.
    fs::last_write_time(young, fs::file_time_type::clock::now() - std::chrono::minutes(10));
    SweepLeftTempFolders(base.path());
    EXPECT_TRUE(FolderExists(young));
    EXPECT_TRUE(FileExists(user + "/notes.txt"));
}

TEST(TempFolders, AFolderHeldByAnotherRunningProcessIsNotSwept) {
    ScratchFolder base;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    if (child == 0) {
        std::string folder = CreateTempFolder(base.path() + "/12345678");
        char ok = folder.empty() ? 'n' : 'y';
        (void)!::write(ready[1], &ok, 1);
        ::pause();  // held until killed
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    SweepLeftTempFolders(base.path());
    EXPECT_EQ(ListFolders(base.path()).size(), 1u);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    SweepLeftTempFolders(base.path());  // its run was killed: now it goes
    EXPECT_TRUE(ListFolders(base.path()).empty());
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace
}  // namespace vk
