#include "service/poller.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "analysis/dictionaries.h"
#include "analysis/entries.h"
#include "analysis/game_entries.h"
#include "analysis/swap_advice.h"
#include "analysis/warnings.h"
#include "client/game_client.h"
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

// The champion each member holds, in member order.
std::vector<std::optional<long long>> hands(const std::vector<ChampSelectMember>& members) {
  std::vector<std::optional<long long>> out;
  out.reserve(members.size());
  for (const auto& m : members) out.push_back(m.champion_in_hand());
  return out;
}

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
  Impl(Clock& c, StateStore& s, ClientFactory f, ClientFactory g)
      : clock(c), state(s), connect(std::move(f)), connect_game(std::move(g)) {}
  Clock& clock;
  StateStore& state;
  ClientFactory connect;
  ClientFactory connect_game;
  std::unique_ptr<ClientApi> client;
  std::unique_ptr<ClientApi> game;
  PhaseTracker tracker;
  // The team last built, kept so that a pick made afterwards changes the
  // document without asking the client again, and so that the teammates it
  // hid take their places once the game names them.
  struct Built {
    BuiltTeam team;
    NameById champions;
    std::optional<long long> queue_id;  // of the champion select, for the game that follows
    SwapAdvice advice;                  // as given in champion select
  };
  std::optional<Built> built;

  Clock::Duration pass();
  Clock::Duration game_pass();
  void champ_select_pass();
  void follow_picks(const std::vector<ChampSelectMember>& own);
  SwapAdvice publish_team(const std::vector<PlayerEntry>& entries,
                          const std::optional<SwapAdvice>& kept = std::nullopt);
  std::optional<long long> game_id();
};

Poller::Poller(Clock& clock, StateStore& state, std::optional<std::string> lol_root)
    : Poller(
          clock, state,
          [root = std::move(lol_root)] {
            const DiscoveryOptions quiet{.ask_on_console = false, .chosen_root = root};
            return std::make_unique<LCU>(discover_credentials(quiet), quiet);
          },
          [] { return std::make_unique<GameClient>(); }) {}
Poller::Poller(Clock& clock, StateStore& state, ClientFactory connect, ClientFactory game)
    : impl_(std::make_unique<Impl>(clock, state, std::move(connect), std::move(game))) {}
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
    if (!game && connect_game) game = connect_game();
    GameSides sides = game_sides(*client, game.get());
    if (!sides.opponents.empty()) {
      // The game's queue is the champion select's that led to it, when this run saw it.
      std::optional<long long> queue_id = built ? built->queue_id : std::nullopt;
      Player me = get_me(*client);
      std::vector<ChampSelectMember> named =
          built ? named_in_game(built->team, sides.own, me) : std::vector<ChampSelectMember>{};
      GameEntries entries = build_game_entries(*client, named, sides.opponents, me, queue_id);
      if (built && fill_hidden(built->team.entries, std::move(entries.teammates)) > 0)
        publish_team(built->team.entries, built->advice);
      std::string line = enemy_summary(entries.opponents);
      Json enemy = ser_enemy(entries.opponents, line);
      state.update([&](Json& doc) { doc["enemy"] = std::move(enemy); });
      tracker.remember_game(*id);
    }
  }
  return seconds(2);
}

void Poller::Impl::champ_select_pass() {
  LineUp lineup = session_members(*client);
  if (!lineup.in_session) return;
  if (!tracker.lineup_changed(lineup_signature(lineup.own))) return follow_picks(lineup.own);
  // What is built is the line-up after the wait, so that is the one remembered:
  // the next pass finds it unchanged and does not build it again.
  LineupSignature signature = settle_lineup(*client, clock, lineup);
  Dictionaries dicts = load_dicts(*client);
  auto entries =
      build_entries(*client, dicts, lineup.own, get_me(*client), {.queue_id = lineup.queue_id});
  SwapAdvice advice = publish_team(entries);
  built = Built{{lineup.own, std::move(entries)},
                std::move(dicts.champions),
                lineup.queue_id,
                std::move(advice)};
  tracker.remember_lineup(std::move(signature));
}

// The same line-up in the same order: only the champions in hand may differ.
void Poller::Impl::follow_picks(const std::vector<ChampSelectMember>& own) {
  if (!built) return;
  auto& members = built->team.members;
  if (members.size() != own.size() || hands(members) == hands(own)) return;
  for (std::size_t i = 0; i < own.size(); ++i) {
    members[i].champion_id = own[i].champion_id;
    members[i].pick_intent = own[i].pick_intent;
  }
  hold_champions(built->team.entries, members, built->champions);
  publish_team(built->team.entries, built->advice);
}

// `kept`: the swap advice to keep; worked out from the entries when none.
SwapAdvice Poller::Impl::publish_team(const std::vector<PlayerEntry>& entries,
                                      const std::optional<SwapAdvice>& kept) {
  SwapAdvice advice = kept ? *kept : swap_advice(entries);
  std::vector<std::string> lines = summary_lines(entries);
  Json team = ser_team(entries, advice.moves, advice.before, advice.after, advice.players, lines,
                       warn_texts(entries));
  state.update([&](Json& doc) { doc["team"] = std::move(team); });
  return advice;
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
