// Windows-1252 <-> UTF-8, for paths and for text shown outside Windows.
#pragma once

#include <string>

namespace vk {

std::string Cp1252ToUtf8(const std::string& text);
// Characters that Windows-1252 cannot hold become '?'.
std::string Utf8ToCp1252(const std::string& text);

}  // namespace vk
