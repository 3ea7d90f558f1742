// A test fixture on a freshly generated demo installation: the program's
// current game points at it, the temporary folder is the test's own, and a
// New car set is ready. Both are put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "carset/carset.h"
#include "game/game_folder.h"
#include "support/test_files.h"

namespace vk::test {

class DemoGameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ScratchFolder game_, temp_;
    GameInstall saved_;
    std::unique_ptr<CarSet> carSet_;
};

}  // namespace vk::test
