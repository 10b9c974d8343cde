#include "core/terminal_text.h"

#include "core/utf8.h"

namespace qv {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kControlPictures = 0x2400;
constexpr char32_t kDeletePicture = 0x2421;

bool is_bidi_control(char32_t cp) {
  return cp == 0x061C || cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
         (cp >= 0x2066 && cp <= 0x2069);
}

// Line and paragraph separators break a line on some terminals; a BOM and a
// zero-width space print nothing and hide what a name really is.
bool is_invisible_break(char32_t cp) {
  return cp == 0x2028 || cp == 0x2029 || cp == 0xFEFF || cp == 0x200B;
}

char32_t stand_in(char32_t cp) {
  if (cp < 0x20) return kControlPictures + cp;
  if (cp == 0x7F) return kDeletePicture;
  if ((cp >= 0x80 && cp <= 0x9F) || is_bidi_control(cp) || is_invisible_break(cp))
    return kReplacement;
  return cp;
}

}  // namespace

std::string terminal_safe(std::string_view text) {
  // Repaired first: the decoder below would let overlong forms and encoded
  // surrogates through, and an overlong form can spell ESC.
  const std::string repaired = utf8_repair(text);
  std::string out;
  out.reserve(repaired.size());
  for_each_code_point(repaired, [&](char32_t cp) { append_utf8(out, stand_in(cp)); });
  return out;
}

}  // namespace qv
