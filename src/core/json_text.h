#pragma once
#include <string>

#include "core/json.h"

namespace qv {

// One-line JSON text: ", " between members, ": " after keys, keys in insertion
// order, non-ASCII written as itself, integers without a fraction. Strings that
// are not valid UTF-8 have their bad bytes replaced rather than throwing.
std::string json_text(const Json& value);

// Parses JSON text; absent (not an exception) when the text is not JSON.
std::optional<Json> parse_json(std::string_view text);

}  // namespace qv
