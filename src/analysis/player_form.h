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

// The tier's Chinese name ("璀璨钻石"); empty for a tier this table lacks.
std::string_view tier_name(std::string_view tier);

// A standing as shown: the client's values and the text made of them.
struct Rank {
  std::string queue;     // queue type ("RANKED_SOLO_5x5")
  std::string tier;      // as the client sent it
  std::string division;  // as the client sent it
  std::optional<long long> lp = {};
  // "璀璨钻石 II 56点", "超凡大师 212点" (no division from master up), "未定级"
  std::string text;
  bool operator==(const Rank&) const = default;
};

// The standing in `queue_type`; absent without stats (a failed request), when
// the answer has no entry for the queue, or names a tier we cannot name.
std::optional<Rank> rank_in(const std::optional<RankedStats>& stats, std::string_view queue_type);

struct QueueRecord {
  int wins = 0;
  int losses = 0;
  bool operator==(const QueueRecord&) const = default;
};

// Wins and losses in the games of `queue_id`; remakes and undecided games left out.
QueueRecord queue_record(const std::vector<Game>& games, long long queue_id);
// "单双 8胜3负" / "灵活 …"; empty when no game of the queue was decided.
std::string queue_record_text(std::string_view queue_type, const QueueRecord& record);

// The run of equal results at the top of the ranked games (those `ranked`
// accepts), remakes skipped: +n for n wins, -n for n losses, 0 below
// MIN_STREAK. An undecided game ends the run: nobody knows if it broke it.
int streak(const std::vector<Game>& games, const std::function<bool(const Game&)>& ranked);
// "3连胜", "4连败"; empty for 0.
std::string streak_text(int streak);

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
// "本英雄 5场4胜", or "本英雄 首次" when none of the games was with it.
std::string champion_record_text(const ChampionRecord& record);

}  // namespace qv
