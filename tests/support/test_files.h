// Helpers shared by the native tests: a scratch folder per test, and whole
// files read and written as byte vectors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vk::test {

// A fresh empty folder under the build tree, removed when it goes out of scope.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const;  // path of a file inside it

private:
    std::string path_;
};

std::vector<std::uint8_t> ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::vector<std::uint8_t>& data);

}  // namespace vk::test
