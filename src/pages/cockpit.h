// The cockpit page without its window: the conversions between the 256 × 64 software and the 256 × 256
// hardware cockpit (the latter through the HCOCKPIT.DAT template); its
// buttons are the shared page actions on kCockpitItem.
#pragma once

#include <cstdint>
#include <string>

#include "carset/carset.h"
#include "pages/page_pattern.h"

namespace vk {

constexpr int kCockpitWidth = 256;
constexpr int kCockpitHeight[2] = {64, 256};  // software, hardware
constexpr int kCockpitJamBase = 35;           // name index = 35 + team
constexpr int kCockpitTemplateHeight = 192;   // rows 64-255 of the hardware picture
constexpr int kCockpitTemplateTeam = 1;       // whose hardware cockpit the template is built from
constexpr std::uint8_t kCockpitTemplateFirst = 254;   // areas that take sample A
constexpr std::uint8_t kCockpitTemplateSecond = 252;  // areas that take sample B

// The cockpit: JAM page of name index 35 + team (one image of 64 or 256
// rows), temporary files "Cpit" of (team, form), converted by ConvertCockpit.
extern const GraphicsItem kCockpitItem;

// Hardware to software: reduced with avoid-key on, top 64 rows kept.
// Software to hardware: the software picture over the template, whose two
// areas take the software pixels at (1, 1) and (90, 63), expanded.
bool ConvertCockpit(const std::uint8_t* source, int sourceForm, std::uint8_t* target);

// The template: an 8-bit 256 × 192 image of indices 254 and 252, read from
// HCOCKPIT.DAT beside the program, or built from the game's hardware cockpit
// of team 1 (index 96 becomes 254, everything else 252) and saved there
// when the file is missing. `image` holds ImageSize(256, 192, 8) bytes.
bool LoadCockpitTemplate(std::uint8_t* image);
bool BuildCockpitTemplate(std::uint8_t* image);

}  // namespace vk
