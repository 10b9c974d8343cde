/*
 * Reads members of JSON records by checking the type before taking the value, so an unexpected
 * shape gives an absent value or the fallback. The keyed readers all look their key up through
 * `member`, which answers null for a missing key and for a `j` that is not an object.
 */
#include "core/json_read.h"

#include <climits>
#include <cmath>

namespace qv {

const Json& member(const Json& j, std::string_view key) {
  // Static, so the reference returned for a missing key stays valid; a found member's reference
  // lives only as long as `j`.
  static const Json null_value;
  if (!j.is_object()) return null_value;
  auto it = j.find(key);
  return it == j.end() ? null_value : *it;
}

bool has(const Json& j, std::string_view key) { return !member(j, key).is_null(); }

std::optional<long long> as_int(const Json& v) {
  if (v.is_number_integer()) return v.get<long long>();
  if (v.is_number_unsigned()) {
    auto u = v.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(LLONG_MAX)) return std::nullopt;
    return static_cast<long long>(u);
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // 420.0 reads as 420 and 420.5 as absent. The bound lies below the long long maximum of about
    // 9.22e18, which keeps the cast defined.
    if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.0e18)
      return static_cast<long long>(d);
  }
  return std::nullopt;
}

std::optional<long long> get_int(const Json& j, std::string_view key) {
  return as_int(member(j, key));
}

long long get_int(const Json& j, std::string_view key, long long fallback) {
  return get_int(j, key).value_or(fallback);
}

std::optional<std::string> get_str(const Json& j, std::string_view key) {
  const Json& v = member(j, key);
  if (!v.is_string()) return std::nullopt;
  return v.get<std::string>();
}

std::string get_str(const Json& j, std::string_view key, std::string_view fallback) {
  auto s = get_str(j, key);
  return s ? *s : std::string(fallback);
}

bool is_true(const Json& j, std::string_view key) {
  const Json& v = member(j, key);
  return v.is_boolean() && v.get<bool>();
}

Json array_or_empty(const Json& j, std::string_view key) {
  const Json& v = member(j, key);
  return v.is_array() ? v : Json::array();
}

}  // namespace qv
