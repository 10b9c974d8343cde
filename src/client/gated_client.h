#pragma once
// Requests sent through the client's gate: each waits its turn and reports
// how it went, so a busy client is asked no more at once than it answers.
// This is the one place a failed read is asked again: a request the client
// refuses as busy (503) after a pause, and with Retry::failures (a history)
// a request with no answer or another server failure once more; never more
// than MAX_REQUESTS requests for one read, whatever the client answers.
#include <stop_token>
#include <string_view>

#include "client/client_api.h"
#include "core/clock.h"

namespace qv {

inline constexpr int MAX_REQUESTS = 4;
// Pauses before asking a busy request again: 0.2 s, then twice as long each time.
inline constexpr double REFUSED_PAUSE_S = 0.2;
// The pause before asking again a request that failed otherwise: a
// restarting client often answers a second later.
inline constexpr double FAILED_PAUSE_S = 1;

enum class Retry {
  busy,      // only a 503 is asked again; other failures are the caller's to judge
  failures,  // also no answer or another 5xx, once
};

class GatedClient final : public ClientApi {
 public:
  // `stop` ends a wait for a place or a pause at once; the request then reads
  // as unanswered. A GatedClient given another one sends through the same
  // client and gate (never through two gates), with its own retry rule.
  explicit GatedClient(ClientApi& client, std::stop_token stop = {}, Clock& clock = real_clock(),
                       Retry retry = Retry::busy);

  RequestGate& gate() override { return client_.gate(); }
  // The client the requests go to.
  ClientApi& client() { return client_; }

 protected:
  Response request(std::string_view path, double timeout) override;

 private:
  ClientApi& client_;
  const std::stop_token stop_;
  Clock& clock_;
  const Retry retry_;
};

}  // namespace qv
