// A fresh demo game installation per test for the page operations: the game
// folder recognised as the current game, a temporary folder, a program folder
// for the templates, and a new car set.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "carset/carset.h"
#include "pages/page_pattern.h"
#include "support/test_files.h"

namespace vk::test {

using Bytes = std::vector<std::uint8_t>;

class DemoPageTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Native path of a file of the game folder, e.g. "RV3JAMS/Liveries/WILLIA98.JAM".
    std::string GameFile(const std::string& relative) const;
    // A zero-filled buffer and a Block over it.
    static Block BlockOf(Bytes& bytes) { return {bytes.data(), bytes.size()}; }

    ScratchFolder scratch;
    std::string game;
    std::string temp;
    std::string program;  // folder of the program file
    std::unique_ptr<CarSet> cs;
};

// Pixel (x, y from the top) of an 8-bit image, and the blue-green-red bytes
// of a 24-bit one.
std::uint8_t Pixel8(const std::uint8_t* image, int width, int height, int x, int y);
std::uint32_t Pixel24(const std::uint8_t* image, int width, int height, int x, int y);  // 0xRRGGBB

}  // namespace vk::test
