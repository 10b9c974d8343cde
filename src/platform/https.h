#pragma once
// HTTPS GET for talking to the game client on the loopback address: the
// client's certificate is self-signed, so neither the certificate nor the host
// name is checked. Every call opens its own connection.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv::platform {

struct HttpsResponse {
  // The HTTP status, absent when no answer came (refused, timed out, TLS failure).
  std::optional<int> status;
  std::string body;
  // False when a status line arrived but the body could not be read whole.
  bool complete = false;
};

using Headers = std::vector<std::pair<std::string, std::string>>;

// `timeout_s` bounds the connect and every wait for data.
HttpsResponse https_get(const std::string& url, const Headers& headers, double timeout_s);

}  // namespace qv::platform
