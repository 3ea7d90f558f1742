// Which terse control says what; see tool_tips.h.
#include "shellrules/tool_tips.h"

#include <iterator>

#include "velkora_strings.h"

namespace vk {

namespace {

// Finds the tip text for a control through one table of control ranges, each belonging to one
// dialog. ToolTipFor looks up a single control, while ToolTipRanges hands out the whole table;
// both read the same constant rows, which last as long as the program. The page ids repeat the
// dialog ids in TabPageAt's table and must change together with them.
constexpr int kTeamsPage = 1013;
constexpr int kPerformancePage = 1040;
constexpr int kCarsPage = 1014;
constexpr int kHelmetsPage = 1010;
constexpr int kCockpitsPage = 1015;
constexpr int kPitCrewsPage = 1011;
constexpr int kPitBoxesPage = 1037;
constexpr int kSelectionDialog = 1018;

// Both ends of a range are included. Control ids repeat between dialogs (702 is on the cockpits
// and the pit crews page), so the dialog id is part of the match. Ranges of one dialog do not
// overlap; keep it so, or the order of the rows starts to matter.
const ToolTipRange kRanges[] = {
    {kTeamsPage, 600, 601, str::TipDriverSelected},
    // Quick Edit: "-" 5200-5202 and "+" 5300-5302 for Minimum, Average, Maximum.
    {kPerformancePage, 5200, 5200, str::TipMinimumDown},
    {kPerformancePage, 5201, 5201, str::TipAverageDown},
    {kPerformancePage, 5202, 5202, str::TipMaximumDown},
    {kPerformancePage, 5300, 5300, str::TipMinimumUp},
    {kPerformancePage, 5301, 5301, str::TipAverageUp},
    {kPerformancePage, 5302, 5302, str::TipMaximumUp},
    {kCarsPage, 800, 800, str::TipGenerateSoftware},
    {kCarsPage, 801, 801, str::TipGenerateHardware},
    {kHelmetsPage, 705, 705, str::TipGenerateSoftware},
    {kHelmetsPage, 706, 706, str::TipGenerateHardware},
    {kCockpitsPage, 702, 702, str::TipGenerateSoftware},
    {kCockpitsPage, 703, 703, str::TipGenerateHardware},
    {kPitCrewsPage, 702, 702, str::TipGenerateSoftware},
    {kPitCrewsPage, 703, 703, str::TipGenerateHardware},
    {kPitBoxesPage, 7002, 7002, str::TipGenerateSoftware},
    {kPitBoxesPage, 7003, 7003, str::TipGenerateHardware},
    // The selection dialog's boxes: one per item, captioned "S", "H" or "T".
    {kSelectionDialog, 100, 110, str::TipSoftwareCar},
    {kSelectionDialog, 200, 210, str::TipHardwareCar},
    {kSelectionDialog, 300, 310, str::TipSoftwareCockpit},
    {kSelectionDialog, 350, 360, str::TipHardwareCockpit},
    {kSelectionDialog, 370, 380, str::TipSoftwarePitCrew},
    {kSelectionDialog, 320, 330, str::TipHardwarePitCrew},
    {kSelectionDialog, 250, 260, str::TipTeamArtwork},
    {kSelectionDialog, 111, 111, str::TipSoftwareHelmets},
    {kSelectionDialog, 211, 211, str::TipHardwareHelmets},
    {kSelectionDialog, 114, 114, str::TipSoftwarePitBoxes},
    {kSelectionDialog, 214, 214, str::TipHardwarePitBoxes},
    {kSelectionDialog, 112, 113, str::TipWheels},
    {kSelectionDialog, 212, 213, str::TipInternalWheels},
    {kSelectionDialog, 312, 313, str::TipTreads},
    {kSelectionDialog, 7001, 7001, str::TipQuickSoftwareCars},
    {kSelectionDialog, 7003, 7003, str::TipQuickSoftwareCockpits},
    {kSelectionDialog, 7005, 7005, str::TipQuickSoftwarePitCrews},
};

}  // namespace

// The count is written without a test, so the pointer must not be null. The table stays owned
// here.
const ToolTipRange* ToolTipRanges(std::size_t* count) {
    *count = std::size(kRanges);
    return kRanges;
}

int ToolTipFor(int dialogId, int controlId) {
    // In dialog 1018, control 205 falls in 200 to 210 and gets TipHardwareCar, while 211 has a row
    // of its own.
    for (const ToolTipRange& r : kRanges)
        if (r.dialogId == dialogId && controlId >= r.firstControl && controlId <= r.lastControl) return r.stringId;
    // 0 means that the control has no tip.
    return 0;
}

}  // namespace vk
