#pragma once
#include <cstddef>
#include <string_view>

namespace qv {

struct WideRange {
  char32_t first;
  char32_t last;
};
extern const WideRange kWideRanges[];
extern const std::size_t kWideRangeCount;

// Console columns of one code point: 2 for East Asian Width W or F, else 1.
int char_width(char32_t cp);

// Console columns of UTF-8 text.
int display_width(std::string_view text);

}  // namespace qv
