// The helmets page without its window: the two helmet sheets of the
// HelmetStore (HELMETSD.JAM over HELMETSE.JAM), their import and patch, one
// helmet cell cut and pasted, the slot geometry, the page buttons and the
// whole-sheet generation.
#pragma once

#include <cstdint>
#include <string>

#include "carset/carset.h"
#include "platform/message_id.h"
#include "pages/page_pattern.h"

namespace vk {

constexpr int kHelmetCellWidth = 128;
constexpr int kHelmetCellHeight = 30;
constexpr int kHelmetSlotCount = 22;
// Parts, as bits: 1 HELMETSD.JAM (rows 0-179, slots 0-11), 2 HELMETSE.JAM
// (rows 180-329, slots 12-21), 3 both.
constexpr int kHelmetPartD = 1;
constexpr int kHelmetPartE = 2;
constexpr int kHelmetPartsBoth = 3;
struct HelmetPart {
    int firstRow;   // from the top of the sheet
    int height;     // page rows of the JAM file
    int count;      // images in the file
    int nameIndex;  // JAM name table
};
extern const HelmetPart kHelmetParts[2];

// The scratch sheet inside the HelmetStore (the sheets: HelmetSheet).
std::uint8_t* HelmetScratch(CarSet& carSet);
std::size_t HelmetSheetSize(int form);
// A whole sheet in the key colour (index 0, or 0x67673F).
void FillHelmetSheet(std::uint8_t* sheet, int form);

// Reads the selected parts from the game into `sheet` (a sheet-sized block,
// usually the scratch). When the form's sheet is not present the target is
// first filled with the key colour; rows of unselected parts stay. False as
// soon as one part fails.
bool ImportHelmetJams(const CarSet& carSet, std::uint8_t* sheet, int form, int parts, bool progress);
// Writes the selected parts of `sheet` into the game in `gameFolder`; the
// second is not tried when the first fails.
bool PatchHelmetJams(const std::string& gameFolder, const std::uint8_t* sheet, int form, int parts, bool progress);

// The part that holds a slot, and the 128 × 30 cell of a slot.
constexpr int HelmetPartOf(int slot) { return slot < 12 ? kHelmetPartD : kHelmetPartE; }
bool CutHelmet(const std::uint8_t* sheet, int form, int slot, std::uint8_t* cell);
bool PasteHelmet(const std::uint8_t* cell, int form, int slot, std::uint8_t* sheet);

// Slot under a click on the preview (left, top, width, height): two
// columns, eleven rows; -1 outside.
int HelmetSlotAt(int x, int y, int left, int top, int width, int height);

// The caption of a slot button: "%s >" with the first driver's name of
// team slot ÷ 2 for even slots, "< %s" with the second driver's for odd ones.
std::string HelmetSlotCaption(const CarSet& carSet, int slot);

// Bitmap Options: 0 "HELMETS.BMP" (both parts), 1 "HELMETSD.JAM", 2 "HELMETSE.JAM".
constexpr int HelmetPartsOf(int option) { return option == 0 ? kHelmetPartsBoth : option; }

// Selected helmet buttons; each returns no message or the one to show.
MessageId ImportHelmet(CarSet& carSet, int form, int slot);
MessageId ExportHelmet(CarSet& carSet, int form, int slot);
MessageId LoadHelmetFile(CarSet& carSet, int form, int slot, const std::string& path);
MessageId SaveHelmetFile(const CarSet& carSet, int form, int slot, const std::string& path);
// Sheet buttons for a Bitmap Option.
MessageId ImportHelmetSheet(CarSet& carSet, int form, int option);
MessageId ExportHelmetSheet(const CarSet& carSet, int form, int option);
MessageId LoadHelmetSheetFile(CarSet& carSet, int form, const std::string& path);
MessageId SaveHelmetSheetFile(const CarSet& carSet, int form, int option, const std::string& path);
void RemoveHelmetSheet(CarSet& carSet, int form);
// "<<< Generate Software" (shown hardware) / "Generate Hardware >>>" (shown
// software): the other sheet converted from the shown one, avoid-key off.
MessageId GenerateHelmetSheet(CarSet& carSet, int shownForm);

// Hardware if present, else software if present, else hardware.
int ChooseHelmetForm(const CarSet& carSet);

// The sheet's state through the page pattern: its Import, Export and Save
// as... also stand for the selected helmet's buttons.
PageEnabling HelmetEnablingFor(const CarSet& carSet, int shownForm, int exeVersion, bool hasScreenBitmap);

}  // namespace vk
