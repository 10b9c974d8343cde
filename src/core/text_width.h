#pragma once
#include <cstddef>
#include <string_view>

namespace qv {

struct CodeRange {
  char32_t first;
  char32_t last;
};
// Generated from the Unicode data (scripts/gen-width-table), sorted.
extern const CodeRange kWideRanges[];
extern const std::size_t kWideRangeCount;
extern const CodeRange kZeroWidthRanges[];
extern const std::size_t kZeroWidthRangeCount;

// Console columns of one code point: 0 for combining marks (Mn, Me; the
// variation selectors among them), U+200B–U+200D, U+2060 and U+FEFF, which
// print on the character before them or not at all; 2 for East Asian Width W
// or F; else 1.
int char_width(char32_t cp);

// Console columns of UTF-8 text.
int display_width(std::string_view text);

}  // namespace qv
