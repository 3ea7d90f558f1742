// Windows-1252 <-> UTF-8, for paths and for text shown outside Windows.
#pragma once

#include <string>

namespace vk {

std::string Cp1252ToUtf8(const std::string& text);
// Characters that Windows-1252 cannot hold become '?'.
std::string Utf8ToCp1252(const std::string& text);
// The same conversion where nothing may be lost: false (out unchanged) when
// the text is no valid UTF-8 or holds a character that Windows-1252 cannot
// hold, as a file name that must be kept exactly.
bool Utf8ToCp1252Exact(const std::string& text, std::string& out);
// UTF-8 text as a terminal may show it: every byte that is part of no
// well-formed character written as \xNN.
std::string ShownUtf8(const std::string& text);

}  // namespace vk
