#pragma once
// Text put into a request's path or query, so that a name or id the client
// handed us can never change which resource is asked for.
#include <string>
#include <string_view>

namespace qv {

// Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX, upper-case
// hex; UTF-8 text is encoded byte by byte.
std::string percent_encode(std::string_view text);

// One segment of a request path: percent_encode, and "." or ".." alone
// encoded too, so the segment never names a folder.
std::string encode_path_segment(std::string_view value);

}  // namespace qv
