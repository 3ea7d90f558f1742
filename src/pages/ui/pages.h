// The graphics pages, each made for its tab by the shell's page table.
#pragma once

#include <memory>

#include "win32/page.h"

namespace vk {

std::unique_ptr<Page> NewCarsPage(const PageContext& context);
std::unique_ptr<Page> NewHelmetsPage(const PageContext& context);
std::unique_ptr<Page> NewArtworkPage(const PageContext& context);
std::unique_ptr<Page> NewCockpitsPage(const PageContext& context);
std::unique_ptr<Page> NewPitCrewsPage(const PageContext& context);
std::unique_ptr<Page> NewPitBoxesPage(const PageContext& context);
std::unique_ptr<Page> NewWheelsPage(const PageContext& context);

}  // namespace vk
