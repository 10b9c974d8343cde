#include "service/store_worker.h"

#include <utility>

namespace qv {

void StoreWorker::start(std::function<void()> idle, std::chrono::milliseconds period) {
  idle_ = std::move(idle);
  period_ = period;
  thread_ = std::thread([this] { run(); });
}

StoreWorker::~StoreWorker() { stop(); }

void StoreWorker::post(std::function<void()> job) {
  {
    std::lock_guard hold(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void StoreWorker::stop() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard hold(mutex_);
    stopping_ = true;
    dropped.swap(jobs_);
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
  // `dropped` goes here, outside the lock: a job may own what takes other locks.
}

void StoreWorker::run() {
  std::unique_lock hold(mutex_);
  while (!stopping_) {
    if (jobs_.empty()) {
      const bool woken = wake_.wait_for(hold, period_, [&] { return stopping_ || !jobs_.empty(); });
      if (!woken && idle_) {
        hold.unlock();
        try {
          idle_();
        } catch (...) {
          // The next period tries again.
        }
        hold.lock();
      }
      continue;
    }
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    hold.unlock();
    try {
      job();
    } catch (...) {
      // A job answers its own failures; nothing may end the thread.
    }
    job = nullptr;  // what it owned goes outside the lock
    hold.lock();
  }
}

}  // namespace qv
