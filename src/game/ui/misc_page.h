// The Miscellaneous page (dialog 1029), made for its tab by the shell's page table.
#pragma once

#include <memory>

#include "win32/page.h"

namespace vk {

std::unique_ptr<Page> NewMiscPage(const PageContext& context);

}  // namespace vk
