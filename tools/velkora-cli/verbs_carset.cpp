// Car set verbs of velkora-cli: new, info, extract and pack. Each does what
// the program's New, Open, Save as and page loads do, on files named on the
// command line instead of chosen in windows.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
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
#include "imaging/artwork_bitmap.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/progress.h"
#include "review/carset_items.h"
#include "platform/whole_file.h"
#include "velkora_strings.h"

namespace vk::cli {

namespace {

// The graphics items as the verbs name them, in the order extract writes them.
using CliItem = CarSetItem;
const std::vector<CliItem>& AllItems() { return CarSetItems(); }
const CliItem* FindItem(const std::vector<CliItem>&, const std::string& name) { return FindCarSetItem(name); }

// Categories whose two forms can be made one from the other. RunPack accepts --generated for these
// alone, and LoadIntoItem resets the other form for them alone, so adding a category here changes
// both.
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

// The parameter is a reference to an array of exactly two sources, so a field of another length
// does not compile. The output order is the form index, 0 then 1.
Json States(const ImageSource (&sources)[2]) {
    return Json::array({ImageSourceName(sources[0]), ImageSourceName(sources[1])});
}

// Builds the whole report in memory from the records of an opened car set. Name and text fields go
// through Text, because the car set holds them in Windows-1252 and the JSON is UTF-8.
Json InfoJson(const CarSet& cs) {
    Json teams = Json::array();
    for (int t = 0; t < kTeamCount; ++t) {
        const TeamRecord& team = cs.teams[t];
        Json numberDest = Json::array(), numberSource = Json::array(), drivers = Json::array();
        for (const auto& view : team.numberDest)
            for (std::int16_t v : view) numberDest.push_back(v);
        // Flattened with the car outermost, then the view, then its values. The nesting is lost in
        // the output, so anything reading the list depends on this loop order.
        for (const auto& car : team.numberSource)
            for (const auto& view : car)
                for (std::int16_t v : view) numberSource.push_back(v);
        for (const DriverRecord& d : team.driver)
            drivers.push_back({{"name", Text(d.name)},
                               {"qualPerformance", d.qualPerformance},
                               {"racePerformance", d.racePerformance},
                               {"qualAbilityRange", d.qualAbilityRange},
                               {"raceAbilityRange", d.raceAbilityRange},
                               {"selected", d.selected}});
        teams.push_back({{"teamName", Text(team.teamName)},
                         {"engineName", Text(team.engineName)},
                         {"qualPower", team.qualPower},
                         {"racePower", team.racePower},
                         {"failureProbability", team.failureProbability},
                         {"carNumber", {team.carNumber[0], team.carNumber[1]}},
                         {"tyreType", team.tyreType},
                         {"pitBoxPosition", team.pitBoxPosition},
                         {"pitCrewColours", team.pitCrewColours},
                         {"numberDest", numberDest},
                         {"numberSource", numberSource},
                         {"drivers", drivers},
                         {"livery", States(team.liverySource)},
                         {"cockpit", States(team.cockpitSource)},
                         {"pitCrew", States(team.pitCrewSource)},
                         {"artwork", ImageSourceName(team.artworkSource)}});
    }
    Json tyres = Json::array();
    for (const TyreRecord& tyre : cs.tyres)
        tyres.push_back({{"tyreName", Text(tyre.tyreName)},
                         {"wheel", States(tyre.wheelSource)},
                         {"tread", ImageSourceName(tyre.treadSource)}});
    Json pitBoxes = Json::array(), levels = Json::array();
    for (const PitBoxImage& box : cs.pitBoxes) pitBoxes.push_back(ImageSourceName(box.source));
    for (const auto& level : cs.misc.levelsText) levels.push_back(Text(level));
    // A missing info text is written as null and a present but empty one as "", so the two stay
    // distinguishable. The helmet flags are turned into true or false by the comparison with 0.
    return {{"version", cs.fileVersion},
            {"teams", teams},
            {"tyres", tyres},
            {"helmets", {cs.helmetPresent[0] != 0, cs.helmetPresent[1] != 0}},
            {"pitBoxes", pitBoxes},
            {"misc",
             {{"points", cs.misc.points},
              {"oppositionSpread", cs.misc.oppositionSpread},
              {"levelsText", levels},
              {"playerCarPower", cs.misc.playerCarPower}}},
            {"infoText", cs.info.infoPresent ? Json(Text(cs.info.infoText)) : Json(nullptr)}};
}

// Returns 0 on success. On failure the message has already been printed and the result is the exit
// code 1, so callers pass it on with `if (int failed = ...) return failed` and print nothing more.
int OpenInto(CarSet& carSet, const std::string& arg) {
    MessageId result = OpenCarSet(carSet, FullPath(arg));
    return result.ok() ? 0 : Fail(result);
}

}  // namespace

int RunInfo(const Args& args) {
    if (args.size() != 1) return Usage();
    auto carSet = NewCarSet();
    if (!carSet) return Fail(str::InsufficientMemory);
    if (int failed = OpenInto(*carSet, args[0])) return failed;
    PrintJson(InfoJson(*carSet));
    return 0;
}

namespace {

// ---- extract -----------------------------------------------------------------

}  // namespace

namespace {

// The new files of an extract, each written under a temporary name beside
// its own and put in place only when every one of them is whole: a failure
// halfway removes what was written and leaves the folder as it was.
class ExtractFiles {
public:
    // Removes what is still staged. An entry that PutInPlace has moved has an empty temporary name
    // by then, so the finished file is not touched.
    ~ExtractFiles() {
        for (const auto& f : staged_) DeleteFile(f.first);
    }
    // A temporary name for the file that will be `path`.
    std::string Stage(const std::string& path) {
        // The name is recorded before the caller writes anything to it, so even a half-written
        // file is removed by the destructor. The name is returned as a copy, which stays valid
        // when a later Stage makes the vector grow.
        staged_.emplace_back(TempPathBeside(path), path);
        return staged_.back().first;
    }
    // To be called once, after every file has been saved under its staged name. It works in
    // staging order and stops at the first move that fails; the entries not yet moved keep their
    // temporary names for the destructor.
    bool PutInPlace(const std::string& folder) {
        for (auto& f : staged_) {
            if (!MoveFileOver(f.first, f.second)) return false;
            f.first.clear();
        }
        FlushFolder(folder);  // the files are in place whatever it says
        return true;
    }

private:
    std::vector<std::pair<std::string, std::string>> staged_;  // temporary, final
};

// Stages every stored picture first and moves them at the end. `written` is filled while staging,
// before anything is in place, so it is meaningful only when the result is 0.
int ExtractInto(const CarSet& carSet, const std::string& folder, bool png, std::vector<std::string>& written) {
    // One buffer reused for each item except the helmets, sized for the larger of artwork and the
    // second internal wheel form.
    std::vector<std::uint8_t> image(ItemImageSize(ItemCategory::Artwork, 0) > ItemImageSize(ItemCategory::InternalWheel, 1)
                                        ? ItemImageSize(ItemCategory::Artwork, 0)
                                        : ItemImageSize(ItemCategory::InternalWheel, 1));
    // Only pictures held in the car set file itself are extracted. Items that are empty, generated
    // or merely name a bitmap file are skipped, and so is one without a source field. Helmets have
    // no source and go by their present flag.
    auto stored = [&carSet](const CliItem& item) {
        if (item.helmet) return carSet.helmetPresent[item.form] != 0;
        const ImageSource* source = ItemSource(carSet, item.category, item.index, item.form);
        return source != nullptr && *source == ImageSource::CarSetFile;
    };
    // Every file the user has marked read-only is asked about before the first is written.
    for (const CliItem& item : AllItems())
        if (stored(item) && !MayOverwrite(folder + kPathSeparator + item.name + (png ? ".png" : ".bmp"))) return 1;
    // From here on every return runs the destructor, which clears the temporary files before
    // RunExtract tries to remove the folder.
    ExtractFiles files;
    for (const CliItem& item : AllItems()) {
        if (!stored(item)) continue;
        const std::string file = item.name + (png ? ".png" : ".bmp");
        const std::string path = folder + kPathSeparator + file;
        // The staged name does not end in ".png": the picture's form is chosen here.
        auto save = [png](const std::string& to, const std::uint8_t* pixels, int width, int height) {
            return (png ? SavePngFile(to, pixels, width, height) : SaveBitmapFile(to, pixels, width, height)).ok();
        };
        // Helmet sheets are saved straight from the car set in memory; the other items must first
        // be read into the buffer.
        if (item.helmet) {
            if (!save(files.Stage(path), HelmetSheet(carSet, item.form), kHelmetSheetWidth, kHelmetSheetHeight))
                return Fail(str::CouldntSaveBitmap);
        } else {
            if (!LoadItemImage(carSet, item.category, item.index, item.form, image.data(), image.size()))
                return Fail(str::FailedToReadCarSet);
            ItemImageForm f = ItemForm(item.category, item.form);
            // Artwork as the artwork page saves it, so that pack takes it back.
            const std::string staged = files.Stage(path);
            bool saved = item.category == ItemCategory::Artwork ? SaveArtworkBitmap(staged, image.data(), png)
                                                                : save(staged, image.data(), f.width, f.height);
            if (!saved) return Fail(str::CouldntSaveBitmap);
        }
        written.push_back(file);
    }
    return files.PutInPlace(folder) ? 0 : Fail(str::CouldntSaveBitmap);
}

}  // namespace

int RunExtract(const Args& args) {
    // True only for exactly three arguments with the option last. With three arguments and any
    // other third word, `png` stays false and the count is not 2, so the usage is shown.
    const bool png = args.size() == 3 && args[2] == "--png";
    if (args.size() != 2 && !png) return Usage();
    auto carSet = NewCarSet();
    if (!carSet) return Fail(str::InsufficientMemory);
    if (int failed = OpenInto(*carSet, args[0])) return failed;
    const std::string folder = FullPath(args[1]);
    // Remembered before the folder is made, so that a failure removes only a folder this run
    // created and never one the user already had.
    const bool made = !FolderExists(folder);
    if (made && !MakeFolder(folder)) return Fail(str::CouldntSaveBitmap);
    std::vector<std::string> written;
    if (int failed = ExtractInto(*carSet, folder, png, written)) {
        if (made) RemoveFolder(folder);  // the folder this run made, empty again
        return failed;
    }
    // Printed only after all files are in place, so a failed run lists no names on standard
    // output.
    for (const std::string& file : written) std::printf("%s\n", file.c_str());
    return 0;
}

namespace {

// ---- pack --------------------------------------------------------------------

// As a page's Load: the image must load in the form's size and depth; the
// item then names the file, and a Generated other form will be made again.
bool LoadIntoItem(CarSet& carSet, const CliItem& item, const std::string& bmp, std::vector<std::uint8_t>& image) {
    const std::string path = FullPath(bmp);
    // The longest path accepted is kPathCapacity - 1 bytes, which leaves room for the closing zero
    // in the item's path field. A longer one is refused rather than cut, since a cut path would
    // name another file.
    if (path.size() >= static_cast<std::size_t>(kPathCapacity)) return false;
    if (item.helmet) {
        // Form 0 of the helmets is the 8-bit sheet and form 1 the 24-bit one. The file is read
        // into the scratch buffer and copied only once it has loaded, so a failed load leaves the
        // old sheet as it was.
        const int depth = item.form == 0 ? kDepth8 : kDepth24;
        if (!LoadBitmapFile(path, image.data(), kHelmetSheetWidth, kHelmetSheetHeight, depth).ok()) return false;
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
        loaded = LoadBitmapFile(path, image.data(), f.width, f.height, f.depth).ok();
    }
    // Nothing in the car set has changed up to here. For these items the pixels served only as a
    // check: the item keeps the source and the path, not the image.
    if (!loaded) return false;
    *ItemSource(carSet, item.category, item.index, item.form) = ImageSource::BitmapFile;
    CopyField(ItemPath(carSet, item.category, item.index, item.form), kPathCapacity, path.c_str());
    if (TwoFormCategory(item.category)) {
        // The forms are 0 and 1, so 1 - form is the other one. Loading form 0 while form 1 is
        // Generated empties the path of form 1 and leaves its source as Generated; a form with an
        // image of its own is left alone.
        const int other = 1 - item.form;
        if (*ItemSource(carSet, item.category, item.index, other) == ImageSource::Generated)
            ItemPath(carSet, item.category, item.index, other)[0] = 0;
    }
    MarkChanged(carSet);
    return true;
}

}  // namespace

// The whole command line is checked before a car set is opened, and the output is written only by
// the last call. The order of work is fixed whatever the order of the arguments: base, loads,
// generated forms, info text, save.
int RunPack(const Args& args) {
    if (args.empty() || args[0].rfind("--", 0) == 0) return Usage();
    const std::string out = args[0];
    std::string base;
    std::string info;
    std::vector<std::pair<std::string, std::string>> loads;
    std::vector<std::string> generated;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A repeated option keeps its last value, and an empty value counts as the option not
        // being given. Without a value after it, the usage is shown.
        if (a == "--base" || a == "--info") {
            if (i + 1 >= args.size()) return Usage();
            (a == "--base" ? base : info) = args[++i];
        } else if (a == "--generated") {
            // Takes names until the next option or NAME=FILE argument. In `--generated A B
            // C=x.bmp` it collects A and B, and the outer loop then handles C=x.bmp as a load.
            std::size_t before = generated.size();
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0 && args[i + 1].find('=') == std::string::npos)
                generated.push_back(args[++i]);
            if (generated.size() == before) return Usage();
        } else if (a.find('=') != std::string::npos && a.rfind("--", 0) != 0) {
            // Split at the first equals sign, so the file name may contain more of them:
            // `N=a=b.bmp` loads a=b.bmp into N.
            std::size_t eq = a.find('=');
            loads.emplace_back(a.substr(0, eq), a.substr(eq + 1));
        } else {
            return Usage();
        }
    }
    // Unknown names and empty file names are refused here, which is why the later steps can use
    // the result of FindItem without testing it for null.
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

    // LoadIntoItem hands this buffer to the loaders without its size, so it must be large enough
    // for every item that can be loaded.
    std::vector<std::uint8_t> image(ItemImageSize(ItemCategory::Artwork, 0) > ItemImageSize(ItemCategory::InternalWheel, 1)
                                        ? ItemImageSize(ItemCategory::Artwork, 0)
                                        : ItemImageSize(ItemCategory::InternalWheel, 1));
    // Applied in the order given, so when a name appears twice the later file wins.
    for (const auto& load : loads)
        if (!LoadIntoItem(*carSet, *FindItem(items, load.first), load.second, image))
            return Fail(str::CouldntLoadBitmap);

    // Runs after the loads, so a form loaded by this same command can serve as the source. Naming
    // both forms of one item fails: the first becomes Generated, and the second then finds no
    // image of its own in the other form.
    for (const std::string& name : generated) {
        const CliItem& item = *FindItem(items, name);
        ImageSource other = *ItemSource(*carSet, item.category, item.index, 1 - item.form);
        // Only a form whose other form has an image of its own can be generated.
        if (other == ImageSource::None || other == ImageSource::Generated) return Usage();
        *ItemSource(*carSet, item.category, item.index, item.form) = ImageSource::Generated;
        // A generated form has no file behind it, so a path left from the base car set or from a
        // load is emptied.
        ItemPath(*carSet, item.category, item.index, item.form)[0] = 0;
        MarkChanged(*carSet);
    }

    if (!info.empty()) {
        static char text[kInfoTextCapacity];
        if (MessageId failed = LoadInfoTextFile(FullPath(info), text); !failed.ok()) return Fail(failed);
        StoreInfoText(*carSet, text);
    }
    return SaveCarSetTo(*carSet, out);
}

}  // namespace vk::cli
