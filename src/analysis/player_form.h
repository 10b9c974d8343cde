#pragma once
// How players judge a player at a glance, beyond his summary: his rank in the
// queue being played, his record in that queue, a run of wins or losses, and
// how he does on the champion in his hand. Pure functions over the games of
// his history (newest first) and his ranked standing.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/game.h"
#include "analysis/thresholds.h"
#include "client/ranked.h"

namespace qv {

// The ranked queue type the standing is read from: flex for a flex champion
// select or game, solo/duo for everything else.
std::string_view rank_queue(std::optional<long long> queue_id);
// 420 for solo/duo, 440 for flex.
long long queue_id_of(std::string_view queue_type);

// Whether we know the tier ("" and "NONE", unranked, count as known).
bool known_tier(std::string_view tier);
// Master and up: one league, no divisions.
bool apex_tier(std::string_view tier);

// A standing as the client gives it (the wording table says it in words).
struct Rank {
  std::string queue;     // queue type ("RANKED_SOLO_5x5")
  std::string tier;      // as the client sent it; "" or "NONE" when unranked
  std::string division;  // as the client sent it
  std::optional<long long> lp = {};
  bool operator==(const Rank&) const = default;
};

// The standing in `queue_type`; absent without stats (a failed request), when
// the answer has no entry for the queue, or names a tier we do not know.
std::optional<Rank> rank_in(const std::optional<RankedStats>& stats, std::string_view queue_type);

struct QueueRecord {
  int wins = 0;
  int losses = 0;
  bool operator==(const QueueRecord&) const = default;
};

// Wins and losses in the games of `queue_id`; remakes and undecided games left out.
QueueRecord queue_record(const std::vector<Game>& games, long long queue_id);

// The run of equal results at the top of the ranked games (those `ranked`
// accepts), remakes skipped: +n for n wins, -n for n losses, 0 below
// MIN_STREAK. An undecided game ends the run: nobody knows if it broke it.
int streak(const std::vector<Game>& games, const std::function<bool(const Game&)>& ranked);

struct ChampionRecord {
  long long id = 0;
  std::string name = {};  // from the champion names; "" when unknown
  int games = 0;          // remakes left out
  int wins = 0;
  bool operator==(const ChampionRecord&) const = default;
};

// His games and wins with `champion_id` among `games`; absent when no
// champion is known yet.
std::optional<ChampionRecord> champion_record(const std::vector<Game>& games,
                                              std::optional<long long> champion_id);

// His kills, deaths and assists per game over the window.
struct Kda {
  double kills = 0;
  double deaths = 0;
  double assists = 0;
  int games = 0;
  bool operator==(const Kda&) const = default;
  // (kills + assists) / deaths, a death-free average counting as one death.
  double ratio() const { return (kills + assists) / (deaths < 1 ? 1 : deaths); }
};
// Over the games he played out (remakes, and games the client did not show
// him in, left out); absent without any.
std::optional<Kda> average_kda(const std::vector<Game>& games);

}  // namespace qv
