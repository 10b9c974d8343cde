#pragma once
// Reading records that came from outside without ever throwing: a key that is
// missing, null or of another type reads as the fallback. "Absent" in a record
// is a missing key or JSON null; readers never need to tell the two apart.
#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"

namespace qv {

// The member `key` of an object, or null when `j` is not an object or lacks it.
const Json& member(const Json& j, std::string_view key);

// Present: the member exists and is not null.
bool has(const Json& j, std::string_view key);

// Integral numbers (a float with a whole value counts, as the client's
// re-serialised answers carry 420.0); absent otherwise.
std::optional<long long> as_int(const Json& v);
std::optional<long long> get_int(const Json& j, std::string_view key);
long long get_int(const Json& j, std::string_view key, long long fallback);

// Text members; absent (or fallback) when not a string.
std::optional<std::string> get_str(const Json& j, std::string_view key);
std::string get_str(const Json& j, std::string_view key, std::string_view fallback);

// True only for the JSON literal true.
bool is_true(const Json& j, std::string_view key);

// An array member, or an empty array.
Json array_or_empty(const Json& j, std::string_view key);

}  // namespace qv
