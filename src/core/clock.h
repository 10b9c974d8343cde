#pragma once
#include <chrono>
#include <ctime>
#include <stop_token>
#include <string>

namespace qv {

// Local time of day as "HH:MM:SS" (24-hour clock).
std::string clock_text(std::time_t when);
// `when` in the player's own time zone, as strftime's `format` puts it.
std::string local_time_text(std::time_t when, const char* format);
std::string clock_text();

// Time and pauses for loops that wait: tests hand in a clock they step.
class Clock {
 public:
  using Duration = std::chrono::steady_clock::duration;
  using TimePoint = std::chrono::steady_clock::time_point;
  virtual ~Clock() = default;
  virtual TimePoint now() = 0;
  // Pauses for `d`; a stop requested on `stop` ends the pause at once (the
  // caller asks its token afterwards: a pause never throws).
  virtual void sleep(Duration d, std::stop_token stop = {}) = 0;
};

// The steady clock, with pauses that a stop cuts short.
Clock& real_clock();

// Seconds as a clock duration (the pauses are given in fractional seconds).
constexpr Clock::Duration seconds(double s) {
  return std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(s));
}

}  // namespace qv
