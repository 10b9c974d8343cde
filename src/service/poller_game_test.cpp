// The poller in a game on Riot's servers, end to end against lcu-sim: the
// gameflow session names nobody once the game has started, and the opponents
// come from the game's own player list (the sim's second port).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/game_client.h"
#include "client/session.h"
#include "service/poller.h"
#include "service/state.h"
#include "tests/support/client_install.h"
#include "tests/support/fake_clock.h"
#include "tests/support/sim_process.h"

namespace qv {
namespace {

// Steps of tests/scenarios/hidden_riot.json.
enum Step { kChampSelect, kLoading, kLoaded };

// A poller that finds the client as the data service does and asks the sim's
// game port for the game's own interface.
Poller poller_of(Clock& clock, StateStore& store, testing::SimProcess& sim) {
  return Poller(
      clock, store,
      []() -> std::unique_ptr<ClientApi> {
        auto found = discover_credentials();
        if (!found) return nullptr;
        return std::make_unique<LCU>(*found);
      },
      [&sim] { return std::make_unique<GameClient>(sim.game_port()); });
}

TEST(PollerInRiotGame, OpponentsOfAnEmptyGameSessionAreAnalysedFromTheGamesList) {
  testing::ClientInstall client;
  testing::SimProcess sim({testing::scenario_path("hidden_riot"), client.root()});
  sim.goto_step(kLoading);
  testing::FakeClock clock;
  StateStore store;
  Poller poller = poller_of(clock, store, sim);

  // Loading screen: the game does not answer yet, so nothing is stored and
  // the game is tried again.
  EXPECT_EQ(poller.pass(), seconds(2));
  EXPECT_EQ(store.document()["phase"], "InProgress");
  EXPECT_EQ(store.document()["enemy"]["ready"], false);

  sim.goto_step(kLoaded);
  sim.clear_log();
  poller.pass();
  Json enemy = store.document()["enemy"];
  ASSERT_EQ(enemy["ready"], true);
  std::vector<std::string> rows;
  for (const Json& e : enemy["entries"]) {
    rows.push_back(e["name"].get<std::string>() + " " + e["pos"].get<std::string>() + " " +
                   (e["ok"] == true ? "ok" : "not read"));
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"Corvell#30006 上路 ok", "竹影#30007 打野 ok",
                                            "北冥有鱼#30008 中路 ok", "Tavish#30009 下路 ok",
                                            "春日迟迟#30010 辅助 ok"}));
  int histories = 0;
  for (const Json& r : sim.request_log()) {
    if (r["path"].get<std::string>().rfind("/lol-match-history/", 0) == 0) ++histories;
  }
  EXPECT_EQ(histories, 5);

  // The same game is not analysed twice.
  sim.clear_log();
  poller.pass();
  for (const Json& r : sim.request_log()) {
    EXPECT_NE(r["path"].get<std::string>().rfind("/lol-summoner/v1/summoners?", 0), 0u);
  }
}

// Ranked champion select hid four teammates; once the game has loaded, its
// own list names them and they are analysed with the opponents, in the same
// two rounds, and take their places in the team.
TEST(PollerInRiotGame, TeammatesHiddenInChampSelectTakeTheirPlacesOnceTheGameNamesThem) {
  testing::ClientInstall client;
  testing::SimProcess sim({testing::scenario_path("hidden_riot"), client.root()});
  testing::FakeClock clock;
  StateStore store;
  Poller poller = poller_of(clock, store, sim);
  auto rows = [&store] {
    std::vector<std::string> out;
    const Json doc = store.document();
    for (const Json& e : doc["team"]["entries"]) {
      out.push_back(e["name"].get<std::string>() + " " + e["pos"].get<std::string>() + " " +
                    (e["ok"] == true ? "ok" : e.value("note", "")));
    }
    return out;
  };

  poller.pass();
  ASSERT_EQ(rows().size(), 4u);
  for (const std::string& row : rows()) EXPECT_NE(row.find("名字已隐藏"), std::string::npos) << row;
  const Json swap = store.document()["team"]["swap"];
  EXPECT_EQ(store.document()["team"]["summary"], Json::array());

  sim.goto_step(kLoading);
  poller.pass();
  sim.goto_step(kLoaded);
  sim.clear_log();
  poller.pass();
  // In the team's order (cell 0 comes last), each in the place champion select gave him.
  EXPECT_EQ(rows(), (std::vector<std::string>{"Brannoc#30003 打野 ok", "Maelis#30004 下路 ok",
                                              "小满未满#30005 辅助 ok", "听雪楼主#30002 上路 ok"}));
  EXPECT_EQ(store.document()["team"]["swap"], swap) << "the swap advice stays as it was";
  EXPECT_EQ(store.document()["enemy"]["ready"], true);
  int histories = 0;
  for (const Json& r : sim.request_log()) {
    if (r["path"].get<std::string>().rfind("/lol-match-history/", 0) == 0) ++histories;
  }
  EXPECT_EQ(histories, 9) << "four teammates and five opponents";
}

}  // namespace
}  // namespace qv
