#pragma once
// The card of a player: what every view shows of him, worked out once by the
// analysis from his data. Whatever changes an entry's data (a build, an
// opponent marked as such, a hidden teammate named) completes its card again;
// the console, the served document and the page only word it.
#include <vector>

#include "analysis/records.h"

namespace qv {

// Works out `entry.card` from the entry's data.
void complete_card(PlayerEntry& entry);

// complete_card for each entry.
void complete_cards(std::vector<PlayerEntry>& entries);

}  // namespace qv
