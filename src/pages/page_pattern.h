// What every two-form graphics page (liveries, cockpits, pit crews, pit
// boxes) decides without a window: the state changes of its buttons on the
// item's two forms, the load with fallback, the form to show and which
// controls are enabled. The pages add their sizes, files and conversions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "carset/carset.h"
#include "carset/item_sources.h"

namespace vk {

// A buffer and its size in bytes; {nullptr, 0} for none.
struct Block {
    std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

// Message ids that a load with reporting on wants shown, in order. The page
// that owns a window shows them; quiet callers pass no collector.
struct PageMessages {
    static constexpr int kCapacity = 8;
    int ids[kCapacity] = {};
    int count = 0;
    void Add(int id);
    bool Has(int id) const;
};

// The state and path fields of an item's two forms (software, hardware).
struct FormPair {
    ImageSource* source[2] = {};
    char* path[2] = {};
    bool valid() const { return source[0] && source[1] && path[0] && path[1]; }
};
FormPair FormsOf(CarSet& carSet, ItemCategory category, int index);

constexpr int OtherForm(int form) { return form == kSoftware ? kHardware : kSoftware; }

// True for the states that hold an image of their own (the ones a
// generation may start from).
bool HoldsOwnImage(ImageSource source);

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

// Temporary file of an item: a TempFolder template such as "%s\Car%.2d%d.tmp"
// (string id) filled with the folder, the number and the form. Empty when
// no temporary folder is set.
std::string TempItemPath(int templateId, int number, int form);

// What distinguishes one two-form item kind in the shared load.
struct FormItemKind {
    ItemCategory category;
    // Reads the game's own graphic of (index, form) into `image`.
    bool (*importGame)(int index, int form, Block image, Block work);
    // Converts the other form into `form`, records the temporary file and
    // the state Generated; the result is left in `image`.
    bool (*regenerate)(CarSet& carSet, int index, int form, Block image);
};

// The load of the page pattern: fills `image` with the item's form
// according to its state (None: nothing to do, success). A failed source
// adds its message to `report` (when given) and, with `fallback`, the state
// is replaced (RecordFallback) and the load tried again; without fallback
// the result is false and the state stays.
bool LoadFormItem(CarSet& carSet, const FormItemKind& kind, Block image, Block work, int index, int form,
                  bool fallback, PageMessages* report);

// Converts an image of `sourceForm` into the other form of the same item.
using FormConverter = bool (*)(const std::uint8_t* source, int sourceForm, std::uint8_t* target);

// The generation of the page pattern: converts the item from `sourceForm`
// into the other form, saves the result to the temporary file (index,
// target form) of `tempTemplate` and records it with the state Generated;
// the result is also left in `target`. With no `source` the source form is
// loaded first (no fallback, no messages). Fails with the record unchanged
// when the source form is None or Generated, or the conversion or the file
// fails.
bool GenerateFormItem(CarSet& carSet, const FormItemKind& kind, FormConverter convert, int tempTemplate,
                      Block target, const std::uint8_t* source, int sourceForm, int index);
// The quiet conversion for the car set writer: the other form loaded with
// the item sources, converted into `image`; nothing is recorded.
bool ConvertFromOtherForm(const CarSet& carSet, ItemCategory category, FormConverter convert, int index,
                          int form, std::uint8_t* image);

// The game file of an item whose form images are whole JAM pages
// (liveries, cockpits, pit boxes).
struct FormItemJam {
    int nameIndexBase;  // JAM name index of item 0; item i uses base + i
    int height[2];      // page rows of the software and the hardware form
    int count;          // images in the file
    int tempTemplate;   // string id of the item's temporary file name
};

// The page buttons on such an item. Each returns 0 or the id of the message
// to show; on failure the record and `slot` are unchanged. `slot` is the
// form's image on the page, `scratch` a hardware-size image to load into
// first ({} allocates one). Success marks the car set changed.
// Import: the game's page; state GameFile.
int ImportFormItem(CarSet& carSet, const FormItemKind& kind, const FormItemJam& jam, Block slot, Block scratch,
                   int index, int form);
// Export: the form's image patched into the game's file (0 means "File
// Patched Successfully!").
int ExportFormItem(const FormItemJam& jam, Block image, int index, int form);
// Load: a JAM file (by extension) of the form's page height is kept as a
// temporary BMP numbered index + 11; any other file must be a BMP of the
// form's size. State BitmapFile.
int LoadFormItemFile(CarSet& carSet, const FormItemKind& kind, const FormItemJam& jam, Block slot, Block scratch,
                     int index, int form, const std::string& path);
// Save as...: the form's image as a BMP.
int SaveFormItemFile(const FormItemKind& kind, Block image, int form, const std::string& path);
// Remove: state None, a Generated other form with it, the slot zeroed.
void RemoveFormItem(CarSet& carSet, const FormItemKind& kind, Block slot, int index, int form);

// A block of at least `needed` bytes: `given` when it is large enough,
// otherwise `own` resized (zero-filled).
Block WorkBlock(Block given, std::size_t needed, std::vector<std::uint8_t>& own);
// Scratch that ImportJam and PatchJam need for a page of height H with N images.
std::size_t JamScratchSize(int height, int count);

// Copies `image` (an IndexedImage of the item's form) into `slot`; false
// when the slot is too small.
bool CopyImage(Block slot, const std::uint8_t* image, std::size_t size);

}  // namespace vk
