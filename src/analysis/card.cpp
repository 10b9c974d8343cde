/*
 * Rebuilds a player's card from scratch out of the entry's outcome and summary. An entry that is
 * not ok keeps default pool, positions, results and average, but still gets findings, traits and
 * the first-time flag.
 */
#include "analysis/card.h"

#include <algorithm>

#include "analysis/findings.h"
#include "analysis/history.h"
#include "analysis/player_form.h"
#include "analysis/thresholds.h"
#include "analysis/traits.h"

namespace qv {

void complete_card(PlayerEntry& entry) {
  Card card;
  if (entry.ok()) {
    const Summary& s = entry.summary;
    card.pool = pool_tag(s);
    card.positions = s.positions;
    // Equal counts keep the summary's order.
    std::stable_sort(card.positions.begin(), card.positions.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    // An undecided game shows as a loss: nobody saw it won.
    for (const Game* game : latest_ranked(s, RECENT_RESULTS))
      card.recent.push_back(game->win.value_or(false));
    card.kda = average_kda(s.games);
  }
  card.findings = findings_of(entry);
  // Needs the findings just worked out: entry.card still holds the previous card until the move
  // below.
  card.traits = traits_of(entry, card.findings);
  card.first_time = first_time_in_hand(entry);
  entry.card = std::move(card);
}

void complete_cards(std::vector<PlayerEntry>& entries) {
  for (PlayerEntry& entry : entries) complete_card(entry);
}

}  // namespace qv
