// Building small game folders for the tests.
#include "game/fake_game.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "game/game_folder.h"

namespace vk::test {

namespace fs = std::filesystem;

// Builds throwaway game folders that hold just enough for the recognition code to accept them. The
// constructor sizes each file first and then puts in what gets checked: the signature in the
// executable, the checksum trailer in the saved state. The static helpers work on a path, so tests
// can also cut, grow or overwrite files after that. Writing into the saved state leaves its old
// trailer in place, so SealSave has to follow wherever a valid one is wanted.
std::int64_t FakeExeSize(int exeVersion) { return kSignatureOffset[exeVersion] + 4096; }

std::vector<std::uint8_t> LE16(int v) {
    return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF)};
}

// Shifting the wide value byte by byte keeps two's complement, so -4 becomes FC FF FF FF.
std::vector<std::uint8_t> LE32(std::int64_t v) {
    std::vector<std::uint8_t> b(4);
    for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
    return b;
}

FakeGame::FakeGame(const ScratchFolder& scratch, int exeVersion, int saveVersion, const std::string& exeName)
    : folder_(scratch.File("game")), exe_(folder_ + "/" + exeName) {
    fs::create_directories(folder_);
    if (exeVersion >= 0) {
        Resize(exe_, FakeExeSize(exeVersion));
        PutExe(kSignatureOffset[exeVersion], std::vector<std::uint8_t>(kSignatureText, kSignatureText + kSignatureLength));
    }
    if (saveVersion >= 0) {
        Resize(save(), kSaveFileSize[saveVersion]);
        SealSave();
    }
}

void FakeGame::SealSave() const { ASSERT_TRUE(UpdateGameFileChecksum(save())); }

void FakeGame::PutBytes(const std::string& path, std::int64_t offset, const std::vector<std::uint8_t>& bytes) {
    // Opening with "r+b" keeps the bytes around the patch; "w+b" empties a file, so it is used
    // just when the first open fails.
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    if (!f) f = std::fopen(path.c_str(), "w+b");
    ASSERT_NE(f, nullptr) << path;
    ASSERT_EQ(std::fseek(f, static_cast<long>(offset), SEEK_SET), 0);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
}

std::vector<std::uint8_t> FakeGame::GetBytes(const std::string& path, std::int64_t offset, std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    std::fseek(f, static_cast<long>(offset), SEEK_SET);
    // A read that runs past the end returns fewer bytes than `count`.
    bytes.resize(std::fread(bytes.data(), 1, count, f));
    std::fclose(f);
    return bytes;
}

void FakeGame::Resize(const std::string& path, std::int64_t size) {
    // resize_file needs an existing file, so an empty one is made first.
    if (!fs::exists(path)) std::fclose(std::fopen(path.c_str(), "wb"));
    fs::resize_file(path, static_cast<std::uintmax_t>(size));
}

std::int64_t FakeGame::Size(const std::string& path) {
    std::error_code ec;
    auto s = fs::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(s);
}

}  // namespace vk::test
