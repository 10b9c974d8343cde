#include "launcher/folder_form.h"

#include <vector>

namespace qv {

namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

bool is_drive_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The length of a leading "C:" or "\\\\server\\share" (separators already unified).
std::size_t windows_prefix_length(std::string_view p, char sep) {
  if (p.size() >= 2 && is_drive_letter(p[0]) && p[1] == ':') return 2;
  if (p.size() >= 3 && p[0] == sep && p[1] == sep && p[2] != sep) {
    std::size_t server_end = p.find(sep, 2);
    if (server_end == std::string_view::npos) return p.size();
    std::size_t share_end = p.find(sep, server_end + 1);
    return share_end == std::string_view::npos ? p.size() : share_end;
  }
  return 0;
}

}  // namespace

std::string normalise_folder(std::string_view path, char separator) {
  std::string unified(path);
  for (char& c : unified) {
    if (is_separator(c)) c = separator;
  }
  std::size_t prefix_len = separator == '\\' ? windows_prefix_length(unified, separator) : 0;
  std::string prefix = unified.substr(0, prefix_len);
  std::string_view rest = std::string_view(unified).substr(prefix_len);
  const bool rooted = !rest.empty() && rest.front() == separator;

  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = rest.find(separator, start);
    if (end == std::string_view::npos) end = rest.size();
    std::string_view part = rest.substr(start, end - start);
    if (part.empty() || part == ".") {
      // nothing to keep
    } else if (part == "..") {
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (!rooted) {
        parts.push_back(part);  // a relative path may climb above its start
      }
    } else {
      parts.push_back(part);
    }
    start = end + 1;
  }

  std::string out = prefix;
  if (rooted) out += separator;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  // push_back rather than assigning ".": GCC 12 at -O2 misreads that assignment
  // as an overlapping copy (a -Wrestrict false positive).
  if (out.empty()) out.push_back('.');
  return out;
}

}  // namespace qv
