#pragma once
// A pool that lives for one batch: runs tasks on up to `workers` threads and
// hands the results back in submission order. A task's exception is rethrown
// when its result is taken, after every worker has finished.
#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

namespace qv {

template <typename T>
std::vector<T> run_in_pool(std::size_t workers, const std::vector<std::function<T()>>& tasks) {
  struct Slot {
    std::optional<T> value;
    std::exception_ptr error;
  };
  std::vector<Slot> slots(tasks.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < tasks.size(); i = next++) {
      try {
        slots[i].value.emplace(tasks[i]());
      } catch (...) {
        slots[i].error = std::current_exception();
      }
    }
  };
  std::size_t n = std::max<std::size_t>(1, std::min(workers, tasks.size()));
  {
    std::vector<std::jthread> threads;
    threads.reserve(n);
    for (std::size_t i = 0; i < n; ++i) threads.emplace_back(work);
  }  // joined here: the pool is shut down before results are taken
  std::vector<T> results;
  results.reserve(tasks.size());
  for (auto& slot : slots) {
    if (slot.error) std::rethrow_exception(slot.error);
    results.push_back(std::move(*slot.value));
  }
  return results;
}

}  // namespace qv
