#pragma once
// The blanks of a sentence of the word tables ("{port}", "{file}"): every
// language of one sentence must have the same, or one tells the player less.
#include <regex>
#include <set>
#include <string>
#include <string_view>

namespace qv::testing {

inline std::set<std::string> blanks(std::string_view text) {
  std::set<std::string> names;
  const std::string s(text);
  static const std::regex blank(R"(\{(\w+)\})");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), blank); it != std::sregex_iterator();
       ++it)
    names.insert((*it)[1]);
  return names;
}

}  // namespace qv::testing
