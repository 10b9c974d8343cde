#pragma once
// What stands out about one analysed player, worked out once as typed facts
// (a kind and its numbers). Every text the system shows about a player — the
// chat lines, the opponent line, the console's warnings, the page — is worded
// from this list; none of them judges the summary again.
#include <vector>

#include "analysis/finding.h"
#include "analysis/records.h"

namespace qv {

// The findings of one entry, in the order the texts name them. Opponents
// (`entry.enemy`) are judged as opponents; the player himself has findings
// too (his own console report shows them), though no chat line names him.
std::vector<Finding> findings_of(const PlayerEntry& entry);

}  // namespace qv
