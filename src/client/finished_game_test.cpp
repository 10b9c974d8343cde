// The finished-game readers on made-up bodies in the client's two shapes, and
// on the real match-history games beside the repository.
#include "client/finished_game.h"

#include <gtest/gtest.h>

#include "core/json.h"
#include "platform/files.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The match history's game: participants and identities joined by
// participantId, listed in different orders.
const char* HISTORY_GAME = R"({
  "gameCreation": 1765000000000, "gameDuration": 1712, "gameId": 7100000042, "queueId": 440,
  "participantIdentities": [
    {"participantId": 2, "player": {"puuid": "pu-two", "gameName": "二号", "tagLine": "22222"}},
    {"participantId": 1, "player": {"puuid": "pu-one", "gameName": "", "summonerName": "Old#NA1"}},
    {"participantId": 3, "player": {"puuid": "", "gameName": "NoPuuid"}},
    {"participantId": 4, "player": {"puuid": "pu-four", "gameName": "Four", "tagLine": "4"}}],
  "participants": [
    {"participantId": 1, "teamId": 100, "championId": 157,
     "stats": {"kills": 7, "deaths": 2, "assists": 9, "win": true}},
    {"participantId": 4, "teamId": 200, "championId": 0,
     "stats": {"kills": -1, "deaths": "x", "assists": 3}},
    {"participantId": 2, "teamId": 200, "championId": 24,
     "stats": {"kills": 1, "deaths": 6, "assists": 2, "win": false}},
    {"participantId": 3, "teamId": 100, "championId": 1, "stats": {"win": true}},
    {"participantId": 9, "teamId": 100, "championId": 2, "stats": {}}],
  "teams": [{"teamId": 100, "win": "Win"}, {"teamId": 200, "win": "Fail"}]})";

// The result follows the order of `participants` (1, 4, 2), not that of the identities.
// Participant 3 is dropped for his empty puuid and participant 9 because no identity matches him.
TEST(FinishedGame, MatchHistoryGameJoinsPlayersToTheirIdentities) {
  auto game = finished_game_from_history_body(HISTORY_GAME);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->game_id, 7100000042);
  EXPECT_EQ(game->queue_id, 440);
  EXPECT_EQ(game->time_ms, 1765000000000);
  EXPECT_EQ(game->duration_s, 1712);
  // The first player has an empty gameName, so his "Old#NA1" summonerName is split at the # into
  // name and tag.
  const std::vector<FinishedPlayer> expected = {
      {"pu-one", "Old", "NA1", 100, 157, true, 7, 2, 9},
      // No champion, odd counts and no win of his own: the team's "Fail" decides.
      {"pu-four", "Four", "4", 200, std::nullopt, false, 0, 0, 3},
      {"pu-two", "二号", "22222", 200, 24, false, 1, 6, 2},
  };
  EXPECT_EQ(game->players, expected);
}

// Covers a player without a teamId, one with his own, one with an empty puuid, and a team whose
// players are not a list and so add nobody.
const char* EOG_BLOCK = R"({
  "gameId": 7100000042, "gameLength": 1700, "endOfGameTimestamp": 1765001700000,
  "queueType": "RANKED_FLEX_SR", "queueId": 440,
  "teams": [
    {"teamId": 100, "isWinningTeam": false, "players": [
      {"puuid": "pu-one", "riotIdGameName": "One", "riotIdTagLine": "111", "championId": 157,
       "stats": {"CHAMPIONS_KILLED": 3, "NUM_DEATHS": 4, "ASSISTS": 5}},
      {"puuid": "pu-bot", "summonerName": "Bot", "championId": 1, "teamId": 100, "stats": {}},
      {"puuid": "", "riotIdGameName": "Nobody"}]},
    {"teamId": 200, "isWinningTeam": true, "players": [
      {"puuid": "pu-two", "riotIdGameName": "", "summonerName": "二号#CN1", "championId": 24,
       "stats": {"CHAMPIONS_KILLED": 9, "NUM_DEATHS": 1, "ASSISTS": 0}}]},
    {"teamId": 300, "players": "not a list"}]})";

TEST(FinishedGame, EndOfGameBlockTakesEachTeamsResult) {
  auto game = finished_game_from_eog_body(EOG_BLOCK);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->game_id, 7100000042);
  EXPECT_EQ(game->queue_id, 440);
  EXPECT_EQ(game->duration_s, 1700);
  // 1765001700000 less 1700 * 1000 ms.
  EXPECT_EQ(game->time_ms, 1765000000000) << "its end less its length";
  // pu-one takes side 100 from his team. pu-bot has empty stats, which read as zeros, and a
  // summonerName without a #, which gives a name and an empty tag.
  const std::vector<FinishedPlayer> expected = {
      {"pu-one", "One", "111", 100, 157, false, 3, 4, 5},
      {"pu-bot", "Bot", "", 100, 1, false, 0, 0, 0},
      {"pu-two", "二号", "CN1", 200, 24, true, 9, 1, 0},
  };
  EXPECT_EQ(game->players, expected);
  // Without a time of its own the block leaves the time to the caller.
  Json no_time = Json::parse(EOG_BLOCK);
  // The end then reads as 0, which is not greater than the length of 1700000 ms, so no start is
  // worked out.
  no_time.erase("endOfGameTimestamp");
  EXPECT_EQ(finished_game_from_eog_body(no_time.dump())->time_ms, 0);
}

TEST(FinishedGame, OddBodiesReadAsAbsent) {
  // Each body goes to both readers, so one that carries only `participants` also tests the block
  // reader without teams, and the other way round. The bodies with a numeric gameId of 7 pass the
  // id check and are absent only because no player with a puuid is left.
  const char* bodies[] = {
      "",
      "not json",
      "[]",
      "null",
      R"({"gameId": 0, "participants": []})",
      R"({"gameId": "7", "teams": []})",
      R"({"gameId": 7, "participants": {"a": 1}, "participantIdentities": 3})",
      R"({"gameId": 7, "participants": [{"participantId": 1, "teamId": 100}]})",
      R"({"gameId": 7, "teams": [{"players": [{"puuid": ""}]}]})",
      R"({"gameId": 7, "teams": {"players": [{"puuid": "p"}]}})",
  };
  for (const char* body : bodies) {
    EXPECT_FALSE(finished_game_from_history_body(body)) << body;
    EXPECT_FALSE(finished_game_from_eog_body(body)) << body;
  }
}

// The client's own answers: ten players, five a side, the winners agreeing
// with the teams' "Win".
TEST(FinishedGame, RealMatchHistoryGames) {
  const char* given = std::getenv("QV_LCU_SAMPLES");
  // An unset or empty variable falls back to the folder beside the source tree; `given` is tested
  // first because getenv returns null when the variable is unset.
  const fs::path samples =
      given && *given ? fs::path(given) : fs::path(QV_SOURCE_DIR) / ".." / "shared" / "lcu-samples";
  const fs::path folder = samples / "match-history-game";
  // Must come before the loop, since directory_iterator throws on a folder that does not exist.
  // The samples are optional, so their absence skips the test instead of failing it.
  if (!fs::is_directory(folder)) GTEST_SKIP() << "no client samples at " << folder.string();
  // Counts the games checked: an existing but empty folder would run no iteration and pass
  // unnoticed without the final expectation.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // Adds the file name to every failure inside this iteration, including those of the player
    // loop.
    SCOPED_TRACE(entry.path().filename().string());
    auto body = platform::read_file(entry.path());
    ASSERT_TRUE(body);
    auto game = finished_game_from_history_body(*body);
    ASSERT_TRUE(game);
    // Parsed a second time so that the reader's values are compared with the raw fields and not
    // with its own output.
    Json raw = Json::parse(*body);
    EXPECT_EQ(game->game_id, raw["gameId"].get<long long>());
    EXPECT_EQ(game->time_ms, raw["gameCreation"].get<long long>());
    ASSERT_EQ(game->players.size(), 10u);
    int blue = 0;
    int blue_wins = 0;
    for (const auto& p : game->players) {
      EXPECT_FALSE(p.puuid.empty() || p.game_name.empty());
      // Has to be an ASSERT, because the lines below dereference side and win.
      ASSERT_TRUE(p.side && p.win && p.champion_id);
      // A true comparison adds 1, so `blue` ends as the number of players on side 100 and
      // `blue_wins` as the winners among them.
      blue += *p.side == 100;
      blue_wins += *p.side == 100 && *p.win;
    }
    EXPECT_EQ(blue, 5);
    // Takes teams[0] to be side 100: five winners there must go with "Win", and any other count
    // with a different value.
    EXPECT_EQ(blue_wins == 5, raw["teams"][0]["win"] == "Win");
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace qv
