#pragma once
// Reading a large client answer of which only the beginning of one list is
// used: the rest of that list is checked as JSON but never built, so memory
// follows what is kept, not the size of the answer.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "core/json.h"

namespace qv {

// Parses JSON text as parse_json does (absent when it is not JSON or nests
// deeper than MAX_JSON_DEPTH anywhere, kept part or not), keeping only the
// first `keep` elements of the array reached from the top through the object
// keys `path`. Everything else is built whole; where `path` leads to no array,
// the document is the same as parse_json's.
std::optional<Json> parse_json_prefix(std::string_view text,
                                      const std::vector<std::string_view>& path, std::size_t keep);

}  // namespace qv
