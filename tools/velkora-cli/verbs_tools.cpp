// The tool-settings verb of velkora-cli: the values of the three tool
// editors (car damage, driver aids, onboard cameras) read from a game's
// executable as their Import shows them, written as their Export does, or
// their defaults, as one JSON object. It goes through the editors' own
// clamps, grid and range check.
#include <cstdio>
#include <string>

#include "cli.h"
#include "cli_support.h"
#include "game/game_folder.h"
#include "game/tool_editors.h"
#include "game/tool_tables.h"
#include "json.h"
#include "json_reader.h"
#include "platform/files.h"
#include "velkora_strings.h"

namespace vk::cli {

namespace {

// The member order matters: RunToolSettings fills this struct by position with damage, aids and
// cameras.
struct ToolSettings {
    DamageSettings damage;
    AidsWords aids;
    CameraSettings cameras;
};

// Uses the same keys and nesting that SetFromFile accepts, with one inner array per camera, so the
// printed object has the layout of a settings file.
void Print(const ToolSettings& s) {
    JsonWriter w;
    w.BeginObject().Key("damage").BeginArray();
    for (std::uint16_t v : s.damage.values) w.Int(v);
    w.EndArray().Key("driverAids").BeginArray();
    for (std::int16_t v : s.aids.words) w.Int(v);
    w.EndArray().Key("cameras").BeginArray();
    for (const auto& camera : s.cameras.values) {
        w.BeginArray();
        for (std::int16_t v : camera) w.Int(v);
        w.EndArray();
    }
    w.EndArray().EndObject();
    std::printf("%s\n", w.text.c_str());
}

// The message text is itself the format string and must hold exactly one %s. Results longer than
// 511 characters are cut.
std::string Format(int id, const char* argument) {
    char text[512];
    std::snprintf(text, sizeof text, StringText(id), argument);
    return text;
}

// "Bad value ... at <where>: <why>", exit 1.
int BadValue(const std::string& where, const std::string& why) {
    char text[1024];
    std::snprintf(text, sizeof text, StringText(str::ToolSettingsBadValue), where.c_str(), why.c_str());
    return FailText(text);
}

// Builds the position shown in an error: Place("damage", 3) gives "damage[3]" and Place("cameras",
// 1, 2) gives "cameras[1][2]". A negative j leaves out the second index.
std::string Place(const char* key, int i, int j = -1) {
    std::string place = std::string(key) + "[" + std::to_string(i) + "]";
    if (j >= 0) place += "[" + std::to_string(j) + "]";
    return place;
}

// The length must match exactly, which lets the callers index up to their fixed count without
// further checks.
bool IsArrayOf(const JsonValue& v, std::size_t count) { return v.kind == JsonValue::Array && v.items.size() == count; }

std::string NotArray(int count) {
    char text[256];
    std::snprintf(text, sizeof text, StringText(str::ToolSettingsNotArray), count);
    return text;
}

// Each part of the file is checked whole before anything is written.
int TakeDamage(const JsonValue& v, DamageSettings& out) {
    if (!IsArrayOf(v, kDamageValueCount)) return BadValue("damage", NotArray(kDamageValueCount));
    for (int i = 0; i < kDamageValueCount; ++i) {
        const JsonValue& item = v.items[i];
        if (item.kind != JsonValue::Number || !item.whole)
            return BadValue(Place("damage", i), StringText(str::ToolSettingsNotWholeNumber));
        // Negative numbers are refused here rather than clamped. Numbers that are too large pass
        // on to the clamp and are adjusted without an error.
        if (item.number < 0) return BadValue(Place("damage", i), StringText(str::ToolSettingsNegative));
        out.values[i] = ClampDamageValue(i, item.number);  // as the editor's box clamps a typed value
    }
    return 0;
}

// Fills out word by word, so it may be half filled when an error is returned; SetFromFile then
// stops and doesn't use it.
int TakeAids(const JsonValue& v, AidsWords& out) {
    if (!IsArrayOf(v, kAidsLevelCount)) return BadValue("driverAids", NotArray(kAidsLevelCount));
    for (int l = 0; l < kAidsLevelCount; ++l) {
        const JsonValue& item = v.items[l];
        if (item.kind != JsonValue::Number || !item.whole)
            return BadValue(Place("driverAids", l), StringText(str::ToolSettingsNotWholeNumber));
        // The grid can only hold sums of the aid bits; anything else would
        // come out of it as a different word.
        if (!AidsWordIsExact(item.number)) return BadValue(Place("driverAids", l), StringText(str::ToolSettingsNotAidBits));
        // Narrowed to 16 bits only once the exactness check has accepted the full number.
        out.words[l] = static_cast<std::int16_t>(item.number);
    }
    // Sends the words through the grid and back, the path they take in the editor, so what is
    // stored is what the grid yields.
    out = AidsWordsFromGrid(AidsGridFromWords(out));
    return 0;
}

int TakeCameras(const JsonValue& v, CameraSettings& out) {
    if (!IsArrayOf(v, kCameraCount)) return BadValue("cameras", NotArray(kCameraCount));
    for (int c = 0; c < kCameraCount; ++c) {
        const JsonValue& camera = v.items[c];
        // Each camera is checked for its own length, and the error names that camera, for example
        // "cameras[1]".
        if (!IsArrayOf(camera, kCameraValueCount)) return BadValue(Place("cameras", c), NotArray(kCameraValueCount));
        // The numbers go through the editor's own check of its ten boxes.
        std::string texts[kCameraValueCount];
        for (int i = 0; i < kCameraValueCount; ++i) {
            const JsonValue& item = camera.items[i];
            if (item.kind != JsonValue::Number || !item.whole)
                return BadValue(Place("cameras", c, i), StringText(str::ToolSettingsNotWholeNumber));
            // CheckCameraBoxes takes box texts as typed, so the numbers are turned back into
            // decimal text first.
            texts[i] = std::to_string(item.number);
        }
        CameraBoxCheck check = CheckCameraBoxes(texts);
        // A negative failingBox means the boxes passed. Otherwise it is the index within this
        // camera, and the reason shown is the editor dialog's own message text.
        if (check.failingBox >= 0)
            return BadValue(Place("cameras", c, check.failingBox), DialogText(kCameraEditorDialog, check.messageControl));
        // Stores the values returned by the check, not the numbers from the JSON, so the result is
        // what the editor's check made of them.
        for (int i = 0; i < kCameraValueCount; ++i) out.values[c][i] = check.values[i];
    }
    return 0;
}

int ReadSettingsFile(const std::string& path, JsonValue& root) {
    long long at = 0;
    if (int e = ReadJsonFile(FullPath(path), root, at)) {
        char reason[256];
        // The two kinds of message take different arguments: the size message shows the limit, the
        // others show the position where reading stopped.
        if (e == str::JsonFileSize)
            std::snprintf(reason, sizeof reason, StringText(e), kJsonMaxFileSize);
        else
            std::snprintf(reason, sizeof reason, StringText(e), at);
        return FailText(Format(str::ToolSettingsBadFile, reason));
    }
    return 0;
}

// Works in two passes, first taking the parts that are present into s, then writing them. A bad
// camera value therefore stops the verb before the damage values reach the game.
int SetFromFile(const GameInstall& game, const std::string& path) {
    JsonValue root;
    if (int r = ReadSettingsFile(path, root)) return r;
    if (root.kind != JsonValue::Object) return BadValue("/", StringText(str::ToolSettingsNotObject));
    // An unknown key is an error rather than ignored, so a misspelt "camera" can't pass for a file
    // that simply leaves the cameras out.
    for (const auto& member : root.members)
        if (member.first != "damage" && member.first != "driverAids" && member.first != "cameras")
            return BadValue(member.first, StringText(str::ToolSettingsUnknownKey));
    // Member's result is null for a part the file leaves out. That part is neither checked nor
    // written, so a file may set just one of the three.
    const JsonValue* damage = root.Member("damage");
    const JsonValue* aids = root.Member("driverAids");
    const JsonValue* cameras = root.Member("cameras");
    ToolSettings s{};
    if (damage)
        if (int r = TakeDamage(*damage, s.damage)) return r;
    if (aids)
        if (int r = TakeAids(*aids, s.aids)) return r;
    if (cameras)
        if (int r = TakeCameras(*cameras, s.cameras)) return r;
    // Tests the pointer again because an absent part still holds zeros in s, and writing it would
    // replace the game's values with them.
    if (damage)
        if (int e = WriteDamageSettings(s.damage, game)) return Fail(e);
    if (aids)
        if (int e = WriteDriverAids(s.aids, game)) return Fail(e);
    if (cameras)
        if (int e = WriteCameraSettings(s.cameras, game)) return Fail(e);
    return 0;
}

}  // namespace

// Accepts three forms: --defaults alone, a game folder alone to print its values, or a folder with
// --set and a file. Anything else shows the usage text.
int RunToolSettings(const Args& args) {
    if (args.size() == 1 && args[0] == "--defaults") {
        // No executable: the defaults the editors start from when none is recognised.
        Print({DefaultDamageSettings(), DefaultAidsWords(), DefaultCameraSettings(kExeMissing)});
        return 0;
    }
    // An argument starting with "--" is not taken as a folder, so a mistyped option falls through
    // to the usage text.
    if (args.size() == 1 && args[0].rfind("--", 0) != 0) {
        GameInstall game = RecogniseGame(FullPath(args[0]));
        // Starts from the defaults and lets the three reads work on top of them. The camera
        // defaults depend on the recognised executable version, so recognition comes first.
        ToolSettings s{DefaultDamageSettings(), DefaultAidsWords(), DefaultCameraSettings(game.exeVersion)};
        // Printing waits until the three reads have succeeded, so a failure never leaves partial
        // JSON on standard output.
        if (int e = ReadDamageSettings(s.damage, game)) return Fail(e);
        if (int e = ReadDriverAids(s.aids, game)) return Fail(e);
        if (int e = ReadCameraSettings(s.cameras, game)) return Fail(e);
        Print(s);
        return 0;
    }
    if (args.size() == 3 && args[1] == "--set" && args[0].rfind("--", 0) != 0)
        return SetFromFile(RecogniseGame(FullPath(args[0])), args[2]);
    return Usage();
}

}  // namespace vk::cli
