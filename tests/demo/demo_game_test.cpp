// The demo installation: recognised as build v1.13 with a valid saved
// state, every JAM of the name table imports at its page size, the menu
// art file expands and every team's images read back.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "demo/demo_game.h"
#include "game/game_folder.h"
#include "game/language_files.h"
#include "imaging/image.h"
#include "imaging/jam.h"
#include "imaging/menu_art.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "support/test_files.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One demo installation is built for the whole suite and shared by its tests, because building it
// for each would repeat the same work. A test must therefore leave the folder as it found it: the
// menu art test expands a copy, and the JAM test patches pages only with their own unchanged
// contents.
class DemoGame : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new test::ScratchFolder;
        ASSERT_TRUE(MakeDemoGame(folder_->path()));
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    // Dereferences the shared pointer, so it is valid only between the suite's set-up and its
    // tear-down.
    static const std::string& Folder() { return folder_->path(); }
    static test::ScratchFolder* folder_;
};
test::ScratchFolder* DemoGame::folder_ = nullptr;

TEST_F(DemoGame, IsRecognisedAsBuild113WithAValidSavedState) {
    GameInstall game = RecogniseGame(Folder());
    EXPECT_EQ(game.exeVersion, kExeVersion113);
    EXPECT_EQ(game.saveVersion, kExeVersion113);
    EXPECT_TRUE(VerifyGameFileChecksum(SaveFilePath(game)));
}

TEST_F(DemoGame, EveryLanguageFileHoldsTheLevelsText) {
    for (int language = 0; language < kLanguageCount; ++language) {
        char text[kLanguageTextCapacity];
        EXPECT_TRUE(ReadLanguageText(text, Folder(), language, kLevelsTextNumber)) << language;
    }
}

// One import to try: the index in the name table, the page height in rows and the count that
// ImportJam takes with it. The width is not kept, as each page here is 256 pixels wide.
struct JamSpec {
    int index, height, count;
    bool hardware;
};

// Lists 111 imports. Each of the two passes adds 11 * 4 + 3 = 47, software first and then
// hardware, and 17 software files follow that have no hardware entry here.
std::vector<JamSpec> NameTableFiles() {
    std::vector<JamSpec> files;
    for (int hw = 0; hw < 2; ++hw) {
        for (int t = 0; t < 11; ++t) {
            files.push_back({t, 384, 3, hw == 1});
            // The one group whose height depends on the kind: 64 rows in software, 256 in
            // hardware.
            files.push_back({35 + t, hw ? 256 : 64, 1, hw == 1});
            // Two files for each t, at neighbouring indices from 13 to 34. For t = 7 these are 27
            // and 28, which are 255 rows high instead of 254.
            for (int half = 0; half < 2; ++half) files.push_back({13 + 2 * t + half, t == 7 ? 255 : 254, 1, hw == 1});
        }
        files.push_back({11, 180, 12, hw == 1});
        files.push_back({12, 150, 10, hw == 1});
        files.push_back({59, 176, 11, hw == 1});
    }
    for (int i = 50; i <= 53; ++i) files.push_back({i, 256, 1, false});
    // Each pair is a height and a count, and row i belongs to index 100 + i. The order of the rows
    // therefore matters: index 103 is 156 rows high with a count of 2.
    static const int kUpgrade[11][2] = {{189, 3}, {189, 2}, {190, 1}, {156, 2}, {190, 2}, {172, 2},
                                        {254, 1}, {254, 1}, {164, 2}, {169, 2}, {168, 2}};
    for (int i = 0; i < 11; ++i) files.push_back({100 + i, kUpgrade[i][0], kUpgrade[i][1], false});
    files.push_back({46, 189, 3, false});  // the colour templates are the same files
    files.push_back({49, 254, 1, false});
    return files;
}

TEST_F(DemoGame, EveryJamOfTheNameTableImportsAndPatchesBackUnchanged) {
    GameInstall& game = CurrentGame();
    // The current game is state shared by the whole program. It is copied here and put back at the
    // end, so that later tests don't find it pointing at the demo folder.
    GameInstall saved = game;
    game.folder = Folder();
    Bytes scratch(1 << 20);
    for (const JamSpec& j : NameTableFiles()) {
        // The buffer has to fit the depth of the import, 24 bits for hardware and 8 for software,
        // as ImportJam is told no size for it.
        Bytes image(ImageSize(256, j.height, j.hardware ? kDepth24 : kDepth8));
        ASSERT_EQ(ImportJam(GameFolder(), image.data(), scratch.data(), scratch.size(), "", j.height, j.count, j.index,
                            j.hardware, false),
                  1)
            << JamName(j.index) << (j.hardware ? " hardware" : " software");
    }
    // A patch of an unchanged page reads back as the same page.
    for (int index : {3, 59, 50}) {
        // The second buffer is copied while the first is still all zeros. Equality at the end
        // therefore comes from the import after the patch and not from this copy. Height and count
        // must match the entry in the list above: 384 and 3 for index 3, 176 and 11 for 59, 256
        // and 1 for 50.
        Bytes image(ImageSize(256, index == 3 ? 384 : (index == 59 ? 176 : 256), kDepth8)), again = image;
        int h = index == 3 ? 384 : (index == 59 ? 176 : 256), n = index == 3 ? 3 : (index == 59 ? 11 : 1);
        ASSERT_EQ(ImportJam(GameFolder(), image.data(), scratch.data(), scratch.size(), "", h, n, index, false, false),
                  1);
        ASSERT_EQ(PatchJam(GameFolder(), image.data(), scratch.data(), scratch.size(), h, n, index, false, false), 1);
        ASSERT_EQ(ImportJam(GameFolder(), again.data(), scratch.data(), scratch.size(), "", h, n, index, false, false),
                  1);
        EXPECT_EQ(again, image) << index;
    }
    game = saved;
}

TEST_F(DemoGame, TeamLiveriesDiffer) {
    Bytes scratch(1 << 20);
    // A set keeps equal images once, so a size of 11 at the end means that no two teams share the
    // same picture.
    std::set<Bytes> seen;
    for (int t = 0; t < 11; ++t) {
        Bytes image(ImageSize(256, 384, kDepth24));
        ASSERT_TRUE(ImportHardwareJamFile(JamPath(Folder(), t, true), image.data(), scratch.data(), scratch.size(), "",
                                          384, 3, false));
        seen.insert(image);
    }
    EXPECT_EQ(seen.size(), 11u);
}

TEST_F(DemoGame, TreadStripsAndWheelBitmapsArePresent) {
    for (int n = 0; n < 4; ++n)
        for (int s = 0; s < 4; ++s) {
            char path[1024];
            // The folder, n and s fill the template, which gives 16 strips. Each must be 12800
            // bytes long and hold no zero byte.
            std::snprintf(path, sizeof path, StringText(str::TreadFilePath), Folder().c_str(), n, s);
            Bytes strip = test::ReadAll(NativePath(path));
            ASSERT_EQ(strip.size(), 12800u) << path;
            for (std::uint8_t v : strip) ASSERT_NE(v, 0);
        }
    // Walks the string numbers themselves, so the names from the first wheel to the last tread
    // must stay consecutive, with the wheels before TechJamTreadGy1. That border also selects the
    // size: 640 x 480 for wheels, 320 x 200 for treads.
    for (int id = str::TechJamWheelBlur0; id <= str::TechJamTreadBs2; ++id) {
        std::string p = GamePath(str::HardwareJamPath, Folder(), StringText(id));
        // Takes the last four characters off the path, and the bitmap is loaded under the name
        // that remains.
        p.resize(p.size() - 4);
        bool wheel = id < str::TechJamTreadGy1;
        Bytes image(ImageSize(wheel ? 640 : 320, wheel ? 480 : 200, kDepth24));
        EXPECT_TRUE(LoadBitmapFile(p, image.data(), wheel ? 640 : 320, wheel ? 480 : 200, kDepth24).ok()) << p;
    }
}

TEST_F(DemoGame, TheMenuArtFileHoldsCompressedTeamImagesThatExpand) {
    // A copy, so the other tests see the file as made.
    test::ScratchFolder temp, copy;
    SetTempFolder(temp.path());
    std::string art = copy.File("RV3ART5.BIN");
    test::WriteAll(art, test::ReadAll(NativePath(GamePath(str::MenuArtPath, Folder()))));
    // Checked before and after the expansion, so the change of state is shown to come from
    // ExpandMenuArtFile. The team images are read only once the file is expanded.
    ASSERT_TRUE(MenuArtNeedsExpanding(art));
    Bytes bytes(kArtBufferSize), composite(kCompositeSize);
    std::vector<std::uint16_t> pixels(kArtMaxPixels);
    ASSERT_TRUE(ExpandMenuArtFile(art, bytes.data(), pixels.data()));
    EXPECT_FALSE(MenuArtNeedsExpanding(art));
    std::set<Bytes> seen;
    for (int team = 0; team < 11; ++team) {
        ASSERT_TRUE(ReadTeamArtFile(art, composite.data(), bytes.data(), pixels.data(), team)) << team;
        // Stores a copy, since the next team is read into the same buffer.
        seen.insert(composite);
    }
    EXPECT_EQ(seen.size(), 11u);
    // The temporary folder set above belongs to this test's scratch folder, so the setting is
    // cleared before that object goes out of scope.
    SetTempFolder("");
}

// Builds the game twice in separate folders and compares five files byte for byte. It needs two
// fresh builds, so it does not use the shared one. A time stamp or an unseeded random value in any
// of the five would fail it.
TEST(DemoGameBuild, IsDeterministic) {
    test::ScratchFolder a, b;
    ASSERT_TRUE(MakeDemoGame(a.path()));
    ASSERT_TRUE(MakeDemoGame(b.path()));
    for (const char* f : {"RV3.EXE", "F1GSTATE.SAV", "BITMAPS/RV3ART5.BIN", "RV3JAMS/Liveries/WILLIA98.JAM",
                          "RV3JAMSH/GenJam/Podgen04.JAM"})
        EXPECT_EQ(test::ReadAll(a.File(f)), test::ReadAll(b.File(f))) << f;
}

}  // namespace
}  // namespace vk
