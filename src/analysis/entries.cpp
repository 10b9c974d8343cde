#include "analysis/entries.h"

#include <functional>
#include <map>

#include "analysis/dictionaries.h"
#include "analysis/history.h"
#include "client/client_api.h"
#include "client/queries.h"
#include "client/ranked.h"
#include "core/json_read.h"
#include "core/utf8.h"
#include "core/worker_pool.h"

namespace qv {

namespace {

constexpr std::size_t kMaxWorkers = 8;
// The history stage asks two things of every player at once (history and
// ranked standing), so a build takes no longer than with histories alone.
constexpr std::size_t kMaxHistoryWorkers = 2 * kMaxWorkers;

std::size_t pool_size(std::size_t jobs, std::size_t most = kMaxWorkers) {
  return std::min(most, std::max<std::size_t>(1, jobs));
}

// One answer of the history stage: a history, or a ranked standing.
struct Fetched {
  History history = {};
  std::optional<RankedStats> ranked = {};
};

}  // namespace

std::vector<PlayerEntry> build_entries(ClientApi& session, std::vector<ChampSelectMember>& members,
                                       const Player& me, const BuildOptions& options) {
  return build_entries(session, load_dicts(session), members, me, options);
}

std::vector<PlayerEntry> build_entries(ClientApi& session, const Dictionaries& cached,
                                       std::vector<ChampSelectMember>& members, const Player& me,
                                       const BuildOptions& options) {
  // Look-ups: every member, also those with a puuid (names and level come from here).
  std::vector<std::function<Player()>> lookups;
  lookups.reserve(members.size());
  for (const auto& m : members)
    lookups.push_back([&session, &m] { return member_info(session, m); });
  std::vector<Player> infos = run_in_pool<Player>(pool_size(members.size()), lookups);
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i].player.puuid.empty()) members[i].player.puuid = infos[i].puuid;
  }

  const std::string& my_puuid = me.puuid;
  auto is_me = [&](const ChampSelectMember& m) {
    return m.is_me || (!m.player.puuid.empty() && !my_puuid.empty() && m.player.puuid == my_puuid);
  };
  // A player who set his match history to private has chosen to hide it:
  // it is neither asked for nor analysed (his own is the user's to see).
  std::vector<bool> hides(members.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    hides[i] =
        !is_me(members[i]) && (members[i].player.hides_history() || infos[i].hides_history());
  }

  // Histories: one per member with a puuid; with a shared puuid the later fetch is filed.
  std::vector<std::string> targets;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const ChampSelectMember& m = members[i];
    if (!m.player.puuid.empty() && !hides[i] && !m.hidden()) targets.push_back(m.player.puuid);
  }
  std::vector<std::function<Fetched()>> fetches;
  fetches.reserve(2 * targets.size());
  for (const auto& puuid : targets) {
    fetches.push_back([&session, puuid] { return Fetched{fetch_recent(session, puuid), {}}; });
    fetches.push_back([&session, puuid] { return Fetched{{}, ranked_stats(session, puuid)}; });
  }
  std::vector<Fetched> results =
      run_in_pool<Fetched>(pool_size(fetches.size(), kMaxHistoryWorkers), fetches);
  std::map<std::string, History> filed;
  std::map<std::string, std::optional<RankedStats>> ranks;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    filed[targets[i]] = std::move(results[2 * i].history);
    ranks[targets[i]] = std::move(results[2 * i + 1].ranked);
  }
  // Champions and queues new with a patch are missing from a cache up to a
  // week old: the names are asked for once more.
  std::vector<long long> champion_ids, queue_ids;
  for (const auto& [puuid, history] : filed) {
    for (const Game& game : history.games) {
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
  Dictionaries dicts = cached;
  heal_dicts(session, dicts, champion_ids, queue_ids);
  const bool is_aram = queue_mode(options.queue_id, dicts) == Mode::aram;

  const std::string_view queue_type =
      rank_queue(options.game_queue_id ? options.game_queue_id : options.queue_id);
  const auto ranked_game = [](const Game& g) { return g.mode == Mode::ranked; };

  std::vector<PlayerEntry> entries;
  entries.reserve(members.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    const ChampSelectMember& m = members[i];
    const Player& info = infos[i];
    PlayerEntry entry;
    std::string name = player_name(m.player);
    if (name.empty()) name = player_name(info);
    if (name.empty()) name = "未知玩家";
    const std::string& puuid = m.player.puuid;
    // The line-up names the player by his cell when the client could not say who he is.
    entry.is_self = is_me(m);
    entry.name = entry.is_self ? name + "（你）" : name;
    entry.level = info.level.value_or(0) != 0 ? info.level : m.player.level;
    entry.is_aram = is_aram;
    entry.no_warn = !options.warn;
    entry.enemy = options.opponents;
    entry.pos = assigned_position(m.assigned_position);
    entry.autofilled = m.autofilled;
    if (m.hidden()) {
      // Never decoded from the obfuscated id: the game names him later.
      entry.outcome = Outcome::hidden;
      entry.err = "名字已隐藏";
    } else if (puuid.empty()) {
      entry.outcome = Outcome::unidentified;
      entry.err = "无法识别该玩家（没有可用 ID 或查不到）";
    } else if (hides[i]) {
      entry.outcome = Outcome::private_history;
      entry.err = "战绩未公开（隐私设置）";
    } else {
      auto it = filed.find(puuid);
      if (it != filed.end() && it->second.ok) {
        entry.outcome = Outcome::analysed;
        entry.summary = summarize(it->second, dicts);
        entry.rank = rank_in(ranks[puuid], queue_type);
        entry.queue_record = queue_record(entry.summary.games, queue_id_of(queue_type));
        entry.streak = streak(entry.summary.games, ranked_game);
      } else {
        std::string reason = it == filed.end() ? "未查询" : it->second.error;
        // Only a 403 says the player hides his games; any other failure is ours to report.
        const bool hides = it != filed.end() && it->second.status == 403;
        entry.outcome = hides ? Outcome::private_history : Outcome::read_failed;
        entry.err = (hides ? "战绩未公开（" : "战绩读取失败（") + reason + "）";
      }
    }
    entries.push_back(std::move(entry));
  }
  hold_champions(entries, members, dicts.champions);
  return entries;
}

void hold_champions(std::vector<PlayerEntry>& entries,
                    const std::vector<ChampSelectMember>& members, const NameById& champions) {
  for (std::size_t i = 0; i < entries.size() && i < members.size(); ++i) {
    PlayerEntry& entry = entries[i];
    const std::optional<long long> hand = members[i].champion_in_hand();
    entry.champ_in_hand = hand && *hand > 0 ? dict_name(champions, *hand) : "";
    entry.champ = std::nullopt;
    if (!entry.ok()) continue;
    entry.champ = champion_record(entry.summary.games, hand);
    if (entry.champ) entry.champ->name = entry.champ_in_hand;
  }
}

}  // namespace qv
