// The car livery page's operations: load, generation, buttons, enabling and
// the number fields.
#include "pages/livery.h"

#include <vector>

#include "imaging/image.h"
#include "imaging/jam.h"
#include "velkora_strings.h"

namespace vk {

namespace {

bool ImportLiveryPage(int team, int form, Block image, Block work) {
    std::vector<std::uint8_t> own;
    Block scratch = WorkBlock(work, JamScratchSize(kLiveryHeight, kLiveryJamCount), own);
    return ImportJam(image.data, scratch.data, scratch.size, "", kLiveryHeight, kLiveryJamCount, team,
                     form == kHardware, false) != 0;
}

bool RegenerateLivery(CarSet& carSet, int team, int form, Block image) {
    return GenerateLiveryForm(carSet, image, nullptr, OtherForm(form), team);
}

}  // namespace

const FormItemKind kLiveryKind = {ItemCategory::Livery, ImportLiveryPage, RegenerateLivery};
const FormItemJam kLiveryJam = {0, {kLiveryHeight, kLiveryHeight}, kLiveryJamCount, str::TempCarPath};

bool LoadTeamLivery(CarSet& carSet, Block image, Block work, int team, int form, bool fallback,
                    PageMessages* report) {
    return LoadFormItem(carSet, kLiveryKind, image, work, team, form, fallback, report);
}

bool ConvertLivery(const std::uint8_t* source, int sourceForm, std::uint8_t* target) {
    if (sourceForm == kSoftware) return ExpandToTrueColour(source, target, kLiveryWidth, kLiveryHeight);
    return ReduceToGamePalette(source, target, kLiveryWidth, kLiveryHeight, true);
}

bool GenerateLiveryForm(CarSet& carSet, Block target, const std::uint8_t* source, int sourceForm, int team) {
    return GenerateFormItem(carSet, kLiveryKind, ConvertLivery, str::TempCarPath, target, source, sourceForm, team);
}

int ImportLivery(CarSet& carSet, Block slot, Block scratch, int team, int form) {
    return ImportFormItem(carSet, kLiveryKind, kLiveryJam, slot, scratch, team, form);
}

int ExportLivery(Block image, int team, int form) { return ExportFormItem(kLiveryJam, image, team, form); }

int LoadLiveryFile(CarSet& carSet, Block slot, Block scratch, int team, int form, const std::string& path) {
    return LoadFormItemFile(carSet, kLiveryKind, kLiveryJam, slot, scratch, team, form, path);
}

int SaveLiveryFile(Block image, int form, const std::string& path) {
    return SaveFormItemFile(kLiveryKind, image, form, path);
}

void RemoveLivery(CarSet& carSet, Block slot, int team, int form) {
    RemoveFormItem(carSet, kLiveryKind, slot, team, form);
}

int GenerateOtherLivery(CarSet& carSet, Block shown, Block otherSlot, int team, int shownForm) {
    if (!GenerateLiveryForm(carSet, otherSlot, shown.data, shownForm, team)) return str::FailedToGenerateBitmap;
    MarkChanged(carSet);
    return 0;
}

LiveryEnabling LiveryEnablingFor(const TeamRecord& team, int shownForm, int exeVersion, bool hasScreenBitmap) {
    LiveryEnabling e;
    e.page = EnablingFor(team.liverySource[shownForm], shownForm, exeVersion, hasScreenBitmap);
    e.numberFields =
        team.liverySource[kSoftware] != ImageSource::None || team.liverySource[kHardware] != ImageSource::None;
    e.numberImportExport = e.numberFields && exeVersion >= 0;
    return e;
}

std::int16_t ClampNumberX(unsigned value) {
    return static_cast<std::int16_t>(value > 256u ? 256u : value);
}

std::int16_t ClampNumberY(unsigned value) {
    return static_cast<std::int16_t>(value > 128u ? 128u : value);
}

void StoreNumberFields(TeamRecord& team, int car, const NumberFields& fields) {
    if (car != 0 && car != 1) return;
    for (int view = 0; view < 3; ++view) {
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
        for (int i = 0; i < 2; ++i) fields.dest[view][i] = static_cast<unsigned>(team.numberDest[view][i] < 0 ? 0 : team.numberDest[view][i]);
        for (int i = 0; i < 4; ++i)
            fields.source[view][i] =
                static_cast<unsigned>(team.numberSource[car][view][i] < 0 ? 0 : team.numberSource[car][view][i]);
    }
    return fields;
}

int LiveryZoomBand(int cursorY, int previewTop, int previewHeight) {
    if (previewHeight <= 0) return 0;
    int band = (cursorY - previewTop) * 3 / previewHeight;
    return band < 0 ? 0 : band > 2 ? 2 : band;
}

}  // namespace vk
