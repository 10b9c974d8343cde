#pragma once
// Texts with named blanks: "近{n}场排位胜率为{pct}%".
#include <map>
#include <string>
#include <string_view>

namespace qv {

// Fills "{name}" with values[name]; "{{" and "}}" stand for single braces, and a
// name without a value stays as written.
std::string fill_placeholders(std::string_view text,
                              const std::map<std::string, std::string, std::less<>>& values);

}  // namespace qv
