#pragma once
// Virtual time for code that waits: a pause passes at once and moves the
// clock on, after an optional hook has run (a test can change the world "while"
// the code sleeps).
#include <functional>
#include <utility>

#include "core/clock.h"

namespace qv::testing {

class SteppedClock final : public Clock {
 public:
  SteppedClock() = default;
  explicit SteppedClock(std::function<void()> on_sleep) : on_sleep_(std::move(on_sleep)) {}

  TimePoint now() override { return now_; }
  void sleep(Duration d) override {
    if (on_sleep_) on_sleep_();
    now_ += d;
    slept_ += d;
    ++sleeps_;
  }

  Duration slept() const { return slept_; }
  int sleeps() const { return sleeps_; }

 private:
  std::function<void()> on_sleep_;
  TimePoint now_{};
  Duration slept_{};
  int sleeps_ = 0;
};

}  // namespace qv::testing
