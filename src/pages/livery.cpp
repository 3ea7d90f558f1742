// The car livery item, the page's enabling and the number fields.
#include "pages/livery.h"

#include "game/game_folder.h"
#include "imaging/image.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Describes the livery to the shared page actions and moves the number fields between the team
// record and the page. LiveryPage is the template argument of the JAM read, write and work
// functions, so all three agree on one page layout. Number values are limited from above when
// stored and raised to 0 when loaded.
JamPage LiveryPage(int team, int, int) { return {team, kLiveryHeight, kLiveryJamCount}; }
std::string LiveryTempPath(int team, int form) { return TempItemPath(str::TempCarPath, team, form); }

}  // namespace

// Entries are matched by position, so they must keep the field order of GraphicsItem.
const GraphicsItem kLiveryItem = {ItemCategory::Livery,
                                  2,
                                  LiveryPage,
                                  LiveryTempPath,
                                  ConvertLivery,
                                  ReadJamItem<LiveryPage>,
                                  WriteJamItem<LiveryPage>,
                                  nullptr,
                                  JamItemWork<LiveryPage>,
                                  str::FailedToImportJam,
                                  str::FailedToPatchJam};

bool ConvertLivery(const std::uint8_t* source, int sourceForm, std::uint8_t* target) {
    // Any sourceForm other than kSoftware is treated as hardware and reduced to the palette.
    if (sourceForm == kSoftware) return ExpandToTrueColour(source, target, kLiveryWidth, kLiveryHeight);
    return ReduceToGamePalette(source, target, kLiveryWidth, kLiveryHeight, true);
}

LiveryEnabling LiveryEnablingFor(const TeamRecord& team, int shownForm, int exeVersion, bool hasScreenBitmap) {
    LiveryEnabling e;
    e.page = EnablingFor(team.liverySource[shownForm], shownForm, exeVersion, hasScreenBitmap);
    // Number positions belong to the team and not to a form, so one image in either form is
    // enough: with only software present, the fields stay enabled while hardware is shown.
    e.numberFields =
        team.liverySource[kSoftware] != ImageSource::None || team.liverySource[kHardware] != ImageSource::None;
    e.numberImportExport = e.numberFields && GameButtonsEnabled(exeVersion);
    return e;
}

std::int16_t ClampNumberX(unsigned value) {
    // The limit is applied before narrowing, so 300 becomes 256 and a huge value cannot wrap to a
    // negative one.
    return static_cast<std::int16_t>(value > 256u ? 256u : value);
}

std::int16_t ClampNumberY(unsigned value) {
    return static_cast<std::int16_t>(value > 128u ? 128u : value);
}

void StoreNumberFields(TeamRecord& team, int car, const NumberFields& fields) {
    if (car != 0 && car != 1) return;
    for (int view = 0; view < 3; ++view) {
        // Destinations are shared by both cars, so storing the fields of car 1 also changes what
        // car 0 shows.
        team.numberDest[view][0] = ClampNumberX(fields.dest[view][0]);
        team.numberDest[view][1] = ClampNumberY(fields.dest[view][1]);
        team.numberSource[car][view][0] = ClampNumberX(fields.source[view][0]);
        team.numberSource[car][view][1] = ClampNumberY(fields.source[view][1]);
        team.numberSource[car][view][2] = ClampNumberX(fields.source[view][2]);
        team.numberSource[car][view][3] = ClampNumberY(fields.source[view][3]);
    }
}

NumberFields LoadNumberFields(const TeamRecord& team, int car) {
    NumberFields fields = {};
    if (car != 0 && car != 1) return fields;
    for (int view = 0; view < 3; ++view) {
        // A negative stored value, say -5, is loaded as 0; cast directly to unsigned it would
        // become a huge number.
        for (int i = 0; i < 2; ++i) fields.dest[view][i] = static_cast<unsigned>(team.numberDest[view][i] < 0 ? 0 : team.numberDest[view][i]);
        for (int i = 0; i < 4; ++i)
            fields.source[view][i] =
                static_cast<unsigned>(team.numberSource[car][view][i] < 0 ? 0 : team.numberSource[car][view][i]);
    }
    return fields;
}

int LiveryZoomBand(int cursorY, int previewTop, int previewHeight) {
    if (previewHeight <= 0) return 0;
    // Multiplying first keeps the thirds exact: in a preview 300 high, row 150 gives 450 / 300 =
    // 1. Row 300 gives 3 and is held to band 2.
    int band = (cursorY - previewTop) * 3 / previewHeight;
    return band < 0 ? 0 : band > 2 ? 2 : band;
}

}  // namespace vk
