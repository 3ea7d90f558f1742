// Recognition of the executable and the saved state, and the checksum trailer.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "game/fake_game.h"
#include "game/game_folder.h"
#include "platform/files.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using test::FakeGame;
using test::ScratchFolder;

// Checks how the game's files are told apart: the checksum pair and its four-byte trailer, the
// executable by its signature and size, the saved state by its size and trailer, and the paths
// built from the game folder. Most cases build a FakeGame, spoil one thing with PutExe, PutSave or
// Resize, and compare the resulting version or error code. The checksum tests come first because
// the saved state cases rely on the same trailer through SealSave.
std::vector<std::uint8_t> Signature() { return {kSignatureText, kSignatureText + kSignatureLength}; }

// The sum is 97 + 98 + 99 = 294. The rotation goes 97, then 97 * 8 + 98 = 874, then 874 * 8 + 99 =
// 7091; no bit passes the top of the word yet, so this case doesn't exercise the wrap.
TEST(GameFileChecksum, ThreeBytesOfAbcGiveTheKnownWords) {
    const std::uint8_t abc[] = {'a', 'b', 'c'};
    GameChecksum c = GameFileChecksum(abc, 3);
    EXPECT_EQ(c.sum, 294);
    EXPECT_EQ(c.rotation, 7091);
}

TEST(GameFileChecksum, RotationWrapsAtSixteenBits) {
    // A second reading of the rule: rotate left by 3 in 16 bits, then add.
    std::vector<std::uint8_t> data(1000);
    // Since 37 is odd, each run of 256 bytes takes every byte value once. Three such runs already
    // add up to 97920, so the plain sum wraps at 16 bits as well.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 37 + 11);
    unsigned sum = 0, rot = 0;
    for (std::uint8_t b : data) {
        sum = (sum + b) & 0xFFFF;
        // The three bits pushed out at the top come back at the bottom: 0xDD98 shifted gives
        // 0xECC0, its top bits give 6, and together they make 0xECC6 before the byte is added.
        rot = ((((rot << 3) & 0xFFFF) | (rot >> 13)) + b) & 0xFFFF;
    }
    GameChecksum c = GameFileChecksum(data.data(), data.size());
    EXPECT_EQ(c.sum, sum);
    EXPECT_EQ(c.rotation, rot);
}

TEST(GameFileChecksum, VerifyAndUpdateOnFiles) {
    ScratchFolder dir;
    std::string path = dir.File("data.bin");
    // "abc", then sum 294 = 0x0126 and rotation 7091 = 0x1BB3, little-endian.
    test::WriteAll(path, {'a', 'b', 'c', 0x26, 0x01, 0xB3, 0x1B});
    EXPECT_TRUE(VerifyGameFileChecksum(path));
    test::WriteAll(path, {'a', 'b', 'c', 0x26, 0x01, 0xB3, 0x1C});
    EXPECT_FALSE(VerifyGameFileChecksum(path));

    // Update clears the read-only attribute and rewrites only the trailer.
    ASSERT_TRUE(SetReadOnly(path));
    // The trailer still ends in the wrong 0x1C here, so the comparison below shows that it really
    // was rewritten.
    ASSERT_TRUE(UpdateGameFileChecksum(path));
    EXPECT_FALSE(IsReadOnly(path));
    EXPECT_EQ(test::ReadAll(path), (std::vector<std::uint8_t>{'a', 'b', 'c', 0x26, 0x01, 0xB3, 0x1B}));

    // Exactly 4 bytes: nothing is covered, both words are 0.
    test::WriteAll(path, {0, 0, 0, 0});
    EXPECT_TRUE(VerifyGameFileChecksum(path));
    // With no bytes before the trailer both words come out as 0, so the nines must turn into
    // zeros.
    test::WriteAll(path, {9, 9, 9, 9});
    ASSERT_TRUE(UpdateGameFileChecksum(path));
    EXPECT_EQ(test::ReadAll(path), (std::vector<std::uint8_t>{0, 0, 0, 0}));

    // Shorter than a trailer, or missing: neither verifies nor updates.
    test::WriteAll(path, {1, 2, 3});
    EXPECT_FALSE(VerifyGameFileChecksum(path));
    EXPECT_FALSE(UpdateGameFileChecksum(path));
    EXPECT_EQ(test::ReadAll(path).size(), 3u);
    EXPECT_FALSE(VerifyGameFileChecksum(dir.File("missing.bin")));
}

TEST(RecogniseExecutable, SignatureAtEitherOffset) {
    for (int version = 0; version < 2; ++version) {
        ScratchFolder dir;
        FakeGame game(dir, version, -1);
        EXPECT_EQ(RecogniseExecutable(game.folder()), version);
    }
}

TEST(RecogniseExecutable, MissingExecutable) {
    ScratchFolder dir;
    FakeGame game(dir, -1, -1);
    EXPECT_EQ(RecogniseExecutable(game.folder()), kExeMissing);
    // The first check has a folder without an executable, this one has no folder at all; both give
    // the same code.
    EXPECT_EQ(RecogniseExecutable(dir.File("nowhere")), kExeMissing);
}

TEST(RecogniseExecutable, SignatureAtBothOffsetsIsVersionZero) {
    ScratchFolder dir;
    FakeGame game(dir, 1, -1);
    // Both places now hold the signature, so the result depends on version 0 being preferred.
    game.PutExe(kSignatureOffset[0], Signature());
    EXPECT_EQ(RecogniseExecutable(game.folder()), 0);
}

// Without a signature, size alone picks the code: 8000000 bytes is the smallest size reported as
// unsupported, and one byte less is too small.
TEST(RecogniseExecutable, UnrecognisedBySize) {
    struct Case {
        std::int64_t size;
        int expected;
    } cases[] = {
        {8000000, kExeUnsupported},
        {7999999, kExeTooSmall},
        {100, kExeTooSmall},
        {0, kExeTooSmall},
    };
    for (const Case& c : cases) {
        ScratchFolder dir;
        FakeGame game(dir, -1, -1);
        // The folder was built without an executable, so Resize creates it, filled with zeros.
        FakeGame::Resize(game.exe(), c.size);
        EXPECT_EQ(RecogniseExecutable(game.folder()), c.expected) << c.size;
    }
}

TEST(RecogniseExecutable, SignatureIsNotReadWhenTheFileEndsWithinTheReadLength) {
    // The signature is there, but the file is not longer than offset + 28.
    ScratchFolder dir;
    FakeGame game(dir, 0, -1);
    // Cutting here keeps all 27 signature characters plus one byte, yet the file must be longer
    // than offset + 28. The later growth to offset + 29 adds one zero byte and is enough.
    FakeGame::Resize(game.exe(), kSignatureOffset[0] + 28);
    EXPECT_EQ(RecogniseExecutable(game.folder()), kExeUnsupported);
    FakeGame::Resize(game.exe(), kSignatureOffset[0] + 29);
    EXPECT_EQ(RecogniseExecutable(game.folder()), 0);
}

TEST(RecogniseExecutable, OneWrongByteIsNotTheSignature) {
    ScratchFolder dir;
    FakeGame game(dir, 1, -1);
    // Index 26 is the last of the 27 characters, so a comparison that stops early would wrongly
    // pass.
    game.PutExe(kSignatureOffset[1] + 26, {'!'});
    EXPECT_EQ(RecogniseExecutable(game.folder()), kExeUnsupported);
}

TEST(RecogniseExecutable, TrailingBackslashAndLetterCaseOfTheFileName) {
    ScratchFolder dir;
    FakeGame game(dir, 1, -1, "rv3.exe");
    EXPECT_EQ(RecogniseExecutable(game.folder() + "\\"), 1);
    EXPECT_EQ(RecogniseGame(game.folder()).exeVersion, 1);
}

TEST(RecogniseSaveFile, SizeAndTrailer) {
    for (int version = 0; version < 2; ++version) {
        ScratchFolder dir;
        FakeGame game(dir, -1, version);
        EXPECT_EQ(RecogniseSaveFile(game.folder()), version);
        // The right size with a wrong trailer.
        game.PutSave(100, {7});
        EXPECT_EQ(RecogniseSaveFile(game.folder()), kSaveChecksumWrong);
    }
    ScratchFolder dir;
    FakeGame game(dir, -1, 0);
    EXPECT_EQ(RecogniseSaveFile(dir.File("elsewhere")), kSaveMissing);
    // Another size with a right trailer.
    FakeGame::Resize(game.save(), kSaveFileSize[0] + 1);
    // Sealing at the new length makes the trailer right, so the size is the only thing left to
    // reject.
    game.SealSave();
    EXPECT_EQ(RecogniseSaveFile(game.folder()), kSaveMissing);
}

TEST(GamePaths, TemplatesTakeTheFolder) {
    GameInstall game;
    game.folder = "C:\\Games\\Rivora";
    EXPECT_EQ(ExePath(game), "C:\\Games\\Rivora\\RV3.EXE");
    EXPECT_EQ(SaveFilePath(game), "C:\\Games\\Rivora\\F1GSTATE.SAV");
    EXPECT_EQ(GamePath(str::SoftwareJamPath, "D:", "main\\JM-WILL1"), "D:\\RV3JAMS\\main\\JM-WILL1.JAM");
    // A folder text holding a format sequence is taken as plain text.
    EXPECT_EQ(GamePath(str::ExePathTemplate, "%s%d"), "%s%d\\RV3.EXE");
    EXPECT_STREQ(ExeVersionName(0), "v1.00");
    EXPECT_STREQ(ExeVersionName(1), "v1.13");
    // A negative version must give an empty text, not a null pointer, because EXPECT_STREQ tells
    // the two apart.
    EXPECT_STREQ(ExeVersionName(-100), "");
}

TEST(SignatureText, IsTheFixedTwentySevenCharacters) {
    EXPECT_EQ(std::string(kSignatureText), "Rivora 3 Racing Simulation.");
    EXPECT_EQ(std::string(kSignatureText).size(), 27u);
}

}  // namespace
}  // namespace vk
