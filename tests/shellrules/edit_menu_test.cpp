// The Edit menu's decisions: captions and greying from the history, the tab
// and team shown before a step, and which Ctrl+Z an edit box keeps.
#include <gtest/gtest.h>

#include <memory>

#include "carset/carset.h"
#include "carset/history.h"
#include "shellrules/edit_menu.h"
#include "shellrules/rules.h"
#include "velkora_strings.h"

namespace vk {
namespace {

TEST(EditMenu, CaptionsNameTheStepsAndGreyWhenThereIsNothing) {
    std::unique_ptr<CarSet> cs = AllocateCarSet();
    ResetCarSet(*cs);
    EnableHistory(*cs);
    EditMenuItems items = EditMenuFor(*cs);
    EXPECT_FALSE(items.undoEnabled);
    EXPECT_FALSE(items.redoEnabled);
    EXPECT_EQ(items.undoCaption, "&Undo\tCtrl+Z");
    EXPECT_EQ(items.redoCaption, "&Redo\tCtrl+Y");

    CopyField(cs->teams[0].teamName, "Other");
    MarkChanged(*cs, PlainStepName(str::StepQuickEdit, EditPage::Performance));
    items = EditMenuFor(*cs);
    EXPECT_TRUE(items.undoEnabled);
    EXPECT_FALSE(items.redoEnabled);
    EXPECT_EQ(items.undoCaption, "&Undo Quick Edit\tCtrl+Z");

    ASSERT_TRUE(Undo(*cs));
    items = EditMenuFor(*cs);
    EXPECT_FALSE(items.undoEnabled);
    EXPECT_TRUE(items.redoEnabled);
    EXPECT_EQ(items.redoCaption, "&Redo Quick Edit\tCtrl+Y");

    CopyField(cs->teams[0].teamName, "Third");
    MarkChanged(*cs, ItemStepName(str::StepLoadFormat, ItemCategory::Livery, kHardware));
    EXPECT_EQ(EditMenuFor(*cs).undoCaption, "&Undo Load Hardware Car Bitmap\tCtrl+Z");
}

TEST(EditMenu, EveryPageOfAStepHasItsTab) {
    for (EditPage page : {EditPage::Cars, EditPage::Helmets, EditPage::Cockpits, EditPage::PitCrews, EditPage::Wheels,
                          EditPage::PitBoxes, EditPage::Artwork, EditPage::Teams, EditPage::Performance,
                          EditPage::Miscellaneous}) {
        const int tab = TabOfEditPage(page);
        ASSERT_GE(tab, 0) << static_cast<int>(page);
        ASSERT_LT(tab, kTabCount);
    }
    EXPECT_EQ(TabPageAt(TabOfEditPage(EditPage::Cars)).labelId, str::TabCars);
    EXPECT_EQ(TabPageAt(TabOfEditPage(EditPage::Miscellaneous)).labelId, str::TabMiscellaneous);
    EXPECT_EQ(TabOfEditPage(EditPage::None), -1);
}

TEST(EditMenu, AStepIsShownOnItsTabWithItsTeamWhereTheTabShowsOneTeam) {
    const int cars = TabOfEditPage(EditPage::Cars);
    const int performance = TabOfEditPage(EditPage::Performance);
    struct Case {
        StepPlace place;
        int shownTab, shownTeam;
        int tab, team;
    } cases[] = {
        {{EditPage::Cars, 4}, performance, 9, cars, 4},        // another tab and team
        {{EditPage::Cars, 4}, cars, 4, cars, 4},               // already there
        {{EditPage::Performance, 4}, cars, 9, performance, 9},  // a page of all teams keeps the team
        {{EditPage::None, 4}, cars, 9, cars, 9},               // no page: nothing moves
    };
    for (const Case& c : cases) {
        const EditView view = ViewForStep(c.place, c.shownTab, c.shownTeam);
        EXPECT_EQ(view.tab, c.tab) << static_cast<int>(c.place.page);
        EXPECT_EQ(view.team, c.team) << static_cast<int>(c.place.page);
    }
}

TEST(EditMenu, OnlyATypedEditBoxKeepsCtrlZ) {
    EXPECT_TRUE(EditBoxTakesKey(true, true, true, false, 'Z'));
    EXPECT_FALSE(EditBoxTakesKey(true, false, true, false, 'Z'));  // not typed into since it took the focus
    EXPECT_FALSE(EditBoxTakesKey(false, true, true, false, 'Z'));  // not an edit box
    EXPECT_FALSE(EditBoxTakesKey(true, true, true, true, 'Z'));    // Ctrl+Shift+Z is Redo
    EXPECT_FALSE(EditBoxTakesKey(true, true, true, false, 'Y'));   // an edit box has no redo
    EXPECT_FALSE(EditBoxTakesKey(true, true, false, false, 'Z'));  // a plain z is typing
}

}  // namespace
}  // namespace vk
