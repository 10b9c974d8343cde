#include "analysis/player_form.h"

#include <gtest/gtest.h>

#include <limits>

#include "analysis/wording.h"

namespace qv {
namespace {

// Games newest first from letters: W win, L loss, U undecided, R a remake (a
// win on paper), each in queue `queue` with champion `champ`.
std::vector<Game> games_of(std::string_view results, long long queue = 420, long long champ = 1) {
  std::vector<Game> out;
  for (char c : results) {
    Game g;
    g.queue_id = queue;
    g.champion_id = champ;
    if (c == 'W' || c == 'R') g.win = true;
    if (c == 'L') g.win = false;
    g.remake = c == 'R';
    out.push_back(g);
  }
  return out;
}

std::vector<Game> operator+(std::vector<Game> a, const std::vector<Game>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

RankedStats solo(const char* tier, const char* division, std::optional<long long> lp) {
  RankedStats stats;
  stats.queues[std::string(QUEUE_SOLO)] = QueueRank{tier, division, lp, 10, 9};
  return stats;
}

TEST(PlayerForm, RankText) {
  struct Case {
    std::optional<RankedStats> stats;
    std::optional<std::string> text;  // absent: no rank shown at all
  };
  const Case cases[] = {
      {solo("IRON", "IV", 0), "坚韧黑铁 IV 0点"},
      {solo("BRONZE", "III", 12), "英勇黄铜 III 12点"},
      {solo("SILVER", "II", 99), "不屈白银 II 99点"},
      {solo("GOLD", "I", 100), "荣耀黄金 I 100点"},
      {solo("PLATINUM", "IV", 3), "华贵铂金 IV 3点"},
      {solo("EMERALD", "III", 40), "流光翡翠 III 40点"},
      {solo("DIAMOND", "II", 56), "璀璨钻石 II 56点"},
      // Master and up have no divisions; the client still sends "I".
      {solo("MASTER", "I", 212), "超凡大师 212点"},
      {solo("GRANDMASTER", "I", 610), "傲世宗师 610点"},
      {solo("CHALLENGER", "NA", 1432), "最强王者 1432点"},
      {solo("", "NA", 0), "未定级"},
      {solo("NONE", "NA", 0), "未定级"},
      {solo("GOLD", "NA", 20), "荣耀黄金 20点"},          // no division to show
      {solo("GOLD", "II", std::nullopt), "荣耀黄金 II"},  // points not sent
      {solo("WOOD", "II", 20), std::nullopt},             // a tier we cannot name
      {RankedStats{}, std::nullopt},                      // no entry for the queue
      {std::nullopt, std::nullopt},                       // the request failed
  };
  for (const Case& c : cases) {
    auto rank = rank_in(c.stats, QUEUE_SOLO);
    EXPECT_EQ(rank ? std::optional(rank_text(*rank, Lang::zh)) : std::nullopt, c.text)
        << (c.stats && !c.stats->queues.empty() ? c.stats->queues.begin()->second.tier : "-");
  }
  auto diamond = rank_in(solo("DIAMOND", "II", 56), QUEUE_SOLO);
  EXPECT_EQ(*diamond, (Rank{"RANKED_SOLO_5x5", "DIAMOND", "II", 56}));
  EXPECT_EQ(rank_text(*diamond, Lang::en), "Diamond II 56 LP");
  EXPECT_EQ(rank_text(*rank_in(solo("MASTER", "I", 212), QUEUE_SOLO), Lang::en), "Master 212 LP");
  EXPECT_EQ(rank_text(*rank_in(solo("", "NA", 0), QUEUE_SOLO), Lang::en), "Unranked");
  EXPECT_FALSE(rank_in(solo("DIAMOND", "II", 56), QUEUE_FLEX)) << "solo says nothing of flex";
}

TEST(PlayerForm, SeasonFactsAreKeptOnlyWhereTheServerGivesThem) {
  auto entry = [](long long wins, long long losses, const char* high, const char* prev) {
    QueueRank q{"GOLD", "II", 20, wins, losses};
    q.highest_tier = high;
    q.highest_division = "I";
    q.previous_tier = prev;
    q.previous_division = "IV";
    RankedStats stats;
    stats.queues[std::string(QUEUE_SOLO)] = q;
    return stats;
  };
  using R = std::optional<QueueRecord>;
  using T = std::optional<Tier>;
  struct Case {
    std::optional<RankedStats> stats;
    std::optional<Season> season;
  };
  const Case cases[] = {
      {entry(31, 27, "MASTER", "EMERALD"),
       Season{"RANKED_SOLO_5x5", R({31, 27}), T({"MASTER", "I"}), T({"EMERALD", "IV"})}},
      // 0 and 0 is what servers that keep no count send: nothing to say of it.
      {entry(0, 0, "GOLD", ""), Season{"RANKED_SOLO_5x5", {}, T({"GOLD", "I"}), {}}},
      {entry(0, 4, "", "NONE"), Season{"RANKED_SOLO_5x5", R({0, 4}), {}, {}}},
      {entry(3, -1, "WOOD", "SILVER"), Season{"RANKED_SOLO_5x5", {}, {}, T({"SILVER", "IV"})}},
      {entry(0, 0, "", "NONE"), std::nullopt},  // unranked all season, no count
      {entry(1LL << 40, 2, "", ""),
       Season{"RANKED_SOLO_5x5", R({std::numeric_limits<int>::max(), 2}), {}, {}}},
      {RankedStats{}, std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(season_in(c.stats, QUEUE_SOLO), c.season)
        << (c.stats && c.stats->find(QUEUE_SOLO) ? c.stats->find(QUEUE_SOLO)->wins : -9);
  }
  EXPECT_FALSE(season_in(entry(31, 27, "MASTER", "EMERALD"), QUEUE_FLEX));
}

TEST(PlayerForm, TheQueueIsFlexOnlyForAFlexGame) {
  EXPECT_EQ(rank_queue(440), QUEUE_FLEX);
  for (std::optional<long long> q : {std::optional<long long>(420), {450}, {0}, {}}) {
    EXPECT_EQ(rank_queue(q), QUEUE_SOLO);
  }
  EXPECT_EQ(queue_id_of(QUEUE_FLEX), 440);
  EXPECT_EQ(queue_id_of(QUEUE_SOLO), 420);
}

TEST(PlayerForm, RecordInThisQueueOnly) {
  auto games = games_of("WLRUW", 420) + games_of("WW", 440) + games_of("L", 450);
  EXPECT_EQ(queue_record(games, 420), (QueueRecord{2, 1}));
  EXPECT_EQ(queue_record_text(QUEUE_SOLO, queue_record(games, 420), Lang::zh), "单双 2胜1负");
  EXPECT_EQ(queue_record_text(QUEUE_FLEX, queue_record(games, 440), Lang::zh), "灵活 2胜0负");
  EXPECT_EQ(queue_record_text(QUEUE_FLEX, queue_record(games_of("RU", 440), 440), Lang::zh), "");
}

TEST(PlayerForm, Streaks) {
  const auto ranked = [](const Game& g) { return g.queue_id == 420 || g.queue_id == 440; };
  struct Case {
    std::vector<Game> games;
    int streak;
    const char* text;
  };
  const Case cases[] = {
      {games_of("WWW"), 3, "3连胜"},
      {games_of("LLLLW"), -4, "4连败"},
      {games_of("WWLLL"), 0, ""},                                          // two
      {games_of("WRWWL"), 3, "3连胜"},                                     // remake skipped
      {games_of("RRRLLW"), 0, ""},                                         // remakes are no run
      {games_of("LL") + games_of("W", 450) + games_of("L"), -3, "3连败"},  // other modes skipped
      {games_of("WW", 420) + games_of("W", 440), 3, "3连胜"},              // both ranked queues
      {games_of("WWUW"), 0, ""},  // an undecided game ends the run
      {games_of("UWWW"), 0, ""},
      {games_of(""), 0, ""},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(streak(cases[i].games, ranked), cases[i].streak) << i;
    EXPECT_EQ(streak_text(cases[i].streak, Lang::zh), cases[i].text) << i;
  }
}

TEST(PlayerForm, ChampionRecord) {
  // Champion 51 five times and a remake with it, 22 never, in any queue.
  auto games = games_of("WWLW", 420, 51) + games_of("R", 420, 51) + games_of("W", 450, 51) +
               games_of("LL", 420, 7);
  auto picked = champion_record(games, 51);
  ASSERT_TRUE(picked);
  EXPECT_EQ(*picked, (ChampionRecord{51, "", 5, 4}));
  EXPECT_EQ(champion_record_text(*picked, false, 15, Lang::zh), "本英雄 5场4胜");
  auto first = champion_record(games, 22);
  EXPECT_EQ(*first, (ChampionRecord{22, "", 0, 0}));
  // "本英雄 首次" was said of any champion missing from the last games: only
  // his mastery tells a first game.
  EXPECT_EQ(champion_record_text(*first, false, 15, Lang::zh), "本英雄 近15场未用");
  EXPECT_EQ(champion_record_text(*first, true, 15, Lang::zh), "本英雄 首次");
  EXPECT_FALSE(champion_record(games, std::nullopt)) << "no champion in hand yet";
}

}  // namespace
}  // namespace qv
