#pragma once
// UTF-8 <-> UTF-16 at the Windows API. Invalid input becomes U+FFFD rather
// than failing: the text is for display and for paths we read back as given.
#include <string>
#include <string_view>

namespace qv::platform {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

}  // namespace qv::platform
