// The game has loaded and its session names all ten players: the two
// teammates champion select hid and the five opponents are analysed together.
// Wall time, against a client that takes 200 ms per request, from the named
// sides to the rebuilt team and the opponents' entries, divided by two round
// trips (look-ups, then histories).
#include <stdlib.h>

#include <cstdio>

#include "bench/bench_util.h"
#include "client/queries.h"
#include "client/session.h"
#include "engine/dictionary_cache.h"
#include "engine/entries.h"
#include "engine/game_entries.h"
#include "tests/support/sim_process.h"

namespace {

using namespace qv;
using qv::bench::Clock;
using qv::bench::seconds_between;

constexpr int kLatencyMs = 200;
constexpr int kRounds = 7;
constexpr double kStages = 2;  // look-ups, then histories

int run() {
  testing::TempDir root, appdata;
  setenv("LOL_ROOT", root.path().c_str(), 1);
  setenv("APPDATA", appdata.path().c_str(), 1);
  testing::SimProcess sim({testing::source_root() / "bench" / "loading.json", root.path()});

  LCU lcu(*discover_credentials());
  LineUp lineup = session_members(lcu);
  Player me = get_me(lcu);
  load_dicts(lcu);  // fills the cache
  const BuiltTeam team{lineup.own, build_entries(lcu, lineup.own, me,
                                                 {.queue_id = lineup.queue_id, .lang = Lang::zh})};
  if (!team.has_hidden()) {
    std::fprintf(stderr, "loading: champion select hid nobody\n");
    return 1;
  }
  sim.goto_step(1);
  const GameSides sides = game_sides(lcu, nullptr);
  if (sides.own.size() != 5 || sides.opponents.size() != 5) {
    std::fprintf(stderr, "loading: the game session does not name ten players\n");
    return 1;
  }

  sim.fault("path=/&latency_ms=" + std::to_string(kLatencyMs));
  std::printf("two hidden teammates and five opponents, %d ms per request\n", kLatencyMs);
  std::vector<double> ratios;
  for (int i = 0; i < kRounds; ++i) {
    BuiltTeam rebuilt = team;
    std::vector<ChampSelectMember> opponents = sides.opponents;
    auto t0 = Clock::now();
    std::vector<ChampSelectMember> named = named_in_game(rebuilt, sides.own, me);
    GameEntries entries = build_game_entries(lcu, named, opponents, me, lineup.queue_id);
    const int filled = fill_hidden(rebuilt.entries, std::move(entries.teammates));
    auto t1 = Clock::now();
    if (filled != 2 || entries.opponents.size() != 5) {
      std::fprintf(stderr, "loading: %d teammates filled in, %zu opponents\n", filled,
                   entries.opponents.size());
      return 1;
    }
    double wall = seconds_between(t0, t1);
    ratios.push_back(wall / (kStages * kLatencyMs / 1000.0));
    std::printf("  round %d: %.3f s, ratio %.3f\n", i + 1, wall, ratios.back());
  }
  double ratio = qv::bench::median(ratios);
  std::printf("median ratio %.3f (target <= 1.2)\n", ratio);
  qv::bench::result("loading_ratio", ratio);
  return 0;
}

}  // namespace

int main() { return qv::bench::run_or_report("loading", run); }
