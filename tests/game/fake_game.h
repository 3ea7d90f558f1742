// Small game folders built by the tests: a sparse executable of a supported
// build's size with the signature in place, a saved state of the right size
// with a valid trailer, and language files. Only the bytes a test writes
// are real; the rest of the executable is a hole of zeros.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/test_files.h"

namespace vk::test {

// Native (UTF-8, slash-separated) paths below a scratch folder.
class FakeGame {
public:
    // exeVersion 0 or 1 writes a recognisable executable, named `exeName`;
    // saveVersion 0 or 1 a saved state with a valid trailer; -1 leaves the
    // file out.
    FakeGame(const ScratchFolder& scratch, int exeVersion, int saveVersion, const std::string& exeName = "RV3.EXE");

    const std::string& folder() const { return folder_; }
    std::string exe() const { return exe_; }
    std::string save() const { return folder_ + "/F1GSTATE.SAV"; }

    void PutExe(std::int64_t offset, const std::vector<std::uint8_t>& bytes) const { PutBytes(exe_, offset, bytes); }
    std::vector<std::uint8_t> ExeBytes(std::int64_t offset, std::size_t count) const { return GetBytes(exe_, offset, count); }
    void PutSave(std::int64_t offset, const std::vector<std::uint8_t>& bytes) const { PutBytes(save(), offset, bytes); }
    std::vector<std::uint8_t> SaveBytes(std::int64_t offset, std::size_t count) const { return GetBytes(save(), offset, count); }
    // Renews the saved state's trailer after PutSave.
    void SealSave() const;

    static void PutBytes(const std::string& path, std::int64_t offset, const std::vector<std::uint8_t>& bytes);
    static std::vector<std::uint8_t> GetBytes(const std::string& path, std::int64_t offset, std::size_t count);
    static void Resize(const std::string& path, std::int64_t size);
    static std::int64_t Size(const std::string& path);

private:
    std::string folder_;
    std::string exe_;
};

// The executable size used for each build: a little beyond the signature.
std::int64_t FakeExeSize(int exeVersion);

// Bytes of a little-endian word or long.
std::vector<std::uint8_t> LE16(int v);
std::vector<std::uint8_t> LE32(std::int64_t v);

}  // namespace vk::test
