#pragma once
// A card's traits: short facts about a player, each with the figure behind it
// ("one-trick: 11 of 14 games"), for a glance at the loading screen. They state
// what his history shows; none judges him and none guesses at what it hides.
#include <vector>

#include "analysis/records.h"

namespace qv {

// At most MAX_TRAITS, the most telling first: one-trick, his record on the
// champion in hand, the time since his last game, mostly casual. (Autofill
// has a mark of its own on every card.)
std::vector<Trait> traits_of(const PlayerEntry& entry);

}  // namespace qv
