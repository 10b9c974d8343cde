// The ranked-stats answer read into standings, and the request that asks for it.
#include "client/ranked.h"

#include <gtest/gtest.h>

#include "tests/support/fake_client.h"

namespace qv {
namespace {

// A made-up answer in the client's shape (other keys of the real answer left out).
constexpr const char* ANSWER = R"({
  "highestRankedEntry": {"queueType": "RANKED_SOLO_5x5", "tier": "DIAMOND"},
  "queueMap": {
    "RANKED_SOLO_5x5": {"queueType": "RANKED_SOLO_5x5", "tier": "DIAMOND", "division": "II",
                        "leaguePoints": 56, "wins": 31, "losses": 27, "isProvisional": false,
                        "highestTier": "MASTER", "highestDivision": "I",
                        "previousSeasonEndTier": "EMERALD", "previousSeasonEndDivision": "III"},
    "RANKED_FLEX_SR": {"queueType": "RANKED_FLEX_SR", "tier": "", "division": "NA",
                       "leaguePoints": 0, "wins": 0, "losses": 0},
    "RANKED_TFT": "not an entry",
    "CHERRY": {"tier": null, "division": 4, "leaguePoints": "12", "wins": 3.0}
  },
  "queues": []
})";

TEST(RankedStats, ReadsEveryQueueEntryAndLeavesOddOnesOut) {
  auto stats = ranked_stats_from_body(ANSWER);
  ASSERT_TRUE(stats);
  // The map holds four keys, but RANKED_TFT's value is a string and is dropped, so three entries
  // remain.
  EXPECT_EQ(stats->queues.size(), 3u);
  EXPECT_EQ(*stats->find(QUEUE_SOLO),
            (QueueRank{"DIAMOND", "II", 56, 31, 27, "MASTER", "I", "EMERALD", "III"}));
  // The flex entry has no highest or previous-season keys, and they must compare equal to the
  // empty defaults of QueueRank. An empty tier does not drop the entry.
  EXPECT_EQ(*stats->find(QUEUE_FLEX), (QueueRank{"", "NA", 0, 0, 0}));
  // Values of another type read as absent, one by one.
  EXPECT_EQ(*stats->find("CHERRY"), (QueueRank{"", "", std::nullopt, 3, 0}));
  EXPECT_EQ(stats->find("RANKED_TFT"), nullptr);
}

TEST(RankedStats, AnswersWithoutAQueueMapReadAsNoStats) {
  // The bodies fail at successive stages: text that does not parse, JSON that is not an object, an
  // object without queueMap, and a queueMap of the wrong type.
  for (const char* body : {"", "not json", "[]", "null", R"({"queues": []})", R"({"queueMap": []})",
                           R"({"queueMap": null})"}) {
    EXPECT_FALSE(ranked_stats_from_body(body)) << body;
  }
  // An empty queueMap is still a valid answer, so the result is present with no queues, which
  // keeps "no standings" apart from "no answer".
  auto empty = ranked_stats_from_body(R"({"queueMap": {}})");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->queues.empty());
}

TEST(RankedStats, AsksForTheEncodedPuuidAndAFailedRequestGivesNoStats) {
  testing::FakeClient client;
  // The slash and question mark must reach the path as %2F and %3F; sent raw they would split the
  // path and start a query.
  client.answer("/lol-ranked/v1/ranked-stats/p%2F1%3Fx", 200, ANSWER);
  auto stats = ranked_stats(client, "p/1?x");
  ASSERT_TRUE(stats);
  EXPECT_EQ(stats->find(QUEUE_SOLO)->tier, "DIAMOND");

  // The body is the same readable one as above, so only the status 500 can make the result absent.
  client.answer("/lol-ranked/v1/ranked-stats/p-2", 500, ANSWER);
  EXPECT_FALSE(ranked_stats(client, "p-2"));
  client.no_answer("/lol-ranked/v1/ranked-stats/p-3");
  EXPECT_FALSE(ranked_stats(client, "p-3"));

  // Clearing the log drops the three earlier requests, so the check below sees only what the empty
  // puuid causes.
  client.clear_log();
  EXPECT_FALSE(ranked_stats(client, ""));
  EXPECT_TRUE(client.requests().empty()) << "no puuid, no request";
}

}  // namespace
}  // namespace qv
