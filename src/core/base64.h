#pragma once
// Standard padded Base64 (RFC 4648 alphabet), for Basic auth header values.
#include <string>
#include <string_view>

namespace qv {

std::string base64(std::string_view bytes);

}  // namespace qv
