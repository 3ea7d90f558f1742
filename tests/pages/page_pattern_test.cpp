// The shared page pattern: the state changes of the buttons on the two
// forms, the fallback of a failed load, the form shown and the enabling.
#include <gtest/gtest.h>

#include <cstring>

#include "carset/carset.h"
#include "pages/page_pattern.h"
#include "platform/filehelpers.h"
#include "support/test_files.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using S = ImageSource;

// Fixture with the livery of team 3 as the item under test. Set, State and Path go straight to the
// car set, while the Record functions work through the pointers in forms, so a test sees what
// really landed in the team's fields.
class PagePattern : public ::testing::Test {
protected:
    // Runs anew for each test. The forms are taken last, because they point into the car set that
    // was just allocated.
    void SetUp() override {
        cs = AllocateCarSet();
        ResetCarSet(*cs);
        forms = FormsOf(*cs, ItemCategory::Livery, 3);
    }
    void Set(int form, S state, const char* path) {
        cs->teams[3].liverySource[form] = state;
        CopyField(cs->teams[3].liveryPath[form], path);
    }
    S State(int form) const { return cs->teams[3].liverySource[form]; }
    std::string Path(int form) const { return cs->teams[3].liveryPath[form]; }

    std::unique_ptr<CarSet> cs;
    // Holds pointers into *cs, not copies: replacing cs without calling FormsOf again would leave
    // them dangling.
    FormPair forms;
};

TEST_F(PagePattern, FormsOfPointsAtTheItemsFields) {
    ASSERT_TRUE(forms.valid());
    EXPECT_EQ(forms.source[1], &cs->teams[3].liverySource[1]);
    EXPECT_EQ(forms.path[0], cs->teams[3].liveryPath[0]);
    // The pit box sheet belongs to the whole car set, so its fields sit in pitBoxes[form] and not
    // in a team.
    FormPair boxes = FormsOf(*cs, ItemCategory::PitBox, 0);
    EXPECT_EQ(boxes.source[1], &cs->pitBoxes[1].source);
    EXPECT_FALSE(FormsOf(*cs, ItemCategory::Cockpit, 11).valid());
}

TEST_F(PagePattern, NewImageInOneFormMakesAGeneratedOtherFormConvertAgain) {
    Set(0, S::CarSetFile, "");
    // A Generated form is derived from the other one. When its source changes it keeps its state
    // but loses the path of the old conversion, and the missing path is what asks for a new one.
    Set(1, S::Generated, "T:\\Car031.tmp");
    RecordImported(forms, 0);
    EXPECT_EQ(State(0), S::GameFile);
    EXPECT_EQ(State(1), S::Generated);
    EXPECT_EQ(Path(1), "");

    // The path is filled again, since the import above cleared it; otherwise the last check would
    // pass without RecordLoaded doing anything.
    Set(1, S::Generated, "T:\\Car031.tmp");
    RecordLoaded(forms, 0, "C:\\art\\car.bmp");
    EXPECT_EQ(State(0), S::BitmapFile);
    EXPECT_EQ(Path(0), "C:\\art\\car.bmp");
    EXPECT_EQ(Path(1), "");
}

TEST_F(PagePattern, ANonGeneratedOtherFormIsLeftAlone) {
    Set(0, S::GameFile, "");
    Set(1, S::BitmapFile, "C:\\hw.bmp");
    RecordLoaded(forms, 0, "C:\\sw.bmp");
    RecordRemoved(forms, 0);
    EXPECT_EQ(State(1), S::BitmapFile);
    EXPECT_EQ(Path(1), "C:\\hw.bmp");
}

// A Generated form cannot outlive its source: with nothing left to convert from, its state goes to
// None as well.
TEST_F(PagePattern, RemovingTheSourceOfAGeneratedFormDropsBoth) {
    Set(0, S::BitmapFile, "C:\\sw.bmp");
    Set(1, S::Generated, "T:\\Car031.tmp");
    RecordRemoved(forms, 0);
    EXPECT_EQ(State(0), S::None);
    EXPECT_EQ(Path(0), "");
    EXPECT_EQ(State(1), S::None);
    EXPECT_EQ(Path(1), "");
}

TEST_F(PagePattern, FallbackGoesToTheCarSetFileThenToNone) {
    // Form 0 is the one whose load failed, form 1 the other. Version 110 or 100 means there is a
    // car set file to fall back to, 0 that there is none. So GameFile with 110 becomes CarSetFile,
    // but GameFile with 0 becomes None; a failed CarSetFile also ends at None, or it would fall
    // back to itself.
    struct Case {
        S from;
        int fileVersion;
        S other;
        S expected;
        S otherExpected;
        bool otherKeepsPath;
    };
    const Case cases[] = {
        {S::GameFile, 110, S::Generated, S::CarSetFile, S::Generated, false},
        {S::BitmapFile, 100, S::Generated, S::CarSetFile, S::Generated, false},
        {S::Generated, 110, S::CarSetFile, S::CarSetFile, S::CarSetFile, true},
        {S::GameFile, 0, S::BitmapFile, S::None, S::BitmapFile, true},
        {S::GameFile, 0, S::Generated, S::None, S::None, false},  // never Generated from nothing
        {S::CarSetFile, 110, S::Generated, S::None, S::None, false},
        {S::CarSetFile, 110, S::GameFile, S::None, S::GameFile, true},
    };
    // Both forms are set again for each case, so no row depends on the one before it.
    for (const Case& c : cases) {
        Set(0, c.from, "C:\\x.bmp");
        Set(1, c.other, "C:\\other.bmp");
        RecordFallback(forms, 0, c.fileVersion);
        EXPECT_EQ(State(0), c.expected) << ImageSourceName(c.from) << " " << c.fileVersion;
        EXPECT_EQ(Path(0), "");
        EXPECT_EQ(State(1), c.otherExpected) << ImageSourceName(c.from) << " " << c.fileVersion;
        EXPECT_EQ(Path(1), c.otherKeepsPath ? "C:\\other.bmp" : "") << ImageSourceName(c.from);
    }
}

// The software state comes first in the call, the hardware state second. A Generated hardware form
// counts as present.
TEST(ChooseShownForm, HardwareFirstThenSoftwareElseHardware) {
    EXPECT_EQ(ChooseShownForm(S::CarSetFile, S::Generated), kHardware);
    EXPECT_EQ(ChooseShownForm(S::GameFile, S::None), kSoftware);
    EXPECT_EQ(ChooseShownForm(S::None, S::None), kHardware);
}

TEST(EnablingFor, ButtonsByStateFormAndGame) {
    struct Case {
        S shown;
        int form;
        int exe;
        bool bitmap;
        // noImage, unable, import, export, saveAs, remove, genSoftware, genHardware
        bool expected[8];
    };
    // In these rows import is on only with exe 0, and export needs an image besides. Save As and
    // Remove follow the state alone. The generate button for the other form is off when the shown
    // form is None or itself Generated.
    const Case cases[] = {
        {S::None, kSoftware, 0, false, {true, false, true, false, false, false, false, false}},
        {S::None, kHardware, -101, false, {true, false, false, false, false, false, false, false}},
        {S::GameFile, kSoftware, 1, true, {false, false, false, false, true, true, false, true}},
        {S::BitmapFile, kHardware, 0, true, {false, false, true, true, true, true, true, false}},
        {S::CarSetFile, kSoftware, -100, true, {false, false, false, false, true, true, false, true}},
        {S::Generated, kHardware, 0, true, {false, false, true, true, true, true, false, false}},
        {S::BitmapFile, kSoftware, 0, false, {false, true, true, true, true, true, false, true}},
    };
    for (const Case& c : cases) {
        PageEnabling e = EnablingFor(c.shown, c.form, c.exe, c.bitmap);
        // Must keep the order of expected[8], as the two are compared by index only.
        bool got[8] = {e.noImageLabel, e.unableLabel,  e.importButton,     e.exportButton,
                       e.saveAsButton, e.removeButton, e.generateSoftware, e.generateHardware};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(got[i], c.expected[i]) << ImageSourceName(c.shown) << " form " << c.form << " exe " << c.exe
                                             << " field " << i;
        EXPECT_TRUE(e.loadButton);
    }
}

TEST(TempItemPath, FillsFolderNumberAndForm) {
    test::ScratchFolder dir;
    SetTempFolder(dir.path());
    // The number takes two digits and the form one: 14 and 1 give 141, 3 and 0 give 030.
    EXPECT_EQ(TempItemPath(str::TempCarPath, 14, 1), dir.path() + "\\Car141.tmp");
    EXPECT_EQ(TempItemPath(str::TempPitJackPath, 3, 0), dir.path() + "\\Pjack030.tmp");
    SetTempFolder("");
    EXPECT_EQ(TempItemPath(str::TempCarPath, 1, 0), "");
}

TEST(PageMessages, KeepsTheOrderAndStopsAtItsCapacity) {
    PageMessages m;
    m.Add(MessageId(1023));
    m.Add(MessageId(1060));
    EXPECT_EQ(m.count, 2);
    EXPECT_EQ(m.ids[0], MessageId(1023));
    EXPECT_TRUE(m.Has(MessageId(1060)));
    // Two messages plus twenty exceed the capacity; the surplus is dropped without an error. Were
    // repeated ids merged, the count would stop at 3.
    for (int i = 0; i < 20; ++i) m.Add(MessageId(7));
    EXPECT_EQ(m.count, PageMessages::kCapacity);
}

}  // namespace
}  // namespace vk
