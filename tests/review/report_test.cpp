// The car set report as files: what a car set without pictures shows, the
// pictures written as the items' own pixels, and a report that cannot be
// finished leaving nothing of itself behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carset/carset_file.h"
#include "game/game_folder.h"
#include "imaging/png.h"
#include "platform/files.h"
#include "review/carset_items.h"
#include "review/report.h"
#include "support/demo_game_test.h"
#include "support/test_files.h"
#include "transfer/transfer.h"
#include "velkora_strings.h"

namespace vk {
namespace {

std::string Page(const std::string& folder) {
    std::vector<std::uint8_t> bytes = test::ReadAll(folder + "/" + kReportPageName);
    return std::string(bytes.begin(), bytes.end());
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class Report : public test::DemoGameTest {};

TEST_F(Report, ACarSetWithoutPicturesShowsALabelledBoxForEach) {
    test::ScratchFolder out;
    ASSERT_TRUE(WriteCarSetReport(*carSet_, out.path()).ok());
    const std::string page = Page(out.path());
    EXPECT_EQ(Count(page, "<img"), 0u);
    // Every item of the car set, and both forms of each driver's helmet.
    const std::size_t boxes = CarSetItems().size() + kTeamCount * 2 * 2;
    EXPECT_EQ(Count(page, "class=\"none\""), boxes);
    EXPECT_EQ(ListFiles(out.path()), std::vector<std::string>{kReportPageName});
}

TEST_F(Report, EveryPictureIsTheItemsOwnPixels) {
    TransferSelection all;
    for (int id : kSelectionBoxes) all.Set(id, true);
    ASSERT_TRUE(ApplyImport(*carSet_, CurrentGame(), all).ok());
    CopyField(carSet_->teams[2].teamName, "<i>&\"x");
    test::ScratchFolder out;
    ASSERT_TRUE(WriteCarSetReport(*carSet_, out.path()).ok());
    const std::string page = Page(out.path());
    EXPECT_NE(page.find("&lt;i&gt;&amp;&quot;x"), std::string::npos);
    EXPECT_EQ(page.find("<i>&"), std::string::npos);
    std::vector<std::uint8_t> want, got;
    for (const CarSetItem& item : CarSetItems()) {
        ASSERT_TRUE(LoadCarSetItem(*carSet_, item, want)) << item.name;
        const ItemImageForm f = CarSetItemForm(item);
        got.assign(want.size(), 0);
        ASSERT_TRUE(LoadPngFile(out.File(item.name + ".png"), got.data(), f.width, f.height, f.depth).ok()) << item.name;
        EXPECT_EQ(got, want) << item.name;
        EXPECT_NE(page.find("src=\"" + item.name + ".png\""), std::string::npos) << item.name;
    }
}

TEST_F(Report, AReportThatCannotBeFinishedTakesBackWhatItWrote) {
    TransferSelection all;
    for (int id : kSelectionBoxes) all.Set(id, true);
    ASSERT_TRUE(ApplyImport(*carSet_, CurrentGame(), all).ok());
    test::ScratchFolder out;
    // The page's own name is taken by a folder, so the last step fails.
    ASSERT_TRUE(MakeFolder(out.File(kReportPageName)));
    test::WriteAll(out.File("mine.txt"), {1, 2, 3});
    EXPECT_EQ(WriteCarSetReport(*carSet_, out.path()), MessageId(str::ReportCouldntWrite));
    EXPECT_EQ(ListFiles(out.path()), std::vector<std::string>{"mine.txt"});
}

}  // namespace
}  // namespace vk
