#include "analysis/entries.h"

#include <functional>
#include <map>

#include "analysis/dictionaries.h"
#include "analysis/history.h"
#include "client/client_api.h"
#include "client/queries.h"
#include "core/json_read.h"
#include "core/utf8.h"
#include "core/worker_pool.h"

namespace qv {

namespace {

constexpr std::size_t kMaxWorkers = 8;

std::size_t pool_size(std::size_t jobs) {
  return std::min(kMaxWorkers, std::max<std::size_t>(1, jobs));
}

std::string pos_name(const ChampSelectMember& member) {
  const std::string assigned = ascii_lower(member.assigned_position);
  for (const auto& [client, name] : POS_NAME)
    if (client == assigned) return std::string(name);
  return POS_UNKNOWN;
}

}  // namespace

std::vector<History> load_all(ClientApi& session, const std::vector<std::string>& puuids) {
  std::vector<std::function<History()>> tasks;
  tasks.reserve(puuids.size());
  for (const auto& puuid : puuids)
    tasks.push_back([&session, puuid] { return fetch_recent(session, puuid); });
  return run_in_pool<History>(pool_size(puuids.size()), tasks);
}

std::vector<PlayerEntry> build_entries(ClientApi& session, std::vector<ChampSelectMember>& members,
                                       const Player& me, const BuildOptions& options) {
  Dictionaries dicts = load_dicts(session);
  bool is_aram = dict_name(dicts.queues, options.queue_id).find(MODE_ARAM) != std::string::npos;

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
    return !m.player.puuid.empty() && !my_puuid.empty() && m.player.puuid == my_puuid;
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
  std::vector<History> results = load_all(session, targets);
  std::map<std::string, History> filed;
  for (std::size_t i = 0; i < targets.size(); ++i) filed[targets[i]] = std::move(results[i]);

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
    entry.is_self = is_me(m);
    entry.name = entry.is_self ? name + "（你）" : name;
    entry.level = info.level.value_or(0) != 0 ? info.level : m.player.level;
    entry.is_aram = is_aram;
    entry.no_warn = !options.warn;
    entry.enemy = options.opponents;
    entry.pos = pos_name(m);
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
  return entries;
}

}  // namespace qv
