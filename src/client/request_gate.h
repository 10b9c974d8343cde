#pragma once
// How many requests a client is asked at once. A busy client answers 503
// beyond what it can take, so the limit starts small, grows while answers
// come and falls back when the client refuses one or does not answer in time.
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

  // Waits for a place; returns how many requests are out with this one (its
  // width), or 0 when a stop on `stop` came first (no place taken).
  int enter(std::stop_token stop = {});
  // Gives the place back, saying how the request went and the width enter()
  // returned for it (0: not known). A refusal halves the limit, but not below
  // the widest the client has taken since: a burst one too wide costs one step.
  void leave(Outcome outcome, int width = 0);

  // Starts from a width learnt in an earlier session: the limit is there at
  // once and grows from it only run by run, as after a refusal.
  void resume(int width);

  int limit() const;
  int in_flight() const;
  // The widest burst the client answered whole and has not refused since
  // (0 before any answer): what a later session may start from.
  int safe_width() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable_any turn_;
  const int ceiling_;
  int limit_;
  int threshold_;  // below it each answer grows the limit; at or above, each run of answers
  int run_ = 0;    // answers since the limit last grew
  int safe_ = 0;
  int in_flight_ = 0;
  std::uint64_t next_ticket_ = 0;
  std::deque<std::uint64_t> waiting_;  // tickets in arrival order
};

}  // namespace qv
