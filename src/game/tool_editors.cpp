// The decisions of the damage, driver aids and onboard camera dialogs.
#include "game/tool_editors.h"

#include <cctype>
#include <cstdio>

namespace vk {

namespace {

// --- the damage picture's colours -------------------------------------------------

// Five shades from the strongest highlight to the faint neighbour mark;
// every region a row does not name stays at the rest colour.
constexpr std::uint8_t kShade[5] = {78, 77, 76, 75, 52};
// Region numbers start at 0, so the terminator has to be negative. The slots after it in a list
// are zero-initialised and would paint region 0 if a list were left unended.
constexpr int kEnd = -1;
// The longest list, the second shade of the Chassis row, has nine regions plus kEnd and so fills
// all ten slots. A longer list needs a larger value here.
constexpr int kMaxPerShade = 10;

// One row is one possible selection. Row 0, for example, gives region 0 the shade 78, regions 3
// and 4 77, regions 1 and 2 76, nothing 75, and regions 6, 8 and 22 52.
struct ColourRow {
    int regions[5][kMaxPerShade];  // per shade, ended by kEnd
};

// Rows 0-21 for the parts, then Chassis, Wings, Wheels.
constexpr ColourRow kColourRows[kDamageCoefficientCount + kDamageAreaCount] = {
    {{{0, kEnd}, {3, 4, kEnd}, {1, 2, kEnd}, {kEnd}, {6, 8, 22, kEnd}}},
    {{{1, kEnd}, {kEnd}, {3, kEnd}, {kEnd}, {0, 6, kEnd}}},
    {{{2, kEnd}, {kEnd}, {4, kEnd}, {kEnd}, {0, 8, kEnd}}},
    {{{3, kEnd}, {kEnd}, {kEnd}, {kEnd}, {1, 6, kEnd}}},
    {{{4, kEnd}, {kEnd}, {kEnd}, {kEnd}, {2, 8, kEnd}}},
    {{{5, kEnd}, {kEnd}, {kEnd}, {6, kEnd}, {20, 22, 3, 1, kEnd}}},
    {{{6, kEnd}, {kEnd}, {kEnd}, {kEnd}, {5, 20, 3, kEnd}}},
    {{{7, kEnd}, {kEnd}, {kEnd}, {8, kEnd}, {21, 22, 4, 2, kEnd}}},
    {{{8, kEnd}, {kEnd}, {kEnd}, {kEnd}, {7, 21, 4, kEnd}}},
    {{{9, kEnd}, {kEnd}, {kEnd}, {kEnd}, {11, 13, 20, 22, kEnd}}},
    {{{10, kEnd}, {kEnd}, {kEnd}, {kEnd}, {11, 15, 21, 22, kEnd}}},
    {{{11, kEnd}, {12, 14, 16, 17, 18, kEnd}, {13, 15, 19, kEnd}, {kEnd}, {22, 9, 10, kEnd}}},
    {{{12, kEnd}, {kEnd}, {kEnd}, {13, kEnd}, {9, 11, 17, 16, kEnd}}},
    {{{13, kEnd}, {kEnd}, {kEnd}, {kEnd}, {12, 9, 17, kEnd}}},
    {{{14, kEnd}, {kEnd}, {kEnd}, {15, kEnd}, {10, 11, 18, 16, kEnd}}},
    {{{15, kEnd}, {kEnd}, {kEnd}, {kEnd}, {14, 10, 18, kEnd}}},
    {{{16, kEnd}, {17, 18, kEnd}, {19, kEnd}, {kEnd}, {11, 13, 15, kEnd}}},
    {{{17, kEnd}, {kEnd}, {kEnd}, {kEnd}, {19, 13, kEnd}}},
    {{{18, kEnd}, {kEnd}, {kEnd}, {kEnd}, {19, 15, kEnd}}},
    {{{19, kEnd}, {kEnd}, {kEnd}, {kEnd}, {16, 17, 18, kEnd}}},
    {{{20, kEnd}, {kEnd}, {kEnd}, {kEnd}, {9, 6, 22, kEnd}}},
    {{{21, kEnd}, {kEnd}, {kEnd}, {kEnd}, {10, 8, 22, kEnd}}},
    // Chassis
    {{{0, 20, 21, 11, kEnd}, {3, 4, 9, 10, 12, 14, 16, 17, 18, kEnd}, {1, 2, 13, 15, 19, kEnd}, {kEnd},
      {6, 8, 22, kEnd}}},
    // Wings
    {{{16, 17, 18, 3, 4, kEnd}, {19, 1, 2, kEnd}, {kEnd}, {kEnd}, {0, 6, 8, 13, 15, 11, kEnd}}},
    // Wheels
    {{{6, 8, 13, 15, kEnd}, {12, 14, 5, 7, kEnd}, {kEnd}, {kEnd}, {22, 3, 4, 17, 18, 11, kEnd}}},
};

// Parts per area, in the order of the radio buttons.
constexpr DamageArea kPartArea[kDamageCoefficientCount] = {
    DamageArea::Chassis, DamageArea::Wings,   DamageArea::Wings,   DamageArea::Wings,   DamageArea::Wings,
    DamageArea::Wheels,  DamageArea::Wheels,  DamageArea::Wheels,  DamageArea::Wheels,  DamageArea::Chassis,
    DamageArea::Chassis, DamageArea::Chassis, DamageArea::Wheels,  DamageArea::Wheels,  DamageArea::Wheels,
    DamageArea::Wheels,  DamageArea::Wings,   DamageArea::Wings,   DamageArea::Wings,   DamageArea::Wings,
    DamageArea::Chassis, DamageArea::Chassis};

constexpr int kFirstPartBox = 1000;
constexpr int kFirstCollisionBox = 6000;

// The digits at the start of `text` as a number, saturated well above
// every range so that a long run of digits cannot overflow.
long long LeadingNumber(const std::string& text, std::size_t start, bool& anyDigit) {
    // Digits are appended only while the value is below 1000000000, so the result cannot exceed
    // 9999999999. Later digits are still walked over but no longer change it, and every range
    // check or clamp in the callers then sees a number that is far too large.
    long long value = 0;
    anyDigit = false;
    for (std::size_t i = start; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        anyDigit = true;
        if (value < 1000000000LL) value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

// Every region is first set to the rest colour, so a plain selection or an index out of range
// gives a picture without highlights.
void DamageRegionColours(DamageSelection selection, std::uint8_t colours[kDamageRegionCount]) {
    for (int r = 0; r < kDamageRegionCount; ++r) colours[r] = kDamageRestColour;
    // The area rows follow the part rows in kColourRows, so area 1 is row 22 + 1 = 23. Row -1
    // means that nothing is highlighted.
    int row = -1;
    if (selection.kind == DamageSelection::Part && selection.index >= 0 && selection.index < kDamageCoefficientCount)
        row = selection.index;
    else if (selection.kind == DamageSelection::Area && selection.index >= 0 && selection.index < kDamageAreaCount)
        row = kDamageCoefficientCount + selection.index;
    if (row < 0) return;
    // Shades are applied from strongest to faintest, so a region named twice in one row would keep
    // the fainter shade.
    for (int shade = 0; shade < 5; ++shade)
        for (int k = 0; k < kMaxPerShade && kColourRows[row].regions[shade][k] != kEnd; ++k)
            colours[kColourRows[row].regions[shade][k]] = kShade[shade];
}

// The region of a pixel can only be found in `pristine`, because the colours written to `working`
// (51 to 78) lie below the first region value, 96. Each new selection must therefore start from
// the untouched picture and not from the last result.
void RecolourDamagePicture(const std::uint8_t* pristine, std::uint8_t* working, std::size_t pixelCount,
                           DamageSelection selection) {
    std::uint8_t colours[kDamageRegionCount];
    DamageRegionColours(selection, colours);
    for (std::size_t i = 0; i < pixelCount; ++i) {
        // The subtraction is done in int, so the background value 1 becomes -95 and fails the
        // range test below instead of wrapping round. Value 118 becomes region 22.
        int region = pristine[i] - kDamageFirstRegionValue;
        working[i] = region >= 0 && region < kDamageRegionCount ? colours[region] : pristine[i];
    }
}

// The range test comes first because kPartArea has entries for the parts only; a collision value
// would index past its end.
bool DamageBoxInArea(int index, DamageArea area) {
    return index >= 0 && index < kDamageCoefficientCount && kPartArea[index] == area;
}

bool DamageBoxAlwaysShown(int index) { return index >= kDamageCoefficientCount && index < kDamageValueCount; }

// Parts and collision values have separate id ranges: value 21 has box 1021, and value 23 has box
// 6001. DamageValueOfBox is the inverse and must change together with this.
int DamageBoxId(int index) {
    return index < kDamageCoefficientCount ? kFirstPartBox + index : kFirstCollisionBox + index - kWallDamage;
}

// Both ranges are tested at both ends, so 1022 or 6004 gives -1 and not a neighbouring value.
int DamageValueOfBox(int boxId) {
    if (boxId >= kFirstPartBox && boxId < kFirstPartBox + kDamageCoefficientCount) return boxId - kFirstPartBox;
    if (boxId >= kFirstCollisionBox && boxId < kFirstCollisionBox + 4) return kWallDamage + boxId - kFirstCollisionBox;
    return -1;
}

// The limits follow DamageValueMax: 255 needs three characters, 32767 and 65535 need five.
int DamageBoxLimit(int index) { return index == kWallBounce || index == kCarBounce ? 3 : 5; }

// A minus sign is not a digit, so "-5" reads as 0, while "12abc" reads as 12. "70000" for a part
// is clamped to 65535.
std::uint16_t DamageValueFromText(int index, const std::string& text) {
    bool anyDigit = false;
    return ClampDamageValue(index, LeadingNumber(text, 0, anyDigit));
}

// --- driver aids -------------------------------------------------------------------

int AidsButtonId(int level, int aid) { return kAidsFirstButton + kAidCount * level + aid; }

// Ids run level by level with eight aids each, so id 117 is n = 17, which is level 2, aid 1. For
// an id outside the grid `level` and `aid` are left untouched.
bool AidsButtonCell(int buttonId, int& level, int& aid) {
    int n = buttonId - kAidsFirstButton;
    if (n < 0 || n >= kAidsLevelCount * kAidCount) return false;
    level = n / kAidCount;
    aid = n % kAidCount;
    return true;
}

int AidsButtonPicture(int aid, bool pressed) { return (pressed ? kAidsDimPicture : kAidsBrightPicture) + aid; }

// Availability is inverted into the pressed state. The word 50 is 32 + 16 + 2, so the buttons of
// those three bits stay up and the other five are pressed.
AidsGrid AidsGridFromWords(const AidsWords& words) {
    AidsGrid grid;
    for (int l = 0; l < kAidsLevelCount; ++l) {
        bool available[kAidCount];
        AidsAvailable(words.words[l], available);
        for (int c = 0; c < kAidCount; ++c) grid.pressed[l][c] = !available[c];
    }
    return grid;
}

AidsWords AidsWordsFromGrid(const AidsGrid& grid) {
    AidsWords words;
    for (int l = 0; l < kAidsLevelCount; ++l) {
        bool available[kAidCount];
        for (int c = 0; c < kAidCount; ++c) available[c] = !grid.pressed[l][c];
        words.words[l] = static_cast<std::int16_t>(AidsWordFromAvailable(available));
    }
    return words;
}

// A word with any other bit does not survive the grid. With 64, AidsAvailable takes off 32, 16, 8,
// 4, 2 and 1, and AidsWordFromGrid's sum would be 63.
bool AidsWordIsExact(long long word) {
    long long all = 0;
    for (int bit : kAidBit) all |= bit;
    return word >= 0 && (word & ~all) == 0;
}

// --- onboard cameras -------------------------------------------------------------------

int CameraRangeMessage(int index) {
    if (index < kFirstAngleValue) return kCameraCoordinateMessage;
    if (index <= kLastAngleValue) return kCameraAngleMessage;
    return kCameraValueMessage;
}

// The longest texts in range are "-180" for an angle and "-32768" for the others.
int CameraBoxLimit(int index) { return index >= kFirstAngleValue && index <= kLastAngleValue ? 4 : 6; }

// An empty text and a lone sign both have a size equal to `start` and fail here, which also makes
// the later look at text[0] valid.
bool ParseCameraValue(const std::string& text, long long& value) {
    std::size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (text.size() == start) return false;
    bool anyDigit = false;
    long long magnitude = LeadingNumber(text, start, anyDigit);
    // LeadingNumber stops at the first other character, so without this pass "12x" would be
    // accepted as 12.
    for (std::size_t i = start; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    value = text[0] == '-' ? -magnitude : magnitude;
    return true;
}

bool CameraValueInRange(int index, long long value) {
    return value >= CameraValueMin(index) && value <= CameraValueMax(index);
}

// An emptied box always passes, since 0 lies within both ranges. After a failure the later boxes
// have not been looked at: their texts are unchanged, their bits are clear and their values are
// still 0.
CameraBoxCheck CheckCameraBoxes(std::string texts[kCameraValueCount]) {
    CameraBoxCheck check{-1, 0, 0u, {}};
    for (int i = 0; i < kCameraValueCount; ++i) {
        if (texts[i].empty()) {
            texts[i] = "0";
            check.emptiedBoxes |= 1u << i;
        }
        long long value = 0;
        if (!ParseCameraValue(texts[i], value) || !CameraValueInRange(i, value)) {
            check.failingBox = i;
            check.messageControl = CameraRangeMessage(i);
            return check;
        }
        // The range check above has to come first, because it guarantees that the value fits 16
        // bits.
        check.values[i] = static_cast<std::int16_t>(value);
    }
    return check;
}

void CameraBoxTexts(const CameraSettings& values, int camera, std::string texts[kCameraValueCount]) {
    for (int i = 0; i < kCameraValueCount; ++i) texts[i] = std::to_string(values.values[camera][i]);
}

int CameraScrollDirection(int scrollCode) {
    switch (scrollCode) {
    case kScrollLineUp:
    case kScrollPageUp:
        return 1;
    case kScrollLineDown:
    case kScrollPageDown:
        return -1;
    default:
        return 0;
    }
}

// Unlike ParseCameraValue this accepts unfinished text, so a scroll bar works whatever the box
// holds. " -12x" moved by +1 gives -11, and an empty box moved by +1 gives 1.
int CameraScrollStep(int index, const std::string& text, int direction) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool anyDigit = false;
    long long value = LeadingNumber(text, i, anyDigit);
    if (negative) value = -value;
    // The sign is already applied, so stepping up from a negative number moves towards zero.
    // Clamping after the step keeps an angle of 180 at 180 and also brings an overlong number back
    // into range.
    value += direction;
    if (value < CameraValueMin(index)) value = CameraValueMin(index);
    if (value > CameraValueMax(index)) value = CameraValueMax(index);
    return static_cast<int>(value);
}

// `texts` belongs to the camera being left, so its values are stored under `current`. The boxes
// are not refilled here; CameraBoxTexts gives the texts of the newly selected camera.
CameraSwitch SwitchCamera(CameraSettings& values, int current, int selected, std::string texts[kCameraValueCount]) {
    CameraSwitch result{false, {-1, 0, 0u, {}}};
    // Nothing is checked or stored in this case. It differs from a failed check by failingBox,
    // which stays -1.
    if (selected == current || selected < 0 || selected >= kCameraCount) return result;
    result.check = CheckCameraBoxes(texts);
    if (result.check.failingBox >= 0) return result;
    // Storing starts only after all ten boxes have passed, so a camera is not left half updated.
    for (int i = 0; i < kCameraValueCount; ++i) values.values[current][i] = result.check.values[i];
    result.switched = true;
    return result;
}

}  // namespace vk
