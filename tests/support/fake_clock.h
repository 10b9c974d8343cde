#pragma once
// Virtual time for loops that wait: a pause passes at once, is recorded, and
// runs the hooks that fall due, so a test can move the client on "during" it.
#include <functional>
#include <utility>
#include <vector>

#include "core/clock.h"

namespace qv::testing {

struct FakeClock : Clock {
  TimePoint t{};
  std::vector<Duration> sleeps;
  std::vector<std::pair<Duration, std::function<void()>>> hooks;  // at a time since the start
  std::function<void()> on_sleep;                                 // at every pause, before it

  TimePoint now() override { return t; }
  void sleep(Duration d, std::stop_token = {}) override {
    if (on_sleep) on_sleep();
    sleeps.push_back(d);
    t += d;
    for (auto& [when, hook] : hooks) {
      if (hook && t.time_since_epoch() >= when) std::exchange(hook, nullptr)();
    }
  }
};

}  // namespace qv::testing
