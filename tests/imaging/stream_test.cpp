// InStream and OutStream over files and memory: buffering across refills,
// seeking, and failure on short reads and writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "imaging/stream.h"
#include "platform/files.h"
#include "support/test_files.h"

namespace vk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Adding i / 256 makes each block of 256 bytes differ from the one before: byte 0 is 0 and byte
// 256 is 1. Without it the pattern would repeat, and data taken from the wrong block would still
// match.
Bytes Pattern(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 31 + i / 256);
    return b;
}

TEST(InStream, FileReadsAcrossBufferRefills) {
    test::ScratchFolder folder;
    std::string path = folder.File("data.bin");
    Bytes data = Pattern(10000);
    test::WriteAll(path, data);
    std::FILE* f = OpenFile(path, "rb");
    ASSERT_NE(f, nullptr);
    InStream in(f);
    Bytes got;
    std::uint8_t b;
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(in.Byte(b));
        got.push_back(b);
    }
    Bytes block(6000);
    EXPECT_EQ(in.Read(block.data(), block.size()), 6000u);  // part buffered, part direct
    got.insert(got.end(), block.begin(), block.end());
    // The position counts bytes handed out, 3000 + 6000, not how far the file itself has been read
    // ahead.
    EXPECT_EQ(in.Tell(), 9000);
    // 1000 bytes remain, so the read delivers those, returns the short count and marks the stream
    // as failed.
    EXPECT_EQ(in.Read(block.data(), 2000), 1000u);
    got.insert(got.end(), block.begin(), block.begin() + 1000);
    EXPECT_EQ(got, data);
    EXPECT_TRUE(in.failed());
    EXPECT_FALSE(in.Byte(b));
    std::fclose(f);
}

TEST(InStream, FileSeeksInsideAndOutsideTheBuffer) {
    test::ScratchFolder folder;
    std::string path = folder.File("data.bin");
    Bytes data = Pattern(10000);
    test::WriteAll(path, data);
    std::FILE* f = OpenFile(path, "rb");
    ASSERT_NE(f, nullptr);
    InStream in(f);
    std::uint8_t b;
    // The order jumps to and fro between both ends of the file, so a target may lie before, inside
    // or behind what is buffered. Reading a byte after each seek proves that the data moved along
    // with the position.
    for (std::int64_t at : {5, 9999, 100, 4096, 0, 8191}) {
        ASSERT_TRUE(in.Seek(at)) << at;
        EXPECT_EQ(in.Tell(), at);
        ASSERT_TRUE(in.Byte(b));
        EXPECT_EQ(b, data[at]) << at;
    }
    EXPECT_TRUE(in.Seek(10000));  // the end itself is a place
    EXPECT_FALSE(in.Byte(b));
    EXPECT_TRUE(in.Seek(20));
    EXPECT_FALSE(in.Seek(10001));
    EXPECT_EQ(in.Tell(), 20);     // a failed seek keeps the position
    EXPECT_FALSE(in.Seek(-1));
    EXPECT_TRUE(in.failed());
    std::fclose(f);
}

TEST(InStream, MemoryIsBounded) {
    Bytes data = {1, 2, 3};
    InStream in(data.data(), data.size());
    std::uint8_t b;
    EXPECT_TRUE(in.Byte(b));
    EXPECT_EQ(b, 1);
    Bytes out(5, 0);
    // Two bytes are left after the first. They are delivered, and the rest of the target keeps its
    // zeros.
    EXPECT_EQ(in.Read(out.data(), 5), 2u);
    EXPECT_EQ(out, (Bytes{2, 3, 0, 0, 0}));
    EXPECT_TRUE(in.failed());
    EXPECT_FALSE(in.Seek(4));
    // The stream has already failed here, yet a seek to a valid place still succeeds.
    EXPECT_TRUE(in.Seek(3));
    EXPECT_FALSE(in.Byte(b));

    InStream empty(nullptr, 10);  // no data is empty data
    EXPECT_FALSE(empty.Byte(b));
}

TEST(OutStream, FileAndMemoryReceiveTheSameBytes) {
    test::ScratchFolder folder;
    std::string path = folder.File("out.bin");
    Bytes data = Pattern(12000);
    Bytes memory;
    std::FILE* f = OpenFile(path, "wb");
    ASSERT_NE(f, nullptr);
    {
        OutStream file(f);
        OutStream mem(&memory);
        for (int i = 0; i < 5000; ++i) {
            EXPECT_TRUE(file.Byte(data[i]));
            EXPECT_TRUE(mem.Byte(data[i]));
        }
        EXPECT_EQ(file.Write(data.data() + 5000, 2000), 2000u);   // fits the buffer
        EXPECT_EQ(file.Write(data.data() + 7000, 5000), 5000u);   // passes it by
        EXPECT_EQ(mem.Write(data.data() + 5000, 7000), 7000u);
        EXPECT_TRUE(file.Flush());
    }
    // The file is flushed and closed before it is read back by its path, or bytes could still be
    // waiting in a buffer.
    std::fclose(f);
    EXPECT_EQ(test::ReadAll(path), data);
    EXPECT_EQ(memory, data);
}

TEST(OutStream, FailedFileWriteIsReported) {
    test::ScratchFolder folder;
    std::string path = folder.File("ro.bin");
    test::WriteAll(path, {1, 2});
    std::FILE* f = OpenFile(path, "rb");
    ASSERT_NE(f, nullptr);
    {
        OutStream out(f);
        // The result is not checked because a single byte may just be buffered; the failure has to
        // show at the flush.
        out.Byte(1);
        EXPECT_FALSE(out.Flush());
        EXPECT_TRUE(out.failed());
        // Once failed, the stream refuses even a byte that its buffer could hold.
        EXPECT_FALSE(out.Byte(2));
    }
    std::fclose(f);
}

}  // namespace
}  // namespace vk
