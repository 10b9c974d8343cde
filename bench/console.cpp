// `teammates` against a client that takes 100 ms per request: the time from
// the client entering champion select to the report's closing bar, against
// the ideal of the watch loop's pause plus the round trips it must make one
// after the other; and the tool's peak memory.

#include <cstdio>
#include <stdexcept>
#include <thread>

#include "bench/bench_util.h"
#include "core/json_read.h"
#include "tests/support/child.h"
#include "tests/support/sim_process.h"

namespace {

using namespace qv;
using qv::bench::Clock;
using qv::bench::seconds_between;

constexpr int kLatencyMs = 100;
constexpr int kRounds = 5;
constexpr double kPauseS = 1.5;    // the watch loop's pause outside champion select
constexpr int kNoSessionStep = 1;  // ReadyCheck
constexpr int kChampSelectStep = 2;

// The round trips a new line-up costs, in the order the tool makes them; the
// look-ups and the histories of one team each run in parallel.
const char* const kSequence[] = {
    "gameflow phase",
    "champ-select session (status)",
    "champ-select session (body)",
    "current summoner (line-up)",
    "current summoner (teammates' build)",
    "teammates' look-ups",
    "teammates' histories",
    "current summoner (opponents' build)",
    "opponents' look-ups",
    "opponents' histories",
};
constexpr int kRoundTrips = sizeof kSequence / sizeof kSequence[0];

bool is_bar(const std::string& text, std::size_t from, std::size_t to) {
  return to > from + 10 && text.find_first_not_of('=', from) >= to;
}

// True once the output after `from` holds a summary block and its closing bar.
bool report_closed(const std::string& out, std::size_t from) {
  std::size_t at = out.find("\n 总结\n", from);
  if (at == std::string::npos) return false;
  for (std::size_t line = out.find('\n', at + 1) + 1; line < out.size();) {
    std::size_t end = out.find('\n', line);
    if (end == std::string::npos) return false;
    if (is_bar(out, line, end)) return true;
    line = end + 1;
  }
  return false;
}

double number_or(const Json& entry, const char* key, double fallback) {
  const Json& v = member(entry, key);
  return v.is_number() ? v.get<double>() : fallback;
}

std::vector<Json> log_entries(testing::SimProcess& sim) {
  Json log = sim.request_log();
  return log.is_array() ? log.get<std::vector<Json>>() : std::vector<Json>{};
}

// The last request of a pass outside champion select: the tool asks the
// session only when the phase is ChampSelect, so there the phase is the last.
bool session_gone(const Json& entry) {
  const std::string path = get_str(entry, "path", "");
  const bool ended = member(entry, "end_ms").is_number();
  if (path.rfind("/lol-gameflow/v1/gameflow-phase", 0) == 0)
    return ended && get_int(entry, "status", 0) == 200;
  return path.rfind("/lol-champ-select/v1/session", 0) == 0 && get_int(entry, "status", 0) == 404 &&
         ended;
}

// Waits for a watch pass that found no champion select to end (the tool then
// pauses), and returns the end time in the sim's clock.
double wait_for_idle_pass(testing::SimProcess& sim) {
  sim.clear_log();
  auto deadline = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < deadline) {
    for (const Json& entry : log_entries(sim)) {
      if (session_gone(entry)) return number_or(entry, "end_ms", 0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
  throw std::runtime_error("the tool made no watch pass outside champion select");
}

int run() {
  testing::TempDir root, appdata;
  testing::SimProcess sim({testing::source_root() / "bench" / "lineup.json", root.path()});
  sim.fault("path=/&latency_ms=" + std::to_string(kLatencyMs));

  qv::testing::Child tool((testing::bin_dir() / "teammates").string(), {},
                          {{"LOL_ROOT", root.path().string()},
                           {"APPDATA", appdata.path().string()},
                           {"XDG_DATA_HOME", appdata.path().string()}});
  auto has = [](const char* text) {
    return [text](const std::string& out) { return out.find(text) != std::string::npos; };
  };
  if (!tool.wait_until(has("已在监听选人阶段"), 15))
    throw std::runtime_error("teammates did not start");
  // A ready check first, as in a real queue: the tool loads the dictionaries there.
  sim.goto_step(kNoSessionStep);
  if (!tool.wait_until(has("[ready]"), 120)) throw std::runtime_error("no [ready] line");

  double ideal = kPauseS + kRoundTrips * kLatencyMs / 1000.0;
  std::printf(
      "teammates, %d ms per request; ideal = %.1f s pause + %d round trips x %.1f s = %.2f s\n",
      kLatencyMs, kPauseS, kRoundTrips, kLatencyMs / 1000.0, ideal);
  for (int i = 0; i < kRoundTrips; ++i) std::printf("  %2d. %s\n", i + 1, kSequence[i]);
  std::vector<double> ratios;
  for (int round = 1; round <= kRounds; ++round) {
    double pass_end_ms = wait_for_idle_pass(sim);
    auto t0 = Clock::now();
    sim.goto_step(kChampSelectStep);
    std::size_t from = tool.output().size();
    auto t1 =
        tool.wait_until([from](const std::string& out) { return report_closed(out, from); }, 30);
    if (!t1) throw std::runtime_error("no report after the switch to champion select");
    if (tool.output().find("[warn]", from) != std::string::npos) {
      throw std::runtime_error("the watch pass failed:\n" + tool.output().substr(from));
    }
    int requests = 0;
    for (const Json& entry : log_entries(sim)) {
      if (number_or(entry, "start_ms", -1) > pass_end_ms) ++requests;
    }
    double elapsed = seconds_between(t0, *t1);
    ratios.push_back(elapsed / ideal);
    std::printf(
        "  round %d: %.3f s from the switch to the closing bar, %d client requests, ratio %.3f\n",
        round, elapsed, requests, ratios.back());
    std::fflush(stdout);
    sim.goto_step(kNoSessionStep);
  }
  long rss = qv::bench::vm_hwm_kb(tool.pid());
  tool.signal(SIGINT);
  int status = tool.wait_exit();
  double ratio = qv::bench::median(ratios);
  std::printf("median ratio %.3f (target <= 1.2); peak RSS %ld kB; exit status %d after Ctrl+C\n",
              ratio, rss, status);
  if (rss < 0) throw std::runtime_error("could not read the tool's VmHWM");
  qv::bench::result("console_ratio", ratio);
  qv::bench::result("teammates_rss_kb", static_cast<double>(rss), 0);
  return 0;
}

}  // namespace

int main() { return qv::bench::run_or_report("console", run); }
