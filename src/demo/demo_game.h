// A complete small installation of the game, drawn by code, for tests and
// for running the program without the game: build v1.13 executable with
// every table the program reads, saved state, language files, all texture
// files and a menu art file with compressed team images.
#pragma once

#include <string>

namespace vk {

// Builds the installation in `folder` (created when missing; files of the
// same names are replaced). Deterministic. False when a file could not be
// written.
bool MakeDemoGame(const std::string& folder);

}  // namespace vk
