// The pit crew page without its window: the 172 × 508 pit crew image made of
// the team's two JAM files (halves), its load with fallback and conversions,
// the page buttons, the colour templates and the colour scheme decisions. The
// game's shared pit crew files and their upgrade are in game/pit_crew_files.h.
#pragma once

#include <cstdint>
#include <string>

#include "carset/carset.h"
#include "platform/message_id.h"
#include "pages/page_pattern.h"

namespace vk {

constexpr int kPitCrewWidth = 172;
constexpr int kPitCrewHeight = 508;
constexpr int kPitCrewHalfRows = 254;
// Halves, as bits: 1 top (the first file), 2 bottom (the second), 3 both.
constexpr int kPitCrewTop = 1;
constexpr int kPitCrewBottom = 2;
constexpr int kPitCrewBoth = 3;
constexpr int kPitCrewLongPageTeam = 7;  // whose files have 255-row pages

// JAM name index of a team's half (0 top, 1 bottom) and its page height.
constexpr int PitCrewJamIndex(int team, int half) { return 13 + 2 * team + half; }
constexpr int PitCrewPageHeight(int team) { return team == kPitCrewLongPageTeam ? 255 : 254; }

// The pit crew: two JAM pages per team (its halves), temporary files
// "Pjack" of (team, form), converted by ConvertPitCrew. Its Remove and
// generation buttons are the shared page actions on this item.
extern const GraphicsItem kPitCrewItem;

// Fills `image` (ItemImageSize(PitCrew, form)) with the empty fill (index 0
// or the pit crew fill colour 0xF8FC00).
void FillPitCrew(std::uint8_t* image, int form);

// Reads the selected halves from the game into `image`: the image first
// gets its header when the team has a pit crew image in this form (it then
// holds that image), otherwise the empty fill. Each half takes 172 columns
// of 254 page rows: the last 254 of the first file, the first 254 of the
// second. False as soon as one half fails.
bool ImportPitCrewJams(const CarSet& carSet, Block image, Block work, int halves, int team, int form,
                       bool progress);
// The 256 × H page of a half as the patch writes it: the empty fill with
// the half's rows in columns 0-171 (team 7's second page also repeats the
// image's last row in its row 254). `page` holds ImageSize(256, H, depth).
bool BuildPitCrewPage(const std::uint8_t* image, int team, int form, int half, std::uint8_t* page);
// Patches the selected halves into the game, stopping at the first failure.
bool PatchPitCrewJams(const std::string& gameFolder, Block image, Block work, int team, int form, int halves,
                      bool progress);

// Hardware to software turns the fill colour into the key colour and
// reduces with avoid-key off; software to hardware expands with palette
// entry 0 as the fill colour.
bool ConvertPitCrew(const std::uint8_t* source, int sourceForm, std::uint8_t* target);

// Bitmap Options of the page: 0 "PITCREW.BMP" (both halves), 1 "JM-XX1.JAM"
// (top), 2 "JM-XXX.JAM" (bottom).
constexpr int PitCrewHalvesOf(int option) { return option == 0 ? kPitCrewBoth : option; }

// The page buttons; each returns no message or the one to show and marks the
// car set changed on success. `slot` holds the form's current image.
MessageId ImportPitCrew(CarSet& carSet, Block slot, Block scratch, int team, int form, int option);
MessageId ExportPitCrew(Block image, int team, int form, int option);
MessageId LoadPitCrewFile(CarSet& carSet, Block slot, Block scratch, int team, int form, int option,
                    const std::string& path);
MessageId SavePitCrewFile(Block image, int team, int form, int option, const std::string& path);
// "<<< Copy": the PITJACK.DAT template painted with the team's colours
// becomes the form's image.
MessageId CopyPitCrewTemplate(CarSet& carSet, Block slot, int team, int form);

// The page's enabling: the pattern for the pit crew image, the colours'
// Import and Export (a usable executable) and "<<< Copy" (always).
struct PitCrewEnabling {
    PageEnabling page;
    bool colourImportExport = false;
    bool copyButton = true;
};
PitCrewEnabling PitCrewEnablingFor(const TeamRecord& team, int shownForm, int exeVersion, bool hasScreenBitmap);

// Templates beside the program, built from the game when missing (8-bit):
// PITJACK.DAT 172 × 508 (Pc-jack3 over Pc-jack2), PITCOLOR.DAT 200 × 189
// (Pc-extr1).
constexpr int kPitColourWidth = 200;
constexpr int kPitColourHeight = 189;
bool LoadPitJackTemplate(std::uint8_t* image);
bool LoadPitColourTemplate(std::uint8_t* image);
// Template pixels v >= 48 become (v mod 16) + colours[v / 16]; others stay.
void PaintPitCrewTemplate(std::uint8_t* image, int width, int height, const std::uint8_t colours[16]);

// The 13 areas of the colour scheme in combo order: hidden text and entry.
struct PitCrewArea {
    int control;  // hidden text of dialog 1011
    int entry;    // index into pitCrewColours
};
constexpr int kPitCrewAreaCount = 13;
extern const PitCrewArea kPitCrewAreas[kPitCrewAreaCount];
const char* PitCrewAreaText(int area);

// The ramp starts 1, 8, 16, ..., 136, 168, 176, 192: the next one up (after
// 192 back to 1) and the next one down (entry - 1, below 2 read as 207,
// then down to a start).
int NextRampEntry(int entry);
int PreviousRampEntry(int entry);

// Area (colour entry) of the template pixel under a preview point, or -1.
// `templ` is the 200 × 189 8-bit template; the preview is width × height.
int TemplateAreaAt(const std::uint8_t* templ, int x, int y, int width, int height);

// A click on the template preview.
enum class TemplateClick { Nothing, Changed, Selected, Beep, Zoom };
// `entry` is the selected area's entry, `clicked` the area under the cursor
// (-1 none). Changes colours[entry] or `entry` as the click asks.
TemplateClick ClickPitCrewTemplate(std::uint8_t colours[16], int& entry, int clicked, bool right, bool doubleClick);
// A click on grid cell `cell`: 1-192 sets colours[entry]; false (beep) otherwise.
bool ClickColourGrid(std::uint8_t colours[16], int entry, int cell);

// Cell rectangles of the 16 × 13 grid in a frame (already shrunk by 2).
struct CellRect {
    int left, top, right, bottom;
};
CellRect ColourGridCell(int frameLeft, int frameTop, int width, int height, int cell);
// The cell under (x, y), or -1 (the grid's last row and column of pixels
// belong to no cell).
int ColourGridCellAt(int frameLeft, int frameTop, int width, int height, int x, int y);
// Whether `cell` is outlined as part of the ramp that starts at `start`.
bool ColourGridMarked(int start, int cell);

}  // namespace vk
