#pragma once
// The background pass that keeps STATE current with the client.
#include "core/clock.h"

namespace qv {

// The poller's body: passes forever, each followed by its pause.
[[noreturn]] void poll_real();

// One pass and its pause, on the given clock (the poller's state lives in `Poller`).
class Poller {
 public:
  explicit Poller(Clock& clock);
  ~Poller();
  Poller(const Poller&) = delete;
  Poller& operator=(const Poller&) = delete;
  // Runs one pass; returns the pause that follows it (the caller sleeps it).
  Clock::Duration pass();

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace qv
