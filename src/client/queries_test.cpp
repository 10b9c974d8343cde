// The client queries against the simulated client over real HTTPS.
#include "client/queries.h"

#include <gtest/gtest.h>

#include <optional>

#include "client/readers.h"
#include "client/session.h"
#include "core/json_read.h"
#include "tests/support/running_client.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

// A client playing a scenario that the test writes inline.
struct QueriesTest : ::testing::Test, testing::RunningClient {};

std::vector<std::string> names(const std::vector<ChampSelectMember>& members) {
  std::vector<std::string> out;
  for (const auto& m : members) out.push_back(m.player.game_name);
  return out;
}

std::vector<std::string> puuids(const std::vector<ChampSelectMember>& members) {
  std::vector<std::string> out;
  for (const auto& m : members) out.push_back(m.player.puuid);
  return out;
}

// The parts of members that opponents and friends carry, as JSON for one comparison.
Json ids(const std::vector<ChampSelectMember>& members) {
  Json out = Json::array();
  for (const auto& m : members) {
    out.push_back({{"puuid", m.player.puuid},
                   {"summonerId", m.player.summoner_id},
                   {"gameName", m.player.game_name},
                   {"gameTag", m.player.game_tag},
                   {"assignedPosition", m.assigned_position}});
  }
  return out;
}

TEST_F(QueriesTest, PhaseIsTheQuotedBodyAndEmptyOnAnError) {
  LCU& c = start(R"({"steps": [{"phase": "ChampSelect"}]})");
  EXPECT_EQ(current_phase(c), "ChampSelect");
  sim->fault("path=/lol-gameflow/v1/gameflow-phase&status=404");
  EXPECT_EQ(current_phase(c), "");
}

// One line-up, in two steps: with the current player known, and logged out.
const std::string LINEUP = R"({"queueId": 440,
    "myTeam": [{"raw": {"puuid": "p-x", "gameName": "Xeno"}},
               {"player": "a", "cellId": 0, "assignedPosition": "top"},
               {"player": "me", "cellId": 3},
               {"player": "b", "cellId": 1},
               {"raw": {"puuid": "p-y", "gameName": "Yarrow"}},
               {"player": "d", "cellId": 4},
               {"player": "c", "cellId": 2}],
    "theirTeam": [{"player": "t7", "cellId": 7}, {"player": "t5", "cellId": 0},
                  {"raw": "not a player"}, {"player": "t6", "cellId": 6}]})";

const std::string LINEUP_SCENARIO = R"({"players": {
    "me": {"puuid": "p-me", "summonerId": 13, "gameName": "Lumen"},
    "a": {"puuid": "p-a", "gameName": "Alder"}, "b": {"puuid": "p-b", "gameName": "Birch"},
    "c": {"puuid": "p-c", "gameName": "Cedar"}, "d": {"puuid": "p-d", "gameName": "Dogwood"},
    "t5": {"puuid": "p-t5", "gameName": "Tansy"}, "t6": {"puuid": "p-t6", "gameName": "Thyme"},
    "t7": {"puuid": "p-t7", "gameName": "Teasel"}},
  "me": "me",
  "steps": [{"phase": "ChampSelect", "champ_select": )" +
                                    LINEUP + R"(},
            {"phase": "ChampSelect", "me": null, "champ_select": {"localPlayerCellId": 3, )" +
                                    LINEUP.substr(1) + R"(},
            {"phase": "ChampSelect", "champ_select": {"raw": [1, 2]}},
            {"phase": "ChampSelect", "champ_select": {"raw": {"myTeam": {"cellId": 1}, "theirTeam": 7}}},
            {"phase": "Lobby"}]})";

TEST_F(QueriesTest, OwnTeamPutsThePlayerFirstThenCellsWithNoneAndZeroLast) {
  LCU& c = start(LINEUP_SCENARIO);
  LineUp lineup = session_members(c);
  EXPECT_TRUE(lineup.in_session);
  EXPECT_EQ(names(lineup.own), (std::vector<std::string>{"Lumen", "Birch", "Cedar", "Dogwood",
                                                         "Xeno", "Alder", "Yarrow"}));
  for (std::size_t i = 0; i < lineup.own.size(); ++i) EXPECT_EQ(lineup.own[i].is_me, i == 0) << i;
  EXPECT_EQ(lineup.own[5].assigned_position, "top");
  EXPECT_EQ(names(lineup.other), (std::vector<std::string>{"Thyme", "Teasel", "Tansy"}));
  for (const auto& m : lineup.other) EXPECT_FALSE(m.is_me);
  EXPECT_EQ(lineup.queue_id, 440);
}

TEST_F(QueriesTest, WithoutTheCurrentPlayerHisOwnCellNamesHim) {
  LCU& c = start(LINEUP_SCENARIO);
  sim->goto_step(1);
  ASSERT_EQ(get_me(c), Player{});
  LineUp lineup = session_members(c);
  EXPECT_EQ(names(lineup.own), (std::vector<std::string>{"Lumen", "Birch", "Cedar", "Dogwood",
                                                         "Xeno", "Alder", "Yarrow"}));
  for (std::size_t i = 0; i < lineup.own.size(); ++i) EXPECT_EQ(lineup.own[i].is_me, i == 0) << i;
}

// One request: a 200 answer is a session, its body says who is in it. (Two
// requests, status then body, once made every pass ask twice and took a
// session that ended in between for an empty one.) A body that is no session
// is the client's trouble: it was shown as "champion select has ended".
TEST_F(QueriesTest, ChampSelectSessionIsOneRequest) {
  LCU& c = start(LINEUP_SCENARIO);
  auto unreadable = [](const LineUp& l) {
    return !l.in_session && l.trouble == ClientTrouble::unreadable && l.own.empty() &&
           l.other.empty();
  };
  const Player me = get_me(c);
  sim->clear_log();
  EXPECT_FALSE(session_members(c, me).own.empty());
  EXPECT_EQ(sim->request_log().size(), 1u);

  sim->goto_step(2);  // a list for a session
  EXPECT_TRUE(unreadable(session_members(c)));
  sim->goto_step(3);  // teams of the wrong shapes
  EXPECT_TRUE(unreadable(session_members(c)));

  sim->goto_step(4);
  LineUp none = session_members(c);
  EXPECT_FALSE(none.in_session);
  EXPECT_EQ(none.trouble, ClientTrouble::none);
  EXPECT_TRUE(none.own.empty() && none.other.empty() && !none.queue_id);
}

// Regression: a 503 (a busy client) on the session read as "no champion
// select", and on the phase as no phase: both made a busy client look gone.
TEST_F(QueriesTest, ABusyAnswerIsNeitherASessionNorItsEnd) {
  LCU& c = start(LINEUP_SCENARIO);
  sim->fault("path=/lol-champ-select/v1/session&status=503");
  sim->fault("path=/lol-gameflow/v1/gameflow-phase&status=503");
  const LineUp lineup = session_members(c, Player{});
  EXPECT_TRUE(lineup.busy);
  EXPECT_FALSE(lineup.in_session);
  EXPECT_TRUE(lineup.own.empty());
  const PhaseRead phase = read_phase(c);
  EXPECT_TRUE(phase.busy);
  EXPECT_EQ(phase.phase, "");
  sim->clear_faults();
  EXPECT_FALSE(session_members(c, Player{}).busy);
  EXPECT_FALSE(read_phase(c).busy);
}

TEST_F(QueriesTest, OpponentsAreTheTeamThatDoesNotHoldThePlayer) {
  LCU& c = start(R"({"players": {
      "me": {"puuid": "p-me", "summonerId": 13}, "a": {"puuid": "p-a", "summonerId": 14},
      "e1": {"puuid": "p-e1", "summonerId": 21}, "e2": {"puuid": "p-e2", "summonerId": 22}},
    "me": "me",
    "steps": [
      {"phase": "InProgress", "gameflow": {"teamOne": [{"player": "me"}, {"player": "a"}],
          "teamTwo": [{"player": "e1", "selectedPosition": "UTILITY"},
                      {"player": "e2", "selectedPosition": null},
                      {"raw": {"summonerId": 23}}]}},
      {"phase": "InProgress", "gameflow": {"teamOne": [{"player": "e1"}],
          "teamTwo": [{"player": "a"}, {"player": "me"}]}},
      {"phase": "InProgress", "gameflow": {"teamOne": [{"player": "a"}], "teamTwo": [{"player": "e1"}]}},
      {"phase": "InProgress", "me": null, "gameflow": {
          "teamOne": [{"player": "a"}, {"raw": {"summonerId": 30}}], "teamTwo": [{"player": "e1"}]}},
      {"phase": "InProgress", "me": null, "gameflow": {
          "teamOne": [{"player": "a"}], "teamTwo": [{"player": "e1"}]}},
      {"phase": "InProgress", "gameflow": {"teamOne": [], "teamTwo": [{"player": "e1"}]}},
      {"phase": "InProgress", "gameflow": {"raw": {"gameData": [1, 2]}}},
      {"phase": "InProgress", "gameflow": {"teamOne": [{"raw": 5}, {"raw": "x"}, {"player": "a"}],
          "teamTwo": [{"player": "me"}]}},
      {"phase": "InProgress", "gameflow": {"raw": {"gameData": {"teamOne": {"puuid": "p-a"}}}}},
      {"phase": "Lobby"}]})");

  // Ids and the position only (lower-cased), absent values as empty text and 0.
  EXPECT_EQ(ids(game_sides(c, nullptr, LookUp::opponents).opponents), Json::parse(R"([
      {"puuid": "p-e1", "summonerId": 21, "gameName": "", "gameTag": "", "assignedPosition": "utility"},
      {"puuid": "p-e2", "summonerId": 22, "gameName": "", "gameTag": "", "assignedPosition": ""},
      {"puuid": "", "summonerId": 23, "gameName": "", "gameTag": "", "assignedPosition": ""}])"));

  struct Case {
    int step;
    std::vector<std::string> puuids;
    const char* what;
  } cases[] = {
      {1, {"p-e1"}, "the player in team two"},
      // Without the player's side, either team could be his own: none until known.
      {2, {}, "neither team holds the player"},
      {3, {}, "player unknown, team one holds a player without puuid"},
      {4, {}, "player unknown, every puuid present"},
      {5, {}, "team one empty"},
      {6, {}, "game data that is a list"},
      {7, {"p-a"}, "team entries that are not objects are left out"},
      {8, {}, "a team that is an object"},
      {9, {}, "no game"},
  };
  for (const Case& k : cases) {
    sim->goto_step(k.step);
    EXPECT_EQ(puuids(game_sides(c, nullptr, LookUp::opponents).opponents), k.puuids) << k.what;
  }
}

TEST_F(QueriesTest, FriendsWithoutPuuidAreLeftOutAndAnEmptyGameNameFallsBackToName) {
  LCU& c = start(R"({"players": {
      "f1": {"puuid": "p-f1", "summonerId": 31, "gameName": "Fern", "tagLine": "1111"},
      "f2": {"puuid": "p-f2", "summonerId": 32, "gameName": "Gale", "tagLine": "2222"},
      "f3": {"puuid": "p-f3", "summonerId": 33, "gameName": "Heath"}},
    "friends": [{"player": "f1"}, {"player": "f2", "gameName": ""},
                {"player": "f3", "puuid": ""},
                {"raw": {"summonerId": 34, "gameName": "Ivy"}},
                {"raw": {"puuid": "p-r", "name": "Juniper"}}, {"raw": 7}],
    "steps": [{"phase": "None"}]})");
  EXPECT_EQ(ids(friends_members(c)), Json::parse(R"([
      {"puuid": "p-f1", "summonerId": 31, "gameName": "Fern", "gameTag": "1111", "assignedPosition": ""},
      {"puuid": "p-f2", "summonerId": 32, "gameName": "Gale", "gameTag": "2222", "assignedPosition": ""},
      {"puuid": "p-r", "summonerId": 0, "gameName": "Juniper", "gameTag": "", "assignedPosition": ""}])"));

  sim->fault("path=/lol-chat&kind=notjson");
  EXPECT_TRUE(friends_members(c).empty());
}

TEST_F(QueriesTest, SummonerLookUpsAskOnlyForARealId) {
  LCU& c = start(R"({"players": {"me": {"puuid": "p-me", "summonerId": 13, "gameName": "Lumen"}},
    "me": "me", "steps": [{"phase": "None"}, {"phase": "None", "me": null}]})");
  EXPECT_EQ(get_me(c).puuid, "p-me");

  sim->clear_log();
  for (const Json& m :
       {Json::parse(R"({"summonerId": 0, "puuid": "p-me"})"), Json::parse(R"({"puuid": "p-me"})"),
        Json::parse(R"({"summonerId": "13"})"), Json::parse("[13]"), Json()}) {
    EXPECT_EQ(member_info(c, member_from(m)), Player{}) << m.dump();
  }
  EXPECT_EQ(sim->request_log(), Json::array());

  Player found = member_info(c, member_from(Json::parse(R"({"summonerId": 13})")));
  EXPECT_EQ(found.game_name, "Lumen");
  EXPECT_EQ(found.summoner_id, 13);
  EXPECT_EQ(member_info(c, member_from(Json::parse(R"({"summonerId": 99})"))), Player{});
  Json log = sim->request_log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0]["path"], "/lol-summoner/v1/summoners/13");
  EXPECT_EQ(log[1]["path"], "/lol-summoner/v1/summoners/99");

  sim->goto_step(1);
  EXPECT_EQ(get_me(c), Player{});
}

TEST(PlayerName, FirstNameWithTheTagBehindAHash) {
  struct Case {
    const char* record;
    const char* name;
  } cases[] = {
      {R"({"displayName": "", "gameName": "Nimbus", "tagLine": "CN1"})", "Nimbus#CN1"},
      {R"({"displayName": "Aster#77", "tagLine": "CN1"})", "Aster#77"},
      {R"({"gameName": "Nimbus", "gameTag": "4321"})", "Nimbus#4321"},
      {R"({"gameName": "Nimbus", "tagLine": "", "gameTag": "4321"})", "Nimbus#4321"},
      {R"({"gameName": "Nimbus", "tagLine": "CN1", "gameTag": "4321"})", "Nimbus#CN1"},
      {R"({"displayName": "Dune", "gameName": "Nimbus", "summonerName": "Sorrel"})", "Dune"},
      {R"({"gameName": null, "summonerName": "Sorrel"})", "Sorrel"},
      {R"({"gameName": 5, "summonerName": "Sorrel", "tagLine": 9})", "Sorrel"},
      {R"({"gameName": "Nimbus", "tagLine": ""})", "Nimbus"},
      {R"({"tagLine": "CN1"})", ""},
      {R"({})", ""},
      {R"(null)", ""},
      {R"(["Nimbus"])", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(player_name(player_from(Json::parse(c.record))), c.name) << c.record;
}

}  // namespace
}  // namespace qv
