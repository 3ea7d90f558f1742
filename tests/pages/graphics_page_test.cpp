// The graphics page record: the questions a press asks first, what each
// button changes and what the window is told to do afterwards.
#include <gtest/gtest.h>

#include <string>

#include "imaging/image.h"
#include "pages/demo_page_fixture.h"
#include "pages/graphics_page.h"
#include "pages/livery.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using test::Bytes;

// Opens the livery page for team index 4 on the two image buffers. The page works through blocks
// pointing into these vectors, so they must keep their size and storage while it is in use.
class GraphicsPageTest : public test::DemoPageTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it creates the car set that OpenGraphicsPage is
        // given.
        DemoPageTest::SetUp();
        software.assign(ItemImageSize(ItemCategory::Livery, kSoftware), 0);
        hardware.assign(ItemImageSize(ItemCategory::Livery, kHardware), 0);
        page = OpenGraphicsPage(kLiveryItem, 4, *cs, BlockOf(software), BlockOf(hardware));
    }
    // A software livery BMP whose pixels are all `value`.
    std::string SoftwareBitmap(std::uint8_t value) {
        // Takes its size from the software buffer, so the bitmap always fits that form. Each call
        // writes the same file name and replaces the bitmap of an earlier call.
        Bytes image(software.size());
        FillImage(image.data(), kLiveryWidth, kLiveryHeight, 0, value, kDepth8);
        const std::string path = scratch.File("livery.bmp");
        EXPECT_TRUE(SaveBitmapFile(path, image.data(), kLiveryWidth, kLiveryHeight).ok());
        return path;
    }
    ImageSource State(int form) const { return cs->teams[4].liverySource[form]; }

    Bytes software, hardware;
    GraphicsPage page;
};

// With both forms empty, these five presses must return no message, no question and no request to
// repaint, and the car set must stay unmarked as changed.
TEST_F(GraphicsPageTest, ANewPageShowsHardwareAndTheButtonsThatNeedAnImageDoNothing) {
    EXPECT_EQ(page.shownForm, kHardware);
    for (PageButton button : {PageButton::Export, PageButton::SaveAs, PageButton::Remove,
                              PageButton::GenerateSoftware, PageButton::GenerateHardware}) {
        PressOutcome o = Press(page, *cs, button, "");
        EXPECT_EQ(o.message, kNoMessage) << static_cast<int>(button);
        EXPECT_EQ(o.ask, PageQuestion::None) << static_cast<int>(button);
        EXPECT_FALSE(o.repaint || o.changed) << static_cast<int>(button);
    }
    EXPECT_EQ(cs->changed, 0);
}

// Load takes two presses. With an empty path it only returns the question and changes nothing, and
// with the chosen path it does the work. ShowSoftware comes first because the page opens on the
// hardware form and the bitmap is a software one.
TEST_F(GraphicsPageTest, LoadAsksForAFileThenLoadsItIntoTheShownForm) {
    Press(page, *cs, PageButton::ShowSoftware, "");
    PressOutcome ask = Press(page, *cs, PageButton::Load, "");
    EXPECT_EQ(ask.ask, PageQuestion::OpenFile);
    EXPECT_EQ(State(kSoftware), ImageSource::None);
    PressOutcome o = Press(page, *cs, PageButton::Load, SoftwareBitmap(77));
    EXPECT_EQ(o.message, kNoMessage);
    EXPECT_TRUE(o.repaint && o.changed);
    EXPECT_EQ(State(kSoftware), ImageSource::BitmapFile);
    EXPECT_EQ(software[PixelOffset(kDepth8) + 100], 77);
    EXPECT_NE(cs->changed, 0);
}

// Generation goes from the shown form to the other. Asking for the form already shown does
// nothing, and generating the other one also switches the page to it, so the result is what the
// user sees.
TEST_F(GraphicsPageTest, GeneratingHardwareShowsTheHardwareForm) {
    Press(page, *cs, PageButton::ShowSoftware, "");
    ASSERT_EQ(Press(page, *cs, PageButton::Load, SoftwareBitmap(5)).message, kNoMessage);
    EXPECT_EQ(Press(page, *cs, PageButton::GenerateSoftware, "").message, kNoMessage);  // points at the shown form
    EXPECT_EQ(State(kHardware), ImageSource::None);
    PressOutcome o = Press(page, *cs, PageButton::GenerateHardware, "");
    EXPECT_EQ(o.message, kNoMessage);
    EXPECT_EQ(o.shownForm, kHardware);
    EXPECT_EQ(page.shownForm, kHardware);
    EXPECT_EQ(State(kHardware), ImageSource::Generated);
}

// The first press only asks. The last argument carries the confirmation, and only then are the
// state reset and the buffer filled with zeros at its old size.
TEST_F(GraphicsPageTest, RemoveAsksFirstAndThenClearsTheSlot) {
    Press(page, *cs, PageButton::ShowSoftware, "");
    ASSERT_EQ(Press(page, *cs, PageButton::Load, SoftwareBitmap(9)).message, kNoMessage);
    EXPECT_EQ(Press(page, *cs, PageButton::Remove, "").ask, PageQuestion::ConfirmRemove);
    EXPECT_EQ(State(kSoftware), ImageSource::BitmapFile);
    PressOutcome o = Press(page, *cs, PageButton::Remove, "", true);
    EXPECT_TRUE(o.repaint && o.changed);
    EXPECT_EQ(State(kSoftware), ImageSource::None);
    EXPECT_EQ(software, Bytes(software.size(), 0));
}

// An image imported from the game is already there, so exporting it gives no message. Saving it
// and loading that file turns its state from GameFile into BitmapFile, and the same Export then
// patches the game and reports it.
TEST_F(GraphicsPageTest, ImportThenExportReportsThePatchAndAGameImageIsNotExported) {
    PressOutcome imported = Press(page, *cs, PageButton::Import, "");
    EXPECT_EQ(imported.message, kNoMessage);
    EXPECT_EQ(State(kHardware), ImageSource::GameFile);
    EXPECT_EQ(Press(page, *cs, PageButton::Export, "").message, kNoMessage);  // the game holds it already
    EXPECT_EQ(Press(page, *cs, PageButton::SaveAs, "").ask, PageQuestion::SaveFile);
    const std::string saved = scratch.File("hw.bmp");
    ASSERT_EQ(Press(page, *cs, PageButton::SaveAs, saved).message, kNoMessage);
    ASSERT_EQ(Press(page, *cs, PageButton::Load, saved).message, kNoMessage);
    EXPECT_EQ(Press(page, *cs, PageButton::Export, "").message, MessageId(str::FilePatchedSuccessfully));
}

TEST_F(GraphicsPageTest, LoadingThePageReportsAndFallsBack) {
    // Sets the state directly, as if a saved car set named a bitmap that has since gone. The load
    // returns true because the fallback settles the slot at None, with one message for the
    // failure.
    cs->teams[4].liverySource[kSoftware] = ImageSource::BitmapFile;
    CopyField(cs->teams[4].liveryPath[kSoftware], "/no/such/file.bmp");
    PageMessages messages;
    EXPECT_TRUE(LoadPage(page, *cs, &messages));
    ASSERT_EQ(messages.count, 1);
    EXPECT_EQ(messages.ids[0], MessageId(str::CouldntLoadBitmap));
    EXPECT_EQ(State(kSoftware), ImageSource::None);
    EXPECT_EQ(PageShows(page, *cs), ImageSource::None);
}

}  // namespace
}  // namespace vk
