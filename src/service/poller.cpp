#include "service/poller.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "analysis/entries.h"
#include "analysis/swap_advice.h"
#include "analysis/warnings.h"
#include "client/lineup.h"
#include "client/phase_tracker.h"
#include "client/queries.h"
#include "client/session.h"
#include "core/json_read.h"
#include "service/state.h"
#include "service/state_document.h"

namespace qv {

namespace {

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// "Kind: message" on one line, for the document's error key.
std::string failure_text(const std::exception& e) {
  const char* kind = "Error";
  if (dynamic_cast<const GuardError*>(&e)) {
    kind = "GuardError";
  } else if (dynamic_cast<const std::filesystem::filesystem_error*>(&e)) {
    kind = "FileError";
  } else if (dynamic_cast<const Json::exception*>(&e)) {
    kind = "JsonError";
  } else if (dynamic_cast<const std::bad_alloc*>(&e)) {
    kind = "MemoryError";
  }
  std::string message = e.what();
  std::replace(message.begin(), message.end(), '\n', ' ');
  return std::string(kind) + ": " + message;
}

}  // namespace

struct Poller::Impl {
  Impl(Clock& c, StateStore& s, ClientFactory f) : clock(c), state(s), connect(std::move(f)) {}
  Clock& clock;
  StateStore& state;
  ClientFactory connect;
  std::unique_ptr<ClientApi> client;
  PhaseTracker tracker;

  Clock::Duration pass();
  Clock::Duration game_pass();
  void champ_select_pass();
  std::optional<long long> game_id();
};

Poller::Poller(Clock& clock, StateStore& state, std::optional<std::string> lol_root)
    : Poller(clock, state, [root = std::move(lol_root)] {
        const DiscoveryOptions quiet{.ask_on_console = false, .chosen_root = root};
        return std::make_unique<LCU>(discover_credentials(quiet), quiet);
      }) {}
Poller::Poller(Clock& clock, StateStore& state, ClientFactory connect)
    : impl_(std::make_unique<Impl>(clock, state, std::move(connect))) {}
Poller::~Poller() = default;
Clock::Duration Poller::pass() { return impl_->pass(); }

Clock::Duration Poller::Impl::pass() {
  try {
    if (!client) {
      try {
        client = connect();
      } catch (const CredentialError& e) {
        state.update([&](Json& doc) {
          doc["connected"] = false;
          doc["phase"] = "nocreds";
          doc["error"] = first_line(e.what());
        });
        return seconds(5);
      }
    }
    std::string phase = current_phase(*client);
    if (phase.empty()) {
      state.update([](Json& doc) {
        doc["connected"] = false;
        doc["phase"] = "";
        doc["error"] = "客户端未启动或已重启，等待重新连接";
      });
      client.reset();  // the next pass discovers a restarted client afresh
      return seconds(3);
    }
    state.update([&](Json& doc) {
      doc["connected"] = true;
      doc["phase"] = phase;
      doc["error"] = "";
      doc["updated"] = clock_text();
    });
    if (PhaseTracker::in_game(phase)) return game_pass();
    if (phase == "ChampSelect") champ_select_pass();
    return seconds(1.2);
  } catch (const std::exception& e) {
    state.update([&](Json& doc) { doc["error"] = failure_text(e); });
    return seconds(2);
  }
}

std::optional<long long> Poller::Impl::game_id() { return current_game_id(*client); }

Clock::Duration Poller::Impl::game_pass() {
  auto id = game_id();
  if (tracker.new_game(id)) {
    std::vector<ChampSelectMember> opponents = enemies_from_gameflow(*client);
    if (!opponents.empty()) {
      auto entries =
          build_entries(*client, opponents, get_me(*client), {.warn = false, .opponents = true});
      std::string line = enemy_summary(entries);
      Json enemy = ser_enemy(entries, line);
      state.update([&](Json& doc) { doc["enemy"] = std::move(enemy); });
      tracker.remember_game(*id);
    }
  }
  return seconds(2);
}

void Poller::Impl::champ_select_pass() {
  LineUp lineup = session_members(*client);
  if (!lineup.in_session) return;
  if (!tracker.lineup_changed(lineup_signature(lineup.own))) return;
  // What is built is the line-up after the wait, so that is the one remembered:
  // the next pass finds it unchanged and does not build it again.
  LineupSignature signature = settle_lineup(*client, clock, lineup);
  auto entries = build_entries(*client, lineup.own, get_me(*client), {.queue_id = lineup.queue_id});
  SwapAdvice advice = swap_advice(entries);
  std::vector<std::string> lines = summary_lines(entries);
  Json team = ser_team(entries, advice.moves, advice.before, advice.after, advice.players, lines);
  state.update([&](Json& doc) { doc["team"] = std::move(team); });
  tracker.remember_lineup(std::move(signature));
}

void Poller::run(std::stop_token stop) {
  std::mutex mutex;
  std::condition_variable_any wake;
  while (!stop.stop_requested()) {
    Clock::Duration pause = pass();
    std::unique_lock lock(mutex);
    wake.wait_for(lock, stop, pause, [] { return false; });
  }
}

}  // namespace qv
