#pragma once
// A card's traits: short facts about a player, each with the figure behind it
// ("one-trick: 11 of 14 games"), for a glance at the loading screen. They state
// what his history shows; none judges him and none guesses at what it hides.
#include <vector>

#include "analysis/records.h"

namespace qv {

// At most MAX_TRAITS, the most telling first: one-trick (by his games, else
// by his mastery), the champion in hand (veteran, mastered, first time, new
// to it), the time since his last game, mostly casual (unless one of the
// card's `findings` says so already). Autofill has a mark of its own on
// every card. Mastery only adds: without it the traits are his games'.
std::vector<Trait> traits_of(const PlayerEntry& entry, const std::vector<Finding>& findings);

// Whether this is his first game on the champion in his hand, as far as his
// mastery and history can tell.
bool first_time_in_hand(const PlayerEntry& entry);

}  // namespace qv
