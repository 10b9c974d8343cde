// The opponents' report against an in-process client: printed once the game
// tells the player's side, and not given up before that.
#include "console/watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>

#include "tests/support/fake_client.h"

namespace qv {
namespace {

Json team(std::initializer_list<const char*> puuids) {
  Json out = Json::array();
  for (const char* puuid : puuids) out.push_back({{"puuid", puuid}, {"summonerId", 0}});
  return out;
}

TEST(ShowEnemies, WaitsUntilTheGameTellsThePlayersSide) {
  struct Case {
    const char* what;
    Json me;
    Json team_one, team_two;
    bool reported;
    const char* printed;  // a part of the output; "" for none at all
  } cases[] = {
      {"teams not filled in yet", {{"puuid", "me"}}, Json::array(), Json::array(), false, ""},
      {"the player unknown", Json::object(), team({"me", "a"}), team({"e1"}), false, ""},
      {"the player on neither team", {{"puuid", "me"}}, team({"a"}), team({"e1"}), false, ""},
      {"opponents known", {{"puuid", "me"}}, team({"e1"}), team({"me", "a"}), true, "对方速览"},
      {"the other side names nobody (yet)",
       {{"puuid", "me"}},
       team({"me", "a"}),
       Json::array(),
       false,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::FakeClient client;
    client.answer_json("/lol-summoner/v1/current-summoner", c.me);
    client.answer_json(
        "/lol-gameflow/v1/session",
        {{"gameData", {{"gameId", 77}, {"teamOne", c.team_one}, {"teamTwo", c.team_two}}}});
    std::ostringstream out;
    EXPECT_EQ(show_enemies(client, nullptr, out), c.reported);
    if (std::string(c.printed).empty()) {
      EXPECT_EQ(out.str(), "");
    } else {
      EXPECT_NE(out.str().find(c.printed), std::string::npos) << out.str();
    }
  }
}

// Riot's servers: the game session names nobody once the game has started.
TEST(ShowEnemies, OnRiotsServersTheGamesOwnListNamesThePlayersOnceItHasLoaded) {
  struct Case {
    const char* what;
    std::optional<Json> list;  // the game's player list; absent: not loaded (404)
    const char* active;
    bool reported;
    const char* printed;
  } cases[] = {
      {"the game still loading", std::nullopt, "\"Me#1\"", false, ""},
      {"the player not in the list", Json::parse(R"([{"summonerName": "Foe#2", "team": "CHAOS"}])"),
       "\"Me#1\"", false, ""},
      {"loaded", Json::parse(R"([{"riotIdGameName": "Me", "riotIdTagLine": "1", "team": "ORDER"},
                       {"riotIdGameName": "Foe", "riotIdTagLine": "2", "team": "CHAOS"}])"),
       "\"Me#1\"", true, "Foe#2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::FakeClient client, game;
    client.answer_json("/lol-summoner/v1/current-summoner", {{"puuid", "me"}});
    client.answer_json(
        "/lol-gameflow/v1/session",
        {{"gameData", {{"gameId", 77}, {"teamOne", Json::array()}, {"teamTwo", Json::array()}}}});
    client.answer_json("/lol-summoner/v1/summoners", {{"puuid", "foe"}, {"summonerId", 0}});
    if (c.list) game.answer_json("/liveclientdata/playerlist", *c.list);
    game.answer("/liveclientdata/activeplayername", 200, c.active);
    std::ostringstream out;
    EXPECT_EQ(show_enemies(client, &game, out), c.reported);
    if (std::string(c.printed).empty()) {
      EXPECT_EQ(out.str(), "");
    } else {
      EXPECT_NE(out.str().find(c.printed), std::string::npos) << out.str();
      EXPECT_NE(out.str().find("对方速览"), std::string::npos) << out.str();
    }
  }
}

TEST(ShowEnemies, TeammatesHiddenInChampSelectAreReportedOnceTheGameNamesThem) {
  testing::FakeClient client;
  client.answer_json("/lol-summoner/v1/current-summoner", {{"puuid", "me"}});
  Json own = team({"me", "a", "h"});
  own[2]["selectedPosition"] = "UTILITY";
  client.answer_json("/lol-gameflow/v1/session",
                     {{"gameData", {{"gameId", 77}, {"teamOne", own}, {"teamTwo", team({"e1"})}}}});
  // Champion select knew "a" and hid the support.
  BuiltTeam built;
  built.members = {ChampSelectMember{.player = {.puuid = "me"}},
                   ChampSelectMember{.player = {.puuid = "a"}}, ChampSelectMember{}};
  built.entries.resize(3);
  built.entries[2].outcome = Outcome::hidden;
  built.entries[2].pos = "辅助";

  std::ostringstream out;
  EXPECT_TRUE(show_enemies(client, nullptr, out, &built));
  const std::string text = out.str();
  const auto teammates = text.find(" 队友速览");
  ASSERT_NE(teammates, std::string::npos) << text;
  EXPECT_LT(teammates, text.find(" 对方速览"));
  EXPECT_NE(built.entries[2].outcome, Outcome::hidden);
  EXPECT_EQ(built.entries[2].pos, "辅助");
  auto histories = client.paths();
  EXPECT_EQ(std::count_if(histories.begin(), histories.end(),
                          [](const std::string& p) { return p.find("/lol-match-history/") == 0; }),
            2)
      << "the named teammate and the opponent, nobody else";
}

}  // namespace
}  // namespace qv
