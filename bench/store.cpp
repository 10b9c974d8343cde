// The player store at the size of years of play: 20,000 games with 100,000
// distinct players (puuids of Riot's 78 characters), the player in each.
//   memory_lookup_us        met_before for the ten players of a game, with their
//                           fetched 15-game histories to merge; median of 201 runs
//   memory_mb_per_1k_games  the file's size (journal checkpointed) per 1,000 games
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "store/player_store.h"
#include "tests/support/finished_games.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace qv;
using qv::bench::Clock;
using qv::bench::seconds_between;

constexpr int kGames = 20000;
constexpr int kPlayers = 100000;
constexpr int kRounds = 201;
constexpr long long kT0 = 1700000000000;

std::string puuid(long long n) {
  std::string id = "p-" + std::to_string(n) + "-";
  id.resize(78, 'x');
  return id;
}

// Nine other players per game, drawn so that every one of kPlayers plays and
// most are met once or twice, as strangers are.
long long other_player(long long game, int slot) { return (game * 9 + slot) * 7919 % kPlayers; }

int run() {
  testing::TempFolder tmp;
  const std::filesystem::path file = tmp / "players.db";
  const std::string me = puuid(-1);
  {
    PlayerStore store(file);
    if (!store.status().ok()) throw std::runtime_error(store.status().message());
    const auto start = Clock::now();
    for (long long g = 1; g <= kGames; ++g) {
      std::vector<std::string> blue = {me}, red;
      for (int s = 0; s < 4; ++s) blue.push_back(puuid(other_player(g, s)));
      for (int s = 4; s < 9; ++s) red.push_back(puuid(other_player(g, s)));
      FinishedGame finished = testing::game_of(g, kT0 + g * 3600000, blue, red, 100);
      // Riot IDs of a usual length: a Chinese name and a five-digit tag.
      for (FinishedPlayer& p : finished.players) p.game_name = "玩家" + p.puuid.substr(2, 5);
      Status st = store.record_game(finished);
      if (!st.ok()) throw std::runtime_error(st.message());
    }
    std::printf("recorded %d games in %.1f s, one transaction each\n", kGames,
                seconds_between(start, Clock::now()));
  }
  const double mb = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  std::printf("file: %.1f MB for %d games\n", mb, kGames);

  const auto opening = Clock::now();
  PlayerStore store(file);
  std::printf("opened (with its quick check) in %.0f ms\n",
              seconds_between(opening, Clock::now()) * 1e3);
  // The ten of the newest game, each with a 15-game history sharing that game.
  const long long game = kGames;
  std::vector<std::string> ten = {me};
  for (int s = 0; s < 9; ++s) ten.push_back(puuid(other_player(game, s)));
  std::vector<SeenHistory> seen;
  for (std::size_t i = 0; i < ten.size(); ++i) {
    SeenHistory h{ten[i], {}};
    for (long long k = 0; k < 15; ++k) {
      long long id = k == 0 ? game : 1000000 + static_cast<long long>(i) * 100 + k;
      h.games.push_back({id, kT0 - k, 1, 100, true});
    }
    seen.push_back(std::move(h));
  }
  std::vector<double> micros;
  int met = 0;
  for (int r = 0; r < kRounds; ++r) {
    const auto start = Clock::now();
    auto result = store.met_before(ten, me, seen);
    micros.push_back(seconds_between(start, Clock::now()) * 1e6);
    if (!result) throw std::runtime_error(result.error().message());
    met = 0;
    for (const MetBefore& m : *result) met += m.games > 0;
  }
  std::printf("met before: %d of the other 9; median of %d look-ups\n", met, kRounds);
  qv::bench::result("memory_lookup_us", qv::bench::median(micros), 0);
  qv::bench::result("memory_mb_per_1k_games", mb / (kGames / 1000.0), 2);
  return 0;
}

}  // namespace

int main() { return qv::bench::run_or_report("store", run); }
