// The game installation: its folder, the recognition of the executable and
// of the saved championship state, the checksum trailer of the game's data
// files and the file-name templates. Launching the game is the shell's.
#pragma once

#include <cstdint>
#include <string>

#include "imaging/menu_art.h"
#include "platform/bytes.h"
#include "platform/filehelpers.h"

namespace vk {

// Both supported executable builds carry kSignatureText (27 bytes) at their
// signature offset.
constexpr std::int64_t kSignatureOffset[2] = {8429020, 8435412};
constexpr std::int64_t kUnsupportedExeMinSize = 8000000;
constexpr std::int64_t kSaveFileSize[2] = {88138, 88334};

// `ExeVersion` codes.
constexpr int kExeVersion100 = 0;
constexpr int kExeVersion113 = 1;
constexpr int kExeUnsupported = -100;
constexpr int kExeMissing = -101;
constexpr int kExeTooSmall = -102;  // "possibly compressed"
// `SaveVersion` codes (0 and 1 as for the executable).
constexpr int kSaveChecksumWrong = -101;
constexpr int kSaveMissing = -102;

// The game folder and the two recognised layouts. The program keeps one
// instance (CurrentGame); the operations on game files take one as an
// argument so that tools and tests can work on any folder.
struct GameInstall {
    std::string folder;  // as the user entered it; empty when not set
    int exeVersion = kExeMissing;
    int saveVersion = kSaveMissing;
};

GameInstall& CurrentGame();
// Shorthand for CurrentGame().folder.
const std::string& GameFolder();

// A GameInstall for `folder` with both codes recognised.
GameInstall RecogniseGame(const std::string& folder);

int RecogniseExecutable(const std::string& folder);
int RecogniseSaveFile(const std::string& folder);

// "v1.00" or "v1.13" for a supported version, "" otherwise.
const char* ExeVersionName(int exeVersion);

// The Import and Export buttons of every page work only with a recognised
// executable build (0 or 1); Load and Save as never need the game.
bool GameButtonsEnabled(int exeVersion);

std::string ExePath(const GameInstall& game);
std::string ExePath();  // of CurrentGame
std::string SaveFilePath(const GameInstall& game);

// The game's checksum trailer: a 16-bit byte sum and a 16-bit
// rotate-left-by-3-and-add word over every byte before the last 4.
using GameChecksum = ChecksumPair;
GameChecksum GameFileChecksum(const std::uint8_t* data, std::size_t size);
// True when the file opens, holds at least the trailer and the trailer matches.
bool VerifyGameFileChecksum(const std::string& path);
// Clears the read-only attribute and rewrites the trailer over the last 4
// bytes; true when both words were written.
bool UpdateGameFileChecksum(const std::string& path);

}  // namespace vk
