#pragma once
// Entries made by hand in a test, completed as the analysis completes every
// entry before a view sees it: the card worked out, the side's premades marked.
#include <vector>

#include "analysis/card.h"
#include "analysis/premades.h"
#include "analysis/records.h"

namespace qv::testing {

inline PlayerEntry carded(PlayerEntry entry) {
  complete_card(entry);
  return entry;
}

inline std::vector<PlayerEntry> carded_side(std::vector<PlayerEntry> side) {
  complete_cards(side);
  mark_premades(side);
  return side;
}

}  // namespace qv::testing
