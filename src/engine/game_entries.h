#pragma once
// Once the game has loaded, the players champion select hid are named: the
// teammates it hid are analysed then, together with the opponents, and take
// the places they had in the team.
#include <optional>
#include <vector>

#include "analysis/records.h"
#include "client/records.h"
#include "engine/entries.h"

namespace qv {
class ClientApi;

// A champion select's team as it was built: its members (with the puuids the
// look-ups found) and their entries, in the same order.
struct BuiltTeam {
  std::vector<ChampSelectMember> members = {};
  std::vector<PlayerEntry> entries = {};
  bool has_hidden() const;
};

// The members of the player's side in the game that `team` did not know:
// those with a puuid none of its members had; the player himself left out.
// None when `team` hid nobody.
std::vector<ChampSelectMember> named_in_game(const BuiltTeam& team,
                                             const std::vector<ChampSelectMember>& own_side,
                                             const Player& me);

struct GameEntries {
  std::vector<PlayerEntry> teammates = {};  // with warnings, as in champion select
  std::vector<PlayerEntry> opponents = {};  // without, marked as opponents
};

// Teammates and opponents analysed together: one round of look-ups and one of
// histories for both sides. `queue_id` is the game's queue; `names` gives the
// language, the client's locale, the stop that ends the build's waits, and
// the progress told: the opponents' entries as they are judged.
GameEntries build_game_entries(ClientApi& session, std::vector<ChampSelectMember>& teammates,
                               std::vector<ChampSelectMember>& opponents, const Player& me,
                               std::optional<long long> queue_id, const BuildOptions& names = {});

// Puts the entries of teammates named in game into the places of the hidden
// entries of `team`, the same position first, else in order; each keeps the
// position and autofill of its place. Returns how many places were filled.
int fill_hidden(std::vector<PlayerEntry>& team, std::vector<PlayerEntry> named);

}  // namespace qv
