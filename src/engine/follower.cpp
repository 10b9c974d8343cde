#include "engine/follower.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>

#include "analysis/premades.h"
#include "analysis/wording.h"
#include "client/client_api.h"
#include "client/finished_game.h"
#include "client/gate_pace.h"
#include "client/queries.h"
#include "engine/dictionary_cache.h"
#include "engine/entries.h"
#include "platform/tcp_probe.h"

namespace qv {
namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The champion each member holds, in member order.
std::vector<std::optional<long long>> hands(const std::vector<ChampSelectMember>& members) {
  std::vector<std::optional<long long>> out;
  out.reserve(members.size());
  for (const auto& m : members) out.push_back(m.champion_in_hand());
  return out;
}

// How often a finished game is asked for before it is given up on: the
// match history may take a minute to have a game that has just ended.
constexpr int RECORD_TRIES = 30;

std::string one_line(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

}  // namespace

Follower::Follower(Clock& clock, FollowerObserver& observer, Connect connect, ConnectGame game,
                   FollowOptions options, std::optional<Connection> first)
    : clock_(clock),
      observer_(observer),
      connect_(std::move(connect)),
      connect_game_(std::move(game)),
      options_(options),
      connection_() {
  if (first) open_session(std::move(*first));
}

Follower::~Follower() = default;

PassOutcome Follower::pass(std::stop_token stop) {
  if (stop.stop_requested()) return PassOutcome::stopped;
  try {
    if (!connection_) {
      auto found = connect_();
      if (!found) {
        tracker_.leave_game();
        tracker_.forget_lineup();
        observer_.no_credentials(found.error());
        return PassOutcome::no_credentials;
      }
      open_session(std::move(*found));
    }
    // Every request of the pass, the phase read first, waits its turn at the
    // session's gate; a busy answer is asked again there after a pause.
    gated_.emplace(*connection_->client, stop, clock_);
    PhaseRead read = read_phase(*gated_);
    if (stop.stop_requested()) return PassOutcome::stopped;
    if (read.busy) {
      // Busy is not lost: the session, the line-up and what was built stay.
      observer_.client_busy();
      return PassOutcome::client_busy;
    }
    std::string phase = std::move(read.phase);
    if (phase.empty()) {
      // The reconnect rule: a session that cannot say the phase is dropped,
      // and the next pass discovers the client afresh (a restarted client
      // has a new port and token).
      const bool answering =
          connection_->port > 0 &&
          platform::tcp_connects(connection_->port, std::chrono::milliseconds(600));
      drop_session();
      tracker_.leave_game();
      tracker_.forget_lineup();
      observer_.client_lost(answering);
      return PassOutcome::client_lost;
    }
    if (!answered_) {
      answered_ = true;
      if (connection_->locale.empty())
        connection_->locale = client_locale(*gated_, connection_->log_locale);
      connection_->lang = options_.lang.value_or(lang_for_locale(connection_->locale));
      observer_.client_found(*connection_);
    }
    observer_.phase_read(phase);
    return connected_pass(phase, stop);
  } catch (const GuardError& e) {
    observer_.request_refused(e);
    return PassOutcome::failed;
  } catch (const std::exception& e) {
    // Nothing the client sends should get here; if it does, the next pass
    // goes on with what the follower knew.
    observer_.pass_failed(one_line(e.what()));
    return PassOutcome::failed;
  }
}

PassOutcome Follower::connected_pass(const std::string& phase, std::stop_token stop) {
  ClientApi& client = *gated_;
  if (phase == "ReadyCheck" && !preloaded_) {
    // The first champion select of the run then finds the names cached.
    load_dicts(client, connection_->locale);
    preloaded_ = true;
    observer_.dictionaries_preloaded();
  }
  if (PhaseTracker::in_game(phase)) return game_pass(stop);
  tracker_.leave_game();
  // The game just played is recorded once it has ended, before any other:
  // the end-of-game screen tells of it only while it shows.
  if (playing_) {
    to_record_.emplace_front(*playing_, 0);
    playing_.reset();
  }
  if (phase != "ChampSelect") {
    tracker_.forget_lineup();
    record_one();
    return PassOutcome::no_champ_select;
  }
  return champ_select_pass(stop);
}

PassOutcome Follower::champ_select_pass(std::stop_token stop) {
  ClientApi& client = *gated_;
  LineUp lineup = session_members(client, me());
  // A stop ends the request as unanswered: nothing to tell of.
  if (stop.stop_requested()) return PassOutcome::stopped;
  if (lineup.busy) {
    observer_.client_busy();
    return PassOutcome::client_busy;
  }
  if (lineup.trouble != ClientTrouble::none) {
    // Champion select is on, and the client did not say who is in it.
    observer_.pass_failed(champ_select_unread(lineup.trouble, connection_->lang));
    return PassOutcome::failed;
  }
  if (!lineup.in_session) {
    tracker_.forget_lineup();
    return PassOutcome::no_champ_select;
  }
  if (!tracker_.lineup_changed(lineup_signature(lineup.own))) {
    follow_picks(lineup.own);
    // Never before the report: a pass that builds records nothing.
    record_one();
    return PassOutcome::champ_select;
  }
  observer_.team_building();
  // What is built is the line-up after the wait, so that is the one
  // remembered: the next pass finds it unchanged and does not build it again.
  LineupSignature signature = settle_lineup(client, clock_, lineup, me(), stop);
  if (stop.stop_requested()) return PassOutcome::stopped;
  build_team(std::move(lineup), stop);
  if (stop.stop_requested()) return PassOutcome::stopped;
  tracker_.remember_lineup(std::move(signature));
  return PassOutcome::champ_select;
}

void Follower::build_team(LineUp lineup, std::stop_token stop) {
  ClientApi& client = *gated_;
  const auto start = std::chrono::steady_clock::now();
  // The player's party, asked beside the build rather than before it.
  std::vector<std::string> party;
  std::jthread lobby([&] { party = party_members(client); });
  Dictionaries dicts = load_dicts(client, connection_->locale);
  lobby.join();
  mark_party(lineup.own, party);
  TeamReport report;
  report.team.entries =
      build_entries(client, dicts, lineup.own, me(),
                    {.queue_id = lineup.queue_id,
                     .lang = connection_->lang,
                     .stop = stop,
                     .on_progress = [&](const std::vector<std::optional<PlayerEntry>>& so_far) {
                       observer_.team_progress(partial(so_far, lineup.own));
                     }});
  if (options_.champ_select_opponents && !stop.stop_requested()) {
    report.other = build_entries(
        client, dicts, lineup.other, me(),
        {.queue_id = lineup.queue_id, .warn = false, .lang = connection_->lang, .stop = stop});
  }
  if (stop.stop_requested()) return;
  report.team.members = std::move(lineup.own);
  mark_premades(report.team.entries);
  mark_premades(report.other);
  report.advice = swap_advice(report.team.entries);
  recall(report.team.entries, dicts.champions);
  // The opponents champion select shows (blind and draft picks) may be met before too.
  recall(report.other, dicts.champions, report.team.entries);
  if (options_.memory) {
    // Games the player played while nothing was watching: his newest ones
    // the memory lacks are recorded in the passes that follow.
    for (const PlayerEntry& e : report.team.entries) {
      if (!e.is_self || !e.ok()) continue;
      int taken = 0;
      for (const Game& g : e.summary.games) {
        if (taken == 3) break;
        if (!g.id || *g.id <= 0 || g.remake) continue;
        ++taken;
        // An old game the client no longer has is not asked for long.
        if (std::none_of(to_record_.begin(), to_record_.end(),
                         [&](const auto& p) { return p.first == *g.id; }))
          to_record_.emplace_back(*g.id, RECORD_TRIES - 2);
      }
    }
  }
  report.queue_id = lineup.queue_id;
  report.champions = std::move(dicts.champions);
  report.elapsed_s = seconds_since(start);
  team_ = std::move(report);
  observer_.team_built(*team_);
  keep_pace();
}

// The members the lobby lists are one party (-1: no game's teamParticipantId
// is negative); the others' parties are not known.
void Follower::mark_party(std::vector<ChampSelectMember>& own,
                          const std::vector<std::string>& party) {
  for (ChampSelectMember& m : own) {
    const std::string& puuid = m.player.puuid;
    if (!puuid.empty() && std::find(party.begin(), party.end(), puuid) != party.end()) m.party = -1;
  }
}

// The game session says who queued with whom on the player's side too.
bool Follower::learn_parties(const std::vector<ChampSelectMember>& own_side) {
  if (!team_) return false;
  bool learnt = false;
  auto& members = team_->team.members;
  for (std::size_t i = 0; i < members.size() && i < team_->team.entries.size(); ++i) {
    for (const ChampSelectMember& m : own_side) {
      if (!m.party || m.player.puuid.empty() || m.player.puuid != members[i].player.puuid) continue;
      if (team_->team.entries[i].party != m.party) {
        team_->team.entries[i].party = members[i].party = m.party;
        learnt = true;
      }
    }
  }
  return learnt;
}

// The same line-up in the same order: only the champions in hand may differ.
void Follower::follow_picks(const std::vector<ChampSelectMember>& own) {
  if (!team_) return;
  auto& members = team_->team.members;
  if (members.size() != own.size()) return;
  const auto before = hands(members);
  const auto now = hands(own);
  if (before == now) return;
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < own.size(); ++i) {
    if (before[i] != now[i]) changed.push_back(i);
    members[i].champion_id = own[i].champion_id;
    members[i].pick_intent = own[i].pick_intent;
  }
  hold_champions(team_->team.entries, members, team_->champions);
  recall_notes(team_->team.entries);
  observer_.picks_changed(*team_, changed);
}

PassOutcome Follower::game_pass(std::stop_token stop) {
  if (tracker_.game_reported()) return PassOutcome::in_game;  // this stay is done
  std::optional<GameSession> session = game_session(*gated_);
  const std::optional<long long> id = session ? session->game_id : std::nullopt;
  if (id && *id > 0) playing_ = *id;
  if (id && opponents_ && opponents_->game_id == *id) {
    // Built before this stay began: told again, asked for nothing.
    tracker_.mark_game_reported();
    recall_notes(opponents_->entries);
    observer_.opponents_again(*opponents_);
    return PassOutcome::in_game;
  }
  // Without a game id there is no telling this game from the last: a later
  // pass asks again, as it does while the game names no opponents.
  if (!tracker_.new_game(id)) return PassOutcome::in_game;
  if (build_opponents(*session, stop)) {
    tracker_.remember_game(*id);
    tracker_.mark_game_reported();
  }
  return stop.stop_requested() ? PassOutcome::stopped : PassOutcome::in_game;
}

bool Follower::build_opponents(const GameSession& session, std::stop_token stop) {
  ClientApi& client = *gated_;
  if (!game_ && connect_game_) game_ = connect_game_();
  const Player& my = me();
  // The game's own list is asked for the own side only when champion select hid some of it.
  const bool hid = team_ && team_->team.has_hidden();
  GameSides sides =
      sides_in_game(client, game_.get(), session, my, hid ? LookUp::both_sides : LookUp::opponents);
  std::vector<ChampSelectMember>& opponents = sides.opponents;
  std::erase_if(opponents, [&](const ChampSelectMember& m) {
    return !my.puuid.empty() && m.player.puuid == my.puuid;
  });
  // The other side lists nobody yet, or never will (the practice tool): a
  // later pass asks again. Names the client hides are listed, without ids.
  if (opponents.empty()) return false;
  observer_.opponents_building(opponents.size(), session.champion_selections);
  const auto start = std::chrono::steady_clock::now();
  std::vector<ChampSelectMember> named =
      team_ ? named_in_game(team_->team, sides.own, my) : std::vector<ChampSelectMember>{};
  // The game's queue; the champion select's that led to it when the game does not say.
  std::optional<long long> queue_id = session.queue_id;
  if (!queue_id && team_) queue_id = team_->queue_id;
  GameEntries built = build_game_entries(
      client, named, opponents, my, queue_id,
      {.lang = connection_->lang,
       .locale = connection_->locale,
       .stop = stop,
       .on_progress = [&](const std::vector<std::optional<PlayerEntry>>& so_far) {
         observer_.opponents_progress(partial(so_far, opponents));
       }});
  if (stop.stop_requested()) return false;
  const double elapsed = seconds_since(start);
  const NameById champions =
      team_ ? team_->champions : load_dicts(client, connection_->locale).champions;
  recall(built.teammates, champions);
  recall(built.opponents, champions);
  const bool filled = team_ && fill_hidden(team_->team.entries, std::move(built.teammates)) > 0;
  const bool parties = learn_parties(sides.own);
  if (filled || parties) {
    recall_notes(team_->team.entries);
    mark_premades(team_->team.entries);
  }
  mark_premades(built.opponents);
  if (filled) {
    observer_.hidden_named(*team_);
  } else if (parties) {
    observer_.parties_known(*team_);
  }
  opponents_ = OpponentsReport{*session.game_id, std::move(built.opponents), elapsed};
  observer_.opponents_built(*opponents_);
  keep_pace();
  return true;
}

void Follower::recall(std::vector<PlayerEntry>& entries, const NameById& champions,
                      const std::vector<PlayerEntry>& beside) {
  if (!options_.memory) return;
  // Every history at hand shows games shared with the player: his own too.
  std::vector<const PlayerEntry*> seen;
  for (const PlayerEntry& e : entries) seen.push_back(&e);
  for (const PlayerEntry& e : beside) seen.push_back(&e);
  if (team_) {
    for (const PlayerEntry& e : team_->team.entries) seen.push_back(&e);
  }
  options_.memory->recall(entries, me(), seen, champions);
  tell_memory();
}

// What the memory says is told when it changes: a trouble once, and its end.
void Follower::tell_memory() {
  MemoryNews news = options_.memory->news();
  if (news == memory_said_) return;
  memory_said_ = std::move(news);
  observer_.memory_news(memory_said_);
}

// A report told again: what the player wrote on the page since it was built shows.
void Follower::recall_notes(std::vector<PlayerEntry>& entries) {
  if (options_.memory) options_.memory->recall_notes(entries);
}

// The views are told what is known of a player as soon as he is judged; what
// he met before waits for the whole side (his games and the player's are
// both needed), what the player wrote of him does not.
PartialSide Follower::partial(const std::vector<std::optional<PlayerEntry>>& so_far,
                              const std::vector<ChampSelectMember>& members) {
  PartialSide side;
  for (std::size_t i = 0; i < so_far.size(); ++i) {
    if (so_far[i]) {
      side.ready.push_back(*so_far[i]);
    } else if (i >= members.size() || !is_player(members[i], me())) {
      ++side.reading;
    }
  }
  recall_notes(side.ready);
  mark_premades(side.ready);
  return side;
}

// One game of the queue a pass: the client is asked for it only when the
// memory lacks it, and a game the client cannot give is given up on after a
// while (the end-of-game screen and the match history may take a minute).
void Follower::record_one() {
  if (!options_.memory) return;
  // Every such pass looks at the memory: games it could not take are tried
  // again, and a trouble that has gone is taken back.
  tell_memory();
  if (to_record_.empty()) return;
  auto& [game_id, asked] = to_record_.front();
  if (options_.memory->has(game_id)) {
    to_record_.pop_front();
    return;
  }
  const long long now_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  if (auto game = finished_game(*gated_, game_id, now_ms)) {
    options_.memory->record(*game);
    to_record_.pop_front();
  } else if (++asked >= RECORD_TRIES) {
    to_record_.pop_front();
  }
  tell_memory();
}

void Follower::open_session(Connection connection) {
  gated_.reset();
  connection_ = std::move(connection);
  answered_ = false;
  me_.reset();
  if (options_.pace_file.empty()) return;
  // A new session asks at the pace the client kept last time.
  if (auto width = saved_gate_width(options_.pace_file)) {
    connection_->client->gate().resume(*width);
    pace_kept_ = *width;
  }
}

void Follower::drop_session() {
  gated_.reset();
  connection_.reset();
}

// The widest the client took without refusing is kept for the next session,
// written only when it changed.
void Follower::keep_pace() {
  if (options_.pace_file.empty() || !connection_) return;
  const int safe = connection_->client->gate().safe_width();
  if (safe <= 0) return;
  const int width = std::clamp(safe, RequestGate::START, RequestGate::CEILING);
  if (width != pace_kept_ && save_gate_width(options_.pace_file, width)) pace_kept_ = width;
}

const Player& Follower::me() {
  // The current player stays for a session's life; an empty answer is asked again.
  if (!me_ || me_->puuid.empty()) me_ = get_me(*gated_);
  return *me_;
}

}  // namespace qv
