#pragma once
// Inline body of for_each_code_point (kept out of utf8.h for readability).
#include <cstdint>

namespace qv {

template <typename Fn>
void for_each_code_point(std::string_view text, Fn&& fn) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    unsigned char c = *p;
    char32_t cp;
    int len;
    if (c < 0x80) {
      cp = c;
      len = 1;
    } else if ((c >> 5) == 0x6) {
      cp = c & 0x1F;
      len = 2;
    } else if ((c >> 4) == 0xE) {
      cp = c & 0x0F;
      len = 3;
    } else if ((c >> 3) == 0x1E) {
      cp = c & 0x07;
      len = 4;
    } else {
      fn(char32_t{0xFFFD});
      ++p;
      continue;
    }
    if (end - p < len) {
      fn(char32_t{0xFFFD});
      ++p;
      continue;
    }
    bool ok = true;
    for (int i = 1; i < len; ++i) {
      if ((p[i] & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (!ok) {
      fn(char32_t{0xFFFD});
      ++p;
      continue;
    }
    fn(cp);
    p += len;
  }
}

}  // namespace qv
