// The tool tips of the terse controls: every tip sits on a control that its
// dialog template has, says something short enough for a tip, and every
// control of the kinds that need one has one.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "shellrules/tool_tips.h"
#include "support/resource_script.h"
#include "transfer/selection.h"
#include "velkora_strings.h"

namespace vk {
namespace {

class ToolTips : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        for (const rc::Dialog& d :
             rc::ReadDialogs(rc::ReadLines(rc::ResourcesFolder() + "velkora.rc"), rc::ReadSymbols(), &errors))
            dialogs_[d.id] = d;
        ASSERT_TRUE(errors.empty()) << errors.front();
    }
    const rc::Control* ControlOf(int dialog, int control) const {
        auto it = dialogs_.find(dialog);
        if (it == dialogs_.end()) return nullptr;
        for (const rc::Control& c : it->second.controls)
            if (c.id == control) return &c;
        return nullptr;
    }
    std::map<long, rc::Dialog> dialogs_;
};

TEST_F(ToolTips, EachTipSitsOnAControlOfItsTemplateAndFitsATip) {
    std::size_t count = 0;
    const ToolTipRange* ranges = ToolTipRanges(&count);
    ASSERT_GT(count, 0u);
    for (std::size_t i = 0; i < count; ++i) {
        const ToolTipRange& r = ranges[i];
        ASSERT_LE(r.firstControl, r.lastControl);
        std::string tip = StringText(r.stringId);
        EXPECT_FALSE(tip.empty()) << "string " << r.stringId;
        // The tool tip's own text buffer holds 79 characters.
        EXPECT_LT(tip.size(), 80u) << tip;
        for (int id = r.firstControl; id <= r.lastControl; ++id) {
            EXPECT_NE(ControlOf(r.dialogId, id), nullptr) << "dialog " << r.dialogId << " has no control " << id;
            EXPECT_EQ(ToolTipFor(r.dialogId, id), r.stringId) << "dialog " << r.dialogId << " control " << id
                                                              << " is in two ranges";
        }
    }
    EXPECT_EQ(ToolTipFor(1013, 100), 0) << "a control outside every range has none";
    EXPECT_EQ(ToolTipFor(1018, 600), 0);
}

// The buttons and boxes with one-letter or sign captions, and the generate
// buttons, all have tips.
TEST_F(ToolTips, EveryTerseControlHasOne) {
    const std::set<std::string> terse = {"S", "H", "T", "S / H", "+", "-"};
    for (const auto& [id, dialog] : dialogs_) {
        for (const rc::Control& c : dialog.controls) {
            if (c.style.find("NOT WS_VISIBLE") != std::string::npos) continue;
            // Headings ("X", "Y", "W", "H" over the number fields) are no controls to act on.
            bool label = c.keyword == "LTEXT" || c.keyword == "CTEXT" || c.keyword == "RTEXT" ||
                         c.className == "\"Static\"";
            if (label) continue;
            std::string text = rc::ShownText(c);
            bool needs = terse.count(text) > 0 || text.find("Generate ") != std::string::npos;
            if (needs) {
                EXPECT_NE(ToolTipFor(static_cast<int>(id), static_cast<int>(c.id)), 0)
                    << dialog.name << " control " << c.id << " \"" << text << "\"";
            }
        }
    }
    // The selection dialog's item boxes get their captions at run time.
    for (int box : kSelectionBoxes) {
        if (box >= 800) continue;  // the team data boxes carry their own labels
        EXPECT_NE(ToolTipFor(1018, box), 0) << "selection box " << box;
    }
    for (int quick : {7001, 7003, 7005}) EXPECT_NE(ToolTipFor(1018, quick), 0) << quick;
}

}  // namespace
}  // namespace vk
