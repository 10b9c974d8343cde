#pragma once
// A pool that lives for one batch: runs tasks on up to `workers` threads and
// hands the results back in submission order. A task's exception is rethrown
// when its result is taken, after every worker has finished.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace qv {

// `on_done(i, result)` is called on the calling thread as each task ends, in
// the order they end, before the results are handed back; a task that threw
// is not told. The workers go on meanwhile.
template <typename T>
std::vector<T> run_in_pool(std::size_t workers, const std::vector<std::function<T()>>& tasks,
                           const std::function<void(std::size_t, const T&)>& on_done) {
  struct Slot {
    std::optional<T> value;
    std::exception_ptr error;
  };
  std::vector<Slot> slots(tasks.size());
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::condition_variable ended;
  std::vector<std::size_t> finished;  // tasks ended and not yet told, guarded by `mutex`
  auto work = [&] {
    for (std::size_t i = next++; i < tasks.size(); i = next++) {
      try {
        slots[i].value.emplace(tasks[i]());
      } catch (...) {
        slots[i].error = std::current_exception();
      }
      {
        std::lock_guard lock(mutex);
        finished.push_back(i);
      }
      ended.notify_one();
    }
  };
  std::size_t n = std::max<std::size_t>(1, std::min(workers, tasks.size()));
  {
    std::vector<std::jthread> threads;
    threads.reserve(n);
    for (std::size_t i = 0; i < n; ++i) threads.emplace_back(work);
    std::vector<std::size_t> batch;
    for (std::size_t told = 0; told < tasks.size(); told += batch.size()) {
      {
        std::unique_lock lock(mutex);
        ended.wait(lock, [&] { return !finished.empty(); });
        batch.swap(finished);
        finished.clear();
      }
      if (on_done) {
        for (std::size_t i : batch)
          if (slots[i].value) on_done(i, *slots[i].value);
      }
    }
  }  // joined here: the pool is shut down before results are taken
  std::vector<T> results;
  results.reserve(tasks.size());
  for (auto& slot : slots) {
    if (slot.error) std::rethrow_exception(slot.error);
    results.push_back(std::move(*slot.value));
  }
  return results;
}

template <typename T>
std::vector<T> run_in_pool(std::size_t workers, const std::vector<std::function<T()>>& tasks) {
  return run_in_pool<T>(workers, tasks, {});
}

}  // namespace qv
