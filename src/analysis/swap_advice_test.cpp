/*
 * Checks the swap search from line-ups written with Chinese position names. One helper builds an
 * analysed entry from its position counts, and another turns the advised moves back into names, so
 * expectations compare as plain tuples in listed order. The cases cover too few players, no gain,
 * ties, a full rotation, the threshold for a main position and an oversized line-up.
 */
#include "analysis/swap_advice.h"

#include <gtest/gtest.h>

#include "tests/support/names.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace qv {
namespace {

using Counts = std::vector<std::pair<std::string, int>>;

// An analysed player on `pos` whose ranked games fell on `positions`, in the
// order first met (the first highest count is the main position).
PlayerEntry player(const std::string& name, const std::string& pos, const Counts& positions) {
  Summary sum;
  int best = 0;
  for (const auto& [p, n] : positions) {
    sum.positions.emplace_back(testing::pos_named(p), n);
    sum.pos_total += n;
    // The strict comparison keeps the first of equal counts; with no positions main_pos stays
    // absent.
    if (n > best) {
      best = n;
      sum.main_pos = testing::pos_named(p);
    }
  }
  return {
      .name = name, .pos = testing::pos_named(pos), .outcome = Outcome::analysed, .summary = sum};
}

using Move = std::tuple<std::string, std::string, std::string>;

std::vector<Move> moves_of(const SwapAdvice& advice) {
  std::vector<Move> out;
  for (const auto& m : advice.moves)
    out.emplace_back(m.name, position_name(m.from, Lang::zh), position_name(m.to, Lang::zh));
  return out;
}

TEST(SwapAdvice, FewerThanTwoEligiblePlayers) {
  PlayerEntry failed = {.name = "F", .pos = Position::top, .outcome = Outcome::private_history};
  PlayerEntry unknown = player("U", "未知", {{"中路", 5}});
  PlayerEntry no_pos = player("N", "", {{"中路", 5}});
  // Only A can be eligible here. One player is below the minimum of two, so the result is the
  // default one and `players` is 0, not 1.
  for (const auto& entries : std::vector<std::vector<PlayerEntry>>{
           {}, {player("A", "中路", {{"上路", 5}}), failed, unknown, no_pos}}) {
    SwapAdvice advice = swap_advice(entries);
    EXPECT_TRUE(advice.moves.empty());
    EXPECT_EQ(advice.before, 0);
    EXPECT_EQ(advice.after, 0);
    EXPECT_EQ(advice.players, 0);
  }
}

// C's main position is support, which nobody holds, so no ordering beats the two hits of A and B.
// The identity is tried first and stays.
TEST(SwapAdvice, NoMoveWithoutMoreHits) {
  // Everybody on the main position; a main position nobody holds can never be a hit.
  SwapAdvice advice = swap_advice({player("A", "上路", {{"上路", 5}}),
                                   player("B", "中路", {{"中路", 6}, {"上路", 1}}),
                                   player("C", "打野", {{"辅助", 9}})});
  EXPECT_TRUE(advice.moves.empty());
  EXPECT_EQ(advice.before, 2);
  EXPECT_EQ(advice.after, 2);
  EXPECT_EQ(advice.players, 3);
}

// The swap scores two hits with two moved, against none and none for the identity: hits are
// compared before moves.
TEST(SwapAdvice, TwoPlayersSwap) {
  SwapAdvice advice =
      swap_advice({player("A", "中路", {{"上路", 5}}), player("B（你）", "上路", {{"中路", 5}})});
  EXPECT_EQ(moves_of(advice),
            (std::vector<Move>{{"A", "中路", "上路"}, {"B（你）", "上路", "中路"}}));
  EXPECT_EQ(advice.before, 0);
  EXPECT_EQ(advice.after, 2);
  EXPECT_EQ(advice.players, 2);
}

// B and C both want top, so one hit is the most possible. Swapping A with B and swapping A with C
// both score one hit and two moved; the ordering {1, 0, 2} comes before {2, 1, 0}, so B gets top.
TEST(SwapAdvice, TieKeepsTheFirstOrderingMet) {
  SwapAdvice advice = swap_advice({player("A", "上路", {}), player("B", "中路", {{"上路", 5}}),
                                   player("C", "打野", {{"上路", 5}})});
  EXPECT_EQ(moves_of(advice), (std::vector<Move>{{"B", "中路", "上路"}, {"A", "上路", "中路"}}));
  EXPECT_EQ(advice.before, 0);
  EXPECT_EQ(advice.after, 1);
  EXPECT_EQ(advice.players, 3);
}

// All five move for five hits, since the number moved only breaks ties. The expected list follows
// the destinations, not the order of the players.
TEST(SwapAdvice, FiveWayRotationListedByDestination) {
  SwapAdvice advice =
      swap_advice({player("P1", "上路", {{"中路", 5}}), player("P2", "中路", {{"打野", 5}}),
                   player("P3", "打野", {{"上路", 5}}), player("P4", "下路", {{"辅助", 5}}),
                   player("P5", "辅助", {{"下路", 5}})});
  EXPECT_EQ(moves_of(advice), (std::vector<Move>{{"P3", "打野", "上路"},
                                                 {"P5", "辅助", "下路"},
                                                 {"P1", "上路", "中路"},
                                                 {"P2", "中路", "打野"},
                                                 {"P4", "下路", "辅助"}}));
  EXPECT_EQ(advice.before, 0);
  EXPECT_EQ(advice.after, 5);
  EXPECT_EQ(advice.players, 5);
}

TEST(SwapAdvice, MainPositionNeedsHalfOfFiveOrMoreGames) {
  struct Case {
    Counts a_positions;
    bool counts;
  };
  // Three of six games is exactly half and counts, with top as main because it was met first. Two
  // of five fails, as 2 * 2 < 5. Four of four passes the half test, so only the minimum number of
  // games can reject it.
  for (const Case& c : std::vector<Case>{{{{"上路", 3}, {"中路", 3}}, true},
                                         {{{"上路", 2}, {"中路", 2}, {"打野", 1}}, false},
                                         {{{"上路", 4}}, false}}) {
    // B has no main position, so only A's main position can justify a swap.
    SwapAdvice advice = swap_advice({player("A", "中路", c.a_positions), player("B", "上路", {})});
    EXPECT_EQ(advice.after, c.counts ? 1 : 0);
    EXPECT_EQ(advice.moves.size(), c.counts ? 2u : 0u);
  }
}

// A line-up is whoever the client lists: thirteen members once took the search
// through 13! orderings, and the programs never came back.
TEST(SwapAdvice, MoreThanATeamIsAdvisedOnItsFirstFive) {
  const char* positions[] = {"上路", "打野", "中路", "下路", "辅助"};
  std::vector<PlayerEntry> crowd;
  // The first five hold five different positions and each has the next one as main, so a rotation
  // among them reaches five hits. From P5 on the positions repeat.
  for (int i = 0; i < 13; ++i) {
    crowd.push_back(
        player("P" + std::to_string(i), positions[i % 5], {{positions[(i + 1) % 5], 6}}));
  }
  SwapAdvice advice = swap_advice(crowd);
  EXPECT_EQ(advice.players, 5);
  EXPECT_EQ(advice.after, 5);
  // The number in the name is the index in the crowd, so this shows that nobody past the first
  // five is moved.
  for (const SwapMove& m : advice.moves) EXPECT_LT(std::stoi(m.name.substr(1)), 5) << m.name;
}

}  // namespace
}  // namespace qv
