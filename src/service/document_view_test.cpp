// The document as a side fills in, player by player.
#include "service/document_view.h"

#include <gtest/gtest.h>

#include <functional>

#include "service/state.h"
#include "tests/support/cards.h"

namespace qv {
namespace {

// Ten ranked games, one of them won: a player the team is warned about.
PlayerEntry losing(const std::string& name) {
  PlayerEntry e{.name = name, .level = 30, .pos = Position::top, .outcome = Outcome::analysed};
  e.summary.total = e.summary.ranked_n = 10;
  e.summary.wins = 1;
  e.summary.losses = 9;
  e.summary.modes = {{Mode::ranked, 10}};
  return testing::carded(e);
}

PlayerEntry opponent(const std::string& name) {
  PlayerEntry e = losing(name);
  e.enemy = e.no_warn = true;
  return testing::carded(e);
}

// A busy client is said as busy: still connected, its phase as it was read.
TEST(DocumentView, ABusyClientIsConnectedAndSaidBusy) {
  for (const auto& [lang, busy] : {std::pair{Lang::zh, "客户端忙"}, {Lang::en, "client busy"}}) {
    StateStore state;
    DocumentView view(state, lang);
    view.phase_read("ChampSelect");
    view.client_busy();
    Json doc = state.document();
    EXPECT_EQ(doc["connected"], true);
    EXPECT_EQ(doc["phase"], "ChampSelect");
    EXPECT_EQ(doc["error"], busy);
    EXPECT_EQ(doc["client"], "busy");
    view.phase_read("ChampSelect");
    EXPECT_EQ(state.document()["error"], "");
    EXPECT_EQ(state.document()["client"], "connected");
  }
}

// While a side is being built the page has the cards of those judged and
// each one's warning, and nothing that speaks for the others: no swap, no
// opponent line, no "all is well".
TEST(DocumentView, ASideBeingBuiltShowsWhoIsJudgedAndHowManyAreStillRead) {
  StateStore state;
  DocumentView view(state, Lang::en);
  PlayerEntry self = losing("Me（你）");
  self.is_self = true;
  view.team_progress({.ready = {self, losing("Ash")}, .reading = 3});
  Json team = state.document()["team"];
  EXPECT_EQ(team["building"], true);
  EXPECT_EQ(team["current"], true);
  EXPECT_EQ(team["reading"], 3);
  ASSERT_EQ(team["entries"].size(), 1u) << "the player himself is left out";
  EXPECT_EQ(team["entries"][0]["name"], "Ash");
  EXPECT_NE(team["entries"][0]["warn"], "");
  ASSERT_EQ(team["summary"].size(), 1u);
  EXPECT_EQ(team["swap"]["moves"].size(), 0u);
  EXPECT_EQ(team["swap"]["n"], 0);

  view.opponents_progress({.ready = {opponent("Foe")}, .reading = 4});
  Json enemy = state.document()["enemy"];
  EXPECT_EQ(enemy["building"], true);
  EXPECT_EQ(enemy["reading"], 4);
  EXPECT_EQ(enemy["entries"].size(), 1u);
  EXPECT_EQ(enemy["summary"], Json::array()) << "the opponent line waits for all five";

  TeamReport report;
  report.team.entries = {self, losing("Ash"), losing("Birch")};
  view.team_built(report);
  team = state.document()["team"];
  EXPECT_EQ(team["building"], false);
  EXPECT_EQ(team["reading"], 0);
  EXPECT_EQ(team["entries"].size(), 2u);
  view.opponents_built({.game_id = 1, .entries = {opponent("Foe"), opponent("Fen")}});
  enemy = state.document()["enemy"];
  EXPECT_EQ(enemy["building"], false);
  EXPECT_EQ(enemy["reading"], 0);
  EXPECT_EQ(enemy["summary"].size(), 1u);
}

// The page words the client's state by this code; the worded keys beside it
// stay as they were.
TEST(DocumentView, EachClientEventLeavesItsCodeBesideTheWordedKeys) {
  struct Case {
    const char* name;
    std::function<void(DocumentView&)> event;
    const char* client;
    Json phase;
    Json error;
    const char* error_kind;
  };
  const Case cases[] = {
      {"credentials, folder known",
       [](DocumentView& v) {
         v.no_credentials(
             {NoCredentials::Reason::none_found, {"C:\\Riot Games\\League of Legends"}});
       },
       "not_running", "nocreds", "拿不到客户端凭据。", "no_client"},
      {"credentials, no folder",
       [](DocumentView& v) { v.no_credentials({NoCredentials::Reason::no_install}); }, "no_install",
       "nocreds", "拿不到客户端凭据。", "no_client"},
      {"gone", [](DocumentView& v) { v.client_lost(false); }, "not_running", "",
       "客户端未启动或已重启，等待重新连接", "no_client"},
      {"hung", [](DocumentView& v) { v.client_lost(true); }, "not_answering", "",
       "客户端无响应，等待它恢复", "not_answering"},
      {"phase", [](DocumentView& v) { v.phase_read("Lobby"); }, "connected", "Lobby", "", ""},
      {"busy", [](DocumentView& v) { v.client_busy(); }, "busy", "", "客户端忙", "busy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StateStore state;
    DocumentView view(state, std::nullopt);
    c.event(view);
    const Json doc = state.document();
    EXPECT_EQ(doc["client"], c.client);
    EXPECT_EQ(doc["phase"], c.phase);
    EXPECT_EQ(doc["error"], c.error);
    EXPECT_EQ(doc["error_kind"], c.error_kind);
  }
  // A failed pass says nothing new of the client.
  StateStore state;
  DocumentView view(state, std::nullopt);
  view.client_lost(false);
  view.pass_failed("boom");
  EXPECT_EQ(state.document()["client"], "not_running");
  EXPECT_EQ(state.document()["error_kind"], "internal");
}

// A notice of a memory that works (a damaged file moved aside) was shown as "memory off";
// the store's Chinese reached the English page.
TEST(DocumentView, TheMemoryIsToldInTheDocumentsLanguageATroubleApartFromANotice) {
  const MemoryNews full{Status::full("/d/players.db")};
  const MemoryNews moved{{}, {{MemoryNotice::What::damaged_moved, "players.db.corrupt-1"}}};
  const struct {
    Lang lang;
    MemoryNews news;
    const char* memory;
    const char* state;
  } cases[] = {
      {Lang::zh, full, "记忆暂不可用：磁盘已满，无法写入 /d/players.db", "off"},
      {Lang::en, full, "Memory unavailable: the disk is full, cannot write /d/players.db", "off"},
      {Lang::zh, moved, "玩家记录文件已损坏，已移到 players.db.corrupt-1，并新建了一个", "notice"},
      {Lang::zh_tw, moved, "玩家紀錄檔已損毀，已移到 players.db.corrupt-1，並建立了新的檔案",
       "notice"},
      {Lang::zh, {}, "", "ok"},
  };
  for (const auto& c : cases) {
    StateStore state;
    DocumentView view(state, c.lang);
    view.memory_news(c.news);
    EXPECT_EQ(state.document()["memory"], c.memory);
    EXPECT_EQ(state.document()["memory_state"], c.state);
  }
}

}  // namespace
}  // namespace qv
