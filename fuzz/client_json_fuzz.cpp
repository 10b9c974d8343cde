// One client answer into every record the system builds from client JSON: the
// history and its summary, the two dictionaries and their cache text, and the
// champion-select, game-session, summoner and friends records (the queries'
// builders need a client, so their reads are done here on the parsed value).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "analysis/dictionaries.h"
#include "analysis/history.h"
#include "client/queries.h"
#include "core/json_read.h"
#include "core/json_text.h"
#include "core/utf8.h"

namespace {

using qv::Json;

void read_players(const Json& list) {
  std::vector<Json> players;
  if (list.is_array())
    for (const Json& p : list)
      if (p.is_object()) players.push_back(p);
  std::stable_sort(players.begin(), players.end(), [](const Json& a, const Json& b) {
    return qv::get_int(a, "cellId", 0) < qv::get_int(b, "cellId", 0);
  });
  for (Json& p : players) {
    p["is_me"] = qv::get_str(p, "puuid") == std::optional<std::string>("p-1");
    (void)qv::player_name(p);
    (void)qv::ascii_lower(qv::get_str(p, "selectedPosition", ""));
    (void)qv::is_true(p, "isAutofilled");
    (void)qv::get_int(p, "summonerId", 0);
    (void)qv::get_int(p, "summonerLevel");
    (void)qv::json_text(p);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  (void)qv::utf8_repair(std::string(body));

  Json champions = Json::object(), queues = Json::object();
  if (auto parsed = qv::parse_json(body)) {
    champions = qv::champion_map_from(*parsed);
    queues = qv::queue_map_from(*parsed);
    (void)qv::json_text(*parsed);  // the dictionary cache's writer
    (void)qv::player_name(*parsed);
    read_players(qv::member(*parsed, "myTeam"));
    read_players(qv::member(*parsed, "theirTeam"));
    (void)qv::get_int(*parsed, "queueId");
    const Json game = qv::object_or_empty(*parsed, "gameData");
    (void)qv::get_int(game, "gameId");
    read_players(qv::member(game, "teamOne"));
    read_players(qv::member(game, "teamTwo"));
    read_players(*parsed);  // the friends list
  }
  const Json history = qv::history_from_body(body, "p-1");
  if (history["ok"] == true) {
    const Json summary = qv::summarize(history, champions, queues);
    (void)qv::pool_tag(summary);
    (void)qv::json_text(summary);
  }
  return 0;
}
