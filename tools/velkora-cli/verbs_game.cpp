// Game verbs of velkora-cli: recognition of a game folder, the team tables
// and the miscellaneous settings between car set files and a game folder,
// and the team data exchange files.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "carset/carset_file.h"
#include "cli.h"
#include "cli_support.h"
#include "game/game_folder.h"
#include "game/misc_settings.h"
#include "game/patch_run.h"
#include "game/team_tables.h"
#include "json.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/game_lock.h"
#include "teamdata/team_data_files.h"
#include "velkora_strings.h"

namespace vk::cli {

namespace {

// Temporary files go beside `path` so that the final renames stay on one
// file system.
void UseTempFolderIn(const std::string& folder) {
    if (TempFolder().empty()) SetTempFolder(folder);
}

// New, or the car set file `base` when one is given.
MessageId StartCarSet(std::unique_ptr<CarSet>& carSet, const std::string& base) {
    carSet = NewCarSet();
    if (!carSet) return MessageId(str::InsufficientMemory);
    return base.empty() ? kNoMessage : OpenCarSet(*carSet, FullPath(base));
}

// "--mask HEX" (with or without "0x"); false on a malformed value.
bool ParseMask(const std::string& text, int& mask) {
    std::string digits = text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0 ? text.substr(2) : text;
    if (digits.empty() || digits.size() > 4) return false;
    mask = 0;
    for (char c : digits) {
        int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (v < 0) return false;
        mask = mask * 16 + v;
    }
    return true;
}

// The positional arguments and the two options of the verbs below.
struct GameArgs {
    std::string first, second;
    std::string base;
    int mask = kTablesAll;
};

bool ParseArgs(const Args& args, bool allowBase, bool allowMask, GameArgs& out) {
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (allowBase && args[i] == "--base" && i + 1 < args.size()) {
            out.base = args[++i];
        } else if (allowMask && args[i] == "--mask" && i + 1 < args.size()) {
            if (!ParseMask(args[++i], out.mask)) return false;
        } else if (args[i].rfind("--", 0) == 0) {
            return false;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) return false;
    out.first = positional[0];
    out.second = positional[1];
    return true;
}

GameInstall GameAt(const std::string& arg) { return RecogniseGame(FullPath(arg)); }

// The team tables need a recognised executable; without one the verb fails
// with the message the program's configuration gives, first line only.
int FailWithoutExecutable(const GameInstall& game) {
    if (game.exeVersion >= 0) return 0;
    std::string text = StringText(game.exeVersion == kExeUnsupported ? str::UnsupportedCompressedExe
                                                                     : str::ExeMissingOrCorrupt);
    return FailText(text.substr(0, text.find('\n')));
}

}  // namespace

int RunRecognise(const Args& args) {
    if (args.size() != 1) return Usage();
    GameInstall game = GameAt(args[0]);
    PrintJson({{"exeVersion", game.exeVersion}, {"saveVersion", game.saveVersion}});
    return 0;
}

int RunTeamsFromGame(const Args& args) {
    GameArgs a;
    if (!ParseArgs(args, true, true, a)) return Usage();
    std::unique_ptr<CarSet> carSet;
    if (MessageId r = StartCarSet(carSet, a.base); !r.ok()) return Fail(r);
    GameInstall game = GameAt(a.first);
    if (int r = FailWithoutExecutable(game)) return r;
    if (MessageId r = ReadTeamTables(*carSet, game, a.mask); !r.ok()) return Fail(r);
    MarkChanged(*carSet);
    return SaveCarSetTo(*carSet, a.second);
}

int RunTeamsToGame(const Args& args) {
    GameArgs a;
    if (!ParseArgs(args, false, true, a)) return Usage();
    GameFolderLock lock(FullPath(a.second));
    if (!lock.ok()) return Fail(str::GameFolderBusy);
    std::unique_ptr<CarSet> carSet;
    if (MessageId r = StartCarSet(carSet, a.first); !r.ok()) return Fail(r);
    GameInstall game = GameAt(a.second);
    if (int r = FailWithoutExecutable(game)) return r;
    FileFailure failure;
    if (MessageId r = PatchNamingFile(game.folder, str::FailedToPatchGameFiles, failure,
                                      [&] { return WriteTeamTables(*carSet, game, a.mask); });
        !r.ok())
        return Fail(r, failure);
    return 0;
}

int RunTeamsToText(const Args& args) {
    if (args.size() != 2) return Usage();
    std::unique_ptr<CarSet> carSet;
    if (MessageId r = StartCarSet(carSet, args[0]); !r.ok()) return Fail(r);
    if (!MayOverwrite(FullPath(args[1]))) return 1;
    if (MessageId r = SaveTeamDataFile(*carSet, FullPath(args[1])); !r.ok()) return Fail(r);
    return 0;
}

int RunTeamsFromFile(const Args& args) {
    if (args.size() != 3) return Usage();
    std::unique_ptr<CarSet> carSet;
    if (MessageId r = StartCarSet(carSet, args[0]); !r.ok()) return Fail(r);
    if (MessageId r = LoadTeamDataFile(*carSet, FullPath(args[1])); !r.ok()) return Fail(r);
    MarkChanged(*carSet);
    return SaveCarSetTo(*carSet, args[2]);
}

int RunMiscFromGame(const Args& args) {
    GameArgs a;
    if (!ParseArgs(args, true, false, a)) return Usage();
    std::unique_ptr<CarSet> carSet;
    if (MessageId r = StartCarSet(carSet, a.base); !r.ok()) return Fail(r);
    GameInstall game = GameAt(a.first);
    if (MessageId r = ReadMiscSettings(carSet->misc, game); !r.ok()) return Fail(r);
    MarkChanged(*carSet);
    return SaveCarSetTo(*carSet, a.second);
}

int RunMiscToGame(const Args& args) {
    if (args.size() != 2) return Usage();
    GameFolderLock lock(FullPath(args[1]));
    if (!lock.ok()) return Fail(str::GameFolderBusy);
    std::unique_ptr<CarSet> carSet;
    if (MessageId r = StartCarSet(carSet, args[0]); !r.ok()) return Fail(r);
    GameInstall game = GameAt(args[1]);
    // The language files are rewritten through temporary files in the game folder.
    UseTempFolderIn(game.folder);
    FileFailure failure;
    if (MessageId r = PatchNamingFile(game.folder, str::FailedToPatchGameFiles, failure,
                                      [&] { return WriteMiscSettings(carSet->misc, game); });
        !r.ok())
        return Fail(r, failure);
    return 0;
}

}  // namespace vk::cli
