#include "core/text_width.h"

#include <algorithm>

#include "core/utf8.h"

namespace qv {

int char_width(char32_t cp) {
  const WideRange* end = kWideRanges + kWideRangeCount;
  const WideRange* it = std::upper_bound(
      kWideRanges, end, cp, [](char32_t value, const WideRange& r) { return value < r.first; });
  if (it == kWideRanges) return 1;
  --it;
  return cp <= it->last ? 2 : 1;
}

int display_width(std::string_view text) {
  int width = 0;
  for_each_code_point(text, [&](char32_t cp) { width += char_width(cp); });
  return width;
}

}  // namespace qv
