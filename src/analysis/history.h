#pragma once
// A player's recent games and their summary.
#include <optional>
#include <string>
#include <string_view>

#include "analysis/dictionaries.h"
#include "analysis/records.h"
#include "core/json.h"

namespace qv {
class ClientApi;

inline constexpr int RECENT_N = 15;

// Mode classes and position names.
inline constexpr std::string_view MODE_ARAM = "大乱斗";
inline constexpr std::string_view MODE_RANKED = "排位";
inline constexpr std::string_view MODE_OTHER = "其他";

// Reads the last n games of a player from the client. A 5xx or unanswered
// request is asked once more, after a second.
History fetch_recent(ClientApi& session, const std::string& puuid, int n = RECENT_N);

// The history in a 200 answer's body (the part of fetch_recent that needs no
// client): "结构异常" when the body lacks the nested games list.
History history_from_body(std::string_view body, const std::string& puuid, int n = RECENT_N);

// One game of the client's list, seen from the player's own participant.
Game game_record(const Json& game, const std::string& puuid);

// "大乱斗", "排位" or "其他" from a queue name (nothing counts as "").
std::string classify(const std::optional<std::string>& queue_name);

// A position name from a game's lane and role; "" when the game gives none.
std::string position_of(std::string_view lane, std::string_view role);

// "分散", "集中" or "".
std::string pool_tag(const Summary& summary);

// The summary of a history whose `ok` is true.
Summary summarize(const History& history, const Dictionaries& dicts);

}  // namespace qv
