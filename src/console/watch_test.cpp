// The opponents' report against an in-process client: printed once the game
// tells the player's side, and not given up before that.
#include "console/watch.h"

#include <gtest/gtest.h>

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
      {"the other side named nobody",
       {{"puuid", "me"}},
       team({"me", "a"}),
       Json::array(),
       true,
       "HIDDEN 没有解开"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::FakeClient client;
    client.answer_json("/lol-summoner/v1/current-summoner", c.me);
    client.answer_json(
        "/lol-gameflow/v1/session",
        {{"gameData", {{"gameId", 77}, {"teamOne", c.team_one}, {"teamTwo", c.team_two}}}});
    std::ostringstream out;
    EXPECT_EQ(show_enemies(client, out), c.reported);
    if (std::string(c.printed).empty()) {
      EXPECT_EQ(out.str(), "");
    } else {
      EXPECT_NE(out.str().find(c.printed), std::string::npos) << out.str();
    }
  }
}

}  // namespace
}  // namespace qv
