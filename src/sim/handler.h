#pragma once
// Answers one request as the game client would, and the /sim/ control
// requests that steer the simulation. Knows nothing of the wire: the server
// hands in the request line's parts and carries out the reply.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sim/faults.h"
#include "sim/scenario.h"

namespace qv::sim {

struct Request {
  std::string method;
  std::string target;  // path with query
  std::string authorization;
  std::size_t connection = 0;  // numbers the connections in the order they were accepted
};

enum class Delivery { whole, drop, truncate, slow, trickle, hangup };

struct Reply {
  int status = 200;
  std::string body;
  std::string content_type = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;
  long long latency_ms = 0;  // wait this long before answering
  Delivery delivery = Delivery::whole;
  long long slow_ms = 0;  // Delivery::slow: spread the body over this long; trickle: per byte
  std::optional<std::size_t> log_id;  // set for requests that go into the request log
  bool counted = false;               // counted among the requests handled at once
};

// Not thread-safe: the server calls it from its one I/O thread.
class Handler {
 public:
  Handler(Scenario scenario, const std::string& token);

  Reply handle(const Request& request);
  // A request to the game's own interface: no credentials, the current
  // step's player list, the same faults. A request that carries any
  // Authorization is refused: the client's token must never reach this port.
  Reply handle_game(const Request& request);
  // Records in the request log that a logged reply has gone out (or was dropped).
  void finished(const Reply& reply);

 private:
  using TimePoint = std::chrono::steady_clock::time_point;

  double now_ms() const;
  const Step& current_step();
  void enter_step(std::size_t index);
  Reply control(const std::string& path, const std::string& query);
  Reply client(const std::string& path, const std::string& query);
  Reply history(const std::string& puuid, const std::string& query);
  Reply game(const std::string& path);
  // The fault table's answer for `target`, or `answer` when no fault sets one.
  template <typename Answer>
  Reply faulted(const std::string& target, Answer answer);

  Scenario scenario_;
  std::string expected_auth_;
  TimePoint started_;
  std::size_t step_ = 0;
  TimePoint entered_;
  FaultTable faults_;
  RequestLog log_;
  // Client requests being handled now, the most there were at once and how
  // many a capacity fault refused, since the sim started or the log was cleared.
  long long in_flight_ = 0;
  long long most_in_flight_ = 0;
  long long refused_ = 0;
};

}  // namespace qv::sim
