// Export to game: the category table, its walk in a fixed order with one
// working buffer at a time, and the progress display around it. The walk
// is one run of changes to the game's files (platform/working_copies.h): every
// category patches the working copies, and only when all of them have
// succeeded are the changed files put in place, each once.
#include <cstdio>
#include <memory>
#include <new>

#include "carset/item_sources.h"
#include "game/graphics_tables.h"
#include "game/language_files.h"
#include "game/misc_settings.h"
#include "game/team_tables.h"
#include "platform/working_copies.h"
#include "imaging/image.h"
#include "imaging/menu_art.h"
#include "pages/artwork.h"
#include "pages/cockpit.h"
#include "pages/helmets.h"
#include "pages/livery.h"
#include "pages/page_pattern.h"
#include "pages/pit_boxes.h"
#include "pages/pit_crew.h"
#include "pages/wheels.h"
#include "platform/files.h"
#include "platform/folder_lookups.h"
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
// items; a graphics row names its item and form, whose images are loaded
// into the buffer and written into the game one at a time; `walk`, when
// set, replaces the generic per-item walk.
struct ExportCategory {
    int firstBox;
    int boxes;
    DialogTextId itemText;
    int error;
    const GraphicsItem* item;  // nullptr for the rows of data
    int form;
    bool (*walk)(ExportContext& c, const ExportCategory& row);
};

std::size_t BufferSize(const ExportCategory& row) {
    return row.item != nullptr ? ItemBufferSize(*row.item, row.form) : 0;
}

// Item `index` of the row loaded into the buffer and written into the game.
bool PatchItem(ExportContext& c, const ExportCategory& row, int index) {
    const std::size_t imageSize = ItemImageSize(row.item->category, row.form);
    const Block image = {c.buffer, imageSize};
    const Block work = {c.buffer + imageSize, c.size - imageSize};
    return LoadWithFallback(c.carSet, *row.item, image, work, index, row.form, false, nullptr) &&
           ExportItem(*row.item, c.game.folder, image, work, index, row.form, true).ok();
}

// Walks of the rows that are not one item per box.
bool WalkTeamData(ExportContext& c, const ExportCategory&) {
    return WriteTeamTables(c.carSet, c.game, TeamTablesMaskOf(c.selection)).ok();
}

bool WalkMisc(ExportContext& c, const ExportCategory&) {
    return !c.selection[kBoxMiscSettings] || WriteMiscSettings(c.carSet.misc, c.game).ok();
}

bool WalkNumberPositions(ExportContext& c, const ExportCategory&) {
    if (!c.selection[kBoxNumberPositions]) return true;
    for (int t = 0; t < kTeamCount; ++t) {
        const TeamRecord& team = c.carSet.teams[t];
        bool software = c.selection[kBoxSoftwareCar + t] && team.liverySource[kSoftware] != ImageSource::None;
        bool hardware = c.selection[kBoxHardwareCar + t] && team.liverySource[kHardware] != ImageSource::None;
        if ((software || hardware) && !WriteNumberPositions(c.carSet, c.game, t).ok()) return false;
    }
    return true;
}

template <int Form>
bool WalkHelmets(ExportContext& c, const ExportCategory& row) {
    if (!c.selection[row.firstBox] || !c.carSet.helmetPresent[Form]) return true;
    c.progress.Action(row.itemText);
    c.progress.Step();
    return PatchHelmetJams(c.game.folder, HelmetSheet(c.carSet, Form), Form, kHelmetPartsBoth, true);
}

bool WalkPitBoxes(ExportContext& c, const ExportCategory& row) {
    ImageSource source = c.carSet.pitBoxes[row.form].source;
    if (!c.selection[row.firstBox] || source == ImageSource::None) return true;
    c.progress.Action(row.itemText);
    c.progress.Step();
    return source == ImageSource::GameFile || PatchItem(c, row, 0);
}

bool AnyTicked(const TransferSelection& selection, const ExportCategory& row) {
    for (int i = 0; i < row.boxes; ++i)
        if (selection[row.firstBox + i]) return true;
    return false;
}

bool WalkArtwork(ExportContext& c, const ExportCategory& row) {
    if (!AnyTicked(c.selection, row)) return true;  // nothing to show either
    c.progress.Action(row.itemText);
    c.progress.FileText(DialogText(dlg::ProgressArtFileName));
    for (int t = 0; t < kTeamCount; ++t) {
        if (!c.selection[row.firstBox + t]) continue;
        c.progress.Item(t + 1, kTeamCount);
        ImageSource source = c.carSet.teams[t].artworkSource;
        if (source == ImageSource::GameFile || source == ImageSource::None) continue;
        if (!PatchItem(c, row, t)) return false;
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
        if (!PatchItem(c, row, i)) return false;
    }
    return true;
}

constexpr DialogTextId kNoText = {0, 0};

// The categories in the order of the walk; a new category is one more row.
const ExportCategory kCategories[] = {
    {kBoxTeamNames, 9, kNoText, str::FailedToPatchGameFiles, nullptr, 0, WalkTeamData},
    {kBoxMiscSettings, 1, kNoText, str::FailedToPatchGameFiles, nullptr, 0, WalkMisc},
    {kBoxSoftwareCar, kTeamCount, dlg::SectionSoftwareCars, str::FailedToPatchJam, &kLiveryItem, kSoftware, nullptr},
    {kBoxHardwareCar, kTeamCount, dlg::SectionHardwareCars, str::FailedToPatchJam, &kLiveryItem, kHardware, nullptr},
    {kBoxNumberPositions, 1, kNoText, str::FailedToPatchGameFiles, nullptr, 0, WalkNumberPositions},
    {kBoxSoftwareHelmets, 1, dlg::SectionSoftwareHelmets, str::InsufficientMemory, nullptr, 0, WalkHelmets<kSoftware>},
    {kBoxHardwareHelmets, 1, dlg::SectionHardwareHelmets, str::InsufficientMemory, nullptr, 0, WalkHelmets<kHardware>},
    {kBoxWheels, kTyreCount, dlg::SectionSoftwareWheels, str::FailedToPatchJam, &kWheelItem, 0, nullptr},
    {kBoxInternalWheels, kTyreCount, dlg::SectionHardwareWheels, str::FailedToPatchJam, &kInternalWheelItem, 1,
     nullptr},
    {kBoxTreads, kTyreCount, dlg::SectionTreads, str::FailedToPatchJam, &kTreadItem, 0, nullptr},
    {kBoxSoftwareCockpit, kTeamCount, dlg::SectionSoftwareCockpits, str::FailedToPatchJam, &kCockpitItem, kSoftware,
     nullptr},
    {kBoxHardwareCockpit, kTeamCount, dlg::SectionHardwareCockpits, str::FailedToPatchJam, &kCockpitItem, kHardware,
     nullptr},
    {kBoxSoftwarePitCrew, kTeamCount, dlg::SectionSoftwarePitCrews, str::FailedToPatchJam, &kPitCrewItem, kSoftware,
     nullptr},
    {kBoxHardwarePitCrew, kTeamCount, dlg::SectionHardwarePitCrews, str::FailedToPatchJam, &kPitCrewItem, kHardware,
     nullptr},
    {kBoxSoftwarePitBoxes, 1, dlg::SectionSoftwarePitBoxes, str::FailedToPatchJam, &kPitBoxItem, kSoftware,
     WalkPitBoxes},
    {kBoxHardwarePitBoxes, 1, dlg::SectionHardwarePitBoxes, str::FailedToPatchJam, &kPitBoxItem, kHardware,
     WalkPitBoxes},
    {kBoxArtwork, kTeamCount, dlg::SectionArtwork, str::FailedToPatchArt, &kArtworkItem, 0, WalkArtwork},
};

// The walk; stops at the first failing category.
bool WalkCategories(CarSet& carSet, GameInstall& game, const TransferSelection& selection, MessageId& exportError,
                    ExportProgress& progress) {
    for (const ExportCategory& row : kCategories) {
        bool generic = row.walk == nullptr;
        std::unique_ptr<std::uint8_t[]> buffer;
        const std::size_t size = BufferSize(row);
        if (size > 0 && AnyTicked(selection, row)) {
            buffer.reset(new (std::nothrow) std::uint8_t[size]());
            if (!buffer) {
                exportError = MessageId(str::InsufficientMemory);
                return false;
            }
        } else if (generic) {
            continue;  // nothing of this category is ticked
        }
        ExportContext c{carSet, game, selection, progress, buffer.get(), size};
        bool ok = generic ? WalkItems(c, row) : row.walk(c, row);
        if (!ok) {
            exportError = MessageId(row.error);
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

bool PatchCategories(CarSet& carSet, GameInstall& game, const TransferSelection& selection, MessageId& exportError) {
    ExportProgress progress(0);
    return WalkCategories(carSet, game, selection, exportError, progress);
}

namespace {

MessageId ExportInRun(CarSet& carSet, GameInstall& game, const TransferSelection& selection, GameFileRun& run) {
    MessageId exportError;
    const int n = CountExportItems(selection);
    if (n == -1) return MessageId(str::NothingToExport);
    // The level names need the language folder; without it the export
    // fails before it has written anything.
    if (selection[kBoxMiscSettings] && !FolderExists(LanguageFolder(game.folder)))
        return MessageId(str::LanguageFolderMissing);
    FolderLookups lookups;  // the game's folders do not change during the run
    bool artwork = false;
    for (int t = 0; t < kTeamCount; ++t) artwork = artwork || selection[kBoxArtwork + t];
    if (artwork) {
        // The pixel buffer in the first half, the byte buffer in the second.
        std::unique_ptr<std::uint8_t[]> check(new (std::nothrow) std::uint8_t[kMenuArtCheckBuffer]());
        if (!check) return MessageId(str::InsufficientMemory);
        if (!ExpandMenuArt(game.folder, check.get() + kMenuArtCheckBuffer / 2,
                           reinterpret_cast<std::uint16_t*>(check.get())))
            return MessageId(str::FailedToPatchArt);
    }
    ExportProgress progress(n);
    if (!WalkCategories(carSet, game, selection, exportError, progress))
        return exportError.ok() ? MessageId(str::FailedToPatchGameFiles) : exportError;
    if (!run.Commit()) return MessageId(str::FailedToPatchGameFiles);
    return kNoMessage;
}

}  // namespace

MessageId RunExport(CarSet& carSet, GameInstall& game, const TransferSelection& selection, FileFailure* failure) {
    GameFileRun run;
    const MessageId result = ExportInRun(carSet, game, selection, run);
    if (failure) *failure = result.ok() ? FileFailure{} : run.failure();
    return result;
}

}  // namespace vk
