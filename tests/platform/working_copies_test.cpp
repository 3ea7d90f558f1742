// The run of changes to the game's files: what a run sees, what it writes
// and when, and what a failed run leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/working_copies.h"
#include "platform/files.h"
#include "platform/write_faults.h"
#include "support/test_files.h"

namespace vk {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using test::ReadAll;
using test::WriteAll;

// The i >> 9 term keeps the 512-byte stretches from being alike: with seed 3, byte 0 is 3 while
// byte 512 comes out as 4. Data that lands in the wrong block therefore fails a comparison.
Bytes Pattern(std::size_t size, std::uint8_t seed) {
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7 + (i >> 9));
    return b;
}

// Sorted because a directory iterator promises no order. Tests compare the full list, so a
// leftover temporary file fails them as surely as a missing file does.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Both kinds of copy: one held in memory, one read where it lies.
class WorkingCopies : public ::testing::TestWithParam<std::size_t> {
protected:
    // Must stay the first member: small and file are initialised from it, in order of declaration.
    test::ScratchFolder dir;
    std::string small = dir.File("SMALL.JAM");
    std::string file = dir.File("FILE.BIN");
    Bytes before = Pattern(GetParam(), 3);
    void SetUp() override {
        WriteAll(file, before);
        WriteAll(small, Pattern(1000, 9));
    }
};

// The smaller size must stay at 4900 or more, since the patch test writes 900 bytes at offset 4000
// and a copy does not grow.
INSTANTIATE_TEST_SUITE_P(Sizes, WorkingCopies,
                         ::testing::Values(std::size_t{5000}, static_cast<std::size_t>(kWorkingCopyInMemory) + 300000));

TEST_P(WorkingCopies, PatchesAreSeenByTheRunAndReachTheDiskOnlyAtCommit) {
    Bytes expected = before;
    GameFileRun run;
    WorkingCopy* copy = run.Open(file);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->Size(), static_cast<std::int64_t>(before.size()));
    // Overlapping, touching and far apart, the later over the earlier.
    const struct { std::int64_t at; std::size_t n; std::uint8_t v; } writes[] = {
        {100, 50, 1}, {140, 30, 2}, {170, 10, 3}, {90, 5, 4}, {4000, 900, 5}, {95, 100, 6}, {0, 1, 7}};
    // Each write is mirrored in a plain array, so later bytes win there too: 95 to 194 end as 6,
    // hiding the first three writes, while 90 to 94 stay 4.
    for (const auto& w : writes) {
        Bytes data(w.n, w.v);
        ASSERT_TRUE(copy->WriteAt(w.at, data.data(), data.size()));
        std::copy(data.begin(), data.end(), expected.begin() + w.at);
    }
    // Another opening of the same file in the run, spelt otherwise, is the same copy.
    GameFileRun inner;
    EXPECT_TRUE(inner.joined());
    std::string other = file;
    // The last 8 characters are exactly FILE.BIN, so only the case of the name differs.
    other.replace(other.size() - 8, 8, "file.bin");
    ASSERT_EQ(inner.Open(other), copy);
    EXPECT_TRUE(inner.Commit());  // a joined run puts nothing in place
    Bytes seen;
    ASSERT_TRUE(copy->ReadAll(seen));
    EXPECT_EQ(seen, expected);
    // Checked after the inner commit, which must not have let the patches through to the disk.
    EXPECT_EQ(ReadAll(file), before);
    // Nothing beyond the end, and no growth.
    std::uint8_t byte = 0;
    EXPECT_FALSE(copy->WriteAt(copy->Size(), &byte, 1));
    // One byte is within the file and one past it; such a read is refused whole, not shortened.
    EXPECT_FALSE(copy->ReadAt(copy->Size() - 1, seen.data(), 2));
    ASSERT_TRUE(run.Commit());
    EXPECT_EQ(ReadAll(file), expected);
    EXPECT_EQ(GameFileRun::LastCommit().replaced, 1);
    // The count is the size of the whole replaced file, not of the patches: 5000 in the smaller
    // case, though the writes add up to 1096 bytes.
    EXPECT_EQ(GameFileRun::LastCommit().bytes, static_cast<std::int64_t>(before.size()));
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"FILE.BIN", "SMALL.JAM"}));
}

TEST_P(WorkingCopies, BytesThatComeOutTheSameAreNotWritten) {
    const auto stamp = fs::last_write_time(file);
    // Set back an hour so that a rewrite, which would stamp the present time, shows even where
    // file times are coarse.
    fs::last_write_time(file, stamp - std::chrono::hours(1));
    {
        GameFileRun run;
        WorkingCopy* copy = run.Open(file);
        ASSERT_NE(copy, nullptr);
        ASSERT_TRUE(copy->WriteAt(10, before.data() + 10, 500));
        // The contents arrive in two pieces, split at byte 100, and are still recognised as equal
        // to the old ones.
        ASSERT_TRUE(copy->ReplaceWith(before.data(), 100, before.data() + 100, before.size() - 100));
        EXPECT_FALSE(copy->changed());
        ASSERT_TRUE(run.Commit());
    }
    EXPECT_EQ(GameFileRun::LastCommit().replaced, 0);
    EXPECT_EQ(fs::last_write_time(file), stamp - std::chrono::hours(1));
}

TEST_P(WorkingCopies, ARunThatEndsWithoutCommitLeavesEveryFileAndNoTemporaryFile) {
    {
        GameFileRun run;
        Bytes grown = Pattern(before.size() + 77, 1);  // another size: a new contents of its own
        ASSERT_TRUE(run.Open(file)->ReplaceWith(grown.data(), grown.size()));
        Bytes zero(10, 0);
        ASSERT_TRUE(run.Open(small)->WriteAt(0, zero.data(), zero.size()));
        ASSERT_TRUE(run.OpenOrNew(dir.File("NEW.DAT"))->ReplaceWith(zero.data(), zero.size()));
        // With this the run has four kinds of work pending: new contents, a patch, a new file and
        // a backup. The closing brace drops them all.
        ASSERT_TRUE(run.KeepCopy(file, file + ".old"));
    }
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_EQ(ReadAll(small), Pattern(1000, 9));
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"FILE.BIN", "SMALL.JAM"}));
}

TEST_P(WorkingCopies, ABackupHoldsWhatTheFileHeldBeforeTheRun) {
    Bytes newer = Pattern(before.size() + 5, 77);
    GameFileRun run;
    WorkingCopy* copy = run.Open(file);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->ReplaceWith(newer.data(), newer.size()));
    // Asked for after the contents were replaced, so the backup has to come from what the file
    // held before the run, not from the pending bytes.
    ASSERT_TRUE(run.KeepCopy(file, file + ".old"));
    ASSERT_TRUE(run.Commit());
    EXPECT_EQ(ReadAll(file), newer);
    EXPECT_EQ(ReadAll(file + ".old"), before);
}

TEST_P(WorkingCopies, AStreamedRewriteBecomesTheContents) {
    GameFileRun run;
    WorkingCopy* copy = run.Open(file);
    ASSERT_NE(copy, nullptr);
    std::FILE* out = copy->BeginRewrite();
    ASSERT_NE(out, nullptr);
    Bytes newer = Pattern(before.size() * 2, 5);
    ASSERT_EQ(std::fwrite(newer.data(), 1, newer.size(), out), newer.size());
    ASSERT_TRUE(copy->EndRewrite());
    Bytes part(100), byte = {0xEE};
    // A patch must also land on top of streamed contents. Byte 3 was 26 in the pattern, so the
    // change to 0xEE is visible both in the read and after the commit.
    ASSERT_TRUE(copy->WriteAt(3, byte.data(), 1));
    newer[3] = 0xEE;
    ASSERT_TRUE(copy->ReadAt(0, part.data(), part.size()));
    EXPECT_TRUE(std::equal(part.begin(), part.end(), newer.begin()));
    ASSERT_TRUE(run.Commit());
    EXPECT_EQ(ReadAll(file), newer);
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"FILE.BIN", "SMALL.JAM"}));
}

// Every changed file is written and flushed before the first replace: a
// write that fails leaves every file as it was.
TEST_P(WorkingCopies, AFailedWriteAtCommitLeavesEveryFileAsItWas) {
    // 0xAB differs from the first byte of both files (9 and 3); an equal byte would leave nothing
    // to write and no write to fail.
    Bytes one(1, 0xAB);
    for (long failAt = 1; failAt <= 2; ++failAt) {
        GameFileRun run;
        ASSERT_TRUE(run.Open(small)->WriteAt(0, one.data(), 1));
        ASSERT_TRUE(run.Open(file)->WriteAt(0, one.data(), 1));
        ArmWriteFaults(failAt);
        bool ok = run.Commit();
        // Disarmed before any check, so that the armed fault cannot reach beyond the commit.
        DisarmWriteFaults();
        EXPECT_FALSE(ok) << failAt;
        EXPECT_EQ(ReadAll(small), Pattern(1000, 9)) << failAt;
        EXPECT_EQ(ReadAll(file), before) << failAt;
        // The run is still alive here, so the failed commit itself must have removed its temporary
        // files, not the end of the run.
        EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"FILE.BIN", "SMALL.JAM"})) << failAt;
    }
}

TEST(WorkingCopyRun, AMissingFileIsNoCopyUnlessItMayBeMade) {
    test::ScratchFolder dir;
    const std::string path = dir.File("MISSING.DAT");
    GameFileRun run;
    EXPECT_EQ(run.Open(path), nullptr);
    WorkingCopy* made = run.OpenOrNew(path);
    ASSERT_NE(made, nullptr);
    // A copy made by OpenOrNew does not count as a file until it is given contents: the size stays
    // -1 and Open still finds nothing.
    EXPECT_EQ(GameFileSize(path), -1);
    EXPECT_EQ(run.Open(path), nullptr);
    const Bytes empty;
    // The data pointer of an empty vector may be null, so a null pointer with length 0 has to be
    // accepted.
    ASSERT_TRUE(made->ReplaceWith(empty.data(), 0));  // an empty file is still a file to make
    // The size is the one the run sees, already 0 before the commit makes the file.
    EXPECT_EQ(GameFileSize(path), 0);
    ASSERT_TRUE(run.Commit());
    EXPECT_TRUE(fs::exists(path));
}

}  // namespace
}  // namespace vk
