// The decisions of the three tool dialogs (damage, driver aids, onboard
// cameras): which boxes an area shows, how the car picture is coloured, how
// typed text becomes a value, the camera range check and the scroll step.
// The dialogs only move values between their controls and these functions;
// reading and patching the executable is tool_tables.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/tool_tables.h"

namespace vk {

// --- damage editor -------------------------------------------------------------

// The areas of the "Area of Car" radio buttons, in their order.
enum class DamageArea { Chassis = 0, Wings = 1, Wheels = 2 };
constexpr int kDamageAreaCount = 3;

// The car picture: 8-bit, background value 1, region r (0-22) drawn with
// value 96 + r; regions 0-21 are the parts of the same index, 22 the body.
constexpr int kDamagePictureWidth = 120;
constexpr int kDamagePictureHeight = 294;
constexpr std::size_t kDamagePicturePixels = 35280;
static_assert(kDamagePicturePixels == std::size_t{kDamagePictureWidth} * kDamagePictureHeight,
              "the picture's rows need no padding");
constexpr std::uint8_t kDamageBackground = 1;
constexpr std::uint8_t kDamageFirstRegionValue = 96;
constexpr int kDamageRegionCount = 23;
constexpr int kDamageBodyRegion = 22;

// What the picture highlights: one part (0-21), an area, or nothing (while
// a collision box has the focus).
struct DamageSelection {
    enum Kind { Part, Area, Plain } kind;
    int index;  // the part, or the area as DamageArea
};
constexpr DamageSelection DamagePartSelection(int part) { return {DamageSelection::Part, part}; }
constexpr DamageSelection DamageAreaSelection(DamageArea area) {
    return {DamageSelection::Area, static_cast<int>(area)};
}
constexpr DamageSelection kDamagePlainSelection{DamageSelection::Plain, 0};

// The unhighlighted colour of every region.
constexpr std::uint8_t kDamageRestColour = 51;

// The palette index each of the 23 regions gets for `selection`.
void DamageRegionColours(DamageSelection selection, std::uint8_t colours[kDamageRegionCount]);
// Copies the pristine pixels into `working`, each region pixel replaced by
// its region's colour; background and other values stay as they are.
void RecolourDamagePicture(const std::uint8_t* pristine, std::uint8_t* working, std::size_t pixelCount,
                           DamageSelection selection);

// The area whose radio button shows value `index`'s box; the four collision
// values (22-25) are shown with every area and answer false.
bool DamageBoxInArea(int index, DamageArea area);
bool DamageBoxAlwaysShown(int index);
// The edit box id of value `index` (1000-1021, then 6000-6003), the value
// of an edit box id (-1 for others), and the character limit of its box.
int DamageBoxId(int index);
int DamageValueOfBox(int boxId);
int DamageBoxLimit(int index);
// The value an edit box's text stands for: the digits read as a number,
// clamped to the value's range (an empty box or a text without leading
// digits is 0).
std::uint16_t DamageValueFromText(int index, const std::string& text);

// --- driver aids editor ----------------------------------------------------------

constexpr int kAidsFirstButton = 100;
constexpr int kAidsBrightPicture = 18000;  // + aid: the aid is available
constexpr int kAidsDimPicture = 18100;     // + aid: the aid is not available

// The grid: a pressed button means that the aid is NOT available.
struct AidsGrid {
    bool pressed[kAidsLevelCount][kAidCount];
};

int AidsButtonId(int level, int aid);
// The level and aid of a grid button id; false for other ids.
bool AidsButtonCell(int buttonId, int& level, int& aid);
// The bitmap a grid button shows in its state.
int AidsButtonPicture(int aid, bool pressed);
AidsGrid AidsGridFromWords(const AidsWords& words);
AidsWords AidsWordsFromGrid(const AidsGrid& grid);
// True when `word` is a sum of distinct aid bits, i.e. the grid shows it
// as it is and gives it back unchanged.
bool AidsWordIsExact(long long word);

// --- onboard camera editor -----------------------------------------------------------

constexpr int kCameraEditorDialog = 1025;  // holds the range messages as hidden texts
constexpr int kCameraFirstBox = 200;
constexpr int kCameraFirstScrollBar = 300;
constexpr int kCameraFirstButton = 800;
// The hidden texts of the range messages, by value: coordinates (0-2),
// angles (3-5) and the focus values (6-9).
constexpr int kCameraCoordinateMessage = 20000;
constexpr int kCameraAngleMessage = 20001;
constexpr int kCameraValueMessage = 20002;

int CameraRangeMessage(int index);
int CameraBoxLimit(int index);  // characters: 6, or 4 for the angles

// The result of checking the ten boxes of a camera.
struct CameraBoxCheck {
    int failingBox;       // value index 0-9 of the first box that fails; -1 when all pass
    int messageControl;   // the range message's hidden text (20000-20002) when one fails
    unsigned emptiedBoxes;  // bit i: box i was empty and now reads "0"
    std::int16_t values[kCameraValueCount];  // the boxes' values when all pass
};

// Checks the texts of boxes 200-209 in order: an empty text first becomes
// "0" (in `texts`); then the whole text must be a signed decimal integer
// within the value's range. Stops at the first failure.
CameraBoxCheck CheckCameraBoxes(std::string texts[kCameraValueCount]);
// A whole-text signed decimal integer ("-12", "+7", "0"); false for
// anything else, including blanks and numbers too long for any value.
bool ParseCameraValue(const std::string& text, long long& value);
bool CameraValueInRange(int index, long long value);

// What the editor shows in a camera's boxes.
void CameraBoxTexts(const CameraSettings& values, int camera, std::string texts[kCameraValueCount]);

// The scroll bars' notification codes that move a value.
constexpr int kScrollLineUp = 0, kScrollLineDown = 1, kScrollPageUp = 2, kScrollPageDown = 3;
// +1 for line and page up, -1 for line and page down, 0 for every other code.
int CameraScrollDirection(int scrollCode);
// The number in a box (read as the standard decimal conversion does:
// leading blanks, a sign, the digits up to the first other character; 0
// without digits) moved by `direction` and clamped to the value's range.
int CameraScrollStep(int index, const std::string& text, int direction);

// What a click on camera button `selected` does while camera `current` is
// shown: nothing (same camera), a switch after the ten values were stored,
// or a failed check that keeps `current`.
struct CameraSwitch {
    bool switched;
    CameraBoxCheck check;
};
CameraSwitch SwitchCamera(CameraSettings& values, int current, int selected, std::string texts[kCameraValueCount]);

}  // namespace vk
