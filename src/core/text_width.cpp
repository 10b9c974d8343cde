#include "core/text_width.h"

#include <algorithm>

#include "core/utf8.h"

namespace qv {
namespace {

bool in_ranges(const CodeRange* ranges, std::size_t count, char32_t cp) {
  const CodeRange* end = ranges + count;
  const CodeRange* it = std::upper_bound(
      ranges, end, cp, [](char32_t value, const CodeRange& r) { return value < r.first; });
  return it != ranges && cp <= (it - 1)->last;
}

}  // namespace

int char_width(char32_t cp) {
  // Some combining marks (the kana voicing marks, U+302A–U+302D) sit inside wide
  // ranges: they still take no column of their own.
  if (in_ranges(kZeroWidthRanges, kZeroWidthRangeCount, cp)) return 0;
  return in_ranges(kWideRanges, kWideRangeCount, cp) ? 2 : 1;
}

int display_width(std::string_view text) {
  int width = 0;
  for_each_code_point(text, [&](char32_t cp) { width += char_width(cp); });
  return width;
}

}  // namespace qv
