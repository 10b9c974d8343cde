#pragma once
// Only our own page may use the service: a request must name this service as
// its host (so a DNS-rebound name is refused), and a page of another origin
// may not read the API.
#include <optional>
#include <string_view>
#include <vector>

#include "service/static_files.h"

namespace qv {

// What a request says about where it comes from and whom it addresses.
struct RequestOrigin {
  bool http11 = false;                    // HTTP/1.1 or later
  std::vector<std::string_view> hosts;    // every Host field
  std::vector<std::string_view> origins;  // every Origin field
};

// The answer that refuses a request, or nothing when it may be served:
// - Host must be 127.0.0.1:port, localhost:port or [::1]:port (any case), else
//   421. A request without Host is served when it is HTTP/1.0 (a local tool;
//   browsers always send Host) and gets 400 when it is HTTP/1.1, which
//   requires it; two Host fields get 400.
// - A target under /api/ that carries an Origin other than
//   http://127.0.0.1:port, http://localhost:port or http://[::1]:port gets 403.
std::optional<HttpReply> refuse_foreign(const RequestOrigin& request, std::string_view target,
                                        int port);

}  // namespace qv
