// Peak memory of `teammates --once` in a champion select where four teammates'
// histories come back whole: the client ignores the requested range and
// answers its cached block, here each just under the 16 MiB a body may have.
// Only the first 15 games of each are used, so memory should follow those.

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/bench_util.h"
#include "core/json_read.h"
#include "platform/https.h"
#include "sim/shapes.h"
#include "tests/support/child.h"
#include "tests/support/sim_process.h"

namespace {

using namespace qv;

constexpr int kChampSelectStep = 2;
const char* const kBigHistories[] = {"t_top", "t_jungle", "t_bottom", "t_support"};
// Room under the body cap for the answer's frame around the games.
constexpr std::size_t kBodyBytes = platform::MAX_BODY_BYTES - (64 << 10);

sim::CompactGame compact(const Json& g, long long copy) {
  sim::CompactGame game;
  game.queue_id = get_int(g, "q", 420);
  game.champion_id = get_int(g, "champ", 0);
  game.win = member(g, "win");
  game.lane = get_str(g, "lane", "NONE");
  game.role = get_str(g, "role", "NONE");
  game.damage = get_int(g, "dmg", 15000);
  game.duration_s = get_int(g, "dur", 1800);
  game.game_id = get_int(g, "id", 1) + copy;
  game.created_ms = get_int(g, "ts", 0) - copy * 3600000;
  return game;
}

// The player's own games, repeated (older copies) until the answer is as
// large as kBodyBytes allows, in the client's shape.
std::string whole_block(const Json& player, const std::string& platform, std::size_t& games) {
  const Json& own = member(player, "history");
  if (!own.is_array() || own.empty()) throw std::runtime_error("a player without games");
  sim::History history;
  history.account_id = 1;
  std::size_t bytes = 0;
  for (long long i = 0;; ++i) {
    const Json& g = own[static_cast<std::size_t>(i) % own.size()];
    Json game =
        sim::full_game(compact(g, i / static_cast<long long>(own.size())), player, platform);
    const std::size_t size = game.dump().size() + 1;
    if (bytes + size > kBodyBytes) break;
    bytes += size;
    history.games.push_back(std::move(game));
  }
  games = history.games.size();
  const auto n = static_cast<long long>(games);
  return sim::match_list(history, 0, n - 1, platform).dump();
}

// bench/lineup.json with the four teammates' histories made whole blocks,
// written to `file`.
void write_scenario(const std::filesystem::path& file) {
  const auto source = testing::source_root();
  std::ifstream in(source / "bench" / "lineup.json");
  Json scenario = Json::parse(in);
  // The generated scenario lives elsewhere: its asset files by full path.
  const std::string assets = (source / "tests" / "scenarios" / "assets_zh.json").string();
  scenario["champions"] = assets;
  scenario["queues"] = assets;
  const std::string platform = get_str(scenario, "platform", "HN1");
  std::size_t body_bytes = 0;
  std::size_t games = 0;
  for (const char* key : kBigHistories) {
    Json& player = scenario["players"][key];
    std::string body = whole_block(player, platform, games);
    body_bytes = body.size();
    player["history"] = Json{{"body", std::move(body)}, {"status", 200}};
  }

  std::printf(
      "teammates --once; %zu of the five players answer %zu bytes of history each (%zu games)\n",
      std::size(kBigHistories), body_bytes, games);
  std::ofstream(file) << scenario.dump();
}

int run() {
  testing::TempDir root, appdata, work;
  const auto file = work.path() / "big_histories.json";
  write_scenario(file);
  // A child's peak memory counts what it shared with this process between
  // fork and exec: hand the scenario's memory back first.
  malloc_trim(0);
  std::printf("this process before the tool starts: %ld kB\n", qv::bench::vm_rss_kb(getpid()));
  testing::SimProcess sim({file, root.path()});
  sim.goto_step(kChampSelectStep);

  qv::testing::Child tool((testing::bin_dir() / "teammates").string(), {"--once"},
                          {{"LOL_ROOT", root.path().string()},
                           {"APPDATA", appdata.path().string()},
                           {"XDG_DATA_HOME", appdata.path().string()}});
  const int status = tool.wait_exit(180);
  if (status != 0 || tool.output().find("\n 总结\n") == std::string::npos) {
    throw std::runtime_error("teammates did not report (status " + std::to_string(status) + "):\n" +
                             tool.output());
  }
  if (tool.output().find("结构异常") != std::string::npos) {
    throw std::runtime_error("a history was not read:\n" + tool.output());
  }
  // The largest of the children waited for, and teammates is the only one.
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const long peak_kb = usage.ru_maxrss;
  std::printf("peak RSS of teammates %ld kB (target < 102400)\n", peak_kb);
  qv::bench::result("history_peak_rss_kb", static_cast<double>(peak_kb), 0);
  return 0;
}

}  // namespace

int main() { return qv::bench::run_or_report("history", run); }
