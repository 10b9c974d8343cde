#pragma once
// The line of a player block that tells how players judge him at a glance:
// "   段位    {rank} · {streak} · {champion record}".
#include <optional>
#include <string>
#include <vector>

#include "analysis/records.h"
#include "core/lang.h"

namespace qv {

// The parts that are known (non-empty), joined by " · " after the label and
// cut to the report width; absent when none is known.
std::optional<std::string> rank_line(const std::vector<std::string>& parts, Lang lang);

// The line printed when a player takes up a champion after his report: his
// name, the champion and his record with it (" 晨星#10001 → 亚索 · 本英雄 5场4胜").
std::string pick_line(const PlayerEntry& entry, Lang lang);

}  // namespace qv
