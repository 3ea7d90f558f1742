// Reading and patching the damage, driver aids and camera tables.
#include "game/tool_tables.h"

#include "game/game_file.h"
#include "game/rounding.h"
#include "platform/game_lock.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Index order matches the values array: the first 22 entries are the part coefficients, the last
// four the collision values (7424, 16, 8192, 32).
constexpr std::uint16_t kDamageDefaults[kDamageValueCount] = {2,   130, 130, 66,  66,  136, 136,  68, 68,
                                                              8,   4,   12,  34,  34,  17,  17,   256, 256,
                                                              256, 256, 4,   8,   7424, 16, 8192, 32};

// One word per level, as a plain sum of aid bits without the bias the executable stores: 831 has
// all eight bits set, 50 is 32 + 16 + 2.
constexpr std::int16_t kAidsDefaults[kAidsLevelCount] = {831, 830, 574, 562, 50};
// The order in which the dialog takes the bits off a word.
constexpr int kAidsShowOrder[kAidCount] = {512, 256, 32, 16, 8, 4, 2, 1};

// Columns 3-5 are angles in whole degrees, not in the executable's units; WriteCameraSettings
// converts them. The other columns are the stored words as they are.
constexpr std::int16_t kCameraDefaults[kCameraCount][kCameraValueCount] = {
    {0, 36, 192, -180, 0, 0, -32768, 1280, 0, 0},
    {80, 64, -184, 0, 0, 0, 3840, 1280, 0, 256},
    {144, 68, -456, 0, 0, 0, 0, -1, 0, 256},
    {80, 20, -192, -180, 0, 0, 26866, 1280, 256, 0},
    {-80, 20, -192, -180, 0, 0, -26610, 1280, 1, 0},
    {-144, 68, -456, 0, 0, 0, 0, -1, 0, 1},
    {-80, 64, -184, 0, 0, 0, -3840, 1280, 0, 1},
    {0, 36, 320, 0, 0, 0, 0, 72, 0, 0},
    {80, -64, 244, 0, 0, 0, 0, 72, 0, 256},
};
constexpr std::int16_t kCameraBackY100 = -464;  // cameras 3 and 6 on build 0

// The two factors are 180/32767 and its inverse, so 180 degrees becomes 32767, the largest signed
// word. A half turn of 32768 units would wrap to a negative angle.
constexpr double kUnitToDegrees = 0.005493331705344199;
constexpr double kDegreesToUnit = 182.0388889;

bool IsAngle(int index) { return index >= kFirstAngleValue && index <= kLastAngleValue; }

}  // namespace

// --- damage ------------------------------------------------------------------

DamageSettings DefaultDamageSettings() {
    DamageSettings s;
    for (int i = 0; i < kDamageValueCount; ++i) s.values[i] = kDamageDefaults[i];
    return s;
}

// The limits are narrower than the word for the four collision values; a coefficient may use the
// full unsigned 16 bits.
int DamageValueMax(int index) {
    if (index == kWallDamage || index == kCarDamage) return 32767;
    if (index == kWallBounce || index == kCarBounce) return 255;
    return 65535;
}

// Takes a wide integer so that the limit is applied before the narrowing cast: 70000 for a
// coefficient gives 65535, where a plain cast would give 4464.
std::uint16_t ClampDamageValue(int index, long long value) {
    if (value < 0) return 0;
    return static_cast<std::uint16_t>(value > DamageValueMax(index) ? DamageValueMax(index) : value);
}

// Reads into a local copy, so a failure halfway leaves the caller's values untouched. The version
// test comes first because a negative version must not index the offset tables.
MessageId ReadDamageSettings(DamageSettings& values, const GameInstall& game) {
    GameFile file;
    if (game.exeVersion < 0 || !file.OpenForReading(ExePath(game))) return MessageId(str::FailedToReadGameFiles);
    DamageSettings read;
    for (int i = 0; i < kDamageCoefficientCount; ++i)
        if (!file.ReadWordAt(kDamageBaseOffset[game.exeVersion] + kDamageCoefficientDistance[i], read.values[i]))
            return MessageId(str::FailedToReadGameFiles);
    for (int k = 0; k < 4; ++k) {
        int index = kWallDamage + k;
        if (!file.ReadWordAt(kCollisionOffset[game.exeVersion][k], read.values[index]))
            return MessageId(str::FailedToReadGameFiles);
        // Collision words can exceed their range in the file: a damage word of 40000 is taken as
        // 32767. Coefficients need no such step, as every 16-bit value is in range.
        read.values[index] = ClampDamageValue(index, read.values[index]);
    }
    values = read;
    return kNoMessage;
}

// Stores the values without clamping them, so callers must pass values already in range. The lock
// is declared before the file and therefore outlives it.
MessageId WriteDamageSettings(const DamageSettings& values, const GameInstall& game) {
    GameFolderLock lock(game.folder);
    if (!lock.ok()) return MessageId(str::GameFolderBusy);
    GameFile file;
    if (game.exeVersion < 0 || !file.OpenForUpdate(ExePath(game))) return MessageId(str::FailedToPatchGameFiles);
    // The range check below runs from the base to the end of the last coefficient, which covers
    // the others only while the distance table's last entry is its largest.
    const std::int64_t base = kDamageBaseOffset[game.exeVersion];
    const std::int64_t* collision = kCollisionOffset[game.exeVersion];
    // Every word is checked to lie inside the file before the first is written.
    if (!file.Holds(base, kDamageCoefficientDistance[kDamageCoefficientCount - 1] + 2))
        return MessageId(str::FailedToPatchGameFiles);
    for (int k = 0; k < 4; ++k)
        if (!file.Holds(collision[k], 2)) return MessageId(str::FailedToPatchGameFiles);
    for (int i = 0; i < kDamageCoefficientCount; ++i)
        if (!file.WriteWordAt(base + kDamageCoefficientDistance[i], values.values[i]))
            return MessageId(str::FailedToPatchGameFiles);
    for (int k = 0; k < 4; ++k)
        if (!file.WriteWordAt(collision[k], values.values[kWallDamage + k]))
            return MessageId(str::FailedToPatchGameFiles);
    return file.Finish() ? kNoMessage : MessageId(str::FailedToPatchGameFiles);
}

// --- driver aids -------------------------------------------------------------

AidsWords DefaultAidsWords() {
    AidsWords a;
    for (int l = 0; l < kAidsLevelCount; ++l) a.words[l] = kAidsDefaults[l];
    return a;
}

// Subtracts the bits greedily, largest first, instead of testing them: 562 gives 512, 32, 16 and
// 2. For a sum of distinct aid bits both ways agree, but 64, which is no aid's bit, turns on 32,
// 16, 8, 4, 2 and 1. Any remainder is dropped, and a negative word turns everything off.
void AidsAvailable(int word, bool available[kAidCount]) {
    int r = word;
    for (int bit : kAidsShowOrder) {
        bool on = r >= bit;
        if (on) r -= bit;
        for (int c = 0; c < kAidCount; ++c)
            if (kAidBit[c] == bit) available[c] = on;
    }
}

// Reverses AidsAvailable for exact sums only; a word such as 64 comes back as 63.
int AidsWordFromAvailable(const bool available[kAidCount]) {
    int word = 0;
    for (int c = 0; c < kAidCount; ++c)
        if (available[c]) word += kAidBit[c];
    return word;
}

MessageId ReadDriverAids(AidsWords& values, const GameInstall& game) {
    GameFile file;
    std::uint8_t bytes[kAidsLevelCount * 2];
    if (game.exeVersion < 0 || !file.OpenForReading(ExePath(game)) ||
        !file.ReadAt(kAidsOffset[game.exeVersion], bytes, sizeof bytes))
        return MessageId(str::FailedToReadGameFiles);
    for (int l = 0; l < kAidsLevelCount; ++l) {
        int word = static_cast<std::int16_t>(Word(bytes + 2 * l));
        // Only a word that reaches the bias has it removed; a smaller one is taken as already
        // plain. Writing adds the bias in every case.
        values.words[l] = static_cast<std::int16_t>(word >= kAidsBias ? word - kAidsBias : word);
    }
    return kNoMessage;
}

MessageId WriteDriverAids(const AidsWords& values, const GameInstall& game) {
    GameFolderLock lock(game.folder);
    if (!lock.ok()) return MessageId(str::GameFolderBusy);
    GameFile file;
    std::uint8_t bytes[kAidsLevelCount * 2];
    for (int l = 0; l < kAidsLevelCount; ++l) PutWord(bytes + 2 * l, static_cast<std::uint16_t>(values.words[l] + kAidsBias));
    if (game.exeVersion < 0 || !file.OpenForUpdate(ExePath(game)) ||
        !file.WriteAt(kAidsOffset[game.exeVersion], bytes, sizeof bytes) || !file.Finish())
        return MessageId(str::FailedToPatchGameFiles);
    return kNoMessage;
}

// --- onboard cameras ---------------------------------------------------------

CameraSettings DefaultCameraSettings(int exeVersion) {
    CameraSettings s;
    for (int c = 0; c < kCameraCount; ++c)
        for (int v = 0; v < kCameraValueCount; ++v) s.values[c][v] = kCameraDefaults[c][v];
    // This version differs from the table only in the third coordinate of two cameras, -464
    // instead of -456.
    if (exeVersion == kExeVersion100) s.values[2][2] = s.values[5][2] = kCameraBackY100;
    return s;
}

// Rounds to whole degrees, so finer positions are lost: unit 100 is about 0.55 degrees, reads as 1
// and is written back as 182.
int AngleFromUnit(int unit) {
    int d = RoundHalfAway(static_cast<float>(unit * kUnitToDegrees));
    return d < -180 ? -180 : d > 180 ? 180 : d;
}

int UnitFromAngle(int degrees) {
    // Outside the editor's range the product would not fit the word.
    int d = degrees < -180 ? -180 : degrees > 180 ? 180 : degrees;
    // The ends map to -32767 and 32767, so -32768 is never produced.
    return RoundHalfAway(static_cast<float>(d * kDegreesToUnit));
}

int CameraValueMin(int index) { return IsAngle(index) ? -180 : -32768; }
int CameraValueMax(int index) { return IsAngle(index) ? 180 : 32767; }

MessageId ReadCameraSettings(CameraSettings& values, const GameInstall& game) {
    GameFile file;
    std::uint8_t bytes[kCameraCount * kCameraValueCount * 2];
    if (game.exeVersion < 0 || !file.OpenForReading(ExePath(game)) ||
        !file.ReadAt(kCameraOffset[game.exeVersion], bytes, sizeof bytes))
        return MessageId(str::FailedToReadGameFiles);
    for (int c = 0; c < kCameraCount; ++c)
        for (int v = 0; v < kCameraValueCount; ++v) {
            // Cameras lie one after another, ten words each: value 3 of camera 2 starts at byte 2
            // * (2 * 10 + 3) = 46. The cast restores the sign before the angle conversion.
            int word = static_cast<std::int16_t>(Word(bytes + 2 * (c * kCameraValueCount + v)));
            values.values[c][v] = static_cast<std::int16_t>(IsAngle(v) ? AngleFromUnit(word) : word);
        }
    return kNoMessage;
}

MessageId WriteCameraSettings(const CameraSettings& values, const GameInstall& game) {
    GameFolderLock lock(game.folder);
    if (!lock.ok()) return MessageId(str::GameFolderBusy);
    GameFile file;
    std::uint8_t bytes[kCameraCount * kCameraValueCount * 2];
    // The whole table is encoded before the file is opened, then patched with a single write.
    // Negative values are stored as two's complement words, -464 as 65072.
    for (int c = 0; c < kCameraCount; ++c)
        for (int v = 0; v < kCameraValueCount; ++v) {
            int value = values.values[c][v];
            PutWord(bytes + 2 * (c * kCameraValueCount + v),
                    static_cast<std::uint16_t>(IsAngle(v) ? UnitFromAngle(value) : value));
        }
    // Short-circuit order matters: version test, open, write, then Finish, whose failure also
    // counts as a failed patch.
    if (game.exeVersion < 0 || !file.OpenForUpdate(ExePath(game)) ||
        !file.WriteAt(kCameraOffset[game.exeVersion], bytes, sizeof bytes) || !file.Finish())
        return MessageId(str::FailedToPatchGameFiles);
    return kNoMessage;
}

}  // namespace vk
