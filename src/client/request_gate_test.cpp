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

// A refusal takes the limit back to the widest the client took, not below:
// the other refusals of one too-wide burst cost nothing more. Widths are what
// enter() returned for each request.
TEST(RequestGate, TheWidestAnsweredIsKeptAndARefusalFallsBackToIt) {
  struct Step {
    Outcome outcome;
    int width;
  };
  struct Case {
    const char* what;
    int start;
    std::vector<Step> steps;
    int limit, safe;
  };
  const std::vector<Case> cases = {
      {"nothing answered yet", 2, {}, 2, 0},
      {"the widest answered", 2, {{ok, 1}, {ok, 3}, {ok, 2}}, 5, 3},
      {"refused one wider than four: back to four", 6, {{ok, 4}, {no, 5}}, 4, 4},
      {"... and its twin refusal keeps it there", 6, {{ok, 4}, {no, 5}, {no, 5}}, 4, 4},
      {"refused at a width answered before: one less", 8, {{ok, 4}, {no, 4}}, 4, 3},
      {"the client took less than before: it follows", 8, {{ok, 6}, {no, 2}}, 4, 1},
      {"a refusal of unknown width falls back to the widest answered", 8, {{ok, 6}, {no, 0}}, 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RequestGate gate(c.start, 16);
    for (const Step& s : c.steps) {
      ASSERT_TRUE(gate.enter());
      gate.leave(s.outcome, s.width);
    }
    EXPECT_EQ(gate.limit(), c.limit);
    EXPECT_EQ(gate.safe_width(), c.safe);
  }
}

// A session that resumes a learnt width asks that many at once from its first
// request, and tries a width the client was not seen to take only after a run
// four times as long as the limit; within what it took, a run as long does.
TEST(RequestGate, AResumedWidthStartsThereAndGrowsByRuns) {
  RequestGate gate;
  gate.resume(4);
  EXPECT_EQ(gate.limit(), 4);
  EXPECT_EQ(gate.safe_width(), 4);
  std::vector<int> widths;
  for (int i = 0; i < 4; ++i) widths.push_back(gate.enter());
  EXPECT_EQ(widths, (std::vector<int>{1, 2, 3, 4}));
  for (int i = 0; i < 4; ++i) gate.leave(ok, 4);
  EXPECT_EQ(gate.limit(), 4) << "a run as long as the limit is not enough to pass four";
  for (int i = 0; i < 11; ++i) {
    ASSERT_TRUE(gate.enter());
    gate.leave(ok, 1);
  }
  EXPECT_EQ(gate.limit(), 4);
  ASSERT_TRUE(gate.enter());
  gate.leave(ok, 1);
  EXPECT_EQ(gate.limit(), 5) << "sixteen answers are";

  RequestGate wide(8, 16);
  wide.resume(2);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(wide.enter());
    wide.leave(ok, 5);  // taken wider before (another program's burst)
  }
  EXPECT_EQ(wide.limit(), 3) << "within what the client took, a run as long as the limit";
  wide.resume(99);
  EXPECT_EQ(wide.limit(), RequestGate::CEILING);
}

constexpr const char* kPath = "/lol-ranked/v1/ranked-stats/p-1";

// The one rule for asking again: a 503 after lengthening pauses, and with
// Retry::failures a failure of another kind once, a second later; never more
// than MAX_REQUESTS requests for one read.
TEST(GatedClient, AFailedReadIsAskedAgainAtMostFourTimesInAll) {
  struct Case {
    const char* what;
    Retry retry;
    std::vector<Response> first;  // ahead of the standing answer
    Response standing;
    Response seen;
    std::size_t requests;
    std::vector<double> pauses;
  };
  const Response busy{503, ""}, fine{200, "{}"}, none{std::nullopt, ""}, broken{500, ""};
  const std::vector<Case> cases = {
      {"an answer passes", Retry::busy, {}, fine, fine, 1, {}},
      {"busy, then an answer", Retry::busy, {busy}, fine, fine, 2, {0.2}},
      {"busy to the end", Retry::busy, {}, busy, busy, 4, {0.2, 0.4, 0.8}},
      {"other failures are the caller's to judge", Retry::busy, {}, broken, broken, 1, {}},
      {"no answer is not asked again", Retry::busy, {}, none, none, 1, {}},
      {"failures: no answer, once more", Retry::failures, {}, none, none, 2, {1}},
      {"failures: a 500, once more", Retry::failures, {}, broken, broken, 2, {1}},
      {"failures: busy to the end, still four",
       Retry::failures,
       {},
       busy,
       busy,
       4,
       {0.2, 0.4, 0.8}},
      // Regression: the history's own retry on top of the gate's asked eight times.
      {"failures: no answer, then busy: four in all",
       Retry::failures,
       {none},
       busy,
       busy,
       4,
       {1, 0.2, 0.4}},
      {"failures: no answer, then an answer", Retry::failures, {none}, fine, fine, 2, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::FakeClient client;
    testing::FakeClock clock;
    client.answer(kPath, c.standing.status.value_or(0), c.standing.body);
    if (!c.standing.status) client.no_answer(kPath);
    for (const Response& r : c.first) client.answer_once(kPath, r);
    GatedClient gated(client, {}, clock, c.retry);
    EXPECT_EQ(gated.get(kPath), c.seen);
    EXPECT_EQ(client.paths().size(), c.requests);
    ASSERT_EQ(clock.sleeps.size(), c.pauses.size());
    for (std::size_t i = 0; i < c.pauses.size(); ++i)
      EXPECT_EQ(clock.sleeps[i], seconds(c.pauses[i])) << i;
  }
}

// A gated client handed to code that gates its own requests (the follower's
// pass into a build) sends through the one gate: a request holds one place,
// and the gate is the client's.
TEST(GatedClient, AGatedClientOverAnotherUsesTheOneGate) {
  testing::FakeClient client;
  client.answer(kPath, 200, "{}");
  client.gate().resume(1);
  GatedClient outer(client);
  GatedClient inner(outer, {}, real_clock(), Retry::failures);
  EXPECT_EQ(&inner.gate(), &client.gate());
  EXPECT_EQ(inner.get(kPath), (Response{200, "{}"}));
  EXPECT_EQ(client.gate().in_flight(), 0);
  EXPECT_EQ(client.gate().safe_width(), 1);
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
