/*
 * Checks pool_tag and summarize against small hand-made histories. Tests describe games as G
 * values with only the fields that matter set; history_of turns them into client records in the
 * same order, and summary_of runs summarize on them with the shared DICTS. The cases sit on the
 * edges: inclusive bounds, remakes, missing results and ids, and ties between equal counts.
 */
#include "analysis/history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

const std::string ME = "puuid-me";

TEST(PoolTag, InclusiveBounds) {
  struct Case {
    int ranked_n;
    int champ_total;
    Pool tag;
  };
  const Pool none = Pool::neither, wide = Pool::scattered, narrow = Pool::focused;
  // The pairs lie on and beside each bound: 9 of 15 is exactly six tenths and wide, 8 of 15 is
  // not; 3 of 10 is exactly three tenths and narrow, 5 of 15 is just over. 4 of 4 has too few
  // games, and the last two rows have no champions or no games.
  for (const Case& c : std::vector<Case>{{4, 4, none},
                                         {5, 3, wide},
                                         {5, 2, none},
                                         {10, 3, narrow},
                                         {10, 4, none},
                                         {15, 9, wide},
                                         {15, 8, none},
                                         {15, 5, none},
                                         {15, 4, narrow},
                                         {5, 0, none},
                                         {0, 3, none}}) {
    // Only the two fields pool_tag reads are set.
    Summary summary{.ranked_n = c.ranked_n, .champ_total = c.champ_total};
    EXPECT_EQ(pool_tag(summary), c.tag) << c.ranked_n << "/" << c.champ_total;
  }
}

// A game with the fields the summary reads; a ranked solo game by default.
struct G {
  // Queue 420 has a ranked name in DICTS, which is what makes the default game ranked.
  std::optional<long long> queue = 420;
  std::optional<bool> win = true;
  std::optional<long long> champ = 1;
  std::string lane = "TOP";
  std::string role = "SOLO";
  // With the length below, this keeps a default game out of low_dmg, so a test must ask for low
  // damage.
  long long dmg = 20000;
  long long dur = 1800;
  long long ts = 0;
  bool remake = false;
};

// The list order becomes the history order, so tests write their games newest first. `ok` is set
// because summarize expects a history that was read.
History history_of(const std::vector<G>& games) {
  History history{.ok = true};
  for (const auto& g : games) {
    history.games.push_back(PlayedGame{.queue_id = g.queue,
                                       .created_ms = g.ts,
                                       .duration_s = g.dur,
                                       .champion_id = g.champ,
                                       .win = g.win,
                                       .remake = g.remake,
                                       .lane = g.lane,
                                       .role = g.role,
                                       .damage = g.dmg});
  }
  return history;
}

// No queue modes are listed, so facts_of finds nothing and the queue names do the deciding.
// Champions other than 1 and 2 have no name on purpose: the tie test relies on ids standing in.
const Dictionaries DICTS = {
    .champions = {{1, "Ashfang"}, {2, "Brindle"}},
    .queues = {{420, "排位赛 单排/双排"}, {450, "极地大乱斗"}, {430, "匹配模式"}},
};

Summary summary_of(const std::vector<G>& games) { return summarize(history_of(games), DICTS); }

TEST(Summarize, ModesAndRankedRecord) {
  History history = history_of({
      {.queue = 450},
      {.win = true},
      // A remake counts as a game and a mode, and nowhere else.
      {.win = false, .champ = 2, .lane = "JUNGLE", .dmg = 100, .remake = true},
      {.queue = 999},
      {.queue = std::nullopt},
      {.win = false, .champ = 2, .lane = "MIDDLE"},
      // The player was not found in this game.
      {.win = std::nullopt, .champ = std::nullopt, .lane = "", .role = "", .dmg = 0},
      {.queue = 430},
  });
  Summary s = summarize(history, DICTS);
  EXPECT_EQ(s.total, 8);
  // The remake is the fourth ranked game here; ranked_n below drops it and stays at 3.
  EXPECT_EQ(s.modes, (ModeCounts{{Mode::aram, 1}, {Mode::ranked, 4}, {Mode::other, 3}}));
  EXPECT_EQ(s.ranked_n, 3);
  EXPECT_EQ(s.wins, 1);
  EXPECT_EQ(s.losses, 1);
  EXPECT_EQ(s.unknown, 1);
  EXPECT_EQ(s.positions, (PositionCounts{{Position::top, 1}, {Position::middle, 1}}));
  EXPECT_EQ(s.pos_total, 2);
  // Top and middle have one game each, and top was met first.
  EXPECT_EQ(s.main_pos, Position::top);
  EXPECT_EQ(s.champ_total, 2);
  // The remake's 100 damage would count if remakes were not skipped, and the unfound player's 0 is
  // no figure.
  EXPECT_EQ(s.low_dmg, 0);
  // Both have one counted game with the same timestamp, so the stable sort leaves them in the
  // order met.
  EXPECT_EQ(s.top_champs, (NameCounts{{"Ashfang", 1}, {"Brindle", 1}}));
  ASSERT_EQ(s.games.size(), history.games.size());
  // Queue 999 is nobody's name, and no fact marks it; 420 is ranked by its name.
  const Mode modes[] = {Mode::aram,  Mode::ranked, Mode::ranked, Mode::other,
                        Mode::other, Mode::ranked, Mode::ranked, Mode::other};
  // Comparing whole games also proves that the client's fields are carried over unchanged and in
  // order, the remake included.
  for (std::size_t i = 0; i < 8; ++i) {
    Game expected{history.games[i]};
    expected.mode = modes[i];
    expected.champion = dict_name(DICTS.champions, expected.champion_id);
    EXPECT_EQ(s.games[i], expected) << i;
  }
}

TEST(Summarize, EmptyWindow) { EXPECT_EQ(summary_of({}), Summary{}); }

TEST(Summarize, LowDamageNeedsALongGameAndSomeDamage) {
  struct Case {
    long long dmg;
    long long dur;
    int low;
  };
  // 1200 seconds is long enough and 1199 is not; 5999 damage is low and 6000 is not. Zero damage
  // never counts, but 1 does.
  for (const Case& c : std::vector<Case>{
           {5999, 1200, 1}, {5999, 1199, 0}, {6000, 1200, 0}, {0, 1800, 0}, {1, 1800, 1}}) {
    EXPECT_EQ(summary_of({{.dmg = c.dmg, .dur = c.dur}}).low_dmg, c.low)
        << c.dmg << " in " << c.dur << "s";
  }
  // All-random games never count, whatever their damage.
  EXPECT_EQ(summary_of({{.queue = 450, .dmg = 100}}).low_dmg, 0);
}

TEST(Summarize, TopChampionsTieBreaks) {
  // Newest first: A 500, B 400, B 300, A 100, then C and D once each at 50.
  Summary s = summary_of({{.champ = 1, .ts = 500},
                          {.champ = 2, .ts = 400},
                          {.champ = 2, .ts = 300},
                          {.champ = 1, .ts = 100},
                          {.champ = 77, .ts = 50},
                          {.champ = 78, .ts = 50},
                          {.champ = 0, .ts = 50}});
  // B's oldest game is newer than A's; C and D tie on everything, so first met wins.
  EXPECT_EQ(s.top_champs, (NameCounts{{"Brindle", 2}, {"Ashfang", 2}, {"77", 1}}));
  // Ids 1, 2, 77 and 78 are counted and id 0 is not. 78 is part of the total although the list
  // above stops at three.
  EXPECT_EQ(s.champ_total, 4);
}

TEST(Summarize, MainPositionTieGoesToTheFirstMet) {
  Summary s =
      summary_of({{.lane = "MIDDLE"}, {.lane = "TOP"}, {.lane = "TOP"}, {.lane = "MIDDLE"}});
  // Both positions reach 2, so this fails if the search for the main position lets a later equal
  // count win.
  EXPECT_EQ(s.main_pos, Position::middle);
  EXPECT_EQ(s.positions, (PositionCounts{{Position::middle, 2}, {Position::top, 2}}));
  EXPECT_EQ(s.pos_total, 4);
}

}  // namespace
}  // namespace qv
