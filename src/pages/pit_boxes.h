// The pit boxes page without its window: the one sheet of eleven 256 × 16
// bands in two forms, which band a team uses, the band exchange, the band
// reordering that follows an order change, and the list reorder of a drag.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "carset/carset.h"
#include "platform/message_id.h"
#include "game/game_folder.h"
#include "pages/page_pattern.h"

namespace vk {

constexpr int kPitBoxJam = 59;
constexpr int kPitBoxWidth = 256;
constexpr int kPitBoxHeight = 176;
constexpr int kPitBoxBands = 11;
constexpr int kPitBoxBandRows = 16;
constexpr std::size_t kPitBoxSoftwareSize = 46120;
constexpr std::size_t kPitBoxHardwareSize = 135208;

// Band used by the team standing at each pit box position.
constexpr int kPitBoxJamOrder[kPitBoxBands] = {10, 2, 1, 4, 3, 6, 7, 0, 8, 9, 5};

int BandOfPosition(int position);  // -1 outside 0-10
int TeamBand(const CarSet& carSet, int team);

// The sheet as a graphics item of index 0: the JAM page of PODGEN04.JAM
// (H 176, N 11), the temporary file "pitbox%.2d.tmp" of the form (whatever
// the index), software from hardware through the palette with the key
// colour avoided, hardware from software. The sheet buttons are the shared
// page actions on this item.
extern const GraphicsItem kPitBoxItem;

std::size_t PitBoxImageSize(int form);
// "pitbox%.2d.tmp" of the form in TempFolder.
std::string PitBoxTempPath(int form);

// Pixel work on a sheet of the form's depth.
void FillPitBoxSheet(std::uint8_t* sheet, int form);  // the key colour
void SwapBands(std::uint8_t* sheet, int form, int bandA, int bandB);
// For each team its band at old position goes to its band at new position.
void ReorderBands(const std::uint8_t* sheet, std::uint8_t* copy, int form, const std::int16_t oldPositions[],
                  const std::int16_t newPositions[]);
// The band under row `y` of a preview that starts at `top` and is `height` high.
int BandAtY(int y, int top, int height);

// A changed sheet saved to the form's pitbox file and made the form's image
// (BitmapFile; a Generated other form loses its path); marks the car set.
bool StoreChangedSheet(CarSet& carSet, int form, const std::uint8_t* sheet);

// The double click on band `band`: false (the page beeps) for the current
// team's own band or a failed save; `sheet` is changed only on success.
bool ExchangeBands(CarSet& carSet, int form, std::uint8_t* sheet, int team, int band);

// New positions of all teams. The bands of every form that holds a sheet of
// its own (BitmapFile, GameFile, CarSetFile) are reordered first, `sheet`
// being the shown form's image (nullptr: loaded from its source like the
// other form), and the positions are stored only if that succeeds; without
// any sheet only the positions change. False when nothing could be stored.
bool ApplyPitBoxOrder(CarSet& carSet, int form, std::uint8_t* sheet, const std::int16_t newPositions[]);

// The teams in pit box order (list index = position).
void TeamsInPitOrder(const CarSet& carSet, int teams[kTeamCount]);
// A drag from `pressed` to the insertion index `target` on a list of
// `count` items: the item moves to target (one less when it lay below).
// Returns the index the item ends at.
int DragReorder(int list[], int count, int pressed, int target);

// The order's Import: reads the game's order and, when it differs, reorders
// a shown sheet; a failure restores the old positions. No message, or
// "Failed to read data from Rivora 3 files!"; `changed` tells whether the
// positions moved.
MessageId ImportPitBoxOrder(CarSet& carSet, const GameInstall& game, int form, std::uint8_t* sheet, bool& changed);

// The band buttons. Load: a 256 × 16 bitmap into the current team's band of
// the sheet (or of an empty one when `sheet` is nullptr / the form is None).
MessageId LoadBandFile(CarSet& carSet, int form, std::uint8_t* sheet, int team, const std::string& path);
MessageId SaveBandFile(const std::uint8_t* sheet, int form, int band, const std::string& path);

// The page's enabling: the pattern for the sheet, plus the band's Save as
// (a sheet is shown) and the order's Import and Export (the game is usable).
struct PitBoxEnabling {
    PageEnabling page;
    bool bandLoad = true;
    bool bandSaveAs = false;
    bool orderImportExport = false;
};
PitBoxEnabling PitBoxEnablingFor(const CarSet& carSet, int shownForm, int exeVersion, bool hasScreenBitmap);

}  // namespace vk
