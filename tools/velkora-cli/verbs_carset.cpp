// Car set verbs of velkora-cli: new, info, extract and pack. Each does what
// the program's New, Open, Save as and page loads do, on files named on the
// command line instead of chosen in windows.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "carset/carset_file.h"
#include "carset/image_sections.h"
#include "carset/info_text.h"
#include "carset/item_sources.h"
#include "cli.h"
#include "cli_support.h"
#include "imaging/image.h"
#include "imaging/png.h"
#include "json.h"
#include "pages/artwork.h"
#include "pages/artwork_bitmap.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/progress.h"
#include "velkora_strings.h"

namespace vk::cli {

namespace {

// One graphics item as the verbs name it.
struct CliItem {
    std::string name;
    bool helmet;            // helmets: a sheet in the HelmetStore
    ItemCategory category;  // otherwise
    int index;
    int form;
};

std::string Two(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%.2d", n);
    return b;
}

// Every item, in the order extract writes them.
std::vector<CliItem> AllItems() {
    std::vector<CliItem> items;
    const char* forms[2] = {"sw", "hw"};
    const struct { const char* prefix; ItemCategory category; } perTeam[] = {
        {"livery", ItemCategory::Livery}, {"cockpit", ItemCategory::Cockpit}, {"pitcrew", ItemCategory::PitCrew}};
    for (const auto& p : perTeam)
        for (int t = 0; t < kTeamCount; ++t)
            for (int form = 0; form < 2; ++form)
                items.push_back({std::string(p.prefix) + "-" + Two(t) + "-" + forms[form], false, p.category, t, form});
    for (int t = 0; t < kTeamCount; ++t) items.push_back({"artwork-" + Two(t), false, ItemCategory::Artwork, t, 0});
    for (int form = 0; form < 2; ++form)
        items.push_back({std::string("helmets-") + forms[form], true, ItemCategory::Livery, 0, form});
    for (int form = 0; form < 2; ++form)
        items.push_back({std::string("pitboxes-") + forms[form], false, ItemCategory::PitBox, 0, form});
    for (int y = 0; y < kTyreCount; ++y) {
        items.push_back({"wheels-" + std::to_string(y) + "-0", false, ItemCategory::Wheel, y, 0});
        items.push_back({"wheels-" + std::to_string(y) + "-1", false, ItemCategory::InternalWheel, y, 1});
    }
    for (int y = 0; y < kTyreCount; ++y) items.push_back({"tread-" + std::to_string(y), false, ItemCategory::Tread, y, 0});
    return items;
}

const CliItem* FindItem(const std::vector<CliItem>& items, const std::string& name) {
    for (const CliItem& item : items)
        if (item.name == name) return &item;
    return nullptr;
}

bool TwoFormCategory(ItemCategory c) {
    return c == ItemCategory::Livery || c == ItemCategory::Cockpit || c == ItemCategory::PitCrew ||
           c == ItemCategory::PitBox;
}

}  // namespace

int RunNew(const Args& args) {
    if (args.size() != 1) return Usage();
    auto carSet = NewCarSet();
    if (!carSet) return Fail(str::InsufficientMemory);
    return SaveCarSetTo(*carSet, args[0]);
}

namespace {

// ---- info --------------------------------------------------------------------

std::string Text(const char* field) { return Cp1252ToUtf8(field); }

void States(JsonWriter& j, const ImageSource (&sources)[2]) {
    j.BeginArray().String(ImageSourceName(sources[0])).String(ImageSourceName(sources[1])).EndArray();
}

std::string InfoJson(const CarSet& cs) {
    JsonWriter j;
    j.BeginObject();
    j.Key("version").Int(cs.fileVersion);
    j.Key("teams").BeginArray();
    for (int t = 0; t < kTeamCount; ++t) {
        const TeamRecord& team = cs.teams[t];
        j.BeginObject();
        j.Key("teamName").String(Text(team.teamName));
        j.Key("engineName").String(Text(team.engineName));
        j.Key("qualPower").Int(team.qualPower);
        j.Key("racePower").Int(team.racePower);
        j.Key("failureProbability").Int(team.failureProbability);
        j.Key("carNumber").BeginArray().Int(team.carNumber[0]).Int(team.carNumber[1]).EndArray();
        j.Key("tyreType").Int(team.tyreType);
        j.Key("pitBoxPosition").Int(team.pitBoxPosition);
        j.Key("pitCrewColours").BeginArray();
        for (std::uint8_t c : team.pitCrewColours) j.Int(c);
        j.EndArray();
        j.Key("numberDest").BeginArray();
        for (const auto& view : team.numberDest)
            for (std::int16_t v : view) j.Int(v);
        j.EndArray();
        j.Key("numberSource").BeginArray();
        for (const auto& car : team.numberSource)
            for (const auto& view : car)
                for (std::int16_t v : view) j.Int(v);
        j.EndArray();
        j.Key("drivers").BeginArray();
        for (const DriverRecord& d : team.driver) {
            j.BeginObject();
            j.Key("name").String(Text(d.name));
            j.Key("qualPerformance").Int(d.qualPerformance);
            j.Key("racePerformance").Int(d.racePerformance);
            j.Key("qualAbilityRange").Int(d.qualAbilityRange);
            j.Key("raceAbilityRange").Int(d.raceAbilityRange);
            j.Key("selected").Int(d.selected);
            j.EndObject();
        }
        j.EndArray();
        j.Key("livery");
        States(j, team.liverySource);
        j.Key("cockpit");
        States(j, team.cockpitSource);
        j.Key("pitCrew");
        States(j, team.pitCrewSource);
        j.Key("artwork").String(ImageSourceName(team.artworkSource));
        j.EndObject();
    }
    j.EndArray();
    j.Key("tyres").BeginArray();
    for (const TyreRecord& tyre : cs.tyres) {
        j.BeginObject();
        j.Key("tyreName").String(Text(tyre.tyreName));
        j.Key("wheel");
        States(j, tyre.wheelSource);
        j.Key("tread").String(ImageSourceName(tyre.treadSource));
        j.EndObject();
    }
    j.EndArray();
    j.Key("helmets").BeginArray().Bool(cs.helmetPresent[0] != 0).Bool(cs.helmetPresent[1] != 0).EndArray();
    j.Key("pitBoxes").BeginArray();
    for (const PitBoxImage& box : cs.pitBoxes) j.String(ImageSourceName(box.source));
    j.EndArray();
    j.Key("misc").BeginObject();
    j.Key("points").BeginArray();
    for (std::uint8_t p : cs.misc.points) j.Int(p);
    j.EndArray();
    j.Key("oppositionSpread").Int(cs.misc.oppositionSpread);
    j.Key("levelsText").BeginArray();
    for (const auto& level : cs.misc.levelsText) j.String(Text(level));
    j.EndArray();
    j.Key("playerCarPower").Int(cs.misc.playerCarPower);
    j.EndObject();
    j.Key("infoText");
    if (cs.info.infoPresent) j.String(Text(cs.info.infoText));
    else j.Null();
    j.EndObject();
    return j.text;
}

int OpenInto(CarSet& carSet, const std::string& arg) {
    int result = OpenCarSet(carSet, FullPath(arg));
    return result == 0 ? 0 : Fail(result);
}

}  // namespace

int RunInfo(const Args& args) {
    if (args.size() != 1) return Usage();
    auto carSet = NewCarSet();
    if (!carSet) return Fail(str::InsufficientMemory);
    if (int failed = OpenInto(*carSet, args[0])) return failed;
    std::printf("%s\n", InfoJson(*carSet).c_str());
    return 0;
}

namespace {

// ---- extract -----------------------------------------------------------------

}  // namespace

int RunExtract(const Args& args) {
    const bool png = args.size() == 3 && args[2] == "--png";
    if (args.size() != 2 && !png) return Usage();
    auto carSet = NewCarSet();
    if (!carSet) return Fail(str::InsufficientMemory);
    if (int failed = OpenInto(*carSet, args[0])) return failed;
    const std::string folder = FullPath(args[1]);
    if (!FolderExists(folder) && !MakeFolder(folder)) return Fail(str::CouldntSaveBitmap);

    std::vector<std::uint8_t> image(ItemImageSize(ItemCategory::Artwork, 0) > ItemImageSize(ItemCategory::InternalWheel, 1)
                                        ? ItemImageSize(ItemCategory::Artwork, 0)
                                        : ItemImageSize(ItemCategory::InternalWheel, 1));
    for (const CliItem& item : AllItems()) {
        const std::string file = item.name + (png ? ".png" : ".bmp");
        const std::string path = folder + kPathSeparator + file;
        if (!MayOverwrite(path)) return 1;
        if (item.helmet) {
            if (!carSet->helmetPresent[item.form]) continue;
            if (!SavePictureFile(path, HelmetSheet(*carSet, item.form), kHelmetSheetWidth, kHelmetSheetHeight))
                return Fail(str::CouldntSaveBitmap);
        } else {
            const ImageSource* source = ItemSource(*carSet, item.category, item.index, item.form);
            if (source == nullptr || *source != ImageSource::CarSetFile) continue;
            if (!LoadItemImage(*carSet, item.category, item.index, item.form, image.data(), image.size()))
                return Fail(str::FailedToReadCarSet);
            ItemImageForm f = ItemForm(item.category, item.form);
            // Artwork as the artwork page saves it, so that pack takes it back.
            bool saved = item.category == ItemCategory::Artwork ? SaveArtworkBitmap(path, image.data())
                                                                : SavePictureFile(path, image.data(), f.width, f.height);
            if (!saved) return Fail(str::CouldntSaveBitmap);
        }
        std::printf("%s\n", file.c_str());
    }
    return 0;
}

namespace {

// ---- pack --------------------------------------------------------------------

// As a page's Load: the image must load in the form's size and depth; the
// item then names the file, and a Generated other form will be made again.
bool LoadIntoItem(CarSet& carSet, const CliItem& item, const std::string& bmp, std::vector<std::uint8_t>& image) {
    const std::string path = FullPath(bmp);
    if (path.size() >= static_cast<std::size_t>(kPathCapacity)) return false;
    if (item.helmet) {
        const int depth = item.form == 0 ? kDepth8 : kDepth24;
        if (!LoadBitmapFile(path, image.data(), kHelmetSheetWidth, kHelmetSheetHeight, depth)) return false;
        std::memcpy(HelmetSheet(carSet, item.form), image.data(), ImageSize(kHelmetSheetWidth, kHelmetSheetHeight, depth));
        carSet.helmetPresent[item.form] = 1;
        MarkChanged(carSet);
        return true;
    }
    bool loaded;
    if (item.category == ItemCategory::Artwork) {
        loaded = kArtworkItem.readBitmap(path, image.data());
    } else {
        ItemImageForm f = ItemForm(item.category, item.form);
        loaded = LoadBitmapFile(path, image.data(), f.width, f.height, f.depth);
    }
    if (!loaded) return false;
    *ItemSource(carSet, item.category, item.index, item.form) = ImageSource::BitmapFile;
    CopyField(ItemPath(carSet, item.category, item.index, item.form), kPathCapacity, path.c_str());
    if (TwoFormCategory(item.category)) {
        const int other = 1 - item.form;
        if (*ItemSource(carSet, item.category, item.index, other) == ImageSource::Generated)
            ItemPath(carSet, item.category, item.index, other)[0] = 0;
    }
    MarkChanged(carSet);
    return true;
}

}  // namespace

int RunPack(const Args& args) {
    if (args.empty() || args[0].rfind("--", 0) == 0) return Usage();
    const std::string out = args[0];
    std::string base;
    std::string info;
    std::vector<std::pair<std::string, std::string>> loads;
    std::vector<std::string> generated;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--base" || a == "--info") {
            if (i + 1 >= args.size()) return Usage();
            (a == "--base" ? base : info) = args[++i];
        } else if (a == "--generated") {
            std::size_t before = generated.size();
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0 && args[i + 1].find('=') == std::string::npos)
                generated.push_back(args[++i]);
            if (generated.size() == before) return Usage();
        } else if (a.find('=') != std::string::npos && a.rfind("--", 0) != 0) {
            std::size_t eq = a.find('=');
            loads.emplace_back(a.substr(0, eq), a.substr(eq + 1));
        } else {
            return Usage();
        }
    }
    const std::vector<CliItem> items = AllItems();
    for (const auto& load : loads)
        if (FindItem(items, load.first) == nullptr || load.second.empty()) return Usage();
    for (const std::string& name : generated) {
        const CliItem* item = FindItem(items, name);
        if (item == nullptr || item->helmet || !TwoFormCategory(item->category)) return Usage();
    }

    auto carSet = NewCarSet();
    if (!carSet) return Fail(str::InsufficientMemory);
    if (!base.empty())
        if (int failed = OpenInto(*carSet, base)) return failed;

    std::vector<std::uint8_t> image(ItemImageSize(ItemCategory::Artwork, 0) > ItemImageSize(ItemCategory::InternalWheel, 1)
                                        ? ItemImageSize(ItemCategory::Artwork, 0)
                                        : ItemImageSize(ItemCategory::InternalWheel, 1));
    for (const auto& load : loads)
        if (!LoadIntoItem(*carSet, *FindItem(items, load.first), load.second, image))
            return Fail(str::CouldntLoadBitmap);

    for (const std::string& name : generated) {
        const CliItem& item = *FindItem(items, name);
        ImageSource other = *ItemSource(*carSet, item.category, item.index, 1 - item.form);
        // Only a form whose other form has an image of its own can be generated.
        if (other == ImageSource::None || other == ImageSource::Generated) return Usage();
        *ItemSource(*carSet, item.category, item.index, item.form) = ImageSource::Generated;
        ItemPath(*carSet, item.category, item.index, item.form)[0] = 0;
        MarkChanged(*carSet);
    }

    if (!info.empty()) {
        static char text[kInfoTextCapacity];
        if (int failed = LoadInfoTextFile(FullPath(info), text)) return Fail(failed);
        StoreInfoText(*carSet, text);
    }
    return SaveCarSetTo(*carSet, out);
}

}  // namespace vk::cli
