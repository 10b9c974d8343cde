// Scenario files: checking, expansion into the client's shapes, and the
// shipped scenarios that other tests and the demo rely on.
#include "sim/scenario.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "core/json_read.h"
#include "tests/support/sim_process.h"

namespace qv::sim {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Json::parse runs before any scenario check, so the text must at least be well-formed JSON. The
// base folder matters only to scenarios that name an asset file.
Scenario parse(const std::string& text, const fs::path& base = ".") {
  return parse_scenario(Json::parse(text), base);
}

// Turns the outcome into one string to compare: the error's text, or "(accepted)" when nothing was
// thrown, so a check that has stopped working shows up as a readable mismatch. Only ScenarioError
// is caught; another exception type escapes and fails the test.
std::string problem_of(const std::string& text, const fs::path& base = ".") {
  try {
    parse(text, base);
  } catch (const ScenarioError& e) {
    return e.what();
  }
  return "(accepted)";
}

// Pins the wording of the errors as well as the fact that they occur. A place is a path from the
// top of the document: keys joined by dots, list items by an index from 0, so a bad key in the
// second step reads steps[1]. A problem with the document itself has no place in front. Each row
// is meant to have a single fault, because only the first one thrown is seen.
TEST(Scenario, ProblemsNameTheirPlace) {
  struct Case {
    const char* text;
    // The entire message, compared exactly: rewording an error in the parser means changing its
    // row here.
    const char* problem;
  } cases[] = {
      {R"([])", "expected an object"},
      {R"({})", "missing \"steps\""},
      {R"({"steps": []})", "steps: needs at least one step"},
      {R"({"steps": [{"phase": "A"}, {"hold": 5}]})", "steps[1]: unknown key \"hold\""},
      {R"({"steps": [{"phase": 3}]})", "steps[0].phase: expected a string"},
      {R"({"steps": [{"phase": "A", "hold_ms": -1}]})", "steps[0].hold_ms: must not be negative"},
      {R"({"players": {"a": {"gameName": "x"}}, "steps": [{"phase": "A"}]})",
       "players.a: missing \"puuid\""},
      {R"({"players": {"a": {"puuid": "p"}, "b": {"puuid": "p"}}, "steps": [{"phase": "A"}]})",
       "players.b.puuid: already used by players.a"},
      {R"({"players": {"a": {"puuid": "p", "history": [{"q": 420}, {"chmp": 1}]}}, "steps": [{"phase": "A"}]})",
       "players.a.history[1]: unknown key \"chmp\""},
      {R"({"players": {"a": {"puuid": "p", "history": [{"win": "yes"}]}}, "steps": [{"phase": "A"}]})",
       "players.a.history[0].win: expected true, false or null"},
      {R"({"players": {"a": {"puuid": "p", "mastery": [{"champ": 1, "pts": 3}]}}, "steps": [{"phase": "A"}]})",
       "players.a.mastery[0]: unknown key \"pts\""},
      {R"({"players": {"a": {"puuid": "p", "mastery": [{"points": 3}]}}, "steps": [{"phase": "A"}]})",
       "players.a.mastery[0]: missing \"champ\""},
      {R"({"players": {"a": {"puuid": "p", "history": {"status": 42}}}, "steps": [{"phase": "A"}]})",
       "players.a.history.status: not an HTTP status"},
      {R"({"steps": [{"phase": "A", "champ_select": {"myTeam": [{"player": "nobody"}]}}]})",
       "steps[0].champ_select.myTeam[0].player: unknown player \"nobody\""},
      {R"({"steps": [{"phase": "A", "gameflow": {"teamTwo": {}}}]})",
       "steps[0].gameflow.teamTwo: expected a list"},
      {R"({"steps": [{"phase": "A", "live": {"shape": "2022"}}]})",
       "steps[0].live.shape: expected \"riot_id\" or \"summoner_name\""},
      {R"({"steps": [{"phase": "A", "live": {"active": "nobody"}}]})",
       "steps[0].live.active: unknown player \"nobody\""},
      {R"({"faults": [{"path": "/x", "kind": "explode"}], "steps": [{"phase": "A"}]})",
       "faults[0]: \"kind\" must be one of drop, truncate, notjson, slow, big, trickle, deep, "
       "hangup"},
      {R"({"players": {"a": {"puuid": "p", "ranked": {"RANKED_SOLO_5x5": {"points": 3}}}}, "steps": [{"phase": "A"}]})",
       "players.a.ranked.RANKED_SOLO_5x5: unknown key \"points\""},
      {R"({"players": {"a": {"puuid": "p", "ranked": {"RANKED_SOLO_5x5": {"lp": "3"}}}}, "steps": [{"phase": "A"}]})",
       "players.a.ranked.RANKED_SOLO_5x5.lp: expected a whole number"},
      {R"({"champions": "missing.json", "steps": [{"phase": "A"}]})",
       "champions: cannot read \"missing.json\""},
      {R"({"steps": [{"phase": "A", "finished": {"teamOne": []}}]})",
       "steps[0].finished: missing \"gameId\""},
      {R"({"steps": [{"phase": "A", "finished": {"gameId": 1, "winner": 300}}]})",
       "steps[0].finished.winner: expected 100 or 200"},
      {R"({"steps": [{"phase": "A", "finished": {"gameId": 1, "teamTwo": [{"player": "x"}]}}]})",
       "steps[0].finished.teamTwo[0].player: unknown player \"x\""},
      {R"({"players": {"a": {"puuid": "p"}}, "steps": [{"phase": "A", "finished": {"gameId": 1, "teamOne": [{"player": "a", "kills": 3}]}}]})",
       "steps[0].finished.teamOne[0]: unknown key \"kills\""},
      {R"({"steps": [{"phase": "A", "finished": {"gameId": 1}}, {"phase": "B", "finished": {"gameId": 1}}]})",
       "steps[1].finished.gameId: already finished"},
  };
  // problem_of returns a std::string, so this compares characters and not pointers. The scenario
  // text is appended to tell which row failed, and the loop goes on to the remaining rows.
  for (const Case& c : cases) EXPECT_EQ(problem_of(c.text), c.problem) << c.text;
}

// Covers the two ways to write a history entry: the short form, expanded into a full client game
// with defaults for what it leaves out, and "raw", which replaces the game with its value
// untouched.
TEST(Scenario, CompactGamesBecomeTheClientsGamesAndRawOnesPassUnchanged) {
  Scenario s = parse(R"({"platform": "HN10", "players": {"a": {"puuid": "p-a", "summonerId": 11,
      "gameName": "甲", "tagLine": "12345", "history": [
        {"q": 420, "champ": 64, "win": true, "lane": "JUNGLE", "role": "NONE", "dmg": 12000,
         "dur": 1800, "id": 7000123, "ts": 1734200000000, "remake": false},
        {"q": 450, "win": null, "remake": true},
        {"raw": {"gameId": 1, "participants": [{}, {}]}},
        {"raw": "not a game"}]}},
      "steps": [{"phase": "None"}]})");
  // Histories are keyed by the puuid "p-a", not by "a", the name used inside the scenario. A
  // missing key makes at() throw and ends the test.
  const Json& games = s.histories.at("p-a").games;
  // An assertion, not an expectation, because the lines below index up to games[3].
  ASSERT_EQ(games.size(), 4u);

  const Json& g = games[0];
  EXPECT_EQ(g["gameId"], 7000123);
  EXPECT_EQ(g["gameCreation"], 1734200000000LL);
  EXPECT_EQ(g["gameDuration"], 1800);
  EXPECT_EQ(g["queueId"], 420);
  // The input gives neither mode nor map; they follow from the queue. Here 420 yields CLASSIC on
  // map 11, while 450 yields ARAM in the next game.
  EXPECT_EQ(g["gameMode"], "CLASSIC");
  EXPECT_EQ(g["mapId"], 11);
  // Taken from the scenario's top-level "platform", since the entry carries none of its own.
  EXPECT_EQ(g["platformId"], "HN10");
  // A short entry describes only the history's owner, so the expanded game holds one participant
  // and one identity.
  ASSERT_EQ(g["participants"].size(), 1u);
  ASSERT_EQ(g["participantIdentities"].size(), 1u);
  const Json& p = g["participants"][0];
  const Json& id = g["participantIdentities"][0];
  // The client's shape splits a player over two lists, and participantId is what joins them. If
  // the two differed, a reader could not tell whose stats these are.
  EXPECT_EQ(p["participantId"], id["participantId"]);
  EXPECT_EQ(id["player"]["puuid"], "p-a");
  EXPECT_EQ(id["player"]["gameName"], "甲");
  EXPECT_EQ(id["player"]["summonerId"], 11);
  EXPECT_EQ(p["championId"], 64);
  EXPECT_EQ(p["stats"]["win"], true);
  EXPECT_EQ(p["stats"]["totalDamageDealtToChampions"], 12000);
  EXPECT_EQ(p["stats"]["gameEndedInEarlySurrender"], false);
  EXPECT_EQ(p["timeline"]["lane"], "JUNGLE");
  EXPECT_EQ(p["timeline"]["role"], "NONE");

  const Json& remake = games[1];
  EXPECT_EQ(remake["gameMode"], "ARAM");
  // An explicit null must survive as null: it means the result is unknown, which differs from a
  // loss and from a key left out.
  EXPECT_TRUE(remake["participants"][0]["stats"]["win"].is_null());
  EXPECT_EQ(remake["participants"][0]["stats"]["gameEndedInEarlySurrender"], true);
  // This entry has no "id", so one is made up, and it must not collide with the id given for the
  // game before it.
  EXPECT_NE(remake["gameId"], g["gameId"]);
  // Likewise without "ts": the made-up time has to lie before 1734200000000, the time of the entry
  // above, or the list would break its newest-first order.
  EXPECT_LT(remake["gameCreation"], g["gameCreation"]) << "made-up times run newest first";

  // Nothing is added to a raw game: no queue, no platform, and the two empty participants stay
  // empty.
  EXPECT_EQ(games[2], Json::parse(R"({"gameId": 1, "participants": [{}, {}]})"));
  // A raw value need not even be an object, which lets a scenario serve malformed games on
  // purpose.
  EXPECT_EQ(games[3], "not a game");
}

// Follows the same two players through the shapes that refer to them by scenario name: champion
// select, gameflow, summoners and friends. An entry takes its identity from the player, keeps the
// fields written beside it, and loses the identity when marked hidden.
TEST(Scenario, PlayersFillTheirEntriesAndHiddenOnesShowNoIdentity) {
  Scenario s = parse(R"({"players": {
        "me": {"puuid": "p-me", "summonerId": 1, "gameName": "Me", "tagLine": "10001"},
        "mate": {"puuid": "p-mate", "summonerId": 2, "gameName": "Mate", "tagLine": "10002"}},
      "me": "me",
      "friends": [{"player": "mate", "gameName": ""}, {"name": "Nobody", "puuid": ""}],
      "steps": [
        {"phase": "ChampSelect", "champ_select": {"queueId": 440, "myTeam": [
          {"player": "mate", "cellId": 1, "hidden": true},
          {"player": "me", "cellId": 3, "assignedPosition": "middle"},
          {"raw": {"cellId": "odd"}}]}},
        {"phase": "InProgress", "me": null, "gameflow": {"gameId": 99, "queueId": 440,
          "teamOne": [{"player": "me", "selectedPosition": "MIDDLE", "championId": 103}],
          "teamTwo": [{"player": "mate"}]}}]})");
  const Json& cs = s.steps[0].champ_select;
  EXPECT_EQ(cs["queueId"], 440);
  // The scenario never states this cell. It is the cellId of the entry whose player is the
  // top-level "me", here 3.
  EXPECT_EQ(cs["localPlayerCellId"], 3);
  const Json& hidden = cs["myTeam"][0];
  // The entry names "mate", whose puuid is p-mate, yet "hidden" blanks all that would identify
  // him: empty strings for text and 0 for the summonerId.
  EXPECT_EQ(hidden["puuid"], "");
  EXPECT_EQ(hidden["summonerId"], 0);
  EXPECT_EQ(hidden["gameName"], "");
  EXPECT_EQ(hidden["nameVisibilityType"], "HIDDEN");
  // The substitute id must still be present, since it is the sign that somebody sits in the slot.
  EXPECT_NE(hidden["obfuscatedPuuid"], "");
  EXPECT_EQ(cs["myTeam"][1]["puuid"], "p-me");
  EXPECT_EQ(cs["myTeam"][1]["tagLine"], "10001");
  EXPECT_EQ(cs["myTeam"][1]["assignedPosition"], "middle");
  // A raw team entry gains no fields, not even the empty ones that the others get.
  EXPECT_EQ(cs["myTeam"][2], Json::parse(R"({"cellId": "odd"})"));
  // Left out of the scenario, but still served as an empty list.
  EXPECT_TRUE(cs["theirTeam"].empty());
  // The step says nothing about "me", so the top-level player is logged in.
  EXPECT_EQ(s.steps[0].me["puuid"], "p-me");

  const Json& game = s.steps[1].gameflow;
  // A null written in the step overrides the top-level "me" and means logged out. Leaving the key
  // out would not have this effect.
  EXPECT_TRUE(s.steps[1].me.is_null());
  // The session repeats the step's own phase; it is not written inside "gameflow".
  EXPECT_EQ(game["phase"], "InProgress");
  // The flat gameId and queueId of the scenario move into gameData, the queue's as an object with
  // an id.
  EXPECT_EQ(game["gameData"]["gameId"], 99);
  EXPECT_EQ(game["gameData"]["queue"]["id"], 440);
  EXPECT_EQ(game["gameData"]["teamOne"][0]["puuid"], "p-me");
  EXPECT_EQ(game["gameData"]["teamOne"][0]["selectedPosition"], "MIDDLE");
  EXPECT_EQ(game["gameData"]["teamTwo"][0]["summonerId"], 2);
  // Both teams feed this one list: one player in teamOne and one in teamTwo make 2.
  EXPECT_EQ(game["gameData"]["playerChampionSelections"].size(), 2u);

  EXPECT_EQ(s.summoners.at(2)["gameName"], "Mate");
  EXPECT_EQ(s.friends[0]["puuid"], "p-mate");
  // A field written beside "player" wins, even when it is empty: the name stays "" although the
  // player is called Mate, while puuid and tag still come from the player.
  EXPECT_EQ(s.friends[0]["gameName"], "");
  EXPECT_EQ(s.friends[0]["gameTag"], "10002");
  // A friend without "player" keeps what was written and need not match a known player.
  EXPECT_EQ(s.friends[1]["puuid"], "");
  EXPECT_EQ(s.friends[1]["name"], "Nobody");
}

// An asset may be a file name or the data itself, and a file may hold the bare list or an object
// with the list under the asset's key. All three lead to the same field.
TEST(Scenario, AssetsComeInlineOrFromAFileBesideTheScenario) {
  testing::TempDir dir;
  // Holds both assets, but only "champions" points to it below. Its queues must therefore not leak
  // into the scenario, whose own inline queues are expected.
  testing::write_text(dir.path() / "both.json",
                      R"({"champions": [{"id": 1, "name": "黑暗之女"}], "queues": [{"id": 420}]})");
  testing::write_text(dir.path() / "champs.json", R"([{"id": 2}])");
  Scenario s = parse(R"({"champions": "both.json", "queues": {"420": {"name": "排位赛 单排/双排"}},
      "steps": [{"phase": "None"}]})",
                     dir.path());
  EXPECT_EQ(s.champions, Json::parse(R"([{"id": 1, "name": "黑暗之女"}])"));
  // An inline object keyed by queue id is kept as an object; it is not turned into a list.
  EXPECT_EQ(s.queues, Json::parse(R"({"420": {"name": "排位赛 单排/双排"}})"));
  // The same asset from a file whose top level is already the list.
  EXPECT_EQ(
      parse(R"({"champions": "champs.json", "steps": [{"phase": "None"}]})", dir.path()).champions,
      Json::parse(R"([{"id": 2}])"));
}

// The shipped scenarios carry what the demo and the end-to-end tests count on.
TEST(ShippedScenarios, DemoPlaysARankedChampSelectWorthAnalysing) {
  // Loads the real file, so editing the demo can fail this test. The counts below are promises to
  // the demo's users and should be changed together with it.
  Scenario s = load_scenario(testing::scenario_path("demo"));
  ASSERT_EQ(s.steps.size(), 9u);
  const char* phases[] = {"ReadyCheck", "ChampSelect", "ChampSelect", "InProgress", "EndOfGame",
                          "Lobby",      "ReadyCheck",  "ChampSelect", "InProgress"};
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(s.steps[i].phase, phases[i]) << i;
    // Steps 0 to 7 move on by themselves after their hold; step 8 has none and stays until a
    // control request.
    EXPECT_EQ(s.steps[i].hold_ms.has_value(), i < 8) << i << ": only the last game lasts";
  }
  // The first game ends in the match history, for the second to mark whom the player met.
  EXPECT_EQ(s.steps[4].finished_game_id, 7391020456);

  // The same line-up twice, its picks changing between them.
  const Json& hovers = s.steps[1].champ_select["myTeam"];
  const Json& picks = s.steps[2].champ_select["myTeam"];
  ASSERT_EQ(hovers.size(), picks.size());
  int changed = 0;
  for (std::size_t i = 0; i < hovers.size(); ++i) {
    EXPECT_EQ(hovers[i]["puuid"], picks[i]["puuid"]);
    // The || adds at most 1 per player, even when both the pick and the intent differ, so the sum
    // counts players and not fields.
    changed += hovers[i]["championId"] != picks[i]["championId"] ||
               hovers[i]["championPickIntent"] != picks[i]["championPickIntent"];
  }
  EXPECT_EQ(changed, 2);
  // Ranks are looked up by puuid, taken from the step's current summoner, so this also proves that
  // the two agree.
  const Json& me_rank = s.ranked.at(s.steps[1].me["puuid"])["queueMap"]["RANKED_SOLO_5x5"];
  EXPECT_EQ(me_rank["tier"], "DIAMOND");
  EXPECT_EQ(me_rank["leaguePoints"], 56);

  const Json& cs = s.steps[1].champ_select;
  EXPECT_EQ(cs["queueId"], 420);
  ASSERT_EQ(cs["myTeam"].size(), 5u);
  long long my_cell = cs["localPlayerCellId"];
  EXPECT_TRUE(my_cell >= 1 && my_cell <= 3);
  int autofilled = 0;
  int private_histories = 0;
  // One set of game ids per readable history. Members whose status is not 200 are skipped, so an
  // index here is not a place in myTeam.
  std::vector<std::set<long long>> game_ids;
  for (const Json& m : cs["myTeam"]) {
    if (is_true(m, "isAutofilled")) ++autofilled;
    // Throws for a member without a history, so even a player with a refused history needs an
    // entry.
    const History& h = s.histories.at(m["puuid"]);
    if (h.status == 403) ++private_histories;
    if (h.status != 200) continue;
    EXPECT_GE(h.games.size(), 15u) << m["gameName"];
    game_ids.emplace_back();
    for (const Json& g : h.games) game_ids.back().insert(g["gameId"].get<long long>());
  }
  EXPECT_EQ(autofilled, 1);
  EXPECT_EQ(private_histories, 1);
  // Two players count as a premade pair when they share at least 3 games. Each pair is visited
  // once, as j starts after i. Three friends would make 3 pairs, so a result of 1 means exactly
  // one duo.
  int premade_pairs = 0;
  for (std::size_t i = 0; i < game_ids.size(); ++i) {
    for (std::size_t j = i + 1; j < game_ids.size(); ++j) {
      int shared = 0;
      // count() on a set gives 0 or 1, so this adds up the common ids.
      for (long long id : game_ids[i]) shared += static_cast<int>(game_ids[j].count(id));
      if (shared >= 3) ++premade_pairs;
    }
  }
  EXPECT_EQ(premade_pairs, 1);

  const Json& game = s.steps[3].gameflow["gameData"];
  ASSERT_EQ(game["teamTwo"].size(), 5u);
  for (const Json& foe : game["teamTwo"]) {
    // The enemy team becomes known only in game, and each of its players needs enough games to
    // analyse plus a summoner entry to be found by id.
    EXPECT_EQ(s.histories.at(foe["puuid"]).games.size() >= 15, true) << foe["summonerName"];
    EXPECT_TRUE(s.summoners.count(foe["summonerId"]));
  }
}

// These two files serve tests that need a fixed course: "phases" walks through a match one control
// request at a time, and "hidden" goes from a concealed champion select to a game.
TEST(ShippedScenarios, PhasesAndHiddenHoldTheirLineUps) {
  Scenario phases = load_scenario(testing::scenario_path("phases"));
  std::vector<std::string> names;
  for (const Step& st : phases.steps) {
    names.push_back(st.phase);
    // Without a hold the step never ends by itself, so a test decides when to go on and does not
    // race a timer.
    EXPECT_FALSE(st.hold_ms);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"None", "ReadyCheck", "ChampSelect", "ChampSelect",
                                             "InProgress", "EndOfGame"}));
  const Json& a = phases.steps[2].champ_select["myTeam"];
  const Json& b = phases.steps[3].champ_select["myTeam"];
  int changed = 0;
  // Compared slot by slot, so one replaced player gives 1, while two players trading places would
  // give 2.
  for (std::size_t i = 0; i < 5; ++i) changed += a[i]["puuid"] != b[i]["puuid"];
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(phases.steps[4].gameflow["gameData"]["teamTwo"].size(), 5u);

  Scenario hidden = load_scenario(testing::scenario_path("hidden"));
  const Json& cs = hidden.steps[0].champ_select;
  int concealed = 0;
  for (const Json& m : cs["myTeam"]) {
    // All three must be blank to count; a single field left filled would still give the player
    // away.
    if (m["puuid"] == "" && m["summonerId"] == 0 && m["gameName"] == "") ++concealed;
  }
  EXPECT_EQ(concealed, 4);
  EXPECT_TRUE(cs["theirTeam"].empty());
  const Json& game = hidden.steps[1].gameflow["gameData"];
  for (const char* team : {"teamOne", "teamTwo"}) {
    // Names hidden in champion select are known once the game runs, so both teams must lead to
    // histories by puuid.
    for (const Json& p : game[team]) EXPECT_TRUE(hidden.histories.count(p["puuid"])) << p.dump();
  }
}

}  // namespace
}  // namespace qv::sim
