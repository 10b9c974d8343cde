// The document as a side fills in, player by player.
#include "service/document_view.h"

#include <gtest/gtest.h>

#include "service/state.h"

namespace qv {
namespace {

// Ten ranked games, one of them won: a player the team is warned about.
PlayerEntry losing(const std::string& name) {
  PlayerEntry e{.name = name, .level = 30, .pos = Position::top, .outcome = Outcome::analysed};
  e.summary.total = e.summary.ranked_n = 10;
  e.summary.wins = 1;
  e.summary.losses = 9;
  e.summary.modes = {{Mode::ranked, 10}};
  return e;
}

PlayerEntry opponent(const std::string& name) {
  PlayerEntry e = losing(name);
  e.enemy = e.no_warn = true;
  return e;
}

// A busy client is said as busy: still connected, its phase as it was read.
TEST(DocumentView, ABusyClientIsConnectedAndSaidBusy) {
  for (Lang lang : {Lang::zh, Lang::en}) {
    StateStore state;
    DocumentView view(state, lang);
    view.phase_read("ChampSelect");
    view.client_busy();
    Json doc = state.document();
    EXPECT_EQ(doc["connected"], true);
    EXPECT_EQ(doc["phase"], "ChampSelect");
    EXPECT_EQ(doc["error"], lang == Lang::en ? "client busy" : "客户端忙");
    view.phase_read("ChampSelect");
    EXPECT_EQ(state.document()["error"], "");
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

}  // namespace
}  // namespace qv
