#pragma once
#include <string>

#include "core/json.h"

namespace qv {

// One-line JSON text: ", " between members, ": " after keys, keys in insertion
// order, non-ASCII written as itself, integers without a fraction. Strings that
// are not valid UTF-8 have their bad bytes replaced rather than throwing.
std::string json_text(const Json& value);

// Deepest nesting of arrays and objects that parse_json accepts. Client answers
// are a few levels deep; the cap keeps every later copy, comparison and writer
// (all recursive) far from the end of a thread's stack.
inline constexpr int MAX_JSON_DEPTH = 100;

// Parses JSON text; absent (not an exception) when the text is not JSON or
// nests deeper than MAX_JSON_DEPTH. Every JSON from outside the process
// (client answers, cache and settings files) comes in here.
std::optional<Json> parse_json(std::string_view text);

}  // namespace qv
