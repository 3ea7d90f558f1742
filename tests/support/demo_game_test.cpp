/*
 * Runs around each test: SetUp saves the current game before replacing it with the generated one,
 * and TearDown puts that saved value back.
 */
#include "support/demo_game_test.h"

#include "demo/demo_game.h"
#include "platform/filehelpers.h"

namespace vk::test {

void DemoGameTest::SetUp() {
    ASSERT_TRUE(MakeDemoGame(game_.path()));
    saved_ = CurrentGame();
    CurrentGame() = RecogniseGame(game_.path());
    SetTempFolder(temp_.path());
    carSet_ = AllocateCarSet();
    ResetCarSet(*carSet_);
}

void DemoGameTest::TearDown() {
    CurrentGame() = saved_;
    SetTempFolder("");
}

}  // namespace vk::test
