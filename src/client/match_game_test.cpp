#include "client/match_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

const std::string ME = "puuid-me";

PlayedGame played_from(const Json& game, const std::string& puuid) {
  return played_game(match_game(game), puuid);
}

// One game as the client lists it, with the given participants and identities.
Json client_game(Json participants, Json identities) {
  return {{"gameId", 9001},
          {"queueId", 420},
          {"gameCreation", 1700},
          {"gameDuration", 1500},
          {"participants", std::move(participants)},
          {"participantIdentities", std::move(identities)}};
}

Json participant(int id, int champion, const char* lane, int team = 100) {
  return {{"participantId", id},
          {"championId", champion},
          {"teamId", team},
          {"stats",
           {{"win", true},
            {"gameEndedInEarlySurrender", false},
            {"totalDamageDealtToChampions", 4321}}},
          {"timeline", {{"lane", lane}, {"role", "solo"}}}};
}

Json identity(int id, const std::string& puuid) {
  return {{"participantId", id}, {"player", {{"puuid", puuid}}}};
}

PlayedGame no_target(std::optional<long long> queue, std::optional<long long> gid, long long ts,
                     long long dur) {
  return PlayedGame{.id = gid, .queue_id = queue, .created_ms = ts, .duration_s = dur};
}

TEST(PlayedGame, MatchedIdentityPicksThatParticipant) {
  Json game =
      client_game(Json::array({participant(1, 11, "top"), participant(2, 22, "Middle", 200)}),
                  Json::array({identity(1, "someone-else"), identity(2, ME)}));
  PlayedGame expected{.id = 9001,
                      .queue_id = 420,
                      .created_ms = 1700,
                      .duration_s = 1500,
                      .champion_id = 22,
                      .win = true,
                      .lane = "MIDDLE",
                      .role = "SOLO",
                      .damage = 4321,
                      .team_id = 200};
  EXPECT_EQ(played_from(game, ME), expected);
}

TEST(PlayedGame, SingleParticipantIsUsedWithoutIdentity) {
  Json game = client_game(Json::array({participant(5, 33, "JUNGLE")}), Json::array());
  PlayedGame record = played_from(game, ME);
  EXPECT_EQ(record.champion_id, 33);
  EXPECT_EQ(record.lane, "JUNGLE");
  EXPECT_EQ(record.win, true);
  EXPECT_EQ(record.team_id, 100);
}

TEST(PlayedGame, ReadsRemakeStatsDefaultsAndFloatIds) {
  Json player = {{"participantId", 1.0},
                 {"championId", 44.0},
                 {"stats", {{"win", nullptr}, {"gameEndedInEarlySurrender", true}}},
                 {"timeline", {{"lane", 3}, {"role", nullptr}}}};
  Json game = {{"queueId", 450.0},
               {"gameId", 77.0},
               {"participants", Json::array({player})},
               {"participantIdentities", Json::array({identity(1, ME)})}};
  PlayedGame expected{.id = 77, .queue_id = 450, .champion_id = 44, .remake = true};
  EXPECT_EQ(played_from(game, ME), expected);
}

TEST(PlayedGame, NoTargetKeepsTheGameFields) {
  struct Case {
    const char* what;
    Json game;
    PlayedGame expected;
  };
  std::vector<Case> cases = {
      {"two participants, no identity",
       client_game(Json::array({participant(1, 11, "TOP"), participant(2, 22, "MIDDLE")}),
                   Json::array({identity(1, "a"), identity(2, "b")})),
       no_target(420, 9001, 1700, 1500)},
      {"single empty participant", client_game(Json::array({Json::object()}), Json::array()),
       no_target(420, 9001, 1700, 1500)},
      {"identity without a matching participant",
       client_game(Json::array({participant(1, 11, "TOP"), participant(2, 22, "MIDDLE")}),
                   Json::array({identity(3, ME)})),
       no_target(420, 9001, 1700, 1500)},
      {"element that is not an object", Json(42), no_target(std::nullopt, std::nullopt, 0, 0)},
      {"odd members", Json{{"participants", "x"}, {"participantIdentities", 5}},
       no_target(std::nullopt, std::nullopt, 0, 0)},
  };
  for (const auto& c : cases) EXPECT_EQ(played_from(c.game, ME), c.expected) << c.what;
}

std::string history_body(int games) {
  Json list = Json::array();
  for (int i = 0; i < games; ++i) {
    Json game =
        client_game(Json::array({participant(1, 10 + i, "TOP")}), Json::array({identity(1, ME)}));
    game["gameId"] = 1000 + i;
    list.push_back(game);
  }
  return Json{{"games", {{"gameCount", games}, {"games", list}}}}.dump();
}

TEST(MatchHistoryFromBody, KeepsTheFirstFifteenInOrder) {
  MatchHistory history = match_history_from_body(history_body(20), ME, 15);
  EXPECT_TRUE(history.ok);
  EXPECT_EQ(history.trouble, ClientTrouble::none);
  ASSERT_EQ(history.games.size(), 15u);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(history.games[i].id, 1000 + i);

  EXPECT_EQ(match_history_from_body(history_body(3), ME, 15).games.size(), 3u);
  EXPECT_TRUE(match_history_from_body(history_body(0), ME, 15).ok);
}

TEST(MatchHistoryFromBody, MalformedBodies) {
  for (const char* body :
       {R"({"games": []})", R"({"games": {"games": {}}})", R"({})", "[]", "null", "not json", ""}) {
    EXPECT_EQ(match_history_from_body(body, ME, 15),
              (MatchHistory{.ok = false, .trouble = ClientTrouble::unreadable}))
        << body;
  }
}

}  // namespace
}  // namespace qv
