// Two versions of one car set compared: a car set imported whole from the
// demo game, saved, then changed in one way and saved again.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "carset/carset_file.h"
#include "carset/item_sources.h"
#include "game/game_folder.h"
#include "imaging/image.h"
#include "review/carset_diff.h"
#include "review/carset_items.h"
#include "support/demo_game_test.h"
#include "support/test_files.h"
#include "transfer/transfer.h"
#include "velkora_strings.h"

namespace vk {
namespace {

// Checks the text that a comparison of two saved car sets comes down to, one kind of change at a
// time. SetUp imports the demo game and saves it as A.RV3; SaveChanged opens A afresh, applies one
// change and saves B.RV3; Lines opens both again and returns the difference lines. The files lie
// in one scratch folder, so a test has to call SaveChanged before Lines, and each SaveChanged
// writes over the B of the case before.
class Diff : public test::DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        TransferSelection all;
        // With every box set, the import brings in the pictures that the livery and cockpit cases
        // need to start from.
        for (int id : kSelectionBoxes) all.Set(id, true);
        ASSERT_TRUE(ApplyImport(*carSet_, CurrentGame(), all).ok());
        ASSERT_TRUE(SaveCarSet(*carSet_, files_.File("A.RV3")).ok());
    }
    std::unique_ptr<CarSet> Open(const std::string& name) {
        auto carSet = AllocateCarSet();
        // An EXPECT, since gtest's ASSERT macros return without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(OpenCarSet(*carSet, files_.File(name)).ok()) << name;
        return carSet;
    }
    // B.RV3: A with `change` made to it.
    void SaveChanged(const std::function<void(CarSet&)>& change) {
        auto b = Open("A.RV3");
        change(*b);
        ASSERT_TRUE(SaveCarSet(*b, files_.File("B.RV3")).ok());
    }
    std::vector<std::string> Lines() {
        CarSetDiff diff;
        // Both car sets are temporaries that end with this statement, so DiffLines works from diff
        // alone.
        EXPECT_TRUE(CompareCarSets(*Open("A.RV3"), *Open("B.RV3"), diff).ok());
        return DiffLines(diff);
    }
    test::ScratchFolder files_;
};

// A pixel of the hardware livery of team 3 changed through a bitmap file,
// as a page's Load would bring it in.
void ChangeLiveryPixel(CarSet& carSet, const std::string& bmp) {
    const CarSetItem& item = *FindCarSetItem("livery-03-hw");
    std::vector<std::uint8_t> image;
    ASSERT_TRUE(LoadCarSetItem(carSet, item, image));
    // Row 10 from the top is stored row height - 1 - 10, and column 20 starts 20 * 3 bytes into
    // it. The XOR flips one bit, so the pixel differs whatever it held.
    const ItemImageForm f = CarSetItemForm(item);
    // Picture row 10, column 20 (rows lie bottom-up).
    image[PixelOffset(kDepth24) + (f.height - 1 - 10) * ImageStride(f.width, kDepth24) + 20 * 3] ^= 0x80;
    ASSERT_TRUE(SaveBitmapFile(bmp, image.data(), f.width, f.height).ok());
    *ItemSource(carSet, ItemCategory::Livery, 3, kHardware) = ImageSource::BitmapFile;
    CopyField(ItemPath(carSet, ItemCategory::Livery, 3, kHardware), kPathCapacity, bmp.c_str());
}

TEST_F(Diff, EachKindOfChangeIsListedWithBothSides) {
    auto a = Open("A.RV3");
    const std::string name = a->teams[3].teamName;
    std::string order, swapped;
    for (int t = 0; t < kTeamCount; ++t) {
        int mine = a->teams[t].pitBoxPosition;
        // Teams 0 and 1 trade numbers, since 1 - t is 1 for 0 and 0 for 1; later teams keep
        // theirs. Building both texts from A keeps the test independent of the demo game's order.
        int other = t < 2 ? a->teams[1 - t].pitBoxPosition : mine;
        order += (t ? " " : "") + std::to_string(mine);
        swapped += (t ? " " : "") + std::to_string(other);
    }
    const std::string bmp = files_.File("livery.bmp");
    const struct {
        const char* what;
        std::function<void(CarSet&)> change;
        std::vector<std::string> lines;
    } cases[] = {
        {"nothing", [](CarSet&) {}, {}},
        {"a team name", [](CarSet& c) { CopyField(c.teams[3].teamName, "Blue & <Co>"); },
         {"teams[3].teamName: \"" + name + "\" -> \"Blue & <Co>\""}},
        {"a driver value and a misc setting",
         [](CarSet& c) {
             c.teams[0].driver[1].racePerformance = 12345;
             c.misc.oppositionSpread = 2;
         },
         {"teams[0].drivers[1].racePerformance: " + std::to_string(a->teams[0].driver[1].racePerformance) + " -> 12345",
          "misc.oppositionSpread: " + std::to_string(a->misc.oppositionSpread) + " -> 2"}},
        {"one livery pixel", [&](CarSet& c) { ChangeLiveryPixel(c, bmp); },
         {"livery-03-hw: CarSetFile, 1 pixels differ in x 20-20, y 10-10"}},
        {"an item removed", [](CarSet& c) { *ItemSource(c, ItemCategory::Cockpit, 5, kSoftware) = ImageSource::None; },
         {"cockpit-05-sw: CarSetFile -> None"}},
        {"the pit box order",
         [](CarSet& c) { std::swap(c.teams[0].pitBoxPosition, c.teams[1].pitBoxPosition); },
         {"pitBoxOrder: " + order + " -> " + swapped}},
    };
    // Whole lists are compared, so a second, unwanted difference fails a case too.
    for (const auto& c : cases) {
        SaveChanged(c.change);
        EXPECT_EQ(Lines(), c.lines) << c.what;
    }
}

}  // namespace
}  // namespace vk
