/*
 * Checks run_in_pool through batches of small callables whose timing or failure is forced. Results
 * are matched to tasks by index, a task's exception must surface from the call itself, and the
 * optional callback must run on the calling thread before the batch is over.
 */
#include "core/worker_pool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

namespace qv {
namespace {

TEST(WorkerPool, ResultsComeBackInSubmissionOrderWhateverFinishesFirst) {
  std::vector<std::function<int()>> tasks;
  for (int i = 0; i < 12; ++i) {
    tasks.push_back([i] {
      // Task 0 sleeps 24 ms and task 11 only 2 ms, so results gathered by completion would come
      // out misplaced.
      std::this_thread::sleep_for(std::chrono::milliseconds((12 - i) * 2));
      return i * i;
    });
  }
  auto results = run_in_pool<int>(8, tasks);
  ASSERT_EQ(results.size(), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(results[i], i * i);
}

TEST(WorkerPool, ATaskFailureReachesTheCallerAndEmptyBatchesAreFine) {
  std::vector<std::function<int()>> tasks = {[] { return 1; },
                                             []() -> int { throw std::runtime_error("bad game"); }};
  EXPECT_THROW(run_in_pool<int>(8, tasks), std::runtime_error);
  EXPECT_TRUE(run_in_pool<int>(8, {}).empty());
}

// Each ending is told on the calling thread while the others still run: the
// slow task goes on only once the quick one's ending has been told.
TEST(WorkerPool, EachEndingIsToldOnTheCallingThreadWhileOthersRun) {
  std::promise<void> quick_told;
  std::shared_future<void> told = quick_told.get_future().share();
  std::vector<std::function<int()>> tasks = {
      [told] {
        // The time limit turns a callback held back until the batch ends into a -1, not a
        // deadlock.
        return told.wait_for(std::chrono::seconds(10)) == std::future_status::ready ? 7 : -1;
      },
      [] { return 3; }, []() -> int { throw std::runtime_error("not told"); }};
  // Needs no lock, as the callback appends on the thread that later reads it.
  std::vector<std::pair<std::size_t, int>> endings;
  const auto caller = std::this_thread::get_id();
  EXPECT_THROW(run_in_pool<int>(3, tasks,
                                [&](std::size_t i, const int& value) {
                                  EXPECT_EQ(std::this_thread::get_id(), caller);
                                  endings.emplace_back(i, value);
                                  if (i == 1) quick_told.set_value();
                                }),
               std::runtime_error);
  // Task 0 waits for task 1's callback, hence 1 before 0; the throwing task 2 adds no pair.
  EXPECT_EQ(endings, (std::vector<std::pair<std::size_t, int>>{{1, 3}, {0, 7}}));
}

}  // namespace
}  // namespace qv
