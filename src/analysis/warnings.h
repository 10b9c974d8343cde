#pragma once
// Warning lines for teammates and the one-line opponent summary: text players
// paste into the chat, so every phrase is fixed.
#include <string>
#include <utility>
#include <vector>

#include "core/json.h"

namespace qv {

// Position name -> short name, in the order the opponent line lists its rows.
extern const std::vector<std::pair<std::string, std::string>> POS_SHORT;

// One line per teammate (never the player) with at least one reason, each
// "{pos}需要预警，{reasons}".
std::vector<std::string> _summary_lines(const std::vector<Json>& entries);

// The opponent line; "" when nothing stands out.
std::string enemy_summary(const std::vector<Json>& entries);

}  // namespace qv
