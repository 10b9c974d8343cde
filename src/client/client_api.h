#pragma once
// What the rest of the system needs from the game client: one GET with a
// time-out. The live session implements it; tests put an in-process fake in
// its place.
#include <optional>
#include <string>
#include <string_view>

#include "client/request_gate.h"
#include "core/json.h"

namespace qv {

// A request's outcome: the status is absent when no whole answer came.
struct Response {
  std::optional<int> status;
  std::string body;
  bool operator==(const Response&) const = default;
};

class ClientApi {
 public:
  virtual ~ClientApi() = default;

  // GET `path` on the client. Never throws for a failed request; safe from
  // several threads at once.
  Response get(std::string_view path, double timeout = 20) { return request(path, timeout); }
  // The parsed body of a 200 answer; absent otherwise (JSON null included).
  std::optional<Json> json(std::string_view path, double timeout = 20);

  // How many requests this client takes at once, learnt over the session's
  // life (see GatedClient, which answers with its client's).
  virtual RequestGate& gate() { return gate_; }

 protected:
  virtual Response request(std::string_view path, double timeout) = 0;

 private:
  RequestGate gate_;
};

}  // namespace qv
