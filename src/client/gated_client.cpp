#include "client/gated_client.h"

namespace qv {

Response GatedClient::request(std::string_view path, double timeout) {
  RequestGate& gate = client_.gate();
  double pause = REFUSED_PAUSE_S;
  for (int attempt = 0;; ++attempt) {
    if (!gate.enter(stop_)) return {};
    Response response = client_.get(path, timeout);
    const bool busy = response.status == 503;
    gate.leave(busy || !response.status ? RequestGate::Outcome::refused
                                        : RequestGate::Outcome::answered);
    if (!busy || attempt == REFUSED_RETRIES) return response;
    // The place is given back before the pause: the others go on meanwhile.
    clock_.sleep(seconds(pause), stop_);
    if (stop_.stop_requested()) return response;
    pause *= 2;
  }
}

}  // namespace qv
