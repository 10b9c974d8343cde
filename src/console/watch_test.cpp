// The console report as the follower's view, against an in-process client.
#include "console/watch.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/fake_client.h"
#include "tests/support/fake_clock.h"

namespace qv {
namespace {

// Counts matches that do not overlap: each search resumes just past the last one, so "aa" occurs
// once in "aaa". `part` must not be empty, or the search would find the same place forever.
int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    ++n;
  return n;
}

// `view` holds a reference to `out`, so `out` is declared before it and outlives it.
struct ConsoleViewTest : ::testing::Test {
  testing::FakeClient client;
  testing::FakeClock clock;
  std::ostringstream out;
  ConsoleView view{out, Lang::zh};
  int connects = 0;

  // All four summoners are served from the start, the hidden one included; the champion select
  // session just gives no id that leads to that player.
  ConsoleViewTest() {
    client.answer_json("/lol-summoner/v1/current-summoner", {{"puuid", "me"}});
    for (const auto& [id, puuid, name] : {std::tuple{1, "me", "Me"}, std::tuple{2, "a", "Ash"},
                                          std::tuple{3, "h", "Hid"}, std::tuple{4, "e1", "Foe"}}) {
      client.answer_json("/lol-summoner/v1/summoners/" + std::to_string(id),
                         {{"puuid", puuid}, {"summonerId", id}, {"gameName", name}});
    }
  }
  // The client's answer is a JSON string, so the quotes belong to the body.
  void phase(const std::string& name) {
    client.answer("/lol-gameflow/v1/gameflow-phase", 200, "\"" + name + "\"");
  }
  // `connects` is raised before the port is made from it: the first connection gets port 4001, the
  // one after a loss 4002. The lambda holds `this`, so the follower must not outlive the fixture.
  Follower follower() {
    return Follower(clock, view, [this]() -> Result<Connection, NoCredentials> {
      ++connects;
      return Connection{.client = client.handle(),
                        .port = 4000 + connects,
                        .source = "lockfile",
                        .lang = Lang::zh};
    });
  }
};

// A champion select with a hidden support, a pick after the report, then the game.
TEST_F(ConsoleViewTest, ReportsAStayFromChampSelectToTheGame) {
  Json session = Json::parse(R"({"queueId": 420, "theirTeam": [], "myTeam": [
      {"cellId": 1, "puuid": "me", "summonerId": 1, "assignedPosition": "middle"},
      {"cellId": 2, "puuid": "a", "summonerId": 2, "assignedPosition": "top"},
      {"cellId": 3, "puuid": "", "summonerId": 0, "assignedPosition": "utility",
       "nameVisibilityType": "HIDDEN"}]})");
  client.answer_json("/lol-champ-select/v1/session", session);
  // Ash's whole history is one won game on champion 424242, the source of the 1场1胜 expected once
  // that champion is picked.
  client.answer_json("/lol-match-history/v1/products/lol/a/matches",
                     {{"games", {{"games", Json::parse(R"([{"gameId": 5, "queueId": 420,
                        "participants": [{"championId": 424242, "stats": {"win": true}}]}])")}}}});
  phase("ChampSelect");
  Follower f = follower();
  f.pass();
  std::string text = out.str();
  EXPECT_EQ(count(text, " 队友速览 · 过去 "), 1) << text;
  EXPECT_NE(text.find("名字已隐藏，进入游戏后分析"), std::string::npos) << text;

  // A champion no dictionary names, whatever cache the test finds.
  session["myTeam"][1]["championPickIntent"] = 424242;
  client.answer_json("/lol-champ-select/v1/session", session);
  // Emptied so that the exact match below also proves the second pass prints no second report.
  out.str("");
  f.pass();
  EXPECT_EQ(out.str(), " Ash → #424242 · 本英雄 1场1胜\n");

  client.answer_json("/lol-gameflow/v1/session", Json::parse(R"({"gameData": {"gameId": 77,
      "playerChampionSelections": [{}, {}],
      "teamOne": [{"puuid": "me", "summonerId": 1}, {"puuid": "a", "summonerId": 2},
                  {"puuid": "h", "summonerId": 3, "selectedPosition": "UTILITY"}],
      "teamTwo": [{"puuid": "e1", "summonerId": 4, "selectedPosition": "TOP"}]}})"));
  phase("InProgress");
  out.str("");
  f.pass();
  text = out.str();
  // With position 0, rfind can match only at the very start. The 2 counts the
  // playerChampionSelections entries, the 1 the teamTwo players.
  EXPECT_EQ(
      text.rfind("[诊断] playerChampionSelections 2 条\n\n 进入对局，开始查询对方 1 人…\n", 0), 0u)
      << text;
  // The team again, the support now named, before the opponents.
  const auto team = text.find(" 队友速览 · 过去 ");
  ASSERT_NE(team, std::string::npos) << text;
  EXPECT_LT(team, text.find(" 对方速览 · 过去 "));
  EXPECT_NE(text.find(" Hid  辅助"), std::string::npos) << text;
  EXPECT_NE(text.find(" Foe  对手上路"), std::string::npos) << text;
}

TEST_F(ConsoleViewTest, TheReconnectLineFollowsALossOnly) {
  phase("Lobby");
  Follower f = follower();
  f.pass();
  EXPECT_EQ(out.str(), "") << "the start line names the first session";
  client.no_answer("/lol-gameflow/v1/gameflow-phase");
  f.pass();
  phase("Lobby");
  f.pass();
  // `out` was never cleared, so this is the output of all three passes.
  EXPECT_EQ(out.str(), "客户端已关闭，等待重新启动…\n[info] 已重新连接客户端（端口 4002）\n");
}

}  // namespace
}  // namespace qv
