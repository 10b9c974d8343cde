#pragma once
// HTTPS GET for talking to the game client on the loopback address: the
// client's certificate is self-signed, so neither the certificate nor the host
// name is checked. Each thread keeps one connection open between its requests
// (keep-alive); no connection or TLS state is shared between threads.
#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace qv::platform {

struct HttpsResponse {
  // The HTTP status, absent when no answer came (refused, timed out, TLS failure).
  std::optional<int> status;
  std::string body;
  // False when a status line arrived but the body could not be read whole:
  // it broke off, outlived the deadline, outgrew MAX_BODY_BYTES or was cancelled.
  // Callers take such an answer as no answer.
  bool complete = false;
};

using Headers = std::vector<std::pair<std::string, std::string>>;

// No client answer comes near this; a larger one is refused rather than held.
inline constexpr std::size_t MAX_BODY_BYTES = 16u << 20;

// The whole request, however steadily bytes arrive, ends by this many seconds:
// twice the stall time-out leaves a slow but real answer room to finish, while
// a peer sending a byte now and then cannot hold the caller longer.
inline double request_deadline_s(double timeout_s) { return 2 * timeout_s; }

// `timeout_s` bounds the connect and every wait for data (a stall);
// request_deadline_s(timeout_s) bounds the whole request. Ctrl+C or a stop
// requested on `stop` ends the request early, as if no answer had come.
HttpsResponse https_get(const std::string& url, const Headers& headers, double timeout_s,
                        std::stop_token stop = {});

}  // namespace qv::platform
