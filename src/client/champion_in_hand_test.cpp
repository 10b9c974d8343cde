// The champion a player holds: a champ-select member's pick or hover, and a
// running game's participant's champion, which his opponents carry on.
#include <gtest/gtest.h>

#include "client/readers.h"
#include "core/json_text.h"

namespace qv {
namespace {

// A nonzero championId wins over the intent, so 157 with intent 22 gives 157, while 0 falls
// through to the intent. An id of the wrong type or below zero counts as none, yet 412.0 is a
// whole number and reads as 412.
TEST(ChampionInHand, PickBeforeHoverAndZeroIsNone) {
  struct Case {
    const char* member;
    std::optional<long long> in_hand;
  };
  const Case cases[] = {
      {R"({"championId": 51, "championPickIntent": 51})", 51},  // picked
      {R"({"championId": 0, "championPickIntent": 22})", 22},   // hovers only
      {R"({"championId": 157, "championPickIntent": 22})", 157},
      {R"({"championId": 0, "championPickIntent": 0})", std::nullopt},  // nothing yet
      {R"({})", std::nullopt},
      {R"({"championId": "51", "championPickIntent": -1})", std::nullopt},
      {R"({"championId": null, "championPickIntent": 412.0})", 412},
  };
  for (const Case& c : cases) {
    ChampSelectMember m = member_from(parse_json(c.member).value());
    EXPECT_EQ(m.champion_in_hand(), c.in_hand) << c.member;
  }
}

TEST(ChampionInHand, OpponentsCarryTheirGameSessionChampion) {
  // The two ways a champion can be missing sit side by side: p-b has no championId key, p-c has 0,
  // and both must come out as none.
  const char* body = R"({"gameData": {"gameId": 7, "queue": {"id": 420},
    "teamOne": [{"puuid": "p-me", "championId": 103}, {"puuid": "p-ally", "championId": 0}],
    "teamTwo": [{"puuid": "p-a", "championId": 238}, {"puuid": "p-b"},
                {"puuid": "p-c", "championId": 0}]}})";
  GameSession session = game_session_from_body(body);
  EXPECT_EQ(session.team_one[0].champion_id, 103);
  EXPECT_EQ(session.team_one[1].champion_id, std::nullopt);
  Player me;
  me.puuid = "p-me";
  // Only the puuid ties the player to a side: p-me is in teamOne, so teamTwo holds the opponents.
  auto opponents = sides_of(session, me).opponents;
  // Asserted, not expected, because the indexing below needs three entries.
  ASSERT_EQ(opponents.size(), 3u);
  EXPECT_EQ(opponents[0].champion_in_hand(), 238);
  EXPECT_EQ(opponents[1].champion_in_hand(), std::nullopt);
  EXPECT_EQ(opponents[2].champion_in_hand(), std::nullopt);
}

}  // namespace
}  // namespace qv
