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

struct SessionTest : ::testing::Test {
  testing::ClientInstall client;
  std::unique_ptr<SimProcess> sim;

  void SetUp() override {
    sim = std::make_unique<SimProcess>(
        testing::SimOptions{testing::scenario_path("phases"), client.root()});
  }
  void TearDown() override { sim.reset(); }
};

TEST_F(SessionTest, AnswersAreValuesAndResetTheFailureCount) {
  LCU lcu(discover_credentials());
  EXPECT_EQ(lcu.port, sim->port());
  EXPECT_EQ(lcu.src, "lockfile");
  EXPECT_EQ(lcu.auth, basic_auth(sim->token()));

  auto [status, body] = lcu.get("/lol-gameflow/v1/gameflow-phase", 5);
  EXPECT_EQ(status, 200);
  EXPECT_TRUE(lcu.json("/lol-gameflow/v1/gameflow-phase").has_value());

  lcu.fails = 2;
  auto missing = lcu.get("/lol-no-such/v1/thing");
  EXPECT_EQ(missing.status, 404);
  EXPECT_FALSE(missing.body.empty());
  EXPECT_EQ(lcu.fails, 0);
  EXPECT_FALSE(lcu.json("/lol-no-such/v1/thing"));

  sim->fault("path=/lol-empty&status=204");
  EXPECT_EQ(lcu.get("/lol-empty/v1/x"), (Response{204, ""}));
  EXPECT_FALSE(lcu.json("/lol-empty/v1/x"));

  sim->fault("path=/lol-text&kind=notjson");
  EXPECT_EQ(lcu.get("/lol-text/v1/x").status, 200);
  EXPECT_FALSE(lcu.json("/lol-text/v1/x"));
  EXPECT_EQ(lcu.fails, 0);
}

TEST_F(SessionTest, ABodyThatBreaksOffCountsOneFailureAfterTheReset) {
  LCU lcu(discover_credentials());
  lcu.fails = 2;
  sim->fault("path=/lol-cut&kind=truncate");
  EXPECT_EQ(lcu.get("/lol-cut/v1/x"), (Response{std::nullopt, ""}));
  EXPECT_EQ(lcu.fails, 1);
  sim->fault("path=/lol-drop&kind=drop");
  EXPECT_EQ(lcu.get("/lol-drop/v1/x").status, std::nullopt);
  EXPECT_EQ(lcu.fails, 2);
}

TEST_F(SessionTest, RefusedRequestsCountAndEnsureAliveFindsTheRestartedClient) {
  LCU lcu(discover_credentials());
  long old_port = lcu.port;
  sim->stop();
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(lcu.get("/lol-gameflow/v1/gameflow-phase", 1).status, std::nullopt);
  std::ostringstream quiet;
  EXPECT_TRUE(lcu.ensure_alive(quiet));  // two failures: nothing happens
  EXPECT_EQ(quiet.str(), "");

  lcu.get("/lol-gameflow/v1/gameflow-phase", 1);
  EXPECT_EQ(lcu.fails, 3);
  sim->restart();
  std::ostringstream out;
  EXPECT_TRUE(lcu.ensure_alive(out));
  EXPECT_EQ(lcu.fails, 0);
  EXPECT_EQ(lcu.port, sim->port());
  EXPECT_NE(lcu.port, old_port);
  EXPECT_EQ(out.str(), "[info] 已重新连接客户端（端口 " + std::to_string(sim->port()) + "）\n");
  EXPECT_EQ(lcu.get("/lol-gameflow/v1/gameflow-phase").status, 200);
  EXPECT_EQ(out.str().find(lcu.token), std::string::npos);
}

TEST_F(SessionTest, EnsureAliveStaysQuietWhenNothingCanBeFound) {
  LCU lcu(discover_credentials());
  long port = lcu.port;
  std::string token = lcu.token;
  sim->stop();  // removes the lockfile; no log was written
  for (int i = 0; i < 3; ++i) lcu.get("/lol-gameflow/v1/gameflow-phase", 1);
  std::ostringstream out;
  ::testing::internal::CaptureStdout();  // the console question goes to standard output
  EXPECT_FALSE(lcu.ensure_alive(out));
  EXPECT_FALSE(lcu.ensure_alive(out));  // and tries again
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(lcu.port, port);
  EXPECT_EQ(lcu.token, token);
  EXPECT_EQ(lcu.fails, 3);
}

TEST_F(SessionTest, EnsureAliveIsQuietWhileTheFilesLeftBehindNameAClosedPort) {
  LCU lcu(discover_credentials());
  const long gone = lcu.port;
  sim->stop();
  // A client that crashed leaves its lockfile behind.
  testing::put_file(client.root() / "lockfile",
                    "LeagueClient:1:" + std::to_string(gone) + ":stale-token:https");
  for (int i = 0; i < 3; ++i) lcu.get("/lol-gameflow/v1/gameflow-phase", 1);
  std::ostringstream out;
  EXPECT_FALSE(lcu.ensure_alive(out));
  EXPECT_FALSE(lcu.ensure_alive(out));
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(lcu.fails, 3);
}

TEST_F(SessionTest, EightThreadsShareOneSessionAndTheirRequestsOverlap) {
  LCU lcu(discover_credentials());
  // Long enough that eight TLS handshakes on a loaded machine all end inside
  // it; requests taken one at a time would still span eight times as long.
  sim->fault("path=/lol-gameflow/v1/gameflow-phase&latency_ms=1500");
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
  ASSERT_EQ(log.size(), 8u);
  double latest_start = 0, earliest_end = 1e18;
  for (const auto& r : log) {
    latest_start = std::max(latest_start, r["start_ms"].get<double>());
    earliest_end = std::min(earliest_end, r["end_ms"].get<double>());
  }
  EXPECT_LT(latest_start, earliest_end) << "every request was in flight at one moment";
}

TEST(SessionFromLog, CredentialsReadFromTheClientLogAuthenticate) {
  testing::ClientInstall client;
  SimProcess sim({testing::scenario_path("phases"), client.root(), /*log=*/true});
  std::filesystem::remove(client.root() / "lockfile");
  LCU lcu(discover_credentials());
  EXPECT_NE(lcu.src.find("_LeagueClientUx.log"), std::string::npos);
  EXPECT_EQ(lcu.port, sim.port());
  EXPECT_EQ(lcu.token, sim.token());
  EXPECT_EQ(lcu.get("/lol-gameflow/v1/gameflow-phase").status, 200);
}

TEST(Guard, OnlyLoopbackAndOnlyGet) {
  EXPECT_NO_THROW(guard("https://127.0.0.1:1234/x"));
  EXPECT_NO_THROW(guard("https://LOCALHOST:1/x", "get"));
  EXPECT_NO_THROW(guard("https://[::1]:1/x"));
  struct Case {
    std::string url, method, message;
  };
  const Case cases[] = {
      {"https://example.com/x", "GET", "边界拦截：拒绝访问非本机地址 'example.com'"},
      {"https://127.0.0.1.evil.net:443/x", "GET",
       "边界拦截：拒绝访问非本机地址 '127.0.0.1.evil.net'"},
      {"https://riot:pw@10.0.0.1:1/x", "GET", "边界拦截：拒绝访问非本机地址 '10.0.0.1'"},
      {"https://127.0.0.1:1/x", "POST", "边界拦截：只允许 GET，收到 POST"},
      {"https://127.0.0.1:1/x", "delete", "边界拦截：只允许 GET，收到 delete"},
  };
  for (const auto& c : cases) {
    try {
      guard(c.url, c.method);
      ADD_FAILURE() << c.url << " passed";
    } catch (const GuardError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(BasicAuth, StandardPaddedBase64) {
  EXPECT_EQ(basic_auth(""), "Basic cmlvdDo=");
  EXPECT_EQ(basic_auth("a"), "Basic cmlvdDph");
  EXPECT_EQ(basic_auth("yg5i557AKiAW6IbgTzs69Q"), "Basic cmlvdDp5ZzVpNTU3QUtpQVc2SWJnVHpzNjlR");
}

}  // namespace
}  // namespace qv
