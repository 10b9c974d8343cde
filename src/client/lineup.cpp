#include "client/lineup.h"

#include <algorithm>

namespace qv {

LineupSignature lineup_signature(const std::vector<ChampSelectMember>& own) {
  LineupSignature sig;
  sig.reserve(own.size());
  for (const auto& m : own)
    sig.emplace_back(m.cell_id, m.player.puuid.empty() ? m.player.game_name : m.player.puuid);
  return sig;
}

bool ids_missing(const std::vector<ChampSelectMember>& own) {
  // A hidden name stays hidden until the game starts: waiting for it would
  // only hold every ranked report back by the whole wait.
  return std::any_of(own.begin(), own.end(), [](const ChampSelectMember& m) {
    return !m.hidden() && m.player.puuid.empty() && m.player.game_name.empty();
  });
}

LineupSignature settle_lineup(ClientApi& client, Clock& clock, LineUp& lineup, const Player& me,
                              std::stop_token stop) {
  LineupSignature sig = lineup_signature(lineup.own);
  const auto deadline = clock.now() + seconds(4.0);
  while (clock.now() < deadline && ids_missing(lineup.own)) {
    clock.sleep(seconds(0.4), stop);
    if (stop.stop_requested()) break;
    LineUp again = session_members(client, me);
    // A busy or failed read says nothing of the line-up: the one read before stays.
    if (again.busy || again.trouble != ClientTrouble::none) break;
    lineup = std::move(again);
    if (!lineup.in_session) break;
    sig = lineup_signature(lineup.own);
  }
  return sig;
}

}  // namespace qv
