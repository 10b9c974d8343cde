// The champion-mastery answer read into entries, and the request that asks for it.
#include "client/mastery.h"

#include <gtest/gtest.h>

#include "tests/support/fake_client.h"

namespace qv {
namespace {

// The client's shape (some keys of the real answer left out), in no order.
constexpr const char* ANSWER = R"([
  {"puuid": "p", "championId": 103, "championLevel": 7, "championPoints": 61234,
   "lastPlayTime": 1765000000000, "championSeasonMilestone": 2, "milestoneGrades": ["S"],
   "championPointsSinceLastLevel": 1000, "highestGrade": "S"},
  {"puuid": "p", "championId": 157, "championLevel": 12, "championPoints": 154000,
   "lastPlayTime": 1764000000000, "championSeasonMilestone": 0},
  {"puuid": "p", "championId": 1, "championLevel": 1, "championPoints": 61234},
  {"puuid": "p", "championId": 0, "championLevel": 3, "championPoints": 900},
  {"puuid": "p", "championId": 103, "championLevel": 1, "championPoints": 5},
  {"puuid": "p", "championLevel": 9, "championPoints": 999999},
  "odd", null,
  {"puuid": "p", "championId": 22, "championLevel": "5", "championPoints": -40}
])";

// Five of the nine entries drop out: id 0, the second 103, the one without an id, the string and
// the null.
TEST(ChampionMastery, ReadsEachChampionOnceMostPointsFirst) {
  auto mastery = mastery_from_body(ANSWER);
  ASSERT_TRUE(mastery);
  // Champion 22 stays although its values are odd: a level sent as text and points of -40 both
  // become 0.
  const std::vector<ChampionMastery> expected = {
      {157, 12, 154000, 1764000000000, 0},
      {1, 1, 61234, std::nullopt, std::nullopt},  // a tie: the lower id first
      {103, 7, 61234, 1765000000000, 2},
      {22, 0, 0, std::nullopt, std::nullopt},  // odd values read as none
  };
  EXPECT_EQ(*mastery, expected);
}

TEST(ChampionMastery, AnswersThatAreNoListReadAsNoMastery) {
  // The last body is a valid entry, but outside a list, so it is refused like the rest.
  for (const char* body : {"", "not json", "{}", "null", R"({"championId": 1})"}) {
    EXPECT_FALSE(mastery_from_body(body)) << body;
  }
  // An empty list must stay distinct from an absent one.
  auto none = mastery_from_body("[]");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty()) << "a player who never played: known, and empty";
}

// Covers the request path, then the ways to get nothing: a refusal, no answer at all and an empty
// puuid.
TEST(ChampionMastery, AsksForTheEncodedPuuidAndAFailedRequestGivesNone) {
  testing::FakeClient client;
  // The '/' and '?' of the puuid have to arrive as %2F and %3F; left raw they would split the path
  // and start a query.
  client.answer("/lol-champion-mastery/v1/p%2F1%3Fx/champion-mastery", 200, ANSWER);
  auto mastery = champion_mastery(client, "p/1?x");
  ASSERT_TRUE(mastery);
  EXPECT_EQ(mastery->front().champion_id, 157);

  client.answer("/lol-champion-mastery/v1/p-2/champion-mastery", 404,
                R"({"errorCode": "RPC_ERROR", "httpStatus": 404})");
  EXPECT_FALSE(champion_mastery(client, "p-2"));
  client.no_answer("/lol-champion-mastery/v1/p-3/champion-mastery");
  EXPECT_FALSE(champion_mastery(client, "p-3"));

  // Drops the requests made above, so that the log shows only what the empty puuid causes.
  client.clear_log();
  EXPECT_FALSE(champion_mastery(client, ""));
  EXPECT_TRUE(client.requests().empty()) << "no puuid, no request";
}

}  // namespace
}  // namespace qv
