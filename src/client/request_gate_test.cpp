// The gate a burst of client requests goes through, and the client that
// sends them through it.
#include "client/request_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "client/gated_client.h"
#include "tests/support/fake_client.h"
#include "tests/support/fake_clock.h"

namespace qv {
namespace {

using Outcome = RequestGate::Outcome;
constexpr Outcome ok = Outcome::answered;
constexpr Outcome no = Outcome::refused;

TEST(RequestGate, AnswersGrowTheLimitAndRefusalsHalveIt) {
  struct Case {
    const char* what;
    int start, ceiling;
    std::vector<Outcome> outcomes;  // one request after another
    int limit;
  };
  const std::vector<Case> cases = {
      {"starts where it is told", 2, 16, {}, 2},
      {"each answer adds one until the first refusal", 2, 16, {ok, ok, ok}, 5},
      {"never above the ceiling", 2, 4, std::vector<Outcome>(10, ok), 4},
      {"a refusal halves it", 8, 16, {no}, 4},
      {"halving rounds down", 5, 16, {no}, 2},
      {"never below one", 2, 16, {no, no, no}, 1},
      {"after a refusal, one more per run of answers as long as the limit",
       8,
       16,
       {no, ok, ok, ok},
       4},
      {"... the run complete", 8, 16, {no, ok, ok, ok, ok}, 5},
      {"... and the next run is one longer", 8, 16, {no, ok, ok, ok, ok, ok, ok, ok, ok}, 5},
      {"... which grows it again", 8, 16, {no, ok, ok, ok, ok, ok, ok, ok, ok, ok}, 6},
      {"a refusal mid-run starts the run afresh", 8, 16, {no, ok, ok, ok, no, ok, ok}, 3},
      {"at one a run is one answer, at two it is two", 4, 16, {no, no, ok, ok, ok}, 3},
      {"a start out of range is brought in", 0, 3, {}, 1},
      {"... at either end", 9, 3, {}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RequestGate gate(c.start, c.ceiling);
    for (Outcome o : c.outcomes) {
      ASSERT_TRUE(gate.enter());
      gate.leave(o);
    }
    EXPECT_EQ(gate.limit(), c.limit);
    EXPECT_EQ(gate.in_flight(), 0);
  }
}

TEST(RequestGate, NoMoreRequestsAreInFlightThanTheLimit) {
  RequestGate gate(2, 2);
  std::atomic<int> now{0}, most{0};
  {
    std::vector<std::jthread> requests;
    for (int i = 0; i < 12; ++i) {
      requests.emplace_back([&] {
        ASSERT_TRUE(gate.enter());
        const int n = ++now;
        int seen = most.load();
        while (n > seen && !most.compare_exchange_weak(seen, n)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        --now;
        gate.leave(ok);
      });
    }
  }
  // At most the limit; how many overlap depends on the threads' timing (under
  // ThreadSanitizer they may not overlap at all).
  EXPECT_LE(most.load(), 2);
  EXPECT_EQ(gate.in_flight(), 0);
}

TEST(RequestGate, AStopEndsTheWaitWithoutTakingAPlace) {
  RequestGate gate(1, 1);
  ASSERT_TRUE(gate.enter());
  std::stop_source stop;
  std::atomic<bool> entered{true};
  std::jthread waiter([&] { entered = gate.enter(stop.get_token()); });
  stop.request_stop();
  waiter.join();
  EXPECT_FALSE(entered);
  gate.leave(ok);
  EXPECT_EQ(gate.in_flight(), 0);
  EXPECT_TRUE(gate.enter()) << "the stopped waiter left the line";
  gate.leave(ok);
}

constexpr const char* kPath = "/lol-ranked/v1/ranked-stats/p-1";

TEST(GatedClient, ABusyAnswerIsAskedAgainAfterAPauseAFewTimes) {
  struct Case {
    const char* what;
    std::vector<Response> first;  // ahead of the standing answer
    Response standing;
    Response seen;
    std::size_t requests;
    int limit;  // the gate's, from 2
  };
  const Response busy{503, ""}, fine{200, "{}"}, none{std::nullopt, ""};
  const std::vector<Case> cases = {
      {"an answer passes", {}, fine, fine, 1, 3},
      {"busy, then an answer", {busy}, fine, fine, 2, 2},
      {"busy to the end", {}, busy, busy, 1 + REFUSED_RETRIES, 1},
      {"other failures are the caller's to judge", {}, {500, ""}, {500, ""}, 1, 3},
      {"no answer is not asked again, yet halves the limit", {}, none, none, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::FakeClient client;
    testing::FakeClock clock;
    client.answer(kPath, c.standing.status.value_or(0), c.standing.body);
    if (!c.standing.status) client.no_answer(kPath);
    for (const Response& r : c.first) client.answer_once(kPath, r);
    GatedClient gated(client, {}, clock);
    EXPECT_EQ(gated.get(kPath), c.seen);
    EXPECT_EQ(client.paths().size(), c.requests);
    EXPECT_EQ(client.gate().limit(), c.limit);
    // The pauses lengthen: 0.2 s, 0.4 s, 0.8 s.
    ASSERT_EQ(clock.sleeps.size(), c.requests - 1);
    for (std::size_t i = 1; i < clock.sleeps.size(); ++i)
      EXPECT_EQ(clock.sleeps[i], 2 * clock.sleeps[i - 1]);
  }
}

TEST(GatedClient, AStoppedBuildAsksNothing) {
  testing::FakeClient client;
  client.answer(kPath, 200, "{}");
  std::stop_source stop;
  stop.request_stop();
  GatedClient gated(client, stop.get_token());
  EXPECT_EQ(gated.get(kPath), Response{});
  EXPECT_TRUE(client.paths().empty());
}

}  // namespace
}  // namespace qv
