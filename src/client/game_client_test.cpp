// The running game's players where the client's game session names nobody:
// the game's own player list (lcu-sim's second port), each puuid looked up
// through the client by Riot ID.
#include "client/game_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "client/queries.h"
#include "client/readers.h"
#include "client/session.h"
#include "platform/https.h"
#include "tests/support/running_client.h"
#include "tests/support/sim_process.h"

namespace qv {
namespace {

using testing::SimProcess;

// Steps of the scenario below.
enum Step { kTencent, kRiot, kRiot2023, kLoading, kStranger };

const char* const kScenario = R"({
  "me": "me",
  "players": {
    "me": {"puuid": "g-me", "summonerId": 501, "gameName": "晨光", "tagLine": "10001"},
    "t1": {"puuid": "g-t1", "summonerId": 502, "gameName": "Rook", "tagLine": "EUW1"},
    "f1": {"puuid": "g-f1", "summonerId": 503, "gameName": "北风", "tagLine": "20001"},
    "f2": {"puuid": "g-f2", "summonerId": 504, "gameName": "Vale", "tagLine": "EUW1"}
  },
  "steps": [
    {"phase": "InProgress",
     "gameflow": {"gameId": 1, "teamOne": [{"player": "me"}, {"player": "t1"}],
                  "teamTwo": [{"player": "f1", "selectedPosition": "TOP"}]},
     "live": {"active": "me", "players": [{"player": "me"}, {"player": "f2", "team": "CHAOS"}]}},
    {"phase": "InProgress", "gameflow": {"gameId": 2, "teamOne": [], "teamTwo": []},
     "live": {"active": "me", "players": [
       {"player": "me", "position": "MIDDLE"},
       {"player": "f1", "team": "CHAOS", "position": "TOP"},
       {"summonerName": "Ghost#NA1", "team": "CHAOS"},
       {"summonerName": "Annie Bot", "isBot": true, "team": "CHAOS"},
       {"player": "t1", "position": "JUNGLE"},
       {"player": "f2", "team": "CHAOS", "position": "UTILITY"}]}},
    {"phase": "InProgress", "gameflow": {"gameId": 3, "teamOne": [], "teamTwo": []},
     "live": {"shape": "summoner_name", "active": "me", "players": [
       {"player": "f1", "team": "CHAOS"}, {"player": "me"}]}},
    {"phase": "InProgress", "gameflow": {"gameId": 4, "teamOne": [], "teamTwo": []}},
    {"phase": "InProgress", "gameflow": {"gameId": 5, "teamOne": [], "teamTwo": []},
     "live": {"active": {"raw": "Stranger#X"}, "players": [
       {"player": "me"}, {"player": "f1", "team": "CHAOS"}]}}
  ]
})";

struct GameClientTest : ::testing::Test, testing::RunningClient {
  std::optional<GameClient> game;

  void SetUp() override {
    start(kScenario);
    game.emplace(sim->game_port());
  }

  // Look-ups by name since the last call, sorted: they run side by side.
  std::vector<std::string> lookups() {
    std::vector<std::string> out;
    for (const Json& r : sim->request_log()) {
      std::string path = r["path"];
      if (path.rfind("/lol-summoner/v1/summoners?", 0) == 0) out.push_back(path);
    }
    sim->clear_log();
    std::sort(out.begin(), out.end());
    return out;
  }
};

// Name, tag, puuid and position of each member, one text each.
std::vector<std::string> rows(const std::vector<ChampSelectMember>& members) {
  std::vector<std::string> out;
  for (const auto& m : members) {
    out.push_back(m.player.game_name + "#" + m.player.tag_line + " " + m.player.puuid + " " +
                  m.assigned_position);
  }
  return out;
}

TEST_F(GameClientTest, AnEmptyGameSessionIsNamedByTheGamesPlayerList) {
  sim->goto_step(kRiot);
  sim->clear_log();
  EXPECT_EQ(rows(game_sides(*lcu, &*game, LookUp::opponents).opponents),
            (std::vector<std::string>{"北风#20001 g-f1 top", "Ghost#NA1  ", "Annie Bot#  ",
                                      "Vale#EUW1 g-f2 utility"}));
  // Percent-encoded Riot IDs; nobody looks up a bot, and only the opponents here.
  EXPECT_EQ(lookups(),
            (std::vector<std::string>{"/lol-summoner/v1/summoners?name=%E5%8C%97%E9%A3%8E%2320001",
                                      "/lol-summoner/v1/summoners?name=Ghost%23NA1",
                                      "/lol-summoner/v1/summoners?name=Vale%23EUW1"}));

  GameSides sides = game_sides(*lcu, &*game);
  EXPECT_EQ(rows(sides.own),
            (std::vector<std::string>{"晨光#10001 g-me middle", "Rook#EUW1 g-t1 jungle"}));
  EXPECT_EQ(sides.opponents.size(), 4u);

  // Without the game's interface the empty session names nobody, as before.
  EXPECT_TRUE(game_sides(*lcu, nullptr, LookUp::opponents).opponents.empty());
}

TEST_F(GameClientTest, WhereTheSessionNamesThePlayersTheGameIsNotAsked) {
  sim->goto_step(kTencent);
  auto opponents = game_sides(*lcu, &*game, LookUp::opponents).opponents;
  ASSERT_EQ(opponents.size(), 1u);
  EXPECT_EQ(opponents[0].player.puuid, "g-f1");
  EXPECT_EQ(rows(game_sides(*lcu, &*game).own)[1], "# g-t1 none");
  EXPECT_TRUE(lookups().empty());
}

TEST_F(GameClientTest, NamesOf2023AndGamesThatCannotTellTheSides) {
  sim->goto_step(kRiot2023);
  EXPECT_EQ(rows(game_sides(*lcu, &*game, LookUp::opponents).opponents),
            (std::vector<std::string>{"北风# g-f1 "}));
  EXPECT_EQ(lookups(),
            (std::vector<std::string>{"/lol-summoner/v1/summoners?name=%E5%8C%97%E9%A3%8E"}));

  struct Case {
    Step step;
    const char* fault;
    const char* what;
  };
  const Case cases[] = {
      {kLoading, nullptr, "the game has not loaded: its interface answers 404"},
      {kStranger, nullptr, "the active player is not in the list"},
      {kRiot, "path=/liveclientdata/playerlist&status=503", "the list fails"},
      {kRiot, "path=/liveclientdata/activeplayername&kind=drop", "the name gets no answer"},
  };
  for (const auto& c : cases) {
    sim->clear_faults();
    if (c.fault) sim->fault(c.fault);
    sim->goto_step(c.step);
    EXPECT_TRUE(game_sides(*lcu, &*game, LookUp::opponents).opponents.empty()) << c.what;
    EXPECT_TRUE(game_sides(*lcu, &*game).own.empty()) << c.what;
    EXPECT_TRUE(lookups().empty()) << c.what;
  }
}

TEST(GameClient, TalksToTheGameWithoutTheClientsToken) {
  testing::ClientInstall client;
  SimProcess sim({client.write_scenario(R"({"steps": [{"phase": "InProgress",
         "live": {"players": [{"summonerName": "A", "team": "ORDER"}]}}]})"),
                  client.root()});
  GameClient game(sim.game_port());
  EXPECT_EQ(game.port(), sim.game_port());
  // The sim's game port refuses any request that carries credentials, so
  // every answer below shows that none were sent.
  auto with_token = platform::https_get(
      "https://127.0.0.1:" + std::to_string(sim.game_port()) + "/liveclientdata/playerlist",
      {{"Authorization", sim.auth()}}, 5);
  EXPECT_EQ(with_token.status, 400);
  auto [status, body] = game.get("/liveclientdata/playerlist", 5);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(live_players_from_body(body).size(), 1u);
  EXPECT_EQ(game.get("/liveclientdata/activeplayername", 5).status, 404);
  EXPECT_NE(sim.game_port(), GAME_CLIENT_PORT);
}

}  // namespace
}  // namespace qv
