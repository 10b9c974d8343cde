// Entries for a five-player line-up against a client that takes 200 ms per
// request: the wall time against the ideal of one look-up stage plus one
// history stage; a new session's first build against a client that takes four
// at once and did so before; the requests a client that takes two refuses in
// a first build; then the CPU time of one summary over 15 games.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "analysis/history.h"
#include "bench/bench_util.h"
#include "client/gate_pace.h"
#include "client/lineup.h"
#include "client/queries.h"
#include "client/session.h"
#include "core/json_read.h"
#include "engine/dictionary_cache.h"
#include "engine/entries.h"
#include "platform/app_dirs.h"
#include "tests/support/sim_process.h"

namespace {

using namespace qv;
using qv::bench::Clock;
using qv::bench::seconds_between;

constexpr int kLatencyMs = 200;
constexpr int kRounds = 7;
constexpr double kStages = 2;  // look-ups, then histories
constexpr int kCapacity = 4;   // what the client takes at once in the first-build measure

// Keeps the CPU time of the last finished run, besides the usual console table.
class CpuTimeReporter : public benchmark::ConsoleReporter {
 public:
  CpuTimeReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        cpu_us = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::optional<double> cpu_us;
};

int run(int argc, char** argv) {
  testing::TempDir root, appdata;
  setenv("LOL_ROOT", root.path().c_str(), 1);
  setenv("APPDATA", appdata.path().c_str(), 1);
  testing::SimProcess sim({testing::source_root() / "bench" / "lineup.json", root.path()});
  sim.goto_step(2);

  LCU lcu(*discover_credentials());
  LineUp lineup = session_members(lcu);
  Player me = get_me(lcu);
  if (lineup.own.size() != 5) {
    std::fprintf(stderr, "entries: expected five teammates, got %zu\n", lineup.own.size());
    return 1;
  }
  Dictionaries dicts = load_dicts(lcu);  // fills the cache
  History history = fetch_match_history(lcu, me.puuid, RECENT_N);
  if (!history.ok || history.games.size() != RECENT_N) {
    std::fprintf(stderr, "entries: the player's history is not 15 games\n");
    return 1;
  }

  // The same build with no added latency: the fixed cost of connections,
  // threads and parsing, shown to explain the ratio.
  std::vector<double> floors;
  for (int i = 0; i < 3; ++i) {
    std::vector<ChampSelectMember> members = lineup.own;
    auto t0 = Clock::now();
    build_entries(lcu, members, me, {.queue_id = lineup.queue_id, .lang = Lang::zh});
    floors.push_back(seconds_between(t0, Clock::now()));
  }
  std::printf("build_entries, 5 players, no added latency: median %.3f s\n",
              qv::bench::median(floors));

  sim.fault("path=/&latency_ms=" + std::to_string(kLatencyMs));
  std::printf("build_entries, 5 players, %d ms per request, dictionaries cached\n", kLatencyMs);
  std::vector<double> ratios;
  for (int i = 0; i < kRounds; ++i) {
    auto t0 = Clock::now();
    load_dicts(lcu);
    auto t1 = Clock::now();
    std::vector<ChampSelectMember> members = lineup.own;
    auto entries = build_entries(lcu, members, me, {.queue_id = lineup.queue_id, .lang = Lang::zh});
    auto t2 = Clock::now();
    for (const PlayerEntry& e : entries) {
      if (!e.ok()) {
        std::fprintf(stderr, "entries: an entry came back without a summary\n");
        return 1;
      }
    }
    double dicts = seconds_between(t0, t1);
    double wall = seconds_between(t1, t2);
    double ideal = kStages * kLatencyMs / 1000.0 + dicts;
    ratios.push_back(wall / ideal);
    std::printf("  round %d: %.3f s (ideal %.3f s = 2 x %.3f s + cache reads %.4f s) ratio %.3f\n",
                i + 1, wall, ideal, kLatencyMs / 1000.0, dicts, ratios.back());
  }
  double ratio = qv::bench::median(ratios);
  std::printf("median ratio %.3f (target <= 1.15); the client's gate lets %d requests out\n", ratio,
              lcu.gate().limit());

  // A new session's gate lets two requests out at first and grows with the
  // answers: against a client with room for all, its first build pays for
  // that once (shown, no figure).
  std::vector<double> unbounded;
  for (int i = 0; i < 3; ++i) {
    LCU fresh(*discover_credentials());
    auto t0 = Clock::now();
    load_dicts(fresh);
    auto t1 = Clock::now();
    std::vector<ChampSelectMember> members = lineup.own;
    build_entries(fresh, members, me, {.queue_id = lineup.queue_id, .lang = Lang::zh});
    auto t2 = Clock::now();
    unbounded.push_back(seconds_between(t1, t2) /
                        (kStages * kLatencyMs / 1000.0 + seconds_between(t0, t1)));
  }
  std::printf("a new session's first build, nothing learnt before: median ratio %.3f\n",
              qv::bench::median(unbounded));

  // A client that takes four requests at once and did so in the last
  // session: the new session resumes the width kept in paths.json, as the
  // programs do, and its first build asks four at once from the start. The
  // ideal is what a four-wide client allows: ceil(5/4) look-up rounds and
  // ceil(10/4) rounds of histories and ranks.
  sim.fault("path=/&capacity=" + std::to_string(kCapacity));
  const std::filesystem::path pace = platform::settings_file();
  std::filesystem::remove(pace);
  auto build_and_keep = [&](LCU& session) {
    if (auto width = saved_gate_width(pace)) session.gate().resume(*width);
    std::vector<ChampSelectMember> members = lineup.own;
    auto entries =
        build_entries(session, members, me, {.queue_id = lineup.queue_id, .lang = Lang::zh});
    if (session.gate().safe_width() > 0) save_gate_width(pace, session.gate().safe_width());
    return entries;
  };
  {
    LCU before(*discover_credentials());
    build_and_keep(before);
  }
  const double rounds = std::ceil(5.0 / kCapacity) + std::ceil(10.0 / kCapacity);
  std::vector<double> firsts;
  for (int i = 0; i < 3; ++i) {
    const int kept = saved_gate_width(pace).value_or(0);
    LCU fresh(*discover_credentials());
    auto t0 = Clock::now();
    load_dicts(fresh);
    auto t1 = Clock::now();
    sim.clear_log();
    build_and_keep(fresh);
    auto t2 = Clock::now();
    const int refused = sim.control("/sim/load")["refused"].get<int>();
    const double ideal = rounds * kLatencyMs / 1000.0 + seconds_between(t0, t1);
    firsts.push_back(seconds_between(t1, t2) / ideal);
    std::printf(
        "  client takes %d, session resumed at %d: %.3f s (ideal %.3f s) ratio %.3f, "
        "%d refused\n",
        kCapacity, kept, seconds_between(t1, t2), ideal, firsts.back(), refused);
  }
  double first = qv::bench::median(firsts);
  std::printf("a new session's first build against a client met before: median ratio %.3f\n",
              first);

  // A client that takes two at once, new to the session (nothing kept): how
  // many requests of one build it refuses while the gate finds its width.
  sim.clear_faults();
  sim.fault("path=/&latency_ms=" + std::to_string(kLatencyMs));
  sim.fault("path=/&capacity=2");
  std::vector<double> refusals;
  for (int i = 0; i < 3; ++i) {
    std::filesystem::remove(pace);
    LCU fresh(*discover_credentials());
    sim.clear_log();
    build_and_keep(fresh);
    refusals.push_back(sim.control("/sim/load")["refused"].get<int>());
    std::printf("  client takes 2, a new session: %.0f requests refused\n", refusals.back());
  }
  const double refused_two = qv::bench::median(refusals);
  std::printf("requests refused in a first build by a client that takes two: median %.0f\n\n",
              refused_two);
  std::fflush(stdout);
  sim.clear_faults();

  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("summarize/15_games", [&](benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(summarize(history, dicts));
  })->Unit(benchmark::kMicrosecond);
  CpuTimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::fflush(stdout);
  if (!reporter.cpu_us) {
    std::fprintf(stderr, "entries: the summarize benchmark did not run\n");
    return 1;
  }

  qv::bench::result("entries_ratio", ratio);
  qv::bench::result("entries_first_ratio", first);
  qv::bench::result("entries_refused_at_two", refused_two, 0);
  qv::bench::result("summarize_us", *reporter.cpu_us, 2);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return qv::bench::run_or_report("entries", [&] { return run(argc, argv); });
}
