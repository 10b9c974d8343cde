#pragma once
// An in-process stand-in for the game client: canned answers per path, an
// optional delay per request, and a log of what was asked and when.
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "client/client_api.h"
#include "core/json.h"

namespace qv::testing {

class FakeClient final : public ClientApi {
 private:
  // A session handle that forwards to a FakeClient the test keeps, for code
  // that owns the sessions it makes (the poller).
  class Handle final : public ClientApi {
   public:
    explicit Handle(ClientApi& target) : target_(target) {}

   protected:
    Response request(std::string_view path, double timeout) override {
      return target_.get(path, timeout);
    }

   private:
    ClientApi& target_;
  };

 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  struct Request {
    std::string path;  // as asked, query included
    TimePoint start;
    TimePoint end;
  };

  // Answers GETs of `path` (matched without its query) with this status and
  // body, after `delay` on top of the latency of every request.
  void answer(std::string_view path, int status, std::string body,
              std::chrono::milliseconds delay = {}) {
    std::lock_guard hold(mutex_);
    answers_[std::string(path)] = {Response{status, std::move(body)}, delay};
  }
  void answer_json(std::string_view path, const Json& body, std::chrono::milliseconds delay = {}) {
    answer(path, 200, body.dump(), delay);
  }
  // GETs of `path` get no answer at all, as when the connection breaks.
  void no_answer(std::string_view path) {
    std::lock_guard hold(mutex_);
    answers_[std::string(path)] = {Response{}, {}};
  }
  // The next GET of `path` gets `response` once, ahead of its standing
  // answer; several queue up in the order given.
  void answer_once(std::string_view path, Response response) {
    std::lock_guard hold(mutex_);
    once_[std::string(path)].push_back(std::move(response));
  }
  void forget(std::string_view path) {
    std::lock_guard hold(mutex_);
    answers_.erase(std::string(path));
  }
  // Every request takes this long before it answers.
  void latency(std::chrono::milliseconds delay) {
    std::lock_guard hold(mutex_);
    latency_ = delay;
  }

  // A new session that asks this fake; the fake must outlive it.
  std::unique_ptr<ClientApi> handle() { return std::make_unique<Handle>(*this); }

  std::vector<Request> requests() const {
    std::lock_guard hold(mutex_);
    return log_;
  }
  std::vector<std::string> paths() const {
    std::vector<std::string> out;
    for (const Request& r : requests()) out.push_back(r.path);
    return out;
  }
  void clear_log() {
    std::lock_guard hold(mutex_);
    log_.clear();
  }

 protected:
  Response request(std::string_view path, double /*timeout*/) override {
    const TimePoint start = std::chrono::steady_clock::now();
    Response response{404, R"({"errorCode":"RPC_ERROR","httpStatus":404})"};
    std::chrono::milliseconds delay;
    {
      std::lock_guard hold(mutex_);
      delay = latency_;
      const std::string key(path.substr(0, path.find('?')));
      auto it = answers_.find(key);
      if (it != answers_.end()) {
        response = it->second.response;
        delay += it->second.delay;
      }
      auto queued = once_.find(key);
      if (queued != once_.end() && !queued->second.empty()) {
        response = std::move(queued->second.front());
        queued->second.pop_front();
      }
    }
    if (delay.count() > 0) std::this_thread::sleep_for(delay);
    std::lock_guard hold(mutex_);
    log_.push_back({std::string(path), start, std::chrono::steady_clock::now()});
    return response;
  }

 private:
  struct Canned {
    Response response;
    std::chrono::milliseconds delay;
  };
  mutable std::mutex mutex_;
  std::map<std::string, Canned> answers_;
  std::map<std::string, std::deque<Response>> once_;
  std::chrono::milliseconds latency_{0};
  std::vector<Request> log_;
};

}  // namespace qv::testing
