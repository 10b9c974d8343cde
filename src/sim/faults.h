#pragma once
// Faults that the simulated client can be told to show, and the log of the
// client requests it answered. Control requests never meet either.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/result.h"

namespace qv::sim {

// drop, truncate, notjson, slow: see tests/scenarios/README.md. big: the body
// padded with spaces to `bytes`. trickle: the body one byte every `slow_ms`.
// deep: the body replaced by JSON nested DEEP_FAULT_LEVELS levels. hangup: the
// answer whole and offered as kept alive, then the connection closed, as a
// server does that ends an idle kept-alive connection.
enum class FaultKind { none, drop, truncate, notjson, slow, big, trickle, deep, hangup };

inline constexpr long long DEEP_FAULT_LEVELS = 300000;

// One fault: applies to every request whose path (with its query) starts with `path`.
struct Fault {
  std::string path;
  long long latency_ms = 0;
  int status = 0;  // 0: the answer keeps its own status
  FaultKind kind = FaultKind::none;
  long long slow_ms = 1000;
  long long skip = 0;          // the first `skip` matching requests pass untouched
  long long bytes = 20000000;  // for big
  // More than this many client requests handled at once: the others are
  // answered 503 at once, as a busy client does. 0: no limit.
  long long capacity = 0;
};

// What one request meets: the latencies of all matching faults add up; of the
// statuses and kinds, the most recently added matching fault that sets one wins.
// A fault still skipping requests does not match.
struct FaultPlan {
  long long latency_ms = 0;
  int status = 0;
  FaultKind kind = FaultKind::none;
  long long slow_ms = 1000;
  long long bytes = 0;
  long long capacity = 0;  // the smallest of the matching faults that set one
};

// Reads a fault from control-request parameters or from a scenario object
// (both use the same names); the failure says what is wrong with the input.
Result<Fault> fault_from_params(const std::map<std::string, std::string>& params);
Result<Fault> fault_from_json(const Json& object);
Json fault_to_json(const Fault& fault);

class FaultTable {
 public:
  void add(Fault fault) { faults_.push_back({std::move(fault)}); }
  void clear() { faults_.clear(); }
  // Counts the request against the skips of the faults it matches.
  FaultPlan plan_for(const std::string& target);
  Json to_json() const;

 private:
  struct Entry {
    Fault fault;
    long long skipped = 0;
  };
  std::vector<Entry> faults_;
};

// Client requests with their start and end in milliseconds since the sim
// started, and the connection that carried them. Entries are added when a request has been read and
// completed when its answer has gone out (or the connection was dropped).
class RequestLog {
 public:
  std::size_t begin(const std::string& target, double start_ms, std::size_t connection = 0);
  // A null status: no answer was sent. Ids from before a clear() are ignored.
  void finish(std::size_t id, std::optional<int> status, double end_ms);
  void clear();
  Json to_json() const;

 private:
  struct Entry {
    std::string target;
    double start_ms = 0;
    std::optional<double> end_ms;
    std::optional<int> status;
    std::size_t connection = 0;
  };
  std::vector<Entry> entries_;
  std::size_t first_id_ = 0;  // id of entries_[0]
};

}  // namespace qv::sim
