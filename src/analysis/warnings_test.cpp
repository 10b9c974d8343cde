/*
 * Checks the finished Chinese chat text word for word, from a handful of counts to the pasted
 * line. Each case describes a player with S, summary() expands that into a full Summary, and the
 * entry goes through testing::carded_side before summary_lines or enemy_summary words it. The
 * defaults of S describe a player nobody would be warned about, so a case sets only the fields
 * that should cause its line. An expected "" means that no line is produced.
 */
#include "analysis/warnings.h"

#include <gtest/gtest.h>

#include "analysis/wording.h"
#include "tests/support/cards.h"
#include "tests/support/names.h"

#include <string>
#include <utility>
#include <vector>

namespace qv {
namespace {

using Counts = std::vector<std::pair<std::string, int>>;

// The summary keys the warnings read; positions in the order first met.
struct S {
  int total = 15;
  int aram = 0;
  int ranked_n = 15;
  // 8 wins in 15 decided games is 53%, above both TEAMMATE_WIN_RATE and OPPONENT_WIN_RATE, so the
  // default record gives no reason.
  int wins = 8;
  int losses = 7;
  Counts positions = {};
  // 6 champions over 15 ranked games is 4 tenths, between POOL_NARROW_TENTHS (3) and
  // POOL_WIDE_TENTHS (6): neither focused nor scattered.
  int champ_total = 6;
  int low_dmg = 0;
};

Position P(std::string_view name) { return testing::pos_named(name); }

Summary summary(const S& s) {
  Summary out{.total = s.total,
              .ranked_n = s.ranked_n,
              .wins = s.wins,
              .losses = s.losses,
              .champ_total = s.champ_total,
              .low_dmg = s.low_dmg};
  // A mode with no games gets no row at all, rather than a row with a count of 0.
  if (s.aram) out.modes.emplace_back(Mode::aram, s.aram);
  if (s.ranked_n) out.modes.emplace_back(Mode::ranked, s.ranked_n);
  // What is left of the window counts as other modes: 15 games with 3 ranked and no ARAM leave 12.
  // Some cases set ranked_n above total, and then nothing is added.
  if (s.total > s.aram + s.ranked_n)
    out.modes.emplace_back(Mode::other, s.total - s.aram - s.ranked_n);
  int best = 0;
  for (const auto& [p, n] : s.positions) {
    out.positions.emplace_back(P(p), n);
    out.pos_total += n;
    // Strictly greater, so on a tie the position listed first stays the main one. With 上路 3 and 中路
    // 3 the main position is 上路, which the case of exactly half relies on.
    if (n > best) {
      best = n;
      out.main_pos = P(p);
    }
  }
  return out;
}

PlayerEntry entry(const std::string& pos, const S& s, bool is_aram = false, bool is_self = false) {
  return {.name = "P",
          .is_aram = is_aram,
          .is_self = is_self,
          .pos = P(pos),
          .outcome = Outcome::analysed,
          .summary = summary(s)};
}

// The same player as an opponent of a running game.
PlayerEntry opponent(const std::string& pos, const S& s) {
  PlayerEntry e = entry(pos, s);
  e.enemy = true;
  return e;
}

PlayerEntry failed(const std::string& pos, Outcome outcome) {
  // The summary stays at its defaults, since no history was read; only position and outcome can
  // shape the line.
  return {.name = "P", .pos = P(pos), .outcome = outcome};
}

// One entry can give at most one line. Returning "" for no line lets the tables below state
// silence and text in the same column.
std::string line_for(const PlayerEntry& e) {
  auto lines = summary_lines(testing::carded_side(std::vector<PlayerEntry>{e}));
  EXPECT_LE(lines.size(), 1u);
  return lines.empty() ? "" : lines[0];
}

TEST(SummaryLines, SelfNeverWarned) {
  // No ranked games and three low-damage games would be reason enough to warn; is_self alone keeps
  // him out.
  PlayerEntry me =
      entry("中路", {.ranked_n = 0, .wins = 0, .losses = 0, .low_dmg = 3}, false, true);
  // ranked_n stays at 15 while only 10 games are decided. The line counts the decided ones: 1 win
  // in 10 is 10%.
  PlayerEntry mate = entry("上路", {.wins = 1, .losses = 9});
  EXPECT_EQ(summary_lines(testing::carded_side(std::vector<PlayerEntry>{me, mate})),
            std::vector<std::string>{"上路需要预警，这个玩家近10场排位胜率为10%"});
}

TEST(SummaryLines, EntriesWithoutSummary) {
  // A failed read says nothing about the player, a hidden name says nobody
  // yet: no line for either.
  EXPECT_EQ(summary_lines(testing::carded_side(std::vector<PlayerEntry>{
                failed("打野", Outcome::unidentified), failed("辅助", Outcome::private_history),
                failed("上路", Outcome::read_failed), failed("中路", Outcome::hidden),
                failed("", Outcome::private_history)})),
            (std::vector<std::string>{"打野需要预警，这个玩家信息未获取",
                                      "辅助需要预警，这个玩家战绩未公开",
                                      "未知需要预警，这个玩家战绩未公开"}));
}

// Without positions (ARAM, blind pick) every line began "未知需要预警" and
// told the team chat nothing about whom it meant.
TEST(SummaryLines, WithoutAPositionTheLineNamesTheChampionInHand) {
  struct Case {
    const char* pos;
    const char* in_hand;
    const char* line;
  };
  // The third row has both a position and a champion, and the position wins. The last has neither,
  // so the line falls back to 未知.
  const Case cases[] = {
      {"未知", "亚索", "亚索需要预警，这个玩家近10场排位胜率为10%"},
      {"", "亚索", "亚索需要预警，这个玩家近10场排位胜率为10%"},
      {"打野", "亚索", "打野需要预警，这个玩家近10场排位胜率为10%"},
      {"未知", "", "未知需要预警，这个玩家近10场排位胜率为10%"},
  };
  for (const Case& c : cases) {
    PlayerEntry e = entry(c.pos, {.wins = 1, .losses = 9});
    e.champ_in_hand = c.in_hand;
    EXPECT_EQ(line_for(e), c.line) << c.pos << " " << c.in_hand;
  }
  // A history nobody can read still has a champion to be called by.
  PlayerEntry hides = failed("未知", Outcome::private_history);
  hides.champ_in_hand = "亚索";
  EXPECT_EQ(line_for(hides), "亚索需要预警，这个玩家战绩未公开");
}

TEST(SummaryLines, ModesPlayed) {
  struct Case {
    const char* what;
    S s;
    bool is_aram;
    const char* line;
  };
  // These three sit around the half mark of a 15-game window: all of it, 8 games (just over half)
  // and 7 (just under). The two mixed ones win 57% and 50% and play 3 champions in 7 or 8 games,
  // so neither win rate nor pool adds a reason.
  const S all_aram = {.aram = 15, .ranked_n = 0, .wins = 0, .losses = 0, .champ_total = 0};
  const S eight_aram = {.aram = 8, .ranked_n = 7, .wins = 4, .losses = 3, .champ_total = 3};
  const S seven_aram = {.aram = 7, .ranked_n = 8, .wins = 4, .losses = 4, .champ_total = 3};
  // An all-random queue silences the half-random reason but not the all-random one. An empty
  // window still gets a line, with 0 as its count.
  for (const Case& c : std::vector<Case>{
           {"empty window",
            {.total = 0, .ranked_n = 0, .wins = 0, .losses = 0, .champ_total = 0},
            false,
            "上路需要预警，过去0场无排位"},
           {"no ranked among normals",
            {.ranked_n = 0, .wins = 0, .losses = 0, .champ_total = 0},
            false,
            "上路需要预警，过去15场无排位"},
           {"all random", all_aram, false,
            "上路需要预警，这个玩家是个乱斗哥，近15场游戏全部为大乱斗"},
           {"all random in an all-random queue", all_aram, true,
            "上路需要预警，这个玩家是个乱斗哥，近15场游戏全部为大乱斗"},
           {"half random", eight_aram, false, "上路需要预警，近15场游戏有8场为大乱斗"},
           {"half random in an all-random queue", eight_aram, true, ""},
           {"under half random", seven_aram, false, ""},
       }) {
    EXPECT_EQ(line_for(entry("上路", c.s, c.is_aram)), c.line) << c.what;
  }
}

TEST(SummaryLines, WinRateBelowHalf) {
  struct Case {
    int wins, losses;
    const char* line;
  };
  // 50% is not below the limit and stays silent. The two halves show the rounding: 3 of 8 is 37.5
  // and prints 38, 1 of 8 is 12.5 and prints 12, so a half goes to the even number. With 0-0 there
  // is no rate to judge.
  for (const Case& c : std::vector<Case>{{5, 5, ""},
                                         {3, 5, "下路需要预警，这个玩家近8场排位胜率为38%"},
                                         {1, 7, "下路需要预警，这个玩家近8场排位胜率为12%"},
                                         {1, 2, "下路需要预警，这个玩家近3场排位胜率为33%"},
                                         {0, 0, ""}}) {
    // Undecided games stay out of the count.
    S s = {.ranked_n = 10, .wins = c.wins, .losses = c.losses, .champ_total = 4};
    EXPECT_EQ(line_for(entry("下路", s)), c.line) << c.wins << "-" << c.losses;
  }
}

TEST(SummaryLines, LaterReasonsDropThisPlayer) {
  // Three reasons in one line: 4 of 12 won is 33%, 8 of 12 positioned games were on 上路 while he
  // now holds 中路, and two games were low on damage. 5 champions in 12 games is under 6 tenths, so
  // the pool stays out.
  S mid = {.aram = 3,
           .ranked_n = 12,
           .wins = 4,
           .losses = 8,
           .positions = {{"上路", 8}, {"中路", 4}},
           .champ_total = 5,
           .low_dmg = 2};
  EXPECT_EQ(line_for(entry("中路", mid)),
            "中路需要预警，这个玩家近12场排位胜率为33%，近12场排位主玩上路，有2场伤害不足6000");

  // 5 champions in 7 ranked games is over 6 tenths, so the pool joins in. It counts all 7 ranked
  // games while the win rate counts the 6 decided ones. The ARAM reason comes first and does not
  // contain 这个玩家, so the phrase is missing from the whole line.
  S all_five = {.aram = 8,
                .ranked_n = 7,
                .wins = 2,
                .losses = 4,
                .positions = {{"上路", 4}, {"中路", 2}},
                .champ_total = 5,
                .low_dmg = 1};
  EXPECT_EQ(line_for(entry("中路", all_five)),
            "中路需要预警，近15场游戏有8场为大乱斗，近6场排位胜率为33%，近6场排位主玩上路，"
            "英雄池分散，近7场排位用了5个英雄，有1场伤害不足6000");
}

TEST(SummaryLines, MainPositionAndPools) {
  struct Case {
    const char* what;
    std::string pos;
    Counts positions;
    int champ_total;
    const char* line;
  };
  // The largest share is 2 of 5, under half, so there is no main position to hold against him, and
  // 5 games are just enough to judge.
  const Counts scattered = {{"上路", 2}, {"中路", 2}, {"打野", 1}};
  for (const Case& c : std::vector<Case>{
           {"on the main position", "上路", {{"上路", 5}}, 4, ""},
           {"main held in exactly half",
            "打野",
            {{"上路", 3}, {"中路", 3}},
            4,
            "打野需要预警，这个玩家近6场排位主玩上路"},
           {"position unknown", "未知", {{"上路", 5}}, 4, ""},
           {"scattered positions", "中路", scattered, 4, "中路需要预警，这个玩家近5场排位位置分散"},
           {"scattered pool takes its place", "中路", scattered, 6,
            "中路需要预警，英雄池分散，近10场排位用了6个英雄"},
           {"too few positioned games to be scattered",
            "中路",
            {{"上路", 1}, {"中路", 1}, {"打野", 1}},
            4,
            ""},
           {"focused pool is no reason", "中路", {{"中路", 5}}, 1, ""},
       }) {
    // 5-5 is exactly 50% and gives no reason, which leaves positions and pool to decide the line.
    // Over 10 games a pool of 6 just reaches scattered, while 4 does not.
    S s = {.total = 10,
           .ranked_n = 10,
           .wins = 5,
           .losses = 5,
           .positions = c.positions,
           .champ_total = c.champ_total};
    EXPECT_EQ(line_for(entry(c.pos, s)), c.line) << c.what;
  }
}

// Entries go in as bottom, jungle, top and come out as top, jungle, bottom. The jungler has only 3
// ranked games, but with 12 of 15 games in ARAM the ARAM tag stands in place of the few-ranked
// one.
TEST(EnemySummary, RowsInPositionOrder) {
  PlayerEntry bottom = opponent("下路", {.wins = 6, .losses = 9, .positions = {{"辅助", 10}}});
  PlayerEntry jungle = opponent("打野", {.aram = 12, .ranked_n = 3, .wins = 1, .losses = 2});
  PlayerEntry top =
      opponent("上路", {.wins = 8, .losses = 7, .positions = {{"打野", 9}, {"上路", 6}}});
  EXPECT_EQ(enemy_summary(testing::carded_side(std::vector<PlayerEntry>{bottom, jungle, top})),
            "对面上单主玩打野的，对面打野乱斗哥、胜率33%，对面下路主玩辅助的、胜率40%");
}

TEST(EnemySummary, Tags) {
  struct Case {
    const char* what;
    PlayerEntry entry;
    const char* line;
  };
  // 9 of 20 is exactly 45% and passes, while 13 of 30 is 43% and is named. The 1-9 opponent
  // without a position gets no row despite his 10%. Seven ranked games are enough to keep the ARAM
  // share of the next-to-half case quiet.
  for (const Case& c : std::vector<Case>{
           {"nothing stands out", opponent("中路", {.positions = {{"中路", 9}}}), ""},
           {"position unknown", opponent("未知", {.wins = 1, .losses = 9}), ""},
           {"no summary", failed("中路", Outcome::private_history), ""},
           {"few ranked games", opponent("辅助", {.ranked_n = 3, .wins = 2, .losses = 1}),
            "对面辅助只打了3场排位"},
           {"half random but enough ranked", opponent("辅助", {.aram = 8, .ranked_n = 7}), ""},
           {"scattered on the own position",
            opponent("中路", {.positions = {{"中路", 2}, {"上路", 1}, {"打野", 1}, {"辅助", 1}}}),
            "对面中单位置分散"},
           {"win rate at 45%", opponent("上路", {.ranked_n = 20, .wins = 9, .losses = 11}), ""},
           {"win rate under 45%", opponent("上路", {.ranked_n = 20, .wins = 13, .losses = 17}),
            "对面上单胜率43%"},
       }) {
    EXPECT_EQ(enemy_summary(testing::carded_side(std::vector<PlayerEntry>{c.entry})), c.line)
        << c.what;
  }
}

// All three win at least half of their games, so each row carries only its ranked count. The
// counts 2 and 4 tell the two 辅助 rows apart and show that sorting did not swap them.
TEST(EnemySummary, SamePositionKeepsEntryOrder) {
  PlayerEntry first = opponent("辅助", {.ranked_n = 2, .wins = 1, .losses = 1});
  PlayerEntry second = opponent("辅助", {.ranked_n = 4, .wins = 2, .losses = 2});
  PlayerEntry top = opponent("上路", {.ranked_n = 1, .wins = 1, .losses = 0});
  EXPECT_EQ(enemy_summary(testing::carded_side(std::vector<PlayerEntry>{first, second, top})),
            "对面上单只打了1场排位，对面辅助只打了2场排位，对面辅助只打了4场排位");
}

}  // namespace
}  // namespace qv
