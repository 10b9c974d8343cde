#pragma once
// Small helpers shared by the benchmark programs: medians, result lines and
// peak memory from /proc (running a program is tests/support/child.h).

#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

namespace qv::bench {

using Clock = std::chrono::steady_clock;

inline double seconds_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

inline double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  std::size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The machine-readable line that scripts/bench's readers look for.
inline void result(const std::string& name, double value, int decimals = 3) {
  std::printf("RESULT %s %.*f\n", name.c_str(), decimals, value);
  std::fflush(stdout);
}

// A "kB" line of a running process's /proc status; -1 when unreadable.
inline long proc_status_kb(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return -1;
}

// Peak resident set size (VmHWM) of a running process, in kB; -1 when unreadable.
inline long vm_hwm_kb(pid_t pid) { return proc_status_kb(pid, "VmHWM"); }
// Resident set size now (VmRSS), in kB; -1 when unreadable.
inline long vm_rss_kb(pid_t pid) { return proc_status_kb(pid, "VmRSS"); }

// A benchmark program's body: what it throws is printed as "{name}: {what}"
// on standard error and ends the program with status 1.
template <class Run>
int run_or_report(const char* name, Run&& run) {
  try {
    return run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", name, e.what());
    return 1;
  }
}

}  // namespace qv::bench
