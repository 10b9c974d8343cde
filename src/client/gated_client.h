#pragma once
// A burst of requests (a build's look-ups, histories and ranks) sent through
// the client's gate: each waits its turn and reports how it went, so a busy
// client is asked no more at once than it answers. A request it refuses as
// busy (503) is asked again after a pause, a few times.
#include <stop_token>
#include <string_view>

#include "client/client_api.h"
#include "core/clock.h"

namespace qv {

// Pauses before asking a refused request again: 0.2 s, then twice as long each time.
inline constexpr int REFUSED_RETRIES = 3;
inline constexpr double REFUSED_PAUSE_S = 0.2;

class GatedClient final : public ClientApi {
 public:
  // `stop` ends a wait for a place or a pause at once; the request then reads
  // as unanswered.
  explicit GatedClient(ClientApi& client, std::stop_token stop = {}, Clock& clock = real_clock())
      : client_(client), stop_(std::move(stop)), clock_(clock) {}

 protected:
  Response request(std::string_view path, double timeout) override;

 private:
  ClientApi& client_;
  const std::stop_token stop_;
  Clock& clock_;
};

}  // namespace qv
