#include "core/clock.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace qv {

std::string local_time_text(std::time_t when, const char* format) {
  // The reentrant forms: no shared buffer, and glibc reads the time zone once
  // rather than looking at /etc/localtime on every call (every poll's stamp).
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &when);
#else
  localtime_r(&when, &local);
#endif
  char buf[64];
  return std::string(buf, std::strftime(buf, sizeof buf, format, &local));
}

std::string clock_text(std::time_t when) { return local_time_text(when, "%H:%M:%S"); }

std::string clock_text() { return clock_text(std::time(nullptr)); }

namespace {
class RealClock final : public Clock {
 public:
  TimePoint now() override { return std::chrono::steady_clock::now(); }
  void sleep(Duration d, std::stop_token stop) override {
    if (!stop.stop_possible()) {
      std::this_thread::sleep_for(d);
      return;
    }
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    wake.wait_for(lock, stop, d, [] { return false; });
  }
};
}  // namespace

Clock& real_clock() {
  static RealClock clock;
  return clock;
}

}  // namespace qv
