#include "core/worker_pool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace qv {
namespace {

TEST(WorkerPool, ResultsComeBackInSubmissionOrderWhateverFinishesFirst) {
  std::vector<std::function<int()>> tasks;
  for (int i = 0; i < 12; ++i) {
    tasks.push_back([i] {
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

}  // namespace
}  // namespace qv
