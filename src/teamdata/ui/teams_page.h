// The Teams page (dialog 1013), made for its tab by the shell's page table.
#pragma once

#include <memory>

#include "win32/page.h"

namespace vk {

std::unique_ptr<Page> NewTeamsPage(const PageContext& context);

}  // namespace vk
