#include "analysis/history.h"

#include <algorithm>
#include <vector>

#include "client/client_api.h"
#include "core/json_read.h"
#include "core/json_text.h"

namespace qv {
namespace {

constexpr double HISTORY_TIMEOUT = 25;
constexpr long long LONG_GAME_SECONDS = 1200;
constexpr long long LOW_DAMAGE = 6000;

Json failed(std::string err) {
  return Json{{"ok", false}, {"err", std::move(err)}, {"games", Json::array()}};
}

std::string upper_text(const Json& j, std::string_view key) {
  std::string text = get_str(j, key, "");
  for (char& ch : text)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return text;
}

Json int_or_null(const Json& v) {
  auto number = as_int(v);
  return number ? Json(*number) : Json();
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

}  // namespace

Json fetch_recent(ClientApi& session, const std::string& puuid, int n) {
  auto [status, body] = session.get("/lol-match-history/v1/products/lol/" + puuid +
                                        "/matches?begIndex=0&endIndex=" + std::to_string(n),
                                    HISTORY_TIMEOUT);
  if (!status) return failed("HTTP 无响应");
  if (*status != 200) return failed("HTTP " + std::to_string(*status));
  return history_from_body(body, puuid, n);
}

Json history_from_body(std::string_view body, const std::string& puuid, int n) {
  auto parsed = parse_json(body);
  if (!parsed) return failed("结构异常");
  const Json& list = member(member(*parsed, "games"), "games");
  if (!list.is_array()) return failed("结构异常");
  Json games = Json::array();
  std::size_t keep = std::min(list.size(), static_cast<std::size_t>(std::max(n, 0)));
  for (std::size_t i = 0; i < keep; ++i) games.push_back(game_record(list[i], puuid));
  return Json{{"ok", true}, {"err", ""}, {"games", std::move(games)}};
}

Json game_record(const Json& game, const std::string& puuid) {
  const Json* target = find_target(game, puuid);
  static const Json none;
  const Json& player = target ? *target : none;
  const Json& stats = member(player, "stats");
  const Json& timeline = member(player, "timeline");
  return Json{
      {"queueId", int_or_null(member(game, "queueId"))},
      {"win", member(stats, "win")},
      {"remake", is_true(stats, "gameEndedInEarlySurrender")},
      {"championId", int_or_null(member(player, "championId"))},
      {"lane", upper_text(timeline, "lane")},
      {"role", upper_text(timeline, "role")},
      {"dmg", get_int(stats, "totalDamageDealtToChampions", 0)},
      {"gid", int_or_null(member(game, "gameId"))},
      {"ts", get_int(game, "gameCreation", 0)},
      {"dur", get_int(game, "gameDuration", 0)},
  };
}

std::string classify(const std::optional<std::string>& queue_name) {
  std::string_view name = queue_name ? std::string_view(*queue_name) : std::string_view();
  if (name.find(MODE_ARAM) != std::string_view::npos) return std::string(MODE_ARAM);
  if (name.find(MODE_RANKED) != std::string_view::npos) return std::string(MODE_RANKED);
  return std::string(MODE_OTHER);
}

std::string position_of(std::string_view lane, std::string_view role) {
  // Clients send both SUPPORT/CARRY and DUO_SUPPORT/DUO_CARRY.
  if (role.find("SUPPORT") != std::string_view::npos) return "辅助";
  if (role.find("CARRY") != std::string_view::npos) return "下路";
  if (lane == "JUNGLE") return "打野";
  if (lane == "MIDDLE") return "中路";
  if (lane == "TOP") return "上路";
  if (lane == "BOTTOM") return "下路";
  return "";
}

std::string pool_tag(const Json& summary) {
  long long n = get_int(summary, "ranked_n", 0);
  long long c = get_int(summary, "champ_total", 0);
  if (n < 5 || c == 0) return "";
  // c / n >= 0.6 and c / n <= 0.3, in whole numbers so the bounds are exact.
  if (5 * c >= 3 * n) return "分散";
  if (10 * c <= 3 * n) return "集中";
  return "";
}

Json summarize(const Json& history, const ChampionMap& champions, const QueueMap& queues) {
  Json games = array_or_empty(history, "games");
  Json modes = Json::object();
  std::vector<const Json*> ranked;
  for (auto& game : games) {
    std::string name = dict_name(queues, member(game, "queueId"));
    // Readers of the summary need the queue's name only, not the whole map.
    if (game.is_object()) game["queue"] = name;
    std::string mode = classify(name);
    modes[mode] = get_int(modes, mode, 0) + 1;
    if (is_true(game, "remake")) continue;
    if (mode == MODE_RANKED) ranked.push_back(&game);
  }

  int wins = 0, losses = 0, unknown = 0, low_dmg = 0;
  Json positions = Json::object();
  long long pos_total = 0;
  std::vector<ChampCount> champs;
  for (const Json* game : ranked) {
    const Json& win = member(*game, "win");
    if (win.is_null()) {
      ++unknown;
    } else if (win.is_boolean()) {
      ++(win.get<bool>() ? wins : losses);
    }

    long long ts = get_int(*game, "ts", 0);
    auto champion = get_int(*game, "championId");
    if (champion && *champion != 0) {
      auto it = std::find_if(champs.begin(), champs.end(),
                             [&](const ChampCount& c) { return c.id == *champion; });
      if (it == champs.end()) {
        champs.push_back({*champion, 1, ts});
      } else {
        ++it->count;
        it->earliest_ts = std::min(it->earliest_ts, ts);
      }
    }

    std::string pos = position_of(get_str(*game, "lane", ""), get_str(*game, "role", ""));
    if (!pos.empty()) {
      positions[pos] = get_int(positions, pos, 0) + 1;
      ++pos_total;
    }

    long long dmg = get_int(*game, "dmg", 0);
    if (dmg != 0 && get_int(*game, "dur", 0) >= LONG_GAME_SECONDS && dmg < LOW_DAMAGE) ++low_dmg;
  }

  Json main_pos;
  long long best = 0;
  for (const auto& [pos, count] : positions.items()) {
    if (count.get<long long>() > best) {
      best = count.get<long long>();
      main_pos = pos;
    }
  }

  // Equal counts: the champion whose oldest game here is newer ranks higher;
  // the stable sort keeps first-met order after that.
  std::vector<ChampCount> ordered = champs;
  std::stable_sort(ordered.begin(), ordered.end(), [](const ChampCount& a, const ChampCount& b) {
    if (a.count != b.count) return a.count > b.count;
    return a.earliest_ts > b.earliest_ts;
  });
  Json top_champs = Json::array();
  for (std::size_t i = 0; i < ordered.size() && i < 3; ++i) {
    std::string name = dict_name(champions, ordered[i].id);
    if (name.empty()) name = std::to_string(ordered[i].id);
    top_champs.push_back(Json::array({name, ordered[i].count}));
  }

  return Json{
      {"total", static_cast<int>(games.size())},
      {"modes", std::move(modes)},
      {"ranked_n", static_cast<int>(ranked.size())},
      {"wins", wins},
      {"losses", losses},
      {"unknown", unknown},
      {"positions", std::move(positions)},
      {"pos_total", pos_total},
      {"main_pos", std::move(main_pos)},
      {"champ_total", static_cast<int>(champs.size())},
      {"low_dmg", low_dmg},
      {"top_champs", std::move(top_champs)},
      {"games", std::move(games)},
  };
}

}  // namespace qv
