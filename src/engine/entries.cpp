#include "engine/entries.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <latch>
#include <map>
#include <span>
#include <thread>

#include "analysis/card.h"
#include "analysis/history.h"
#include "analysis/wording.h"
#include "client/client_api.h"
#include "client/gated_client.h"
#include "client/mastery.h"
#include "client/queries.h"
#include "client/ranked.h"
#include "core/worker_pool.h"
#include "engine/dictionary_cache.h"

namespace qv {

namespace {

constexpr std::size_t kMaxWorkers = 8;
// The history stage asks two things of every player at once (history and
// ranked standing), so a build takes no longer than with histories alone.
constexpr std::size_t kMaxHistoryWorkers = 2 * kMaxWorkers;
static_assert(kMaxHistoryWorkers <= RequestGate::CEILING, "the gate could hold back a full pool");

std::size_t pool_size(std::size_t jobs, std::size_t most = kMaxWorkers) {
  return std::min(most, std::max<std::size_t>(1, jobs));
}

using Masteries = std::optional<std::vector<ChampionMastery>>;

// One answer of the history stage: a history, a ranked standing or a mastery.
struct Fetched {
  History history = {};
  std::optional<RankedStats> ranked = {};
  Masteries mastery = {};
};

// What the history stage found, by puuid; with a shared puuid the later fetch is filed.
struct Filed {
  std::map<std::string, History> histories;
  std::map<std::string, std::optional<RankedStats>> ranks;
  std::map<std::string, Masteries> masteries;
};

Masteries mastery_or_none(ClientApi& session, const std::string& puuid) {
  // Nothing a mastery answer does may cost the build its players.
  try {
    return champion_mastery(session, puuid);
  } catch (...) {
    return std::nullopt;
  }
}

// Masteries asked for while the look-ups run, for the players whose puuid is
// known before them: the look-up stage asks fewer than the gate lets out, so
// they cost the build no round. Nothing waits for them but the history
// stage's own mastery jobs.
class EarlyMasteries {
 public:
  // They go out once `after` is down: the look-ups are on their way first,
  // and the masteries' connections take the time the look-ups wait for answers.
  EarlyMasteries(ClientApi& session, std::vector<std::string> puuids, std::latch& after)
      : puuids_(std::move(puuids)), promises_(puuids_.size()) {
    for (auto& p : promises_) futures_.push_back(p.get_future().share());
    if (puuids_.empty()) return;
    runner_ = std::jthread([this, &session, &after] {
      after.wait();
      std::vector<std::function<Masteries()>> asks;
      for (const std::string& puuid : puuids_)
        asks.push_back([&session, puuid] { return mastery_or_none(session, puuid); });
      run_in_pool<Masteries>(
          pool_size(asks.size()), asks,
          [this](std::size_t i, const Masteries& m) { promises_[i].set_value(m); });
    });
  }
  // The answer for `puuid` once it is in; absent when it was not asked here.
  std::optional<std::shared_future<Masteries>> find(const std::string& puuid) const {
    auto it = std::find(puuids_.begin(), puuids_.end(), puuid);
    if (it == puuids_.end()) return std::nullopt;
    return futures_[static_cast<std::size_t>(it - puuids_.begin())];
  }

 private:
  const std::vector<std::string> puuids_;
  std::vector<std::promise<Masteries>> promises_;
  std::vector<std::shared_future<Masteries>> futures_;
  std::jthread runner_;  // declared last: joined before the promises go
};

// Every member looked up, also those with a puuid (names and level come from
// here); a puuid found is written into the member's record.
// `started` is counted down as each look-up begins.
std::vector<Player> look_up(ClientApi& session, std::vector<ChampSelectMember>& members,
                            std::latch& started) {
  std::vector<std::function<Player()>> lookups;
  lookups.reserve(members.size());
  for (const auto& m : members) {
    lookups.push_back([&session, &m, &started] {
      started.count_down();
      return member_info(session, m);
    });
  }
  std::vector<Player> infos = run_in_pool<Player>(pool_size(members.size()), lookups);
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i].player.puuid.empty()) members[i].player.puuid = infos[i].puuid;
  }
  return infos;
}

// One player to fetch for: his ranked standing and mastery always (both are
// public, also for a player who hides his games), his history unless he hides it.
struct Target {
  std::string puuid;
  bool history;
};

// Each target's history (asked through `histories`), ranked standing and
// mastery on one pool, in target order; the masteries after every history
// and rank, so that none waits behind them. `on_target(t, filed)` is told on
// the calling thread when target t's history and rank are in, and once more
// when his mastery comes later, with everything filed so far.
using OnTarget = std::function<void(std::size_t, const Filed&)>;
Filed fetch_histories(ClientApi& session, ClientApi& histories, const std::vector<Target>& targets,
                      const EarlyMasteries& early, const OnTarget& on_target) {
  std::vector<std::function<Fetched()>> fetches;
  enum class Kind { history, rank, mastery };
  struct Of {
    std::size_t target;
    Kind kind;
  };
  std::vector<Of> of;        // per fetch: whose, and which answer
  std::vector<int> waiting;  // per target: its history and rank not yet in
  fetches.reserve(3 * targets.size());
  for (std::size_t t = 0; t < targets.size(); ++t) {
    const Target& target = targets[t];
    if (target.history) {
      fetches.push_back([&histories, puuid = target.puuid] {
        return Fetched{fetch_match_history(histories, puuid, RECENT_N), {}, {}};
      });
      of.push_back({t, Kind::history});
    }
    fetches.push_back([&session, puuid = target.puuid] {
      return Fetched{{}, ranked_stats(session, puuid), {}};
    });
    of.push_back({t, Kind::rank});
    waiting.push_back(target.history ? 2 : 1);
  }
  for (std::size_t t = 0; t < targets.size(); ++t) {
    if (auto asked = early.find(targets[t].puuid)) {
      fetches.push_back([answer = *asked] { return Fetched{{}, {}, answer.get()}; });
    } else {
      fetches.push_back([&session, puuid = targets[t].puuid] {
        return Fetched{{}, {}, mastery_or_none(session, puuid)};
      });
    }
    of.push_back({t, Kind::mastery});
  }
  // What has come in so far, for on_target; the build's own filing follows
  // target order.
  Filed so_far;
  auto file = [&](std::size_t f, const Fetched& fetched) {
    const auto [t, kind] = of[f];
    const std::string& puuid = targets[t].puuid;
    if (kind == Kind::history) {
      so_far.histories[puuid] = fetched.history;
    } else if (kind == Kind::rank) {
      so_far.ranks[puuid] = fetched.ranked;
    } else {
      so_far.masteries[puuid] = fetched.mastery;
      // Judged without it: told again, when there is something to tell.
      // Otherwise it comes with the judgement.
      if (waiting[t] == 0 && fetched.mastery) on_target(t, so_far);
      return;
    }
    if (--waiting[t] == 0) on_target(t, so_far);
  };
  std::function<void(std::size_t, const Fetched&)> told;
  if (on_target) told = file;
  std::vector<Fetched> results =
      run_in_pool<Fetched>(pool_size(fetches.size(), kMaxHistoryWorkers), fetches, told);
  Filed filed;
  for (std::size_t f = 0; f < results.size(); ++f) {
    const std::string& puuid = targets[of[f].target].puuid;
    switch (of[f].kind) {
      case Kind::history:
        filed.histories[puuid] = std::move(results[f].history);
        break;
      case Kind::rank:
        filed.ranks[puuid] = std::move(results[f].ranked);
        break;
      case Kind::mastery:
        filed.masteries[puuid] = std::move(results[f].mastery);
        break;
    }
  }
  return filed;
}

// Champions and queues new with a patch are missing from a cache up to a week
// old: the names a build shows (the histories' games, the champions in the
// members' hands, the line-up's queues) are asked for once more.
void heal(ClientApi& session, Dictionaries& dicts, const std::vector<const History*>& histories,
          std::span<const ChampSelectMember> members, const BuildOptions& options) {
  std::vector<long long> champion_ids, queue_ids;
  for (const History* history : histories) {
    for (const PlayedGame& game : history->games) {
      if (game.champion_id) champion_ids.push_back(*game.champion_id);
      if (game.queue_id) queue_ids.push_back(*game.queue_id);
    }
  }
  for (const ChampSelectMember& m : members) {
    if (auto held = m.champion_in_hand()) champion_ids.push_back(*held);
  }
  for (const auto& id : {options.queue_id, options.game_queue_id}) {
    if (id) queue_ids.push_back(*id);
  }
  heal_dicts(session, dicts, champion_ids, queue_ids);
}

// The entry's outcome and summary: hidden, unidentified, hiding his games,
// analysed, or a read that failed.
void judge(PlayerEntry& entry, const ChampSelectMember& m, bool hides, const Filed& filed,
           const Dictionaries& dicts, std::string_view queue_type, bool all_ranks) {
  const std::string& puuid = m.player.puuid;
  if (m.hidden()) {
    // Never decoded from the obfuscated id: the game names him later.
    entry.outcome = Outcome::hidden;
  } else if (puuid.empty()) {
    entry.outcome = Outcome::unidentified;
  } else if (hides) {
    entry.outcome = Outcome::private_history;
  } else if (auto it = filed.histories.find(puuid); it != filed.histories.end() && it->second.ok) {
    entry.outcome = Outcome::analysed;
    entry.summary = summarize(it->second, dicts);
    entry.queue_record = queue_record(entry.summary.games, queue_id_of(queue_type));
    entry.streak =
        streak(entry.summary.games, [](const Game& g) { return g.mode == Mode::ranked; });
  } else {
    // Only a 403 says the player hides his games; any other failure is ours
    // to report, with what the client did (nothing when it was never asked).
    const bool asked = it != filed.histories.end();
    const bool forbidden = asked && it->second.status == 403;
    entry.outcome = forbidden ? Outcome::private_history : Outcome::read_failed;
    if (asked && !forbidden) {
      entry.trouble = it->second.trouble;
      entry.status = it->second.status;
    }
  }
  // A rank is public: shown whatever became of the history.
  if (auto rank = filed.ranks.find(puuid); rank != filed.ranks.end()) {
    entry.rank = rank_in(rank->second, queue_type);
    entry.season = season_in(rank->second, queue_type);
    if (all_ranks) {
      for (std::string_view queue : {QUEUE_SOLO, QUEUE_FLEX})
        if (auto standing = rank_in(rank->second, queue)) entry.ranks.push_back(*standing);
    }
  }
  // So is his mastery; the champion in his hand is set with it (hold_champion).
  // An empty list says nothing: whoever played a game has some mastery, so
  // the server keeps it from us.
  if (auto mastery = filed.masteries.find(puuid);
      mastery != filed.masteries.end() && mastery->second && !mastery->second->empty())
    entry.mastery = mastery_of(*mastery->second, std::nullopt, dicts.champions);
}

}  // namespace

bool is_player(const ChampSelectMember& member, const Player& me) {
  return member.is_me ||
         (!member.player.puuid.empty() && !me.puuid.empty() && member.player.puuid == me.puuid);
}

std::vector<PlayerEntry> build_entries(ClientApi& session, std::vector<ChampSelectMember>& members,
                                       const Player& me, const BuildOptions& options) {
  return build_entries(session, load_dicts(session, options.locale), members, me, options);
}

std::vector<PlayerEntry> build_entries(ClientApi& session, const Dictionaries& cached,
                                       std::vector<ChampSelectMember>& members, const Player& me,
                                       const BuildOptions& options) {
  // Look-ups, histories and ranks go out through the client's gate, as many
  // at once as it has lately answered.
  GatedClient gated(session, options.stop);
  // A history is what a build is for: one that failed otherwise than busy is
  // asked once more too.
  GatedClient history_gated(session, options.stop, real_clock(), Retry::failures);
  // The game's own player list names champions, not their ids.
  for (ChampSelectMember& m : members) {
    if (!m.champion_in_hand() && (!m.champion_name.empty() || !m.raw_champion_name.empty()))
      m.champion_id = champion_by_name(cached, m.champion_name, m.raw_champion_name);
  }
  // Masteries of the players known already go out beside the look-ups when
  // the gate has room for both; the others' follow their histories.
  std::vector<std::string> early;
  for (const ChampSelectMember& m : members) {
    const std::string& puuid = m.player.puuid;
    if (!puuid.empty() && !m.hidden() &&
        std::find(early.begin(), early.end(), puuid) == early.end())
      early.push_back(puuid);
  }
  if (static_cast<std::size_t>(gated.gate().limit()) < members.size() + early.size()) early.clear();
  std::latch lookups_started(static_cast<std::ptrdiff_t>(members.size()));
  EarlyMasteries early_masteries(gated, std::move(early), lookups_started);
  const std::vector<Player> infos = look_up(gated, members, lookups_started);

  // A player who set his match history to private has chosen to hide it:
  // it is neither asked for nor analysed (his own is the user's to see).
  std::vector<bool> hides(members.size());
  std::vector<Target> targets;
  std::vector<std::size_t> member_of;  // per target
  for (std::size_t i = 0; i < members.size(); ++i) {
    const ChampSelectMember& m = members[i];
    hides[i] = !is_player(m, me) && (m.player.hides_history() || infos[i].hides_history());
    if (!m.player.puuid.empty() && !m.hidden()) {
      targets.push_back({m.player.puuid, !hides[i]});
      member_of.push_back(i);
    }
  }

  // The names a build shows come from here; see `heal`.
  Dictionaries dicts = cached;
  // One time for the whole build: an entry told early equals the one returned.
  const long long read_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
  auto entry_of = [&](std::size_t i, const Filed& filed) {
    const ChampSelectMember& m = members[i];
    PlayerEntry entry;
    std::string name = player_name(m.player);
    if (name.empty()) name = player_name(infos[i]);
    if (name.empty()) name = unknown_player(options.lang);
    entry.puuid = m.player.puuid;
    entry.is_self = is_player(m, me);
    entry.name = entry.is_self ? name + std::string(you_mark(options.lang)) : name;
    entry.level = infos[i].level.value_or(0) != 0 ? infos[i].level : m.player.level;
    entry.is_aram = queue_mode(options.queue_id, dicts) == Mode::aram;
    entry.no_warn = !options.warn;
    entry.enemy = options.opponents;
    entry.pos = assigned_position(m.assigned_position);
    entry.autofilled = m.autofilled;
    entry.party = m.party;
    judge(entry, m, hides[i], filed, dicts,
          rank_queue(options.game_queue_id ? options.game_queue_id : options.queue_id),
          options.all_ranks);
    entry.read_ms = read_ms;
    hold_champion(entry, m, dicts.champions);
    return entry;
  };

  // Each player is judged as his answers come in, for whoever follows the
  // build; the members with nothing to ask for are judged at once.
  OnTarget progress;
  std::vector<std::optional<PlayerEntry>> so_far(members.size());
  if (options.on_progress) {
    const Filed none;
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (std::find(member_of.begin(), member_of.end(), i) == member_of.end())
        so_far[i] = entry_of(i, none);
    }
    progress = [&](std::size_t t, const Filed& filed) {
      const std::size_t i = member_of[t];
      std::vector<const History*> history;
      if (auto it = filed.histories.find(targets[t].puuid); it != filed.histories.end())
        history.push_back(&it->second);
      heal(session, dicts, history, std::span(members).subspan(i, 1), options);
      so_far[i] = entry_of(i, filed);
      options.on_progress(so_far);
    };
  }
  const Filed filed = fetch_histories(gated, history_gated, targets, early_masteries, progress);
  std::vector<const History*> histories;
  for (const auto& [puuid, history] : filed.histories) histories.push_back(&history);
  heal(session, dicts, histories, members, options);

  std::vector<PlayerEntry> entries;
  entries.reserve(members.size());
  for (std::size_t i = 0; i < members.size(); ++i) entries.push_back(entry_of(i, filed));
  return entries;
}

void hold_champion(PlayerEntry& entry, const ChampSelectMember& member, const NameById& champions) {
  const std::optional<long long> hand = member.champion_in_hand();
  entry.champ_in_hand = hand && *hand > 0 ? dict_name(champions, *hand) : "";
  if (entry.mastery) hold_mastery(*entry.mastery, hand, champions);
  entry.champ = std::nullopt;
  if (entry.ok()) {
    entry.champ = champion_record(entry.summary.games, hand);
    if (entry.champ) entry.champ->name = entry.champ_in_hand;
  }
  complete_card(entry);
}

void hold_champions(std::vector<PlayerEntry>& entries,
                    const std::vector<ChampSelectMember>& members, const NameById& champions) {
  for (std::size_t i = 0; i < entries.size() && i < members.size(); ++i)
    hold_champion(entries[i], members[i], champions);
}

}  // namespace qv
