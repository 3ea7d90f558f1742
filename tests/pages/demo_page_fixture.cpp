// The per-test demo installation of the page tests.
#include "demo_page_fixture.h"

#include "demo/demo_game.h"
#include "game/game_folder.h"
#include "imaging/image.h"
#include "platform/filehelpers.h"
#include "platform/files.h"

namespace vk::test {

// The order matters: the demo game must exist before it can be recognised, and the folders before
// they are set. A failed ASSERT here makes GoogleTest skip the test body.
void DemoPageTest::SetUp() {
    game = scratch.File("game");
    temp = scratch.File("temp");
    program = scratch.File("program");
    ASSERT_TRUE(MakeDemoGame(game));
    ASSERT_TRUE(MakeFolder(temp));
    ASSERT_TRUE(MakeFolder(program));
    CurrentGame() = RecogniseGame(game);
    ASSERT_EQ(CurrentGame().exeVersion, kExeVersion113);
    SetTempFolder(temp);
    SetProgramPath(program + "/VELKORA.EXE");
    cs = AllocateCarSet();
    ASSERT_TRUE(cs);
    ResetCarSet(*cs);
}

// The current game and temporary folder are shared by the whole process, so they are reset to keep
// one test's folders out of the next.
void DemoPageTest::TearDown() {
    CurrentGame() = GameInstall();
    SetTempFolder("");
}

std::string DemoPageTest::GameFile(const std::string& relative) const { return game + "/" + relative; }

// Rows are stored bottom up, so y counted from the top becomes height − 1 − y. In a 330-row image,
// row 0 is stored 329 strides in.
std::uint8_t Pixel8(const std::uint8_t* image, int width, int height, int x, int y) {
    return image[PixelOffset(kDepth8) + static_cast<std::size_t>(ImageStride(width, kDepth8)) * (height - 1 - y) + x];
}

// Joins the stored blue, green and red bytes into 0xRRGGBB.
std::uint32_t Pixel24(const std::uint8_t* image, int width, int height, int x, int y) {
    const std::uint8_t* p =
        image + PixelOffset(kDepth24) + static_cast<std::size_t>(ImageStride(width, kDepth24)) * (height - 1 - y) + 3 * x;
    return static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
}

}  // namespace vk::test
