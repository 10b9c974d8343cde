// The HTTPS client against lcu-sim: bounded bodies, the overall deadline,
// cancellation by the caller, and one kept-alive connection per thread.
#include "platform/https.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/sim_process.h"

namespace qv::platform {
namespace {

using Clock = std::chrono::steady_clock;
using testing::SimOptions;
using testing::SimProcess;
using testing::TempDir;

const std::string PHASE = "/lol-gameflow/v1/gameflow-phase";
const std::string CHAMPIONS = "/lol-game-data/assets/v1/champion-summary.json";

class Https : public ::testing::Test {
 protected:
  Https() : sim_(SimOptions{testing::scenario_path("phases"), dir_.path() / "client", false, 0}) {}

  HttpsResponse get(const std::string& path, double timeout_s = 10, std::stop_token stop = {}) {
    return https_get(sim_.url(path), {{"Authorization", sim_.auth()}}, timeout_s, stop);
  }

  TempDir dir_;
  SimProcess sim_;
};

// A 30 MB answer once went whole into memory and into the state document.
TEST_F(Https, ABodyBeyondTheCapIsRefusedAndOneAtTheCapIsRead) {
  sim_.fault("path=" + PHASE + "&kind=big&bytes=20000000");
  auto big = get(PHASE);
  EXPECT_FALSE(big.complete);
  EXPECT_LE(big.body.size(), MAX_BODY_BYTES);

  sim_.clear_faults();
  sim_.fault("path=" + PHASE + "&kind=big&bytes=" + std::to_string(MAX_BODY_BYTES));
  auto at_cap = get(PHASE);
  EXPECT_EQ(at_cap.status, 200);
  EXPECT_TRUE(at_cap.complete);
  EXPECT_EQ(at_cap.body.size(), MAX_BODY_BYTES);
  EXPECT_EQ(at_cap.body.substr(0, 8), "\"None\"  ");
}

// A byte every 300 ms never counts as a stall of 1 s; the answer (hundreds of
// bytes) would take minutes, and used to hold the request that long.
TEST_F(Https, ATrickledAnswerEndsAtTheDeadline) {
  sim_.fault("path=" + CHAMPIONS + "&kind=trickle&slow_ms=300");
  const auto start = Clock::now();
  auto r = get(CHAMPIONS, 1.0);
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_FALSE(r.complete);
  EXPECT_GE(took, request_deadline_s(1.0) - 0.2);
  EXPECT_LT(took, request_deadline_s(1.0) + 5);
}

TEST_F(Https, TheCallerCanCancelARequestItNoLongerWants) {
  sim_.fault("path=" + PHASE + "&latency_ms=20000");
  std::stop_source stop;
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stop.request_stop();
  });
  const auto start = Clock::now();
  auto r = get(PHASE, 25, stop.get_token());
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  canceller.join();
  EXPECT_FALSE(r.status);
  EXPECT_LT(took, 10.0) << "not the 20 s answer, nor the 25 s time-out";

  auto already = get(PHASE, 25, stop.get_token());
  EXPECT_FALSE(already.status) << "a stopped token sends nothing";
  sim_.clear_faults();
  EXPECT_EQ(get(PHASE).status, 200) << "the thread's next request is unaffected";
}

TEST_F(Https, EachThreadKeepsItsOwnConnectionAlive) {
  sim_.clear_log();
  for (int i = 0; i < 3; ++i) ASSERT_EQ(get(PHASE).status, 200);
  std::thread([&] { EXPECT_EQ(get(PHASE).status, 200); }).join();
  // A connection the client drops is replaced on the next request.
  sim_.fault("path=" + PHASE + "&kind=drop&skip=0");
  EXPECT_FALSE(get(PHASE).status);
  sim_.clear_faults();
  EXPECT_EQ(get(PHASE).status, 200);

  Json log = sim_.request_log();
  ASSERT_GE(log.size(), 6u);
  const Json first = log[0]["connection"];
  EXPECT_EQ(log[1]["connection"], first);
  EXPECT_EQ(log[2]["connection"], first);
  EXPECT_NE(log[3]["connection"], first) << "another thread, another connection";
  EXPECT_EQ(log.back()["status"], 200);
  EXPECT_NE(log.back()["connection"], first);
}

// Pins a kept connection that the client has closed while it sat idle (as
// the client does after a while) turning the next poll into "no answer".
TEST_F(Https, AKeptConnectionTheClientClosedIsReplacedWithoutAFailure) {
  ASSERT_EQ(get(PHASE).status, 200);
  sim_.fault("path=" + PHASE + "&kind=hangup");
  for (int i = 0; i < 3; ++i) {
    auto r = get(PHASE);
    EXPECT_EQ(r.status, 200) << "request " << i;
    EXPECT_TRUE(r.complete) << "request " << i;
    EXPECT_EQ(r.body, "\"None\"") << "request " << i;
  }
  sim_.clear_faults();
  ASSERT_EQ(get(PHASE).status, 200);

  Json log = sim_.request_log();
  ASSERT_GE(log.size(), 5u);
  // After each hang-up the next request went out on a fresh connection.
  for (std::size_t i = log.size() - 3; i < log.size(); ++i) {
    EXPECT_EQ(log[i]["status"], 200);
    EXPECT_NE(log[i]["connection"], log[i - 1]["connection"]) << "entry " << i;
  }
}

}  // namespace
}  // namespace qv::platform
