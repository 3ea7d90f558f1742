// The cockpit item and its two conversions with the hardware template.
#include "pages/cockpit.h"

#include <cstring>
#include <vector>

#include "game/game_folder.h"
#include "imaging/image.h"
#include "imaging/jam.h"
#include "platform/filehelpers.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Describes the cockpit as a graphics item and converts between its 8-bit software form and its
// 24-bit hardware form. Going to software reduces the colours and keeps the top 64 rows. Going to
// hardware puts the software picture above a two-index template and recolours the template from
// two of the picture's pixels. The template is loaded from disk or built from the game and saved
// for the next time. Images are stored bottom-up, so the top of a picture lies in its last stored
// rows.
constexpr int kRowBytes8 = kCockpitWidth;  // 8-bit rows need no padding at this width

JamPage CockpitPage(int team, int form, int) { return {kCockpitJamBase + team, kCockpitHeight[form], 1}; }
std::string CockpitTempPath(int team, int form) { return TempItemPath(str::TempCockpitPath, team, form); }

// Row r (0 = bottom, as stored) of an 8-bit image.
std::uint8_t* Row8(std::uint8_t* image, int r) { return image + PixelOffset(kDepth8) + kRowBytes8 * r; }
const std::uint8_t* Row8(const std::uint8_t* image, int r) { return image + PixelOffset(kDepth8) + kRowBytes8 * r; }

}  // namespace

// The shared JAM functions are instantiated with CockpitPage, which gives them the name index and
// height. The null entry is where kArtworkItem has its own bitmap reader.
const GraphicsItem kCockpitItem = {ItemCategory::Cockpit,
                                   2,
                                   CockpitPage,
                                   CockpitTempPath,
                                   ConvertCockpit,
                                   ReadJamItem<CockpitPage>,
                                   WriteJamItem<CockpitPage>,
                                   nullptr,
                                   JamItemWork<CockpitPage>,
                                   str::FailedToImportJam,
                                   str::FailedToPatchJam};

// Needs the game's files and returns false when the template team's cockpit can't be imported or
// reduced; `image` is then untouched.
bool BuildCockpitTemplate(std::uint8_t* image) {
    const int h = kCockpitHeight[kHardware];
    std::vector<std::uint8_t> hardware(ImageSize(kCockpitWidth, h, kDepth24));
    std::vector<std::uint8_t> reduced(ImageSize(kCockpitWidth, h, kDepth8));
    std::vector<std::uint8_t> scratch(JamScratchSize(h, 1));
    if (!ImportJam(GameFolder(), hardware.data(), scratch.data(), scratch.size(), "", h, 1,
                   kCockpitJamBase + kCockpitTemplateTeam, true, false))
        return false;
    if (!ReduceToGamePalette(hardware.data(), reduced.data(), kCockpitWidth, h, true)) return false;
    // The lower 192 rows of the picture are the first 192 rows as stored.
    InitImageHeader(image, kCockpitWidth, kCockpitTemplateHeight, kDepth8);
    // Leaves just two indices in the template, as markers for ConvertCockpit to replace, not as
    // colours to show.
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
    if (LoadBitmapFile(ProgramFilePath(str::HCockpitDat), image, kCockpitWidth, kCockpitTemplateHeight, kDepth8).ok())
        return true;
    // Any failed load leads here, not just a missing file, and the rebuilt template is then saved
    // under the same name.
    return BuildCockpitTemplate(image);
}

// Any form other than kHardware is taken as software. `target` must be sized for the opposite
// form, and it isn't written until the reduction or the template has succeeded.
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
    // The software picture fills stored rows 192-255 and the template rows 0-191, which together
    // make up all 256.
    std::memcpy(Row8(composed.data(), hh - sh), Row8(source, 0), static_cast<std::size_t>(kRowBytes8) * sh);
    std::memcpy(Row8(composed.data(), 0), Row8(templ.data(), 0),
                static_cast<std::size_t>(kRowBytes8) * kCockpitTemplateHeight);
    // Samples at (1, 1) and (90, 63), rows counted from the top.
    const std::uint8_t a = Row8(source, sh - 1 - 1)[1];
    // Picture row 63 is the bottom one, so this reads stored row 0; the sample above reads stored
    // row 62.
    const std::uint8_t b = Row8(source, sh - 1 - 63)[90];
    // Stops at the template's rows, so software pixels that happen to be 254 or 252 keep their
    // value.
    for (int r = 0; r < kCockpitTemplateHeight; ++r) {
        std::uint8_t* row = Row8(composed.data(), r);
        for (int x = 0; x < kCockpitWidth; ++x) {
            // One if/else chain per pixel matters: if sample `a` is itself 252, a second separate
            // test would turn it into `b`.
            if (row[x] == kCockpitTemplateFirst)
                row[x] = a;
            else if (row[x] == kCockpitTemplateSecond)
                row[x] = b;
        }
    }
    return ExpandToTrueColour(composed.data(), target, kCockpitWidth, hh);
}

}  // namespace vk
