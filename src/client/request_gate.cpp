#include "client/request_gate.h"

#include <algorithm>

namespace qv {

RequestGate::RequestGate(int start, int ceiling)
    : ceiling_(std::max(1, ceiling)),
      limit_(std::clamp(start, 1, ceiling_)),
      threshold_(ceiling_) {}

int RequestGate::enter(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  const std::uint64_t ticket = next_ticket_++;
  waiting_.push_back(ticket);
  // A place free at the moment of a stop is not taken either.
  const bool mine = turn_.wait(lock, stop, [&] {
    return waiting_.front() == ticket && in_flight_ < limit_;
  }) && !stop.stop_requested();
  waiting_.erase(std::find(waiting_.begin(), waiting_.end(), ticket));
  const int width = mine ? ++in_flight_ : 0;
  // The next in line may enter too (a place left), or is now at the front.
  lock.unlock();
  turn_.notify_all();
  return width;
}

void RequestGate::leave(Outcome outcome, int width) {
  {
    std::lock_guard hold(mutex_);
    --in_flight_;
    if (outcome == Outcome::refused) {
      // Refused at this width: one less is the most the client is known to take.
      if (width > 0) safe_ = std::min(safe_, width - 1);
      // The other refusals of the same too-wide burst take it no lower.
      limit_ = std::min(limit_, std::max({1, limit_ / 2, safe_}));
      threshold_ = limit_;
      run_ = 0;
    } else {
      safe_ = std::max(safe_, width);
      // Past a refusal a run as long as the limit grows it; to a width the
      // client has not been seen to take, a run four times as long: each such
      // try costs a refusal when the client is at its width.
      int run = limit_ < threshold_ ? 1 : limit_;
      if (limit_ >= threshold_ && safe_ > 0 && limit_ >= safe_) run *= 4;
      if (limit_ < ceiling_ && ++run_ >= run) {
        ++limit_;
        run_ = 0;
      }
    }
  }
  turn_.notify_all();
}

void RequestGate::resume(int width) {
  {
    std::lock_guard hold(mutex_);
    limit_ = threshold_ = safe_ = std::clamp(width, 1, ceiling_);
    run_ = 0;
  }
  turn_.notify_all();
}

int RequestGate::limit() const {
  std::lock_guard hold(mutex_);
  return limit_;
}

int RequestGate::in_flight() const {
  std::lock_guard hold(mutex_);
  return in_flight_;
}

int RequestGate::safe_width() const {
  std::lock_guard hold(mutex_);
  return safe_;
}

}  // namespace qv
