// One client answer into every record the system builds from client JSON: the
// history and its summary, the two dictionaries and their cache text, and the
// champion-select, game-session, summoner and friends records, the game's
// own player list (with the champions it names), the ranked standing with its
// season, the champion mastery and the finished game in its two shapes, each through the
// pure reader its query uses. The reader that keeps only the beginning of a
// history's games must agree with parse_json.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/dictionaries.h"
#include "analysis/history.h"
#include "analysis/player_form.h"
#include "client/finished_game.h"
#include "client/mastery.h"
#include "client/queries.h"
#include "client/readers.h"
#include "core/json_prefix.h"
#include "core/json_text.h"
#include "core/utf8.h"

namespace {

// parse_json's document with its games.games list cut to the first `keep`.
std::optional<qv::Json> cut_games(std::optional<qv::Json> doc, std::size_t keep) {
  if (doc && doc->is_object() && doc->contains("games") && (*doc)["games"].is_object()) {
    qv::Json& games = (*doc)["games"];
    if (games.contains("games") && games["games"].is_array() && games["games"].size() > keep) {
      games["games"].erase(games["games"].begin() + static_cast<std::ptrdiff_t>(keep),
                           games["games"].end());
    }
  }
  return doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  (void)qv::utf8_repair(std::string(body));

  // Every client answer goes through one of these readers.
  const std::optional<qv::Player> me = qv::player_from_body(body);
  if (me) (void)qv::player_name(*me);
  qv::Player someone;
  someone.puuid = "p-1";
  const qv::LineUp lineup = qv::lineup_from_body(body, someone);
  for (const auto& member : lineup.own) (void)qv::player_name(member.player);
  const qv::GameSession session = qv::game_session_from_body(body);
  (void)qv::sides_of(session, someone);
  (void)qv::sides_of(session, qv::Player{});
  (void)qv::friends_from_body(body);
  const std::vector<qv::LivePlayer> live = qv::live_players_from_body(body);
  (void)qv::live_sides_of(live, qv::active_player_from_body(body).value_or(qv::RiotId{"A", "B"}));
  (void)qv::finished_game_from_history_body(body);
  (void)qv::finished_game_from_eog_body(body);

  const std::optional<qv::Json> parsed_whole = qv::parse_json(body);
  for (std::size_t keep : {0, 2}) {
    if (qv::parse_json_prefix(body, {"games", "games"}, keep) != cut_games(parsed_whole, keep)) {
      __builtin_trap();
    }
  }

  qv::Dictionaries dicts;
  if (const auto& parsed = parsed_whole) {
    dicts.champions = qv::champion_map_from(*parsed);
    dicts.champion_aliases = qv::champion_alias_map_from(*parsed);
    dicts.queues = qv::queue_map_from(*parsed);
    (void)qv::json_text(*parsed);  // the dictionary cache's writer
  }
  for (const qv::LivePlayer& p : live)
    (void)qv::champion_by_name(dicts, p.champion_name, p.raw_champion_name);
  const std::optional<qv::RankedStats> ranked = qv::ranked_stats_from_body(body);
  (void)qv::rank_in(ranked, qv::QUEUE_SOLO);
  (void)qv::season_in(ranked, qv::QUEUE_SOLO);
  if (auto mastery = qv::mastery_from_body(body)) {
    qv::Mastery held = qv::mastery_of(*mastery, 1, dicts.champions);
    qv::hold_mastery(held, mastery->empty() ? 7 : mastery->back().champion_id, dicts.champions);
  }
  const qv::History history = qv::match_history_from_body(body, "p-1", qv::RECENT_N);
  if (history.ok) {
    const qv::Summary summary = qv::summarize(history, dicts);
    (void)qv::pool_tag(summary);
  }
  return 0;
}
