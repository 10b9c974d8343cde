// lcu-sim as a process, over real HTTPS, seen from the client's side.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <regex>
#include <thread>

#include "core/json_read.h"
#include "core/json_text.h"
#include "platform/files.h"
#include "platform/https.h"
#include "tests/support/sim_process.h"

namespace qv {
namespace {

using ::testing::HasSubstr;
using testing::SimOptions;
using testing::SimProcess;
using ::testing::StartsWith;
using testing::TempDir;
namespace fs = std::filesystem;

platform::HttpsResponse get(const SimProcess& sim, const std::string& path,
                            const std::optional<std::string>& auth) {
  platform::Headers headers = {{"Accept", "application/json"}};
  if (auth) headers.emplace_back("Authorization", *auth);
  return platform::https_get(sim.url(path), headers, 10.0);
}

platform::HttpsResponse get(const SimProcess& sim, const std::string& path) {
  return get(sim, path, sim.auth());
}

Json body_json(const platform::HttpsResponse& r) {
  auto parsed = parse_json(r.body);
  return parsed ? *parsed : Json("<not JSON: " + r.body + ">");
}

// Each request of the log as (start, end) in ms; fails the test on an unfinished one.
std::vector<std::pair<double, double>> spans(const Json& log) {
  std::vector<std::pair<double, double>> out;
  for (const Json& e : log) {
    EXPECT_TRUE(e["end_ms"].is_number()) << e.dump();
    out.emplace_back(e["start_ms"].get<double>(), e.value("end_ms", 0.0));
  }
  return out;
}

class Sim : public ::testing::Test {
 protected:
  SimProcess& start(const std::string& scenario, bool log = false) {
    sim_.emplace(SimOptions{testing::scenario_path(scenario), dir_.path() / "client", log, 0});
    return *sim_;
  }
  SimProcess& start_with(const std::string& scenario_text) {
    fs::path file = dir_.path() / "scenario.json";
    testing::write_text(file, scenario_text);
    sim_.emplace(SimOptions{file, dir_.path() / "client", false, 0});
    return *sim_;
  }

  TempDir dir_;
  std::optional<SimProcess> sim_;
};

TEST_F(Sim, AnswersOnlyAuthorisedGetRequests) {
  SimProcess& sim = start("phases");
  const std::string path = "/lol-gameflow/v1/gameflow-phase";

  auto ok = get(sim, path);
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body, "\"None\"");

  for (std::optional<std::string> auth :
       {std::optional<std::string>(), std::optional<std::string>("Basic cmlvdDp3cm9uZw=="),
        std::optional<std::string>("Bearer " + sim.token())}) {
    auto refused = get(sim, path, auth);
    EXPECT_EQ(refused.status, 401) << auth.value_or("(none)");
    EXPECT_EQ(get_int(body_json(refused), "httpStatus"), 401);
  }

  auto post = testing::run_program({"/usr/bin/curl", "-sk", "-X", "POST", "-H",
                                    "Authorization: " + sim.auth(), "-o", "/dev/null", "-w",
                                    "%{http_code}", sim.url(path)});
  EXPECT_EQ(post.out, "405");
}

TEST_F(Sim, LockfileNamesPortAndTokenWhileRunningOnly) {
  SimProcess& sim = start("phases");
  fs::path lockfile = dir_.path() / "client" / "lockfile";
  auto text = platform::read_file(lockfile);
  ASSERT_TRUE(text);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(*text, m,
                               std::regex("LeagueClient:(\\d+):(\\d+):([A-Za-z0-9_-]{22}):https")))
      << *text;
  EXPECT_EQ(std::stol(m[1]), sim.pid());
  EXPECT_EQ(std::stol(m[2]), sim.port());
  std::string first_token = m[3];

  sim.restart();
  EXPECT_NE(sim.token(), first_token);
  EXPECT_EQ(get(sim, "/lol-gameflow/v1/gameflow-phase").status, 200);

  sim.stop();
  EXPECT_EQ(sim.exit_status(), 0);
  EXPECT_FALSE(fs::exists(lockfile));
}

// Regression: the log said --locale=zh_CN for an English client too, so a
// reader falling back on it chose Chinese.
TEST_F(Sim, TheLogsLocaleIsTheClients) {
  for (const auto& [scenario, locale] : {std::pair{"phases", "zh_CN"}, {"demo_en", "en_US"}}) {
    sim_.reset();
    fs::remove_all(dir_.path() / "client");
    start(scenario, /*log=*/true);
    fs::path folder = dir_.path() / "client" / "Game" / "Logs" / "LeagueClient Logs";
    for (const auto& entry : fs::directory_iterator(folder)) {
      EXPECT_THAT(platform::read_file(entry.path()).value_or(""),
                  HasSubstr(std::string("\t--locale=") + locale + "\r\n"))
          << scenario;
    }
  }
}

TEST_F(Sim, LogCarriesTheCommandLineBesideTheRiotClientsDecoys) {
  SimProcess& sim = start("phases", /*log=*/true);
  fs::path folder = dir_.path() / "client" / "Game" / "Logs" / "LeagueClient Logs";
  std::vector<fs::path> logs;
  for (const auto& entry : fs::directory_iterator(folder)) logs.push_back(entry.path());
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_TRUE(std::regex_match(logs[0].filename().string(),
                               std::regex("\\d{4}-\\d\\d-\\d\\dT\\d\\d-\\d\\d-\\d\\d_" +
                                          std::to_string(sim.pid()) + "_LeagueClientUx\\.log")))
      << logs[0];

  // One argument per line after a tab, CRLF line ends, as the client writes it.
  std::string text = platform::read_file(logs[0]).value_or("");
  EXPECT_THAT(text, HasSubstr("\r\n\t--remoting-auth-token=" + sim.token() + "\r\n"));
  EXPECT_THAT(text, HasSubstr("\r\n\t--app-port=" + std::to_string(sim.port()) + "\r\n"));
  EXPECT_EQ(text.find(" --"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));
  std::smatch decoy;
  ASSERT_TRUE(std::regex_search(text, decoy, std::regex("--riotclient-auth-token=(\\S+)")));
  EXPECT_NE(decoy[1], sim.token());
  ASSERT_TRUE(std::regex_search(text, decoy, std::regex("--riotclient-app-port=(\\d+)")));
  EXPECT_NE(std::stol(decoy[1]), sim.port());

  sim.stop();
  EXPECT_TRUE(fs::exists(logs[0]));
}

TEST_F(Sim, ControlRequestsMoveThroughTheSteps) {
  SimProcess& sim = start("phases");
  auto phase = [&] { return get(sim, "/lol-gameflow/v1/gameflow-phase").body; };
  auto session = get(sim, "/lol-champ-select/v1/session");
  EXPECT_EQ(session.status, 404);
  EXPECT_EQ(get_str(body_json(session), "errorCode"), "RPC_ERROR");
  EXPECT_EQ(get(sim, "/lol-gameflow/v1/session").status, 404);

  sim.step();
  EXPECT_EQ(phase(), "\"ReadyCheck\"");
  sim.goto_step(3);
  EXPECT_EQ(phase(), "\"ChampSelect\"");
  Json cs = body_json(get(sim, "/lol-champ-select/v1/session"));
  EXPECT_EQ(get_str(cs["myTeam"][4], "gameName"), "白鹭归洲");
  EXPECT_EQ(get_int(cs, "localPlayerCellId"), 2);

  sim.step();
  Json game = body_json(get(sim, "/lol-gameflow/v1/session"));
  EXPECT_EQ(get_str(game, "phase"), "InProgress");
  EXPECT_EQ(game["gameData"]["teamTwo"].size(), 5u);
  EXPECT_EQ(sim.control("/sim/state"), Json({{"step", 4}, {"phase", "InProgress"}}));

  // The last step is where the sim stays.
  sim.step();
  sim.step();
  EXPECT_EQ(sim.control("/sim/state")["step"], 5);
  EXPECT_THROW(sim.goto_step(6), std::runtime_error);

  EXPECT_TRUE(sim.request_log().size() >= 5);
  for (const Json& e : sim.request_log())
    EXPECT_THAT(e["path"].get<std::string>(), StartsWith("/lol-"));
}

TEST_F(Sim, HeldStepsMoveOnByThemselves) {
  SimProcess& sim = start_with(R"({"steps": [
      {"phase": "ReadyCheck", "hold_ms": 0}, {"phase": "ChampSelect", "hold_ms": 600000},
      {"phase": "InProgress"}]})");
  EXPECT_EQ(get(sim, "/lol-gameflow/v1/gameflow-phase").body, "\"ChampSelect\"");
  sim.step();
  EXPECT_EQ(get(sim, "/lol-gameflow/v1/gameflow-phase").body, "\"InProgress\"");
}

TEST_F(Sim, HistoryServesTheInclusiveRangeAndItsFailures) {
  SimProcess& sim = start_with(R"({"players": {
      "six": {"puuid": "p-six", "summonerId": 6, "history": [{}, {}, {}, {}, {}, {"raw": 7}]},
      "private": {"puuid": "p-private", "history": {"status": 403}},
      "broken": {"puuid": "p-broken", "history": {"body": "{\"games\": "}}},
      "steps": [{"phase": "None"}]})");
  auto history = [&](const std::string& puuid, const std::string& query) {
    return get(sim, "/lol-match-history/v1/products/lol/" + puuid + "/matches" + query);
  };
  struct Case {
    std::string query;
    std::size_t games;
  } cases[] = {{"?begIndex=0&endIndex=3", 4},
               {"?begIndex=2&endIndex=15", 4},
               {"?begIndex=5&endIndex=5", 1},
               {"?begIndex=4&endIndex=2", 0},
               {"", 6}};
  for (const Case& c : cases) {
    auto r = history("p-six", c.query);
    ASSERT_EQ(r.status, 200) << c.query;
    Json list = body_json(r);
    EXPECT_EQ(list["games"]["games"].size(), c.games) << c.query;
    EXPECT_EQ(list["games"]["gameCount"], c.games) << c.query;
    EXPECT_EQ(get_int(list, "accountId"), 6);
  }
  Json one = body_json(history("p-six", "?begIndex=3&endIndex=5"));
  EXPECT_EQ(one["games"]["gameIndexBegin"], 3);
  EXPECT_EQ(one["games"]["gameIndexEnd"], 5);
  EXPECT_EQ(one["games"]["games"][2], 7);

  auto closed = history("p-private", "?begIndex=0&endIndex=15");
  EXPECT_EQ(closed.status, 403);
  EXPECT_EQ(get_int(body_json(closed), "httpStatus"), 403);
  EXPECT_EQ(history("p-broken", "").body, "{\"games\": ");
  EXPECT_EQ(history("p-nobody", "").status, 404);
  EXPECT_EQ(get(sim, "/lol-summoner/v1/summoners/6").status, 200);
  EXPECT_EQ(get(sim, "/lol-summoner/v1/summoners/7").status, 404);
  EXPECT_EQ(get(sim, "/lol-summoner/v1/current-summoner").status, 404);
  EXPECT_EQ(get(sim, "/lol-no-such/v1/thing").status, 404);
}

TEST_F(Sim, RankedStatsAnswerByThePercentDecodedPuuidAndMeetFaults) {
  SimProcess& sim = start_with(R"({"players": {
      "ranked": {"puuid": "p/1", "ranked": {"RANKED_FLEX_SR": {"tier": "GOLD", "division": "I",
                                                              "lp": 40, "wins": 9, "losses": 3,
                                                              "prev_tier": "SILVER"}}},
      "unranked": {"puuid": "p-2"}},
      "steps": [{"phase": "None"}]})");
  Json ranked = body_json(get(sim, "/lol-ranked/v1/ranked-stats/p%2F1"));
  EXPECT_EQ(ranked["queueMap"]["RANKED_FLEX_SR"]["tier"], "GOLD");
  EXPECT_EQ(ranked["queueMap"]["RANKED_FLEX_SR"]["leaguePoints"], 40);
  // The season's highest is the standing unless given; last season's as given.
  EXPECT_EQ(ranked["queueMap"]["RANKED_FLEX_SR"]["highestTier"], "GOLD");
  EXPECT_EQ(ranked["queueMap"]["RANKED_FLEX_SR"]["highestDivision"], "I");
  EXPECT_EQ(ranked["queueMap"]["RANKED_FLEX_SR"]["previousSeasonEndTier"], "SILVER");
  EXPECT_EQ(ranked["queueMap"]["RANKED_FLEX_SR"]["previousSeasonEndDivision"], "I");
  EXPECT_EQ(ranked["queueMap"]["RANKED_SOLO_5x5"]["tier"], "");
  EXPECT_EQ(ranked["queueMap"]["RANKED_SOLO_5x5"]["division"], "NA");
  EXPECT_EQ(ranked["queues"].size(), 2u);
  Json unranked = body_json(get(sim, "/lol-ranked/v1/ranked-stats/p-2"));
  EXPECT_EQ(unranked["queueMap"]["RANKED_FLEX_SR"]["tier"], "");
  EXPECT_EQ(get(sim, "/lol-ranked/v1/ranked-stats/p-nobody").status, 404);
  sim.fault("path=/lol-ranked/v1/ranked-stats/p-2&status=503");
  EXPECT_EQ(get(sim, "/lol-ranked/v1/ranked-stats/p-2").status, 503);
  EXPECT_EQ(get(sim, "/lol-ranked/v1/ranked-stats/p%2F1").status, 200);
}

TEST_F(Sim, MasteryAnswersInTheClientsShapeGivenOrMadeFromTheHistoryAndMeetsFaults) {
  SimProcess& sim = start_with(R"({"players": {
      "given": {"puuid": "p/1", "mastery": [{"champ": 157, "points": 154000, "level": 12}]},
      "played": {"puuid": "p-2", "history": [{"champ": 103, "ts": 1700000000000},
                                             {"champ": 103, "ts": 1600000000000}, {"champ": 64}]},
      "raw": {"puuid": "p-3", "mastery": {"raw": {"odd": true}}}},
      "steps": [{"phase": "None"}]})");
  auto mastery = [&](const std::string& puuid) {
    return get(sim, "/lol-champion-mastery/v1/" + puuid + "/champion-mastery");
  };
  Json given = body_json(mastery("p%2F1"));
  ASSERT_EQ(given.size(), 1u);
  EXPECT_EQ(given[0]["puuid"], "p/1");
  EXPECT_EQ(given[0]["championId"], 157);
  EXPECT_EQ(given[0]["championLevel"], 12);
  EXPECT_EQ(given[0]["championPoints"], 154000);
  for (const char* key : {"lastPlayTime", "championSeasonMilestone", "milestoneGrades",
                          "nextSeasonMilestone", "championPointsUntilNextLevel"}) {
    EXPECT_TRUE(given[0].contains(key)) << key;
  }
  // Each champion of his history, more points for more games on it.
  Json played = body_json(mastery("p-2"));
  ASSERT_EQ(played.size(), 2u);
  Json ahri = played[0]["championId"] == 103 ? played[0] : played[1];
  Json lee = played[0]["championId"] == 64 ? played[0] : played[1];
  EXPECT_EQ(ahri["lastPlayTime"], 1700000000000);
  EXPECT_GT(ahri["championPoints"].get<long long>(), 18000);
  EXPECT_GT(lee["championPoints"].get<long long>(), 9000);
  EXPECT_GE(lee["championLevel"].get<long long>(), 1);
  EXPECT_EQ(body_json(mastery("p-3")), Json::parse(R"({"odd": true})"));
  EXPECT_EQ(mastery("p-nobody").status, 404);
  sim.fault("path=/lol-champion-mastery/v1/p-2/champion-mastery&status=500");
  EXPECT_EQ(mastery("p-2").status, 500);
  EXPECT_EQ(mastery("p%2F1").status, 200);
}

TEST_F(Sim, EachFaultKindShowsOnTheClientSide) {
  SimProcess& sim = start_with(R"({"steps": [{"phase": "ChampSelect"}],
      "faults": [{"path": "/lol-chat", "status": 500}]})");
  const std::string phase = "/lol-gameflow/v1/gameflow-phase";
  EXPECT_EQ(get(sim, "/lol-chat/v1/friends").status, 500) << "a fault preset in the scenario";
  sim.clear_faults();
  EXPECT_EQ(get(sim, "/lol-chat/v1/friends").status, 200);

  struct Case {
    std::string fault;
    std::optional<int> status;  // absent: no HTTP answer at all
    bool complete;
    std::optional<std::string> body;  // checked when given
    bool json;                        // the body parses as JSON
    double min_ms;                    // the request took at least this long
  };
  const Case cases[] = {
      {"path=/lol-gameflow&kind=drop", std::nullopt, false, "", false, 0},
      {"path=/lol-gameflow&kind=truncate", 200, false, "\"Champ", false, 0},
      {"path=/lol-gameflow&kind=notjson", 200, true, std::nullopt, false, 0},
      {"path=%2Flol-gameflow&kind=slow&slow_ms=200", 200, true, "\"ChampSelect\"", true, 0},
      {"path=/lol-gameflow&latency_ms=300&status=503", 503, true, std::nullopt, true, 300},
  };
  for (const Case& c : cases) {
    sim.fault(c.fault);
    sim.clear_log();
    auto r = get(sim, phase);
    EXPECT_EQ(r.status, c.status) << c.fault;
    if (c.status) {
      EXPECT_EQ(r.complete, c.complete) << c.fault;
      EXPECT_EQ(parse_json(r.body).has_value(), c.json) << c.fault;
    }
    if (c.body) {
      EXPECT_EQ(r.body, *c.body) << c.fault;
    }
    if (c.min_ms > 0) {
      auto log = spans(sim.request_log());
      ASSERT_EQ(log.size(), 1u) << c.fault;
      EXPECT_GE(log[0].second - log[0].first, c.min_ms) << c.fault;
      EXPECT_EQ(sim.request_log()[0]["status"], *c.status) << c.fault;
    }
    EXPECT_EQ(get(sim, "/lol-chat/v1/friends").status, 200) << "other paths are untouched";
    sim.clear_faults();
  }
  sim.fault("path=/lol-gameflow&status=503");
  EXPECT_EQ(get_int(body_json(get(sim, phase)), "httpStatus"), 503) << "the error answer's body";
  sim.clear_faults();

  EXPECT_THROW(sim.fault("path=/x&kind=bogus"), std::runtime_error);
}

TEST_F(Sim, ASkippingFaultLetsItsFirstMatchingRequestsThrough) {
  SimProcess& sim = start_with(R"({"steps": [{"phase": "ChampSelect"}],
      "faults": [{"path": "/lol-chat", "status": 500, "skip": 1}]})");
  const std::string phase = "/lol-gameflow/v1/gameflow-phase";
  sim.fault("path=/lol-gameflow&status=503&skip=2");
  EXPECT_EQ(get(sim, "/lol-chat/v1/friends").status, 200) << "other paths use no skip";
  EXPECT_EQ(get(sim, "/lol-chat/v1/friends").status, 500);
  std::vector<std::optional<int>> seen;
  for (int i = 0; i < 4; ++i) seen.push_back(get(sim, phase).status);
  EXPECT_EQ(seen, (std::vector<std::optional<int>>{200, 200, 503, 503}));
  EXPECT_EQ(sim.control("/sim/fault?path=/x")["faults"][1]["skip"], 2);
  EXPECT_THROW(sim.fault("path=/x&skip=-1"), std::runtime_error);
}

TEST_F(Sim, ACapacityFaultRefusesWhatIsBeyondItAndTheLoadSaysSo) {
  SimProcess& sim = start("phases");
  const std::string phase = "/lol-gameflow/v1/gameflow-phase";
  sim.fault("path=/lol-gameflow&latency_ms=600");
  sim.fault("path=/&capacity=2");
  std::vector<std::optional<int>> slow(2);
  {
    std::vector<std::jthread> clients;
    for (auto& status : slow) clients.emplace_back([&] { status = get(sim, phase).status; });
    // Both slow ones are being handled before the third arrives.
    while (sim.control("/sim/load")["in_flight"] != 2)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(get(sim, "/lol-chat/v1/friends").status, 503) << "any path counts";
  }
  EXPECT_EQ(slow, (std::vector<std::optional<int>>{200, 200}));
  EXPECT_EQ(get(sim, "/lol-chat/v1/friends").status, 200) << "a place is free again";
  EXPECT_EQ(sim.control("/sim/load"),
            (Json{{"in_flight", 0}, {"most_in_flight", 2}, {"refused", 1}}));
  EXPECT_EQ(sim.request_log().size(), 4u) << "the refused request is logged";
  sim.clear_log();
  EXPECT_EQ(sim.control("/sim/load")["refused"], 0);
  EXPECT_THROW(sim.fault("path=/x&capacity=-1"), std::runtime_error);
}

TEST_F(Sim, DelayedRequestsAreServedSideBySide) {
  SimProcess& sim = start("phases");
  sim.fault("path=/lol-gameflow&latency_ms=1000");
  std::vector<std::thread> clients;
  for (int i = 0; i < 4; ++i) {
    clients.emplace_back([&sim] { get(sim, "/lol-gameflow/v1/gameflow-phase"); });
  }
  for (std::thread& t : clients) t.join();
  auto log = spans(sim.request_log());
  ASSERT_EQ(log.size(), 4u);
  double last_start = 0;
  double first_end = 1e18;
  for (auto [start, end] : log) {
    EXPECT_GE(end - start, 1000.0);
    last_start = std::max(last_start, start);
    first_end = std::min(first_end, end);
  }
  EXPECT_LT(last_start, first_end) << "all four were waiting at the same time";
}

TEST(SimStart, BadScenarioEndsWithStatus2AndOneLineNamingTheFile) {
  TempDir dir;
  struct Case {
    std::string text;
    std::string problem;
  } cases[] = {
      {"{\"steps\": [", "not valid JSON"},
      {"{\"steps\": [{\"phase\": \"None\"}, {\"phase\": \"A\"}, {\"hold_ms\": 5}]}",
       "steps[2]: missing \"phase\""},
      {"{\"steps\": [{\"phase\": \"None\", \"me\": \"ghost\"}]}",
       "steps[0].me: unknown player \"ghost\""},
  };
  for (const Case& c : cases) {
    fs::path file = dir.path() / "bad.json";
    testing::write_text(file, c.text);
    auto r = testing::run_program({(testing::bin_dir() / "lcu-sim").string(), "--scenario",
                                   file.string(), "--root", (dir.path() / "root").string()});
    EXPECT_EQ(r.exit_status, 2) << c.text;
    EXPECT_THAT(r.err, StartsWith("lcu-sim: " + file.string() + ": ")) << c.text;
    EXPECT_THAT(r.err, HasSubstr(c.problem));
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(dir.path() / "root" / "lockfile"));
  }
}

}  // namespace
}  // namespace qv
