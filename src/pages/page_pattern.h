// What every graphics page decides without a window: the state changes of
// its buttons on the item's forms, the load with fallback, the form to show,
// which controls are enabled, and the page actions over a GraphicsItem
// (carset/item_sources.h). The pages add their sizes, files and conversions
// in their item's constant; graphics_page.h puts the actions behind buttons.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "carset/carset.h"
#include "carset/item_sources.h"
#include "imaging/jam.h"
#include "platform/message_id.h"

namespace vk {

// Message ids that a load with reporting on wants shown, in order. The page
// that owns a window shows them; quiet callers pass no collector.
struct PageMessages {
    static constexpr int kCapacity = 8;
    MessageId ids[kCapacity] = {};
    int count = 0;
    void Add(MessageId id);
    bool Has(MessageId id) const;
};

// The state and path fields of an item's two forms (software, hardware).
struct FormPair {
    ImageSource* source[2] = {};
    char* path[2] = {};
    bool valid() const { return source[0] && source[1] && path[0] && path[1]; }
};
FormPair FormsOf(CarSet& carSet, ItemCategory category, int index);

constexpr int OtherForm(int form) { return form == kSoftware ? kHardware : kSoftware; }

// The dependency of a Generated form on its other form.
// The other form, when Generated, loses its path (it will be converted again).
void ForgetDependentPath(FormPair forms, int form);
// The other form, when Generated, drops to None.
void DropDependent(FormPair forms, int form);

// State changes of the page buttons; none of them marks the car set
// changed, the callers do that together with their pixel work.
void RecordImported(FormPair forms, int form);                      // GameFile
void RecordLoaded(FormPair forms, int form, const std::string& path);  // BitmapFile
void RecordGenerated(FormPair forms, int form, const std::string& path);
void RecordRemoved(FormPair forms, int form);                       // None
// The fallback after a failed load of `form`: CarSetFile when the car set
// came from a file (fileVersion not 0), else None; a failed CarSetFile load
// gives None. A form that ends at None takes a Generated other form with
// it; otherwise a Generated other form only loses its path.
void RecordFallback(FormPair forms, int form, int fileVersion);

// Hardware if its state is not None, else software if not None, else hardware.
int ChooseShownForm(ImageSource software, ImageSource hardware);

// What the page pattern enables for the form shown.
struct PageEnabling {
    bool noImageLabel = false;      // "NO SOFTWARE/HARDWARE ... IMAGE"
    bool unableLabel = false;       // "UNABLE TO DISPLAY IMAGE"
    bool importButton = false;
    bool exportButton = false;
    bool loadButton = true;
    bool saveAsButton = false;
    bool removeButton = false;
    bool generateSoftware = false;  // "<<<< Generate Software"
    bool generateHardware = false;  // "Generate Hardware >>>>"
};
PageEnabling EnablingFor(ImageSource shown, int shownForm, int exeVersion, bool hasScreenBitmap);

// A zeroed work block from the heap, or nullptr: a page's work fails with
// its message instead of ending the program when memory runs out.
std::unique_ptr<std::uint8_t[]> TryAllocate(std::size_t size);

// Temporary file of an item: a TempFolder template such as "%s\Car%.2d%d.tmp"
// (string id) filled with the folder, the number and the form. Empty when
// no temporary folder is set.
std::string TempItemPath(int templateId, int number, int form);

// The bytes the export takes for one image of the item in `form`: the image
// and the scratch its game read and write work in.
std::size_t ItemBufferSize(const GraphicsItem& item, int form);

// The load of a page: fills `image` with the item's form by its state
// (LoadItemImage; None: nothing to do, success). A Generated form whose
// temporary file is gone is converted again and the new file recorded. A
// failed source adds its message to `report` (when given) and, with
// `fallback`, the state is replaced (RecordFallback) and the load tried
// again; without fallback the result is false and the state stays.
bool LoadWithFallback(CarSet& carSet, const GraphicsItem& item, Block image, Block work, int index, int form,
                      bool fallback, PageMessages* report);

// The generation: converts the item from `sourceForm` into the other form,
// saves the result to the item's temporary file of (index, target form) and
// records it with the state Generated; the result is also left in `target`
// when given. With no `source` the source form is loaded first (no
// fallback, no messages). Fails with the record unchanged when the source
// form is None or Generated, or the conversion or the file fails.
bool GenerateItemForm(CarSet& carSet, const GraphicsItem& item, Block target, const std::uint8_t* source,
                      int sourceForm, int index);

// The page actions. Each returns the message to show, or none; on
// failure the record and `slot` are unchanged, on success the car set is
// marked changed. `slot` is the form's image on the page, `scratch` an
// image of the form's size to load into first ({} allocates one).
// Import: the game's graphic; state GameFile.
MessageId ImportItem(CarSet& carSet, const GraphicsItem& item, Block slot, Block scratch, int index, int form);
// Export: the image written into the files of the game in `gameFolder`
// (0 means "File Patched Successfully!"); `work` as ItemBufferSize leaves
// it ({} allocates it). Without a folder: the installed game, no progress.
MessageId ExportItem(const GraphicsItem& item, const std::string& gameFolder, Block image, Block work, int index,
                     int form, bool progress);
MessageId ExportItem(const GraphicsItem& item, Block image, int index, int form);
// Load: a JAM file (by extension) of the item's page height is kept as the
// temporary BMP of (index + 11, form); any other file must be a bitmap of
// the form's size. State BitmapFile.
MessageId LoadItemFile(CarSet& carSet, const GraphicsItem& item, Block slot, Block scratch, int index, int form,
                 const std::string& path);
// Save as...: the form's image as a BMP.
MessageId SaveItemFile(const GraphicsItem& item, Block image, int form, const std::string& path);
// Remove: state None, a Generated other form with it, the slot zeroed.
MessageId RemoveItem(CarSet& carSet, const GraphicsItem& item, Block slot, int index, int form);
// "<<<< Generate Software" (hardware shown) / "Generate Hardware >>>>"
// (software shown): `shown` holds the shown form's image, the result goes
// into `otherSlot`; the page then shows the other form.
MessageId GenerateOtherForm(CarSet& carSet, const GraphicsItem& item, Block shown, Block otherSlot, int index,
                      int shownForm);

// A block of at least `needed` bytes: `given` when it is large enough,
// otherwise `own` resized (zero-filled).
Block WorkBlock(Block given, std::size_t needed, std::vector<std::uint8_t>& own);

// Copies `image` (an IndexedImage of the item's form) into `slot`; false
// when the slot is too small.
bool CopyImage(Block slot, const std::uint8_t* image, std::size_t size);

// The game read and write of an item kept as one JAM page per (index,
// form): ImportJam and PatchJam of that page; scratch as JamScratchSize.
bool ImportJamPage(const JamPage& page, int form, Block image, Block work, bool progress);
bool PatchJamPage(const std::string& gameFolder, const JamPage& page, int form, Block image, Block work,
                  bool progress);
template <JamPage (*Page)(int, int, int)>
bool ReadJamItem(int index, int form, Block image, Block work, bool progress) {
    return ImportJamPage(Page(index, form, 0), form, image, work, progress);
}
template <JamPage (*Page)(int, int, int)>
bool WriteJamItem(const std::string& gameFolder, Block image, Block work, int index, int form, bool progress) {
    return PatchJamPage(gameFolder, Page(index, form, 0), form, image, work, progress);
}
// Scratch for either form's page.
template <JamPage (*Page)(int, int, int)>
std::size_t JamItemWork() {
    const JamPage software = Page(0, 0, 0), hardware = Page(0, 1, 0);
    return std::max(JamScratchSize(software.height, software.count), JamScratchSize(hardware.height, hardware.count));
}

}  // namespace vk
