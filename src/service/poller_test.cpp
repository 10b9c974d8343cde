// Passes of the poller against the simulated client, on a virtual clock.
#include "service/poller.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "core/json_text.h"
#include "service/state.h"
#include "tests/support/client_install.h"
#include "tests/support/fake_client.h"
#include "tests/support/fake_clock.h"
#include "tests/support/listener.h"
#include "tests/support/sim_process.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::SimProcess;

using testing::FakeClock;

// Steps of the scenario below.
enum Step {
  kLobby,
  kFull,         // champ select, every teammate with ids
  kNoIds,        // the same cells, the third teammate without puuid and name yet
  kEmpty,        // champ select without members
  kGame,         // game 9001, two opponents
  kGameNoId,     // gameId 0
  kGameNoData,   // a session without gameData
  kGameBadData,  // gameData that is not an object
  kGameNoFoes,   // game 9002, no opponents yet
  kGameFoes,     // game 9002 with its opponent
  kFullPicked,   // kFull's line-up, t1 having picked and the player hovering
  kNameHidden,   // the same cells, the third teammate's name hidden (ranked)
};

const char* const kScenario = R"({
  "me": "me",
  "players": {
    "me": {"puuid": "pol-me", "summonerId": 7001, "gameName": "晨星", "tagLine": "10001",
           "history": [{"champ": 1, "win": true}]},
    "t1": {"puuid": "pol-t1", "summonerId": 7002, "gameName": "Borrowdale", "tagLine": "EUW1",
           "ranked": {"RANKED_SOLO_5x5": {"tier": "GOLD", "division": "III", "lp": 41}},
           "history": [{"champ": 2}]},
    "t2": {"puuid": "pol-t2", "summonerId": 7003, "gameName": "青石", "tagLine": "20001",
           "ranked": {"RANKED_SOLO_5x5": {"tier": "MASTER", "division": "I", "lp": 212}},
           "history": [{"champ": 3, "win": true}, {"champ": 3, "win": true}, {"champ": 3, "win": true}]},
    "f1": {"puuid": "pol-f1", "summonerId": 7101, "gameName": "Ferrow", "tagLine": "30001",
           "history": [{"champ": 4}]},
    "f2": {"puuid": "pol-f2", "summonerId": 7102, "gameName": "Marlin", "tagLine": "30002"}
  },
  "steps": [
    {"phase": "Lobby"},
    {"phase": "ChampSelect", "champ_select": {"queueId": 420, "myTeam": [
      {"player": "t1", "cellId": 1, "assignedPosition": "top"},
      {"player": "me", "cellId": 2, "assignedPosition": "middle"},
      {"player": "t2", "cellId": 3, "assignedPosition": "bottom"}], "theirTeam": []}},
    {"phase": "ChampSelect", "champ_select": {"queueId": 420, "myTeam": [
      {"player": "t1", "cellId": 1, "assignedPosition": "top"},
      {"player": "me", "cellId": 2, "assignedPosition": "middle"},
      {"cellId": 3, "assignedPosition": "bottom"}], "theirTeam": []}},
    {"phase": "ChampSelect", "champ_select": {"queueId": 420, "myTeam": [], "theirTeam": []}},
    {"phase": "InProgress", "gameflow": {"gameId": 9001,
      "teamOne": [{"player": "me"}, {"player": "t1"}],
      "teamTwo": [{"player": "f1", "selectedPosition": "TOP"}, {"player": "f2", "selectedPosition": "MIDDLE"}]}},
    {"phase": "InProgress", "gameflow": {"gameId": 0,
      "teamOne": [{"player": "me"}], "teamTwo": [{"player": "f1"}]}},
    {"phase": "InProgress", "gameflow": {"raw": {"phase": "InProgress"}}},
    {"phase": "InProgress", "gameflow": {"raw": {"gameData": [9001]}}},
    {"phase": "GameStart", "gameflow": {"gameId": 9002, "teamOne": [{"player": "me"}], "teamTwo": []}},
    {"phase": "GameStart", "gameflow": {"gameId": 9002,
      "teamOne": [{"player": "me"}], "teamTwo": [{"player": "f1", "selectedPosition": "TOP"}]}},
    {"phase": "ChampSelect", "champ_select": {"queueId": 420, "myTeam": [
      {"player": "t1", "cellId": 1, "assignedPosition": "top", "championId": 2},
      {"player": "me", "cellId": 2, "assignedPosition": "middle", "championPickIntent": 1},
      {"player": "t2", "cellId": 3, "assignedPosition": "bottom"}], "theirTeam": []}},
    {"phase": "ChampSelect", "champ_select": {"queueId": 420, "myTeam": [
      {"player": "t1", "cellId": 1, "assignedPosition": "top"},
      {"player": "me", "cellId": 2, "assignedPosition": "middle"},
      {"player": "t2", "hidden": true, "cellId": 3, "assignedPosition": "bottom"}], "theirTeam": []}}
  ]
})";

const char* const kNotReachable = "客户端未启动或已重启，等待重新连接";

// A client folder of the test's own (see ClientInstall) and a fresh document.
struct PollerTest : ::testing::Test {
  testing::ClientInstall client;
  FakeClock clock;
  std::unique_ptr<SimProcess> sim;

  StateStore store;

  void TearDown() override { sim.reset(); }

  void start_sim(Step step) {
    sim.reset();  // a stopping sim removes the lockfile, so it goes first
    sim = std::make_unique<SimProcess>(
        testing::SimOptions{client.write_scenario(kScenario), client.root()});
    if (step != 0) sim->goto_step(step);
  }

  Json state(const std::string& key) const {
    Json doc = store.document();
    return doc.contains(key) ? doc[key] : Json();
  }
  // Replaces `key` with a marker, so a later look tells whether a pass wrote it.
  void mark(const std::string& key) {
    store.update([&](Json& doc) { doc[key] = Json{{"marker", true}}; });
  }
  bool written(const std::string& key) { return state(key) != Json{{"marker", true}}; }

  // History requests since the last call.
  int history_requests() {
    int n = 0;
    for (const Json& r : sim->request_log()) {
      if (r["path"].get<std::string>().rfind("/lol-match-history/", 0) == 0) ++n;
    }
    sim->clear_log();
    return n;
  }

  static std::vector<std::string> names(const Json& side) {
    std::vector<std::string> out;
    if (!side.contains("entries")) return {"(no entries)"};
    for (const Json& e : side["entries"]) out.push_back(e["name"].get<std::string>());
    return out;
  }
};

TEST_F(PollerTest, NoCredentialSourceIsNocredsEveryFiveSeconds) {
  Poller poller(clock, store, std::nullopt);
  for (int pass = 0; pass < 2; ++pass) {
    // The poller never asks on a console: its thread would wait for an answer nobody types.
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(poller.pass(), seconds(5));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(state("connected"), false);
    EXPECT_EQ(state("phase"), "nocreds");
    EXPECT_EQ(state("error"), "拿不到客户端凭据。");
    EXPECT_EQ(state("updated"), "");
    EXPECT_EQ(state("client"), "not_running") << "the install folder is known";
  }
}

// The page tells a player with no install folder found what to do about it,
// rather than to start a client that may well be running.
TEST_F(PollerTest, NoInstallFolderAtAllIsToldFromAClientNotRunning) {
  client.env().unset("LOL_ROOT");
  Poller poller(clock, store, std::nullopt);
  EXPECT_EQ(state("client"), "looking");
  EXPECT_EQ(poller.pass(), seconds(5));
  EXPECT_EQ(state("phase"), "nocreds");
  EXPECT_EQ(state("client"), "no_install");
  client.env().set("LOL_ROOT", client.root().string());
  poller.pass();
  EXPECT_EQ(state("client"), "not_running");
  start_sim(kLobby);
  poller.pass();
  EXPECT_EQ(state("client"), "connected");
  sim->stop();
  poller.pass();
  EXPECT_EQ(state("client"), "not_running");
}

// Pins an English client that closed being told of in Chinese.
TEST_F(PollerTest, AClosedClientIsToldOfInTheLanguageItSpoke) {
  sim = std::make_unique<SimProcess>(testing::SimOptions{
      client.write_scenario(std::string(R"({"locale": "en_US", )") + (kScenario + 1)),
      client.root()});
  Poller poller(clock, store, std::nullopt);
  poller.pass();
  ASSERT_EQ(state("lang"), "en");
  sim.reset();  // a stopping sim removes its lockfile: no credentials then
  EXPECT_EQ(poller.pass(), seconds(3));
  EXPECT_EQ(state("error"), "The client is not running or has restarted; waiting to reconnect");
  EXPECT_EQ(poller.pass(), seconds(5));
  EXPECT_EQ(state("phase"), "nocreds");
  EXPECT_EQ(state("error"), "Cannot get the client's credentials.");
  EXPECT_EQ(state("client"), "not_running");
}

TEST_F(PollerTest, StaleLockfileIsNotReachableUntilTheClientStarts) {
  testing::ClosedPort stale;
  testing::write_text(client.root() / "lockfile",
                      "LeagueClient:4242:" + std::to_string(stale.port()) + ":stale:https");
  Poller poller(clock, store, std::nullopt);
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(poller.pass(), seconds(3));
    EXPECT_EQ(state("connected"), false);
    EXPECT_EQ(state("phase"), "");
    EXPECT_EQ(state("error"), kNotReachable);
    EXPECT_EQ(state("client"), "not_running");
  }
  start_sim(kLobby);  // overwrites the lockfile: only a fresh discovery finds it
  EXPECT_EQ(poller.pass(), seconds(1.2));
  EXPECT_EQ(state("connected"), true);
  EXPECT_EQ(state("phase"), "Lobby");
  EXPECT_EQ(state("error"), "");
}

TEST_F(PollerTest, ConnectedPassWritesItsKeysInDocumentOrder) {
  start_sim(kLobby);
  Poller poller(clock, store, std::nullopt);
  EXPECT_EQ(poller.pass(), seconds(1.2));
  Json doc = store.document();
  std::vector<std::string> keys;
  for (const auto& [key, value] : doc.items()) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"connected", "phase", "team", "enemy", "updated", "lang",
                                      "memory", "client", "memory_state", "error", "error_kind"}));
  EXPECT_EQ(doc["connected"], true);
  EXPECT_EQ(doc["phase"], "Lobby");
  EXPECT_EQ(doc["error"], "");
  EXPECT_TRUE(std::regex_match(doc["updated"].get<std::string>(), std::regex(R"(\d\d:\d\d:\d\d)")))
      << doc["updated"];
  EXPECT_EQ(doc["team"], initial_document()["team"]);
  EXPECT_EQ(doc["enemy"], initial_document()["enemy"]);

  // Losing the client afterwards keeps the time of the last connected pass.
  sim->stop();
  EXPECT_EQ(poller.pass(), seconds(3));
  EXPECT_EQ(state("updated"), doc["updated"]);
  EXPECT_EQ(state("error"), kNotReachable);
}

// Pins a kept-alive connection that the client closed between two passes
// being taken for a lost client.
TEST_F(PollerTest, AKeptConnectionTheClientClosedIsNoLostClient) {
  start_sim(kLobby);
  Poller poller(clock, store, std::nullopt);
  ASSERT_EQ(poller.pass(), seconds(1.2));
  sim->fault("path=/lol-gameflow/v1/gameflow-phase&kind=hangup");
  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_EQ(poller.pass(), seconds(1.2)) << "pass " << pass;
    EXPECT_EQ(state("connected"), true);
    EXPECT_EQ(state("phase"), "Lobby");
    EXPECT_EQ(state("error"), "");
  }
}

TEST_F(PollerTest, LineupWithAllIdsIsBuiltAtOnceAndOnlyOnce) {
  start_sim(kFull);
  Poller poller(clock, store, std::nullopt);
  EXPECT_EQ(poller.pass(), seconds(1.2));
  EXPECT_TRUE(clock.sleeps.empty()) << "no settle wait";
  Json team = state("team");
  EXPECT_EQ(team["ready"], true);
  EXPECT_EQ(team["n"], 2);
  EXPECT_TRUE(team.contains("premade"));
  EXPECT_EQ(names(team), (std::vector<std::string>{"Borrowdale#EUW1", "青石#20001"}));
  EXPECT_EQ(history_requests(), 3);  // the player too, for the swap advice

  mark("team");
  EXPECT_EQ(poller.pass(), seconds(1.2));
  EXPECT_FALSE(written("team"));
  EXPECT_EQ(history_requests(), 0);
}

// Rank, record in this queue, streak and the champion in hand, as the served
// entries carry them; a pick after the build asks the client for no player.
TEST_F(PollerTest, APickAfterTheBuildChangesTheEntriesWithoutNewRequests) {
  start_sim(kFull);
  Poller poller(clock, store, std::nullopt);
  poller.pass();
  Json team = state("team");
  ASSERT_EQ(team["entries"].size(), 2u);
  const Json& t1 = team["entries"][0];
  const Json& t2 = team["entries"][1];
  EXPECT_EQ(t1["rank"]["text"], "荣耀黄金 III 41点");
  EXPECT_EQ(t2["rank"]["text"], "超凡大师 212点");
  EXPECT_EQ(json_text(t2["queue_record"]), R"({"wins": 3, "losses": 0})");
  EXPECT_EQ(t2["streak"], 3);
  EXPECT_EQ(t1["champ"], nullptr) << "nothing picked yet";

  sim->goto_step(kFullPicked);
  sim->clear_log();
  poller.pass();
  for (const Json& r : sim->request_log()) {
    const std::string path = r["path"];
    EXPECT_TRUE(path.rfind("/lol-gameflow/", 0) == 0 || path.rfind("/lol-champ-select/", 0) == 0 ||
                path == "/lol-summoner/v1/current-summoner")
        << path;
  }
  Json picked = state("team");
  EXPECT_EQ(json_text(picked["entries"][0]["champ"]),
            R"({"id": 2, "name": "", "games": 1, "wins": 0, "first_time": false})");
  EXPECT_EQ(picked["entries"][1]["champ"], nullptr);
  // His mastery on the champion now in his hand comes with it.
  EXPECT_EQ(picked["entries"][0]["mastery"]["in_hand"]["id"], 2);
  picked["entries"][0]["champ"] = nullptr;
  picked["entries"][0]["mastery"] = team["entries"][0]["mastery"];
  EXPECT_EQ(picked, team) << "only the champion changed";
}

// One player's ranked standing cannot be read: he shows no rank, and
// everything else is as it would have been.
TEST_F(PollerTest, AFailedRankRequestLeavesOnlyThatRankOut) {
  start_sim(kFull);
  Poller poller(clock, store, std::nullopt);
  poller.pass();
  const Json whole = state("team");

  sim->fault("path=/lol-ranked/v1/ranked-stats/pol-t1&status=500");
  Poller again(clock, store, std::nullopt);
  again.pass();
  Json without = state("team");
  EXPECT_EQ(without["entries"][0]["rank"], nullptr);
  EXPECT_EQ(without["entries"][0]["season"], nullptr) << "the season comes in the same answer";
  EXPECT_EQ(without["entries"][1]["rank"], whole["entries"][1]["rank"]);
  without["entries"][0]["rank"] = whole["entries"][0]["rank"];
  without["entries"][0]["season"] = whole["entries"][0]["season"];
  EXPECT_EQ(without, whole);
  EXPECT_EQ(state("error"), "");
}

// The settle wait: ids that arrive during it, ids that never arrive, a
// champ select that ends during it, and a hidden name, which no wait reveals.
TEST_F(PollerTest, SettleWaitThenBuild) {
  struct Case {
    const char* what;
    Step start;
    std::optional<Step> step_at_1_2s;  // where the hook moves the sim
    std::size_t sleeps;                // of 0.4 s each
    std::vector<std::string> first_names;
    bool next_pass_builds;
  };
  const Case cases[] = {
      // The line-up built is the one after the wait: the next pass finds it
      // unchanged, so one champion select costs one build.
      {"ids fill in", kNoIds, kFull, 3, {"Borrowdale#EUW1", "青石#20001"}, false},
      {"ids never come", kNoIds, std::nullopt, 10, {"Borrowdale#EUW1", "未知玩家"}, false},
      {"session ends", kNoIds, kLobby, 3, {}, false},
      {"name hidden", kNameHidden, std::nullopt, 0, {"Borrowdale#EUW1", "未知玩家"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.update([](Json& doc) { doc = initial_document(); });
    start_sim(c.start);
    clock = FakeClock();
    if (c.step_at_1_2s)
      clock.hooks.emplace_back(seconds(1.2), [&, s = *c.step_at_1_2s] { sim->goto_step(s); });
    Poller poller(clock, store, std::nullopt);

    EXPECT_EQ(poller.pass(), seconds(1.2));
    EXPECT_EQ(clock.sleeps, std::vector<Clock::Duration>(c.sleeps, seconds(0.4)));
    Json team = state("team");
    EXPECT_EQ(names(team), c.first_names);
    EXPECT_EQ(team["ready"], !c.first_names.empty());
    EXPECT_TRUE(team.contains("premade"));

    clock.sleeps.clear();
    mark("team");
    poller.pass();
    EXPECT_EQ(written("team"), c.next_pass_builds);
    EXPECT_TRUE(clock.sleeps.empty());
    if (c.next_pass_builds) {
      mark("team");
      poller.pass();
      EXPECT_FALSE(written("team"));
    }
  }
}

TEST_F(PollerTest, IdsArrivingAfterTheWaitBuildTheTeamAgain) {
  start_sim(kNoIds);
  Poller poller(clock, store, std::nullopt);
  poller.pass();
  EXPECT_EQ(names(state("team")), (std::vector<std::string>{"Borrowdale#EUW1", "未知玩家"}));
  sim->goto_step(kFull);
  poller.pass();
  EXPECT_EQ(names(state("team")), (std::vector<std::string>{"Borrowdale#EUW1", "青石#20001"}));
}

TEST_F(PollerTest, EmptyLineupIsBuiltOnceNotReady) {
  start_sim(kEmpty);
  Poller poller(clock, store, std::nullopt);
  EXPECT_EQ(poller.pass(), seconds(1.2));
  Json team = state("team");
  EXPECT_EQ(team["ready"], false);
  EXPECT_EQ(team["n"], 0);
  EXPECT_TRUE(team.contains("premade")) << "a built team object, not the initial one";
  mark("team");
  poller.pass();
  EXPECT_FALSE(written("team"));
}

TEST_F(PollerTest, OpponentsAreStoredOncePerGame) {
  start_sim(kGame);
  Poller poller(clock, store, std::nullopt);
  EXPECT_EQ(poller.pass(), seconds(2));
  EXPECT_EQ(state("phase"), "InProgress");
  Json enemy = state("enemy");
  EXPECT_EQ(enemy["ready"], true);
  EXPECT_EQ(names(enemy), (std::vector<std::string>{"Ferrow#30001", "Marlin#30002"}));
  EXPECT_GT(history_requests(), 0);

  mark("enemy");
  EXPECT_EQ(poller.pass(), seconds(2));
  EXPECT_FALSE(written("enemy"));
  EXPECT_EQ(history_requests(), 0);
}

TEST_F(PollerTest, GameWithoutIdOrOpponentsStoresNothingAndIsTriedAgain) {
  start_sim(kLobby);
  Poller poller(clock, store, std::nullopt);
  for (Step step : {kGameNoId, kGameNoData, kGameBadData, kGameNoFoes}) {
    SCOPED_TRACE(step);
    sim->goto_step(step);
    mark("enemy");
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_EQ(poller.pass(), seconds(2));
      EXPECT_EQ(state("connected"), true);
      EXPECT_EQ(state("error"), "");
      EXPECT_FALSE(written("enemy"));
    }
  }
  EXPECT_EQ(history_requests(), 0);
  // Game 9002 was seen without opponents, so it is not taken as done.
  sim->goto_step(kGameFoes);
  poller.pass();
  EXPECT_EQ(names(state("enemy")), (std::vector<std::string>{"Ferrow#30001"}));
}

TEST_F(PollerTest, ClientRestartMidGameKeepsTeamAndOpponents) {
  start_sim(kFull);
  Poller poller(clock, store, std::nullopt);
  poller.pass();
  sim->goto_step(kGame);
  poller.pass();
  Json team = state("team"), enemy = state("enemy");
  ASSERT_EQ(team["ready"], true);
  ASSERT_EQ(enemy["ready"], true);

  sim->restart();  // a new port and token; the sim starts over at the first step
  EXPECT_EQ(poller.pass(), seconds(3));
  EXPECT_EQ(state("connected"), false);
  EXPECT_EQ(state("phase"), "");
  EXPECT_EQ(state("team"), team);
  EXPECT_EQ(state("enemy"), enemy);

  sim->goto_step(kGame);
  EXPECT_EQ(poller.pass(), seconds(2));
  EXPECT_EQ(state("connected"), true);
  EXPECT_EQ(state("phase"), "InProgress");
  EXPECT_EQ(state("team"), team);
  EXPECT_EQ(state("enemy"), enemy);
  EXPECT_EQ(history_requests(), 0) << "the same game is not analysed again";
}

// A cache folder that cannot be made, neither beside the executable nor in the user's cache
// folder, used to fail every build; it now only costs the caching. The test runs a copy of itself
// in a folder where `cache` is a plain file, with XDG_CACHE_HOME under that file too, and that
// copy takes the branch below.
TEST_F(PollerTest, ACacheFolderThatCannotBeMadeDoesNotFailTheBuild) {
  const char* child = std::getenv("QV_POLLER_BROKEN_CACHE");
  if (child == nullptr) {
    fs::path copy = client.tmp() / "bin" / "service_poller_test";
    fs::create_directories(copy.parent_path());
    fs::copy_file(fs::read_symlink("/proc/self/exe"), copy);
    fs::path cache = testing::put_file(client.tmp() / "bin" / "cache", "not a folder");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto r = testing::run_program(
        {copy.string(),
         std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name()},
        120, {{"QV_POLLER_BROKEN_CACHE", cache.string()}, {"XDG_CACHE_HOME", cache.string()}});
    EXPECT_EQ(r.exit_status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << r.out;
    return;
  }

  start_sim(kFull);
  Poller poller(clock, store, std::nullopt);
  EXPECT_EQ(poller.pass(), seconds(1.2));
  EXPECT_EQ(state("error"), "");
  EXPECT_EQ(state("team")["ready"], true);
  sim->goto_step(kGame);
  EXPECT_EQ(poller.pass(), seconds(2));
  EXPECT_EQ(state("error"), "");
  EXPECT_EQ(state("enemy")["ready"], true);
  EXPECT_TRUE(fs::is_regular_file(child)) << "the plain file stays as it was";
}

// Readers of the served text while passes write the keys and build both sides.
TEST_F(PollerTest, ReadersSeeWholeDocumentsWhilePassesRun) {
  start_sim(kLobby);
  Poller poller(clock, store, std::nullopt);
  std::atomic<bool> done{false};
  std::atomic<int> reads{0};
  std::vector<std::thread> readers;
  for (int i = 0; i < 4; ++i) {
    readers.emplace_back([&] {
      while (!done) {
        std::string text = *store.text();
        auto doc = parse_json(text);
        if (!doc || doc->size() < 5) {
          ADD_FAILURE() << text;
          return;
        }
        // The four keys of a connected pass are written in one hold.
        if (doc->contains("error") && (*doc)["error"] == "" && (*doc)["connected"] != true) {
          ADD_FAILURE() << text;
          return;
        }
        ++reads;
      }
    });
  }
  for (Step step : {kLobby, kFull, kEmpty, kGame, kLobby}) {
    sim->goto_step(step);
    poller.pass();
  }
  done = true;
  for (auto& t : readers) t.join();
  EXPECT_GT(reads, 0);
  EXPECT_EQ(state("team")["ready"], false);
  EXPECT_EQ(state("enemy")["ready"], true);
}

// The same passes through the client seam: no process, no port, no waiting.
TEST(PollerWithFakeClient, BuildsTheTeamOnceAndTheOpponentsOncePerGame) {
  testing::FakeClient client;
  FakeClock clock;
  StateStore store;
  client.answer("/lol-gameflow/v1/gameflow-phase", 200, "\"ChampSelect\"");
  client.answer_json("/lol-summoner/v1/current-summoner",
                     {{"puuid", "p-me"}, {"summonerId", 1}, {"gameName", "Lumen"}});
  client.answer_json("/lol-champ-select/v1/session",
                     Json::parse(R"({"queueId": 420, "theirTeam": [], "myTeam": [
                         {"cellId": 2, "puuid": "p-ash", "summonerId": 2, "assignedPosition": "top"},
                         {"cellId": 1, "puuid": "p-me", "summonerId": 1, "assignedPosition": "middle"}]})"));
  for (const auto& [id, puuid, name] :
       {std::tuple{1, "p-me", "Lumen"}, std::tuple{2, "p-ash", "Ash"},
        std::tuple{3, "p-foe", "Foe"}}) {
    client.answer_json("/lol-summoner/v1/summoners/" + std::to_string(id),
                       {{"puuid", puuid}, {"summonerId", id}, {"gameName", name}});
    client.answer_json(std::string("/lol-match-history/v1/products/lol/") + puuid + "/matches",
                       {{"games", {{"games", Json::array()}}}});
  }
  auto histories = [&] {
    int n = 0;
    for (const std::string& path : client.paths()) n += path.rfind("/lol-match-history/", 0) == 0;
    client.clear_log();
    return n;
  };
  auto names = [&](const char* side) {
    std::vector<std::string> out;
    const Json doc = store.document();
    for (const Json& e : doc[side]["entries"]) out.push_back(e["name"].get<std::string>());
    return out;
  };

  Poller poller(clock, store, [&] { return client.handle(); });
  EXPECT_EQ(poller.pass(), seconds(1.2));
  EXPECT_EQ(store.document()["phase"], "ChampSelect");
  EXPECT_EQ(names("team"), std::vector<std::string>{"Ash"}) << "the player is left out";
  EXPECT_EQ(histories(), 2);
  EXPECT_EQ(poller.pass(), seconds(1.2));
  EXPECT_EQ(histories(), 0) << "an unchanged line-up is not built again";

  client.answer("/lol-gameflow/v1/gameflow-phase", 200, "\"InProgress\"");
  client.answer_json("/lol-gameflow/v1/session", Json::parse(R"({"gameData": {"gameId": 77,
      "teamOne": [{"puuid": "p-me", "summonerId": 1}],
      "teamTwo": [{"puuid": "p-foe", "summonerId": 3, "selectedPosition": "TOP"}]}})"));
  EXPECT_EQ(poller.pass(), seconds(2));
  EXPECT_EQ(names("enemy"), std::vector<std::string>{"Foe"});
  EXPECT_EQ(histories(), 1);
  EXPECT_EQ(poller.pass(), seconds(2));
  EXPECT_EQ(histories(), 0) << "the same game's opponents are built once";
}

}  // namespace
}  // namespace qv
