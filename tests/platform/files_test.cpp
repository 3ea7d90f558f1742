// The file layer on Linux: program-form paths on a copied Windows folder,
// temporary names, and the helpers built on them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "platform/filehelpers.h"
#include "platform/files.h"
#include "support/test_files.h"

namespace vk {
namespace {

using test::ReadAll;
using test::ScratchFolder;
using test::WriteAll;
namespace fs = std::filesystem;

// Linux file names are case-sensitive, so a path in the game's spelling has to be matched to the
// disk one component at a time. Folders and file differ in case here.
TEST(NativePath, FindsComponentsThatDifferOnlyInLetterCase) {
    ScratchFolder dir;
    fs::create_directories(dir.path() + "/RV3JAMS/Liveries");
    WriteAll(dir.path() + "/RV3JAMS/Liveries/CAR1.JAM", {1, 2, 3});
    // The templates build backslash paths with the game's own spelling.
    std::string asTheGameNamesIt = dir.path() + "\\rv3jams\\LIVERIES\\car1.jam";
    EXPECT_TRUE(FileExists(asTheGameNamesIt));
    EXPECT_EQ(FileSize(asTheGameNamesIt), 3);
    // The result has the spelling found on disk, not the one asked for, and forward slashes.
    EXPECT_EQ(NativePath(asTheGameNamesIt), dir.path() + "/RV3JAMS/Liveries/CAR1.JAM");
}

TEST(NativePath, MatchesWindows1252NamesByTheirUtf8Names) {
    ScratchFolder dir;
    // The literal is split because "a" is a hexadecimal digit: written in one piece, the escape
    // before it would run on into "ais".
    WriteAll(dir.path() + "/fran\xC3\xA7" "ais.str", {'x'});  // "français.str" on disk in UTF-8
    EXPECT_TRUE(FileExists(dir.path() + "\\fran\xE7" "ais.str"));  // the program's Windows-1252 name
    // The upper-case Ç (C7) must match ç (E7), so case folding has to cover the letters beyond
    // ASCII too.
    EXPECT_TRUE(FileExists(dir.path() + "\\FRAN\xC7" "AIS.STR"));  // and in upper case
}

TEST(NativePath, NewFileKeepsItsNameInAResolvedFolder) {
    ScratchFolder dir;
    fs::create_directories(dir.path() + "/LDATA");
    // No file of this name exists, so there is no spelling to adopt for it. The folder resolves to
    // LDATA, and the new file keeps "New.txt" as given.
    std::FILE* f = OpenFile(dir.path() + "\\ldata\\New.txt", "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(fs::exists(dir.path() + "/LDATA/New.txt"));
}

TEST(Cp1252, RoundTripsEveryAssignedByte) {
    std::string all;
    // The five skipped bytes have no character in Windows-1252 and so cannot make the round trip;
    // 250 bytes remain. Zero is left out as well.
    for (int b = 1; b < 256; ++b)
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    EXPECT_EQ(Cp1252ToUtf8("N\xEDveis"), "N\xC3\xADveis");
    EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");  // the euro sign
}

TEST(TempFileName, MakesDistinctEmptyFilesInTheTempFolder) {
    ScratchFolder dir;
    SetTempFolder(dir.path());
    std::string a, b;
    // A result of 0 means failure; any other value is success.
    ASSERT_NE(TempFileName(a), 0u);
    ASSERT_NE(TempFileName(b), 0u);
    EXPECT_NE(a, b);
    // The file already exists when the name is returned, which keeps the name reserved.
    EXPECT_EQ(FileSize(a), 0);
    EXPECT_EQ(fs::path(NativePath(a)).filename().string().substr(0, 3), "Vel");
    // The temporary folder is not created on demand: with a missing one the call fails.
    SetTempFolder(dir.path() + "/missing");
    std::string c;
    EXPECT_EQ(TempFileName(c), 0u);
}

// The arguments are hours, minutes, seconds and hundredths, but the name puts them in another
// order, each as two hexadecimal digits: 59, 99, 11, 42 become 3b, 63, 0b, 2a.
TEST(TempFolderName, PacksTheTimeOfDayIntoEightDigits) {
    // minutes 0x2A, hours 0x0B, hundredths 0x63, seconds 0x3B
    EXPECT_EQ(TempFolderName("C:\\Velkora\\", 11, 42, 59, 99), "C:\\Velkora\\3b630b2a");
    // Each value is padded to two digits, so the name has eight even at midnight.
    EXPECT_EQ(TempFolderName("/p/", 0, 0, 0, 0), "/p/00000000");
}

// A path that ends in a separator has no last component and fails. The capacity counts a closing
// zero: the 12 characters of "LONGNAME.JAM" fit into 13 but not into 8.
TEST(SplitFileName, TakesTheLastComponent) {
    struct Case { const char* path; bool withExtension; std::size_t capacity; bool ok; const char* name; };
    const Case cases[] = {
        {"C:\\Games\\RV3\\CAR1.JAM", true, 260, true, "CAR1.JAM"},
        {"C:\\Games\\RV3\\CAR1.JAM", false, 260, true, "CAR1"},
        {"/home/u/set.rv3", true, 260, true, "set.rv3"},
        {"C:\\Games\\", true, 260, false, ""},
        {"C:\\Games\\LONGNAME.JAM", true, 8, false, ""},
        {"C:\\Games\\LONGNAME.JAM", true, 13, true, "LONGNAME.JAM"},
    };
    for (const Case& c : cases) {
        // The starting text shows that a failed call leaves the output as it was.
        std::string out = "unchanged";
        EXPECT_EQ(SplitFileName(c.path, out, c.capacity, c.withExtension), c.ok) << c.path;
        EXPECT_EQ(out, c.ok ? c.name : "unchanged") << c.path;
    }
}

TEST(FileKind, ByExtensionWithoutRegardToCase) {
    struct Case { const char* path; int kind; };
    // A path without an extension or without a file name is of unknown kind, and so is ".rv3",
    // though ".rv2" has a kind of its own.
    const Case cases[] = {{"a.txt", kFileKindText}, {"a.PER", kFileKindPer},     {"x\\b.Rv2", kFileKindRv2},
                          {"c.bmp", kFileKindBitmap}, {"d.JAM", kFileKindJam},  {"e.rv3", kFileKindUnknown},
                          {"noext", kFileKindUnknown}, {"dir\\", kFileKindUnknown}};
    for (const Case& c : cases) EXPECT_EQ(FileKind(c.path), c.kind) << c.path;
}

TEST(WriteInPieces, StopsAtTheFirstFailedPiece) {
    // One byte more than two pieces of 512, so the last piece is a short one.
    std::vector<unsigned char> data(1025, 7);
    ScratchFolder dir;
    std::FILE* f = std::fopen(dir.File("out").c_str(), "wb");
    EXPECT_EQ(WriteInPieces(f, data.data(), data.size()), 1025u);
    EXPECT_EQ(WriteInPieces(f, data.data(), 0), 0u);
    std::fclose(f);
    EXPECT_EQ(ReadAll(dir.File("out")).size(), 1025u);

    char small[700];
    std::FILE* m = fmemopen(small, sizeof small, "wb");
    // Without a buffer each piece reaches the 700-byte target at once. With one, the write could
    // seem to succeed and fail only on closing.
    std::setvbuf(m, nullptr, _IONBF, 0);
    // The result counts whole pieces: the 188 bytes left after the first do not add to it.
    EXPECT_EQ(WriteInPieces(m, data.data(), data.size()), 512u);  // the second piece does not fit
    std::fclose(m);
}

TEST(ReplaceFile, MovesWhenTheTargetIsMissingAndCopiesOverItOtherwise) {
    ScratchFolder dir;
    WriteAll(dir.File("new.tmp"), {1, 2});
    ASSERT_TRUE(ReplaceFile(dir.File("new.tmp"), dir.File("set.rv3")));
    EXPECT_EQ(ReadAll(dir.File("set.rv3")), (std::vector<std::uint8_t>{1, 2}));
    EXPECT_FALSE(FileExists(dir.File("new.tmp")));

    WriteAll(dir.File("newer.tmp"), {3, 4, 5});
    // The target exists this time, so its content is copied over; the source has to be gone
    // afterwards just as after a move.
    ASSERT_TRUE(ReplaceFile(dir.File("newer.tmp"), dir.File("set.rv3")));
    EXPECT_EQ(ReadAll(dir.File("set.rv3")), (std::vector<std::uint8_t>{3, 4, 5}));
    EXPECT_FALSE(FileExists(dir.File("newer.tmp")));
}

TEST(ReplaceFile, AFailedCopyLeavesBothFiles) {
    ScratchFolder dir;
    WriteAll(dir.File("new.tmp"), {9});
    fs::create_directories(dir.File("target"));  // a folder cannot be copied over
    EXPECT_FALSE(ReplaceFile(dir.File("new.tmp"), dir.File("target")));
    // The source is removed only after a successful copy, so the new data is not lost when the
    // target cannot be written.
    EXPECT_TRUE(FileExists(dir.File("new.tmp")));
}

TEST(DeleteFolderFiles, RemovesFilesButNotSubfolders) {
    ScratchFolder dir;
    WriteAll(dir.File("a.tmp"), {1});
    WriteAll(dir.File("b.tmp"), {1});
    fs::create_directories(dir.File("sub"));
    DeleteFolderFiles(dir.path());
    EXPECT_FALSE(FileExists(dir.File("a.tmp")));
    EXPECT_FALSE(FileExists(dir.File("b.tmp")));
    // The subfolder is left standing; the call does not empty a tree.
    EXPECT_TRUE(FolderExists(dir.File("sub")));
}

// A reader never blocks on a pipe nor reads a device or a folder: only a
// regular file opens for reading; writing to such names stays possible.
TEST(OpenFile, OpensOnlyRegularFilesForReading) {
    ScratchFolder dir;
    WriteAll(dir.File("plain.bin"), {1, 2});
    // A pipe with no writer would hold up an ordinary open for reading, and the test with it, so
    // the refusal must come without waiting.
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
    fs::create_directories(dir.File("folder"));
    struct Case {
        std::string path;
        bool opens;
    } cases[] = {{dir.File("plain.bin"), true}, {dir.File("pipe"), false}, {dir.File("folder"), false},
                 {"/dev/zero", false}, {dir.File("missing"), false}};
    for (const Case& c : cases) {
        std::FILE* f = OpenFile(c.path, "rb");
        EXPECT_EQ(f != nullptr, c.opens) << c.path;
        if (f) {
            // The first byte written to plain.bin was 1, so the stream starts at the beginning and
            // reads normally.
            EXPECT_EQ(std::fgetc(f), 1) << "an ordinary blocking stream: " << c.path;
            std::fclose(f);
        }
    }
    // The limit applies to reading; a device may still be opened for output.
    std::FILE* device = OpenFile("/dev/null", "wb");
    EXPECT_NE(device, nullptr);
    if (device) std::fclose(device);
}

}  // namespace
}  // namespace vk
