/*
 * Creates and removes one folder per ScratchFolder object, and moves whole files to and from byte
 * vectors. The folder's name joins process id, counter and test name, so parallel test processes
 * and two folders in one test stay apart.
 */
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace vk::test {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    static std::atomic<int> counter{0};
    // Null outside a running test, hence the fallback name.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "scratch";
    // Parameterised tests have slashes in their names, which would otherwise make nested folders.
    for (char& c : name)
        if (c == '/') c = '_';
    fs::path p = fs::temp_directory_path() / ("velkora-test-" + std::to_string(::getpid()) + "-" +
                                              std::to_string(counter++) + "-" + name);
    // A process id can come round again, so leftovers under the same name go first.
    fs::remove_all(p);
    fs::create_directories(p);
    path_ = p.string();
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // Files a test made read-only must not keep the folder alive.
    for (auto& entry : fs::recursive_directory_iterator(path_, ec))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string ScratchFolder::File(const std::string& name) const { return path_ + "/" + name; }

// A file that cannot be opened reads as an empty vector.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::vector<std::uint8_t>& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

}  // namespace vk::test
