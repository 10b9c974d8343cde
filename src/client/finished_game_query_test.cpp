// finished_game against the simulated client over real HTTPS: the match
// history's game first, the end-of-game block when that fails.
#include <gtest/gtest.h>

#include <optional>

#include "client/finished_game.h"
#include "client/session.h"
#include "tests/support/running_client.h"

namespace qv {
namespace {

constexpr long long GAME = 7100000001;
constexpr long long LATER = 7100000002;
// Differs from the scenario's own game time, so a game wrongly dated from now_ms would not equal
// expected_game().
constexpr long long NOW = 1766000000000;

// Step 0 has no finished game, step 1 finishes GAME and step 2 finishes LATER, which gives no
// winner, time or scores. Player y has a champion but no counts, to show that these come out as 0.
const std::string SCENARIO = R"({"players": {
    "me": {"puuid": "p-me", "summonerId": 1, "gameName": "自己", "tagLine": "10001"},
    "a": {"puuid": "p-a", "gameName": "Alder", "tagLine": "NA1"},
    "b": {"puuid": "p-b", "gameName": "Birch", "tagLine": "NA1"},
    "x": {"puuid": "p-x", "gameName": "Xeno", "tagLine": "EUW"},
    "y": {"puuid": "p-y", "gameName": "Yarrow", "tagLine": "EUW"}},
  "me": "me",
  "steps": [
    {"phase": "InProgress"},
    {"phase": "EndOfGame", "finished": {"gameId": 7100000001, "queueId": 440,
       "ts": 1765000000000, "dur": 1712, "winner": 200,
       "teamOne": [{"player": "me", "champ": 157, "k": 7, "d": 2, "a": 9},
                   {"player": "a", "champ": 24, "k": 0, "d": 5, "a": 1}],
       "teamTwo": [{"player": "x", "champ": 1, "k": 4, "d": 4, "a": 4},
                   {"player": "y", "champ": 2}]}},
    {"phase": "EndOfGame", "finished": {"gameId": 7100000002,
       "teamOne": [{"player": "me"}, {"player": "b"}]}}]})";

// teamOne is side 100 and teamTwo side 200, so a winner of 200 makes the first two players losers.
// Both sources are compared with this one value.
FinishedGame expected_game() {
  FinishedGame g;
  g.game_id = GAME;
  g.queue_id = 440;
  g.time_ms = 1765000000000;
  g.duration_s = 1712;
  g.players = {
      {"p-me", "自己", "10001", 100, 157, false, 7, 2, 9},
      {"p-a", "Alder", "NA1", 100, 24, false, 0, 5, 1},
      {"p-x", "Xeno", "EUW", 200, 1, true, 4, 4, 4},
      {"p-y", "Yarrow", "EUW", 200, 2, true, 0, 0, 0},
  };
  return g;
}

struct FinishedGameQuery : ::testing::Test, testing::RunningClient {
  void SetUp() override { start(SCENARIO); }
  // The requested paths in log order, counted from the last clear_log().
  std::vector<std::string> paths() {
    std::vector<std::string> out;
    for (const Json& e : sim->request_log()) out.push_back(e["path"].get<std::string>());
    return out;
  }
};

TEST_F(FinishedGameQuery, TheMatchHistorysGameFirst) {
  EXPECT_FALSE(finished_game(*lcu, GAME, NOW)) << "not finished yet";
  sim->goto_step(1);
  // The query above has already tried both paths; without clearing, they would show up in the list
  // checked below.
  sim->clear_log();
  EXPECT_EQ(finished_game(*lcu, GAME, NOW), expected_game());
  EXPECT_EQ(paths(), std::vector<std::string>{"/lol-match-history/v1/games/7100000001"})
      << "the end-of-game block is not asked for";
  sim->goto_step(2);
  EXPECT_EQ(finished_game(*lcu, GAME, NOW), expected_game()) << "it stays in the history";
}

TEST_F(FinishedGameQuery, TheEndOfGameBlockWhenTheHistoryFails) {
  sim->goto_step(1);
  // The path stops before the game id, so the fault is not tied to one game. It must also outlast
  // goto_step(2): the history keeps GAME, and would otherwise answer the query that has to come
  // back absent.
  sim->fault("path=/lol-match-history/v1/games/&status=500");
  FinishedGame from_block = expected_game();
  from_block.queue_id.reset();  // the block names its queue by type alone
  EXPECT_EQ(finished_game(*lcu, GAME, NOW), from_block);
  // The block of a later game is not this one.
  sim->goto_step(2);
  EXPECT_FALSE(finished_game(*lcu, GAME, NOW));
  auto later = finished_game(*lcu, LATER, NOW);
  ASSERT_TRUE(later);
  EXPECT_EQ(later->players.size(), 2u);
  EXPECT_EQ(later->players[0].win, true) << "team 100 wins unless told";
}

}  // namespace
}  // namespace qv
