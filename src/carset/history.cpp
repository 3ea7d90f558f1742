// The history: a mirror of the document's records as of the last step,
// from which each change's touched bytes are found, and the list of steps.
#include "carset/history.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <vector>

#include "imaging/image.h"
#include "imaging/artwork_bitmap.h"
#include "platform/filehelpers.h"
#include "velkora_strings.h"

namespace vk {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs of changed bytes closer than this are kept as one range: a range's
// bookkeeping costs more than a few unchanged bytes.
constexpr std::size_t kJoinGap = 32;
constexpr std::size_t kSkipBlock = 256;
// Bookkeeping counted for each range and item of a step.
constexpr std::size_t kEntryOverhead = 64;

struct Range {
    std::size_t offset;
    Bytes bytes;  // the other side's bytes at offset
};

// One item form of a step: the other side's state, path and pixels (no
// pixels for None, for a Generated form to be converted again, or when the
// source could not be read).
struct ItemSlot {
    ItemCategory category;
    int index;
    int form;
    ImageSource source;
    char path[kPathCapacity];
    Bytes pixels;
};

struct Step {
    StepName name;
    int team = 0;
    bool sealed = false;
    std::vector<Range> ranges;
    std::vector<ItemSlot> items;
    std::size_t bytes = 0;
};

// A part of the document that the history watches.
struct Region {
    std::uint8_t* data;
    std::size_t size;
};

}  // namespace

struct CarSetHistory {
    HistoryLimits limits;
    Bytes mirror;            // the watched records as of the last step
    std::deque<Step> steps;  // oldest first
    int position = 0;        // steps before it are done, from it on undone
    int saved = 0;           // position of the saved state; -1 when it is gone
    std::size_t total = 0;   // bytes of all steps
    int scopeDepth = 0;
    bool scopeCommitted = false;  // the open scope's step is steps[position - 1]
    StepName scopeName;
    std::vector<ItemSlot> kept;  // items kept by the open scope, not yet in a step
    bool applying = false;       // an undo or redo is putting records back
};

namespace {

CarSetHistory* HistoryOf(CarSet& carSet) { return carSet.history.get(); }
const CarSetHistory* HistoryOf(const CarSet& carSet) { return carSet.history.get(); }

// The records of the document, in a fixed order: live teams, tyres, pit box
// images, helmet flags and sheets (not the scratch), settings, text. The
// staging teams, the workspace and the document state are not the user's
// data.
std::vector<Region> RegionsOf(CarSet& carSet) {
    return {
        {reinterpret_cast<std::uint8_t*>(carSet.liveTeams()), sizeof(TeamRecord) * kTeamCount},
        {reinterpret_cast<std::uint8_t*>(carSet.tyres), sizeof carSet.tyres},
        {reinterpret_cast<std::uint8_t*>(carSet.pitBoxes), sizeof carSet.pitBoxes},
        {reinterpret_cast<std::uint8_t*>(carSet.helmetPresent), sizeof carSet.helmetPresent},
        {carSet.helmetStore.get(), static_cast<std::size_t>(kHelmetScratchOffset)},
        {reinterpret_cast<std::uint8_t*>(&carSet.misc), sizeof carSet.misc},
        {reinterpret_cast<std::uint8_t*>(&carSet.info), sizeof carSet.info},
    };
}

void Flatten(CarSet& carSet, Bytes& out) {
    std::size_t size = 0;
    const std::vector<Region> regions = RegionsOf(carSet);
    for (const Region& r : regions) size += r.size;
    out.resize(size);
    std::size_t at = 0;
    for (const Region& r : regions) {
        std::memcpy(out.data() + at, r.data, r.size);
        at += r.size;
    }
}

// Calls `visit(documentBytes, mirrorOffset, count)` for the document's
// bytes that lie in [offset, offset + count) of the flattened order.
template <typename Visit>
void ForSpan(CarSet& carSet, std::size_t offset, std::size_t count, Visit visit) {
    std::size_t base = 0;
    for (const Region& r : RegionsOf(carSet)) {
        const std::size_t end = base + r.size;
        if (count > 0 && offset < end && offset + count > base) {
            const std::size_t from = std::max(offset, base);
            const std::size_t to = std::min(offset + count, end);
            visit(r.data + (from - base), from, to - from);
        }
        base = end;
    }
}

// The ranges where the document differs from the mirror, holding the
// mirror's bytes; the mirror is brought up to date.
std::vector<Range> TakeChanges(CarSet& carSet, Bytes& mirror) {
    std::vector<Range> ranges;
    std::size_t base = 0;
    for (const Region& r : RegionsOf(carSet)) {
        const std::uint8_t* now = r.data;
        std::uint8_t* was = mirror.data() + base;
        std::size_t i = 0;
        while (i < r.size) {
            // Most of the records are unchanged: whole blocks are skipped
            // with one comparison each.
            const std::size_t block = std::min(kSkipBlock, r.size - i);
            if (std::memcmp(now + i, was + i, block) == 0) {
                i += block;
                continue;
            }
            while (now[i] == was[i]) ++i;
            std::size_t end = i + 1, quiet = 0;
            for (std::size_t j = i + 1; j < r.size && quiet < kJoinGap; ++j) {
                if (now[j] != was[j]) {
                    end = j + 1;
                    quiet = 0;
                } else {
                    ++quiet;
                }
            }
            ranges.push_back({base + i, Bytes(was + i, was + end)});
            std::memcpy(was + i, now + i, end - i);
            i = end;
        }
        base += r.size;
    }
    return ranges;
}

std::size_t SlotBytes(const ItemSlot& slot) { return kEntryOverhead + sizeof slot + slot.pixels.size(); }

std::size_t StepBytes(const Step& step) {
    std::size_t bytes = sizeof step;
    for (const Range& r : step.ranges) bytes += kEntryOverhead + r.bytes.size();
    for (const ItemSlot& s : step.items) bytes += SlotBytes(s);
    return bytes;
}

bool SameSlot(const ItemSlot& a, ItemCategory category, int index, int form) {
    return a.category == category && a.index == index && a.form == form;
}

// The item as it is now: state, path and, where the state has pixels of its
// own to fetch, the pixels.
ItemSlot Capture(const CarSet& carSet, ItemCategory category, int index, int form) {
    ItemSlot slot{category, index, form, ImageSource::None, {}, {}};
    const ImageSource* source = ItemSource(carSet, category, index, form);
    const char* path = ItemPath(carSet, category, index, form);
    if (source == nullptr || path == nullptr) return slot;
    slot.source = *source;
    CopyField(slot.path, path);
    const bool convertedAgain = slot.source == ImageSource::Generated && slot.path[0] == 0;
    if (slot.source == ImageSource::None || convertedAgain) return slot;
    slot.pixels.assign(ItemImageSize(category, form), 0);
    if (!LoadItemImage(carSet, category, index, form, slot.pixels.data(), slot.pixels.size())) slot.pixels.clear();
    return slot;
}

// The pixels kept in a temporary file that the item's state can read back.
bool KeepPixelsInFile(const ItemSlot& slot, std::string& path) {
    if (!TempFileName(path)) return false;
    if (slot.category == ItemCategory::Artwork) return SaveArtworkBitmap(path, slot.pixels.data());
    const ItemImageForm f = ItemForm(slot.category, slot.form);
    return SaveBitmapFile(path, slot.pixels.data(), f.width, f.height).ok();
}

// Puts a kept item back. When its recorded source no longer gives the kept
// pixels (the car set file was saved over, a temporary file was written
// again, a bitmap changed on disk), the pixels go into a temporary file of
// their own that the item then names.
void Restore(CarSet& carSet, const ItemSlot& slot) {
    ImageSource* source = ItemSource(carSet, slot.category, slot.index, slot.form);
    char* path = ItemPath(carSet, slot.category, slot.index, slot.form);
    if (source == nullptr || path == nullptr) return;
    *source = slot.source;
    std::memset(path, 0, kPathCapacity);
    CopyField(path, kPathCapacity, slot.path);
    if (slot.pixels.empty()) return;
    Bytes now(slot.pixels.size(), 0);
    if (LoadItemImage(carSet, slot.category, slot.index, slot.form, now.data(), now.size()) && now == slot.pixels)
        return;
    std::string file;
    if (!KeepPixelsInFile(slot, file)) return;
    *source = slot.source == ImageSource::Generated ? ImageSource::Generated : ImageSource::BitmapFile;
    std::memset(path, 0, kPathCapacity);
    CopyField(path, kPathCapacity, file.c_str());
}

// Drops steps until the history fits its limits: the oldest first, then
// (when the newest steps alone are too large) undone steps beyond the next.
void Enforce(CarSetHistory& h) {
    auto over = [&] {
        return h.total > h.limits.bytes || static_cast<int>(h.steps.size()) > h.limits.steps;
    };
    while (over() && h.position > 1) {
        h.total -= h.steps.front().bytes;
        h.steps.pop_front();
        --h.position;
        h.saved = h.saved > 0 ? h.saved - 1 : -1;
    }
    while (over() && static_cast<int>(h.steps.size()) > h.position + 1) {
        h.total -= h.steps.back().bytes;
        h.steps.pop_back();
    }
}

void DropRedo(CarSetHistory& h) {
    while (static_cast<int>(h.steps.size()) > h.position) {
        h.total -= h.steps.back().bytes;
        h.steps.pop_back();
    }
    if (h.saved > h.position) h.saved = -1;
}

// Adds ranges of older bytes to a step: where the step has a byte already,
// the step's (older) byte stays.
void JoinRanges(Step& step, std::vector<Range>& ranges) {
    if (ranges.empty()) return;
    std::vector<std::pair<std::size_t, std::uint8_t>> bytes;
    for (const Range& r : step.ranges)
        for (std::size_t i = 0; i < r.bytes.size(); ++i) bytes.push_back({r.offset + i, r.bytes[i]});
    for (const Range& r : ranges)
        for (std::size_t i = 0; i < r.bytes.size(); ++i) bytes.push_back({r.offset + i, r.bytes[i]});
    // Stable: for equal offsets the step's own byte comes first and is kept.
    std::stable_sort(bytes.begin(), bytes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Range> joined;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0 && bytes[i].first == bytes[i - 1].first) continue;
        if (!joined.empty() && joined.back().offset + joined.back().bytes.size() == bytes[i].first)
            joined.back().bytes.push_back(bytes[i].second);
        else
            joined.push_back({bytes[i].first, Bytes{bytes[i].second}});
    }
    step.ranges = std::move(joined);
}

void Resize(CarSetHistory& h, Step& step) {
    h.total -= step.bytes;
    step.bytes = StepBytes(step);
    h.total += step.bytes;
}

void FollowSaved(CarSet& carSet, const CarSetHistory& h) { carSet.changed = h.position == h.saved ? 0 : 1; }

// Applies a step in either direction: the step's side goes into the
// document and the document's side into the step.
void Swap(CarSet& carSet, CarSetHistory& h, Step& step) {
    h.applying = true;
    std::vector<ItemSlot> current;
    current.reserve(step.items.size());
    for (const ItemSlot& s : step.items) current.push_back(Capture(carSet, s.category, s.index, s.form));
    for (Range& r : step.ranges) {
        ForSpan(carSet, r.offset, r.bytes.size(), [&](std::uint8_t* doc, std::size_t at, std::size_t count) {
            std::swap_ranges(doc, doc + count, r.bytes.begin() + static_cast<std::ptrdiff_t>(at - r.offset));
        });
    }
    for (const ItemSlot& s : step.items) Restore(carSet, s);
    step.items = std::move(current);
    Flatten(carSet, h.mirror);
    Resize(h, step);
    h.applying = false;
}

int FormWord(int form) { return form == kHardware ? str::StepHardware : str::StepSoftware; }

int ItemWord(ItemCategory category) {
    switch (category) {
        case ItemCategory::Livery: return str::StepItemCar;
        case ItemCategory::Cockpit: return str::StepItemCockpit;
        case ItemCategory::PitCrew: return str::StepItemPitCrew;
        case ItemCategory::PitBox: return str::StepItemPitBoxes;
        case ItemCategory::Wheel: return str::StepItemWheels;
        case ItemCategory::InternalWheel: return str::StepItemInternalWheels;
        case ItemCategory::Tread: return str::StepItemTread;
        case ItemCategory::Artwork: return str::StepItemArtwork;
    }
    return str::StepItemCar;
}

// A format text of the string table with one %s.
std::string FormatWith(const char* format, const std::string& what) {
    const int size = std::snprintf(nullptr, 0, format, what.c_str());
    if (size <= 0) return format;
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(&text[0], text.size(), format, what.c_str());
    text.resize(static_cast<std::size_t>(size));
    return text;
}

bool TwoFormCategory(ItemCategory category) {
    return category == ItemCategory::Livery || category == ItemCategory::Cockpit ||
           category == ItemCategory::PitCrew || category == ItemCategory::PitBox;
}

}  // namespace

EditPage PageOfCategory(ItemCategory category) {
    switch (category) {
        case ItemCategory::Livery: return EditPage::Cars;
        case ItemCategory::Cockpit: return EditPage::Cockpits;
        case ItemCategory::PitCrew: return EditPage::PitCrews;
        case ItemCategory::PitBox: return EditPage::PitBoxes;
        case ItemCategory::Wheel:
        case ItemCategory::InternalWheel:
        case ItemCategory::Tread: return EditPage::Wheels;
        case ItemCategory::Artwork: return EditPage::Artwork;
    }
    return EditPage::None;
}

StepName ItemStepName(int format, ItemCategory category, int form) {
    StepName name;
    name.text = format;
    name.form = TwoFormCategory(category) ? FormWord(form) : 0;
    name.item = ItemWord(category);
    name.page = PageOfCategory(category);
    return name;
}

StepName PlainStepName(int text, EditPage page, int mergeKey) {
    StepName name;
    name.text = text;
    name.page = page;
    name.mergeKey = mergeKey;
    return name;
}

std::string StepText(const StepName& name) {
    const char* format = StringText(name.text ? name.text : int(str::StepEdit));
    if (name.item == 0) return format;
    std::string what = name.form ? std::string(StringText(name.form)) + " " : std::string();
    what += StringText(name.item);
    return FormatWith(format, what);
}

std::string StepCaption(int format, const StepName& name) { return FormatWith(StringText(format), StepText(name)); }

void EnableHistory(CarSet& carSet, HistoryLimits limits) {
    carSet.history = std::make_shared<CarSetHistory>();
    carSet.history->limits = limits;
    ClearHistory(carSet);
    if (carSet.changed) carSet.history->saved = -1;
}

bool HasHistory(const CarSet& carSet) { return HistoryOf(carSet) != nullptr; }

void ClearHistory(CarSet& carSet) {
    CarSetHistory* h = HistoryOf(carSet);
    if (h == nullptr || h->applying) return;
    h->steps.clear();
    h->position = 0;
    h->saved = 0;
    h->total = 0;
    h->kept.clear();
    h->scopeCommitted = false;
    Flatten(carSet, h->mirror);
}

void HistorySaved(CarSet& carSet) {
    CarSetHistory* h = HistoryOf(carSet);
    if (h == nullptr) return;
    // Save renamed the stored items' states; that is not a change to undo.
    Flatten(carSet, h->mirror);
    h->saved = h->position;
    SealStep(carSet);
}

StepScope::StepScope(CarSet& carSet, const StepName& name) : carSet_(carSet), open_(false) {
    CarSetHistory* h = HistoryOf(carSet);
    if (h == nullptr || h->applying) return;
    open_ = true;
    if (h->scopeDepth++ > 0) return;
    h->scopeName = name;
    h->scopeCommitted = false;
    h->kept.clear();
}

StepScope::~StepScope() {
    CarSetHistory* h = HistoryOf(carSet_);
    if (!open_ || h == nullptr) return;
    if (--h->scopeDepth > 0) return;
    h->kept.clear();
    if (h->scopeCommitted && h->position > 0) h->steps[h->position - 1].sealed = true;
    h->scopeCommitted = false;
}

void KeepItem(CarSet& carSet, ItemCategory category, int index, int form) {
    CarSetHistory* h = HistoryOf(carSet);
    if (h == nullptr || h->applying || h->scopeDepth == 0) return;
    if (ItemSource(carSet, category, index, form) == nullptr) return;
    std::vector<ItemSlot>* into = &h->kept;
    if (h->scopeCommitted && h->position > 0) into = &h->steps[h->position - 1].items;
    for (const ItemSlot& s : *into)
        if (SameSlot(s, category, index, form)) return;
    into->push_back(Capture(carSet, category, index, form));
    if (into != &h->kept) {
        Resize(*h, h->steps[h->position - 1]);
        Enforce(*h);
    }
}

void KeepItemForms(CarSet& carSet, ItemCategory category, int index) {
    KeepItem(carSet, category, index, kSoftware);
    if (TwoFormCategory(category)) KeepItem(carSet, category, index, kHardware);
}

void SealStep(CarSet& carSet) {
    CarSetHistory* h = HistoryOf(carSet);
    if (h == nullptr || h->position == 0) return;
    h->steps[h->position - 1].sealed = true;
}

void RecordChange(CarSet& carSet, const StepName* name) {
    CarSetHistory* h = HistoryOf(carSet);
    if (h == nullptr || h->applying) return;
    std::vector<Range> ranges = TakeChanges(carSet, h->mirror);
    if (h->scopeDepth > 0 && h->scopeCommitted && h->position > 0) {
        Step& step = h->steps[h->position - 1];
        JoinRanges(step, ranges);
        Resize(*h, step);
        Enforce(*h);
        FollowSaved(carSet, *h);
        return;
    }
    const bool scoped = h->scopeDepth > 0;
    StepName stepName = scoped ? h->scopeName : name ? *name : StepName{};
    if (ranges.empty() && (!scoped || h->kept.empty())) return;  // nothing that an undo could put back
    if (!scoped && stepName.mergeKey != 0 && h->position > 0 &&
        h->position == static_cast<int>(h->steps.size())) {
        Step& top = h->steps[h->position - 1];
        if (!top.sealed && top.name.mergeKey == stepName.mergeKey && top.team == carSet.currentTeam) {
            JoinRanges(top, ranges);
            Resize(*h, top);
            Enforce(*h);
            FollowSaved(carSet, *h);
            return;
        }
    }
    DropRedo(*h);
    if (h->position > 0) h->steps[h->position - 1].sealed = true;
    Step step;
    step.name = stepName;
    step.team = carSet.currentTeam;
    step.ranges = std::move(ranges);
    if (scoped) step.items = std::move(h->kept);
    h->kept.clear();
    step.bytes = StepBytes(step);
    h->total += step.bytes;
    h->steps.push_back(std::move(step));
    ++h->position;
    if (scoped) h->scopeCommitted = true;
    Enforce(*h);
    FollowSaved(carSet, *h);
}

bool CanUndo(const CarSet& carSet) {
    const CarSetHistory* h = HistoryOf(carSet);
    return h != nullptr && h->position > 0;
}

bool CanRedo(const CarSet& carSet) {
    const CarSetHistory* h = HistoryOf(carSet);
    return h != nullptr && h->position < static_cast<int>(h->steps.size());
}

StepName UndoName(const CarSet& carSet) {
    return CanUndo(carSet) ? HistoryOf(carSet)->steps[HistoryOf(carSet)->position - 1].name : StepName{};
}

StepName RedoName(const CarSet& carSet) {
    return CanRedo(carSet) ? HistoryOf(carSet)->steps[HistoryOf(carSet)->position].name : StepName{};
}

StepPlace UndoPlace(const CarSet& carSet) {
    if (!CanUndo(carSet)) return {};
    const Step& step = HistoryOf(carSet)->steps[HistoryOf(carSet)->position - 1];
    return {step.name.page, step.team};
}

StepPlace RedoPlace(const CarSet& carSet) {
    if (!CanRedo(carSet)) return {};
    const Step& step = HistoryOf(carSet)->steps[HistoryOf(carSet)->position];
    return {step.name.page, step.team};
}

bool Undo(CarSet& carSet) {
    CarSetHistory* h = HistoryOf(carSet);
    if (h == nullptr || h->position == 0 || h->scopeDepth > 0) return false;
    Step& step = h->steps[h->position - 1];
    step.sealed = true;
    Swap(carSet, *h, step);
    --h->position;
    Enforce(*h);
    FollowSaved(carSet, *h);
    return true;
}

bool Redo(CarSet& carSet) {
    CarSetHistory* h = HistoryOf(carSet);
    if (h == nullptr || h->position >= static_cast<int>(h->steps.size()) || h->scopeDepth > 0) return false;
    Step& step = h->steps[h->position];
    Swap(carSet, *h, step);
    ++h->position;
    Enforce(*h);
    FollowSaved(carSet, *h);
    return true;
}

std::size_t HistoryBytes(const CarSet& carSet) {
    const CarSetHistory* h = HistoryOf(carSet);
    return h ? h->total : 0;
}

int HistorySteps(const CarSet& carSet) {
    const CarSetHistory* h = HistoryOf(carSet);
    return h ? static_cast<int>(h->steps.size()) : 0;
}

}  // namespace vk
