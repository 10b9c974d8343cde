/*
 * Writes JSON values as one-line text and parses text back under a depth cap. The writer handles
 * the separators of objects and arrays itself and leaves scalars to the library's dump. Parsing
 * first scans the raw text for depth, so text nested too deeply is refused before any value is
 * built from it.
 */
#include "core/json_text.h"

namespace qv {
namespace {

// Calls itself once per level, so stack use follows the nesting of `v`.
void write(const Json& v, std::string& out) {
  switch (v.type()) {
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [key, member] : v.items()) {
        if (!first) out += ", ";
        first = false;
        // The key is wrapped as a JSON string to get the same quoting, escaping and replacement of
        // bad bytes as string values.
        out += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
        out += ": ";
        write(member, out);
      }
      out += '}';
      break;
    }
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& element : v) {
        if (!first) out += ", ";
        first = false;
        write(element, out);
      }
      out += ']';
      break;
    }
    default:
      out += v.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

// True when brackets outside strings nest deeper than `limit`. Mismatched or
// unclosed brackets are left for the parser to refuse.
bool nests_deeper_than(std::string_view text, int limit) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (in_string) {
      if (c == '\\') {
        // Steps over the escaped character, so that \" does not end the string.
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

std::string json_text(const Json& value) {
  std::string out;
  write(value, out);
  return out;
}

std::optional<Json> parse_json(std::string_view text) {
  if (nests_deeper_than(text, MAX_JSON_DEPTH)) return std::nullopt;
  Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

}  // namespace qv
