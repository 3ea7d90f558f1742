// The executable tables of the three tool dialogs: the damage model, the
// driver aids per difficulty level and the onboard cameras. None of them is
// part of the car set; each dialog starts from the defaults here.
#pragma once

#include <cstdint>

#include "game/game_folder.h"
#include "platform/message_id.h"

namespace vk {

// --- damage -----------------------------------------------------------------

constexpr int kDamageCoefficientCount = 22;
constexpr int kDamageValueCount = 26;
constexpr int kWallDamage = 22, kWallBounce = 23, kCarDamage = 24, kCarBounce = 25;

struct DamageSettings {
    std::uint16_t values[kDamageValueCount];
};

constexpr std::int64_t kDamageBaseOffset[2] = {1309817, 1314533};
// Distance of coefficient i from the base; the words are not evenly spaced.
constexpr int kDamageCoefficientDistance[kDamageCoefficientCount] = {0,  4,  8,  12, 16, 19, 23, 27, 31, 36, 40,
                                                                     44, 47, 51, 55, 59, 63, 67, 71, 75, 80, 84};
// Wall damage, wall bounce, car damage, car bounce.
constexpr std::int64_t kCollisionOffset[2][4] = {{1306126, 1306301, 1306128, 1306113},
                                                 {1310830, 1311005, 1310832, 1310817}};

DamageSettings DefaultDamageSettings();
// The editor's range of value `index`: 65535 for the coefficients, 32767
// for the two damages, 255 for the two bounces.
int DamageValueMax(int index);
std::uint16_t ClampDamageValue(int index, long long value);
// Reading and writing the tables of each editor: no message, or "Failed to
// read data from Rivora 3 files!" (`values` unchanged) or "Failed to patch
// Rivora 3 files!".
MessageId ReadDamageSettings(DamageSettings& values, const GameInstall& game);
MessageId WriteDamageSettings(const DamageSettings& values, const GameInstall& game);

// --- driver aids ----------------------------------------------------------------

constexpr int kAidsLevelCount = 5;  // Rookie, Amateur, Semi-pro, Pro, Ace
constexpr int kAidCount = 8;
// Bit of aid c (the legend's column order).
constexpr int kAidBit[kAidCount] = {1, 2, 4, 8, 256, 512, 16, 32};
constexpr std::int64_t kAidsOffset[2] = {7482392, 7487708};
constexpr int kAidsBias = 64;  // the executable holds each word plus 64

struct AidsWords {
    std::int16_t words[kAidsLevelCount];
};

AidsWords DefaultAidsWords();
// Which aids a word makes available, found as the dialog shows them: the
// bits are taken off from the highest (512) down, each when the remainder
// still reaches it.
void AidsAvailable(int word, bool available[kAidCount]);
int AidsWordFromAvailable(const bool available[kAidCount]);
MessageId ReadDriverAids(AidsWords& values, const GameInstall& game);
MessageId WriteDriverAids(const AidsWords& values, const GameInstall& game);

// --- onboard cameras ---------------------------------------------------------------

constexpr int kCameraCount = 9;
constexpr int kCameraValueCount = 10;  // X, Z, Y, direction, pitch, roll, detail 1, detail 2, unknown 1, 2
constexpr int kFirstAngleValue = 3, kLastAngleValue = 5;
constexpr std::int64_t kCameraOffset[2] = {7988638, 7994166};

struct CameraSettings {
    std::int16_t values[kCameraCount][kCameraValueCount];  // angles in degrees
};

// Defaults of the executable build `exeVersion` (build 0 places cameras 3
// and 6 a little further back).
CameraSettings DefaultCameraSettings(int exeVersion);
int AngleFromUnit(int unit);     // degrees, -180 to 180
int UnitFromAngle(int degrees);  // the executable's unit
// The range of value `index` in the editor.
int CameraValueMin(int index);
int CameraValueMax(int index);
MessageId ReadCameraSettings(CameraSettings& values, const GameInstall& game);
MessageId WriteCameraSettings(const CameraSettings& values, const GameInstall& game);

}  // namespace vk
