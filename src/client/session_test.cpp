// The session against the simulated client over real HTTPS.
#include "client/session.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "core/json_read.h"
#include "tests/support/client_install.h"
#include "tests/support/sim_process.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

using testing::SimProcess;

// The simulator is given the install folder's root, so client is declared before sim, and TearDown
// ends the simulator while that object still lives.
struct SessionTest : ::testing::Test {
  testing::ClientInstall client;
  std::unique_ptr<SimProcess> sim;

  void SetUp() override {
    sim = std::make_unique<SimProcess>(
        testing::SimOptions{testing::scenario_path("phases"), client.root()});
  }
  void TearDown() override { sim.reset(); }
};

// Discovery's credentials, as a session of this machine's client.
LCU session(std::stop_token stop = {}) { return LCU(testing::found_credentials(), stop); }

TEST_F(SessionTest, AnswersAreValues) {
  LCU lcu = session();
  EXPECT_EQ(lcu.port(), sim->port());
  EXPECT_EQ(lcu.source(), "lockfile");

  auto [status, body] = lcu.get("/lol-gameflow/v1/gameflow-phase", 5);
  EXPECT_EQ(status, 200);
  EXPECT_TRUE(lcu.json("/lol-gameflow/v1/gameflow-phase").has_value());

  // A 404 is still an answer: get keeps the status and body, while json yields no value.
  auto missing = lcu.get("/lol-no-such/v1/thing");
  EXPECT_EQ(missing.status, 404);
  EXPECT_FALSE(missing.body.empty());
  EXPECT_FALSE(lcu.json("/lol-no-such/v1/thing"));

  // The fault names only the start of the path requested next. A 204 has a status but no body, so
  // json has nothing to parse.
  sim->fault("path=/lol-empty&status=204");
  EXPECT_EQ(lcu.get("/lol-empty/v1/x"), (Response{204, ""}));
  EXPECT_FALSE(lcu.json("/lol-empty/v1/x"));

  // Status 200 does not make a body JSON: get reports success and json still gives nothing.
  sim->fault("path=/lol-text&kind=notjson");
  EXPECT_EQ(lcu.get("/lol-text/v1/x").status, 200);
  EXPECT_FALSE(lcu.json("/lol-text/v1/x"));

  // A body that breaks off, or no answer at all, is no answer.
  sim->fault("path=/lol-cut&kind=truncate");
  EXPECT_EQ(lcu.get("/lol-cut/v1/x"), (Response{std::nullopt, ""}));
  sim->fault("path=/lol-drop&kind=drop");
  EXPECT_EQ(lcu.get("/lol-drop/v1/x").status, std::nullopt);
}

// A stopping program does not wait out a slow client's time-outs.
TEST_F(SessionTest, AStopEndsARequestInFlight) {
  std::stop_source stop;
  LCU lcu = session(stop.get_token());
  // The 20 s delay is shorter than the 30 s time-out given below, so a time-out cannot be what
  // leaves the status empty.
  sim->fault("path=/lol-slow&latency_ms=20000");
  // Declared after stop, so its destructor joins the thread before the stop_source it refers to is
  // destroyed.
  std::jthread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stop.request_stop();
  });
  EXPECT_EQ(lcu.get("/lol-slow/v1/x", 30).status, std::nullopt);
  // Fails if the request ended by itself before the 300 ms were up.
  EXPECT_TRUE(stop.stop_requested());
}

TEST_F(SessionTest, EightThreadsShareOneSessionAndTheirRequestsOverlap) {
  LCU lcu = session();
  // Long enough that eight TLS handshakes on a loaded machine all end inside
  // it; requests taken one at a time would still span eight times as long.
  sim->fault("path=/lol-gameflow/v1/gameflow-phase&latency_ms=1500");
  // Leaves just the eight requests below in the log, which the size check counts on.
  sim->clear_log();
  std::vector<std::thread> threads;
  std::atomic<int> ok{0};
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&] {
      if (lcu.get("/lol-gameflow/v1/gameflow-phase").status == 200) ++ok;
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(ok, 8);
  Json log = sim->request_log();
  // Has to end the test on failure: with an empty log, the starting values 0 and 1e18 would pass
  // the overlap check.
  ASSERT_EQ(log.size(), 8u);
  double latest_start = 0, earliest_end = 1e18;
  for (const auto& r : log) {
    // All overlap when the last start comes before the first end: starts at 0 and 200 with ends at
    // 1500 and 1700 give 200 < 1500. One after another, the second start would follow the first
    // end.
    latest_start = std::max(latest_start, r["start_ms"].get<double>());
    earliest_end = std::min(earliest_end, r["end_ms"].get<double>());
  }
  EXPECT_LT(latest_start, earliest_end) << "every request was in flight at one moment";
}

TEST(SessionFromLog, CredentialsReadFromTheClientLogAuthenticate) {
  testing::ClientInstall client;
  SimProcess sim({testing::scenario_path("phases"), client.root(), /*log=*/true});
  // Takes the lockfile away as a source, so the port and token have to come from the log.
  std::filesystem::remove(client.root() / "lockfile");
  LCU lcu = session();
  EXPECT_NE(lcu.source().find("_LeagueClientUx.log"), std::string::npos);
  EXPECT_EQ(lcu.port(), sim.port());
  EXPECT_EQ(lcu.get("/lol-gameflow/v1/gameflow-phase").status, 200);
}

TEST(Guard, OnlyLoopbackAndOnlyGet) {
  EXPECT_NO_THROW(guard("https://127.0.0.1:1234/x"));
  EXPECT_NO_THROW(guard("https://LOCALHOST:1/x", "get"));
  EXPECT_NO_THROW(guard("https://[::1]:1/x"));
  using Refused = GuardError::Refused;
  struct Case {
    std::string url, method;
    Refused refused;
    std::string value;
  };
  // A host that merely begins with an allowed one is refused, and so is an address behind user
  // info. The method cases use an allowed host because guard tests the host first; the value keeps
  // the method's case as given.
  const Case cases[] = {
      {"https://example.com/x", "GET", Refused::host, "example.com"},
      {"https://127.0.0.1.evil.net:443/x", "GET", Refused::host, "127.0.0.1.evil.net"},
      {"https://riot:pw@10.0.0.1:1/x", "GET", Refused::host, "10.0.0.1"},
      {"https://127.0.0.1:1/x", "POST", Refused::method, "POST"},
      {"https://127.0.0.1:1/x", "delete", Refused::method, "delete"},
  };
  for (const auto& c : cases) {
    try {
      guard(c.url, c.method);
      ADD_FAILURE() << c.url << " passed";
    } catch (const GuardError& e) {
      EXPECT_EQ(e.refused(), c.refused) << c.url;
      EXPECT_EQ(e.value(), c.value);
    }
  }
}

TEST(BasicAuth, StandardPaddedBase64) {
  // "riot:" is 5 bytes, giving 8 characters with one "="; one byte more makes 6, which needs no
  // padding.
  EXPECT_EQ(basic_auth(""), "Basic cmlvdDo=");
  EXPECT_EQ(basic_auth("a"), "Basic cmlvdDph");
  EXPECT_EQ(basic_auth("yg5i557AKiAW6IbgTzs69Q"), "Basic cmlvdDp5ZzVpNTU3QUtpQVc2SWJnVHpzNjlR");
}

}  // namespace
}  // namespace qv
