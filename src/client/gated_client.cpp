#include "client/gated_client.h"

namespace qv {

namespace {

ClientApi& ungated(ClientApi& client) {
  auto* gated = dynamic_cast<GatedClient*>(&client);
  return gated ? gated->client() : client;
}

}  // namespace

GatedClient::GatedClient(ClientApi& client, std::stop_token stop, Clock& clock, Retry retry)
    : client_(ungated(client)), stop_(std::move(stop)), clock_(clock), retry_(retry) {}

Response GatedClient::request(std::string_view path, double timeout) {
  RequestGate& gate = client_.gate();
  double pause = REFUSED_PAUSE_S;
  bool failed_before = false;
  for (int asked = 1;; ++asked) {
    const int width = gate.enter(stop_);
    if (!width) return {};
    Response response = client_.get(path, timeout);
    const bool busy = response.status == 503;
    gate.leave(
        busy || !response.status ? RequestGate::Outcome::refused : RequestGate::Outcome::answered,
        width);
    const bool failed = !response.status || *response.status >= 500;
    double wait = 0;
    if (busy) {
      wait = pause;
      pause *= 2;
    } else if (failed && retry_ == Retry::failures && !failed_before) {
      failed_before = true;
      wait = FAILED_PAUSE_S;
    }
    if (wait == 0 || asked == MAX_REQUESTS) return response;
    // The place is given back before the pause: the others go on meanwhile.
    clock_.sleep(seconds(wait), stop_);
    if (stop_.stop_requested()) return response;
  }
}

}  // namespace qv
