// The games met over real sockets: what the store holds with a player, named
// and worded for the page, answered off the HTTP loop, and nothing for a
// request the notes API would refuse as well.
#include "service/met_api.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "core/json_text.h"
#include "service/http_server.h"
#include "service/state.h"
#include "service/store_worker.h"
#include "store/player_store.h"
#include "tests/support/finished_games.h"
#include "tests/support/http_test_client.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

using testing::game_of;
using testing::RawResponse;

// A fixed start time in milliseconds. Game 1 starts two days before it and game 2 at it, so the
// expected order and end times do not depend on the clock.
constexpr long long T0 = 1765000000000;
constexpr long long DAY_MS = 86400000;
const std::vector<std::string> BLUE = {"p-me", "p-ally", "p-b3", "p-b4", "p-b5"};
// A game lists BLUE first and then RED, so p-me is players[0] and p-foe is players[5] in the
// checks below.
const std::vector<std::string> RED = {"p-foe", "p-r2", "p-r3", "p-r4", "p-r5"};

// Runs a real HttpServer over a store in a temporary folder. The order of the members matters: the
// store's path needs folder_, and met_ takes the store, the state and the worker's address, so
// each must be declared before what uses it.
class MetApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state_->update([](Json& doc) { doc["lang"] = "en"; });
    // The last argument is the side that won: 100 is blue and 200 is red. Both games are recorded
    // before the worker starts, on the test's own thread.
    ASSERT_TRUE(store_->record_game(game_of(1, T0 - 2 * DAY_MS, BLUE, RED, 100)).ok());
    ASSERT_TRUE(store_->record_game(game_of(2, T0, BLUE, RED, 200)).ok());
    worker_.start({}, std::chrono::hours(1));
    server_ = std::make_unique<HttpServer>(0, folder_ / "web", state_, nullptr, met_);
    thread_ = std::thread([this] { server_->run(); });
  }
  void TearDown() override {
    // The HTTP loop is ended and joined first, so it hands over no more work once the worker
    // stops. Destroying a std::thread that is still joinable would end the program.
    server_->stop();
    thread_.join();
    worker_.stop();
  }
  RawResponse get(const std::string& id, const std::string& headers = "") {
    return testing::request(server_->port(), "GET", "/api/met/" + id, headers);
  }

  testing::TempFolder folder_;
  std::shared_ptr<StateStore> state_ = std::make_shared<StateStore>();
  std::shared_ptr<PlayerStore> store_ = std::make_shared<PlayerStore>(
      folder_ / "players.db", StoreOptions{.busy_timeout_ms = 60000, .reopen_ms = 0});
  StoreWorker worker_;
  std::shared_ptr<MetApi> met_ = std::make_shared<MetApi>(store_, state_, &worker_);
  std::unique_ptr<HttpServer> server_;
  std::thread thread_;
};

TEST_F(MetApiTest, TheGamesTogetherComeNewestFirstNamedFromTheChampionsAtHand) {
  RawResponse before = get("p-foe");
  ASSERT_EQ(before.status, 200) << before.raw;
  EXPECT_EQ(*parse_json(before.body), Json::parse(R"({"games": []})"))
      << "nobody known as the current player yet";

  const FinishedGame newest = game_of(2, T0, BLUE, RED, 200);
  const long long his = *newest.players[5].champion_id;
  const long long mine = *newest.players[0].champion_id;
  // Only his champion gets a name, so one reply covers both a name that is found and one that is
  // missing.
  met_->know("p-me", {{his, "Yasuo"}});
  RawResponse r = get("p-foe");
  ASSERT_EQ(r.status, 200) << r.raw;
  EXPECT_EQ(r.header("Content-Type"), "application/json; charset=utf-8");
  EXPECT_EQ(r.header("Cache-Control"), "no-store");
  const Json body = *parse_json(r.body);
  ASSERT_EQ(body["games"].size(), 2u) << r.body;
  Json first = Json::object();
  first["game_id"] = 2;
  // The store is given the start and the length in seconds, while the reply carries the end in
  // milliseconds.
  first["end_ts"] = T0 + 1000 * newest.duration_s;
  first["queue_id"] = 420;
  first["same_side"] = false;
  first["won"] = false;  // red won: his side, not mine
  first["his_champ_id"] = his;
  first["his_champ"] = "Yasuo";
  first["my_champ_id"] = mine;
  first["my_champ"] = "";  // a name not at hand: the page shows the id
  first["k"] = newest.players[5].kills;
  first["d"] = newest.players[5].deaths;
  first["a"] = newest.players[5].assists;
  EXPECT_EQ(json_text(body["games"][0]), json_text(first));
  EXPECT_EQ(body["games"][1]["game_id"], 1);
  // Blue won game 1 and p-me is blue, the opposite of game 2.
  EXPECT_EQ(body["games"][1]["won"], true);

  // A valid id without shared games is an empty list and not an error.
  EXPECT_EQ(*parse_json(get("p-stranger").body), Json::parse(R"({"games": []})"));
  RawResponse head = testing::request(server_->port(), "HEAD", "/api/met/p-foe");
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.body, "");
}

// The ids the notes API refuses, and the requests no API answers.
TEST_F(MetApiTest, RefusedRequestsSayWhy) {
  // No names are needed, as each request here is refused before a game is named.
  met_->know("p-me", {});
  struct Case {
    const char* what;
    std::string id, headers;
    int status;
    const char* error;
  };
  // A null error means that the status alone is checked.
  const Case cases[] = {
      {"an id with a slash", "a%2Fb", "", 400, "Invalid"},
      {"an id with a quote", "p-foe%22", "", 400, "Invalid"},
      {"no id", "", "", 400, "Invalid"},
      {"another site's page", "p-foe", "Origin: http://evil.example\r\n", 403, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawResponse r = get(c.id, c.headers);
    EXPECT_EQ(r.status, c.status) << r.raw;
    if (c.error) {
      EXPECT_NE(r.body.find(c.error), std::string::npos) << r.body;
    }
  }
  // Written out by hand so that the Host header can name a site other than this server.
  RawResponse rebound = testing::send_raw(
      server_->port(), "GET /api/met/p-foe HTTP/1.1\r\nHost: evil.example:80\r\n\r\n");
  EXPECT_EQ(rebound.status, 421) << rebound.raw;
  EXPECT_EQ(testing::request(server_->port(), "POST", "/api/met/p-foe").status, 501);
}

// Regression guard: the HTTP loop never waits for the store. With the store's
// thread busy with another call the list waits, and the state answers.
TEST_F(MetApiTest, TheListIsAnsweredOnTheStoresThreadWhileTheStateAnswers) {
  met_->know("p-me", {});
  std::promise<void> release;
  // A shared_future can be copied into the posted lambda, which a plain future could not.
  std::shared_future<void> busy = release.get_future().share();
  // Posted before the list is asked for, so the worker is already held when that request's work
  // arrives.
  worker_.post([busy] { busy.wait(); });
  auto list = std::async(std::launch::async, [&] { return get("p-foe"); });
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(testing::request(server_->port(), "GET", "/api/state").status, 200);
  // Until the release the checks are EXPECTs, which carry on after a failure. An early return
  // would leave the destructor of `list` waiting for a reply that the held worker cannot give.
  EXPECT_EQ(list.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout)
      << "the list was answered without the store's thread";
  // Must come before list.get(), which would otherwise wait for work queued behind the blocked
  // call.
  release.set_value();
  RawResponse r = list.get();
  EXPECT_EQ(r.status, 200) << r.raw;
  EXPECT_EQ(parse_json(r.body)->at("games").size(), 2u);
}

}  // namespace
}  // namespace qv
