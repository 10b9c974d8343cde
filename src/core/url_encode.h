#pragma once
// The one percent codec. Encoding: text put into a request's path or query, so
// that a name or id the client handed us can never change which resource is
// asked for. Decoding: a request's path or query as a client sent it.
#include <string>
#include <string_view>

namespace qv {

// Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX, upper-case
// hex; UTF-8 text is encoded byte by byte.
std::string percent_encode(std::string_view text);

// One segment of a request path: percent_encode, and "." or ".." alone
// encoded too, so the segment never names a folder.
std::string encode_path_segment(std::string_view value);

// Decodes %XX escapes; a malformed escape stays as it is. "+" is a blank only
// in a query (`query_decode`), never in a path.
std::string percent_decode(std::string_view text);
std::string query_decode(std::string_view text);

}  // namespace qv
