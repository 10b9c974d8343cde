#include "analysis/history.h"

#include <algorithm>
#include <vector>

#include "client/client_api.h"
#include "core/json_prefix.h"
#include "core/json_read.h"
#include "core/json_text.h"
#include "core/url_encode.h"

namespace qv {
namespace {

constexpr double HISTORY_TIMEOUT = 25;

History failed(ClientTrouble trouble, std::optional<int> status) {
  return History{.ok = false, .trouble = trouble, .status = status};
}

std::string upper_text(const Json& j, std::string_view key) {
  std::string text = get_str(j, key, "");
  for (char& ch : text)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return text;
}

// The participant record of the player in one game; null when there is none.
const Json* find_target(const Json& game, const std::string& puuid) {
  const Json& participants = member(game, "participants");
  if (!participants.is_array()) return nullptr;
  Json participant_id;
  const Json& identities = member(game, "participantIdentities");
  if (identities.is_array()) {
    for (const auto& identity : identities) {
      const Json& who = member(member(identity, "player"), "puuid");
      if (who.is_string() && who.get_ref<const std::string&>() == puuid) {
        participant_id = member(identity, "participantId");
        break;
      }
    }
  }
  const Json* target = nullptr;
  if (!participant_id.is_null()) {
    for (const auto& participant : participants) {
      if (member(participant, "participantId") == participant_id) {
        target = &participant;
        break;
      }
    }
  }
  // Some histories carry only the player's own participant, without a usable identity.
  if (!target && participants.size() == 1) target = &participants[0];
  if (target && (!target->is_object() || target->empty())) target = nullptr;
  return target;
}

struct ChampCount {
  long long id;
  int count;
  long long earliest_ts;
};

// Adds one to the count of `key`, first met going last.
template <typename Key>
void add_one(Counts<Key>& counts, Key key) {
  for (auto& [k, count] : counts) {
    if (k == key) {
      ++count;
      return;
    }
  }
  counts.emplace_back(key, 1);
}

// A count the client keeps (kills, minions...): 0 when absent, negative or absurd.
int count(const Json& stats, std::string_view key) {
  const long long n = get_int(stats, key, 0);
  return n < 0 || n > 100000 ? 0 : static_cast<int>(n);
}

QueueMode facts_of(const Dictionaries& dicts, std::optional<long long> queue_id) {
  if (!queue_id) return {};
  auto it = dicts.queue_modes.find(*queue_id);
  return it == dicts.queue_modes.end() ? QueueMode{} : it->second;
}

}  // namespace

History fetch_recent(ClientApi& session, const std::string& puuid, int n) {
  const std::string path = "/lol-match-history/v1/products/lol/" + encode_path_segment(puuid) +
                           "/matches?begIndex=0&endIndex=" + std::to_string(n);
  Response response = session.get(path, HISTORY_TIMEOUT);
  const auto& status = response.status;
  if (!status) return failed(ClientTrouble::no_answer, status);
  if (*status != 200) return failed(ClientTrouble::refused, status);
  History history = history_from_body(response.body, puuid, n);
  history.status = status;
  return history;
}

History history_from_body(std::string_view body, const std::string& puuid, int n) {
  // Clients may answer their whole cached block of games: only the first n are built.
  auto parsed =
      parse_json_prefix(body, {"games", "games"}, static_cast<std::size_t>(std::max(n, 0)));
  if (!parsed) return failed(ClientTrouble::unreadable, std::nullopt);
  const Json& list = member(member(*parsed, "games"), "games");
  if (!list.is_array()) return failed(ClientTrouble::unreadable, std::nullopt);
  History history{.ok = true};
  std::size_t keep = std::min(list.size(), static_cast<std::size_t>(std::max(n, 0)));
  history.games.reserve(keep);
  for (std::size_t i = 0; i < keep; ++i) history.games.push_back(game_record(list[i], puuid));
  return history;
}

Game game_record(const Json& game, const std::string& puuid) {
  const Json* target = find_target(game, puuid);
  static const Json none;
  const Json& player = target ? *target : none;
  const Json& stats = member(player, "stats");
  const Json& timeline = member(player, "timeline");
  const Json& win = member(stats, "win");
  return Game{
      .id = as_int(member(game, "gameId")),
      .queue_id = as_int(member(game, "queueId")),
      .game_mode = get_str(game, "gameMode", ""),
      .created_ms = get_int(game, "gameCreation", 0),
      .duration_s = get_int(game, "gameDuration", 0),
      .champion_id = as_int(member(player, "championId")),
      .win = win.is_boolean() ? std::optional<bool>(win.get<bool>()) : std::nullopt,
      .remake = is_true(stats, "gameEndedInEarlySurrender"),
      .lane = upper_text(timeline, "lane"),
      .role = upper_text(timeline, "role"),
      .damage = get_int(stats, "totalDamageDealtToChampions", 0),
      .kills = count(stats, "kills"),
      .deaths = count(stats, "deaths"),
      .assists = count(stats, "assists"),
      .cs = count(stats, "totalMinionsKilled") + count(stats, "neutralMinionsKilled"),
      .team_id = as_int(member(player, "teamId")),
  };
}

Mode game_mode(const Game& game, const Dictionaries& dicts) {
  QueueMode facts = facts_of(dicts, game.queue_id);
  // The game knows its own mode; the queue's is for when it does not say.
  if (!game.game_mode.empty()) facts.game_mode = game.game_mode;
  return classify(dict_name(dicts.queues, game.queue_id), facts, game.queue_id);
}

Mode queue_mode(std::optional<long long> queue_id, const Dictionaries& dicts) {
  return classify(dict_name(dicts.queues, queue_id), facts_of(dicts, queue_id), queue_id);
}

Pool pool_tag(const Summary& summary) {
  long long n = summary.ranked_n;
  long long c = summary.champ_total;
  if (n < POOL_MIN_GAMES || c == 0) return Pool::neither;
  // c / n against tenths, in whole numbers so the bounds are exact.
  if (10 * c >= POOL_WIDE_TENTHS * n) return Pool::scattered;
  if (10 * c <= POOL_NARROW_TENTHS * n) return Pool::focused;
  return Pool::neither;
}

std::vector<const Game*> latest_ranked(const Summary& summary, int n) {
  std::vector<const Game*> out;
  for (const Game& game : summary.games) {
    if (static_cast<int>(out.size()) >= n) break;
    if (game.mode == Mode::ranked && !game.remake) out.push_back(&game);
  }
  return out;
}

Summary summarize(const History& history, const Dictionaries& dicts) {
  Summary s;
  s.games = history.games;
  std::vector<const Game*> ranked;
  for (Game& game : s.games) {
    // Readers of the summary need the mode only, not the dictionaries.
    game.mode = game_mode(game, dicts);
    game.champion = dict_name(dicts.champions, game.champion_id);
    add_one(s.modes, game.mode);
    if (game.remake) continue;
    if (game.mode == Mode::ranked) ranked.push_back(&game);
  }

  std::vector<ChampCount> champs;
  for (const Game* game : ranked) {
    if (!game->win) {
      ++s.unknown;
    } else {
      ++(*game->win ? s.wins : s.losses);
    }

    long long ts = game->created_ms;
    if (game->champion_id && *game->champion_id != 0) {
      long long champion = *game->champion_id;
      auto it = std::find_if(champs.begin(), champs.end(),
                             [&](const ChampCount& c) { return c.id == champion; });
      if (it == champs.end()) {
        champs.push_back({champion, 1, ts});
      } else {
        ++it->count;
        it->earliest_ts = std::min(it->earliest_ts, ts);
      }
    }

    Position pos = position_of(game->lane, game->role);
    if (pos != Position::none) {
      add_one(s.positions, pos);
      ++s.pos_total;
    }

    long long dmg = game->damage;
    if (dmg != 0 && game->duration_s >= LONG_GAME_SECONDS && dmg < LOW_DAMAGE) ++s.low_dmg;
  }

  int best = 0;
  for (const auto& [pos, count] : s.positions) {
    if (count > best) {
      best = count;
      s.main_pos = pos;
    }
  }

  // Equal counts: the champion whose oldest game here is newer ranks higher;
  // the stable sort keeps first-met order after that.
  std::vector<ChampCount> ordered = champs;
  std::stable_sort(ordered.begin(), ordered.end(), [](const ChampCount& a, const ChampCount& b) {
    if (a.count != b.count) return a.count > b.count;
    return a.earliest_ts > b.earliest_ts;
  });
  for (std::size_t i = 0; i < ordered.size() && i < 3; ++i) {
    std::string name = dict_name(dicts.champions, ordered[i].id);
    if (name.empty()) name = std::to_string(ordered[i].id);
    s.top_champs.emplace_back(std::move(name), ordered[i].count);
  }

  s.total = static_cast<int>(s.games.size());
  s.ranked_n = static_cast<int>(ranked.size());
  s.champ_total = static_cast<int>(champs.size());
  return s;
}

}  // namespace qv
