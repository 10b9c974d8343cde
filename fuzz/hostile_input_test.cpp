// Hostile client answers and files through every reader, against the
// simulated client over real HTTPS: failure values, never a crash. An input
// that one of the fuzz targets beside this file crashes on joins these tests
// as a row once it is fixed.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "analysis/history.h"
#include "client/finished_game.h"
#include "client/queries.h"
#include "client/readers.h"
#include "client/session.h"
#include "core/json_read.h"
#include "core/json_text.h"
#include "engine/dictionary_cache.h"
#include "platform/files.h"
#include "tests/support/running_client.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

std::string nested(const std::string& open, const std::string& close, int depth,
                   const std::string& core = "") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += core;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// 300,000 levels, about 600 KB: the answer that once ended the service.
const std::pair<const char*, std::string> DEEP[] = {
    {"arrays", nested("[", "]", 300000)},
    {"objects", nested("{\"games\":", "}", 300000, "1")},
    {"mixed", nested("{\"games\":[", "]}", 150000)},
};

std::string assets() { return "\"" + testing::scenario_path("assets_zh").string() + "\""; }

struct HostileInput : ::testing::Test, testing::RunningClient {
  // The player and the assets around `steps`.
  LCU& start(const std::string& steps) {
    return RunningClient::start(R"({"champions": )" + assets() + R"(, "queues": )" + assets() +
                                R"(, "me": "me", "players": {"me": {"puuid": "p-me",
                                "summonerId": 1, "gameName": "Mira", "history": [{"q": 420}]}},
                                "friends": [{"player": "me"}], "steps": )" +
                                steps + "}");
  }
  // Runs `body` on a thread of its own: the default stack of a thread, as
  // the poller and the pool workers have.
  template <typename F>
  static void on_a_thread(F body) {
    std::thread(body).join();
  }
};

TEST_F(HostileInput, DeepNestingGivesEveryReaderItsFailureValue) {
  LCU& c = start(R"([{"phase": "ChampSelect", "champ_select": {"myTeam": [{"player": "me"}]},
                    "gameflow": {"teamOne": [{"player": "me"}]}}])");
  const fs::path cache = client.tmp() / "cache";
  ASSERT_EQ(get_me(c).puuid, "p-me") << "the readers work on a sound answer";
  sim->fault("path=/&kind=deep");

  on_a_thread([&] {
    for (const auto& [shape, text] : DEEP) {
      EXPECT_FALSE(parse_json(text)) << shape;
      EXPECT_EQ(match_history_from_body(text, "p-me", RECENT_N).trouble, ClientTrouble::unreadable)
          << shape;
      EXPECT_FALSE(finished_game_from_history_body(text)) << shape;
      EXPECT_FALSE(finished_game_from_eog_body(text)) << shape;
      // A fresh cache file is refused as not JSON; the client's deep answer too.
      testing::put_file(cache / "champions.json", text);
      testing::put_file(cache / "queues.json", text);
      auto [champions, aliases, queues, queue_modes, locale] = load_dicts(c, cache);
      EXPECT_TRUE(champions.empty()) << shape;
      EXPECT_TRUE(queues.empty()) << shape;
    }
    EXPECT_EQ(current_phase(c), "");
    LineUp lineup = session_members(c);
    EXPECT_EQ(lineup.trouble, ClientTrouble::unreadable);
    EXPECT_TRUE(lineup.own.empty());
    EXPECT_TRUE(lineup.other.empty());
    EXPECT_FALSE(lineup.queue_id);
    EXPECT_TRUE(game_sides(c, nullptr, LookUp::opponents).opponents.empty());
    EXPECT_EQ(get_me(c), Player{});
    EXPECT_EQ(member_info(c, member_from(Json{{"summonerId", 1}})), Player{});
    EXPECT_TRUE(friends_members(c).empty());
    History history = fetch_match_history(c, "p-me", RECENT_N);
    EXPECT_FALSE(history.ok);
    EXPECT_EQ(history.trouble, ClientTrouble::unreadable);
  });
}

// An oversized answer is no answer to every caller: the session returns
// (absent, empty), as for a body that broke off.
TEST_F(HostileInput, AnAnswerBeyondSixteenMegabytesIsNoAnswer) {
  LCU& c = start(R"([{"phase": "ChampSelect"}])");
  sim->fault("path=/lol-gameflow/v1/gameflow-phase&kind=big&bytes=20000000");
  auto [status, body] = c.get("/lol-gameflow/v1/gameflow-phase", 5);
  EXPECT_FALSE(status);
  EXPECT_TRUE(body.empty());
  EXPECT_EQ(current_phase(c), "");
}

// A phase went as it came into the state document: 30 MB of it, or markup.
TEST_F(HostileInput, APhaseIsAShortAsciiWordOrNothing) {
  const std::string longest(32, 'P');
  const std::pair<std::string, std::string> cases[] = {
      {"ChampSelect", "ChampSelect"},
      {longest, longest},
      {longest + "P", ""},
      {"Champ Select", ""},
      {"<img src=x onerror=alert(1)>", ""},
      {"InProgress\n", ""},
      {"进行中", ""},
      {"", ""},
  };
  std::string steps = "[";
  for (const auto& [phase, expected] : cases)
    steps += (steps.size() > 1 ? ", " : "") + Json{{"phase", phase}}.dump();
  LCU& c = start(steps + "]");
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    sim->goto_step(static_cast<int>(i));
    EXPECT_EQ(current_phase(c), cases[i].second) << cases[i].first;
  }
}

}  // namespace
}  // namespace qv
