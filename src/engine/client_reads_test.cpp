// The analysis' client reads (histories, dictionaries, entries) against the
// simulated client over real HTTPS.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "analysis/history.h"
#include "client/game_client.h"
#include "client/gated_client.h"
#include "client/queries.h"
#include "client/readers.h"
#include "client/session.h"
#include "core/json_read.h"
#include "core/json_text.h"
#include "engine/dictionary_cache.h"
#include "engine/entries.h"
#include "engine/game_entries.h"
#include "platform/files.h"
#include "tests/support/running_client.h"
#include "tests/support/sim_process.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::SimProcess;

// The Chinese client's assets, as a scenario value.
std::string assets() { return "\"" + testing::scenario_path("assets_zh").string() + "\""; }

// A client playing a scenario that the test writes inline.
struct ClientReads : ::testing::Test, testing::RunningClient {
  // build_entries keeps its dictionaries beside the test binary: every
  // scenario that reaches it serves the same assets, so that cache stays true.
  LCU& start_with_assets(const std::string& scenario) {
    return start(R"({"champions": )" + assets() + R"(, "queues": )" + assets() + ", " +
                 scenario.substr(scenario.find('{') + 1));
  }
  // Client requests whose path starts with `prefix`, in arrival order.
  std::vector<Json> requests(const std::string& prefix) {
    std::vector<Json> out;
    for (const Json& r : sim->request_log()) {
      if (get_str(r, "path", "").rfind(prefix, 0) == 0) out.push_back(r);
    }
    return out;
  }
};

Json assets_file_member(const char* name) {
  auto text = platform::read_file(testing::scenario_path("assets_zh"));
  return Json::parse(text.value_or("{}"))[name];
}

std::string history_path(const std::string& puuid) {
  return "/lol-match-history/v1/products/lol/" + puuid + "/matches";
}

// A scenario of one quiet step with these players.
std::string scenario_with(const Json& players) {
  return Json{{"players", players}, {"steps", Json::array({Json{{"phase", "None"}}})}}.dump();
}

std::vector<ChampSelectMember> members_from(const std::vector<Json>& records) {
  std::vector<ChampSelectMember> out;
  for (const Json& r : records) out.push_back(member_from(r));
  return out;
}

double now_seconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// ---- fetch_recent

TEST_F(ClientReads, HistoryAsksForFifteenAndKeepsTheFirstFifteen) {
  Json games = Json::array();
  for (int id = 1; id <= 20; ++id) games.push_back({{"id", id}});
  LCU& c = start(scenario_with({{"many", {{"puuid", "p-many"}, {"history", games}}}}));
  History history = fetch_match_history(c, "p-many", RECENT_N);
  EXPECT_TRUE(history.ok);
  EXPECT_EQ(history.trouble, ClientTrouble::none);
  ASSERT_EQ(history.games.size(), 15u);  // the client's endIndex is inclusive: it sent 16
  for (int i = 0; i < 15; ++i) EXPECT_EQ(history.games[i].id, i + 1);
  Json log = sim->request_log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0]["path"], history_path("p-many") + "?begIndex=0&endIndex=15");
}

TEST_F(ClientReads, HistoryFailuresAreValues) {
  LCU& c = start(R"({"players": {
      "gone": {"puuid": "p-gone", "history": {"status": 404}},
      "html": {"puuid": "p-html", "history": {"body": "<html>oops</html>"}},
      "flat": {"puuid": "p-flat", "history": {"body": "{\"games\": []}"}},
      "drop": {"puuid": "p-drop", "history": [{}]}},
    "steps": [{"phase": "None"}]})");
  sim->fault("path=" + history_path("p-drop") + "&kind=drop");
  struct Case {
    const char* puuid;
    ClientTrouble trouble;
    int status;
  } cases[] = {{"p-gone", ClientTrouble::refused, 404},
               {"p-nobody", ClientTrouble::refused, 404},
               {"p-html", ClientTrouble::unreadable, 200},
               {"p-flat", ClientTrouble::unreadable, 200}};
  for (const Case& k : cases) {
    EXPECT_EQ(fetch_match_history(c, k.puuid, RECENT_N),
              (History{.ok = false, .trouble = k.trouble, .status = k.status}))
        << k.puuid;
  }
  History dropped = fetch_match_history(c, "p-drop", RECENT_N);
  EXPECT_FALSE(dropped.ok);
  EXPECT_EQ(dropped.trouble, ClientTrouble::no_answer);
  EXPECT_TRUE(dropped.games.empty());
}

TEST_F(ClientReads, ALoneParticipantIsThePlayerWhateverItsIdentity) {
  LCU& c = start(R"({"players": {"solo": {"puuid": "p-solo", "history": [
      {"raw": {"gameId": 77, "queueId": 450, "gameCreation": 1700000000000, "gameDuration": 1300,
               "participantIdentities": [{"participantId": 1, "player": {"puuid": "p-else"}}],
               "participants": [{"participantId": 4, "championId": 22,
                                 "stats": {"win": true, "totalDamageDealtToChampions": 5999},
                                 "timeline": {"lane": "middle", "role": "solo"}}]}},
      {"raw": {"gameId": 78, "queueId": 420,
               "participants": [{"participantId": 1, "championId": 5}, {"participantId": 2}]}}]}},
    "steps": [{"phase": "None"}]})");
  History history = fetch_match_history(c, "p-solo", RECENT_N);
  ASSERT_TRUE(history.ok);
  EXPECT_EQ(history.games, (std::vector<PlayedGame>{PlayedGame{.id = 77,
                                                               .queue_id = 450,
                                                               .created_ms = 1700000000000,
                                                               .duration_s = 1300,
                                                               .champion_id = 22,
                                                               .win = true,
                                                               .lane = "MIDDLE",
                                                               .role = "SOLO",
                                                               .damage = 5999},
                                                    PlayedGame{.id = 78, .queue_id = 420}}));
}

// ---- load_dicts

TEST_F(ClientReads, DictionariesFillAMissingCacheThenServeFromIt) {
  LCU& c = start_with_assets(R"({"steps": [{"phase": "None"}]})");
  fs::path cache = client.tmp() / "app" / "cache";
  auto [champions, aliases, queues, queue_modes, locale] = load_dicts(c, cache);
  EXPECT_EQ(champions[1], "黑暗之女");
  EXPECT_EQ(aliases[1], "Annie");
  EXPECT_EQ(queues[450], "极地大乱斗");
  EXPECT_EQ(requests("/lol-game-data/").size(), 2u);
  for (const char* asset : {"champions", "queues"}) {
    std::string text = platform::read_file(cache / (std::string(asset) + ".json")).value_or("");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 0) << asset << ": one line";
    EXPECT_EQ(parse_json(text), assets_file_member(asset)) << asset << ": the whole asset";
  }
  EXPECT_NE(platform::read_file(cache / "champions.json").value_or("").find("黑暗之女"),
            std::string::npos)
      << "names are written as they are, not escaped";

  // A fresh cache is read as it is, without asking the client.
  testing::put_file(cache / "champions.json", R"([{"id": 7, "name": "Kestrel", "alias": "K"}])");
  sim->clear_log();
  auto [cached_champions, cached_aliases, cached_queues, cached_modes, cached_locale] =
      load_dicts(c, cache);
  EXPECT_EQ(cached_champions, (NameById{{7, "Kestrel"}}));
  EXPECT_EQ(cached_aliases, (NameById{{7, "K"}}));
  EXPECT_EQ(cached_queues, queues);
  EXPECT_EQ(sim->request_log(), Json::array());
}

TEST_F(ClientReads, AStaleCacheIsNotAFallBackAndStaysAsItWas) {
  LCU& c = start_with_assets(R"({"steps": [{"phase": "None"}]})");
  fs::path cache = client.tmp() / "cache";
  const std::string old_champions = R"([{"id": 7, "name": "Kestrel"}])";
  const std::string old_queues = R"([{"id": 420, "name": "旧名字"}])";
  for (const char* fault : {"status=500", "kind=drop"}) {
    double stale = now_seconds() - static_cast<double>(DICT_TTL) - 1;
    testing::put_file(cache / "champions.json", old_champions);
    testing::put_file(cache / "queues.json", old_queues);
    testing::set_mtime(cache / "champions.json", stale);
    testing::set_mtime(cache / "queues.json", stale);
    sim->clear_faults();
    sim->fault(std::string("path=/lol-game-data&") + fault);
    sim->clear_log();

    auto [champions, aliases, queues, queue_modes, locale] = load_dicts(c, cache);
    EXPECT_TRUE(champions.empty()) << fault;
    EXPECT_TRUE(queues.empty()) << fault;
    // The HTTP client asks again, once, when a kept-alive connection closes unanswered.
    if (std::string_view(fault) == "kind=drop") {
      EXPECT_GE(requests("/lol-game-data/").size(), 2u) << fault;
    } else {
      EXPECT_EQ(requests("/lol-game-data/").size(), 2u) << fault;
    }
    EXPECT_EQ(platform::read_file(cache / "champions.json"), old_champions) << fault;
    EXPECT_EQ(platform::read_file(cache / "queues.json"), old_queues) << fault;
    EXPECT_NEAR(platform::mtime_seconds(cache / "queues.json").value_or(0), stale, 1) << fault;
  }
}

TEST_F(ClientReads, EachAssetSucceedsOrFailsAlone) {
  LCU& c = start_with_assets(R"({"steps": [{"phase": "None"}]})");
  sim->fault("path=/lol-game-data/assets/v1/champion-summary.json&status=404");
  fs::path cache = client.tmp() / "cache";
  auto [champions, aliases, queues, queue_modes, locale] = load_dicts(c, cache);
  EXPECT_TRUE(champions.empty());
  EXPECT_EQ(queues[420], "排位赛 单排/双排");
  EXPECT_FALSE(fs::exists(cache / "champions.json"));
  EXPECT_TRUE(fs::exists(cache / "queues.json"));
}

TEST_F(ClientReads, QueuesKeyedByIdKeepThatShapeInTheCache) {
  const std::string keyed = R"({"440": {"name": "排位赛 灵活排位", "shortName": "灵活排位"},
                                "450": {"name": "", "shortName": "极地大乱斗"}})";
  LCU& c = start(R"({"queues": )" + keyed + R"(, "steps": [{"phase": "None"}]})");
  fs::path cache = client.tmp() / "cache";
  const NameById expected = {{440, "排位赛 灵活排位"}, {450, "极地大乱斗"}};
  EXPECT_EQ(load_dicts(c, cache).queues, expected);
  EXPECT_EQ(parse_json(platform::read_file(cache / "queues.json").value_or("")),
            Json::parse(keyed));

  sim->fault("path=/lol-game-data&status=500");
  sim->clear_log();
  EXPECT_EQ(load_dicts(c, cache).queues, expected) << "read back from the cache";
  EXPECT_EQ(requests("/lol-game-data/assets/v1/queues.json").size(), 0u);
}

// Dictionaries that heal: an empty or failed download is never cached, an
// empty cached map is asked for again, and a cache that cannot be written or
// a folder that cannot be made still gives the downloaded names.
TEST_F(ClientReads, DictionariesHealAndNeverCacheNothing) {
  LCU& c = start_with_assets(R"({"steps": [{"phase": "None"}]})");
  struct Case {
    const char* what;
    std::string cached;  // the fresh champions cache file; "" for none
    const char* fault;   // on the champions asset; "" for none
    bool names;          // the champions map names someone
    bool written;        // the cache file holds the client's asset afterwards
  };
  const Case cases[] = {
      {"empty cached list", "[]", "", true, true},
      {"cached list that names nobody", R"([{"id": 0}])", "", true, true},
      {"failed download", "", "status=500", false, false},
  };
  const std::string asset = "/lol-game-data/assets/v1/champion-summary.json";
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    fs::path cache = client.tmp() / "heal" / k.what;
    fs::create_directories(cache);
    if (!k.cached.empty()) testing::put_file(cache / "champions.json", k.cached);
    sim->clear_faults();
    if (*k.fault) sim->fault("path=" + asset + "&" + k.fault);
    sim->clear_log();
    Dictionaries dicts = load_dicts(c, cache);
    EXPECT_EQ(!dicts.champions.empty(), k.names);
    EXPECT_EQ(requests(asset).size(), 1u) << "asked the client";
    auto text = platform::read_file(cache / "champions.json");
    EXPECT_EQ(text && parse_json(*text) == assets_file_member("champions"), k.written);
    if (k.cached.empty()) {
      EXPECT_EQ(text.has_value(), k.written) << "nothing cached";
    }
  }
  sim->clear_faults();

  // A cache folder that cannot be made: a plain file stands in its place.
  fs::path blocked = testing::put_file(client.tmp() / "blocked", "not a folder") / "cache";
  Dictionaries dicts = load_dicts(c, blocked);
  EXPECT_EQ(dicts.champions[1], "黑暗之女");
  EXPECT_EQ(dicts.queues[450], "极地大乱斗");
}

// A champion new with a patch is missing from a cache up to a week old: the
// asset is asked for once more in this run, and only once.
TEST_F(ClientReads, AnIdMissingFromTheCacheAsksTheClientOncePerRun) {
  LCU& c = start_with_assets(R"({"steps": [{"phase": "None"}]})");
  fs::path cache = client.tmp() / "patched";
  fs::create_directories(cache);
  const fs::path file =
      testing::put_file(cache / "champions.json", R"([{"id": 1, "name": "旧名"}])");
  testing::set_mtime(
      file,
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() -
          86400);
  const std::string asset = "/lol-game-data/assets/v1/champion-summary.json";
  Dictionaries dicts = load_dicts(c, cache);
  EXPECT_EQ(dicts.champions[1], "旧名");
  sim->clear_log();

  struct Step {
    const char* what;
    std::vector<long long> champions;
    std::size_t requests;  // of the champions asset
    const char* name_of_1;
  } steps[] = {
      {"every id known", {1, 0}, 0, "旧名"},
      {"a new champion", {1, 2}, 1, "黑暗之女"},
      {"one unknown even to the client: not asked again this run", {999999}, 1, "黑暗之女"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    heal_dicts(c, dicts, step.champions, {}, cache);
    EXPECT_EQ(requests(asset).size(), step.requests);
    EXPECT_EQ(dicts.champions[1], step.name_of_1);
    // The aliases come and go with the names.
    EXPECT_EQ(dicts.champion_aliases.count(1), step.requests ? 1u : 0u);
  }
  EXPECT_EQ(requests("/lol-game-data/assets/v1/queues.json").size(), 0u);
}

TEST_F(ClientReads, AnAssetThatNamesNobodyIsNotCached) {
  LCU& c = start(R"({"champions": [], "steps": [{"phase": "None"}]})");
  fs::path cache = client.tmp() / "cache";
  EXPECT_TRUE(load_dicts(c, cache).champions.empty());
  EXPECT_FALSE(fs::exists(cache / "champions.json"));
}

// ---- build_entries

std::vector<std::string> entry_names(const std::vector<PlayerEntry>& entries) {
  std::vector<std::string> out;
  for (const PlayerEntry& e : entries) out.push_back(e.name);
  return out;
}

TEST_F(ClientReads, EntriesFollowTheMembersWhateverOrderTheAnswersComeIn) {
  Json players = Json::object();
  std::vector<Json> members;
  const char* names[] = {"Moss", "Nettle", "Oak", "Pine", "Quill"};
  for (int i = 1; i <= 5; ++i) {
    std::string puuid = "p-m" + std::to_string(i);
    Json games = Json::array();
    for (int g = 0; g < i; ++g) games.push_back(Json::object());
    players[puuid] = {{"puuid", puuid},
                      {"summonerId", 100 + i},
                      {"gameName", names[i - 1]},
                      {"summonerLevel", 10 + i},
                      {"history", games}};
    // No names on the members: they come from the look-ups.
    members.push_back({{"puuid", puuid}, {"summonerId", 100 + i}});
  }
  LCU& c = start_with_assets(scenario_with(players));
  // The first member's answers are the slowest, so they arrive last.
  for (int i = 1; i <= 4; ++i) {
    std::string delay = "&latency_ms=" + std::to_string((5 - i) * 200);
    sim->fault("path=/lol-summoner/v1/summoners/10" + std::to_string(i) + delay);
    sim->fault("path=" + history_path("p-m" + std::to_string(i)) + delay);
  }

  auto typed = members_from(members);
  std::vector<PlayerEntry> entries = build_entries(c, typed, Player{});
  EXPECT_EQ(entry_names(entries),
            (std::vector<std::string>{"Moss", "Nettle", "Oak", "Pine", "Quill"}));
  ASSERT_EQ(entries.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(entries[i].level, 11 + i);
    ASSERT_TRUE(entries[i].ok()) << i;
    EXPECT_EQ(entries[i].summary.total, i + 1) << "member " << i << " got another's history";
  }
}

// Every history and rank of a line-up asked at once: a client that takes two
// at a time refused most of them and teammates ended unread.
TEST_F(ClientReads, AClientTakingTwoAtATimeHasEveryTeammateAnalysed) {
  Json players = Json::object();
  std::vector<Json> members;
  for (int i = 1; i <= 5; ++i) {
    std::string puuid = "p-b" + std::to_string(i);
    players[puuid] = {{"puuid", puuid},
                      {"summonerId", 200 + i},
                      {"gameName", "Busy" + std::to_string(i)},
                      {"summonerLevel", 20 + i},
                      {"history", Json::array({Json::object(), Json::object()})}};
    members.push_back({{"puuid", puuid}, {"summonerId", 200 + i}});
  }
  LCU& c = start_with_assets(scenario_with(players));
  load_dicts(c);  // the cache, so that only the build's requests meet the busy client
  sim->fault("path=/&latency_ms=50");
  sim->fault("path=/&capacity=2");
  sim->clear_log();

  auto typed = members_from(members);
  std::vector<PlayerEntry> entries = build_entries(c, typed, Player{});
  const Json load = sim->control("/sim/load");
  ASSERT_EQ(entries.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(entries[i].ok()) << load.dump();
    EXPECT_EQ(entries[i].level, 21 + i) << "the look-up was answered in the end";
    const auto ranks = requests("/lol-ranked/v1/ranked-stats/p-b" + std::to_string(i + 1));
    ASSERT_FALSE(ranks.empty());
    EXPECT_EQ(ranks.back()["status"], 200) << "the rank was answered in the end";
  }
  EXPECT_LE(load["most_in_flight"].get<int>(), 2) << load.dump();
  RecordProperty("refused", load["refused"].get<int>());
}

TEST_F(ClientReads, ASharedPuuidIsFetchedTwiceAndTheLaterResultIsFiled) {
  // Nine members, each with a history and a rank request, on sixteen workers:
  // the second fetch of the shared puuid waits for a free worker, and only the
  // first twin's history frees one early (every rank request is slow too), so
  // it comes second and fails.
  LCU& c = start_with_assets(R"({"players": {"twin": {"puuid": "p-twin", "history": [{}, {}]}},
                    "steps": [{"phase": "None"}]})");
  std::vector<Json> members = {{{"puuid", "p-twin"}, {"gameName", "Twin A"}}};
  for (int i = 1; i <= 7; ++i) members.push_back({{"puuid", "p-slow" + std::to_string(i)}});
  members.push_back({{"puuid", "p-twin"}, {"gameName", "Twin B"}});
  sim->fault("path=/lol-match-history/v1/products/lol/p-slow&latency_ms=600");
  sim->fault("path=/lol-ranked/&latency_ms=600");
  sim->fault("path=" + history_path("p-twin") + "&status=503&skip=1");

  auto typed = members_from(members);
  std::vector<PlayerEntry> entries = build_entries(c, typed, Player{.puuid = "p-twin"});
  ASSERT_EQ(entries.size(), 9u);
  // The failing fetch is asked again as busy, four requests in all.
  EXPECT_EQ(requests(history_path("p-twin")).size(), 1u + MAX_REQUESTS);
  for (std::size_t i : {0u, 8u}) {
    EXPECT_EQ(entries[i].outcome, Outcome::read_failed) << i;
    EXPECT_EQ(entries[i].trouble, ClientTrouble::refused) << i;
    EXPECT_EQ(entries[i].status, 503) << i;
    EXPECT_TRUE(entries[i].is_self) << i;
  }
  EXPECT_EQ(entries[0].name, "Twin A（你）");
  EXPECT_EQ(entries[8].name, "Twin B（你）");
  EXPECT_EQ(entries[3].status, 404);
}

TEST_F(ClientReads, LookUpsFillMissingPuuidsAndFailuresStayPerEntry) {
  LCU& c = start_with_assets(R"({"players": {
      "me": {"puuid": "p-me", "summonerId": 13, "gameName": "Lumen", "summonerLevel": 88,
             "history": [{}]},
      "found": {"puuid": "p-found", "summonerId": 201, "gameName": "Rowan", "history": [{}, {}]},
      "private": {"puuid": "p-private", "summonerId": 202, "summonerLevel": 0,
                  "history": {"status": 403}}},
    "steps": [{"phase": "None"}]})");
  std::vector<ChampSelectMember> members = members_from({
      Json::parse(R"({"puuid": "p-me", "summonerId": 13})"),
      Json::parse(R"({"summonerId": 201, "assignedPosition": "UTILITY", "isAutofilled": true})"),
      Json::parse(R"({"summonerId": 0, "gameName": "", "assignedPosition": "mid"})"),
      Json::parse(R"({"puuid": "p-private", "summonerId": 202, "gameName": "Sable",
                      "summonerLevel": 40})"),
      Json::parse(R"({"summonerId": 404404, "puuid": ""})"),
  });
  std::vector<PlayerEntry> entries = build_entries(c, members, Player{.puuid = "p-me"});
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entry_names(entries),
            (std::vector<std::string>{"Lumen（你）", "Rowan", "未知玩家", "Sable", "未知玩家"}));

  EXPECT_EQ(entries[0].level, 88);
  EXPECT_TRUE(entries[0].is_self);

  EXPECT_EQ(members[1].player.puuid, "p-found") << "written back into the caller's record";
  EXPECT_TRUE(entries[1].ok());
  EXPECT_EQ(entries[1].summary.total, 2);
  EXPECT_EQ(entries[1].pos, Position::support);
  EXPECT_TRUE(entries[1].autofilled);

  for (std::size_t i : {2u, 4u}) {
    EXPECT_EQ(entries[i].outcome, Outcome::unidentified);
  }
  EXPECT_EQ(entries[2].pos, Position::none);
  EXPECT_EQ(members[4].player.puuid, "");

  EXPECT_EQ(entries[3].outcome, Outcome::private_history);
  EXPECT_EQ(entries[3].level, 40) << "a looked-up level of 0 leaves the member's own";
  for (const PlayerEntry& e : entries) {
    if (!e.ok()) {
      EXPECT_EQ(e.summary, Summary{}) << e.name;
    }
  }
}

TEST_F(ClientReads, EachStageRunsItsRequestsSideBySideAndHistoriesWaitForLookUps) {
  Json players = Json::object();
  std::vector<Json> members;
  for (int i = 1; i <= 5; ++i) {
    std::string puuid = "p-s" + std::to_string(i);
    players[puuid] = {
        {"puuid", puuid}, {"summonerId", 300 + i}, {"history", Json::array({Json::object()})}};
    members.push_back({{"summonerId", 300 + i}});
  }
  LCU& c = start_with_assets(scenario_with(players));
  sim->fault("path=/lol-summoner/v1/summoners/&latency_ms=400");
  sim->fault("path=/lol-match-history/&latency_ms=400");
  sim->fault("path=/lol-ranked/&latency_ms=400");

  // A new session's gate lets two out at first; once the client has answered
  // a build, the next one's stages go side by side.
  auto first = members_from(members);
  build_entries(c, first, Player{});
  sim->clear_log();
  auto typed = members_from(members);
  std::vector<PlayerEntry> entries = build_entries(c, typed, Player{});
  for (const PlayerEntry& e : entries) EXPECT_TRUE(e.ok());

  struct Span {
    double first_end = 1e18, last_start = 0, first_start = 1e18, last_end = 0;
  };
  auto span_of = [](const std::vector<Json>& log) {
    Span s;
    for (const Json& r : log) {
      s.first_end = std::min(s.first_end, r["end_ms"].get<double>());
      s.last_end = std::max(s.last_end, r["end_ms"].get<double>());
      s.first_start = std::min(s.first_start, r["start_ms"].get<double>());
      s.last_start = std::max(s.last_start, r["start_ms"].get<double>());
    }
    return s;
  };
  auto lookups = requests("/lol-summoner/v1/summoners/");
  auto histories = requests("/lol-match-history/");
  auto ranks = requests("/lol-ranked/");
  ASSERT_EQ(lookups.size(), 5u);
  ASSERT_EQ(histories.size(), 5u);
  ASSERT_EQ(ranks.size(), 5u);
  Span l = span_of(lookups), h = span_of(histories), r = span_of(ranks);
  EXPECT_LT(l.last_start, l.first_end) << "every look-up was in flight at one moment";
  // Ten requests of the history stage, all in flight at one moment.
  EXPECT_LT(std::max(h.last_start, r.last_start), std::min(h.first_end, r.first_end))
      << "every history and rank request was in flight at one moment";
  EXPECT_GE(std::min(h.first_start, r.first_start), l.last_end)
      << "no history or rank before the last look-up ended";
}

// ---- Riot's servers, once the game has loaded

// The game's own list names each champion (its name in the game's language,
// or only its portrait's alias): every player of the game, the teammates
// champion select hid and the opponents, gets it, his record and mastery with it.
TEST(GameOnRiotsServers, EveryPlayerOfTheGamesListHoldsHisChampion) {
  testing::ClientInstall client;
  SimProcess sim({testing::scenario_path("hidden_riot"), client.root()});
  sim.goto_step(2);  // the game has loaded
  LCU lcu(testing::found_credentials());
  GameClient game(sim.game_port());
  GameSides sides = sides_from_game(lcu, game);
  const Player me = get_me(lcu);
  std::vector<ChampSelectMember> named;
  for (const ChampSelectMember& m : sides.own)
    if (m.player.puuid != me.puuid) named.push_back(m);
  ASSERT_EQ(named.size(), 4u);
  ASSERT_EQ(sides.opponents.size(), 5u);
  GameEntries built = build_game_entries(lcu, named, sides.opponents, me, 420);

  std::vector<std::string> rows;
  for (const auto* side : {&built.teammates, &built.opponents}) {
    for (const PlayerEntry& e : *side) {
      SCOPED_TRACE(e.name);
      ASSERT_TRUE(e.ok());
      ASSERT_TRUE(e.champ);
      ASSERT_TRUE(e.mastery && e.mastery->in_hand);
      EXPECT_EQ(e.mastery->in_hand->id, e.champ->id);
      rows.push_back(e.champ_in_hand + " " + std::to_string(e.champ->id));
    }
  }
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "暗裔剑魔 266",  // the list's name is the dictionary's
                      "盲僧 64",       // "Lee Sin": by the alias of its portrait
                      "暴走萝莉 222", "魂锁典狱长 412",
                      "诺克萨斯之手 122",  // a name of the game's own, and the alias
                      "影流之镰 141", "疾风剑豪 157",
                      "虚空之女 145",  // "Kai'Sa", alias "Kaisa"
                      "曙光女神 89"}));
  // Written into the members, as a look-up's puuid is: the report follows them.
  EXPECT_EQ(sides.opponents[0].champion_id, 122);
}

}  // namespace
}  // namespace qv
