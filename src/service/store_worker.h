#pragma once
// The data service's one thread for the player store: note saves and reads
// wait here for the store (another program's lock, a slow disk) while the
// HTTP event loop goes on answering. Jobs run one at a time, in order; with
// none queued the idle job runs every `period`.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace qv {

class StoreWorker {
 public:
  StoreWorker() = default;
  // Starts the thread; jobs posted before wait for it.
  void start(std::function<void()> idle, std::chrono::milliseconds period);
  // Stops and joins.
  ~StoreWorker();
  StoreWorker(const StoreWorker&) = delete;
  StoreWorker& operator=(const StoreWorker&) = delete;

  void post(std::function<void()> job);
  // Ends the thread after the job under way; jobs still queued are dropped
  // (their connections are closing with the service). Safe to call twice.
  void stop();

 private:
  void run();

  std::function<void()> idle_;
  std::chrono::milliseconds period_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace qv
