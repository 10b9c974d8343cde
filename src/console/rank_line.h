#pragma once
// The line of a player block that tells how players judge him at a glance:
// "   段位    {rank} · {streak} · {champion record}".
#include <optional>
#include <string>
#include <vector>

namespace qv {

// The parts that are known (non-empty), joined by " · " after the label and
// cut to the report width; absent when none is known.
std::optional<std::string> rank_line(const std::vector<std::string>& parts);

}  // namespace qv
