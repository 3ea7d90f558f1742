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
#include "game/patch_run.h"
#include "game/tool_editors.h"
#include "game/tool_tables.h"
#include "json_reader.h"
#include "platform/files.h"
#include "platform/game_lock.h"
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

void Print(const ToolSettings& s) {
    Json cameras = Json::array();
    for (const auto& camera : s.cameras.values) cameras.push_back(camera);
    PrintJson({{"damage", s.damage.values}, {"driverAids", s.aids.words}, {"cameras", cameras}});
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

bool IsArrayOf(const Json& v, std::size_t count) { return v.is_array() && v.size() == count; }

std::string NotArray(int count) {
    char text[256];
    std::snprintf(text, sizeof text, StringText(str::ToolSettingsNotArray), count);
    return text;
}

// Each part of the file is checked whole before anything is written.
int TakeDamage(const Json& v, DamageSettings& out) {
    if (!IsArrayOf(v, kDamageValueCount)) return BadValue("damage", NotArray(kDamageValueCount));
    for (int i = 0; i < kDamageValueCount; ++i) {
        const Json& item = v[i];
        if (!item.is_number_integer())
            return BadValue(Place("damage", i), StringText(str::ToolSettingsNotWholeNumber));
        if (item.get<long long>() < 0) return BadValue(Place("damage", i), StringText(str::ToolSettingsNegative));
        out.values[i] = ClampDamageValue(i, item.get<long long>());  // as the editor's box clamps a typed value
    }
    return 0;
}

int TakeAids(const Json& v, AidsWords& out) {
    if (!IsArrayOf(v, kAidsLevelCount)) return BadValue("driverAids", NotArray(kAidsLevelCount));
    for (int l = 0; l < kAidsLevelCount; ++l) {
        const Json& item = v[l];
        if (!item.is_number_integer())
            return BadValue(Place("driverAids", l), StringText(str::ToolSettingsNotWholeNumber));
        // The grid can only hold sums of the aid bits; anything else would
        // come out of it as a different word.
        if (!AidsWordIsExact(item.get<long long>())) return BadValue(Place("driverAids", l), StringText(str::ToolSettingsNotAidBits));
        out.words[l] = static_cast<std::int16_t>(item.get<long long>());
    }
    out = AidsWordsFromGrid(AidsGridFromWords(out));
    return 0;
}

int TakeCameras(const Json& v, CameraSettings& out) {
    if (!IsArrayOf(v, kCameraCount)) return BadValue("cameras", NotArray(kCameraCount));
    for (int c = 0; c < kCameraCount; ++c) {
        const Json& camera = v[c];
        if (!IsArrayOf(camera, kCameraValueCount)) return BadValue(Place("cameras", c), NotArray(kCameraValueCount));
        // The numbers go through the editor's own check of its ten boxes.
        std::string texts[kCameraValueCount];
        for (int i = 0; i < kCameraValueCount; ++i) {
            const Json& item = camera[i];
            if (!item.is_number_integer())
                return BadValue(Place("cameras", c, i), StringText(str::ToolSettingsNotWholeNumber));
            texts[i] = std::to_string(item.get<long long>());
        }
        CameraBoxCheck check = CheckCameraBoxes(texts);
        if (check.failingBox >= 0)
            return BadValue(Place("cameras", c, check.failingBox), DialogText(kCameraEditorDialog, check.messageControl));
        for (int i = 0; i < kCameraValueCount; ++i) out.values[c][i] = check.values[i];
    }
    return 0;
}

int ReadSettingsFile(const std::string& path, Json& root) {
    JsonFault fault = ReadJsonFile(FullPath(path), root);
    return fault.failed() ? FailText(Format(str::ToolSettingsBadFile, JsonFaultText(fault).c_str())) : 0;
}

int SetFromFile(const GameInstall& game, const std::string& path) {
    Json root;
    if (int r = ReadSettingsFile(path, root)) return r;
    if (!root.is_object()) return BadValue("/", StringText(str::ToolSettingsNotObject));
    for (const auto& member : root.items())
        if (member.key() != "damage" && member.key() != "driverAids" && member.key() != "cameras")
            return BadValue(ShownJsonText(member.key()), StringText(str::ToolSettingsUnknownKey));
    auto member = [&root](const char* key) { return root.contains(key) ? &root[key] : nullptr; };
    const Json* damage = member("damage");
    const Json* aids = member("driverAids");
    const Json* cameras = member("cameras");
    ToolSettings s{};
    if (damage)
        if (int r = TakeDamage(*damage, s.damage)) return r;
    if (aids)
        if (int r = TakeAids(*aids, s.aids)) return r;
    if (cameras)
        if (int r = TakeCameras(*cameras, s.cameras)) return r;
    // Each group as the editors' Export writes it; a failure names the file.
    FileFailure failure;
    if (damage)
        if (MessageId e = PatchNamingFile(game.folder, str::FailedToPatchGameFiles, failure,
                                          [&] { return WriteDamageSettings(s.damage, game); });
            !e.ok())
            return Fail(e, failure);
    if (aids)
        if (MessageId e = PatchNamingFile(game.folder, str::FailedToPatchGameFiles, failure,
                                          [&] { return WriteDriverAids(s.aids, game); });
            !e.ok())
            return Fail(e, failure);
    if (cameras)
        if (MessageId e = PatchNamingFile(game.folder, str::FailedToPatchGameFiles, failure,
                                          [&] { return WriteCameraSettings(s.cameras, game); });
            !e.ok())
            return Fail(e, failure);
    return 0;
}

}  // namespace

int RunToolSettings(const Args& args) {
    if (args.size() == 1 && args[0] == "--defaults") {
        // No executable: the defaults the editors start from when none is recognised.
        Print({DefaultDamageSettings(), DefaultAidsWords(), DefaultCameraSettings(kExeMissing)});
        return 0;
    }
    if (args.size() == 1 && args[0].rfind("--", 0) != 0) {
        GameInstall game = RecogniseGame(FullPath(args[0]));
        ToolSettings s{DefaultDamageSettings(), DefaultAidsWords(), DefaultCameraSettings(game.exeVersion)};
        if (MessageId e = ReadDamageSettings(s.damage, game); !e.ok()) return Fail(e);
        if (MessageId e = ReadDriverAids(s.aids, game); !e.ok()) return Fail(e);
        if (MessageId e = ReadCameraSettings(s.cameras, game); !e.ok()) return Fail(e);
        Print(s);
        return 0;
    }
    if (args.size() == 3 && args[1] == "--set" && args[0].rfind("--", 0) != 0) {
        GameFolderLock lock(FullPath(args[0]));
        if (!lock.ok()) return Fail(str::GameFolderBusy);
        return SetFromFile(RecogniseGame(FullPath(args[0])), args[2]);
    }
    return Usage();
}

}  // namespace vk::cli
