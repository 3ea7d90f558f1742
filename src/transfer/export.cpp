// Export to game: the category table, its walk in a fixed order with one
// working buffer at a time, and the progress display around it.
#include <cstdio>
#include <memory>
#include <new>

#include "carset/item_sources.h"
#include "game/graphics_tables.h"
#include "game/misc_settings.h"
#include "game/team_tables.h"
#include "imaging/image.h"
#include "imaging/jam.h"
#include "imaging/menu_art.h"
#include "pages/artwork.h"
#include "pages/cockpit.h"
#include "pages/helmets.h"
#include "pages/livery.h"
#include "pages/pit_boxes.h"
#include "pages/pit_crew.h"
#include "pages/wheels.h"
#include "platform/progress.h"
#include "transfer/transfer.h"
#include "velkora_strings.h"

namespace vk {

namespace {

constexpr std::size_t kMenuArtCheckBuffer = 65536;

// The export's progress display: opened with the item count, no abort.
class ExportProgress {
public:
    explicit ExportProgress(int total) {
        ProgressSink* sink = InstalledProgressSink();
        if (total > 0 && sink != nullptr && sink->Open(total)) sink_ = sink;
    }
    ~ExportProgress() {
        if (sink_) sink_->Close();
    }
    ExportProgress(const ExportProgress&) = delete;
    ExportProgress& operator=(const ExportProgress&) = delete;

    void Action(DialogTextId itemText) {
        if (!sink_) return;
        char line[256];
        std::snprintf(line, sizeof line, DialogText(dlg::ProgressExporting), DialogText(itemText));
        sink_->SetAction(line);
    }
    void FileText(const char* text) {
        if (sink_) sink_->SetFile(text);
    }
    void Step() {
        if (sink_) sink_->Step(1);
    }
    void Item(int current, int total) {
        if (!sink_) return;
        sink_->SetItem(current, total);
        sink_->Step(1);
    }

private:
    ProgressSink* sink_ = nullptr;
};

struct ExportContext {
    CarSet& carSet;
    GameInstall& game;
    const TransferSelection& selection;
    ExportProgress& progress;
    std::uint8_t* buffer;
    std::size_t size;
};

// One row of the table. `boxes` ticked boxes from `firstBox` select the
// items; `patch` loads item `index` into the buffer and writes it into the
// game; `walk`, when set, replaces the generic per-item walk.
struct ExportCategory {
    int firstBox;
    int boxes;
    DialogTextId itemText;
    int error;
    std::size_t bufferSize;
    bool (*patch)(ExportContext& c, int index);
    bool (*walk)(ExportContext& c, const ExportCategory& row);
};

Block ImagePart(const ExportContext& c, std::size_t imageSize) { return {c.buffer, imageSize}; }
Block ScratchPart(const ExportContext& c, std::size_t imageSize) {
    return {c.buffer + imageSize, c.size - imageSize};
}

template <int Form>
bool PatchLivery(ExportContext& c, int team) {
    const std::size_t image = ItemImageSize(ItemCategory::Livery, Form);
    Block scratch = ScratchPart(c, image);
    return LoadTeamLivery(c.carSet, ImagePart(c, image), scratch, team, Form, false, nullptr) &&
           PatchJam(c.buffer, scratch.data, scratch.size, kLiveryHeight, kLiveryJamCount, team, Form == kHardware,
                    true) == 1;
}

template <int Form>
bool PatchCockpit(ExportContext& c, int team) {
    const std::size_t image = ItemImageSize(ItemCategory::Cockpit, Form);
    Block scratch = ScratchPart(c, image);
    return LoadTeamCockpit(c.carSet, ImagePart(c, image), scratch, team, Form, false, nullptr) &&
           PatchJam(c.buffer, scratch.data, scratch.size, kCockpitHeight[Form], 1, kCockpitJamBase + team,
                    Form == kHardware, true) == 1;
}

template <int Form>
bool PatchPitCrew(ExportContext& c, int team) {
    const std::size_t image = ItemImageSize(ItemCategory::PitCrew, Form);
    Block scratch = ScratchPart(c, image);
    return LoadTeamPitCrew(c.carSet, ImagePart(c, image), scratch, team, Form, false, nullptr) &&
           PatchPitCrewJams(ImagePart(c, image), scratch, team, Form, kPitCrewBoth, true);
}

template <int Form>
bool PatchPitBoxes(ExportContext& c, int) {
    const std::size_t image = PitBoxImageSize(Form);
    Block scratch = ScratchPart(c, image);
    return LoadPitBoxes(c.carSet, ImagePart(c, image), scratch, Form, false, nullptr) &&
           PatchJam(c.buffer, scratch.data, scratch.size, kPitBoxHeight, kPitBoxBands, kPitBoxJam, Form == kHardware,
                    true) == 1;
}

bool PatchWheels(ExportContext& c, int tyre) {
    return LoadWheelImage(c.carSet, c.buffer, c.size, tyre, false, nullptr) &&
           PatchWheelImage(c.buffer, tyre, kBothHalves, true);
}

bool PatchInternalWheels(ExportContext& c, int tyre) {
    return LoadInternalWheelImage(c.carSet, c.buffer, c.size, tyre, false, nullptr) &&
           PatchInternalWheelImage(c.buffer, tyre, kBothHalves, true);
}

bool PatchTreads(ExportContext& c, int tyre) {
    return LoadTreadImage(c.carSet, c.buffer, c.size, tyre, false, nullptr) &&
           PatchTreadImage(c.buffer, tyre, kBothHalves, true);
}

bool PatchArtwork(ExportContext& c, int team) {
    std::uint8_t* composite = c.buffer;
    auto* pixels = reinterpret_cast<std::uint16_t*>(c.buffer + kCompositeSize);
    std::uint8_t* bytes = c.buffer + kCompositeSize + kArtBufferSize;
    return LoadArtwork(c.carSet, composite, bytes, pixels, team, false, nullptr) &&
           PatchTeamArt(composite, bytes, pixels, team);
}

// Walks of the rows that are not one item per box.
bool WalkTeamData(ExportContext& c, const ExportCategory&) {
    return WriteTeamTables(c.carSet, c.game, TeamTablesMaskOf(c.selection)) == 0;
}

bool WalkMisc(ExportContext& c, const ExportCategory&) {
    return !c.selection[kBoxMiscSettings] || WriteMiscSettings(c.carSet.misc, c.game) == 0;
}

bool WalkNumberPositions(ExportContext& c, const ExportCategory&) {
    if (!c.selection[kBoxNumberPositions]) return true;
    for (int t = 0; t < kTeamCount; ++t) {
        const TeamRecord& team = c.carSet.teams[t];
        bool software = c.selection[kBoxSoftwareCar + t] && team.liverySource[kSoftware] != ImageSource::None;
        bool hardware = c.selection[kBoxHardwareCar + t] && team.liverySource[kHardware] != ImageSource::None;
        if ((software || hardware) && WriteNumberPositions(c.carSet, c.game, t) != 0) return false;
    }
    return true;
}

template <int Form>
bool WalkHelmets(ExportContext& c, const ExportCategory& row) {
    if (!c.selection[row.firstBox] || !c.carSet.helmetPresent[Form]) return true;
    c.progress.Action(row.itemText);
    c.progress.Step();
    return PatchHelmetJams(HelmetSheet(c.carSet, Form), Form, kHelmetPartsBoth, true);
}

template <int Form>
bool WalkPitBoxes(ExportContext& c, const ExportCategory& row) {
    ImageSource source = c.carSet.pitBoxes[Form].source;
    if (!c.selection[row.firstBox] || source == ImageSource::None) return true;
    c.progress.Action(row.itemText);
    c.progress.Step();
    return source == ImageSource::GameFile || row.patch(c, 0);
}

bool WalkArtwork(ExportContext& c, const ExportCategory& row) {
    c.progress.Action(row.itemText);
    c.progress.FileText(DialogText(dlg::ProgressArtFileName));
    for (int t = 0; t < kTeamCount; ++t) {
        if (!c.selection[row.firstBox + t]) continue;
        c.progress.Item(t + 1, kTeamCount);
        ImageSource source = c.carSet.teams[t].artworkSource;
        if (source == ImageSource::GameFile || source == ImageSource::None) continue;
        if (!row.patch(c, t)) return false;
    }
    return true;
}

// The generic walk: each ticked box in ascending order steps the bar; an
// item the game already holds (GameFile) or that has no image (None, which
// the dialog never lets through) is not written.
bool WalkItems(ExportContext& c, const ExportCategory& row) {
    c.progress.Action(row.itemText);
    for (int i = 0; i < row.boxes; ++i) {
        if (!c.selection[row.firstBox + i]) continue;
        c.progress.Step();
        ImageSource source = BoxItemSource(c.carSet, row.firstBox + i);
        if (source == ImageSource::GameFile || source == ImageSource::None) continue;
        if (!row.patch(c, i)) return false;
    }
    return true;
}

constexpr DialogTextId kNoText = {0, 0};

// The categories in the order of the walk; a new category is one more row.
const ExportCategory kCategories[] = {
    {kBoxTeamNames, 9, kNoText, str::FailedToPatchGameFiles, 0, nullptr, WalkTeamData},
    {kBoxMiscSettings, 1, kNoText, str::FailedToPatchGameFiles, 0, nullptr, WalkMisc},
    {kBoxSoftwareCar, kTeamCount, dlg::SectionSoftwareCars, str::FailedToPatchJam, 394320, PatchLivery<kSoftware>,
     nullptr},
    {kBoxHardwareCar, kTeamCount, dlg::SectionHardwareCars, str::FailedToPatchJam, 589904, PatchLivery<kHardware>,
     nullptr},
    {kBoxNumberPositions, 1, kNoText, str::FailedToPatchGameFiles, 0, nullptr, WalkNumberPositions},
    {kBoxSoftwareHelmets, 1, dlg::SectionSoftwareHelmets, str::InsufficientMemory, 0, nullptr, WalkHelmets<kSoftware>},
    {kBoxHardwareHelmets, 1, dlg::SectionHardwareHelmets, str::InsufficientMemory, 0, nullptr, WalkHelmets<kHardware>},
    {kBoxWheels, kTyreCount, dlg::SectionSoftwareWheels, str::FailedToPatchJam, kWheelImageSize, PatchWheels, nullptr},
    {kBoxInternalWheels, kTyreCount, dlg::SectionHardwareWheels, str::FailedToPatchJam, kInternalWheelImageSize,
     PatchInternalWheels, nullptr},
    {kBoxTreads, kTyreCount, dlg::SectionTreads, str::FailedToPatchJam, kTreadImageSize, PatchTreads, nullptr},
    {kBoxSoftwareCockpit, kTeamCount, dlg::SectionSoftwareCockpits, str::FailedToPatchJam, 214096,
     PatchCockpit<kSoftware>, nullptr},
    {kBoxHardwareCockpit, kTeamCount, dlg::SectionHardwareCockpits, str::FailedToPatchJam, 393296,
     PatchCockpit<kHardware>, nullptr},
    {kBoxSoftwarePitCrew, kTeamCount, dlg::SectionSoftwarePitCrews, str::FailedToPatchJam, 350608,
     PatchPitCrew<kSoftware>, nullptr},
    {kBoxHardwarePitCrew, kTeamCount, dlg::SectionHardwarePitCrews, str::FailedToPatchJam, 524336,
     PatchPitCrew<kHardware>, nullptr},
    {kBoxSoftwarePitBoxes, 1, dlg::SectionSoftwarePitBoxes, str::FailedToPatchJam, kPitBoxWorkSize,
     PatchPitBoxes<kSoftware>, WalkPitBoxes<kSoftware>},
    {kBoxHardwarePitBoxes, 1, dlg::SectionHardwarePitBoxes, str::FailedToPatchJam, kPitBoxWorkSize,
     PatchPitBoxes<kHardware>, WalkPitBoxes<kHardware>},
    {kBoxArtwork, kTeamCount, dlg::SectionArtwork, str::FailedToPatchArt, kCompositeSize + 2 * kArtBufferSize,
     PatchArtwork, WalkArtwork},
};

bool AnyTicked(const TransferSelection& selection, const ExportCategory& row) {
    for (int i = 0; i < row.boxes; ++i)
        if (selection[row.firstBox + i]) return true;
    return false;
}

// The walk; stops at the first failing category.
bool WalkCategories(CarSet& carSet, GameInstall& game, const TransferSelection& selection, int& exportError,
                    ExportProgress& progress) {
    for (const ExportCategory& row : kCategories) {
        bool generic = row.walk == nullptr;
        std::unique_ptr<std::uint8_t[]> buffer;
        if (row.bufferSize > 0 && AnyTicked(selection, row)) {
            buffer.reset(new (std::nothrow) std::uint8_t[row.bufferSize]());
            if (!buffer) {
                exportError = str::InsufficientMemory;
                return false;
            }
        } else if (generic) {
            continue;  // nothing of this category is ticked
        }
        ExportContext c{carSet, game, selection, progress, buffer.get(), row.bufferSize};
        bool ok = generic ? WalkItems(c, row) : row.walk(c, row);
        if (!ok) {
            exportError = row.error;
            return false;
        }
    }
    return true;
}

}  // namespace

int CountExportItems(const TransferSelection& selection) {
    int ticked = 0, data = 0;
    for (int id : kSelectionBoxes) {
        if (!selection[id]) continue;
        ++ticked;
        if (id >= kBoxTeamNames && id <= kBoxMiscSettings) ++data;
    }
    return ticked == 0 ? -1 : ticked - data;
}

bool PatchCategories(CarSet& carSet, GameInstall& game, const TransferSelection& selection, int& exportError) {
    ExportProgress progress(0);
    return WalkCategories(carSet, game, selection, exportError, progress);
}

int RunExport(CarSet& carSet, GameInstall& game, const TransferSelection& selection) {
    int exportError = 0;
    bool artwork = false;
    for (int t = 0; t < kTeamCount; ++t) artwork = artwork || selection[kBoxArtwork + t];
    if (artwork) {
        // The pixel buffer in the first half, the byte buffer in the second.
        std::unique_ptr<std::uint8_t[]> check(new (std::nothrow) std::uint8_t[kMenuArtCheckBuffer]());
        if (!check) return str::InsufficientMemory;
        if (!ExpandMenuArt(check.get() + kMenuArtCheckBuffer / 2, reinterpret_cast<std::uint16_t*>(check.get())))
            return str::FailedToPatchArt;
    }
    const int n = CountExportItems(selection);
    if (n == -1) return str::NothingToExport;
    ExportProgress progress(n);
    if (!WalkCategories(carSet, game, selection, exportError, progress))
        return exportError != 0 ? exportError : str::FailedToPatchGameFiles;
    return 0;
}

}  // namespace vk
