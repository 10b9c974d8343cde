#pragma once
// Who queued together. Where the client says (the lobby's members for the
// player's own party in champion select, the game session's
// teamParticipantId once the game is on), that is taken as it is; for the
// others it is guessed from the recent games they played on the same side.
#include <cstddef>
#include <vector>

#include "analysis/records.h"

namespace qv {

struct PremadeGroup {
  std::vector<std::size_t> members;  // indexes into the entries, ascending
  PremadeSource source;
  bool operator==(const PremadeGroup&) const = default;
};

// Groups of two or more, in order of each group's first member. Players whose
// party the client gives are grouped by it alone and never guessed about.
std::vector<PremadeGroup> premade_groups(const std::vector<const PlayerEntry*>& entries);

// Sets `group` and `group_source` of every entry of a side from its premade
// groups, the player himself left out (he knows whom he queued with).
void mark_premades(std::vector<PlayerEntry>& side);

}  // namespace qv
