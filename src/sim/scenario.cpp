#include "sim/scenario.h"

#include <algorithm>
#include <chrono>

#include <initializer_list>
#include <string_view>

#include "core/json_read.h"
#include "core/json_text.h"
#include "platform/files.h"
#include "sim/live_shapes.h"
#include "sim/shapes.h"

namespace qv::sim {
namespace {

[[noreturn]] void fail(const std::string& where, const std::string& problem) {
  throw ScenarioError(where.empty() ? problem : where + ": " + problem);
}

std::string at(const std::string& where, const std::string& key) {
  return where.empty() ? key : where + "." + key;
}
std::string at(const std::string& where, std::size_t index) {
  return where + "[" + std::to_string(index) + "]";
}

void expect_object(const Json& j, const std::string& where) {
  if (!j.is_object()) fail(where, "expected an object");
}

void expect_array(const Json& j, const std::string& where) {
  if (!j.is_array()) fail(where, "expected a list");
}

// Unknown keys are refused so that a misspelt key fails loudly instead of
// quietly taking its default.
void only_keys(const Json& object, std::initializer_list<std::string_view> allowed,
               const std::string& where) {
  for (const auto& [key, value] : object.items()) {
    bool known = false;
    for (std::string_view a : allowed) known = known || key == a;
    if (!known) fail(where, "unknown key \"" + key + "\"");
  }
}

const Json& required(const Json& object, const char* key, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) fail(where, std::string("missing \"") + key + "\"");
  return *it;
}

long long int_of(const Json& v, const std::string& where) {
  if (!v.is_number_integer()) fail(where, "expected a whole number");
  return v.get<long long>();
}

std::string str_of(const Json& v, const std::string& where) {
  if (!v.is_string()) fail(where, "expected a string");
  return v.get<std::string>();
}

bool bool_of(const Json& v, const std::string& where) {
  if (!v.is_boolean()) fail(where, "expected true or false");
  return v.get<bool>();
}

// An element given as {"raw": value} is sent exactly as written.
const Json* raw_of(const Json& element, const std::string& where) {
  if (!element.is_object() || !element.contains("raw")) return nullptr;
  only_keys(element, {"raw"}, where);
  return &element["raw"];
}

constexpr long long HOUR_MS = 3'600'000;
constexpr long long MADE_UP_GAP_MS = 9'000'000;

// When the sim started, read once: every time made up from it agrees.
long long started_ms() {
  static const long long started = std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count();
  return started;
}

class Loader {
 public:
  Loader(const Json& doc, std::filesystem::path base_dir) : doc_(doc), base_(std::move(base_dir)) {}

  Scenario run() {
    expect_object(doc_, "");
    only_keys(doc_,
              {"about", "platform", "locale", "champions", "queues", "players", "me", "friends",
               "faults", "steps", "extends"},
              "");
    if (doc_.contains("platform")) s_.platform_id = str_of(doc_["platform"], "platform");
    if (doc_.contains("locale")) s_.locale = str_of(doc_["locale"], "locale");
    if (doc_.contains("champions")) s_.champions = asset(doc_["champions"], "champions");
    if (doc_.contains("queues")) s_.queues = asset(doc_["queues"], "queues");
    if (doc_.contains("players")) read_players(doc_["players"]);
    if (doc_.contains("friends")) read_friends(doc_["friends"]);
    if (doc_.contains("faults")) read_faults(doc_["faults"]);
    const Json& steps = required(doc_, "steps", "");
    expect_array(steps, "steps");
    if (steps.empty()) fail("steps", "needs at least one step");
    for (std::size_t i = 0; i < steps.size(); ++i) s_.steps.push_back(read_step(steps[i], i));
    return std::move(s_);
  }

 private:
  // Inline, or a file name relative to the scenario. A file may hold the
  // asset itself or an object with a member of the asset's name, so that one
  // file can carry both assets.
  Json asset(const Json& value, const std::string& name) {
    if (!value.is_string()) return value;
    std::string file = value.get<std::string>();
    auto cached = asset_files_.find(file);
    if (cached == asset_files_.end()) {
      auto text = platform::read_file(base_ / file);
      if (!text) fail(name, "cannot read \"" + file + "\"");
      auto parsed = parse_json(*text);
      if (!parsed) fail(name, "\"" + file + "\" is not valid JSON");
      cached = asset_files_.emplace(file, std::move(*parsed)).first;
    }
    const Json& content = cached->second;
    if (content.is_object() && content.contains(name)) return content[name];
    return content;
  }

  void read_players(const Json& players) {
    expect_object(players, "players");
    std::map<std::string, std::string> owner_of_puuid;
    for (const auto& [key, p] : players.items()) {
      std::string where = at("players", key);
      expect_object(p, where);
      std::string puuid = str_of(required(p, "puuid", where), at(where, "puuid"));
      for (const char* k : {"gameName", "tagLine", "displayName"}) {
        if (p.contains(k)) str_of(p[k], at(where, k));
      }
      long long id =
          p.contains("summonerId") ? int_of(p["summonerId"], at(where, "summonerId")) : 0;
      if (p.contains("summonerLevel")) int_of(p["summonerLevel"], at(where, "summonerLevel"));
      if (!puuid.empty()) {
        auto [it, fresh] = owner_of_puuid.emplace(puuid, key);
        if (!fresh) fail(at(where, "puuid"), "already used by players." + it->second);
      }
      players_[key] = p;
      if (id != 0) s_.summoners[id] = summoner_object(p);
      std::string name = get_str(p, "gameName", "");
      if (!name.empty()) {
        s_.summoners_by_name.emplace(name, summoner_object(p));
        std::string tag = get_str(p, "tagLine", "");
        if (!tag.empty()) s_.summoners_by_name[name + "#" + tag] = summoner_object(p);
      }
      if (!puuid.empty()) s_.histories[puuid] = read_history(p, where);
      if (!puuid.empty()) s_.ranked[puuid] = read_ranked(p, where);
      if (!puuid.empty()) s_.masteries[puuid] = read_mastery(p, where, s_.histories[puuid]);
    }
  }

  History read_history(const Json& player, const std::string& player_where) {
    History h;
    h.account_id = player.value("summonerId", 0LL);
    if (!player.contains("history")) return h;
    const Json& v = player["history"];
    std::string where = at(player_where, "history");
    if (v.is_object()) {
      only_keys(v, {"status", "message", "body"}, where);
      if (v.contains("status")) {
        long long status = int_of(v["status"], at(where, "status"));
        if (status < 100 || status > 999) fail(at(where, "status"), "not an HTTP status");
        h.status = static_cast<int>(status);
      }
      h.message = v.contains("message") ? str_of(v["message"], at(where, "message"))
                                        : "Request failed with status " + std::to_string(h.status);
      if (v.contains("body")) h.body = str_of(v["body"], at(where, "body"));
      return h;
    }
    expect_array(v, where);
    // Made-up times count back from the sim's start, as a real history's
    // newest game is a recent one: an hour before it, then one every 2.5 h.
    long long next_ms = started_ms() - HOUR_MS;
    for (std::size_t i = 0; i < v.size(); ++i) {
      std::string game_where = at(where, i);
      if (const Json* raw = raw_of(v[i], game_where)) {
        h.games.push_back(*raw);
      } else {
        CompactGame g = read_game(v[i], player, i, next_ms, game_where);
        next_ms = g.created_ms - MADE_UP_GAP_MS;
        h.games.push_back(full_game(g, player, s_.platform_id));
      }
    }
    return h;
  }

  // {"RANKED_SOLO_5x5": {"tier": "DIAMOND", "division": "II", "lp": 56, "wins": 31,
  // "losses": 27}, ...}, or {"raw": anything} sent unchanged.
  static Json read_ranked(const Json& player, const std::string& player_where) {
    if (!player.contains("ranked")) return ranked_stats(Json());
    std::string where = at(player_where, "ranked");
    const Json& v = player["ranked"];
    if (const Json* raw = raw_of(v, where)) return *raw;
    expect_object(v, where);
    for (const auto& [type, entry] : v.items()) {
      std::string entry_where = at(where, type);
      expect_object(entry, entry_where);
      only_keys(entry,
                {"tier", "division", "lp", "wins", "losses", "high_tier", "high_division",
                 "prev_tier", "prev_division"},
                entry_where);
      for (const char* k :
           {"tier", "division", "high_tier", "high_division", "prev_tier", "prev_division"}) {
        if (entry.contains(k)) str_of(entry[k], at(entry_where, k));
      }
      for (const char* k : {"lp", "wins", "losses"}) {
        if (entry.contains(k)) int_of(entry[k], at(entry_where, k));
      }
    }
    return ranked_stats(v);
  }

  // [{"champ": 157, "points": 154000, "level": 12, "last": ms}, ...], or
  // {"raw": anything} sent unchanged. Without it, made from his history: each
  // champion he played there, with points growing with his games on it.
  static Json read_mastery(const Json& player, const std::string& player_where,
                           const History& history) {
    const std::string puuid = get_str(player, "puuid", "");
    if (!player.contains("mastery")) {
      std::map<long long, std::pair<long long, long long>> played;  // champion: games, newest
      for (const Json& g : history.games) {
        const Json& all = member(g, "participants");
        if (!all.is_array() || all.empty()) continue;
        auto champ = get_int(all[0], "championId");
        if (!champ || *champ <= 0) continue;
        auto& [games, newest] = played[*champ];
        ++games;
        newest = std::max(newest, get_int(g, "gameCreation", 0));
      }
      Json compact = Json::array();
      for (const auto& [champ, seen] : played) {
        // Some variety between players: their mastery is no copy of 15 games.
        const long long spare =
            static_cast<long long>(stable_hash(puuid + std::to_string(champ)) % 40000ULL);
        compact.push_back(
            {{"champ", champ}, {"points", 9000 * seen.first + spare}, {"last", seen.second}});
      }
      return champion_mastery(puuid, compact);
    }
    std::string where = at(player_where, "mastery");
    const Json& v = player["mastery"];
    if (const Json* raw = raw_of(v, where)) return *raw;
    expect_array(v, where);
    for (std::size_t i = 0; i < v.size(); ++i) {
      std::string entry_where = at(where, i);
      expect_object(v[i], entry_where);
      only_keys(v[i], {"champ", "points", "level", "last"}, entry_where);
      int_of(required(v[i], "champ", entry_where), at(entry_where, "champ"));
      for (const char* k : {"points", "level", "last"}) {
        if (v[i].contains(k)) int_of(v[i][k], at(entry_where, k));
      }
    }
    return champion_mastery(puuid, v);
  }

  // `made_up_ms`: its start unless it gives `ts` or `ago_h` (hours before the sim's start).
  static CompactGame read_game(const Json& v, const Json& player, std::size_t index,
                               long long made_up_ms, const std::string& where) {
    expect_object(v, where);
    only_keys(v, {"q", "champ", "win", "lane", "role", "dmg", "dur", "id", "ts", "ago_h", "remake"},
              where);
    CompactGame g;
    std::string puuid = player.value("puuid", "");
    g.game_id = 8000000000LL + static_cast<long long>(stable_hash(puuid) % 900000ULL) * 1000 +
                static_cast<long long>(index);
    g.created_ms = made_up_ms;
    if (v.contains("q")) g.queue_id = int_of(v["q"], at(where, "q"));
    if (v.contains("champ")) g.champion_id = int_of(v["champ"], at(where, "champ"));
    if (v.contains("win")) {
      g.win = v["win"];
      if (!g.win.is_boolean() && !g.win.is_null())
        fail(at(where, "win"), "expected true, false or null");
    }
    if (v.contains("lane")) g.lane = str_of(v["lane"], at(where, "lane"));
    if (v.contains("role")) g.role = str_of(v["role"], at(where, "role"));
    if (v.contains("dmg")) g.damage = int_of(v["dmg"], at(where, "dmg"));
    if (v.contains("remake")) g.remake = bool_of(v["remake"], at(where, "remake"));
    if (g.remake) g.duration_s = 210;
    if (v.contains("dur")) g.duration_s = int_of(v["dur"], at(where, "dur"));
    if (v.contains("id")) g.game_id = int_of(v["id"], at(where, "id"));
    if (v.contains("ts")) g.created_ms = int_of(v["ts"], at(where, "ts"));
    if (v.contains("ago_h"))
      g.created_ms = started_ms() - int_of(v["ago_h"], at(where, "ago_h")) * HOUR_MS;
    return g;
  }

  const Json& player(const Json& ref, const std::string& where) {
    std::string key = str_of(ref, where);
    auto it = players_.find(key);
    if (it == players_.end()) fail(where, "unknown player \"" + key + "\"");
    return it->second;
  }

  // An entry naming a player gets that player's identity; its other keys are
  // client fields. {"raw": ...} is sent as written.
  template <typename Build>
  Json read_members(const Json& list, const std::string& where, bool allow_hidden, Build build) {
    expect_array(list, where);
    Json out = Json::array();
    for (std::size_t i = 0; i < list.size(); ++i) {
      std::string entry_where = at(where, i);
      if (const Json* raw = raw_of(list[i], entry_where)) {
        out.push_back(*raw);
        continue;
      }
      expect_object(list[i], entry_where);
      Json keys = list[i];
      Json who;
      bool hidden = false;
      if (keys.contains("player")) who = player(keys["player"], at(entry_where, "player"));
      if (allow_hidden && keys.contains("hidden")) {
        hidden = bool_of(keys["hidden"], at(entry_where, "hidden"));
      }
      keys.erase("player");
      if (allow_hidden) keys.erase("hidden");
      out.push_back(build(keys, who, hidden));
    }
    return out;
  }

  void read_friends(const Json& friends) {
    s_.friends = read_members(friends, "friends", false, [&](const Json& k, const Json& p, bool) {
      return friend_object(k, p, s_.platform_id);
    });
  }

  void read_faults(const Json& faults) {
    expect_array(faults, "faults");
    for (std::size_t i = 0; i < faults.size(); ++i) {
      auto fault = fault_from_json(faults[i]);
      if (!fault) fail(at("faults", i), fault.error().message());
      s_.faults.push_back(*fault);
    }
  }

  Json read_me(const Json& v, const std::string& where) {
    if (v.is_null()) return Json();
    if (v.is_string()) return summoner_object(player(v, where));
    expect_object(v, where);
    return summoner_object(v);
  }

  Json read_champ_select(const Json& v, const Json& me, const std::string& where) {
    if (const Json* raw = raw_of(v, where)) return *raw;
    expect_object(v, where);
    Json keys = v;
    auto members = [&](const char* name, int team) {
      Json list = keys.contains(name) ? keys[name] : Json::array();
      keys.erase(name);
      return read_members(list, at(where, name), true,
                          [team](const Json& k, const Json& p, bool hidden) {
                            return champ_select_member(k, p, hidden, team);
                          });
    };
    Json my_team = members("myTeam", 1);
    Json their_team = members("theirTeam", 2);
    // The local cell is the current player's, unless the scenario sets it.
    long long local_cell = 0;
    std::string my_puuid = get_str(me, "puuid", "");
    for (const Json& m : my_team) {
      if (!my_puuid.empty() && get_str(m, "puuid", "") == my_puuid) {
        local_cell = get_int(m, "cellId", 0);
      }
    }
    return champ_select_session(keys, std::move(my_team), std::move(their_team), local_cell);
  }

  Json read_gameflow(const Json& v, const std::string& phase, const std::string& where) {
    if (const Json* raw = raw_of(v, where)) return *raw;
    expect_object(v, where);
    Json keys = v;
    auto team = [&](const char* name) {
      Json list = keys.contains(name) ? keys[name] : Json::array();
      keys.erase(name);
      return read_members(list, at(where, name), false,
                          [](const Json& k, const Json& p, bool) { return gameflow_member(k, p); });
    };
    Json one = team("teamOne");
    Json two = team("teamTwo");
    if (keys.contains("queueId")) int_of(keys["queueId"], at(where, "queueId"));
    if (keys.contains("gameId")) int_of(keys["gameId"], at(where, "gameId"));
    return gameflow_session(phase, keys, std::move(one), std::move(two), s_.queues);
  }

  // {"players": [entries], "active": key, "shape": "riot_id" | "summoner_name"}.
  void read_live(const Json& v, const std::string& where, Step& step) {
    expect_object(v, where);
    only_keys(v, {"players", "active", "shape"}, where);
    LiveShape shape = LiveShape::riot_id;
    if (v.contains("shape")) {
      std::string name = str_of(v["shape"], at(where, "shape"));
      if (name == "summoner_name") {
        shape = LiveShape::summoner_name;
      } else if (name != "riot_id") {
        fail(at(where, "shape"), "expected \"riot_id\" or \"summoner_name\"");
      }
    }
    const Json list = v.contains("players") ? v["players"] : Json::array();
    if (const Json* raw = raw_of(list, at(where, "players"))) {
      step.live_players = *raw;
    } else {
      step.live_players = read_members(
          list, at(where, "players"), false,
          [shape](const Json& k, const Json& p, bool) { return live_player(k, p, shape); });
    }
    if (v.contains("active")) {
      const Json& active = v["active"];
      if (const Json* raw = raw_of(active, at(where, "active"))) {
        step.active_name = *raw;
      } else {
        step.active_name = active_player_name(player(active, at(where, "active")), shape);
      }
    }
  }

  // {"gameId": N, "queueId": 420, "ts": ms, "dur": s, "winner": 100,
  //  "teamOne": [{"player": key, "champ": N, "k": N, "d": N, "a": N}], "teamTwo": [...]}
  void read_finished(const Json& v, const std::string& where, Step& step) {
    expect_object(v, where);
    only_keys(v, {"gameId", "queueId", "ts", "dur", "winner", "teamOne", "teamTwo"}, where);
    FinishedGameEntry g;
    g.game_id = int_of(required(v, "gameId", where), at(where, "gameId"));
    if (g.game_id <= 0) fail(at(where, "gameId"), "must be positive");
    for (const Step& earlier : s_.steps) {
      if (earlier.finished_game_id == g.game_id) fail(at(where, "gameId"), "already finished");
    }
    if (v.contains("queueId")) g.queue_id = int_of(v["queueId"], at(where, "queueId"));
    if (v.contains("dur")) g.duration_s = int_of(v["dur"], at(where, "dur"));
    g.created_ms = 1734200000000LL;
    if (v.contains("ts") && v["ts"] == "now") {
      // A game that ended as the sim started: the demo's "met just now".
      g.created_ms = started_ms() - g.duration_s * 1000;
    } else if (v.contains("ts")) {
      g.created_ms = int_of(v["ts"], at(where, "ts"));
    }
    if (v.contains("winner")) {
      g.winner = int_of(v["winner"], at(where, "winner"));
      if (g.winner != 100 && g.winner != 200) fail(at(where, "winner"), "expected 100 or 200");
    }
    auto team = [&](const char* name, std::vector<FinishedPlayerEntry>& out) {
      if (!v.contains(name)) return;
      const std::string team_where = at(where, name);
      expect_array(v[name], team_where);
      for (std::size_t i = 0; i < v[name].size(); ++i) {
        const Json& e = v[name][i];
        const std::string entry_where = at(team_where, i);
        expect_object(e, entry_where);
        only_keys(e, {"player", "champ", "k", "d", "a"}, entry_where);
        FinishedPlayerEntry p;
        p.player = player(required(e, "player", entry_where), at(entry_where, "player"));
        if (e.contains("champ")) p.champion_id = int_of(e["champ"], at(entry_where, "champ"));
        if (e.contains("k")) p.kills = int_of(e["k"], at(entry_where, "k"));
        if (e.contains("d")) p.deaths = int_of(e["d"], at(entry_where, "d"));
        if (e.contains("a")) p.assists = int_of(e["a"], at(entry_where, "a"));
        out.push_back(std::move(p));
      }
    };
    team("teamOne", g.team_one);
    team("teamTwo", g.team_two);
    step.finished_game_id = g.game_id;
    step.finished_game = match_history_game(g, s_.platform_id);
    step.eog_block = eog_stats_block(g, get_str(step.me, "puuid", ""));
  }

  Step read_step(const Json& v, std::size_t index) {
    std::string where = at("steps", index);
    expect_object(v, where);
    only_keys(v,
              {"about", "phase", "hold_ms", "champ_select", "gameflow", "me", "live", "finished"},
              where);
    Step step;
    step.phase = str_of(required(v, "phase", where), at(where, "phase"));
    if (v.contains("hold_ms")) {
      step.hold_ms = int_of(v["hold_ms"], at(where, "hold_ms"));
      if (*step.hold_ms < 0) fail(at(where, "hold_ms"), "must not be negative");
    }
    if (v.contains("me")) {
      step.me = read_me(v["me"], at(where, "me"));
    } else if (doc_.contains("me")) {
      step.me = read_me(doc_["me"], "me");
    }
    if (v.contains("champ_select")) {
      step.champ_select = read_champ_select(v["champ_select"], step.me, at(where, "champ_select"));
    }
    if (v.contains("gameflow")) {
      step.gameflow = read_gameflow(v["gameflow"], step.phase, at(where, "gameflow"));
    }
    if (v.contains("live")) read_live(v["live"], at(where, "live"), step);
    if (v.contains("finished")) read_finished(v["finished"], at(where, "finished"), step);
    return step;
  }

  const Json& doc_;
  std::filesystem::path base_;
  std::map<std::string, Json> players_;
  std::map<std::string, Json> asset_files_;  // one file usually carries both assets
  Scenario s_;
};

}  // namespace

namespace {

Json read_document(const std::filesystem::path& file) {
  auto text = platform::read_file(file);
  if (!text) throw ScenarioError("cannot read the file");
  try {
    return Json::parse(*text);
  } catch (const Json::parse_error& e) {
    // "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
    std::string what = e.what();
    auto pos = what.find("] ");
    throw ScenarioError("not valid JSON: " +
                        (pos == std::string::npos ? what : what.substr(pos + 2)));
  }
}

}  // namespace

Scenario parse_scenario(const Json& document, const std::filesystem::path& base_dir) {
  // "extends": another scenario (a file name relative to this one) whose
  // top-level keys this one's replace: the same play with other assets or locale.
  if (document.is_object() && document.contains("extends")) {
    if (!document["extends"].is_string()) throw ScenarioError("extends: expected a string");
    Json base = read_document(base_dir / document["extends"].get<std::string>());
    if (!base.is_object() || base.contains("extends"))
      throw ScenarioError("extends: expected a scenario that extends none");
    for (const auto& [key, value] : document.items()) {
      if (key != "extends") base[key] = value;
    }
    return Loader(base, base_dir).run();
  }
  return Loader(document, base_dir).run();
}

Scenario load_scenario(const std::filesystem::path& file) {
  return parse_scenario(read_document(file), file.parent_path());
}

}  // namespace qv::sim
