#include "core/path_segment.h"

namespace qv {

namespace {

std::string escaped(unsigned char c) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  return {'%', HEX[c >> 4], HEX[c & 15]};
}

}  // namespace

std::string encode_path_segment(std::string_view value) {
  if (value == "." || value == "..") {
    std::string out;
    for (char c : value) out += escaped(static_cast<unsigned char>(c));
    return out;
  }
  std::string out;
  out.reserve(value.size());
  for (unsigned char c : value) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~';
    if (keep) {
      out += static_cast<char>(c);
    } else {
      out += escaped(c);
    }
  }
  return out;
}

}  // namespace qv
