#pragma once
// How many requests a client is asked at once. A busy client answers 503
// beyond what it can take, so the limit starts small, grows while answers
// come and halves when the client refuses one or does not answer in time.
// Requests wait their turn first come, first served.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <stop_token>

namespace qv {

class RequestGate {
 public:
  // How a request went: answered (any status but 503), or refused (a 503, or
  // no answer at all).
  enum class Outcome { answered, refused };

  static constexpr int START = 2;
  static constexpr int CEILING = 16;

  // Until the first refusal the limit grows by one with every answer; after
  // it, by one after each run of answers as long as the limit.
  explicit RequestGate(int start = START, int ceiling = CEILING);
  RequestGate(const RequestGate&) = delete;
  RequestGate& operator=(const RequestGate&) = delete;

  // Waits for a place; false when a stop on `stop` came first (no place taken).
  bool enter(std::stop_token stop = {});
  // Gives the place back, saying how the request went.
  void leave(Outcome outcome);

  int limit() const;
  int in_flight() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable_any turn_;
  const int ceiling_;
  int limit_;
  int threshold_;  // below it each answer grows the limit; at or above, each run of answers
  int run_ = 0;    // answers since the limit last grew
  int in_flight_ = 0;
  std::uint64_t next_ticket_ = 0;
  std::deque<std::uint64_t> waiting_;  // tickets in arrival order
};

}  // namespace qv
