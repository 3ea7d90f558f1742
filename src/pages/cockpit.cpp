// The cockpit page's operations: load, the two conversions with the
// hardware template, and the buttons.
#include "pages/cockpit.h"

#include <cstring>
#include <vector>

#include "imaging/image.h"
#include "imaging/jam.h"
#include "platform/filehelpers.h"
#include "velkora_strings.h"

namespace vk {

namespace {

constexpr int kRowBytes8 = kCockpitWidth;  // 8-bit rows need no padding at this width

bool ImportCockpitPage(int team, int form, Block image, Block work) {
    std::vector<std::uint8_t> own;
    Block scratch = WorkBlock(work, JamScratchSize(kCockpitHeight[form], 1), own);
    return ImportJam(image.data, scratch.data, scratch.size, "", kCockpitHeight[form], 1, kCockpitJamBase + team,
                     form == kHardware, false) != 0;
}

bool RegenerateCockpit(CarSet& carSet, int team, int form, Block image) {
    return GenerateCockpitForm(carSet, image, nullptr, OtherForm(form), team);
}

// Row r (0 = bottom, as stored) of an 8-bit image.
std::uint8_t* Row8(std::uint8_t* image, int r) { return image + PixelOffset(kDepth8) + kRowBytes8 * r; }
const std::uint8_t* Row8(const std::uint8_t* image, int r) { return image + PixelOffset(kDepth8) + kRowBytes8 * r; }

}  // namespace

const FormItemKind kCockpitKind = {ItemCategory::Cockpit, ImportCockpitPage, RegenerateCockpit};
const FormItemJam kCockpitJam = {kCockpitJamBase, {kCockpitHeight[0], kCockpitHeight[1]}, 1, str::TempCockpitPath};

bool LoadTeamCockpit(CarSet& carSet, Block image, Block work, int team, int form, bool fallback,
                     PageMessages* report) {
    return LoadFormItem(carSet, kCockpitKind, image, work, team, form, fallback, report);
}

bool BuildCockpitTemplate(std::uint8_t* image) {
    const int h = kCockpitHeight[kHardware];
    std::vector<std::uint8_t> hardware(ImageSize(kCockpitWidth, h, kDepth24));
    std::vector<std::uint8_t> reduced(ImageSize(kCockpitWidth, h, kDepth8));
    std::vector<std::uint8_t> scratch(JamScratchSize(h, 1));
    if (!ImportJam(hardware.data(), scratch.data(), scratch.size(), "", h, 1, kCockpitJamBase + kCockpitTemplateTeam,
                   true, false))
        return false;
    if (!ReduceToGamePalette(hardware.data(), reduced.data(), kCockpitWidth, h, true)) return false;
    // The lower 192 rows of the picture are the first 192 rows as stored.
    InitImageHeader(image, kCockpitWidth, kCockpitTemplateHeight, kDepth8);
    for (int r = 0; r < kCockpitTemplateHeight; ++r) {
        const std::uint8_t* from = Row8(reduced.data(), r);
        std::uint8_t* to = Row8(image, r);
        for (int x = 0; x < kCockpitWidth; ++x)
            to[x] = from[x] == 96 ? kCockpitTemplateFirst : kCockpitTemplateSecond;
    }
    // A template that cannot be kept is built again next time.
    SaveBitmapFile(ProgramFilePath(str::HCockpitDat), image, kCockpitWidth, kCockpitTemplateHeight);
    return true;
}

bool LoadCockpitTemplate(std::uint8_t* image) {
    if (LoadBitmapFile(ProgramFilePath(str::HCockpitDat), image, kCockpitWidth, kCockpitTemplateHeight, kDepth8))
        return true;
    return BuildCockpitTemplate(image);
}

bool ConvertCockpit(const std::uint8_t* source, int sourceForm, std::uint8_t* target) {
    const int hh = kCockpitHeight[kHardware];
    const int sh = kCockpitHeight[kSoftware];
    if (sourceForm == kHardware) {
        std::vector<std::uint8_t> reduced(ImageSize(kCockpitWidth, hh, kDepth8));
        if (!ReduceToGamePalette(source, reduced.data(), kCockpitWidth, hh, true)) return false;
        InitImageHeader(target, kCockpitWidth, sh, kDepth8);
        // The top 64 rows of the picture are the last 64 as stored.
        std::memcpy(Row8(target, 0), Row8(reduced.data(), hh - sh), static_cast<std::size_t>(kRowBytes8) * sh);
        return true;
    }
    std::vector<std::uint8_t> templ(ImageSize(kCockpitWidth, kCockpitTemplateHeight, kDepth8));
    if (!LoadCockpitTemplate(templ.data())) return false;
    std::vector<std::uint8_t> composed(ImageSize(kCockpitWidth, hh, kDepth8));
    InitImageHeader(composed.data(), kCockpitWidth, hh, kDepth8);
    std::memcpy(Row8(composed.data(), hh - sh), Row8(source, 0), static_cast<std::size_t>(kRowBytes8) * sh);
    std::memcpy(Row8(composed.data(), 0), Row8(templ.data(), 0),
                static_cast<std::size_t>(kRowBytes8) * kCockpitTemplateHeight);
    // Samples at (1, 1) and (90, 63), rows counted from the top.
    const std::uint8_t a = Row8(source, sh - 1 - 1)[1];
    const std::uint8_t b = Row8(source, sh - 1 - 63)[90];
    for (int r = 0; r < kCockpitTemplateHeight; ++r) {
        std::uint8_t* row = Row8(composed.data(), r);
        for (int x = 0; x < kCockpitWidth; ++x) {
            if (row[x] == kCockpitTemplateFirst)
                row[x] = a;
            else if (row[x] == kCockpitTemplateSecond)
                row[x] = b;
        }
    }
    return ExpandToTrueColour(composed.data(), target, kCockpitWidth, hh);
}

bool GenerateCockpitForm(CarSet& carSet, Block target, const std::uint8_t* source, int sourceForm, int team) {
    return GenerateFormItem(carSet, kCockpitKind, ConvertCockpit, str::TempCockpitPath, target, source, sourceForm,
                            team);
}

int ImportCockpit(CarSet& carSet, Block slot, Block scratch, int team, int form) {
    return ImportFormItem(carSet, kCockpitKind, kCockpitJam, slot, scratch, team, form);
}

int ExportCockpit(Block image, int team, int form) { return ExportFormItem(kCockpitJam, image, team, form); }

int LoadCockpitFile(CarSet& carSet, Block slot, Block scratch, int team, int form, const std::string& path) {
    return LoadFormItemFile(carSet, kCockpitKind, kCockpitJam, slot, scratch, team, form, path);
}

int SaveCockpitFile(Block image, int form, const std::string& path) {
    return SaveFormItemFile(kCockpitKind, image, form, path);
}

void RemoveCockpit(CarSet& carSet, Block slot, int team, int form) {
    RemoveFormItem(carSet, kCockpitKind, slot, team, form);
}

int GenerateOtherCockpit(CarSet& carSet, Block shown, Block otherSlot, int team, int shownForm) {
    if (!GenerateCockpitForm(carSet, otherSlot, shown.data, shownForm, team)) return str::FailedToGenerateBitmap;
    MarkChanged(carSet);
    return 0;
}

}  // namespace vk
