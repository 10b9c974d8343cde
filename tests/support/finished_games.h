#pragma once
// Finished games for the player store's tests and benchmark: made-up players
// "p-<name>", champions and K/D/A derived from the game id.
#include <string>
#include <vector>

#include "client/finished_game.h"

namespace qv::testing {

// Five puuids a side; `winner` is 100, 200, or 0 when the client did not say.
inline FinishedGame game_of(long long id, long long time_ms, const std::vector<std::string>& blue,
                            const std::vector<std::string>& red, int winner = 100) {
  FinishedGame g;
  g.game_id = id;
  g.queue_id = 420;
  g.time_ms = time_ms;
  g.duration_s = 1500 + id % 900;
  long long n = 0;
  for (long long side : {100LL, 200LL}) {
    for (const std::string& puuid : side == 100 ? blue : red) {
      FinishedPlayer p;
      p.puuid = puuid;
      p.game_name = "名字" + puuid;
      p.tag_line = std::to_string(10000 + n);
      p.side = side;
      p.champion_id = 1 + (id * 7 + n * 13) % 160;
      if (winner != 0) p.win = side == winner;
      p.kills = (id + n) % 15;
      p.deaths = (id + 2 * n) % 11;
      p.assists = (id + 3 * n) % 20;
      g.players.push_back(std::move(p));
      ++n;
    }
  }
  return g;
}

}  // namespace qv::testing
