#pragma once
// Warning lines for teammates and the one-line opponent summary: text players
// paste into the chat, so every phrase is fixed.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/records.h"

namespace qv {

// Position name -> short name, in the order the opponent line lists its rows.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 5> POS_SHORT = {{
    {"上路", "上单"},
    {"打野", "打野"},
    {"中路", "中单"},
    {"下路", "下路"},
    {"辅助", "辅助"},
}};

// The reasons to warn about one teammate, as his line shows them after
// "{pos}需要预警，"; "" when there are none and for the player himself.
std::string warn_text(const PlayerEntry& entry);

// warn_text of each entry, in entry order.
std::vector<std::string> warn_texts(const std::vector<PlayerEntry>& entries);

// Whom a line names in the team chat: his position; where the client assigns
// none (ARAM, blind pick), the champion in his hand, which is how his
// teammates call him; "未知" when neither is known.
std::string addressee(const PlayerEntry& entry);

// One line per teammate (never the player) with at least one reason, each
// "{addressee}需要预警，{reasons}".
std::vector<std::string> summary_lines(const std::vector<PlayerEntry>& entries);

// The opponent line; "" when nothing stands out.
std::string enemy_summary(const std::vector<PlayerEntry>& entries);

}  // namespace qv
