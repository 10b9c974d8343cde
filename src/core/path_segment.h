#pragma once
// Putting an outside value (a puuid, a name) into one segment of a request
// path: nothing in it may end the segment, start a query or climb a folder.
#include <string>
#include <string_view>

namespace qv {

// Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX, upper-case
// hex; "." and ".." alone are encoded too, so the segment never means a folder.
std::string encode_path_segment(std::string_view value);

}  // namespace qv
